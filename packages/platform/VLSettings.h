// The settings store of the suite: one key of the per-user settings file, with the
// machine-wide file read beneath it, addressed by the key paths the programs have always
// used ("SOFTWARE\VELMORA\LIMNEX_VK\SETUP"). Every call opens the files, does its one job
// and closes them, so each call sees what other programs wrote before it; an object
// made for one look reads a whole record of values from the files as they were at once.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class TVLSettings {
public:
    // No file is touched until a value is read or written. With oneLook the values read
    // through this object come from one look at the files, taken at its first read (a
    // record of options read at once); what it writes itself its later reads see.
    explicit TVLSettings(const QString& keyPath, bool oneLook = false);

    // "SOFTWARE\VELMORA\LIMNEX_VK\SETUP" -> "LIMNEX_VK/SETUP".
    static QString GroupOfKey(const QString& keyPath);

    const QString& KeyPath() const { return fKeyPath; }
    // True when the key holds a value or a subkey in either file.
    bool Exists() const;
    // True when the value is stored, whatever its type.
    bool ValueExists(const QString& name) const;

    // The stored value, or def when it is missing or of the wrong type (text where a
    // number is expected); a wrong type also goes to the trace sink.
    QString ReadString(const QString& name, const QString& def) const;
    qint32 ReadInteger(const QString& name, qint32 def) const;
    // The stored whole number; none when it is missing or of the wrong type (callers
    // that need a whole set of values present tell the two apart from a default).
    std::optional<qint32> ReadIntegerIf(const QString& name) const;
    // Booleans are numbers: 0 is false, any other number true.
    bool ReadBool(const QString& name, bool def) const;

    // Writes the value into the user's file; false when the file could not be written.
    // A value already stored as given is not written again (the file stays untouched).
    bool WriteString(const QString& name, const QString& value);
    bool WriteInteger(const QString& name, qint32 value);
    bool WriteBool(const QString& name, bool value);

private:
    // The stored value of the key's name: the user's file first, then the machine's.
    std::optional<QVariant> value(const QString& name) const;

    QString fKeyPath;
    QString fGroup;
    QString fUserFile;
    QString fSystemFile;
    bool fOneLook = false;
    struct TLook;
    mutable std::shared_ptr<TLook> fLook;
};

// Where the store reports what it could not use (a value of the wrong type). A main
// window routes it to its trace; without a sink the lines go to qWarning.
using TVLSettingsTraceSink = std::function<void(const QString& line)>;
void VLSetSettingsTraceSink(TVLSettingsTraceSink sink);
