// One element of a user-defined export line (TCnvElem) and the element codes: a fixed
// text, a separator, a value of the record or a property of the recording, with the
// unit, width, decimals, fill and replacement text it is written with. The format
// file service reads and writes them, the user-defined export and the format editor's
// preview render them.
#pragma once

#include <QString>

// Element codes.
constexpr int CNV_NONE = 0;
constexpr int CNV_SEPARATOR = 0x10;
constexpr int CNV_TEXT = 0x20;
constexpr int CNV_INDEX = 0x30;
constexpr int CNV_DATE = 0x31;
constexpr int CNV_TIME = 0x32;
constexpr int CNV_TIMEDIFF_FIRST = 0x33;
constexpr int CNV_TIMEDIFF_PREV = 0x34;
constexpr int CNV_PUS = 0x40;
constexpr int CNV_NN = 0x41;
constexpr int CNV_ABSTICH_ROK = 0x42;
constexpr int CNV_ABSTICH_GOK = 0x43;
constexpr int CNV_RDX = 0x44;
constexpr int CNV_RDX_REL = 0x45;
constexpr int CNV_TEMP = 0x50;
constexpr int CNV_TEMP_REL = 0x51;
constexpr int CNV_CND = 0x52;
constexpr int CNV_CND_REL = 0x53;
constexpr int CNV_PHV = 0x54;
constexpr int CNV_PHV_REL = 0x55;
constexpr int CNV_ADC_020MA = 0x56;
constexpr int CNV_ADC_020MA_REL = 0x57;
constexpr int CNV_ADC_420MA = 0x58;
constexpr int CNV_ADC_420MA_REL = 0x59;
constexpr int CNV_ADC_05V = 0x5A;
constexpr int CNV_ADC_05V_REL = 0x5B;
constexpr int CNV_ADC_020MA_ROK = 0x5C;
constexpr int CNV_ADC_420MA_ROK = 0x5D;
constexpr int CNV_ADC_05V_ROK = 0x5E;
constexpr int CNV_MESSFELD = 0x60;
constexpr int CNV_MESSSTELLE = 0x61;
constexpr int CNV_NAMEAUFZ = 0x62;
constexpr int CNV_ROK = 0x63;
constexpr int CNV_GOK = 0x64;
constexpr int CNV_ABSTDEF = 0x65;
constexpr int CNV_ABSTRWSP = 0x66;
constexpr int CNV_ABSTPUS = 0x67;
constexpr int CNV_DICHTE = 0x68;
constexpr int CNV_WINKEL = 0x69;
constexpr int CNV_DATEFIRST = 0x70;
constexpr int CNV_DATELAST = 0x71;
constexpr int CNV_TIMEFIRST = 0x72;
constexpr int CNV_TIMELAST = 0x73;
constexpr int CNV_NUMOFREC = 0x74;
constexpr int CNV_LOGGERTYPE = 0x78;
constexpr int CNV_SERIAL = 0x79;
constexpr int CNV_NUMOFSEN = 0x80;
constexpr int CNV_SENSOR = 0x81;
constexpr int CNV_SENSORRANGE = 0x82;
constexpr int CNV_PRSRANGE = 0x83;
constexpr int CNV_TMPRANGE = 0x84;
constexpr int CNV_CNDRANGE = 0x85;
constexpr int CNV_PHVRANGE = 0x86;
constexpr int CNV_AMP020RANGE = 0x87;
constexpr int CNV_AMP420RANGE = 0x88;
constexpr int CNV_VLTRANGE = 0x89;
constexpr int CNV_RDXRANGE = 0x90;

// Time-difference units of CNV_TIMEDIFF_FIRST and CNV_TIMEDIFF_PREV.
constexpr int CNV_UNIT_SECONDS = 0xF5;
constexpr int CNV_UNIT_MINUTES = 0xF6;
constexpr int CNV_UNIT_HOURS = 0xF7;
constexpr int CNV_UNIT_DAYS = 0xF8;

struct TCnvElem {
    qint32 iType = CNV_NONE;
    QString sText;       // fixed text, separator, or the text when a depth-to-water reference is defined
    QString sAltText;    // written when the value is not available
    QString sFormat;     // date or time pattern
    qint32 iAlignment = 0;  // 0 fill appended, any other value fill put in front
    qint32 iUnit = 0;       // unit code of the value; time differences: CNV_UNIT_*
    qint32 iSensor = 0;     // 0 the first sensor of the element's kind .. 7 the eighth
    qint32 iLen = 0;        // field width, 0 the text's own width
    qint32 iPrec = 0;       // decimals
    QString sOutput;     // the element's name in the format editor; not exported
    QString sFill;       // fill text up to iLen

    bool operator==(const TCnvElem&) const = default;
};
using PCnvElem = TCnvElem*;

// The German caption of an element code (the format editor's list entry); empty for a
// code that is no element.
QString CNV_ElemCaption(int AType);
// True for the 56 codes an export renders.
bool CNV_IsElemCode(int AType);
