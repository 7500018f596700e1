// The logger-family side of the converters: the model read from the device file (also
// one without a device-file component of its own), the layout built right after it, the
// data file and record size, the automatic names, the unpacked records at the value
// positions the layout gives, and the progress against the whole records.
#include <gtest/gtest.h>

#include <string>

#include "VLCnvRun.h"
#include "VLCnvText.h"
#include "VLCnvWDL.h"
#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "WdlFixture.h"

namespace {

// A kind that writes every channel column of its layout as "group.index.sub=raw" and
// every other column by its kind, so that a line shows which value each column found.
class TCnvLayoutProbe : public TVLCnvText, public TVLCnvWDL {
public:
    int FileAutoIdx = 0;
    bool WithRaw = false;
    int Builds = 0;

    int PercentOfFile() const override { return PercentOfRecords(fIndexDTA, fNumOfRec); }

protected:
    void BuildPad(TVLPad_WDLV2& APad) override
    {
        ++Builds;
        APad.Append()->What = PAD_WDL_DATE;
        for (const auto& list : {WDL_RecordedPB(*fTarget), WDL_RecordedAI(*fTarget), WDL_RecordedDI(*fTarget)})
            for (const TVLRecChannelWDL& c : list) {
                if (WithRaw && c.Group != WDL_GROUP_DI)
                    WDL_AppendChannel(APad, PAD_WDL_SENDIG, c);
                WDL_AppendChannel(APad, PAD_WDL_SEN, c);
            }
    }
    bool ReadDevice() override { return ReadDeviceWDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeWDL(); }
    QString DataFileName() const override { return DataFileNameWDL(fNameDEV); }
    QString AutoName() const override
    {
        return AutoNameWDL(FileAutoIdx, DeviceNameWDL(&GenerateFileNameCnvHpc), QStringLiteral("hyd"));
    }
    bool DstChosen() const override { return false; }
    bool DstOverwrite() const override { return true; }
    bool WriteHeader() override { return true; }
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override
    {
        const TValueRecWDL& rec = UnpackWDL(ARecord);
        ALine += std::to_string(ATime - rec.Time);
        for (int i = 1; i < fPad.NumOfItem; ++i) {
            const TVLPadItemWDL& it = fPad.Items[size_t(i)];
            ALine += ' ' + std::to_string(it.What) + ':' + std::to_string(it.Group) + '.' +
                     std::to_string(it.GroupIdx) + '.' + std::to_string(it.GroupSubIdx) + '=' +
                     std::to_string(rec.Value[size_t(it.RecIdx)]);
        }
    }
};

// Two digital inputs of three recorded, an analog input of two, a probe on port 1 with
// two channels, none on port 2, an unrecorded probe on port 3 and a recorded one on
// port 4 with one channel.
void Logger(TWdlFixture& f)
{
    f.SetRecording("Messfeld Nord", "GWM 12", "Fr\xFChjahr");
    f.AddDI("Pumpe", "aus", "an");
    f.AddDI("Tor", "zu", "auf", false);
    f.AddDI("Alarm", "aus", "ein");
    f.AddAI("Zufluss", "m3/h", 0, 10, false);
    f.AddAI("Abfluss", "l/s", 0, 50);
    f.AddProbe(0, "Brunnen 1", 100, 99.5);
    f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.AddProbe(2, "Brunnen 3", -1, -1, false);
    f.AddProbeChannel(2, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.AddProbe(3, "Brunnen 4", -1, -1);
    f.AddProbeChannel(3, SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000, UNIT_ID_CND_US);
}

quint32 At(int h, int mi)
{
    return WdlLimn(2022, 5, 3, h, mi, 0);
}

struct TRun {
    TWdlFixture& f;
    TVLTarget_WDLV2 model;  // without a device-file component, as batch callers hand it
    TCnvLayoutProbe cnv;

    explicit TRun(TWdlFixture& fixture) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
    }
    std::string Export()
    {
        EXPECT_EQ(CNV_RunHeadless(cnv), mrOk) << cnv.fStatus;
        return TWdlFixture::Read(cnv.fPathTXT).toStdString();
    }
};

}  // namespace

// The layout of the recorded channels, probe ports first, and each column finding its
// own value: the input bits come first in a record, then the analog input, then the
// channels of the recorded ports; the unrecorded port takes no position.
TEST(VLCnvWDL, ReadsTheModelBuildsTheLayoutAndUnpacksEachValueAtItsPosition)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData({{At(8, 0), 0b101, {11000, 3000, 25000, 5000}}, {At(8, 15), 0b001, {11500, 3100, 25100, 5100}}});
    TRun run(f);
    run.cnv.WithRaw = true;
    EXPECT_EQ(run.Export(), "0 49:4.0.0=3000 48:4.0.0=3000 49:4.0.1=25000 48:4.0.1=25000 49:4.3.0=5000 "
                            "48:4.3.0=5000 49:1.1.0=11000 48:1.1.0=11000 48:2.0.0=1 48:2.2.0=1\r\n"
                            "0 49:4.0.0=3100 48:4.0.0=3100 49:4.0.1=25100 48:4.0.1=25100 49:4.3.0=5100 "
                            "48:4.3.0=5100 49:1.1.0=11500 48:1.1.0=11500 48:2.0.0=1 48:2.2.0=0\r\n");
    EXPECT_EQ(run.cnv.Builds, 1);
    EXPECT_EQ(run.cnv.fPad.NumOfItem, 11);
    // The channel objects are the model's.
    EXPECT_EQ(run.cnv.fPad.Items[2].Sensor, &run.model.PB[0].SEN[0]);
    EXPECT_EQ(run.cnv.fPad.Items[7].Sensor, &run.model.AI[1]);
    EXPECT_EQ(run.cnv.fPad.Items[10].Sensor, &run.model.DI[2]);
    // The bare model is not left bound to the converter's device-file component.
    EXPECT_EQ(run.model.FileDEV(), nullptr);
    EXPECT_EQ(run.cnv.fNameDTA, QStringLiteral("DM1A2003.WDL"));
    EXPECT_EQ(run.cnv.fPathDTA, f.PathDTA());
    EXPECT_EQ(run.cnv.fMaxInBuf, 2);  // the last block: the records read
    EXPECT_EQ(run.model.READ.iRecSizeWithT, 4 + 2 + 2 + 3 * 2);
    EXPECT_EQ(run.cnv.PercentOfFile(), 100);
    EXPECT_EQ(run.cnv.fNumOfRec, 2);
}

// A model with a device-file component of its own reads through it, and a second run
// builds its layout afresh.
TEST(VLCnvWDL, AModelWithItsOwnDeviceFileAndASecondRun)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData({{At(8, 0), 0b1, {11000, 3000, 25000, 5000}}});
    TRun run(f);
    TVLFileDEV_WDLV2 own;
    run.model.SetFileDEV(&own);
    run.Export();
    EXPECT_EQ(run.model.FileDEV(), &own);
    EXPECT_EQ(own.GetPath(), f.PathDEV());
    run.Export();
    EXPECT_EQ(run.cnv.Builds, 2);
    EXPECT_EQ(run.cnv.fPad.NumOfItem, 7);
}

// The automatic names: the device-based one in the family's form, and the recording,
// measuring-point and test-site names as the device file keeps them (upper case).
TEST(VLCnvWDL, AutomaticNames)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData({{At(8, 0), 0, {0, 0, 0, 0}}});
    const struct {
        int idx;
        QString name;
    } rows[] = {{0, QStringLiteral("DM1A2003.HYD")},
                {1, QStringLiteral("FR\xDCHJAHR.hyd")},
                {2, QStringLiteral("GWM 12.hyd")},
                {3, QStringLiteral("MESSFELD NORD.hyd")},
                {7, QStringLiteral("DM1A2003.HYD")}};
    for (const auto& row : rows) {
        TRun run(f);
        run.cnv.FileAutoIdx = row.idx;
        run.Export();
        EXPECT_EQ(run.cnv.fNameTXT, row.name) << row.idx;
        EXPECT_EQ(run.cnv.fPathTXT, f.ExportDir + row.name) << row.idx;
    }
}

// A device file that cannot be read ends with code 18 and builds no layout; a missing
// data file with code 16.
TEST(VLCnvWDL, UnreadableDeviceFileAndMissingDataFile)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    {
        TRun run(f);
        EXPECT_EQ(CNV_RunHeadless(run.cnv), mrNo);
        EXPECT_EQ(run.cnv.fStatus, CNV_ERR_NO_DTA);
    }
    TVLTestHome::WriteFile(f.PathDEV(), QByteArray("WDL100 but nothing more"));
    f.WriteData({{At(8, 0), 0, {0, 0, 0, 0}}});
    TRun run(f);
    EXPECT_EQ(CNV_RunHeadless(run.cnv), mrNo);
    EXPECT_EQ(run.cnv.fStatus, CNV_ERR_DEV);
    EXPECT_EQ(run.cnv.Builds, 0);
    EXPECT_EQ(run.cnv.fPad.NumOfItem, 0);
    EXPECT_TRUE(f.ExportFiles().isEmpty());
}

TEST(VLCnvWDL, ProgressAgainstTheWholeRecordsRoundsHalvesToEven)
{
    struct TProgress : TCnvLayoutProbe {
        using TVLCnvWDL::PercentOfRecords;
    };
    EXPECT_EQ(TProgress::PercentOfRecords(0, 0), 0);
    EXPECT_EQ(TProgress::PercentOfRecords(5, 0), 0);
    EXPECT_EQ(TProgress::PercentOfRecords(1, 8), 12);   // 12.5
    EXPECT_EQ(TProgress::PercentOfRecords(3, 8), 38);   // 37.5
    EXPECT_EQ(TProgress::PercentOfRecords(1, 3), 33);
    EXPECT_EQ(TProgress::PercentOfRecords(8, 8), 100);
    EXPECT_EQ(TProgress::PercentOfRecords(3000000000LL, 3000000000LL), 100);
}
