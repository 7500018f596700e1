// The device and access-point database of the suite: the operator's loggers and the
// ways to reach them (local serial/USB port or TCP/IP), kept in "dbs_AP.xml" and
// "dbs_DEV.xml" in the setup folder and shared by every program. The device table is
// the detail of the access-point table (the devices of the current access point).
#pragma once

#include <QObject>
#include <QString>

#include "VLClientDataSet.h"

class TVLTrace;

constexpr int ACCESSTYPE_USB = 0;
constexpr int ACCESSTYPE_GSM = 1;
constexpr int ACCESSTYPE_GSMKRV = 2;
constexpr int ACCESSTYPE_IP = 3;
constexpr int ACCESSTYPE_SATEL = 4;

inline constexpr char DBS_AP_FILE[] = "dbs_AP.xml";
inline constexpr char DBS_DEV_FILE[] = "dbs_DEV.xml";

class TVLDbsModul : public QObject {
    Q_OBJECT
public:
    explicit TVLDbsModul(QObject* parent = nullptr);

    // Access points, then devices, from the folder. A missing file is created with its
    // default row. A file that exists but cannot be read is reported, left untouched
    // and its table marked unsavable (read-only and skipped by every save), so that
    // no save can wipe the database. False when a table could not be loaded.
    bool LoadFromFile(const QString& folder);
    bool LoadFromFile_AP(const QString& folder);
    bool LoadFromFile_DEV(const QString& folder);
    // The device table, then the access-point table, each written whole through a
    // temporary file. False (and reported) when a table was not written.
    bool SaveToFile();
    bool SaveToFile_DEV();
    bool SaveToFile_AP();

    // Orders the table by the field, ascending first and then alternating; false for
    // a missing, calculated or lookup field.
    bool SortClientDataSet(TVLClientDataSet* dataSet, const QString& fieldName);
    void APDataSetCalcFields(TVLClientDataSet& ds);

    TVLClientDataSet* APDataSet;
    TVLClientDataSet* DEVDataSet;
    QString APFileName;
    QString DEVFileName;
    // Unsavable because the file exists but could not be read.
    bool APUnsavable() const { return APDataSet->ReadOnly; }
    bool DEVUnsavable() const { return DEVDataSet->ReadOnly; }

    // The last error shown to the operator (German), empty when none.
    QString LastError;
    // Not owned; receives the English lines of the module, may be null.
    TVLTrace* Trace = nullptr;
    // Errors are shown in a message box unless switched off (batch use).
    bool ShowErrMessage = true;

signals:
    // After each database file was written.
    void FileSaved(const QString& fileName);

private:
    bool Load(TVLClientDataSet* ds, const QString& folder, const char* name, QString& fileName);
    bool Save(TVLClientDataSet* ds, const QString& fileName);
    void CreateDefaultRow(TVLClientDataSet* ds);
    void Report(const QString& german, const QString& english);
    void TraceLine(const QString& english);
};
