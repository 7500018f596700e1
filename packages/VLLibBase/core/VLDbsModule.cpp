/*
 * Keeps the access-point and device tables in memory and moves them between two files and the data
 * sets. The constructor declares the fields, the calculated texts and the lookups through which
 * device rows show their access point. Loading stores the path found for a table, and saving
 * writes back to that path, so a load has to come first. ReadOnly carries the outcome of a failed
 * load to Save, which refuses such a table. Failures end in Report, which feeds LastError, the
 * trace and the message box.
 */
#include "VLDbsModule.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "VLDataPacket.h"
#include "VLDbsTools.h"
#include "VLDecl.h"
#include "VLMessageBox.h"
#include "VLString.h"
#include "VLTrace.h"

namespace {

// Size matters for the string fields and stays 0 for the others. An auto-increment field is marked
// read-only, because Index is the key the device rows refer to.
TVLFieldDef Field(const char* name, TVLFieldType type, int size = 0, TVLFieldKind kind = fkData)
{
    TVLFieldDef def;
    def.FieldName = QLatin1String(name);
    def.DataType = type;
    def.Size = size;
    def.FieldKind = kind;
    def.ReadOnly = type == ftAutoInc;
    return def;
}

// Resolves a text through the master table: the row's AccessPoint is searched in the master's
// Index, and the field named by result is shown. A device with AccessPoint 1 thus shows the
// AccessStr of the access point whose Index is 1.
TVLFieldDef Lookup(const char* name, TVLClientDataSet* master, const char* result)
{
    TVLFieldDef def = Field(name, ftString, 64, fkLookup);
    def.LookupDataSet = master;
    def.KeyFields = QStringLiteral("AccessPoint");
    def.LookupKeyFields = QStringLiteral("Index");
    def.LookupResultField = QLatin1String(result);
    return def;
}

// Files copied from Windows arrive in any case: an existing file is found as it is.
QString FindFile(const QString& folder, const char* name)
{
    const QDir dir(folder);
    const QString wanted = QLatin1String(name);
    // Hidden and system files are listed too. Otherwise a hidden file in another letter case would
    // be passed over, and on a case-sensitive file system Load would create a second database
    // beside it.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    // Without a match the standard spelling is returned, which becomes the name of the file Load
    // creates.
    return dir.filePath(wanted);
}

}  // namespace

// APDataSet has to exist before the device fields are declared, since their lookups keep a pointer
// to it. Both sets are children of this object and are deleted with it.
TVLDbsModul::TVLDbsModul(QObject* parent)
    : QObject(parent),
      APDataSet(new TVLClientDataSet(QStringLiteral("APDataSet"), this)),
      DEVDataSet(new TVLClientDataSet(QStringLiteral("DEVDataSet"), this))
{
    for (const TVLFieldDef& def : {Field("Index", ftAutoInc),
                                   Field("AccessType", ftInteger),
                                   Field("AccessPath", ftString, 64),
                                   Field("AccessIP", ftString, 16),
                                   Field("AccessPort", ftInteger),
                                   Field("AccessDialNumber", ftString, 64),
                                   Field("ServerURL", ftString, 256),
                                   Field("Information", ftString, 64),
                                   Field("Location", ftString, 64),
                                   Field("AccessTypeStr", ftString, 5),
                                   Field("ModemStart", ftInteger),
                                   Field("ModemActive", ftInteger),
                                   Field("ModemPeriod", ftInteger),
                                   Field("ModemOptions", ftInteger),
                                   Field("bModem", ftBoolean),
                                   Field("bScheduler", ftBoolean),
                                   Field("AccessCOMPort", ftByte),
                                   Field("AccessStr", ftString, 64, fkCalculated),
                                   Field("AccessResultStr", ftString, 64, fkCalculated)})
        APDataSet->AddFieldDef(def);
    APDataSet->AddIndex(QStringLiteral("DEFAULT_ORDER"), QString(), false);
    APDataSet->OnCalcFields = [this](TVLClientDataSet& ds) { APDataSetCalcFields(ds); };

    for (const TVLFieldDef& def : {Field("Index", ftAutoInc),
                                   Field("TypeID", ftByte),
                                   Field("TypeIDStr", ftString, 5),
                                   Field("TypeIDAdd", ftByte),
                                   Field("SerialID", ftWord),
                                   Field("Description", ftString, 32),
                                   Field("Information", ftString, 64),
                                   Field("AccessPoint", ftInteger),
                                   Field("AccessType", ftInteger),
                                   Field("bScheduler", ftBoolean),
                                   Lookup("AccessPointStr", APDataSet, "AccessStr"),
                                   Lookup("AccessResultStr", APDataSet, "AccessResultStr")})
        DEVDataSet->AddFieldDef(def);
    DEVDataSet->AddIndex(QStringLiteral("DEFAULT_ORDER"), QString(), false);
    DEVDataSet->AddIndex(QStringLiteral("CHANGEINDEX"), QString(), false);
    // AccessPoint is the detail field of the link that LoadFromFile_DEV sets up, so the device
    // table is ordered by it from the start.
    DEVDataSet->SetIndexFieldNames(QStringLiteral("AccessPoint"));
    // The device rows show texts of their access point: they follow its changes.
    connect(APDataSet, &TVLClientDataSet::DataChanged, DEVDataSet, &TVLClientDataSet::Refresh);
}

// Both results are stored before they are combined, so a failed access-point load does not skip
// the devices through the short circuit of &&.
bool TVLDbsModul::LoadFromFile(const QString& folder)
{
    const bool ap = LoadFromFile_AP(folder);
    const bool dev = LoadFromFile_DEV(folder);
    return ap && dev;
}

bool TVLDbsModul::LoadFromFile_AP(const QString& folder)
{
    return Load(APDataSet, folder, DBS_AP_FILE, APFileName);
}

bool TVLDbsModul::LoadFromFile_DEV(const QString& folder)
{
    // SortClientDataSet may have selected another index since the last load, so the order on the
    // link field is restored before the link is made.
    DEVDataSet->SetIndexFieldNames(QStringLiteral("AccessPoint"));
    DEVDataSet->SetMasterLink(APDataSet, QStringLiteral("Index"), QStringLiteral("AccessPoint"));
    // Has to be asked before Load, which creates a missing file and would make the answer true in
    // both cases.
    const bool existed = QFile::exists(FindFile(folder, DBS_DEV_FILE));
    const bool ok = Load(DEVDataSet, folder, DBS_DEV_FILE, DEVFileName);
    if (!existed)
        DEVDataSet->RemoveMasterLink();  // all devices are shown until the next load
    return ok;
}

bool TVLDbsModul::Load(TVLClientDataSet* ds, const QString& folder, const char* name, QString& fileName)
{
    fileName = FindFile(folder, name);
    // Clears the mark of an earlier failed load, so a later successful one makes the table savable
    // again. Save would also refuse the default row below if the mark were still set.
    ds->ReadOnly = false;
    if (!QFile::exists(fileName)) {
        CreateDefaultRow(ds);
        Save(ds, fileName);
        return true;
    }
    // An empty error is the sign to go on to parsing. The size is checked before readAll, so an
    // oversized file is never pulled into memory.
    QString error;
    QFile file(fileName);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly))
        error = file.errorString();
    else if (file.size() > VL_DATAPACKET_MAX_SIZE)
        error = QStringLiteral("Die Datei ist zu groß (%1 Bytes).").arg(file.size());
    else
        bytes = file.readAll();
    QStringList warnings;
    if (error.isEmpty() && VLDataPacket_Read(bytes, *ds, error, &warnings)) {
        for (const QString& w : std::as_const(warnings))
            TraceLine(w);
        return true;
    }
    // The file stays as it is: the table is emptied and may not be saved, so that no
    // later save can overwrite the operator's database with nothing.
    ds->LoadRecords({}, ds->AutoIncValue());
    ds->ReadOnly = true;
    Report(QStringLiteral("Die Datenbankdatei \"%1\" konnte nicht gelesen werden:\n%2\n\n"
                          "Die Datei bleibt unverändert; Änderungen an dieser Tabelle werden nicht gespeichert.")
               .arg(QDir::toNativeSeparators(fileName), error),
           QStringLiteral("Database file %1 not loaded, table is not saved: %2").arg(fileName, error));
    return false;
}

void TVLDbsModul::CreateDefaultRow(TVLClientDataSet* ds)
{
    // Restarts the counter at 1 for the first row. The default device below carries AccessPoint 1
    // and so refers to the default access point.
    ds->LoadRecords({}, 1);
    ds->Append();
    auto set = [ds](const char* field, const QVariant& value) { ds->FieldByName(QLatin1String(field)).SetValue(value); };
    if (ds == APDataSet) {
        set("AccessType", ACCESSTYPE_USB);
        set("AccessPath", QString());
        set("AccessIP", QString());
        set("AccessPort", 0);
        set("AccessDialNumber", QString());
        set("ServerURL", QString());
        set("Information", QStringLiteral("Lokale Schnittstelle"));
        set("Location", QStringLiteral("Standard"));
        set("AccessTypeStr", QStringLiteral("USB"));
        for (const char* f : {"ModemStart", "ModemActive", "ModemPeriod", "ModemOptions"})
            set(f, 0);
        set("bModem", false);
        set("bScheduler", false);
        set("AccessCOMPort", 0);
    } else {
        set("TypeID", TYPE_ID_VLP10);
        set("TypeIDStr", STR_Type(TYPE_ID_VLP10));
        set("TypeIDAdd", TYPE_ID_ADD_NONE);
        set("SerialID", 0);
        set("Description", QStringLiteral("Standard Sonde"));
        set("Information", QString());
        set("AccessPoint", 1);
        set("AccessType", ACCESSTYPE_USB);
        set("bScheduler", false);
    }
    ds->Post();
}

// Both saves run even if the first fails, because the results are combined afterwards.
bool TVLDbsModul::SaveToFile()
{
    const bool dev = SaveToFile_DEV();
    const bool ap = SaveToFile_AP();
    return dev && ap;
}

bool TVLDbsModul::SaveToFile_DEV()
{
    return Save(DEVDataSet, DEVFileName);
}

bool TVLDbsModul::SaveToFile_AP()
{
    return Save(APDataSet, APFileName);
}

bool TVLDbsModul::Save(TVLClientDataSet* ds, const QString& fileName)
{
    // This refusal is traced but opens no message box, as the operator was already told when the
    // load failed.
    if (ds->ReadOnly) {
        TraceLine(QStringLiteral("Database file %1 not saved: it could not be loaded").arg(fileName));
        return false;
    }
    if (fileName.isEmpty())
        return false;
    // A row still being edited is posted first, so that its values are among the bytes written.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    QByteArray bytes;
    QString why;
    // The whole file image is built in memory before the file is opened, so a table that cannot be
    // encoded never touches the disk.
    if (!VLDataPacket_Write(*ds, bytes, why)) {
        Report(QStringLiteral("Die Datenbankdatei \"%1\" wurde nicht gespeichert, sie bleibt unverändert:\n%2")
                   .arg(QDir::toNativeSeparators(fileName), why),
               QStringLiteral("Database file %1 not saved: %2").arg(fileName, why));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the old one in commit. If opening, writing
    // or committing fails, the previous database remains; a short write counts as a failure.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Report(QStringLiteral("Die Datenbankdatei \"%1\" konnte nicht gespeichert werden:\n%2")
                   .arg(QDir::toNativeSeparators(fileName), file.errorString()),
               QStringLiteral("Database file %1 not saved: %2").arg(fileName, file.errorString()));
        return false;
    }
    // Reached after a successful commit only, so neither the saved mark nor the signal can
    // announce a file that was not written.
    ds->MarkSaved();
    emit FileSaved(fileName);
    return true;
}

bool TVLDbsModul::SortClientDataSet(TVLClientDataSet* dataSet, const QString& fieldName)
{
    if (!dataSet)
        return false;
    const int f = dataSet->FieldIndex(fieldName);
    if (f < 0 || dataSet->FieldDefs(f).FieldKind != fkData)
        return false;
    // The declared spelling is used instead of the caller's, so "serialid" and "SerialID" lead to
    // the same index names.
    const QString field = dataSet->FieldDefs(f).FieldName;
    // Descending is chosen only if the ascending index of this field is active now. Repeated calls
    // for SerialID select SerialID__IdxA, SerialID__IdxD, then SerialID__IdxA again; changing to
    // another field starts ascending.
    const bool descending = dataSet->IndexName().compare(field + QLatin1String("__IdxA"), Qt::CaseInsensitive) == 0;
    const QString name = field + (descending ? QLatin1String("__IdxD") : QLatin1String("__IdxA"));
    if (!dataSet->HasIndex(name))
        dataSet->AddIndex(name, field, descending);
    dataSet->SetIndexName(name);
    return true;
}

// Builds the two texts that the device rows look up. Types other than USB and IP keep the plain
// Information text and an empty result.
void TVLDbsModul::APDataSetCalcFields(TVLClientDataSet& ds)
{
    const QString info = ds.FieldByName(QStringLiteral("Information")).AsString();
    QString access = info;
    QString result;
    switch (ds.FieldByName(QStringLiteral("AccessType")).AsInteger()) {
    case ACCESSTYPE_USB:
        // The default row has port 0, which gives "Standard COM" and the text "Lokale
        // Schnittstelle [USB] (Standard COM)"; port 3 would give "COM3" in both places.
        result = DBSTOOL_GetCOMName(quint8(ds.FieldByName(QStringLiteral("AccessCOMPort")).AsInteger()));
        access = info + QStringLiteral(" [USB] (") + result + QLatin1Char(')');
        break;
    case ACCESSTYPE_IP: {
        const QString ip = ds.FieldByName(QStringLiteral("AccessIP")).AsString();
        const QString port = QString::number(ds.FieldByName(QStringLiteral("AccessPort")).AsInteger());
        result = QStringLiteral("IP=\"") + ip + QStringLiteral("\" PORT=") + port;
        access = info + QStringLiteral(" [IP] (") + ip + QStringLiteral(", Port ") + port + QLatin1Char(')');
        break;
    }
    default:
        break;
    }
    ds.FieldByName(QStringLiteral("AccessStr")).SetAsString(access);
    ds.FieldByName(QStringLiteral("AccessResultStr")).SetAsString(result);
}

// LastError is set first and regardless of the switches, so batch callers without trace or message
// box can still read the reason.
void TVLDbsModul::Report(const QString& german, const QString& english)
{
    LastError = german;
    if (Trace)
        Trace->TraceIt(1, svERROR, english);
    if (ShowErrMessage)
        VLMessageDlg(german, mtError, {mbOK}, 0);
}

void TVLDbsModul::TraceLine(const QString& english)
{
    if (Trace)
        Trace->TraceIt(1, svWARNING, english);
}
