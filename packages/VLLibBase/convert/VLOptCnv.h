// The conventions of every export's option record: each field is stored in the
// settings under its own name (Booleans and Integers as numbers, strings as texts);
// loading keeps a field whose value is absent or of the wrong type, so callers set the
// defaults first; the default export folder is the suite's export folder. A kind
// lists its fields once, with their defaults, in a table that setting the defaults,
// loading and saving all walk.
#pragma once

#include <QString>
#include <initializer_list>
#include <variant>
#include <vector>

#include "VLFileTools.h"
#include "VLSettings.h"

template <class TRec>
struct TVLOptField {
    const char* Name;
    std::variant<bool TRec::*, qint32 TRec::*, QString TRec::*> Member;
    std::variant<bool, qint32, const char*> Default;  // a text in UTF-8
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
    }
}

template <class TRec>
void OPT_LoadFields(const QString& AKey, TRec& ARec, const TVLOptFields<TRec>& AFields)
{
    const TVLSettings s(AKey);
    for (const TVLOptField<TRec>& f : AFields) {
        const QString name = QString::fromLatin1(f.Name);
        if (auto b = std::get_if<bool TRec::*>(&f.Member))
            ARec.**b = s.ReadBool(name, ARec.**b);
        else if (auto i = std::get_if<qint32 TRec::*>(&f.Member))
            ARec.**i = s.ReadInteger(name, ARec.**i);
        else if (auto t = std::get_if<QString TRec::*>(&f.Member))
            ARec.**t = s.ReadString(name, ARec.**t);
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
    }
    return ok;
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
