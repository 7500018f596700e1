// The Hydra export of a probe recording: the keyword header (site, measuring point, test
// start, parameter, unit and rest-value lines) and one row of 10-character columns per
// exported record: the minutes since the first record of the data file, then one value
// per recorded channel in fixed units (levels in the chosen level mode, analog inputs in
// the chosen analog mode). A value that cannot be given is a blank column.
#pragma once

#include <QString>

#include "VLCnvQDL.h"
#include "VLCnvText.h"
#include "VLCnvValuesQDL.h"
#include "VLOptCnvHpcQDL.h"

class TVLCnvHpcQDL : public TVLCnvText, public TVLCnvQDL {
public:
    TVLCnvHpcQDL();
    ~TVLCnvHpcQDL() override;

    TVLOptCnvHpcQDL fOptions;  // this run's copy of the options

    // One data row (without its line end) of a record of the recording being exported:
    // valid from the header step of a run on.
    QString GetLine(const TRecBuffer& ARec);

protected:
    bool ReadDevice() override { return ReadDeviceQDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeQDL(); }
    QString DataFileName() const override { return DataFileNameQDL(fNameDEV); }
    QString AutoName() const override;
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    bool BeginOutput() override;
    bool WriteHeader() override;
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override;

private:
    void prepareColumns();
    void appendLine(std::string& ALine, const TRecBuffer& ARec);

    TVLCnvValuesQDL fValues;
};
