// The Hydra export of a probe recording: the keyword header (site, measuring point, test
// start, parameter, unit and rest-value lines) and one row of 10-character columns per
// exported record: the minutes since the first record of the data file, then one value
// per recorded channel in fixed units (levels in the chosen level mode, analog inputs in
// the chosen analog mode). A value that cannot be given is a blank column.
#pragma once

#include <QString>

#include "VLCnvTextQDL.h"
#include "VLCnvValuesQDL.h"
#include "VLOptCnvHpcQDL.h"

class TVLCnvHpcQDL : public TVLCnvTextQDL {
public:
    TVLCnvHpcQDL();
    ~TVLCnvHpcQDL() override;

    TVLOptCnvHpcQDL fOptions;  // this run's copy of the options

protected:
    QString AutoName() const override;
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    bool WriteHeader() override;
    void PrepareRun() override;
    void AppendLine(std::string& ALine, const TRecBuffer& ARec) override;

private:
    TVLCnvValuesQDL fValues;
};
