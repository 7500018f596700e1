// The spreadsheet export of a multi-channel logger recording: the sheet "Info" with the
// recording's particulars and the list of columns (when its options ask for it), and the
// sheet "Daten" with three head rows (the channel, its alias or level mode, its unit or
// state texts) and one row a record from row 4: date and time as texts, analog inputs
// and probe channels as numbers, digital inputs by their state texts, "ERR" where a
// value cannot be given. Times are the stored ones, also for a logger in UTC.
#pragma once

#include <QString>

#include "VLCnvTextCache.h"
#include "VLCnvWDL.h"
#include "VLCnvXls.h"
#include "VLFileTools.h"
#include "VLOptCnvXlsWDL.h"
#include "VLValueEvalWDL.h"

class TVLCnvXlsWDL : public TVLCnvXls, public TVLCnvWDL {
public:
    TVLCnvXlsWDL();
    ~TVLCnvXlsWDL() override;

    TVLOptCnvXlsWDL fOptions;  // this run's copy of the options

    int PercentOfFile() const override { return PercentOfRecords(fIndexDTA, fNumOfRec); }
    // Writes one unpacked record into row fEY + 1 of "Daten" (valid from the header step
    // of a run on); false when the workbook refused a cell.
    bool PadToExcel(const TValueRecWDL& ARec);

protected:
    void BuildPad(TVLPad_WDLV2& APad) override { OptToPad(fOptions, *fTarget, APad); }
    bool ReadDevice() override { return ReadDeviceWDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeWDL(); }
    QString DataFileName() const override { return DataFileNameWDL(fNameDEV); }
    QString AutoName() const override
    {
        return AutoNameWDL(fOptions.FileAutoIdx, DeviceNameWDL(GenerateFileNameCnvXls), QStringLiteral("xlsx"));
    }
    const TVLOptCnvXls& XlsOptions() const override { return fOptions; }
    bool BeginOutput() override;
    bool WriteInfo() override;
    bool WriteHead() override;
    bool WriteRow(const uchar* ARecord) override;

private:
    void prepare();
    bool channelCell(int ARow, int ACol, const TVLPadItemWDL& AItem, const TValueRecWDL& ARec);

    TVLValueEvalWDL fEval;
    TVLCnvTimeText fDateText;
    TVLCnvTimeText fTimeText;
};
