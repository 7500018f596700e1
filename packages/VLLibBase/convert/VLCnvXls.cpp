/*
 * Writes an export into a workbook that the holder owns and the converter borrows by pointer. The
 * holder's Prepare creates the sheets before the run, and Finish releases the workbook after it.
 * In between, BeginOutput finds the sheets and writes their heads, WriteRecord adds rows, and
 * EndOutput saves. Cell and save failures pass through written, which keeps their text for
 * GetErrorText.
 */
#include "VLCnvXls.h"

#include <QStringList>

#include "VLFileTools.h"
#include "VLMessageBox.h"

const QString TVLCnvXls::SHEET_INFO = QStringLiteral("Info");
const QString TVLCnvXls::SHEET_DATA = QStringLiteral("Daten");

bool CNV_CreateWorkbook(TVLWorkbook& AWorkbook, bool AHeader)
{
    if (!AWorkbook.Create(2))
        return false;
    // Without a header the data sheet takes position 1 instead of 2; BeginOutput therefore finds
    // it by name.
    if (!AHeader)
        return AWorkbook.SetSheetName(1, TVLCnvXls::SHEET_DATA);
    return AWorkbook.SetSheetName(1, TVLCnvXls::SHEET_INFO) && AWorkbook.SetSheetName(2, TVLCnvXls::SHEET_DATA);
}

bool TVLCnvXlsHolder::Prepare(TVLCnvXls& ACnv, bool AHeader)
{
    // The holder must outlive the converter's use of this pointer.
    ACnv.fExcel = &fExcel;
    if (CNV_CreateWorkbook(fExcel, AHeader))
        return true;
    fExcel.Discard();
    VLMessageDlg(QStringLiteral("Excel konnte nicht gestartet werden !"), mtCustom, {mbOK}, 0);
    return false;
}

void TVLCnvXlsHolder::Finish(bool ASaved, bool AView, const QString& APath)
{
    // The workbook is released first, whether saved or not; viewing then works on the file at
    // APath.
    fExcel.Discard();
    if (ASaved && AView && !VLShowWorkbook(APath))
        VLMessageDlg(QStringLiteral("Die Arbeitsmappe kann nicht angezeigt werden:\n") + APath, mtError, {mbOK}, 0);
}

TVLCnvXls::TVLCnvXls(const QString& AName) : TVLCnvBase(AName) {}

TVLCnvXls::~TVLCnvXls() = default;

QString TVLCnvXls::GetErrorText() const
{
    const QString text = GetCnvError(fStatus);
    return fStatus == CNV_ERR_WRITE && !fErrorText.isEmpty() ? text + u'\n' + fErrorText : text;
}

bool TVLCnvXls::written(bool AOk)
{
    // The first failure keeps its text, so a later one cannot hide the cause.
    if (!AOk && fErrorText.isEmpty())
        fErrorText = fExcel->ErrorText();
    return AOk;
}

bool TVLCnvXls::InfoText(int ARow, int ACol, const QString& AText)
{
    // fInfo is 0 in a run without the header option, so this needs the info sheet.
    return written(fExcel->SetText(fInfo, ARow, ACol, AText));
}

bool TVLCnvXls::InfoBold(const QString& ARange)
{
    return written(fExcel->SetBold(fInfo, ARange));
}

bool TVLCnvXls::DataText(int ARow, int ACol, const QString& AText)
{
    return written(fExcel->SetText(fData, ARow, ACol, AText));
}

bool TVLCnvXls::DataText1252(int ARow, int ACol, std::string_view AText)
{
    return written(fExcel->SetText1252(fData, ARow, ACol, AText));
}

bool TVLCnvXls::DataNumber(int ARow, int ACol, double AValue)
{
    return written(fExcel->SetNumber(fData, ARow, ACol, AValue));
}

bool TVLCnvXls::WriteInfoSheet(const QString& AName, const QString& ADevice, const QString& AFrom, const QString& ATo,
                               const QStringList& AColumns)
{
    // The chain stops at the first cell that fails.
    bool ok = InfoBold(QStringLiteral("A1:B1")) && InfoText(1, 1, QStringLiteral("Aufzeichnung")) &&
              InfoText(3, 1, QStringLiteral("Name d.Aufz.")) && InfoText(3, 2, AName) &&
              InfoText(4, 1, QStringLiteral("Sonde")) && InfoText(4, 2, ADevice) &&
              InfoText(5, 1, QStringLiteral("Datensätze")) && InfoText(5, 2, QString::number(fNumOfRec)) &&
              InfoText(6, 1, QStringLiteral("Daten von")) && InfoText(6, 2, AFrom) &&
              InfoText(7, 1, QStringLiteral("Daten bis")) && InfoText(7, 2, ATo) &&
              InfoBold(QStringLiteral("A9:B9")) && InfoText(9, 1, QStringLiteral("Spalten"));
    // Column k goes to row 11 + k, so the third text stands in row 13.
    for (int k = 0; ok && k < AColumns.size(); ++k)
        ok = InfoText(11 + k, 1, GetExcelColumn(k)) && InfoText(11 + k, 2, AColumns[k]);
    return ok;
}

bool TVLCnvXls::BeginOutput()
{
    fErrorText.clear();
    // The row counter starts at 3 for each run and stands at 13 after ten records.
    fEY = 3;
    if (!fExcel || !fExcel->IsOpen()) {
        fErrorText = QStringLiteral("Keine Arbeitsmappe geöffnet.");
        return false;
    }
    // Index 0 stands for no sheet, which the test below relies on.
    fInfo = XlsOptions().Header ? fExcel->SheetIndex(SHEET_INFO) : 0;
    fData = fExcel->SheetIndex(SHEET_DATA);
    if ((XlsOptions().Header && !fInfo) || !fData) {
        // If both sheets are missing, the message names the data sheet.
        fErrorText = QStringLiteral("Der Arbeitsmappe fehlt das Tabellenblatt \"%1\".")
                         .arg(fData ? SHEET_INFO : SHEET_DATA);
        return false;
    }
    return (!XlsOptions().Header || WriteInfo()) && WriteHead();
}

bool TVLCnvXls::WriteRecord(const uchar* ARecord, quint32 ATime)
{
    Q_UNUSED(ATime);
    // The counter moves on after a successful row, so a failed one leaves it in place.
    if (!WriteRow(ARecord))
        return false;
    ++fEY;
    return true;
}

bool TVLCnvXls::EndOutput()
{
    // The export replaces a former file only now, complete.
    return written(fExcel->SaveAs(fPathXLS));
}

void TVLCnvXls::StepStart()
{
    // While this is set, DiscardOutput leaves the workbook alone, so the base step cannot throw
    // away what Prepare created.
    fStarting = true;
    fErrorText.clear();
    TVLCnvBase::StepStart();
    fStarting = false;
}

void TVLCnvXls::StepDevice()
{
    // The target folder is taken from the options and given its slash before the base step runs.
    fRootXLS = XlsOptions().Path;
    AddSlashToPath(fRootXLS);
    TVLCnvBase::StepDevice();
}

void TVLCnvXls::DiscardOutput()
{
    // At the start the workbook is the holder's fresh one, not an unfinished export.
    if (!fStarting && fExcel)
        fExcel->Discard();
}
