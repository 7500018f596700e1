// The text export of a generated probe recording of 5,000,000 records (a level and a
// temperature channel, one record a minute, nine and a half years), run headless to the end with its default
// options, against what writing the same number of bytes sequentially and reading the
// input once cost in the same run. Also the peak memory of a tenth of the records
// against that of all of them: the export holds no record beyond its window.
//
//   bench_text_export [records]
#include "VLBenchBaseline.h"
#include "VLBenchProbeRecording.h"
#include "VLCnvTxtQDL.h"

int main(int argc, char** argv)
{
    return VLBench_ExportRun(argc, argv, "text_export_qdl", 5000000, VLBench_ProbeRecording,
                             [](const TVLBenchProbePaths& p) {
                                 return VLBench_ExportHeadless<TVLCnvTxtQDL, TVLTarget>(p, VLBENCH_PROBE_DEV);
                             });
}
