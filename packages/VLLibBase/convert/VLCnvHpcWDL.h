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

#include "VLCnvText.h"
#include "VLCnvTextCache.h"
#include "VLCnvWDL.h"
#include "VLFileTools.h"
#include "VLOptCnvHpcWDL.h"
#include "VLValueEvalWDL.h"

class TVLCnvHpcWDL : public TVLCnvText, public TVLCnvWDL {
public:
    TVLCnvHpcWDL();
    ~TVLCnvHpcWDL() override;

    TVLOptCnvHpcWDL fOptions;  // this run's copy of the options

    int PercentOfFile() const override { return PercentOfRecords(fIndexDTA, fNumOfRec); }
    // One data row (without its line end) of an unpacked record of the recording being
    // exported: valid from the header step of a run on.
    QString PadToStr(const TValueRecWDL& ARec);

protected:
    void BuildPad(TVLPad_WDLV2& APad) override { RecToPad(*fTarget, APad, fOptions); }
    bool ReadDevice() override { return ReadDeviceWDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeWDL(); }
    QString DataFileName() const override { return DataFileNameWDL(fNameDEV); }
    QString AutoName() const override { return DeviceNameWDL(GenerateFileNameCnvHpc); }
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    bool BeginOutput() override;
    bool WriteHeader() override;
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override;

private:
    void prepare();
    void appendLine(std::string& ALine, const TValueRecWDL& ARec);

    TVLValueEvalWDL fEval;
    bool fPrepared = false;
    std::vector<TVLCnvTextMemo> fMemos;  // one a column, by raw word
};
