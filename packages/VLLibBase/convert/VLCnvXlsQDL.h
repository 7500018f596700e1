// The spreadsheet export of a probe recording: the sheet "Info" with the recording's
// particulars and the list of columns (when its options ask for it), and the sheet
// "Daten" with the column names in row 1, their units in row 2 and one row a record from
// row 4: date and time as texts, each recorded channel's value as a number in the level
// mode and unit of its kind, or a text where there is none (" -" for no measurement, the
// error text where a reference is missing).
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "VLCnvQDL.h"
#include "VLCnvTextCache.h"
#include "VLCnvXls.h"
#include "VLOptCnvXlsQDL.h"
#include "VLValueEvalQDL.h"

class TVLCnvXlsQDL : public TVLCnvXls, public TVLCnvQDL {
public:
    TVLCnvXlsQDL();
    ~TVLCnvXlsQDL() override;

    TVLOptCnvXlsQDL fOptions;  // this run's copy of the options

    // Writes one record into row fEY + 1 of "Daten" (valid from the header step of a
    // run on); false when the workbook refused a cell.
    bool RecToExcel(const TRecBuffer& ARec);

protected:
    bool ReadDevice() override { return ReadDeviceQDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeQDL(); }
    QString DataFileName() const override { return DataFileNameQDL(fNameDEV); }
    QString AutoName() const override { return AutoNameQDL(fOptions.FileAutoIdx, QStringLiteral("xlsx")); }
    const TVLOptCnvXls& XlsOptions() const override { return fOptions; }
    bool BeginOutput() override;
    bool WriteInfo() override;
    bool WriteHead() override;
    bool WriteRow(const uchar* ARecord) override;

private:
    // One recorded channel's column, fixed for a run.
    struct TColumn {
        int iChannel;
        TVLValueAskQDL Ask;
    };
    void prepareColumns();
    bool channelCell(int ARow, int ACol, const TColumn& AColumn, quint16 ARaw, quint32 ATime);
    QString rangeTime(qint32 ATime);

    std::unique_ptr<TVLValueEvalQDL> fEval;
    std::vector<TColumn> fColumns;
    TVLValueUnitsQDL fUnits;
    TVLValueTextsQDL fTexts;
    TVLCnvTimeText fDateText;
    TVLCnvTimeText fTimeText;
};
