// The progress dialog of the spreadsheet export of probe recordings ("Excel
// Konvertierung"): for each job it loads the export's options, prepares the workbook
// with the sheets they ask for, runs the spreadsheet converter in the frame of the
// probe-family dialogs and, once the workbook is saved, opens it when asked to. A
// workbook that cannot be prepared ends the job at once with result 2 after a message;
// whatever ends without a saved workbook leaves the former export and no work files.
#pragma once

#include "VLCnvQdlDlg.h"
#include "VLCnvXls.h"
#include "VLCnvXlsQDL.h"
#include "VLOptCnvXlsQDL.h"

class TVLCnvToXlsQdlDlgForm : public TVLCnvQdlDlg {
    Q_OBJECT
public:
    explicit TVLCnvToXlsQdlDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToXlsQdlDlgForm() override;

    // The job as TVLCnvProgressDlg takes it; AView opens the saved workbook with the
    // desktop's default application.
    void SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, bool AOnline, bool AUseFDL,
                 qint32 AFrom, qint32 ATo, bool AView);

    TVLCnvXlsQDL CnvXlsQDL;
    TVLCnvXlsHolder Excel;
    TVLOptCnvXlsQDL fOptions;
    bool fView = false;

public slots:
    void done(int r) override;

protected:
    TVLCnvBase& Converter() override { return CnvXlsQDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("xlsx"); }
    QString DstFilterName() const override { return QStringLiteral("Textdateien"); }
};
