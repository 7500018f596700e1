// The progress dialogs of the Hydra and transfer-format exports of probe recordings: the
// options come from the settings key, a run after a read-out is named and replaced
// without a question, the sections of each job are this recording's only, the operator's
// save dialog offers "txt", and an export the device cannot give ends with its code.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>

#include "../CnvFixture.h"
#include "VLActionTimer.h"
#include "VLCnvDecl.h"
#include "VLCnvToHpcQdlDlg.h"
#include "VLCnvToLmxQdlDlg.h"
#include "VLMessageService.h"
#include "VLTestModalGuard.h"

namespace {

const QByteArray OLD_BYTES = "the former export\r\n";

struct THpc {
    using Dlg = TVLCnvToHpcQdlDlgForm;
    using Opt = TVLOptCnvHpcQDL;
    static constexpr const char* Kind = "HPC";
    static constexpr const char* Name = "DP123405.HYD";
    static constexpr const char* Caption = "Konvertierung Hydra Textformat";
    static TVLCnvBase& Cnv(Dlg& d) { return d.CnvHpcQDL; }
    static void AskDepth(Opt& o) { o.PrsMode = MODE_ID_ABSTICH_ROK; }
    // The last two lines: before the section, then with it or without one.
    static constexpr const char* Before = "     0.000              20.000\r\n";
    static constexpr const char* WithSection = "    10.000     2.770    20.000\r\n";
    static constexpr const char* WithoutSection = "    10.000              20.000\r\n";
};

struct TLmx {
    using Dlg = TVLCnvToLmxQdlDlgForm;
    using Opt = TVLOptCnvLmxQDL;
    static constexpr const char* Kind = "LMX";
    static constexpr const char* Name = "LM_DP123405.TXT";
    static constexpr const char* Caption = "Konvertierung Lamarix";
    static TVLCnvBase& Cnv(Dlg& d) { return d.CnvLmxQDL; }
    static void AskDepth(Opt&) {}
    static constexpr const char* Before = "01.03.2021;14:05:00;-;20,00;\r\n";
    static constexpr const char* WithSection = "01.03.2021;14:15:00;2,77;20,00;\r\n";
    static constexpr const char* WithoutSection = "01.03.2021;14:15:00;-;20,00;\r\n";
};

template <class T>
class VLCnvToHpcLmxQdlDlg : public testing::Test {
protected:
    using Dlg = typename T::Dlg;
    using Opt = typename T::Opt;

    TCnvFixture f;
    Dlg dlg;
    TVLManualTimer timer;
    const QString Key = CNV_OptionsKey(QString::fromLatin1(T::Kind), QStringLiteral("QDL"));
    const QString AutoName = QString::fromLatin1(T::Name);

    // A level channel with its depth-to-water reference and a temperature channel, two
    // records; the options stored with the fixture's folder, depth to water asked for
    // section by section.
    void SetUp() override
    {
        f.SetSite("MF", "MP", "REC", 12.5, -1);
        f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
        f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
        f.SetReference(0, 500, 200);
        f.SaveDevice();
        f.WriteData({{CnvLimn(2021, 3, 1, 14, 5, 0), {1230, 25000}}, {CnvLimn(2021, 3, 1, 14, 15, 0), {1230, 25000}}});
        Opt o;
        SetDefaults(o);
        o.Path = f.ExportDir;
        o.TOCSection = true;
        T::AskDepth(o);
        SaveToRegistry(Key, o);
    }
    void Store(const std::function<void(Opt&)>& change)
    {
        Opt o;
        SetDefaults(o);
        LoadFromRegistry(Key, o);
        change(o);
        SaveToRegistry(Key, o);
    }
    int Run(bool online)
    {
        dlg.SetData(f.NameDEV, f.Root, Key, online, false, 0, 0x7FFFFFFF);
        dlg.SetActionTimer(&timer);
        dlg.show();
        while (dlg.isVisible() && timer.Fire()) {
        }
        return dlg.result();
    }
    std::string Export() const { return TCnvFixture::Read(f.ExportDir + AutoName).toStdString(); }
    bool EndsWith(const std::string& s, const std::string& end) const
    {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
};

using TKinds = testing::Types<THpc, TLmx>;
TYPED_TEST_SUITE(VLCnvToHpcLmxQdlDlg, TKinds);

// The real timer and exec: the caption, the automatic name, the export written.
TYPED_TEST(VLCnvToHpcLmxQdlDlg, ShowModalRunsTheJob)
{
    this->dlg.SetData(this->f.NameDEV, this->f.Root, this->Key, false, false, 0, 0x7FFFFFFF);
    EXPECT_EQ(this->dlg.windowTitle(), QString::fromUtf8(TypeParam::Caption));
    EXPECT_EQ(this->dlg.ShowModal(), mrOk);
    EXPECT_EQ(this->dlg.GetActiveDstPath(), this->f.ExportDir + this->AutoName);
    EXPECT_EQ(this->dlg.LabelTo->text(), QStringLiteral("01.03.2021, 14:15:00"));
    EXPECT_EQ(this->f.ExportFiles(), QStringList{this->AutoName});
}

// Each job has the sections of its own recording: once the event log is gone, a second
// job of the same dialog gives no depth where the first one had the section's.
TYPED_TEST(VLCnvToHpcLmxQdlDlg, SectionsOfTheJobOnly)
{
    this->f.AddSectionEvent(CnvLimn(2021, 3, 1, 14, 10, 0), 300, 9807);
    ASSERT_EQ(this->Run(true), mrOk);
    EXPECT_TRUE(this->EndsWith(this->Export(), std::string(TypeParam::Before) + TypeParam::WithSection))
        << this->Export();
    ASSERT_TRUE(QFile::remove(this->f.PathLOG()));
    ASSERT_EQ(this->Run(true), mrOk);
    EXPECT_TRUE(this->EndsWith(this->Export(), std::string(TypeParam::Before) + TypeParam::WithoutSection))
        << this->Export();
}

// After a read-out an existing export is replaced without a question, also when the
// stored options ask for the save dialog; the stored options stay.
TYPED_TEST(VLCnvToHpcLmxQdlDlg, OnlineReplacesWithoutAsking)
{
    TCnvFixture::Write(this->f.ExportDir + this->AutoName, OLD_BYTES);
    this->Store([](typename TypeParam::Opt& o) { o.FileAuto = false; });
    EXPECT_EQ(this->Run(true), mrOk);
    EXPECT_NE(TCnvFixture::Read(this->f.ExportDir + this->AutoName), OLD_BYTES);
    typename TypeParam::Opt o;
    SetDefaults(o);
    LoadFromRegistry(this->Key, o);
    EXPECT_FALSE(o.FileAuto);
    EXPECT_FALSE(o.Overwrite);
}

// The operator chooses the file: the save dialog proposes the automatic name, offers
// "txt" and appends it to a name without extension.
TYPED_TEST(VLCnvToHpcLmxQdlDlg, SaveDialogOffersTxt)
{
    this->Store([](typename TypeParam::Opt& o) { o.FileAuto = false; });
    QString proposed, filter;
    VLTest_OnModal<QFileDialog>([&](QFileDialog& d) {
        proposed = d.selectedFiles().value(0);
        filter = d.selectedNameFilter();
        d.selectFile(this->f.ExportDir + QStringLiteral("Brunnen Nord"));
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(this->Run(false), mrOk);
    EXPECT_EQ(proposed, this->f.ExportDir + this->AutoName);
    EXPECT_EQ(filter, QStringLiteral("Konvertierte Daten (*.txt)"));
    EXPECT_EQ(this->dlg.GetActiveDstPath(), this->f.ExportDir + QStringLiteral("Brunnen Nord.txt"));
    EXPECT_EQ(this->f.ExportFiles(), QStringList{QStringLiteral("Brunnen Nord.txt")});
}

// A failure ends with 7 and leaves its code in the converter: the transfer format
// cannot give levels without a depth-to-water reference (21), the Hydra format still
// writes them over the sensor but finds no data file (16).
TYPED_TEST(VLCnvToHpcLmxQdlDlg, ErrorEndsWithNo)
{
    this->f.Dev.SEN[0].READ.CALC.iUnitID[0] = 0;
    this->f.SaveDevice();
    QFile::remove(this->f.PathDTA());
    EXPECT_EQ(this->Run(false), mrNo);
    const bool lmx = std::is_same_v<TypeParam, TLmx>;
    EXPECT_EQ(TypeParam::Cnv(this->dlg).fStatus, lmx ? CNV_ERR_NOT_ABSTICH : CNV_ERR_NO_DTA);
    EXPECT_TRUE(this->f.ExportFiles().isEmpty());
}

}  // namespace
