#include <gtest/gtest.h>

#include "CnvFixture.h"
#include "VLCnvRun.h"
#include "VLCnvTxtQDL.h"
#include "VLMessageService.h"

namespace {

// A converter of the fixture's recording with the options given, into the fixture's
// export folder.
void Bind(TVLCnvTxtQDL& cnv, TVLTarget& model, TCnvFixture& f)
{
    cnv.fTarget = &model;
    cnv.fRootDTA = f.Root;
    cnv.fNameDEV = f.NameDEV;
    cnv.fOptions.Path = f.ExportDir;
    cnv.fRootTXT = f.ExportDir;
}

}  // namespace

TEST(VLCnvTxtQDL, Smoke)
{
    TCnvFixture f;
    f.SetSite("MESSFELD A", "GWM 1", "AUFZ 1", 101.25, 100.5);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.SetReference(0, 500, 200);
    f.SaveDevice();
    f.WriteData({{CnvLimn(2021, 3, 1, 14, 0, 0), {1230, 25000}}, {CnvLimn(2021, 3, 1, 15, 0, 0), {65520, 25010}}});
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    Bind(cnv, model, f);
    EXPECT_EQ(CNV_RunHeadless(cnv), mrOk) << cnv.fStatus;
    printf("%s\n", TCnvFixture::Read(cnv.fPathTXT).constData());
    printf("%s\n", qPrintable(f.ExportFiles().join(",")));
}
