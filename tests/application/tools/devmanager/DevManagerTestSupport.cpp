/*
 * Builds the tests' sample database and reads the database files back independently of the manager
 * under test. Both directions use a TVLDbsModul of their own, so a row that the manager holds only
 * in memory does not show up in what is read. The sample has to be written before the manager
 * starts, since it is loaded from the files. Each lookup loads the files again, so its result fits
 * the moment of the call and is not updated later.
 */
#include "DevManagerTestSupport.h"

#include "VLClientDataSet.h"
#include "VLString.h"

namespace {

QList<TDevManagerTest::TRow> Rows(const QString& folder, bool devices)
{
    TVLDbsModul dbs;
    // The tests count the messages shown, so this second look at the files must not add its own.
    dbs.ShowErrMessage = false;
    QList<TDevManagerTest::TRow> rows;
    // A failed load gives an empty list, which a caller cannot tell from an empty table.
    if (!dbs.LoadFromFile(folder))
        return rows;
    TVLClientDataSet* ds = devices ? dbs.DEVDataSet : dbs.APDataSet;
    // A master link limits the device table to the rows of the current access point; without it
    // the loop reaches every device.
    ds->RemoveMasterLink();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TDevManagerTest::TRow r;
        r.Index = ds->FieldByName("Index").AsInteger();
        r.AccessType = ds->FieldByName("AccessType").AsInteger();
        if (devices) {
            r.AccessPoint = ds->FieldByName("AccessPoint").AsInteger();
            r.SerialID = ds->FieldByName("SerialID").AsInteger();
            r.Text = ds->FieldByName("Description").AsString();
        } else {
            r.Text = ds->FieldByName("Information").AsString();
        }
        rows << r;
    }
    return rows;
}

}  // namespace

TDevManagerTest::TDevManagerTest() = default;

QList<TDevManagerTest::TRow> TDevManagerTest::DevicesOnDisk() const
{
    return Rows(SetupFolder(), true);
}

QList<TDevManagerTest::TRow> TDevManagerTest::AccessPointsOnDisk() const
{
    return Rows(SetupFolder(), false);
}

TDevManagerTest::TRow TDevManagerTest::DeviceOnDisk(int serial) const
{
    for (const TRow& r : DevicesOnDisk())
        if (r.SerialID == serial)
            return r;
    return {};
}

void TDevManagerTest::WriteTwoPlusDatabase()
{
    TVLEnv env;
    env.FindAndSetSetupPath();
    TVLDbsModul dbs;
    dbs.ShowErrMessage = false;
    // Loading comes first because access point 1 is not added below; it comes from the default
    // rows.
    dbs.LoadFromFile(env.sPathSetup);
    TVLClientDataSet* ap = dbs.APDataSet;
    // The row's Index is not set here. The device rows below count on the two new access points
    // being numbered 2 and 3, so the order of the addAP calls matters.
    const auto addAP = [ap](int type, const char* info, const char* ip, int port, int com) {
        ap->Append();
        ap->FieldByName("AccessType").SetValue(type);
        ap->FieldByName("AccessTypeStr").SetValue(type == ACCESSTYPE_IP ? "TCPIP" : "USB");
        ap->FieldByName("Information").SetValue(info);
        ap->FieldByName("Location").SetValue("Feld");
        ap->FieldByName("AccessIP").SetValue(ip);
        ap->FieldByName("AccessPort").SetValue(port);
        ap->FieldByName("AccessCOMPort").SetValue(com);
        ap->Post();
    };
    addAP(ACCESSTYPE_IP, "Netz", "10.0.0.5", 5000, 0);
    addAP(ACCESSTYPE_USB, "Bus", "", 0, 3);
    TVLClientDataSet* dev = dbs.DEVDataSet;
    dev->RemoveMasterLink();
    // Removes the default device, so that the four devices below are the only ones.
    dev->EmptyDataSet();
    // The type passed as access must match that of the access point in apIndex; nothing here
    // compares them.
    const auto addDev = [dev](int type, int serial, int apIndex, int access) {
        dev->Append();
        dev->FieldByName("TypeID").SetValue(type);
        dev->FieldByName("TypeIDStr").SetValue(STR_Type(quint8(type)));
        dev->FieldByName("SerialID").SetValue(serial);
        dev->FieldByName("Description").SetValue(QStringLiteral("Sonde %1").arg(serial));
        dev->FieldByName("AccessPoint").SetValue(apIndex);
        dev->FieldByName("AccessType").SetValue(access);
        dev->Post();
    };
    addDev(3, 11, 1, ACCESSTYPE_USB);
    addDev(58, 21, 2, ACCESSTYPE_IP);
    addDev(58, 22, 2, ACCESSTYPE_IP);
    addDev(8, 31, 3, ACCESSTYPE_USB);
    // Until this call the rows exist only in this module's memory.
    dbs.SaveToFile();
}
