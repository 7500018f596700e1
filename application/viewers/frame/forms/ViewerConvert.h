// A viewer's conversion: the choice dialog, the family's converter progress dialogs
// and export option dialogs, made once with the window. A run asks for the format and
// period, runs the chosen converter on the recording, tells the outcome and opens a
// finished text-like export in the suite's text editor, started through the launcher
// with the file as its only argument.
#pragma once

#include "ProbeRun.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

#include "ViewerCnvChoice.h"

class QWidget;
class TVLEnv;
class TCnvSelectDlgForm;
class TVLCnvProgressDlg;
class TVLOptionsCnvDlg;

class TViewerConvert : public QObject {
    Q_OBJECT
public:
    TViewerConvert(TViewerFamily family, QWidget* owner);
    ~TViewerConvert() override;

    const TViewerFamily Family;
    // The setup folder (user formats) and the text editor, from the suite's settings.
    QString SetupPath;
    QString EditorPath;

    TCnvSelectDlgForm* SelectDlg() const { return fSelect; }
    TVLCnvProgressDlg* Converter(TViewerCnvFormat format) const { return fConverters.value(format, nullptr); }
    TVLOptionsCnvDlg* OptionsDlg(TViewerCnvFormat format) const { return fOptions.value(format, nullptr); }

    // "Convert" (once a recording is shown: the editor and the setup folder from the
    // suite's settings, then DoConvert on the job) and the "OptionsCnv..." actions;
    // false for another action.
    bool ExecuteAction(const QString& name, bool shown, const TVLEnv& env,
                       const std::function<TViewerCnvJob()>& job);
    // The same as a handler found before it runs (shown asked when it runs); empty for
    // another action.
    TProbeRun Handler(const QString& name, std::function<bool()> shown, const TVLEnv& env,
                      std::function<TViewerCnvJob()> job);
    void ConvertExecute(const TVLEnv& env, const TViewerCnvJob& job);
    // The choice dialog, then the chosen conversion.
    void DoConvert(const TViewerCnvJob& job);
    // One converter run on the period; the modal result, the export file in txtFile
    // (left as it is for a workbook).
    int DoConvertTo(TViewerCnvFormat format, const TViewerCnvJob& job, qint32 from, qint32 to, bool view,
                    const QString& lfw, QString& txtFile);
    // An "OptionsCnv..." action of the family: its options dialog on its key; false for
    // another action.
    bool OptionsCnv(const QString& action);
    void OpenInEditor(const QString& file);

private:
    TCnvSelectDlgForm* fSelect;
    QMap<TViewerCnvFormat, TVLCnvProgressDlg*> fConverters;
    QMap<TViewerCnvFormat, TVLOptionsCnvDlg*> fOptions;
};
