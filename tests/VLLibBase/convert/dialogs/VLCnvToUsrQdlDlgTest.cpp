// The progress dialog of the user-defined export: the chosen format file is read for each
// job, the options come from the settings key, a run after a read-out is named and
// replaced without a question, and the operator's save dialog offers the option's
// extension.
#include <gtest/gtest.h>

#include <QFileDialog>

#include "../CnvFixture.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvIniFile.h"
#include "VLCnvToUsrQdlDlg.h"
#include "VLMessageService.h"
#include "VLOptCnvUsrQDL.h"
#include "VLTestModalGuard.h"

namespace {

const QString KEY = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\USR\\QDL");
const QString AUTO_NAME = QStringLiteral("DP123405.TXT");
const QByteArray OLD_BYTES = "the former export\r\n";

TCnvElem Elem(int type, const char* text = "", int prec = 0, int unit = 0, const char* format = "")
{
    TCnvElem e;
    e.iType = type;
    e.sText = QString::fromUtf8(text);
    e.iPrec = prec;
    e.iUnit = unit;
    e.sFormat = QString::fromUtf8(format);
    e.sAltText = QStringLiteral("-");
    return e;
}

// A recording of a level channel, one record a minute; a format file of one header line
// and a data line of time and level; the options stored with the fixture's folder.
struct TJob {
    TCnvFixture f;
    TVLCnvToUsrQdlDlgForm dlg;
    TVLManualTimer timer;
    QString Lfw;

    explicit TJob(bool online, bool formerExport = false)
    {
        f.SetSite("MF", "GWM 7", "REC", -1, -1);
        f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
        f.SaveDevice();
        f.WriteData({{CnvLimn(2021, 3, 1, 14, 0, 0), {1000}}, {CnvLimn(2021, 3, 1, 14, 1, 0), {1250}}});
        Lfw = f.Home.Root() + QStringLiteral("/Pegel.lfw");
        WriteFormat(Lfw, "Pegel ", false);
        TVLOptCnvUsrQDL o;
        SetDefaults(o);
        o.Path = f.ExportDir;
        SaveToRegistry(KEY, o);
        if (formerExport)
            TCnvFixture::Write(f.ExportDir + AUTO_NAME, OLD_BYTES);
        dlg.SetData(f.NameDEV, f.Root, KEY, Lfw, online, false, 0, 0x7FFFFFFF);
    }
    static void WriteFormat(const QString& path, const char* head, bool comma)
    {
        TCnvElemList items;
        CNV_Append(items, Elem(CNV_TIME, "", 0, 0, "hh:mm"));
        CNV_Append(items, Elem(CNV_SEPARATOR, ";"));
        CNV_Append(items, Elem(CNV_PUS, "", 2, UNIT_ID_LVL_M));
        TCnvRowList rows;
        rows.push_back(std::make_unique<TCnvElemList>());
        CNV_Append(*rows.back(), Elem(CNV_TEXT, head));
        CNV_Append(*rows.back(), Elem(CNV_MESSSTELLE));
        TVLCnvIniFile ini;
        ASSERT_TRUE(ini.SaveToFile(path, QStringLiteral("Pegel"), items, rows, comma));
    }
    int Run()
    {
        dlg.SetActionTimer(&timer);
        dlg.show();
        while (dlg.isVisible() && timer.Fire()) {
        }
        return dlg.result();
    }
};

void StoreOptions(const std::function<void(TVLOptCnvUsrQDL&)>& change)
{
    TVLOptCnvUsrQDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    change(o);
    SaveToRegistry(KEY, o);
}

}  // namespace

// The real timer and exec: the format is read from its file and the export written.
TEST(VLCnvToUsrQdlDlg, ShowModalRunsTheFormat)
{
    TJob j(false);
    EXPECT_EQ(j.dlg.windowTitle(), QStringLiteral("Datenkonvertierung"));
    EXPECT_EQ(j.dlg.ShowModal(), mrOk);
    EXPECT_EQ(j.dlg.GetActiveDstPath(), j.f.ExportDir + AUTO_NAME);
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), QByteArray("Pegel GWM 7\r\n14:00;1,00\r\n14:01;1,25\r\n"));
    // The next job reads its format again: a changed file, the decimal-point switch on.
    TJob::WriteFormat(j.Lfw, "Punkt ", true);
    j.dlg.SetData(j.f.NameDEV, j.f.Root, KEY, j.Lfw, true, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(j.dlg.ShowModal(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), QByteArray("Punkt GWM 7\r\n14:00;1.00\r\n14:01;1.25\r\n"));
    EXPECT_EQ(j.dlg.fListOfRows.size(), 1u);
    EXPECT_EQ(j.dlg.fListOfListItems.size(), 3u);
}

// After a read-out the device-based name is replaced without a question, whatever the
// stored options say; they stay as stored.
TEST(VLCnvToUsrQdlDlg, OnlineReplacesWithoutAsking)
{
    TJob j(true, true);
    StoreOptions([](TVLOptCnvUsrQDL& o) {
        o.NameOptions = 1;
        o.NameInput = 0;
    });
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_EQ(j.f.ExportFiles(), QStringList{AUTO_NAME});
    EXPECT_NE(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), OLD_BYTES);
    TVLOptCnvUsrQDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    EXPECT_EQ(o.NameOptions, 1);
    EXPECT_FALSE(o.Overwrite);
}

// The operator chooses the file: the save dialog proposes the automatic name with the
// option's extension; a name without extension gets it.
TEST(VLCnvToUsrQdlDlg, SaveDialogWithTheOptionsExtension)
{
    TJob j(false);
    StoreOptions([](TVLOptCnvUsrQDL& o) {
        o.NameInput = 0;
        o.Extension = QStringLiteral("CSV");
    });
    QString proposed, filter;
    VLTest_OnModal<QFileDialog>([&](QFileDialog& d) {
        proposed = d.selectedFiles().value(0);
        filter = d.selectedNameFilter();
        d.selectFile(j.f.ExportDir + QStringLiteral("Brunnen"));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_EQ(proposed, j.f.ExportDir + QStringLiteral("DP123405.CSV"));
    EXPECT_EQ(filter, QStringLiteral("Konvertierte Daten (*.CSV)"));
    EXPECT_EQ(j.dlg.GetActiveDstPath(), j.f.ExportDir + QStringLiteral("Brunnen.CSV"));
    EXPECT_EQ(TCnvFixture::Read(j.dlg.GetActiveDstPath()), QByteArray("Pegel GWM 7\r\n14:00;1,00\r\n14:01;1,25\r\n"));
}

// A missing format file gives an export of empty lines; an error ends with 7.
TEST(VLCnvToUsrQdlDlg, MissingFormatAndErrors)
{
    TJob j(false);
    j.dlg.SetData(j.f.NameDEV, j.f.Root, KEY, j.f.Home.Root() + QStringLiteral("/fehlt.lfw"), false, false, 0,
                  0x7FFFFFFF);
    EXPECT_EQ(j.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), QByteArray("\r\n\r\n"));
    QFile::remove(j.f.PathDTA());
    j.dlg.SetData(j.f.NameDEV, j.f.Root, KEY, j.Lfw, true, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(j.Run(), mrNo);
    EXPECT_EQ(j.dlg.CnvUsrQDL.fStatus, CNV_ERR_NO_DTA);
    EXPECT_EQ(TCnvFixture::Read(j.f.ExportDir + AUTO_NAME), QByteArray("\r\n\r\n"));
}
