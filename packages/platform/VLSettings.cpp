/*
 * Reads settings from the user's INI file with the machine-wide one beneath it, and writes to the
 * user's file alone. The Read methods go through value(), which either opens the files afresh or,
 * for an object made for one look, answers from the QSettings pair kept in fLook; a missing or
 * unfit value then becomes the default or none. Integers and booleans are written by way of
 * WriteString, which drops the look first so that later reads see the write. Unfit values are
 * reported through trace() to one process-wide sink.
 */
#include "VLSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "VLStdPaths.h"

namespace {
TVLSettingsTraceSink& traceSink()
{
    static TVLSettingsTraceSink sink;
    return sink;
}

void trace(const QString& line)
{
    // The sink may read settings itself (a trace finds its folder there); what goes wrong
    // while it runs goes to the console instead of round in circles.
    thread_local bool inSink = false;
    if (traceSink() && !inSink) {
        inSink = true;
        traceSink()(line);
        inSink = false;
    } else {
        qWarning("%s", qUtf8Printable(line));
    }
}

// Everything is stored as text so that a value reads the same in the program that wrote
// it and in every other one (INI files carry no types).
std::optional<QVariant> lookup(const QString& file, const QString& key, bool mustExist)
{
    if (mustExist && !QFileInfo::exists(file))
        return std::nullopt;
    QSettings s(file, QSettings::IniFormat);
    s.sync();
    if (!s.contains(key))
        return std::nullopt;
    return s.value(key);
}

QString describe(const QVariant& v)
{
    // QSettings reads unquoted commas in an INI file as a list, so a value a,b arrives here as two
    // texts and is shown as "a, b".
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}
}  // namespace

void VLSetSettingsTraceSink(TVLSettingsTraceSink sink)
{
    traceSink() = std::move(sink);
}

// The files as one look found them.
struct TVLSettings::TLook {
    std::unique_ptr<QSettings> User, System;
};

TVLSettings::TVLSettings(const QString& keyPath, bool oneLook)
    : fKeyPath(keyPath)
    , fGroup(GroupOfKey(keyPath))
    , fUserFile(VLSettingsUserFile())
    , fSystemFile(VLSettingsSystemFile())
    , fOneLook(oneLook)
{
}

std::optional<QVariant> TVLSettings::value(const QString& name) const
{
    const QString key = fGroup + u'/' + name;
    if (!fOneLook) {
        std::optional<QVariant> v = lookup(fUserFile, key, false);
        // The machine's file is asked only when the user's lacks the key; a user value of the
        // wrong type still hides the machine's.
        return v ? v : lookup(fSystemFile, key, true);
    }
    // Copies of this object made once the look is taken share it, and a write through one of them
    // leaves the others with the old look.
    if (!fLook) {
        fLook = std::make_shared<TLook>();
        fLook->User = std::make_unique<QSettings>(fUserFile, QSettings::IniFormat);
        fLook->User->sync();
        if (QFileInfo::exists(fSystemFile)) {
            fLook->System = std::make_unique<QSettings>(fSystemFile, QSettings::IniFormat);
            fLook->System->sync();
        }
    }
    for (QSettings* s : {fLook->User.get(), fLook->System.get()})
        if (s && s->contains(key))
            return s->value(key);
    return std::nullopt;
}

QString TVLSettings::GroupOfKey(const QString& keyPath)
{
    static const QString prefix = QStringLiteral("SOFTWARE\\VELMORA\\");
    QString k = keyPath;
    if (k.startsWith(prefix, Qt::CaseInsensitive))
        k.remove(0, prefix.size());
    // Separators are unified before the ends are trimmed, so one loop for each end handles both
    // kinds: "software\velmora\X\" gives "X".
    k.replace(u'\\', u'/');
    while (k.startsWith(u'/'))
        k.remove(0, 1);
    while (k.endsWith(u'/'))
        k.chop(1);
    return k;
}

bool TVLSettings::Exists() const
{
    for (const QString& file : {fUserFile, fSystemFile}) {
        if (!QFileInfo::exists(file))
            continue;
        QSettings s(file, QSettings::IniFormat);
        s.sync();
        s.beginGroup(fGroup);
        if (!s.childKeys().isEmpty() || !s.childGroups().isEmpty())
            return true;
    }
    return false;
}

bool TVLSettings::ValueExists(const QString& name) const
{
    return value(name).has_value();
}

QString TVLSettings::ReadString(const QString& name, const QString& def) const
{
    const std::optional<QVariant> v = value(name);
    if (!v)
        return def;
    if (v->typeId() != QMetaType::QString) {
        trace(QStringLiteral("Settings value of wrong type read as absent [Key=%1, Name=%2, Value=%3]")
                  .arg(fKeyPath, name, describe(*v)));
        return def;
    }
    return v->toString();
}

qint32 TVLSettings::ReadInteger(const QString& name, qint32 def) const
{
    return ReadIntegerIf(name).value_or(def);
}

std::optional<qint32> TVLSettings::ReadIntegerIf(const QString& name) const
{
    const std::optional<QVariant> v = value(name);
    if (!v)
        return std::nullopt;
    bool ok = false;
    // Only text that is a decimal number within qint32 passes: "12" gives 12, while "0x10",
    // "2147483648" and an empty text leave ok false.
    const qint32 n = v->typeId() == QMetaType::QString ? v->toString().toInt(&ok, 10) : 0;
    if (!ok) {
        trace(QStringLiteral("Settings value of wrong type read as absent [Key=%1, Name=%2, Value=%3]")
                  .arg(fKeyPath, name, describe(*v)));
        return std::nullopt;
    }
    return n;
}

bool TVLSettings::ReadBool(const QString& name, bool def) const
{
    // A stored "2" counts as true, but the text "true" is no number and yields def.
    return ReadInteger(name, def ? 1 : 0) != 0;
}

bool TVLSettings::WriteString(const QString& name, const QString& value)
{
    fLook.reset();
    const QString key = fGroup + u'/' + name;
    QSettings s(fUserFile, QSettings::IniFormat);
    s.sync();
    // Qt keeps one cache per file for the whole process, holding what an earlier write
    // could not store: only a file that synced cleanly tells whether the value is there.
    if (s.status() == QSettings::NoError && s.contains(key)) {
        // Only the user's file is compared, so a value equal to the machine's is still written and
        // from then on hides it.
        const QVariant current = s.value(key);
        if (current.typeId() == QMetaType::QString && current.toString() == value)
            return true;
    }
    s.setValue(key, value);
    // Writes at once instead of at some later time, so that status() tells how this write went.
    s.sync();
    return s.status() == QSettings::NoError;
}

bool TVLSettings::WriteInteger(const QString& name, qint32 value)
{
    return WriteString(name, QString::number(value));
}

bool TVLSettings::WriteBool(const QString& name, bool value)
{
    return WriteInteger(name, value ? 1 : 0);
}
