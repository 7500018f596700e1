// The probe-family side of a converter, shared by every QDL export: the device model it
// fills from the device file, the data file or filtered data file of the recording, the
// automatic export names from the device file's texts, the depth-to-water sections, the
// unpacked record and its time as shown (local time for a device that records in UTC).
// A QDL converter derives from its framework base and from this class.
#pragma once

#include <QString>

#include "VLTarget.h"
#include "VLTimeUTC.h"
#include "VLValueEvalQDL.h"

class TVLFileLOG;
class TVLTOCSectionList;

// The depth-to-water sections of one recording, for a converter's fTOCSectionList: the
// list is emptied, and when AUse is set and the recording's event log exists it is read
// from that log (bound to ALog). A list never keeps the sections of an earlier job.
void CNV_LoadTOCSections(TVLTOCSectionList& AList, TVLFileLOG& ALog, const QString& ARootDTA,
                         const QString& ANameDEV, bool AUse);

// The unit an export's options give a channel of the kind: PrsUnit for pressure and
// level channels, TmpUnit, CndUnit, PhvUnit, RdxUnit for the other measuring kinds, 0
// for any other kind.
template <class TOpt>
qint32 CNV_KindUnitQDL(const TOpt& AOptions, quint8 AKind)
{
    switch (AKind) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: return AOptions.PrsUnit;
    case SENSOR_ID_TMP: return AOptions.TmpUnit;
    case SENSOR_ID_CND: return AOptions.CndUnit;
    case SENSOR_ID_PHV: return AOptions.PhvUnit;
    case SENSOR_ID_RDX: return AOptions.RdxUnit;
    default: return 0;
    }
}

// The value evaluator's units and modes from an export's options; a level or analog
// mode outside a byte (no value the options dialogs store) asks for no value.
template <class TOpt>
TVLValueUnitsQDL CNV_ValueUnitsQDL(const TOpt& AOptions)
{
    TVLValueUnitsQDL u;
    u.PrsMode = quint8(AOptions.PrsMode);
    u.PrsUnit = quint8(AOptions.PrsUnit);
    u.TmpUnit = quint8(AOptions.TmpUnit);
    u.CndUnit = quint8(AOptions.CndUnit);
    u.PhvUnit = quint8(AOptions.PhvUnit);
    u.RdxUnit = quint8(AOptions.RdxUnit);
    u.AIMode = quint8(AOptions.AIMode);
    u.ADIUnit = quint8(AOptions.ADIUnit);
    u.ADVUnit = quint8(AOptions.ADVUnit);
    if (AOptions.PrsMode != u.PrsMode)
        u.PrsMode = VALUE_MODE_NO_OUTPUT;
    if (AOptions.AIMode != u.AIMode)
        u.AIMode = VALUE_MODE_NO_OUTPUT;
    return u;
}

// A recorded channel as an export's list of columns describes it: "kind (level mode)
// [unit]" for pressure and level channels, "kind [unit]" for the other measuring kinds,
// an analog input by its alias with its ranges; the empty text for any other kind.
QString CNV_ChannelTextQDL(const TSensor& ASensor, qint32 APrsMode, qint32 AUnit);

class TVLCnvQDL {
public:
    TVLTarget* fTarget = nullptr;                   // not owned
    bool fUseFDL = false;                           // read the filtered data file
    TVLTOCSectionList* fTOCSectionList = nullptr;   // the dialog's sections; not owned
    TRecBuffer fRecBuffer;

protected:
    bool ReadDeviceQDL(const QString& APathDEV);
    int RecSizeQDL() const;
    QString DataFileNameQDL(const QString& ANameDEV) const;
    // By AIndex: 0 (and any value outside 0-3) the device-based name, 1 the recording
    // name, 2 the measuring-point name, 3 the test-site name; each + "." + AExt.
    QString AutoNameQDL(int AIndex, const QString& AExt) const;
    // Unpacks a stored record into fRecBuffer.
    void UnpackQDL(const uchar* ARecord);
    // A record time (bit 31 cleared) as the exports show it.
    quint32 ShownTime(quint32 ATime);
    // A limit of the exported range as the headers show it: "dd.mm.yyyy, hh:mm:ss" of
    // the time as shown.
    QString RangeText(qint32 ATime);

private:
    TVLUTCToLocal fLocal;
};
