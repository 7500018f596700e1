// What the option records of both spreadsheet exports have in common: whether the
// information sheet is written, how the workbook is named, the date and time columns,
// and the level mode and units of the measuring channels, each field stored under its
// own name. The families differ only in the defaults of the date and time columns.
#pragma once

#include <QString>

#include "VLDecl.h"
#include "VLOptCnv.h"

struct TVLOptCnvXls {
    bool Header;         // write the sheet "Info"
    bool FileAuto;
    qint32 FileAutoIdx;  // 0 device-based, 1 recording, 2 measuring point, 3 test site
    bool Overwrite;
    QString Path;        // export folder
    QString ErrText;     // in place of a value whose reference is missing (the probe family)
    bool WithDate;
    bool WithTime;
    QString DateFormat;
    QString TimeFormat;
    qint32 PrsUnit;
    qint32 PrsMode;      // 0 over the sensor, 2 below top of casing, 3 below ground, 4 above sea datum
    qint32 TmpUnit;
    qint32 CndUnit;
    qint32 PhvUnit;
    qint32 RdxUnit;
};

// The table entries of the common fields of a record TRec derived from TVLOptCnvXls,
// with the family's defaults of the time column and the date pattern.
template <class TRec>
TVLOptFields<TRec> OPT_XlsFields(bool AWithTime, const char* ADateFormat)
{
    return {
        {"Header", &TRec::Header, true},
        {"FileAuto", &TRec::FileAuto, true},
        {"FileAutoIdx", &TRec::FileAutoIdx, 0},
        {"Overwrite", &TRec::Overwrite, false},
        {"Path", &TRec::Path, ""},  // the suite's export folder, set apart
        {"ErrText", &TRec::ErrText, "NV"},
        {"WithDate", &TRec::WithDate, true},
        {"WithTime", &TRec::WithTime, AWithTime},
        {"DateFormat", &TRec::DateFormat, ADateFormat},
        {"TimeFormat", &TRec::TimeFormat, "hh:nn:ss"},
        {"PrsUnit", &TRec::PrsUnit, UNIT_ID_LVL_M},
        {"PrsMode", &TRec::PrsMode, MODE_ID_NONE},
        {"TmpUnit", &TRec::TmpUnit, UNIT_ID_TMP_C},
        {"CndUnit", &TRec::CndUnit, UNIT_ID_CND_US},
        {"PhvUnit", &TRec::PhvUnit, UNIT_ID_PHV_PH},
        {"RdxUnit", &TRec::RdxUnit, UNIT_ID_VLT_MV},
    };
}
