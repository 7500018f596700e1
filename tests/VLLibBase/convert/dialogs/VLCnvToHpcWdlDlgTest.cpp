// The progress dialog of the Hydra export of logger recordings: the options from the
// settings key, the export with its automatic name, a run after a read-out replacing an
// export without a question, and an error ending with its code.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "../WdlFixture.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvToHpcWdlDlg.h"
#include "VLMessageService.h"

namespace {

const QString KEY = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\HPC\\WDL");
const QString AUTO_NAME = QStringLiteral("DM1A2003.HYD");

// A probe with a level channel, two records a minute apart; the options stored with the
// fixture's folder and the given level mode.
void Recording(TWdlFixture& f, qint32 prsMode)
{
    f.SetRecording("MF", "MP", "REC");
    f.AddProbe(0, "Brunnen", -1, -1);
    f.SetParams(f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M), 50000, 20000);
    f.SaveDevice(true);
    f.WriteData({{WdlLimn(2021, 3, 1, 14, 0, 0), 0, {1230}}, {WdlLimn(2021, 3, 1, 14, 1, 0), 0, {1300}}});
    TVLOptCnvHpcWDL o;
    SetDefaults(o);
    o.Path = f.ExportDir;
    o.PrsMode = prsMode;
    SaveToRegistry(KEY, o);
}

}  // namespace

// The real timer and exec: the caption, the stored level mode, the automatic name; the
// labels show the stored times, also for a logger that records in UTC.
TEST(VLCnvToHpcWdlDlg, ShowModalRunsTheJob)
{
    TWdlFixture f;
    Recording(f, MODE_ID_ABSTICH_ROK);
    TVLCnvToHpcWdlDlgForm dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Konvertierung Hydra Textformat"));
    dlg.SetData(f.NameDEV, f.Root, KEY, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.GetActiveDstPath(), f.ExportDir + AUTO_NAME);
    EXPECT_EQ(dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 14:00:00"));
    EXPECT_EQ(dlg.LabelTo->text(), QStringLiteral("01.03.2021, 14:01:00"));
    const QByteArray out = TWdlFixture::Read(f.ExportDir + AUTO_NAME);
    EXPECT_TRUE(out.endsWith("#DATEN:\r\n     0.000     5.770\r\n     1.000     5.700\r\n")) << out.constData();
}

// After a read-out an existing export is replaced without a question; the stored
// options stay. A job without its data file ends with 7 and code 16.
TEST(VLCnvToHpcWdlDlg, OnlineReplacesAndAnErrorEndsWithNo)
{
    TWdlFixture f;
    Recording(f, MODE_ID_NONE);
    TVLTestHome::WriteFile(f.ExportDir + AUTO_NAME, "the former export\r\n");
    TVLCnvToHpcWdlDlgForm dlg;
    TVLManualTimer timer;
    dlg.SetActionTimer(&timer);
    auto run = [&](bool online) {
        dlg.SetData(f.NameDEV, f.Root, KEY, online, 0, 0x7FFFFFFF);
        dlg.show();
        while (dlg.isVisible() && timer.Fire()) {
        }
        return dlg.result();
    };
    EXPECT_EQ(run(true), mrOk);
    EXPECT_TRUE(TWdlFixture::Read(f.ExportDir + AUTO_NAME).startsWith("#HYDRA-MESSDATEN\r\n"));
    TVLOptCnvHpcWDL o;
    SetDefaults(o);
    LoadFromRegistry(KEY, o);
    EXPECT_FALSE(o.Overwrite);
    QFile::remove(f.PathDTA());
    EXPECT_EQ(run(true), mrNo);
    EXPECT_EQ(dlg.CnvHpcWDL.fStatus, CNV_ERR_NO_DTA);
}
