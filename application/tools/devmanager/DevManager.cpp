/*
 * Changes the device and access-point tables through their cursors: a record is appended or opened
 * for edit, its fields are set, it is posted, and the table goes to its file. Lookups by number or
 * id read view rows and leave the cursor alone. The tables are tied by a device's "AccessPoint"
 * and an access point's "Index", so changing or deleting an access point also runs over its
 * devices. Start has to come first, as it loads both tables and places their cursors; Close writes
 * what is still unsaved.
 */
#include "DevManager.h"

#include <QFile>

#include "VLClientDataSet.h"
#include "VLMessageBox.h"
#include "VLString.h"

namespace {

const QString kIndex = QStringLiteral("Index");
const QString kAccessPoint = QStringLiteral("AccessPoint");
const QString kAccessType = QStringLiteral("AccessType");

// Callers have put the record into append or edit state before they come here.
void SetField(TVLClientDataSet& ds, const char* field, const QVariant& value)
{
    ds.FieldByName(QLatin1String(field)).SetValue(value);
}

// The columns of a device that the device dialog edits.
void WriteDeviceRow(TVLClientDataSet& ds, const TDbsDev& dev)
{
    // The type number and its text are written together, so that a grid showing the text agrees
    // with the number.
    SetField(ds, "TypeID", dev.TypeID);
    SetField(ds, "TypeIDStr", STR_Type(dev.TypeID));
    SetField(ds, "SerialID", dev.SerialID);
    SetField(ds, "Description", dev.Desc.left(DBS_DEV_DESC_MAX));
    SetField(ds, "Information", dev.Info.left(DBS_DEV_INFO_MAX));
}

// The field's value in every shown record of a table, without moving its cursor.
template <class F>
void ForEachRow(const TVLClientDataSet& ds, F&& f)
{
    // The count is read anew on each turn, so f must not add, remove or hide rows; MoveDevices
    // therefore only collects ids in here.
    for (int row = 0; row < ds.RecordCount(); ++row)
        f(row);
}

}  // namespace

TDevManager::TDevManager(const TVLCommandLine& commandLine) : TToolCore(commandLine) {}

bool TDevManager::Start()
{
    ENV.FindAndSetDataPath();
    ENV.FindAndSetSetupPath();
    // The result is kept and not returned at once: the cursors are set and the start is reported
    // after a failed load too.
    const bool ok = DBS.LoadFromFile(ENV.sPathSetup);
    // The access-point page lists the devices of its access point through a filter of
    // its own; the table keeps them all.
    DBS.DEVDataSet->RemoveMasterLink();
    // Set after the link is gone, so that the cursor stands on the first of all devices and not on
    // the first of one access point.
    DBS.DEVDataSet->First();
    DBS.APDataSet->First();
    // With 2 access points and 5 devices this gives "2 access points, 5 devices"; a failed load
    // adds ", not loaded: " and the last error.
    ReportStart({}, QStringLiteral("%1 access points, %2 devices%3")
                        .arg(DBS.APDataSet->RecordCount())
                        .arg(DBS.DEVDataSet->RecordCount())
                        .arg(ok ? QString() : QStringLiteral(", not loaded: ") + DBS.LastError));
    return ok;
}

bool TDevManager::Close()
{
    bool ok = true;
    const auto save = [&](TVLClientDataSet* ds, const QString& file, bool (TVLDbsModul::*write)()) {
        // A read-only table is left out even when its file is missing. The write stands before "&&
        // ok", so a failure with the devices does not keep the access points from being written,
        // yet still makes the result false.
        if (!ds->ReadOnly && (ds->Modified() || !QFile::exists(file)))
            ok = (DBS.*write)() && ok;
    };
    save(DBS.DEVDataSet, DBS.DEVFileName, &TVLDbsModul::SaveToFile_DEV);
    save(DBS.APDataSet, DBS.APFileName, &TVLDbsModul::SaveToFile_AP);
    return ok;
}

// ------------------------------------------------------------------ current rows

quint64 TDevManager::CurrentDevice() const
{
    return DBS.DEVDataSet->Bookmark();
}

TDbsDev TDevManager::Device(quint64 id) const
{
    TVLClientDataSet& ds = *DBS.DEVDataSet;
    // The record is found by id among the view rows, so the cursor stays where the user left it; a
    // negative row gives a default TDbsDev.
    const int row = ds.ViewRowOfId(id);
    if (row < 0)
        return {};
    auto v = [&](const char* field) { return ds.ViewValue(row, ds.FieldIndex(QLatin1String(field))); };
    // The values follow the member order: type, Information, Description, serial. Information
    // comes before Description, and as both are strings the compiler would not notice a swap.
    return {quint8(v("TypeID").toUInt()), v("Information").toString(), v("Description").toString(),
            quint16(v("SerialID").toUInt())};
}

int TDevManager::CurrentAPIndex() const
{
    TVLClientDataSet& ap = *DBS.APDataSet;
    // An empty table has no current record to read. The 0 is what CanDeleteAP, CanUnassign, EditAP
    // and DeleteAP test for before they go on.
    return ap.IsEmpty() ? 0 : ap.FieldByName(kIndex).AsInteger();
}

TDbsAP TDevManager::CurrentAP() const
{
    TVLClientDataSet& ap = *DBS.APDataSet;
    if (ap.IsEmpty())
        return {};
    // Reads the record at the cursor, unlike Device, which takes an id.
    auto f = [&](const char* field) { return ap.FieldByName(QLatin1String(field)); };
    TDbsAP a;
    a.AccessType = quint8(f("AccessType").AsInteger());
    a.Loc = f("Location").AsString();
    a.Info = f("Information").AsString();
    a.IP = f("AccessIP").AsString();
    a.Port = f("AccessPort").AsInteger();
    a.COMPort = quint8(f("AccessCOMPort").AsInteger());
    return a;
}

int TDevManager::DevicesOfAP(int apIndex) const
{
    const TVLClientDataSet& ds = *DBS.DEVDataSet;
    const int field = ds.FieldIndex(kAccessPoint);
    int n = 0;
    // Counts shown rows, each match adding 1. While OfferOtherDevices has its filter set, the
    // devices of the access point it was called for are hidden and count as 0.
    ForEachRow(ds, [&](int row) { n += ds.ViewValue(row, field).toInt() == apIndex; });
    return n;
}

QString TDevManager::AccessStrOf(int apIndex) const
{
    const TVLClientDataSet& ap = *DBS.APDataSet;
    const int index = ap.FieldIndex(kIndex);
    const int text = ap.FieldIndex(QStringLiteral("AccessStr"));
    QString s;
    // The walk does not stop at a match, so the last one would win; an unknown number leaves the
    // string empty.
    ForEachRow(ap, [&](int row) {
        if (ap.ViewValue(row, index).toInt() == apIndex)
            s = ap.ViewValue(row, text).toString();
    });
    return s;
}

int TDevManager::AccessTypeOfAP(int apIndex) const
{
    const TVLClientDataSet& ap = *DBS.APDataSet;
    const int index = ap.FieldIndex(kIndex);
    const int type = ap.FieldIndex(kAccessType);
    // The type returned when no access point has this number.
    int t = ACCESSTYPE_USB;
    ForEachRow(ap, [&](int row) {
        if (ap.ViewValue(row, index).toInt() == apIndex)
            t = ap.ViewValue(row, type).toInt();
    });
    return t;
}

bool TDevManager::LocateAP(int apIndex) const
{
    // Moves the access-point cursor on a hit, although the method is const.
    return DBS.APDataSet->Locate(kIndex, apIndex);
}

// ------------------------------------------------------------------ enabling

bool TDevManager::CanDeleteAP() const
{
    const int index = CurrentAPIndex();
    // Both tables must be writable, because a deletion also moves the access point's devices.
    return APsEditable() && DevicesEditable() && index != 0 && index != DBS_STANDARD_AP;
}

bool TDevManager::CanUnassign() const
{
    const int index = CurrentAPIndex();
    // Only device records change here, so the state of the access-point table is not asked for.
    return DevicesEditable() && index != 0 && index != DBS_STANDARD_AP && DevicesOfAP(index) > 0;
}

bool TDevManager::Refuse(bool editable) const
{
    // The answer is turned round: true means the change must be dropped, and the message has then
    // been shown. An editable table passes without one.
    if (editable)
        return false;
    VLMessageDlg(QString::fromUtf8("Die Datenbank konnte beim Programmstart nicht gelesen werden.\r\n"
                                   "Sie bleibt unverändert und kann hier nicht geändert werden."),
                 mtError, {mbOK}, 0);
    return true;
}

// ------------------------------------------------------------------ devices

bool TDevManager::NewDevice(const TDbsDev& dev)
{
    if (Refuse(DevicesEditable()))
        return false;
    TVLClientDataSet& ds = *DBS.DEVDataSet;
    ds.Append();
    WriteDeviceRow(ds, dev);
    SetField(ds, "TypeIDAdd", 0);
    SetField(ds, "AccessPoint", DBS_STANDARD_AP);
    // Taken from the standard access point's record, so that type and assignment agree from the
    // first save.
    SetField(ds, "AccessType", AccessTypeOfAP(DBS_STANDARD_AP));
    SetField(ds, "bScheduler", false);
    // A failed Post ends the chain, and the file is then not written.
    return ds.Post() && DBS.SaveToFile_DEV();
}

bool TDevManager::EditDevice(quint64 id, const TDbsDev& dev)
{
    if (Refuse(DevicesEditable()))
        return false;
    TVLClientDataSet& ds = *DBS.DEVDataSet;
    // The cursor moves to the device and stays there. Its assignment and access type are not among
    // the fields written below, so they survive the edit.
    if (!ds.GotoBookmark(id) || !ds.Edit())
        return false;
    WriteDeviceRow(ds, dev);
    return ds.Post() && DBS.SaveToFile_DEV();
}

bool TDevManager::DeleteDevice(quint64 id)
{
    if (Refuse(DevicesEditable()))
        return false;
    TVLClientDataSet& ds = *DBS.DEVDataSet;
    // Written at once: a deletion kept until the end is lost with the program.
    return ds.GotoBookmark(id) && ds.Delete() && DBS.SaveToFile_DEV();
}

bool TDevManager::Unassign(quint64 id)
{
    if (Refuse(DevicesEditable()))
        return false;
    TVLClientDataSet& ds = *DBS.DEVDataSet;
    // The bookmark comes first because the field is read at the cursor. A device already at the
    // standard access point is turned down before Edit, so nothing is opened or written.
    if (!ds.GotoBookmark(id) || ds.FieldByName(kAccessPoint).AsInteger() == DBS_STANDARD_AP || !ds.Edit())
        return false;
    // The device takes the standard access point's way of access too: a device that
    // kept a TCP/IP type at the serial port would be offered by no launch.
    ds.FieldByName(kAccessPoint).SetValue(DBS_STANDARD_AP);
    ds.FieldByName(kAccessType).SetValue(AccessTypeOfAP(DBS_STANDARD_AP));
    return ds.Post() && DBS.SaveToFile_DEV();
}

void TDevManager::MoveDevices(int fromAP, int toAP, int accessType)
{
    TVLClientDataSet& ds = *DBS.DEVDataSet;
    // The loop below moves the cursor from device to device; the place is remembered so that the
    // user's selection comes back at the end.
    const quint64 keep = ds.Bookmark();
    // Ids are gathered before anything is posted: a changed "AccessPoint" can shift or hide rows
    // under a sort or filter, while an id keeps naming the same record. Nothing is saved to file
    // here; the callers do that.
    QList<quint64> ids;
    const int field = ds.FieldIndex(kAccessPoint);
    ForEachRow(ds, [&](int row) {
        if (ds.ViewValue(row, field).toInt() == fromAP)
            ids << ds.RecordId(row);
    });
    for (quint64 id : ids) {
        ds.GotoBookmark(id);
        ds.Edit();
        // EditAP passes the same number as source and target, and then only the access type really
        // changes.
        ds.FieldByName(kAccessPoint).SetValue(toAP);
        ds.FieldByName(kAccessType).SetValue(accessType);
        ds.Post();
    }
    ds.GotoBookmark(keep);
}

// ------------------------------------------------------------------ access points

void TDevManager::WriteAPRow(const TDbsAP& ap)
{
    // Needs an appended or opened record at the cursor, and leaves Post to the caller.
    TVLClientDataSet& ds = *DBS.APDataSet;
    // The address fields of both ways are emptied first, then those of the chosen way are filled.
    // An access point switched from TCP/IP with port 8000 to USB thus ends with an empty
    // "AccessIP", port 0 and its COM port.
    const auto set = [&ds](const char* field, const QVariant& v) { SetField(ds, field, v); };
    set("AccessIP", QString());
    set("AccessDialNumber", QString());
    set("AccessPath", QString());
    set("AccessPort", 0);
    set("AccessCOMPort", 0);
    // Any type other than ACCESSTYPE_IP is stored as USB; EditAP makes the same choice for the
    // devices.
    if (ap.AccessType == ACCESSTYPE_IP) {
        set("AccessType", ACCESSTYPE_IP);
        set("AccessTypeStr", QStringLiteral("TCPIP"));
        set("AccessIP", ap.IP);
        set("AccessPort", ap.Port);
    } else {
        set("AccessType", ACCESSTYPE_USB);
        set("AccessTypeStr", QStringLiteral("USB"));
        set("AccessCOMPort", ap.COMPort);
    }
    set("Information", ap.Info.left(DBS_AP_TEXT_MAX));
    set("Location", ap.Loc.left(DBS_AP_TEXT_MAX));
}

bool TDevManager::NewAP(const TDbsAP& ap)
{
    if (Refuse(APsEditable()))
        return false;
    TVLClientDataSet& ds = *DBS.APDataSet;
    ds.Append();
    SetField(ds, "ServerURL", QString());
    // WriteAPRow does not touch these fields, so they get their start values here and a later edit
    // keeps what they hold.
    for (const char* f : {"ModemStart", "ModemActive", "ModemPeriod", "ModemOptions"})
        SetField(ds, f, 0);
    SetField(ds, "bModem", false);
    SetField(ds, "bScheduler", false);
    WriteAPRow(ap);
    return ds.Post() && DBS.SaveToFile_AP();
}

bool TDevManager::EditAP(const TDbsAP& ap)
{
    // The device table must be writable as well, since its records take the new access type.
    if (Refuse(APsEditable() && DevicesEditable()))
        return false;
    TVLClientDataSet& ds = *DBS.APDataSet;
    const int index = CurrentAPIndex();
    if (index == 0 || !ds.Edit())
        return false;
    WriteAPRow(ap);
    // The devices follow only once the access point itself is posted; a refused Post leaves them
    // unchanged.
    if (!ds.Post())
        return false;
    // Its devices are reached the new way from now on.
    MoveDevices(index, index, ap.AccessType == ACCESSTYPE_IP ? ACCESSTYPE_IP : ACCESSTYPE_USB);
    // Both tables have changed, so the save is not limited to the access points.
    return DBS.SaveToFile();
}

bool TDevManager::DeleteAP()
{
    if (Refuse(APsEditable() && DevicesEditable()))
        return false;
    const int index = CurrentAPIndex();
    // The rule of CanDeleteAP is checked again here, so that it also holds for a caller that did
    // not ask first.
    if (index == 0 || index == DBS_STANDARD_AP)
        return false;
    // Its devices would point at nothing: they go to the standard access point.
    MoveDevices(index, DBS_STANDARD_AP, AccessTypeOfAP(DBS_STANDARD_AP));
    // The cursor is set by number once more, so that Delete hits the access point whose devices
    // were just moved.
    if (!LocateAP(index) || !DBS.APDataSet->Delete())
        return false;
    return DBS.SaveToFile();
}

// ------------------------------------------------------------------ assignment

void TDevManager::OfferOtherDevices()
{
    const int index = CurrentAPIndex();
    TVLClientDataSet* ds = DBS.DEVDataSet;
    const int field = ds->FieldIndex(kAccessPoint);
    // The number and field are captured by value because the filter outlives this call. It goes on
    // comparing with the access point that was current now, even if that cursor moves: with 3, a
    // device at 1 is offered and one at 3 is hidden. StoredValue is used since the filter itself
    // decides which rows the view has.
    ds->SetFilter([index, field](const TVLClientDataSet& d, int storageRow) {
        return d.StoredValue(storageRow, field).toInt() != index;
    });
    // The former current device may be hidden now, so the cursor goes to the first one offered.
    ds->First();
}

void TDevManager::OfferAllDevices()
{
    // An empty function takes the filter off.
    DBS.DEVDataSet->SetFilter({});
}

QString TDevManager::AssignCaption() const
{
    return QStringLiteral("Zuweisung an ") + AccessStrOf(CurrentAPIndex());
}
