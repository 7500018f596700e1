// The device database program's rules without its windows: what the dialogs accept,
// and every change on disk at once with devices and access points kept consistent.
#include <gtest/gtest.h>

#include <QFile>

#include "DbsAPInput.h"
#include "DbsDevInput.h"
#include "DbsLinksModel.h"
#include "DevManager.h"
#include "DevManagerTestSupport.h"
#include "VLClientDataSet.h"
#include "VLDataSetModel.h"
#include "VLDbsTools.h"
#include "VLTestProgram.h"

namespace {

// The parts and the port are taken as text because the dialog's fields are text, so a row can hold
// an empty or out-of-range value. Whatever is not set here keeps the value a new access point
// opens with.
TDbsAPFields Tcp(const char* a, const char* b, const char* c, const char* d, const char* port)
{
    TDbsAPFields f = DbsAPFieldsForNew();
    f.TcpIp = true;
    f.IPParts = {a, b, c, d};
    f.Port = port;
    return f;
}

}  // namespace

TEST(DbsAPInput, TheTcpIpFieldsAnOKAccepts)
{
    const QString ip = QString::fromUtf8("Die IP-Adresse ist ungültig !");
    const QString port = QString::fromUtf8("Die Port-Nummer ist ungültig ! \r\n(gültiger Bereich 1..65535)");
    struct Row {
        TDbsAPFields fields;
        QString message;  // empty: accepted
        TDbsAPCheck::TField field;
    };
    const Row rows[] = {
        {Tcp("192", "168", "0", "10", "4040"), {}, TDbsAPCheck::None},
        {Tcp("0", "0", "0", "0", "1"), {}, TDbsAPCheck::None},
        {Tcp("255", "255", "255", "255", "65535"), {}, TDbsAPCheck::None},
        {Tcp("256", "1", "1", "1", "4040"), ip, TDbsAPCheck::IPPart},
        {Tcp("1", "1", "1", "300", "4040"), ip, TDbsAPCheck::IPPart},
        {Tcp("1", "", "1", "1", "4040"), ip, TDbsAPCheck::IPPart},   // an empty field is no number
        {Tcp("1", "1", "1", "1", "0"), port, TDbsAPCheck::Port},
        {Tcp("1", "1", "1", "1", "65536"), port, TDbsAPCheck::Port},
        {Tcp("1", "1", "1", "1", ""), port, TDbsAPCheck::Port},
        {Tcp("999", "1", "1", "1", ""), ip, TDbsAPCheck::IPPart},     // the address is told first
    };
    for (const Row& r : rows) {
        const TDbsAPCheck c = DbsCheckAPFields(r.fields);
        const std::string at = (r.fields.IPParts[0] + "." + r.fields.IPParts[3] + ":" + r.fields.Port).toStdString();
        EXPECT_EQ(c.Message, r.message) << at;
        EXPECT_EQ(c.Field, r.field) << at;
        EXPECT_EQ(c.IPIndex, 0) << at;  // the first address field takes the focus
    }
    // The serial mode checks nothing.
    TDbsAPFields serial = Tcp("999", "", "", "", "");
    // The same fields would fail twice in TCP/IP mode, with 999 as an address part and no port, so
    // acceptance here can only come from the mode switch.
    serial.TcpIp = false;
    EXPECT_TRUE(DbsCheckAPFields(serial).Ok());
}

// Covers the way from a stored access point to the dialog's fields and back, and the list of
// serial ports, in which the position is also the stored number.
TEST(DbsAPInput, OpeningFieldsAndTheComList)
{
    const QStringList com = DbsAPComList();
    // Entry 0 is the standard port and entry n is COMn, so the numbers 0 to 16 need 17 entries.
    // The size is asserted because com[9] below would be out of range on a shorter list.
    ASSERT_EQ(com.size(), 17);
    EXPECT_EQ(com.first(), "Standard COM");
    EXPECT_EQ(com[9], "COM9");
    EXPECT_EQ(com.last(), "COM16");
    // Every stored number selects the entry that names it; one no entry names is the
    // standard port, as the access point's panel shows it.
    for (int n : {0, 1, 8, 9, 16})
        EXPECT_EQ(DbsAPComIndex(quint8(n)), n);
    EXPECT_EQ(DbsAPComIndex(255), 0);
    // The name function and the list must agree on unknown numbers too, or the dialog and the
    // panel would name different ports for one record.
    EXPECT_EQ(DBSTOOL_GetCOMName(255), com[DbsAPComIndex(255)]);

    // The address is left empty and the port is 0, the state of a record that has no address yet.
    TDbsAP noAddress;
    noAddress.AccessType = ACCESSTYPE_IP;
    noAddress.Port = 0;
    const TDbsAPFields f = DbsAPFieldsForEdit(noAddress);
    EXPECT_TRUE(f.TcpIp);
    EXPECT_EQ(f.IPParts, (std::array<QString, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(f.Port, "4040");
    // The way back does not restore the empty address: the filled-in zeros and 4040 become the
    // record's values, so an OK on untouched fields changes such a record.
    const TDbsAP back = DbsAPFromFields(f);
    EXPECT_EQ(back.IP, "0.0.0.0");
    EXPECT_EQ(back.Port, 4040);

    TDbsAP stored;
    stored.AccessType = ACCESSTYPE_IP;
    stored.IP = "10.0.0.5";
    stored.Port = 5000;
    stored.Info = "Netz";
    const TDbsAPFields g = DbsAPFieldsForEdit(stored);
    EXPECT_EQ(g.IPParts, (std::array<QString, 4>{"10", "0", "0", "5"}));
    EXPECT_EQ(g.Port, "5000");
    // A complete record survives the round trip unchanged. The comparison takes in the whole
    // record, so a field lost on either way shows here.
    EXPECT_EQ(DbsAPFromFields(g), stored);
}

// Both ranges start at 1; types 58 and 59 end at 4095, while types 8 and 9 are held to 65535. The
// refusal names the upper limit, so comparing the whole message also proves which range was
// applied.
TEST(DbsDevInput, TheSerialRangeOfTheType)
{
    const QString to4095 = QString::fromUtf8("Eingabe ungültig !\r\nGeben Sie einen Werte zwischen 1 und 4095 ein.");
    const QString to65535 = QString::fromUtf8("Eingabe ungültig !\r\nGeben Sie einen Werte zwischen 1 und 65535 ein.");
    struct Row {
        quint8 type;
        const char* serial;
        QString message;
    };
    const Row rows[] = {
        {58, "1", {}},       {58, "4095", {}},      {58, "4096", to4095}, {58, "0", to4095},
        {59, "4095", {}},    {59, "4096", to4095},  {8, "65535", {}},    {8, "65536", to65535},
        {9, "0", to65535},   {1, "", to65535},      {3, "12a", to65535}, {56, "1", {}},
    };
    for (const Row& r : rows) {
        // DbsDevFieldsOf turns the type into the field values of the dialog. The serial is
        // overwritten afterwards as text, because only text can be empty or hold letters, as in
        // "12a".
        TDbsDevFields f = DbsDevFieldsOf({r.type, {}, {}, 0});
        f.Serial = r.serial;
        // The type is cast to int because a quint8 would be printed as a character.
        EXPECT_EQ(DbsCheckDevSerial(f), r.message) << int(r.type) << " " << r.serial;
    }
    // A new device opens on the first type with serial 0: not yet valid.
    const TDbsDevFields fresh = DbsDevFieldsOf({});
    EXPECT_EQ(fresh.TypeIndex, 0);
    EXPECT_EQ(fresh.Serial, "0");
    // The list is not in the order of the type numbers: its first entry stands for type 9.
    EXPECT_EQ(DbsDevTypeOfIndex(fresh.TypeIndex), 9);
    EXPECT_FALSE(DbsCheckDevSerial(fresh).isEmpty());
    // The description holds what the table's column holds.
    TDbsDevFields longText = fresh;
    // 40 characters go in and 32 come out, so a longer text is cut without an error.
    longText.Desc = QString(40, u'x');
    EXPECT_EQ(DbsDevFromFields(longText).Desc.size(), 32);
}

// The manager is created only on request, so a test can first put files into the setup folder. As
// a member of the derived class it is destroyed before the base's Home and Boxes, which it may
// still need while it shuts down.
class DevManagerCore : public ::testing::Test, public TDevManagerTest {
protected:
    // Start reads the database, or creates it if there is none, so WriteTwoPlusDatabase has to run
    // before this call. A failed start is reported but does not stop the test.
    TDevManager& Started()
    {
        core = std::make_unique<TDevManager>();
        EXPECT_TRUE(core->Start());
        return *core;
    }
    std::unique_ptr<TDevManager> core;
};

TEST_F(DevManagerCore, AFirstStartCreatesBothFilesWithTheirDefaultRows)
{
    // Without this check a file that was already there would let the test pass although nothing
    // had been created.
    ASSERT_FALSE(QFile::exists(APFile()));
    TDevManager& m = Started();
    EXPECT_TRUE(QFile::exists(APFile()));
    EXPECT_TRUE(QFile::exists(DEVFile()));
    ASSERT_EQ(AccessPointsOnDisk().size(), 1);
    EXPECT_EQ(AccessPointsOnDisk()[0].Index, 1);
    ASSERT_EQ(DevicesOnDisk().size(), 1);
    EXPECT_EQ(DevicesOnDisk()[0].AccessPoint, 1);
    EXPECT_EQ(m.CurrentAPIndex(), 1);
    EXPECT_FALSE(m.CanDeleteAP());
    EXPECT_FALSE(m.CanUnassign());
    // The rule is held by DeleteAP itself and not just by the query a button would use; the row
    // count below shows that the refusal left the file alone.
    EXPECT_FALSE(m.DeleteAP());
    EXPECT_EQ(AccessPointsOnDisk().size(), 1);
}

// Runs delete, add and edit in turn and reads the files back after each step, with the manager
// still open.
TEST_F(DevManagerCore, EveryChangeIsOnDiskAtOnce)
{
    WriteTwoPlusDatabase();
    TDevManager& m = Started();
    TVLClientDataSet* dev = m.DBS.DEVDataSet;
    // CurrentDevice reads the row the dataset stands on, so Locate has to come first here and
    // before each later change.
    ASSERT_TRUE(dev->Locate("SerialID", 31));
    ASSERT_TRUE(m.DeleteDevice(m.CurrentDevice()));
    // No Close: what another program (or a restart after a kill) reads now.
    EXPECT_EQ(DeviceOnDisk(31).Index, 0);
    EXPECT_EQ(DevicesOnDisk().size(), 3);

    ASSERT_TRUE(m.NewDevice({8, "Gruppe", "Neue Sonde", 777}));
    const TRow fresh = DeviceOnDisk(777);
    // The caller names no access point; the new device is expected at number 1.
    EXPECT_EQ(fresh.AccessPoint, 1);
    EXPECT_EQ(fresh.Text, "Neue Sonde");

    ASSERT_TRUE(dev->Locate("SerialID", 777));
    ASSERT_TRUE(m.EditDevice(m.CurrentDevice(), {8, "Gruppe", "Umbenannt", 778}));
    EXPECT_EQ(DeviceOnDisk(778).Text, "Umbenannt");
    // The edit changed the serial as well. The old number must be gone, or the edit would have
    // added a second row instead of replacing the first.
    EXPECT_EQ(DeviceOnDisk(777).Index, 0);

    TDbsAP ap;
    ap.AccessType = ACCESSTYPE_IP;
    ap.IP = "192.168.1.2";
    ap.Port = 4040;
    ap.Info = "Neu";
    ASSERT_TRUE(m.NewAP(ap));
    ASSERT_EQ(AccessPointsOnDisk().size(), 4);
    EXPECT_EQ(AccessPointsOnDisk().last().Text, "Neu");
    EXPECT_EQ(AccessPointsOnDisk().last().AccessType, ACCESSTYPE_IP);
    EXPECT_TRUE(m.Close());
}

// A device row stores the number of its access point and also a copy of that access point's type,
// and the two must change together. Device 21 goes from 2 and TCP/IP to 1 and USB, device 31 stays
// at 3 but turns to TCP/IP, and device 22 ends at 1 and USB.
TEST_F(DevManagerCore, DevicesFollowTheirAccessPoint)
{
    WriteTwoPlusDatabase();
    TDevManager& m = Started();
    TVLClientDataSet* ap = m.DBS.APDataSet;

    // Unassigning a device of the TCP/IP access point takes it to the standard access
    // point with the standard access point's type, where the serial launch finds it.
    ASSERT_TRUE(ap->Locate("Index", 2));
    EXPECT_TRUE(m.CanUnassign());
    ASSERT_TRUE(m.DBS.DEVDataSet->Locate("SerialID", 21));
    ASSERT_TRUE(m.Unassign(m.CurrentDevice()));
    EXPECT_EQ(DeviceOnDisk(21).AccessPoint, 1);
    EXPECT_EQ(DeviceOnDisk(21).AccessType, ACCESSTYPE_USB);

    // An edited access point takes its devices to its new type.
    ASSERT_TRUE(ap->Locate("Index", 3));
    // Starting from the current record keeps the fields that are not edited, such as the
    // information text.
    TDbsAP edited = m.CurrentAP();
    edited.AccessType = ACCESSTYPE_IP;
    edited.IP = "10.0.0.9";
    edited.Port = 502;
    ASSERT_TRUE(m.EditAP(edited));
    EXPECT_EQ(DeviceOnDisk(31).AccessType, ACCESSTYPE_IP);
    EXPECT_EQ(DeviceOnDisk(31).AccessPoint, 3);
    EXPECT_EQ(DeviceOnDisk(22).AccessType, ACCESSTYPE_IP);  // other access points' devices stay

    // A deleted access point leaves no device pointing nowhere.
    ASSERT_TRUE(ap->Locate("Index", 2));
    // Only device 22 is still at access point 2, since 21 was unassigned above.
    ASSERT_TRUE(m.DeleteAP());
    EXPECT_EQ(DeviceOnDisk(22).AccessPoint, 1);
    EXPECT_EQ(DeviceOnDisk(22).AccessType, ACCESSTYPE_USB);
    QList<int> indexes;
    for (const TRow& r : AccessPointsOnDisk())
        indexes << r.Index;
    // Deleting number 2 does not renumber number 3; device rows refer to these numbers, so a shift
    // would attach them to the wrong access point.
    EXPECT_EQ(indexes, (QList<int>{1, 3}));

    // The standard access point's devices stay where they are.
    ASSERT_TRUE(ap->Locate("Index", 1));
    EXPECT_FALSE(m.CanUnassign());
    ASSERT_TRUE(m.DBS.DEVDataSet->Locate("SerialID", 11));
    EXPECT_FALSE(m.Unassign(m.CurrentDevice()));
}

// The links model filters the device model by access point, while the offer narrows the dataset
// under that model. The first leaves the device list whole; the second shortens it until it is
// lifted.
TEST_F(DevManagerCore, TheLinksOfAnAccessPointAndTheOfferOfOthers)
{
    WriteTwoPlusDatabase();
    TDevManager& m = Started();
    TVLDataSetModel devices(m.DBS.DEVDataSet, DBSTOOL_DeviceColumns());
    TDbsLinksModel links(&devices);
    // Column 1 holds the serial number. Taking the base model class lets the same helper read the
    // full list and the filtered one.
    const auto serials = [&](const QAbstractItemModel& model) {
        QStringList s;
        for (int r = 0; r < model.rowCount(); ++r)
            s << model.data(model.index(r, 1)).toString();
        return s;
    };
    links.SetAccessPoint(2);
    EXPECT_EQ(serials(links), (QStringList{"21", "22"}));
    EXPECT_EQ(serials(devices).size(), 4) << "the device page lists them all";
    links.SetAccessPoint(1);
    EXPECT_EQ(serials(links), QStringList{"11"});

    ASSERT_TRUE(m.DBS.APDataSet->Locate("Index", 2));
    EXPECT_EQ(m.AssignCaption(), "Zuweisung an Netz [IP] (10.0.0.5, Port 5000)");
    // Access point 2 is current, so its devices 21 and 22 drop out and 11 and 31 remain.
    // OfferAllDevices has to follow, because the device page reads the same dataset and would
    // otherwise stay shortened.
    m.OfferOtherDevices();
    EXPECT_EQ(serials(devices), (QStringList{"11", "31"}));
    m.OfferAllDevices();
    EXPECT_EQ(serials(devices).size(), 4);
}

TEST_F(DevManagerCore, AnUnreadableFileIsReportedAndNeverOverwritten)
{
    WriteTwoPlusDatabase();
    QFile f(DEVFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The XML breaks off inside its field list, so it starts like a real table but cannot be
    // parsed to the end.
    f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    f.close();
    const QByteArray before = TVLTestHome::ReadFile(DEVFile());
    // Started is not used here because it expects the start to succeed.
    core = std::make_unique<TDevManager>();
    EXPECT_FALSE(core->Start());
    ASSERT_EQ(Boxes.Shown.size(), 1);
    EXPECT_TRUE(Boxes.Shown[0].Text.contains("konnte nicht gelesen werden")) << Boxes.Shown[0].Text.toStdString();
    EXPECT_FALSE(core->DevicesEditable());
    EXPECT_FALSE(core->NewDevice({8, "", "x", 5}));
    EXPECT_EQ(Boxes.Shown.size(), 2) << "the refusal is told";
    // The access point table was read; its changes still need the device table, which
    // an edit or deletion would rewrite.
    ASSERT_TRUE(core->DBS.APDataSet->Locate("Index", 2));
    EXPECT_FALSE(core->CanDeleteAP());
    EXPECT_FALSE(core->DeleteAP());
    // Closing is a further moment at which data could be written, so the bytes are compared only
    // after it.
    core->Close();
    EXPECT_EQ(TVLTestHome::ReadFile(DEVFile()), before);
}

// Starts the program itself instead of a TDevManager inside the test. With no database present it
// has to create both files, and its report then counts one row in each table.
TEST_F(DevManagerCore, TheProgramStartsAndReportsItsDatabase)
{
    const TVLProgramStart run = VLTest_RunToStart("LimnexVk.DevManager", {}, Home.Root() + "/report.json");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Report.value("load").toString(), "1 access points, 1 devices");
    EXPECT_TRUE(QFile::exists(APFile()));
    EXPECT_TRUE(QFile::exists(DEVFile()));
}
