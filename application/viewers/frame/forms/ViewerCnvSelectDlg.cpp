/*
 * Builds the dialog from the formats the family offers and moves the choice between settings,
 * Choice and the widgets. Each showing runs FormShow, which loads Choice, sets the widgets from it
 * and then reads the user format files, so the caller's fields must be set beforehand. Closing
 * goes through done: on OK it checks the period, lets GetData read the widgets back, replaces
 * CnvFrom and CnvTo and stores the choice. Widgets of a format that is not offered stay null,
 * which is why the optional ones are tested before use.
 */
#include "ViewerCnvSelectDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "ViewerFilterOptions.h"

namespace {

// A heading over a block of the dialog.
QLabel* heading(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Raised);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(4, 2, 4, 2);
    return l;
}

struct TFormatRow {
    TViewerCnvFormat Format;
    const char* Radio;
    const char* Caption;
    const char* Button;
    const char* ButtonCaption;
};

// In the order the dialog shows them.
const TFormatRow kRows[] = {
    {TViewerCnvFormat::Txt, "RadioTxt", "&Standard Textformat", "BtnOptTxt", "&Einstellungen"},
    {TViewerCnvFormat::Lmx, "RadioLmx", "&Lamarix Transferformat", "BtnOptLamarix", "Einstellungen"},
    {TViewerCnvFormat::Xls, "RadioXls", "E&xcel ", "BtnOptExcel", "Einstellungen"},
    {TViewerCnvFormat::Hpc, "RadioHpc", "&Hydra Textformat", "BtnOptHPC", "&Einstellungen"},
    {TViewerCnvFormat::Usr, "RadioUsr", "&Eigenes Format", "BtnOptUsr", "Einstellungen"},
};

}  // namespace

TCnvSelectDlgForm::TCnvSelectDlgForm(TViewerFamily family, QWidget* parent) : QDialog(parent), Family(family)
{
    setObjectName(QStringLiteral("CnvSelectDlgForm"));
    setWindowTitle(family == TViewerFamily::QDL ? QStringLiteral("Konvertierung von Sonden-Daten")
                                                : QStringLiteral("Konvertierung von Messdaten"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(this);
    // The window follows the layout's size hint, so it adapts when a part such as BtnLmx is
    // hidden.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(heading(this, "Panel5", QStringLiteral("Zielformat")));

    auto* formats = new QGridLayout;
    const QList<TViewerCnvFormat> offered = ViewerCnvFormats(family);
    int row = 0;
    for (const TFormatRow& r : kRows) {
        // row advances only for offered formats, so a skipped one leaves no gap in the grid.
        if (!offered.contains(r.Format))
            continue;
        auto* radio = new QRadioButton(QString::fromUtf8(r.Caption), this);
        radio->setObjectName(QLatin1String(r.Radio));
        // toggled also fires for changes made by code, so FileBox follows setRadio as well as the
        // operator's click.
        connect(radio, &QRadioButton::toggled, this, [this] { updateFileBoxEnabling(); });
        formats->addWidget(radio, row, 0);
        fRadios.insert(r.Format, radio);
        auto* button = new QPushButton(QString::fromUtf8(r.ButtonCaption), this);
        button->setObjectName(QLatin1String(r.Button));
        // Otherwise Enter could press a settings button that has the focus instead of OK.
        button->setAutoDefault(false);
        const QString action = ViewerCnvOptionsAction(r.Format);
        // The name is captured by value because the loop variable is gone by the time of the
        // click. OnOptions is looked up at the click, so it may be set after construction.
        connect(button, &QPushButton::clicked, this, [this, action] {
            if (OnOptions)
                OnOptions(action);
        });
        formats->addWidget(button, row, 2);
        fButtons.insert(r.Format, button);
        if (r.Format == TViewerCnvFormat::Lmx) {
            BtnLmx = new QToolButton(this);
            BtnLmx->setObjectName(QStringLiteral("BtnLmx"));
            BtnLmx->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
            BtnLmx->setToolTip(QStringLiteral("Lamarix erfordert Pegelwerte als Abstich !"));
            BtnLmx->setAutoRaise(true);
            formats->addWidget(BtnLmx, row, 1);
        }
        ++row;
        if (r.Format == TViewerCnvFormat::Usr) {
            FileBox = new QComboBox(this);
            FileBox->setObjectName(QStringLiteral("FileBox"));
            FileBox->setEditable(false);
            FileBox->setEnabled(false);
            FileBox->setMinimumWidth(320);
            formats->addWidget(FileBox, row++, 0, 1, 3);
        }
    }
    formats->setColumnStretch(0, 1);
    v->addLayout(formats);
    // No radio may be checked before these assignments: FileBox may already exist, and
    // updateFileBoxEnabling would then go through a null RadioUsr.
    RadioTxt = Radio(TViewerCnvFormat::Txt);
    RadioLmx = Radio(TViewerCnvFormat::Lmx);
    RadioXls = Radio(TViewerCnvFormat::Xls);
    RadioUsr = Radio(TViewerCnvFormat::Usr);
    RadioHpc = Radio(TViewerCnvFormat::Hpc);

    v->addWidget(heading(this, "Panel1", QStringLiteral("Optionen")));
    QGroupBox* range =
        ViewerRadioBox(this, QStringLiteral("Daten"), {QStringLiteral("&Alle Daten"), QStringLiteral("von &Zeitraum")},
                       2, RGroup);
    range->setObjectName(QStringLiteral("RGroup"));
    v->addWidget(range);
    Period = ViewerPeriodGroup(this);
    v->addWidget(Period.Group);
    // idClicked comes only from the operator's click, not from setChecked, so FormShow has to
    // paint the period itself.
    connect(RGroup, &QButtonGroup::idClicked, this, [this](int id) { ViewerPaintPeriod(Period, id == 1); });
    ViewAfterExec = new QCheckBox(QStringLiteral("A&nsicht nach Ausführung"), this);
    ViewAfterExec->setObjectName(QStringLiteral("ViewAfterExec"));
    ViewAfterExec->setChecked(true);
    v->addWidget(ViewAfterExec);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnCancel = ViewerDialogButton(this, "BtnCancel", QStringLiteral("Abbruch"));
    BtnOK = ViewerDialogButton(this, "BtnOK", QStringLiteral("OK"), true);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    v->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    SetDefaults();
}

TCnvSelectDlgForm::~TCnvSelectDlgForm() = default;

void TCnvSelectDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show, such as restoring the minimised window, must not reload the stored
    // choice over the operator's entries.
    if (!e->spontaneous())
        FormShow();
}

void TCnvSelectDlgForm::setRadio(TViewerCnvFormat format, bool on)
{
    QRadioButton* b = Radio(format);
    if (!b || b->isChecked() == on)
        return;
    // An exclusive button cannot be unchecked by itself: none is checked afterwards.
    b->setAutoExclusive(on);
    b->setChecked(on);
    b->setAutoExclusive(true);
}

void TCnvSelectDlgForm::SetData()
{
    ViewAfterExec->setChecked(Choice.ViewFlag);
    // In the run's order, so that of several stored formats the last one stays checked.
    for (TViewerCnvFormat f : ViewerCnvFormats(Family))
        setRadio(f, ViewerCnvIsChosen(Choice, f));
    // FormShow calls this before it fills the box, so the selection is provisional and made again
    // there.
    if (FileBox)
        FileBox->setCurrentIndex(Choice.FormatUsrIdx < FileBox->count() ? Choice.FormatUsrIdx : -1);
}

void TCnvSelectDlgForm::GetData()
{
    Choice.ViewFlag = ViewAfterExec->isChecked();
    // Radio(f) is used without a null test, so each format ViewerCnvFormats returns needs a row in
    // kRows.
    for (TViewerCnvFormat f : ViewerCnvFormats(Family))
        ViewerCnvSetChosen(Choice, f, Radio(f)->isChecked());
    // Stays empty unless the user format is chosen and an entry is selected.
    LfwSelected.clear();
    if (!FileBox)
        return;
    Choice.FormatUsrIdx = FileBox->currentIndex();
    const int idx = FileBox->currentIndex();
    // The box index serves for the list too, because UpdateFileBox fills both in the same order.
    if (Choice.bCnvUsr && idx >= 0 && idx < int(IniFileList.size()))
        LfwSelected = IniFileList[size_t(idx)].Path;
}

void TCnvSelectDlgForm::UpdateFileBox()
{
    IniFileList.clear();
    LfwSelected.clear();
    // LfwPath is set even when the family has no FileBox.
    LfwPath = SetupPath;
    AddSlashToPath(LfwPath);
    if (!FileBox)
        return;
    FileBox->clear();
    IniFileList = CNV_ReadIniFileList(LfwPath);
    for (const TVLCnvIniListItem& item : IniFileList)
        FileBox->addItem(item.FileName + QStringLiteral(" - ") + item.Name);
    FileBox->setCurrentIndex(FileBox->count() > 0 ? 0 : -1);
}

void TCnvSelectDlgForm::FormShow()
{
    // Reset first, so a field the load leaves untouched has its default and not the value of an
    // earlier showing.
    SetDefaults();
    LoadFromRegistry();
    SetData();
    RGroup->button(0)->setChecked(true);
    // OK overwrites CnvFrom and CnvTo, so the caller has to set them again before another showing,
    // or the pickers start from the previous result.
    ViewerSetPickers(Period.FromDate, Period.FromTime, ViewerCnvShownTime(CnvFrom, IsUTC));
    ViewerSetPickers(Period.ToDate, Period.ToTime, ViewerCnvShownTime(CnvTo, IsUTC));
    ViewerPaintPeriod(Period, false);
    UpdateFileBox();
    if (RadioUsr) {
        if (!IniFileList.empty()) {
            RadioUsr->setEnabled(true);
            const int idx = Choice.FormatUsrIdx;
            // The stored choice is a position, not a name: a stored 5 with only 3 files left falls
            // back to the first.
            FileBox->setCurrentIndex(idx >= 0 && idx < int(IniFileList.size()) ? idx : 0);
        } else {
            // With no user format file the stored choice is dropped, which can leave no format
            // checked.
            setRadio(TViewerCnvFormat::Usr, false);
            RadioUsr->setEnabled(false);
        }
    }
    // Needed even after setRadio: toggled does not fire when the checked state was already right.
    updateFileBoxEnabling();
    if (RadioLmx) {
        // Without the references a stored transfer choice is dropped: no format is
        // checked until the operator picks one.
        if (!IsAbstichOK)
            setRadio(TViewerCnvFormat::Lmx, false);
        RadioLmx->setEnabled(IsAbstichOK);
        BtnLmx->setVisible(!IsAbstichOK);
    }
}

void TCnvSelectDlgForm::updateFileBoxEnabling()
{
    // RadioUsr needs no test of its own, since both are created for the same format.
    if (FileBox)
        FileBox->setEnabled(RadioUsr->isChecked());
}

// On false, from may already have been converted; done passes local variables, so CnvFrom and
// CnvTo stay untouched.
bool TCnvSelectDlgForm::pickedPeriod(qint32& from, qint32& to) const
{
    const qint32 shownFrom = ViewerPickedLimn(Period.FromDate, Period.FromTime);
    const qint32 shownTo = ViewerPickedLimn(Period.ToDate, Period.ToTime);
    if (!ViewerCnvPickedTime(shownFrom, IsUTC, from) || !ViewerCnvPickedTime(shownTo, IsUTC, to)) {
        VLMessageDlg(kViewerCnvNoLocalTime, mtError, {mbOK}, 0);
        return false;
    }
    return true;
}

void TCnvSelectDlgForm::done(int r)
{
    if (r == mrOk) {
        qint32 from = 0;
        qint32 to = 2147483647;
        // An empty span is refused too, for example 10:00 to 10:00 on one day. Each failed check
        // returns without QDialog::done, so the dialog stays open with its entries.
        if (RGroup->checkedId() == 1) {
            // The span is judged as entered, before any change of zone.
            if (ViewerPickedLimn(Period.ToDate, Period.ToTime) <= ViewerPickedLimn(Period.FromDate, Period.FromTime)) {
                VLMessageDlg(kViewerFilterBadSpan, mtError, {mbOK}, 0);
                return;
            }
            if (!pickedPeriod(from, to))
                return;
        }
        // Reached only after all checks have passed; GetData must come before SaveToRegistry,
        // which stores Choice.
        GetData();
        CnvFrom = from;
        CnvTo = to;
        SaveToRegistry();
    }
    // After Abbruch, Choice still holds what FormShow loaded, so the caller has to go by the
    // dialog's result.
    QDialog::done(r);
}
