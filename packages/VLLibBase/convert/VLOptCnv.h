// The conventions of every export's option record: each field is stored in the
// settings under its own name (Booleans, Integers and bytes as numbers, strings as
// texts; a stored number is cut to a byte field's low byte);
// loading keeps a field whose value is absent or of the wrong type, so callers set the
// defaults first; the default export folder is the suite's export folder. A kind
// lists its fields once, with their defaults, in a table that setting the defaults,
// loading and saving all walk.
#pragma once

#include <QString>
#include <initializer_list>
#include <variant>
#include <vector>

#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLSettings.h"

template <class TRec>
struct TVLOptField {
    const char* Name;
    std::variant<bool TRec::*, qint32 TRec::*, QString TRec::*, quint8 TRec::*> Member;
    std::variant<bool, qint32, const char*> Default;  // a text in UTF-8; a byte as qint32
};

template <class TRec>
using TVLOptFields = std::vector<TVLOptField<TRec>>;

template <class TRec>
void OPT_SetDefaults(TRec& ARec, const TVLOptFields<TRec>& AFields)
{
    for (const TVLOptField<TRec>& f : AFields) {
        if (auto b = std::get_if<bool TRec::*>(&f.Member))
            ARec.**b = std::get<bool>(f.Default);
        else if (auto i = std::get_if<qint32 TRec::*>(&f.Member))
            ARec.**i = std::get<qint32>(f.Default);
        else if (auto t = std::get_if<QString TRec::*>(&f.Member))
            ARec.**t = QString::fromUtf8(std::get<const char*>(f.Default));
        else if (auto u = std::get_if<quint8 TRec::*>(&f.Member))
            ARec.**u = quint8(std::get<qint32>(f.Default));
    }
}

template <class TRec>
void OPT_LoadFields(const QString& AKey, TRec& ARec, const TVLOptFields<TRec>& AFields)
{
    // The record's values as the files hold them at one moment.
    const TVLSettings s(AKey, true);
    for (const TVLOptField<TRec>& f : AFields) {
        const QString name = QString::fromLatin1(f.Name);
        if (auto b = std::get_if<bool TRec::*>(&f.Member))
            ARec.**b = s.ReadBool(name, ARec.**b);
        else if (auto i = std::get_if<qint32 TRec::*>(&f.Member))
            ARec.**i = s.ReadInteger(name, ARec.**i);
        else if (auto t = std::get_if<QString TRec::*>(&f.Member))
            ARec.**t = s.ReadString(name, ARec.**t);
        else if (auto u = std::get_if<quint8 TRec::*>(&f.Member))
            ARec.**u = quint8(s.ReadInteger(name, ARec.**u) & 0xFF);
    }
}

// False when the settings file could not be written.
template <class TRec>
bool OPT_SaveFields(const QString& AKey, const TRec& ARec, const TVLOptFields<TRec>& AFields)
{
    TVLSettings s(AKey);
    bool ok = true;
    for (const TVLOptField<TRec>& f : AFields) {
        const QString name = QString::fromLatin1(f.Name);
        if (auto b = std::get_if<bool TRec::*>(&f.Member))
            ok = s.WriteBool(name, ARec.**b) && ok;
        else if (auto i = std::get_if<qint32 TRec::*>(&f.Member))
            ok = s.WriteInteger(name, ARec.**i) && ok;
        else if (auto t = std::get_if<QString TRec::*>(&f.Member))
            ok = s.WriteString(name, ARec.**t) && ok;
        else if (auto u = std::get_if<quint8 TRec::*>(&f.Member))
            ok = s.WriteInteger(name, ARec.**u) && ok;
    }
    return ok;
}

// Field groups that several option records share, each with its defaults. A record
// lists its own fields and appends the groups it has; values are stored and read by
// name, so the order within a table is free.

// Pressure and level channels (unit, level mode, width, decimals), temperature,
// conductivity and pH (unit, width, decimals each).
template <class TRec>
void OPT_AddQuantityFields(TVLOptFields<TRec>& AFields)
{
    AFields.insert(AFields.end(), {
        {"PrsUnit", &TRec::PrsUnit, UNIT_ID_LVL_M},
        {"PrsMode", &TRec::PrsMode, MODE_ID_NONE},
        {"PrsLen", &TRec::PrsLen, 6},
        {"PrsPrec", &TRec::PrsPrec, 2},
        {"TmpUnit", &TRec::TmpUnit, UNIT_ID_TMP_C},
        {"TmpLen", &TRec::TmpLen, 6},
        {"TmpPrec", &TRec::TmpPrec, 2},
        {"CndUnit", &TRec::CndUnit, UNIT_ID_CND_US},
        {"CndLen", &TRec::CndLen, 6},
        {"CndPrec", &TRec::CndPrec, 0},
        {"PhvUnit", &TRec::PhvUnit, UNIT_ID_PHV_PH},
        {"PhvLen", &TRec::PhvLen, 6},
        {"PhvPrec", &TRec::PhvPrec, 2},
    });
}

// Redox channels: unit, width, decimals.
template <class TRec>
void OPT_AddRedoxFields(TVLOptFields<TRec>& AFields)
{
    AFields.insert(AFields.end(), {
        {"RdxUnit", &TRec::RdxUnit, UNIT_ID_VLT_MV},
        {"RdxLen", &TRec::RdxLen, 6},
        {"RdxPrec", &TRec::RdxPrec, 0},
    });
}

// What the text exports of both families share beside the quantities: naming and place
// of the file, separator, fill and alignment, the error text, the index and time
// columns, the analog inputs' width and decimals, and the lines around the data.
template <class TRec>
void OPT_AddTextFields(TVLOptFields<TRec>& AFields)
{
    AFields.insert(AFields.end(), {
        {"AlignIndex", &TRec::AlignIndex, 0},
        {"Header", &TRec::Header, true},
        {"FileAuto", &TRec::FileAuto, true},
        {"FileAutoIdx", &TRec::FileAutoIdx, 0},
        {"Overwrite", &TRec::Overwrite, false},
        {"Path", &TRec::Path, ""},  // the suite's export folder, set apart
        {"SepChar", &TRec::SepChar, 32},
        {"FillChar", &TRec::FillChar, 32},
        {"ErrText", &TRec::ErrText, "NV"},
        {"WithIndex", &TRec::WithIndex, false},
        {"IndexLen", &TRec::IndexLen, 4},
        {"WithDate", &TRec::WithDate, true},
        {"WithTime", &TRec::WithTime, true},
        {"DateFormat", &TRec::DateFormat, "dd.mm.yy"},
        {"TimeFormat", &TRec::TimeFormat, "hh:nn:ss"},
        {"WithTDiff", &TRec::WithTDiff, false},
        {"WithTOffs", &TRec::WithTOffs, false},
        {"TDiffUnit", &TRec::TDiffUnit, UNIT_ID_TIM_S},
        {"TOffsUnit", &TRec::TOffsUnit, UNIT_ID_TIM_S},
        {"TDiffLen", &TRec::TDiffLen, 4},
        {"TOffsLen", &TRec::TOffsLen, 4},
        {"TDiffPrec", &TRec::TDiffPrec, 0},
        {"TOffsPrec", &TRec::TOffsPrec, 0},
        {"AILen", &TRec::AILen, 6},
        {"AIPrec", &TRec::AIPrec, 2},
        {"HeaderTop", &TRec::HeaderTop, "#Velmora Messdatenexport"},
        {"HeaderBtn", &TRec::HeaderBtn, "#Daten"},
        {"Footer", &TRec::Footer, ""},
    });
    OPT_AddQuantityFields(AFields);
    OPT_AddRedoxFields(AFields);
}

// What the data tables of both families share beside the quantities: the index and
// time columns with their formats, units and decimals.
template <class TRec>
void OPT_AddTableFields(TVLOptFields<TRec>& AFields)
{
    AFields.insert(AFields.end(), {
        {"WithIndex", &TRec::WithIndex, false},
        {"WithDate", &TRec::WithDate, true},
        {"WithTime", &TRec::WithTime, true},
        {"DateFormat", &TRec::DateFormat, "dd.mm.yy"},
        {"TimeFormat", &TRec::TimeFormat, "hh:nn:ss"},
        {"WithTimeDiff", &TRec::WithTimeDiff, false},
        {"WithTimeOffs", &TRec::WithTimeOffs, false},
        {"TimeDiffUnit", &TRec::TimeDiffUnit, UNIT_ID_TIM_S},
        {"TimeDiffPrec", &TRec::TimeDiffPrec, 0},
        {"TimeOffsUnit", &TRec::TimeOffsUnit, UNIT_ID_TIM_MIN},
        {"TimeOffsPrec", &TRec::TimeOffsPrec, 2},
    });
    OPT_AddQuantityFields(AFields);
}

// The suite's export folder (from the settings, else the default beneath the shared
// documents folder), created when missing, with a trailing "/". Programs cannot write
// beside themselves, so exports never default to the program's folder.
QString OPT_DefaultExportPath();

// The options of one run as a progress dialog starts it, for the kinds named by FileAuto
// and Overwrite: the defaults, then the stored values, the folder with a trailing "/";
// a run after a read-out (AOnline) takes the automatic name and overwrites, without
// saving that.
template <class TRec>
TRec OPT_ForRun(const QString& AKey, bool AOnline)
{
    TRec rec;
    SetDefaults(rec);
    LoadFromRegistry(AKey, rec);
    AddSlashToPath(rec.Path);
    if (AOnline) {
        rec.FileAuto = true;
        rec.Overwrite = true;
    }
    return rec;
}
