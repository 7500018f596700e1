// What the progress dialogs of both spreadsheet exports do alike before their converter
// starts: the workbook of the job is prepared; when it cannot be, the operator has read
// why and the dialog ends as cancelled as soon as it runs, with no step taken.
#pragma once

class QDialog;
class TVLCnvXls;
class TVLCnvXlsHolder;

// True when the converter may start.
bool CNV_PrepareXlsJob(QDialog& ADialog, TVLCnvXlsHolder& AHolder, TVLCnvXls& ACnv, bool AHeader);
