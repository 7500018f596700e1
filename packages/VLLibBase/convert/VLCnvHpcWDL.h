// The Hydra export of a multi-channel logger recording: the keyword header (site,
// measuring point, test start, parameter, unit and rest-value lines) and one row of
// 10-character columns per exported record: the minutes since the first record of the
// data file, then one value per channel of the recorded probe ports in the fixed unit of
// its quantity (levels in the chosen level mode), then one per recorded analog input in
// its display value. Times are the stored ones; a value that cannot be given is a blank
// column.
#pragma once

#include <QString>
#include <vector>

#include "VLCnvTextCache.h"
#include "VLCnvTextWDL.h"
#include "VLFileTools.h"
#include "VLOptCnvHpcWDL.h"
#include "VLValueEvalWDL.h"

class TVLCnvHpcWDL : public TVLCnvTextWDL {
public:
    TVLCnvHpcWDL();
    ~TVLCnvHpcWDL() override;

    TVLOptCnvHpcWDL fOptions;  // this run's copy of the options

protected:
    void BuildPad(TVLPad_WDLV2& APad) override { RecToPad(*fTarget, APad, fOptions); }
    QString AutoName() const override { return DeviceNameWDL(GenerateFileNameCnvHpc); }
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    bool WriteHeader() override;
    void PrepareRun() override;
    void AppendLine(std::string& ALine, const TValueRecWDL& ARec) override;

private:
    TVLValueEvalWDL fEval;
    std::vector<TVLCnvTextMemo> fMemos;  // one a column, by raw word
};
