// The device and access-point database: files created, read and written, files saved
// with pending edits, texts of the access points, sorting, navigation, and that a file
// which cannot be read is never overwritten.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "VLDataPacket.h"
#include "VLDbsModule.h"
#include "VLDbsNavi.h"
#include "VLDbsTools.h"
#include "VLMessageService.h"
#include "VLTrace.h"

namespace {

// Gives each test its own temporary folder, so the database files of one test cannot reach
// another. The static helpers read and append records through the field interface, as the program
// would.
class VLDbsTest : public ::testing::Test {
protected:
    QString Folder() const { return dir.path() + "/"; }
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QByteArray Read(const char* name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString S(TVLClientDataSet* ds, const char* field) { return ds->FieldByName(field).AsString(); }
    static int I(TVLClientDataSet* ds, const char* field) { return ds->FieldByName(field).AsInteger(); }
    // Goes by view row, so the result follows the current sort order, filter and master link
    // instead of the stored order.
    static QList<int> Column(TVLClientDataSet* ds, const char* field)
    {
        QList<int> out;
        const int f = ds->FieldIndex(field);
        for (int i = 0; i < ds->RecordCount(); ++i)
            out.append(ds->ViewValue(i, f).toInt());
        return out;
    }
    // Appends an access point and returns its key.
    static int AddAP(TVLDbsModul& m, int type, const char* info, int com, const char* ip = "", int port = 0)
    {
        TVLClientDataSet* ap = m.APDataSet;
        // EXPECT is used because an ASSERT returns without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(ap->Append());
        ap->FieldByName("AccessType").SetAsInteger(type);
        ap->FieldByName("Information").SetAsString(QString::fromUtf8(info));
        ap->FieldByName("AccessCOMPort").SetAsInteger(com);
        ap->FieldByName("AccessIP").SetAsString(ip);
        ap->FieldByName("AccessPort").SetAsInteger(port);
        EXPECT_TRUE(ap->Post());
        // The key is assigned by the table, so it is read back after the record is posted. The
        // cursor stays on the new record, and callers read its texts right after this call.
        return I(ap, "Index");
    }
    // The access point is set explicitly and need not exist. As with AddAP, the cursor is left on
    // the new record, so the tests can check its lookup texts at once.
    static void AddDevice(TVLDbsModul& m, int serial, int ap, const char* desc = "Sonde")
    {
        TVLClientDataSet* dev = m.DEVDataSet;
        ASSERT_TRUE(dev->Append());
        dev->FieldByName("TypeID").SetAsInteger(8);
        dev->FieldByName("SerialID").SetAsInteger(serial);
        dev->FieldByName("Description").SetAsString(QString::fromUtf8(desc));
        dev->FieldByName("AccessPoint").SetAsInteger(ap);
        ASSERT_TRUE(dev->Post());
    }
    QTemporaryDir dir;
};

// The field list a saved device file must contain byte for byte, including the order and case of
// the attributes. It also serves as the header of hand-written packets.
const QByteArray kDevFields =
    "<FIELD attrname=\"Index\" fieldtype=\"i4\" readonly=\"true\" SUBTYPE=\"Autoinc\"/>"
    "<FIELD attrname=\"TypeID\" fieldtype=\"ui1\"/><FIELD attrname=\"TypeIDStr\" fieldtype=\"string\" WIDTH=\"5\"/>"
    "<FIELD attrname=\"TypeIDAdd\" fieldtype=\"ui1\"/><FIELD attrname=\"SerialID\" fieldtype=\"ui2\"/>"
    "<FIELD attrname=\"Description\" fieldtype=\"string\" WIDTH=\"32\"/>"
    "<FIELD attrname=\"Information\" fieldtype=\"string\" WIDTH=\"64\"/>"
    "<FIELD attrname=\"AccessPoint\" fieldtype=\"i4\"/><FIELD attrname=\"AccessType\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"bScheduler\" fieldtype=\"boolean\"/>";

// The parameters are glued directly to the tag name, so a non-empty params has to begin with a
// space.
QByteArray Packet(const QByteArray& fields, const QByteArray& params, const QByteArray& rows)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS><PARAMS" + params + "/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

}  // namespace

TEST_F(VLDbsTest, EmptyFolderGivesBothFilesWithTheirDefaultRows)
{
    TVLDbsModul m;
    // Loading from a folder without database files counts as success and creates both of them.
    ASSERT_TRUE(m.LoadFromFile(Folder()));
    EXPECT_TRUE(m.LastError.isEmpty());
    ASSERT_TRUE(QFile::exists(Path("dbs_AP.xml")));
    ASSERT_TRUE(QFile::exists(Path("dbs_DEV.xml")));

    TVLClientDataSet* ap = m.APDataSet;
    ASSERT_EQ(ap->RecordCount(), 1);
    EXPECT_EQ(I(ap, "Index"), 1);
    EXPECT_EQ(I(ap, "AccessType"), ACCESSTYPE_USB);
    EXPECT_EQ(S(ap, "Information"), "Lokale Schnittstelle");
    EXPECT_EQ(S(ap, "Location"), "Standard");
    EXPECT_EQ(S(ap, "AccessTypeStr"), "USB");
    EXPECT_EQ(S(ap, "AccessStr"), "Lokale Schnittstelle [USB] (Standard COM)");
    EXPECT_FALSE(ap->FieldByName("bScheduler").AsBoolean());

    TVLClientDataSet* dev = m.DEVDataSet;
    ASSERT_EQ(dev->RecordCount(), 1);
    EXPECT_EQ(dev->MasterDataSet(), nullptr);  // created: all devices shown until the next load
    EXPECT_EQ(I(dev, "TypeID"), 9);
    EXPECT_EQ(S(dev, "TypeIDStr"), "VLP10");
    EXPECT_EQ(I(dev, "SerialID"), 0);
    EXPECT_EQ(S(dev, "Description"), "Standard Sonde");
    EXPECT_EQ(I(dev, "AccessPoint"), 1);
    EXPECT_EQ(S(dev, "AccessPointStr"), "Lokale Schnittstelle [USB] (Standard COM)");
    EXPECT_EQ(S(dev, "AccessResultStr"), "Standard COM");

    // The files are the data-packet format with one FIELD per stored field.
    const QByteArray file = Read("dbs_DEV.xml");
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"));
    EXPECT_TRUE(file.contains(kDevFields));
    // The parameter holds the next free key: row 1 exists, so the next one is 2.
    EXPECT_TRUE(file.contains("<PARAMS AUTOINCVALUE=\"2\"/>"));
    EXPECT_TRUE(file.contains("<ROW Index=\"1\" TypeID=\"9\" TypeIDStr=\"VLP10\" TypeIDAdd=\"0\" SerialID=\"0\" "
                              "Description=\"Standard Sonde\" Information=\"\" AccessPoint=\"1\" AccessType=\"0\" "
                              "bScheduler=\"FALSE\"/>"));
    // Display texts such as AccessPointStr can be read from the table but are not among the stored
    // fields.
    EXPECT_EQ(file.count("<FIELD "), 10);
    EXPECT_EQ(Read("dbs_AP.xml").count("<FIELD "), 17);
}

TEST_F(VLDbsTest, WriteReadWriteIsByteIdenticalAndUmlautsRoundTrip)
{
    {
        // The block ends the life of this module before the files are compared, so the second
        // module below knows nothing but what is on disk.
        TVLDbsModul m;
        m.LoadFromFile(Folder());
        // The text holds the characters XML must escape as well as umlauts. The other text has a
        // sign beyond Latin-1, which is stored as the numeric reference &#8805;.
        const int lab = AddAP(m, ACCESSTYPE_USB, "Prüfstand Süd & <Halle \"2\">", 3);
        AddDevice(m, 4711, lab, "Größe ≥ 5 m");
        ASSERT_TRUE(m.SaveToFile());
    }
    const QByteArray ap1 = Read("dbs_AP.xml");
    const QByteArray dev1 = Read("dbs_DEV.xml");
    // With nothing but ASCII in the files, reading them does not depend on an encoding.
    for (const QByteArray& file : {ap1, dev1})
        for (char c : file)
            ASSERT_TRUE(c >= 32 && c <= 126) << int(c);  // pure ASCII
    EXPECT_TRUE(ap1.contains("Information=\"Pr&#252;fstand S&#252;d &amp; &lt;Halle &quot;2&quot;&gt;\""));
    EXPECT_TRUE(dev1.contains("Description=\"Gr&#246;&#223;e &#8805; 5 m\""));

    TVLDbsModul m;
    ASSERT_TRUE(m.LoadFromFile(Folder()));
    // Nothing was edited, so saving must reproduce both files exactly. A difference would mean
    // that loading loses or reorders something.
    ASSERT_TRUE(m.SaveToFile());
    EXPECT_EQ(Read("dbs_AP.xml"), ap1);
    EXPECT_EQ(Read("dbs_DEV.xml"), dev1);
    // Moving the access-point table also moves the linked device table, which then shows the
    // devices of that access point.
    m.APDataSet->Last();
    EXPECT_EQ(S(m.APDataSet, "Information"), QString::fromUtf8("Prüfstand Süd & <Halle \"2\">"));
    EXPECT_EQ(S(m.APDataSet, "AccessStr"), QString::fromUtf8("Prüfstand Süd & <Halle \"2\"> [USB] (COM3)"));
    ASSERT_EQ(m.DEVDataSet->RecordCount(), 1);  // linked: the devices of the last access point
    EXPECT_EQ(S(m.DEVDataSet, "Description"), QString::fromUtf8("Größe ≥ 5 m"));
}

TEST_F(VLDbsTest, AccessPointTexts)
{
    TVLDbsModul m;
    m.LoadFromFile(Folder());
    const int lab = AddAP(m, ACCESSTYPE_USB, "Labor", 3);
    // The long text is built from the information, the type in brackets and the connection in
    // parentheses. The result text holds the connection alone, and port 0 gives "Standard COM". A
    // GSM access point gets the bare information and an empty result.
    EXPECT_EQ(S(m.APDataSet, "AccessStr"), "Labor [USB] (COM3)");
    EXPECT_EQ(S(m.APDataSet, "AccessResultStr"), "COM3");
    AddAP(m, ACCESSTYPE_USB, "Labor", 0);
    EXPECT_EQ(S(m.APDataSet, "AccessResultStr"), "Standard COM");
    const int net = AddAP(m, ACCESSTYPE_IP, "Brunnen 7", 0, "192.168.10.5", 502);
    EXPECT_EQ(S(m.APDataSet, "AccessResultStr"), "IP=\"192.168.10.5\" PORT=502");
    EXPECT_EQ(S(m.APDataSet, "AccessStr"), "Brunnen 7 [IP] (192.168.10.5, Port 502)");
    AddAP(m, ACCESSTYPE_GSM, "Modem", 2);
    EXPECT_EQ(S(m.APDataSet, "AccessStr"), "Modem");
    EXPECT_EQ(S(m.APDataSet, "AccessResultStr"), "");

    // The device table shows the texts of its access point, and follows their changes.
    AddDevice(m, 1, lab);
    // This load created the files, so the device table is not linked yet and shows the new device
    // whatever access point is current.
    EXPECT_EQ(S(m.DEVDataSet, "AccessPointStr"), "Labor [USB] (COM3)");
    AddDevice(m, 2, net);
    EXPECT_EQ(S(m.DEVDataSet, "AccessResultStr"), "IP=\"192.168.10.5\" PORT=502");
    // The focus has to be on the network access point before its port is changed. The device
    // record itself is not touched, yet its text must show the new port 503.
    ASSERT_GE(DBSNAVI_SetFocus(m.APDataSet, net), 1);
    m.APDataSet->FieldByName("AccessPort").SetAsInteger(503);
    m.APDataSet->Post();
    EXPECT_EQ(S(m.DEVDataSet, "AccessResultStr"), "IP=\"192.168.10.5\" PORT=503");
    AddDevice(m, 3, 99);
    EXPECT_EQ(S(m.DEVDataSet, "AccessPointStr"), "");  // names no access point
}

TEST_F(VLDbsTest, PacketWithPendingEditsIsMerged)
{
    // The change log is read in groups of three: row, original row, state. "1 0 4" is an inserted
    // row, "3 2 8" says row 3 modifies row 2, "4 0 2" deletes row 4, and "7 6 2" says row 7
    // deletes row 6. That leaves keys 1, 2 and 3. The modified row carries just its new values, so
    // type 8 and key 2 come from the original.
    Write("dbs_DEV.xml",
          Packet(kDevFields, " CHANGE_LOG=\"1 0 4 3 2 8 4 0 2 7 6 2\" AUTOINCVALUE=\"5\"",
                 "<ROW RowState=\"4\" Index=\"1\" TypeID=\"9\" SerialID=\"100\" Description=\"Neu\" AccessPoint=\"1\"/>"
                 "<ROW RowState=\"1\" Index=\"2\" TypeID=\"8\" SerialID=\"200\" Description=\"Alt\" AccessPoint=\"1\"/>"
                 "<ROW RowState=\"8\" SerialID=\"201\" Description=\"Ge&#228;ndert\"/>"
                 "<ROW RowState=\"2\" Index=\"4\" TypeID=\"1\" SerialID=\"400\" Description=\"Weg\" AccessPoint=\"1\"/>"
                 "<ROW Index=\"3\" TypeID=\"3\" SerialID=\"300\" Description=\"Bleibt\" AccessPoint=\"1\"/>"
                 "<ROW Index=\"6\" TypeID=\"3\" SerialID=\"600\" Description=\"Auch weg\" AccessPoint=\"1\"/>"
                 "<ROW RowState=\"2\" Index=\"6\" TypeID=\"3\" SerialID=\"600\" AccessPoint=\"1\"/>"));
    TVLDbsModul m;
    ASSERT_TRUE(m.LoadFromFile(Folder())) << m.LastError.toStdString();
    TVLClientDataSet* dev = m.DEVDataSet;
    EXPECT_EQ(Column(dev, "Index"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{100, 201, 300}));
    EXPECT_EQ(Column(dev, "TypeID"), (QList<int>{9, 8, 3}));  // unchanged values from the original
    ASSERT_EQ(DBSNAVI_SetFocus(dev, 2), 2);
    EXPECT_EQ(S(dev, "Description"), QString::fromUtf8("Geändert"));
    // The packet itself says 5, but the deleted row had key 6, so the counter has to move on to 7.
    EXPECT_EQ(dev->AutoIncValue(), 7);  // beyond every key the file used

    ASSERT_TRUE(m.SaveToFile());
    const QByteArray saved = Read("dbs_DEV.xml");
    // Saving writes the merged result, so the pending state is gone and three plain rows remain.
    EXPECT_FALSE(saved.contains("RowState"));
    EXPECT_FALSE(saved.contains("CHANGE_LOG"));
    EXPECT_EQ(saved.count("<ROW "), 3);

    // Without a change log a modification refers to the row before it.
    Write("dbs_DEV.xml", Packet(kDevFields, "",
                                "<ROW RowState=\"1\" Index=\"1\" SerialID=\"5\" Description=\"a\"/>"
                                "<ROW RowState=\"8\" Description=\"b\"/>"));
    ASSERT_TRUE(m.LoadFromFile_DEV(Folder()));
    // The row names no access point, so the link to the access-point table would hide it.
    dev->RemoveMasterLink();
    ASSERT_EQ(dev->RecordCount(), 1);
    EXPECT_EQ(S(dev, "Description"), "b");
    EXPECT_EQ(I(dev, "SerialID"), 5);
}

TEST_F(VLDbsTest, ReadsLenientlyAndKeepsUnknownFields)
{
    // The packet differs from what the program writes in several ways: names in another case, a
    // Latin-1 declaration, missing fields, an additional field, and an attribute on a row that no
    // FIELD declares.
    Write("DBS_dev.XML",  // copied from Windows in another case
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<datapacket version=\"2.0\">\r\n <metadata><fields>"
          "<field ATTRNAME=\"index\" FIELDTYPE=\"i4\" SUBTYPE=\"Autoinc\"/>"
          "<field attrname=\"SERIALID\" fieldtype=\"ui2\"/>"
          "<field attrname=\"description\" fieldtype=\"string\" WIDTH=\"20\"/>"
          "<field attrname=\"Firmware\" fieldtype=\"string\" WIDTH=\"10\" required=\"true\"/>"
          "<field attrname=\"AccessPoint\" fieldtype=\"i4\"/>"
          "</fields><params LCID=\"1031\" AUTOINCVALUE=\"3\"/></metadata>\r\n"
          "<rowdata><row index=\"1\" serialid=\"77\" Description=\"M\xFC" "ller\" Firmware=\"1.2&amp;3\" "
          "Extra=\"x\" accesspoint=\"1\"/>"
          "<row serialid=\"99999\" Description=\"ohne Schl\xFC" "ssel\" AccessPoint=\"1\"/></rowdata></datapacket>");
    TVLDbsModul m;
    ASSERT_TRUE(m.LoadFromFile(Folder())) << m.LastError.toStdString();
    // The name found on disk is kept, so saving replaces that file and does not put a second one
    // in another spelling beside it.
    EXPECT_EQ(QFileInfo(m.DEVFileName).fileName(), "DBS_dev.XML");
    TVLClientDataSet* dev = m.DEVDataSet;
    // Both rows name access point 1, the current one, so the linked table shows both.
    ASSERT_EQ(dev->RecordCount(), 2);
    EXPECT_EQ(I(dev, "SerialID"), 77);
    EXPECT_EQ(S(dev, "Description"), QString::fromUtf8("Müller"));
    EXPECT_TRUE(dev->FieldByName("TypeID").IsNull());  // a field the file lacks stays empty
    EXPECT_EQ(S(dev, "Firmware"), "1.2&3");
    dev->Next();
    EXPECT_EQ(I(dev, "Index"), 3);                     // a row without a key gets the next one
    EXPECT_TRUE(dev->FieldByName("SerialID").IsNull());  // 99999 does not fit 16 bits

    ASSERT_TRUE(m.SaveToFile());
    // What the program does not know is written back: the Firmware field with its "required"
    // attribute and the LCID parameter. The undeclared Extra becomes a string field of width 255.
    // The counter rises from 3 to 4 because the row without a key took 3.
    const QByteArray saved = Read("DBS_dev.XML");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"dbs_AP.xml", "DBS_dev.XML"}));
    EXPECT_TRUE(saved.contains("<FIELD attrname=\"Firmware\" fieldtype=\"string\" WIDTH=\"10\" required=\"true\"/>"));
    EXPECT_TRUE(saved.contains("<FIELD attrname=\"Extra\" fieldtype=\"string\" WIDTH=\"255\"/>"));
    EXPECT_TRUE(saved.contains("<PARAMS LCID=\"1031\" AUTOINCVALUE=\"4\"/>"));
    EXPECT_TRUE(saved.contains("Description=\"M&#252;ller\" AccessPoint"));
    EXPECT_TRUE(saved.contains("Firmware=\"1.2&amp;3\" Extra=\"x\"/>"));
    EXPECT_TRUE(saved.contains(kDevFields));
    // And that file reads back to the same bytes.
    ASSERT_TRUE(m.LoadFromFile(Folder()));
    ASSERT_TRUE(m.SaveToFile());
    EXPECT_EQ(Read("DBS_dev.XML"), saved);
}

// Every name the reader keeps, on FIELD, PARAMS and ROW, with characters beyond ASCII:
// written as names (not as references, which no XML name may hold), the file loads
// again to the same table.
TEST_F(VLDbsTest, ALoadedFileSavesAsAFileThatLoadsToTheSameTable)
{
    // The literal is split after the hex escape because the following "e" is a hex digit and would
    // be taken as part of it.
    const QByteArray fields = kDevFields + "<FIELD attrname=\"Ort\xE9\" fieldtype=\"string\" WIDTH=\"20\" " +
                              "Gr\xF6\xDF" "e=\"1\"/>";
    // The first case uses bytes of the Windows code page, among them 0x80, the euro sign. The
    // second has a Greek capital omega, which that page lacks, so its XML declaration is replaced
    // by one that names UTF-8.
    const struct {
        const char* what;
        QByteArray file;
        QByteArray name;  // as the saved file holds it
    } cases[] = {
        {"code page", Packet(fields, " Ma\xDF" "stab=\"1:50\" AUTOINCVALUE=\"3\"",
                             "<ROW Index=\"1\" SerialID=\"7\" Ort\xE9=\"Br\xFC" "cke\" Stra\xDF" "e=\"x\" "
                             "\x80" "uro=\"5\" AccessPoint=\"1\"/><ROW Index=\"2\" Ort\xE9=\"\" AccessPoint=\"1\"/>"),
         "Ort\xE9="},
        {"beyond the code page",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
             Packet(fields, " AUTOINCVALUE=\"3\"", "<ROW Index=\"1\" \xCE\xA9" "mega=\"1\" AccessPoint=\"1\"/>")
                 .mid(QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>").size()),
         "\xCE\xA9" "mega="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("dbs_DEV.xml", c.file);
        TVLDbsModul first;
        ASSERT_TRUE(first.LoadFromFile(Folder())) << first.LastError.toStdString();
        ASSERT_TRUE(first.SaveToFile()) << first.LastError.toStdString();
        const QByteArray saved = Read("dbs_DEV.xml");
        // The raw bytes are compared, so this also checks the encoding: one byte for the accented
        // letter in the first case, two for the omega in the second.
        EXPECT_TRUE(saved.contains(c.name)) << saved.toStdString();
        EXPECT_FALSE(saved.contains("&#233;=")) << saved.toStdString();

        TVLDbsModul second;
        ASSERT_TRUE(second.LoadFromFile(Folder())) << second.LastError.toStdString();
        EXPECT_FALSE(second.DEVDataSet->ReadOnly);
        const TVLClientDataSet& a = *first.DEVDataSet;
        const TVLClientDataSet& b = *second.DEVDataSet;
        // The field count must agree before the loop indexes both tables by it.
        ASSERT_EQ(a.FieldCount(), b.FieldCount());
        for (int i = 0; i < a.FieldCount(); ++i) {
            EXPECT_EQ(a.FieldDefs(i).FieldName, b.FieldDefs(i).FieldName);
            EXPECT_EQ(a.FieldDefs(i).ForeignAttributes, b.FieldDefs(i).ForeignAttributes);
        }
        EXPECT_EQ(a.ForeignParams, b.ForeignParams);
        ASSERT_EQ(a.Records().size(), b.Records().size());
        // The stored records are compared, not the view, so that the link to the access points
        // cannot hide a difference.
        for (size_t r = 0; r < a.Records().size(); ++r)
            EXPECT_EQ(a.Records()[r].Values, b.Records()[r].Values) << "record " << r;
        // A second save must give the same bytes, which shows that the first one already reached a
        // stable form.
        ASSERT_TRUE(second.SaveToFile());
        EXPECT_EQ(Read("dbs_DEV.xml"), saved);
    }
}

TEST_F(VLDbsTest, ANameNoXmlFileCanHoldIsNotSavedAndTheOldFileStays)
{
    TVLDbsModul m;
    ASSERT_TRUE(m.LoadFromFile(Folder()));
    const QByteArray before = Read("dbs_DEV.xml");
    // These names hold a space, a leading digit, quotes with an equals sign, and an angle bracket.
    // Written as attributes they would break the file or change its meaning.
    for (const char* name : {"Ort 2", "2Ort", "a=\"1\" b", "x<y"}) {
        SCOPED_TRACE(name);
        TVLFieldDef f;
        f.FieldName = QString::fromUtf8(name);
        f.DataType = ftString;
        f.Size = 10;
        f.Foreign = true;
        f.ForeignAttributes = {{QStringLiteral("attrname"), f.FieldName}};
        // Removes the field of the round before, so that the error can come from the current name
        // alone.
        m.DEVDataSet->RemoveForeignFields();
        m.DEVDataSet->AddFieldDef(f);
        EXPECT_FALSE(m.SaveToFile_DEV());
        EXPECT_TRUE(m.LastError.contains(QString::fromUtf8(name))) << m.LastError.toStdString();
        // The check has to happen before the file is touched, because a failed save must leave the
        // old content whole.
        EXPECT_EQ(Read("dbs_DEV.xml"), before);
    }
}

TEST_F(VLDbsTest, UnreadableFileIsReportedAndNeverOverwritten)
{
    // 300 bytes end inside the field list, before the first row.
    const QByteArray broken = Packet(kDevFields, " AUTOINCVALUE=\"9\"", "<ROW Index=\"1\" SerialID=\"5\"").left(300);
    const struct {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"truncated", broken},
        {"empty", QByteArray()},
        {"no data packet", "<?xml version=\"1.0\"?><OPTIONS/>"},
        {"not xml", "\x00\x01\x02 garbage"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Write("dbs_DEV.xml", row.bytes);
        // Answers the message box in place of a user and records it, so the test can run without a
        // window and check the text.
        TVLScriptedMessages boxes;
        TVLMessageServiceScope scope(&boxes);
        TVLTrace trace;
        trace.Directory = dir.path();
        trace.TraceLevel = 1;
        TVLDbsModul m;
        m.Trace = &trace;
        // The access-point file does not exist and is created without trouble; the device table
        // alone makes the load fail.
        EXPECT_FALSE(m.LoadFromFile(Folder()));
        EXPECT_TRUE(m.LastError.startsWith(QStringLiteral("Die Datenbankdatei"))) << m.LastError.toStdString();
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_EQ(boxes.Shown.first().Text, m.LastError);
        EXPECT_EQ(boxes.Shown.first().Type, mtError);
        QFile traceFile(trace.GetFullPath());
        ASSERT_TRUE(traceFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(traceFile.readAll().contains("not loaded, table is not saved"));
        EXPECT_TRUE(m.LastError.contains(QStringLiteral("nicht gespeichert")));
        EXPECT_TRUE(m.DEVUnsavable());
        EXPECT_FALSE(m.APUnsavable());
        EXPECT_EQ(m.DEVDataSet->RecordCount(), 0);
        EXPECT_FALSE(m.DEVDataSet->Append());  // edits are refused, not lost later
        // The access points still save; the device file stays as it was.
        AddAP(m, ACCESSTYPE_USB, "Neu", 1);
        // The result covers both tables, so it is false although the access points were written,
        // as the file check below shows.
        EXPECT_FALSE(m.SaveToFile());
        EXPECT_EQ(Read("dbs_DEV.xml"), row.bytes);
        EXPECT_TRUE(Read("dbs_AP.xml").contains("Information=\"Neu\""));
        // The next round needs a fresh access-point table and an empty trace; otherwise an earlier
        // "Neu" or trace line would satisfy its checks.
        QFile::remove(Path("dbs_AP.xml"));
        QFile::remove(trace.GetFullPath());
    }
}

TEST_F(VLDbsTest, KeysAreNeverReused)
{
    TVLDbsModul m;
    m.LoadFromFile(Folder());
    AddAP(m, 0, "zwei", 2);
    const int three = AddAP(m, 0, "drei", 3);
    EXPECT_EQ(three, 3);
    // The cursor is still on the record just added, so this deletes key 3, the highest one.
    ASSERT_TRUE(m.APDataSet->Delete());
    ASSERT_TRUE(m.SaveToFile());
    TVLDbsModul again;
    again.LoadFromFile(Folder());
    // The table now ends at key 2, yet the new record gets 4. The counter is stored in the file,
    // so a key freed by deletion stays unused after a reload and cannot point old devices to a new
    // access point.
    EXPECT_EQ(AddAP(again, 0, "vier", 4), 4);
    EXPECT_FALSE(again.APDataSet->FieldByName("Index").SetAsInteger(1));  // read-only
}

TEST_F(VLDbsTest, SortingAlternatesAndLeavesLookupsAlone)
{
    TVLDbsModul m;
    m.LoadFromFile(Folder());
    // The serial numbers are added out of order; the default device with serial number 0 makes the
    // fourth.
    for (int serial : {30, 10, 20})
        AddDevice(m, serial, 1);
    TVLClientDataSet* dev = m.DEVDataSet;
    // The first call sorts ascending, and a repeated call on the same field turns the order round.
    // The index name ends in A or D accordingly and uses the field's own spelling, even when asked
    // for "serialid".
    EXPECT_TRUE(m.SortClientDataSet(dev, "SerialID"));
    EXPECT_EQ(dev->IndexName(), "SerialID__IdxA");
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{0, 10, 20, 30}));
    EXPECT_TRUE(m.SortClientDataSet(dev, "serialid"));
    EXPECT_EQ(dev->IndexName(), "SerialID__IdxD");
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{30, 20, 10, 0}));
    EXPECT_TRUE(m.SortClientDataSet(dev, "SerialID"));
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{0, 10, 20, 30}));
    // Display texts and unknown fields cannot be sorted by. The refusal must leave the current
    // order and index in place.
    EXPECT_FALSE(m.SortClientDataSet(dev, "AccessPointStr"));
    EXPECT_FALSE(m.SortClientDataSet(dev, "Nothing"));
    EXPECT_FALSE(m.SortClientDataSet(m.APDataSet, "AccessStr"));
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{0, 10, 20, 30}));
    EXPECT_EQ(dev->IndexName(), "SerialID__IdxA");
}

TEST_F(VLDbsTest, MasterDetailAndNavigation)
{
    {
        // A module that creates its files shows all devices until the next load, so the data is
        // prepared here and the linked view is tested with a second module.
        TVLDbsModul m;
        m.LoadFromFile(Folder());
        const int second = AddAP(m, ACCESSTYPE_IP, "Netz", 0, "10.0.0.1", 502);
        AddDevice(m, 11, second);
        AddDevice(m, 12, second);
        AddDevice(m, 13, 1);
        m.SaveToFile();
    }
    TVLDbsModul m;
    m.LoadFromFile(Folder());
    TVLClientDataSet* dev = m.DEVDataSet;
    EXPECT_EQ(dev->MasterDataSet(), m.APDataSet);
    // The result is the 1-based position of the record in the view, or -1 when the key is not
    // found.
    EXPECT_EQ(DBSNAVI_SetFocus(m.APDataSet, 1), 1);
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{0, 13}));
    EXPECT_EQ(DBSNAVI_SetFocus(m.APDataSet, 2), 2);
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{11, 12}));
    // A device appended to the detail belongs to the current access point.
    ASSERT_TRUE(dev->Append());
    dev->FieldByName("SerialID").SetAsInteger(14);
    dev->Post();
    EXPECT_EQ(I(dev, "AccessPoint"), 2);
    EXPECT_EQ(dev->RecordCount(), 3);

    // A search without a match runs to the end and leaves the cursor on the last record. Here that
    // is access point 2, so its three devices stay visible.
    EXPECT_EQ(DBSNAVI_SetFocus(m.APDataSet, 7), -1);
    EXPECT_TRUE(m.APDataSet->Eof());
    EXPECT_EQ(dev->RecordCount(), 3);  // the table stands on its last access point

    dev->RemoveMasterLink();
    EXPECT_EQ(dev->RecordCount(), 5);
    EXPECT_EQ(Column(dev, "AccessPoint"), (QList<int>{1, 1, 2, 2, 2}));  // ordered by access point
    // The filter gets the number of a stored record, so it reads StoredValue; view rows exist only
    // after filtering. Returning true keeps the record.
    dev->SetFilter([](const TVLClientDataSet& ds, int row) {
        return ds.StoredValue(row, ds.FieldIndex("AccessPoint")).toInt() != 2;
    });
    EXPECT_EQ(Column(dev, "SerialID"), (QList<int>{0, 13}));
    // Serial number 13 was the fourth device and has key 4. With the filter on, it is the second
    // visible row, so the position is 2.
    EXPECT_EQ(DBSNAVI_SetFocus(dev, 4), 2);
}

TEST(VLDbsTools, ComNamesAndTypeList)
{
    // Ports 1 to 16 have names of their own. 0, 17 and 255 show that other values fall back to the
    // standard port.
    const struct {
        int port;
        const char* name;
    } ports[] = {{0, "Standard COM"}, {1, "COM1"}, {3, "COM3"}, {16, "COM16"}, {17, "Standard COM"}, {255, "Standard COM"}};
    for (const auto& p : ports)
        EXPECT_EQ(DBSTOOL_GetCOMName(quint8(p.port)), p.name) << p.port;

    // The position in this list is the index in a selection list, so both conversions must be
    // exact inverses. Changing the order would assign a selected entry to another device type.
    const int types[] = {9, 8, 1, 3, 56, 57, 6, 58, 59};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(DBSTOOL_GetTypeIDOfIndex(i), types[i]);
        EXPECT_EQ(DBSTOOL_GetIndexOfTypeID(quint8(types[i])), i);
    }
    EXPECT_EQ(DBSTOOL_GetTypeIDOfIndex(9), 0);
    EXPECT_EQ(DBSTOOL_GetTypeIDOfIndex(-1), 0);
    // An unknown type gives index 0, which is also the index of type 9, so the result alone does
    // not tell whether the type was found.
    EXPECT_EQ(DBSTOOL_GetIndexOfTypeID(40), 0);
    // The list starts with an old entry to show that it is replaced and not extended.
    QStringList list{"alt"};
    DBSTOOL_GetListOfTypeID(list);
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.at(0), "VLP10  KESTRO Sonde");
    EXPECT_EQ(list.at(2), "VLL10  Modulare Datenlogger Sonde");
    EXPECT_EQ(list.at(8), "WDL01  Multi-Datenlogger WinPAC");
}

TEST_F(VLDbsTest, RandomAndTruncatedPacketsNeverCrash)
{
    {
        TVLDbsModul m;
        m.LoadFromFile(Folder());
        AddAP(m, ACCESSTYPE_IP, "Netz ä", 0, "10.0.0.1", 502);
        AddDevice(m, 11, 2, "ö");
        m.SaveToFile();
    }
    const QByteArray good = Read("dbs_DEV.xml");
    QRandomGenerator rng(99);
    // The alphabet favours markup characters, the letters of ROW and the digits of row states, so
    // that damage often hits the structure of the packet. The byte FC is not valid UTF-8 by
    // itself.
    const char alphabet[] = "<>/=\"&#;x \r\nROWStae1248\xFC";
    for (int round = 0; round < 300; ++round) {
        QByteArray b = good.left(rng.bounded(int(good.size()) + 1));
        // The limit is drawn anew on each pass, so a non-empty packet gets between one and six
        // bytes overwritten.
        for (int k = 0; k < 1 + int(rng.bounded(6)) && !b.isEmpty(); ++k)
            b[rng.bounded(int(b.size()))] = alphabet[rng.bounded(int(sizeof alphabet - 1))];
        TVLClientDataSet ds;
        TVLDbsModul m;
        QString error;
        // The packet is read straight into the table, without a file or a message box.
        if (VLDataPacket_Read(b, *m.DEVDataSet, error)) {
            QByteArray bytes;
            QString error;
            (void)VLDataPacket_Write(*m.DEVDataSet, bytes, error);
            // The lookup text is fetched for each surviving row because damaged access-point
            // numbers may point nowhere.
            for (int i = 0; i < m.DEVDataSet->RecordCount(); ++i)
                (void)m.DEVDataSet->ViewValue(i, m.DEVDataSet->FieldIndex("AccessPointStr"));
        } else {
            // A refusal has to come with a reason, since the program shows that text to the user.
            EXPECT_FALSE(error.isEmpty());
        }
    }
}
