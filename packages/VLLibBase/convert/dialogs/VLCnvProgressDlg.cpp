/*
 * Shows the progress of a conversion and steers the converter that Converter() returns. SetData
 * stores the names, paths and time span; showing the dialog calls FormShow, and StartConverter
 * hands the stored values, the timer and the callbacks to the converter and starts it. Each timer
 * tick refreshes the display and drives the converter on. Success, error and cancel, like the
 * button and the closing of the window, all meet in done(), which stops a converter that is still
 * enabled and closes the dialog.
 */
#include "VLCnvProgressDlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLCnvBase.h"
#include "VLCnvRun.h"
#include "VLDateFormat.h"
#include "VLMessageService.h"
#include "VLTime.h"
#include "VLWarnOverwrite.h"

namespace {

const QString LABEL_TIME_FORMAT = QStringLiteral("dd.mm.yyyy, hh:mm:ss");

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Without this Qt guesses the format, and a path holding something like a tag could be shown
    // as rich text.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// fTimer takes its first value from fOwnTimer, so the class has to declare fOwnTimer before it.
TVLCnvProgressDlg::TVLCnvProgressDlg(QWidget* owner)
    : QDialog(owner), fOwnTimer(std::make_unique<TVLQtActionTimer>()), fTimer(fOwnTimer.get())
{
    setObjectName(QStringLiteral("VLCnvProgressDlg"));
    setWindowTitle(QStringLiteral("Datenkonvertierung"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* title = new QLabel(QStringLiteral("Konvertiere Messdaten von"), this);
    LabelFrom = valueLabel(this, "LabelFrom");
    LabelTo = valueLabel(this, "LabelTo");
    LabelAct = valueLabel(this, "LabelAct");
    QPalette green = LabelAct->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    LabelAct->setPalette(green);
    LabelDst = valueLabel(this, "LabelDst");
    LabelDst->setMinimumWidth(420);

    GaugeCnvFile = new QProgressBar(this);
    GaugeCnvFile->setObjectName(QStringLiteral("GaugeCnvFile"));
    GaugeCnvFile->setRange(0, 100);
    GaugeCnvFile->setValue(0);
    QPalette blue = GaugeCnvFile->palette();
    blue.setColor(QPalette::Highlight, Qt::blue);
    GaugeCnvFile->setPalette(blue);

    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("von"), this), 0, 0);
    grid->addWidget(LabelFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("bis"), this), 1, 0);
    grid->addWidget(LabelTo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Aktuell"), this), 2, 0);
    grid->addWidget(LabelAct, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Zieldatei"), this), 3, 0);
    grid->addWidget(LabelDst, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(grid);
    main->addWidget(GaugeCnvFile);
    main->addLayout(buttons);

    WarnOverwrite = new TVLWarnOverwrite(this);
    fOwnTimer->OnTimer = [this] { TimActionTimer(); };
}

TVLCnvProgressDlg::~TVLCnvProgressDlg() = default;

void TVLCnvProgressDlg::SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, bool AOnline,
                                bool AUseFDL, qint32 AFrom, qint32 ATo)
{
    fNameDEV = ANameDEV;
    fRootDTA = ARootDTA;
    fKey = AKey;
    fOnline = AOnline;
    fUseFDL = AUseFDL;
    fFrom = AFrom;
    fTo = ATo;
}

QString TVLCnvProgressDlg::GetActiveDstPath() const
{
    return Converter().fPathTXT;
}

void TVLCnvProgressDlg::SetActionTimer(TVLActionTimer* ATimer)
{
    // Null goes back to the dialog's own timer. StartConverter copies fTimer into the converter,
    // so a change has to come before it.
    fTimer = ATimer ? ATimer : fOwnTimer.get();
    fTimer->OnTimer = [this] { TimActionTimer(); };
}

void TVLCnvProgressDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt also sends a show event when a minimised window comes back; the flag keeps that from
    // starting a second run. done() clears it, so the next opening starts afresh.
    if (!fRunning) {
        fRunning = true;
        GaugeCnvFile->setValue(0);
        LabelDst->clear();
        LabelDst->setToolTip(QString());
        LabelAct->clear();
        FormShow();
    }
}

void TVLCnvProgressDlg::StartConverter(const QString& ARootTXT)
{
    TVLCnvBase& cnv = Converter();
    cnv.Timer = fTimer;
    cnv.fSelectDst = [this](QString& path) { return SelectDst(path); };
    cnv.fWrnOverwrite = [this](const QString& path) { return WrnOverwrite(path); };
    cnv.fNameDEV = fNameDEV;
    cnv.fRootDTA = fRootDTA;
    cnv.fRootTXT = ARootTXT;
    cnv.fWrn = true;
    cnv.fFrom = fFrom;
    cnv.fTo = fTo;
    // 0 and 0x7FFFFFFF are the open ends that timeText shows as words. Only with both open is fAll
    // set; a span from 0 to 5000 is a limited one.
    cnv.fAll = fFrom == 0 && fTo == 0x7FFFFFFF;
    cnv.OnActionOK = [this](TVLAction*, int, int) { done(CNV_ModalResultOfEnd(true, false)); };
    cnv.OnActionError = [this](TVLAction*, int, int) { done(CNV_ModalResultOfEnd(false, true)); };
    cnv.OnActionCancel = [this](TVLAction*, int, int) { done(CNV_ModalResultOfEnd(false, false)); };
    LabelFrom->setText(timeText(fFrom, QStringLiteral("erste Messung"), 0));
    LabelTo->setText(timeText(fTo, QStringLiteral("letzte Messung"), 0x7FFFFFFF));
    // Start comes last, so that callbacks, paths and span are in place before the conversion can
    // use them.
    cnv.Start();
}

void TVLCnvProgressDlg::TimActionTimer()
{
    TVLCnvBase& cnv = Converter();
    GaugeCnvFile->setValue(cnv.PercentOfFile());
    // A long path keeps its start and its file name in the label; the tip holds it whole.
    if (LabelDst->toolTip() != cnv.fPathTXT) {
        // The tip also remembers the path shown last, as the label's text may be shortened and
        // cannot be compared. Ticks with an unchanged path skip the eliding.
        LabelDst->setToolTip(cnv.fPathTXT);
        LabelDst->setText(LabelDst->fontMetrics().elidedText(cnv.fPathTXT, Qt::ElideMiddle, LabelDst->width()));
    }
    // The gauge and path above show the state before this step, the times below the state after
    // it.
    cnv.ExeHandler(ACTRES_TIMEOUT);
    showTimes();
}

void TVLCnvProgressDlg::showTimes()
{
    const TVLCnvBase& cnv = Converter();
    LabelFrom->setText(timeText(cnv.fFromIs, QStringLiteral("erste Messung"), 0));
    LabelTo->setText(timeText(cnv.fToIs, QStringLiteral("letzte Messung"), 0x7FFFFFFF));
    // A zero fActual leaves the label empty instead of showing as a date.
    LabelAct->setText(cnv.fActual == 0 ? QString() : timeText(cnv.fActual, QString(), -1));
}

// A time equal to AOpenValue is an open end and gives AOpenEnd: ATime 0 with AOpenValue 0 reads
// "erste Messung".
QString TVLCnvProgressDlg::timeText(qint32 ATime, const QString& AOpenEnd, qint32 AOpenValue)
{
    if (ATime == AOpenValue)
        return AOpenEnd;
    // The mask drops the top bit, so 0x80000001 is shown as time 1.
    return FormatDateTime(LABEL_TIME_FORMAT, TIME_GetWin32Time(ShownTime(quint32(ATime) & 0x7FFFFFFFu)));
}

void TVLCnvProgressDlg::done(int r)
{
    // Closing the dialog ends the conversion where it stands; the former export stays.
    TVLCnvBase& cnv = Converter();
    if (cnv.Enabled())
        cnv.Stop();
    fRunning = false;
    QDialog::done(r);
}

void TVLCnvProgressDlg::reject()
{
    // Escape and the window's close button arrive here; they end with mrCancel like the button,
    // not with QDialog's own Rejected.
    done(mrCancel);
}

bool TVLCnvProgressDlg::SelectDst(QString& APath)
{
    // APath comes in as the proposal and changes only when a file is chosen; on cancel it stays as
    // it was.
    const QString ext = DstExtension();
    QFileDialog dlg(this, QStringLiteral("Zieldatei"));
    dlg.setObjectName(QStringLiteral("SaveDlg"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The converter asks its own question before it overwrites a file.
    dlg.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    const QString converted = DstFilterName() + QStringLiteral(" (*.") + ext + u')';
    dlg.setNameFilters({QStringLiteral("Alle Dateien (*.*)"), converted});
    dlg.selectNameFilter(converted);
    const QFileInfo proposal(APath);
    dlg.setDirectory(proposal.absolutePath());
    if (!proposal.fileName().isEmpty())
        dlg.selectFile(proposal.fileName());
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    // Only a name without a suffix gets one: with the extension "csv", "Pegel" becomes
    // "Pegel.csv", while "Pegel.dat" stays.
    QString chosen = dlg.selectedFiles().first();
    // The operator's path keeps its case: another case names another file here.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + ext;
    APath = chosen;
    return true;
}

int TVLCnvProgressDlg::WrnOverwrite(const QString& APath)
{
    // One object serves every question, so its path is set anew each time; the answer goes back to
    // the converter unchanged.
    WarnOverwrite->DstPath = APath;
    return WarnOverwrite->Execute();
}
