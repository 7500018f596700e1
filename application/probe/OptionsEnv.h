// The probe program's options: auto contact and read-out, read interval and speeds, the
// read packet size, the automatic conversions and the section default, from the
// program's settings key, and the operator's identity from the suite's setup key.
#pragma once

#include <QString>
#include <QtGlobal>

class TOptionsEnv {
public:
    QString sUserID;
    QString sUserName;
    bool bAutoContact = true;
    bool bAutoRead = true;
    qint32 iReadInterval = 60;
    qint32 iBaud = 0;
    qint32 iMaxBaud = 0;
    qint32 iPktsize = 1;
    bool bAutoConvert = false;
    bool bCnvTxt = true;
    bool bCnvLmx = false;
    bool bCnvXls = false;
    bool bCnvUsr = false;
    bool bCnvHpc = false;
    qint32 iCnvUsrSelected = 0;
    QString sCnvUsrSelected;
    bool bTOCSection = false;
    // Whether the read interval is one of the options (the two-channel probe has none).
    bool bHasReadInterval = true;

    TOptionsEnv() { SetDefaults(); }
    void SetDefaults();
    // Each value only when it is stored with its type; the user identity only when the
    // setup key exists.
    void LoadFromRegistry(const QString& programKey, const QString& setupKey);
    // The program-key values; false when the settings could not be written.
    bool SaveToRegistry(const QString& programKey, const QString& setupKey) const;

    // Records per read request: 64, 128 or 256 for iPktsize 0, 1 or 2, else 128.
    quint16 PacketSize() const;
    // The user word sent with programming commands: the first two characters of the
    // user identity.
    quint16 UserWord() const;
};
