// The converters that fill a workbook (the spreadsheet exports of both families): the
// holder creates the workbook with its sheets and hands it over; the converter finds
// its sheets by name, writes the information sheet (when its options ask for it) and
// the head rows of the data sheet in the header step, one row a record from row 4 on,
// and saves the workbook under the export path when the last block is written. A run
// that fails or is stopped discards the workbook (a cancel leaves that to the holder);
// the former export stays. A kind supplies its sheet contents through the hooks below.
#pragma once

#include <QString>
#include <string_view>

#include "VLCnvBase.h"
#include "VLOptCnvXls.h"
#include "VLWorkbook.h"

// What the holder of a spreadsheet export prepares before the converter starts: a new
// workbook of two sheets, "Info" and "Daten" with the information sheet, else "Daten"
// first and the second under its default name. False (the workbook's ErrorText) when
// it cannot be made.
bool CNV_CreateWorkbook(TVLWorkbook& AWorkbook, bool AHeader);

class TVLCnvXls;

// The holder's part of a spreadsheet export around each run of its converter (the
// progress dialogs, the batch conversion): the workbook of the run, prepared before the
// converter starts; afterwards the saved workbook shown when asked for, and whatever was
// not saved discarded with its work files.
class TVLCnvXlsHolder {
public:
    TVLWorkbook fExcel;

    // A new workbook with the sheets the options ask for, handed to the converter. When
    // it cannot be made the operator reads "Excel konnte nicht gestartet werden !" and
    // false comes back: the converter must not start.
    bool Prepare(TVLCnvXls& ACnv, bool AHeader);
    // After the run; ASaved when the converter ended successfully (its workbook saved
    // under APath). A workbook that cannot be shown is reported to the operator.
    void Finish(bool ASaved, bool AView, const QString& APath);
};

class TVLCnvXls : public TVLCnvBase {
public:
    explicit TVLCnvXls(const QString& AName);
    ~TVLCnvXls() override;

    // ---- Set by the holder before Start ----
    TVLWorkbook* fExcel = nullptr;  // the holder's workbook with its sheets; not owned

    // The export's folder, name and path under the names of the spreadsheet kinds; the
    // folder is the options' Path (with a trailing "/"), taken in the device step.
    QString& fRootXLS = fRootTXT;
    QString& fNameXLS = fNameTXT;
    QString& fPathXLS = fPathTXT;

    // ---- Read by the holder ----
    qint32 fEY = 0;       // the last row written on "Daten" (3 after the head rows)
    QString fErrorText;   // why the workbook refused a write or the save (code 32)

    // The text of fStatus for the operator, with the workbook's reason where there is one.
    QString GetErrorText() const;

    static const QString SHEET_INFO;  // "Info"
    static const QString SHEET_DATA;  // "Daten"

protected:
    // The options of the run (the kind's record).
    virtual const TVLOptCnvXls& XlsOptions() const = 0;
    bool DstChosen() const override { return !XlsOptions().FileAuto; }
    bool DstOverwrite() const override { return XlsOptions().Overwrite || fOverwrite; }
    // The sheet "Info" and the head rows of "Daten"; false when a write failed.
    virtual bool WriteInfo() = 0;
    virtual bool WriteHead() = 0;
    // The cells of one exported record into row fEY + 1 of "Daten".
    virtual bool WriteRow(const uchar* ARecord) = 0;

    // Cell writes of the kinds, on the sheets found by BeginOutput (row and column from 1).
    bool InfoText(int ARow, int ACol, const QString& AText);
    bool InfoBold(const QString& ARange);
    bool DataText(int ARow, int ACol, const QString& AText);
    bool DataText1252(int ARow, int ACol, std::string_view AText);
    bool DataNumber(int ARow, int ACol, double AValue);
    // The texts of the information sheet that both families write alike: "Aufzeichnung"
    // and "Spalten" in bold, the particulars of rows 3 to 7 and the column list from
    // row 11 (the letters of each column, its description).
    bool WriteInfoSheet(const QString& AName, const QString& ADevice, const QString& AFrom, const QString& ATo,
                        const QStringList& AColumns);

    void StepStart() override;
    void StepDevice() override;
    bool BeginOutput() override;
    bool WriteRecord(const uchar* ARecord, quint32 ATime) override;
    bool EndOutput() override;
    void DiscardOutput() override;

private:
    bool written(bool AOk);
    int fInfo = 0;
    int fData = 0;
    bool fStarting = false;
};
