// The progress dialog of the text export of logger recordings: a job run by the real
// timer, the options loaded from the settings key and forced by the online flag, the
// labels in stored time also for a logger that records in UTC, and the gauge against
// the whole records.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <functional>
#include <vector>

#include "../WdlFixture.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvToTxtWDLDlg.h"
#include "VLDecl.h"
#include "VLMessageService.h"
#include "VLOptCnvTxtWDL.h"
#include "VLTestImages.h"
#include "VLTestTextFit.h"

namespace {

const QString KEY = CNV_OptionsKey(QStringLiteral("TXT"), QStringLiteral("WDL"));
const QString AUTO_NAME = QStringLiteral("DM1A2003.TXT");

// A logger with one analog input, one record a minute from 14:00, and the export's
// options stored under the key: the fixture's export folder, no header, no question.
void Recording(TWdlFixture& f, int records, bool utc = false)
{
    f.AddAI("Zufluss", "m3/h", 0, 10);
    f.SaveDevice(utc);
    std::vector<TWdlRec> recs;
    for (int i = 0; i < records; ++i)
        recs.push_back({WdlLimn(2021, 3, 1, 14, 0, 0) + quint32(60 * i), 0, {quint16(12000 + i)}});
    f.WriteData(recs);
    TVLOptCnvTxtWDL o;
    SetDefaults(o);
    o.Path = f.ExportDir;
    o.Header = false;
    o.HeaderTop.clear();
    o.HeaderBtn.clear();
    SaveToRegistry(KEY, o);
}

int RunTicked(TVLCnvToTxtWDLForm& dlg, TVLManualTimer& timer, const std::function<void()>& tick)
{
    dlg.SetActionTimer(&timer);
    dlg.show();
    while (dlg.isVisible()) {
        tick();
        if (!timer.Fire())
            break;
    }
    return dlg.result();
}

}  // namespace

// The real 10 ms timer and exec: the job runs to its end with the stored options, the
// gauge stands at 100, the labels show the range and the destination; a former export
// is replaced without a question after a read-out, and the stored options stay.
TEST(VLCnvToTxtWDLDlg, ShowModalRunsTheJobAndTheOnlineFlagReplaces)
{
    TWdlFixture f;
    Recording(f, 3);
    TVLCnvToTxtWDLForm dlg;
    dlg.SetData(f.NameDEV, f.Root, KEY, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Datenkonvertierung"));
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_EQ(dlg.GaugeCnvFile->value(), 100);
    EXPECT_EQ(dlg.GetActiveDstPath(), f.ExportDir + AUTO_NAME);
    EXPECT_EQ(dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 14:00:00"));
    EXPECT_EQ(dlg.LabelTo->text(), QStringLiteral("01.03.2021, 14:02:00"));
    // 12.000 to 12.002 mA in the alias range 0-10.
    EXPECT_EQ(TWdlFixture::Read(f.ExportDir + AUTO_NAME).toStdString(),
              "01.03.21 14:00:00 5,00  \r\n01.03.21 14:01:00 5,00  \r\n01.03.21 14:02:00 5,00  \r\n");

    TVLTestHome::WriteFile(f.ExportDir + AUTO_NAME, "the former export\r\n");
    dlg.SetData(f.NameDEV, f.Root, KEY, true, 0, 0x7FFFFFFF);
    EXPECT_EQ(dlg.ShowModal(), mrOk);
    EXPECT_TRUE(TWdlFixture::Read(f.ExportDir + AUTO_NAME).startsWith("01.03.21 14:00:00"));
    TVLOptCnvTxtWDL stored;
    SetDefaults(stored);
    LoadFromRegistry(KEY, stored);
    EXPECT_FALSE(stored.Overwrite);
}

// A logger that records in UTC: the labels show the stored times; the gauge climbs
// with the record windows to 100; a screenshot of the dialog at work.
TEST(VLCnvToTxtWDLDlg, LabelsInStoredTimeAndTheGaugeAgainstTheRecords)
{
    TWdlFixture f;
    Recording(f, 3000, true);
    TVLCnvToTxtWDLForm dlg;
    TVLManualTimer timer;
    dlg.SetData(f.NameDEV, f.Root, KEY, false, qint32(WdlLimn(2021, 3, 1, 15, 0, 0)), 0x7FFFFFFF);
    std::vector<int> gauge;
    bool shot = false;
    const int result = RunTicked(dlg, timer, [&] {
        gauge.push_back(dlg.GaugeCnvFile->value());
        if (!shot && dlg.CnvTxtWDL.fIndexDTA >= 1024) {
            shot = true;
            VLTest_LookAt(dlg, QStringLiteral("convert"), QStringLiteral("cnv_txt_wdl_progress"));
            EXPECT_EQ(dlg.LabelFrom->text(), QStringLiteral("01.03.2021, 15:00:00"));
            EXPECT_EQ(dlg.LabelTo->text(), QStringLiteral("03.03.2021, 15:59:00"));
            // Two windows of 682 records: the last one written is the 1364th.
            EXPECT_EQ(dlg.LabelAct->text(), QStringLiteral("02.03.2021, 12:43:00"));
        }
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(dlg.WDL.IsUTC());
    EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
    EXPECT_EQ(dlg.GaugeCnvFile->value(), 100);
    EXPECT_GT(std::count_if(gauge.begin(), gauge.end(), [](int g) { return g > 0 && g < 100; }), 3);
    // 3000 records from 14:00, the export from 15:00 on.
    EXPECT_EQ(TWdlFixture::Read(dlg.GetActiveDstPath()).count("\r\n"), 3000 - 60);
}
