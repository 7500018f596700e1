/*
 * Shows a running batch conversion and asks the operator its questions, while the member Batch
 * does the work. The constructor hooks four callbacks into Batch: choosing a target file, the
 * overwrite question, a changed view and the end. The caller hands over the job with SetData() and
 * then shows the dialog, since the show event is what starts the batch. From there Batch reports
 * through OnChange, which copies Batch.View into the labels and gauges, and through OnClose, which
 * leads to done(). Each end of the dialog goes through done(), which stops the batch first.
 */
#include "CnvToNDlg.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "VLGauge.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLWarnOverwrite.h"

namespace {

// Makes a bold label for a value. Plain text is set because the default would interpret a name
// that looks like markup instead of showing it as it is. A minWidth of 0 sets no minimum.
QLabel* valueLabel(QWidget* parent, const char* name, int minWidth = 0)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (minWidth > 0)
        l->setMinimumWidth(minWidth);
    return l;
}

TVLGauge* gauge(QWidget* parent, const char* name)
{
    auto* g = new TVLGauge(parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// showView() passes every label at each change of the batch, though often few texts differ; the
// others are left untouched.
void setIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

}  // namespace

// Gives each target its own object name. The switch has no default, so a compiler can warn when a
// new target is not handled; the empty string is for a value outside the enumeration.
QString CnvRunnerName(TCnvTarget ATarget)
{
    switch (ATarget) {
    case TCnvTarget::Txt: return QStringLiteral("CnvToTxtNDlgForm");
    case TCnvTarget::Lmx: return QStringLiteral("CnvToLmxNDlgForm");
    case TCnvTarget::Xls: return QStringLiteral("CnvToXlsNDlgForm");
    case TCnvTarget::Usr: return QStringLiteral("CnvToUsrNDlgForm");
    case TCnvTarget::Hpc: return QStringLiteral("CnvToHpcNDlgForm");
    }
    return QString();
}

// The target fixes the format of Batch for the whole life of the form; another target needs
// another form.
TCnvToNDlgForm::TCnvToNDlgForm(TCnvTarget ATarget, QWidget* owner) : QDialog(owner), Batch(CnvFormatOf(ATarget))
{
    setObjectName(CnvRunnerName(ATarget));
    setWindowTitle(QStringLiteral("Sammelkonvertierung"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LabelType = valueLabel(this, "LabelType", 260);
    LabelMessfeld = valueLabel(this, "LabelMessfeld");
    LabelMessstelle = valueLabel(this, "LabelMessstelle");
    LabelAufzeichnung = valueLabel(this, "LabelAufzeichnung");
    LabelFrom = valueLabel(this, "LabelFrom");
    LabelTo = valueLabel(this, "LabelTo");
    LabelAct = valueLabel(this, "LabelAct");
    // The labels that change at every step keep their size, so that a new text repaints
    // the label alone and lays nothing out anew.
    for (QLabel* l : {LabelFrom, LabelTo, LabelAct})
        l->setFixedSize(l->fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888, 88:88:88")) + 12,
                        l->fontMetrics().height() + 2);
    QPalette green = LabelAct->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    LabelAct->setPalette(green);
    LabelDst = valueLabel(this, "LabelDst", 420);
    GaugeCnvFile = gauge(this, "GaugeCnvFile");
    GaugeCnvAll = gauge(this, "GaugeCnvAll");
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* grid = new QGridLayout;
    // Puts a caption in column 0 and lets the value span columns 1 to 3. Column 3 takes the spare
    // width, so the values grow with the window and the captions do not.
    auto row = [&](int r, const QString& caption, QWidget* value) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(value, r, 1, 1, 3);
    };
    row(0, QStringLiteral("Sonde/WDL"), LabelType);
    row(1, QStringLiteral("Messfeld"), LabelMessfeld);
    row(2, QStringLiteral("Messstelle"), LabelMessstelle);
    row(3, QStringLiteral("Aufzeichnung"), LabelAufzeichnung);
    auto* period = new QHBoxLayout;
    period->addWidget(LabelFrom);
    period->addWidget(new QLabel(QStringLiteral("bis"), this));
    period->addWidget(LabelTo);
    period->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Konvertiere Messdaten von"), this), 4, 0);
    grid->addLayout(period, 4, 1, 1, 3);
    row(5, QStringLiteral("Aktuell"), LabelAct);
    row(6, QStringLiteral("Zieldatei"), LabelDst);
    grid->setColumnStretch(3, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addWidget(GaugeCnvFile);
    main->addWidget(new QLabel(QStringLiteral("Gesamtstatus"), this));
    main->addWidget(GaugeCnvAll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    main->addLayout(buttons);

    // One question object, owned by the form, serves all overwrite questions of the batch.
    WarnOverwrite = new TVLWarnOverwrite(this);
    Batch.SelectDst = [this](QString& APath) { return SelectDst(APath); };
    Batch.WrnOverwrite = [this](const QString& APath) { return WrnOverwrite(APath); };
    Batch.OnChange = [this] { showView(); };
    // Calling done() from within the show event would hide the dialog before exec() has entered
    // its event loop, and nothing would then end that loop. The zero timer defers the call until
    // the loop runs. The form is the timer's context, so the call is dropped if the form is
    // destroyed first.
    Batch.OnClose = [this](int AResult) {
        // A batch that ends while the dialog is being shown ends once its loop runs.
        if (fShowing)
            QTimer::singleShot(0, this, [this, AResult] { done(AResult); });
        else
            done(AResult);
    };
}

// Covers a form that is destroyed without done(). Here the widgets and callbacks still exist.
// After a normal end this is a further call of Stop(), which must therefore bear being repeated.
TCnvToNDlgForm::~TCnvToNDlgForm()
{
    Batch.Stop();
}

// Hands the job on to Batch. It has to come before the dialog is shown, because the show event
// starts the batch.
void TCnvToNDlgForm::SetData(const TVLFileListVk* AList, const QString& AFormatFile, bool AAll, bool AOverwrite,
                             bool ASkip, qint32 AFrom, qint32 ATo, bool AView)
{
    Batch.SetData(AList, AFormatFile, AAll, AOverwrite, ASkip, AFrom, ATo, AView);
}

void TCnvToNDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous event, such as restoring the minimised window, must not start the batch a
    // second time.
    if (e->spontaneous())
        return;
    // Marks the time in which OnClose has to defer the end. It must enclose the whole call, as
    // FormShow() may already finish the batch.
    fShowing = true;
    Batch.FormShow();
    fShowing = false;
}

void TCnvToNDlgForm::showView()
{
    const TCnvBatchView& v = Batch.View;
    setIfChanged(LabelType, v.LabelType);
    setIfChanged(LabelMessfeld, v.LabelMessfeld);
    setIfChanged(LabelMessstelle, v.LabelMessstelle);
    setIfChanged(LabelAufzeichnung, v.LabelAufzeichnung);
    setIfChanged(LabelFrom, v.LabelFrom);
    setIfChanged(LabelTo, v.LabelTo);
    setIfChanged(LabelAct, v.LabelAct);
    // A long path keeps its start and its file name in the label; the tip holds it whole.
    if (LabelDst->toolTip() != v.LabelDst) {
        // The tip also serves as the record of the path shown. The label's own text may be
        // shortened and so cannot be compared with the new path.
        LabelDst->setToolTip(v.LabelDst);
        LabelDst->setText(LabelDst->fontMetrics().elidedText(v.LabelDst, Qt::ElideMiddle, LabelDst->width()));
    }
    GaugeCnvFile->SetProgress(v.GaugeCnvFile);
    GaugeCnvAll->SetProgress(v.GaugeCnvAll);
}

// APath is the proposal on entry and the chosen file on return. When the operator cancels, the
// result is false and APath keeps the proposal.
bool TCnvToNDlgForm::SelectDst(QString& APath)
{
    const TCnvFormat& f = Batch.Format();
    const QString ext = QLatin1String(f.DstExt);
    TVLFileRequest request;
    request.Title = QStringLiteral("Zieldatei");
    const QFileInfo proposal(APath);
    request.Folder = proposal.absolutePath();
    request.FileName = proposal.fileName();
    // Builds the filter from the format's description and extension: "Text" with "abc" would give
    // "Text (*.abc)". The second entry shows all files.
    request.Filters = {QString::fromUtf8(f.DstFilter) + QStringLiteral(" (*.") + ext + u')',
                       QStringLiteral("Alle Dateien (*.*)")};
    request.DefaultSuffix = ext;
    request.Save = true;
    // The converter asks its own question before it replaces a file.
    request.OverwritePrompt = false;
    QString chosen = VLPickFile(request);
    if (chosen.isEmpty())
        return false;
    // The operator's name keeps its case: another case names another file here.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + ext;
    APath = chosen;
    return true;
}

// The path must be set before Execute(), which asks about it. The answer goes back to Batch
// unchanged.
int TCnvToNDlgForm::WrnOverwrite(const QString& APath)
{
    WarnOverwrite->DstPath = APath;
    return WarnOverwrite->Execute();
}

void TCnvToNDlgForm::done(int r)
{
    // Stopped before the dialog closes, so that the batch does not go on working behind a closed
    // window. This also runs when the batch itself reported its end.
    Batch.Stop();
    QDialog::done(r);
}

// Closing the window, and Escape where it is let through, count as Abbruch and return mrCancel.
void TCnvToNDlgForm::reject()
{
    done(mrCancel);
}

void TCnvToNDlgForm::keyPressEvent(QKeyEvent* e)
{
    // Only the spreadsheet runner's Abbruch is also its Escape button.
    if (e->key() == Qt::Key_Escape && Batch.Format().Target != TCnvTarget::Xls) {
        // Accepting the event ends it here. QDialog would answer Escape with reject(), which would
        // stop the running batch, and an ignored event would travel on to the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
