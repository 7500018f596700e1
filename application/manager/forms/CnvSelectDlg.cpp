/*
 * Builds the selection dialog in code and moves one options record, fData, between the stored
 * settings and the widgets. Each showing runs FormShow(), which fills fData from the defaults and
 * the registry, spreads it over the widgets with SetData() and reads the user formats of SetupPath
 * anew. Nothing flows back until OK: done() checks the period, then GetData() collects the widgets
 * into fData and SaveToRegistry() stores it. The caller therefore sets NumOfRecords and SetupPath
 * before showing the dialog and reads the results after an accepted end.
 */
#include "CnvSelectDlg.h"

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
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ManagerVkDecl.h"
#include "VLDateTime.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLTime.h"

namespace {

// Makes the coloured heading strip above a section. A label leaves its background unpainted by
// default, so without the auto fill the Window colour set here would not show.
QLabel* band(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0x2A, 0x6E, 0xC0));
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(6, 2, 6, 2);
    return l;
}

// Checks or unchecks one of the exclusive format buttons; unchecking the checked one
// leaves none checked.
void setRadio(QRadioButton* b, bool checked)
{
    if (checked) {
        b->setChecked(true);
        return;
    }
    // A button that is already off needs nothing, and leaving here keeps the exclusivity switch
    // below to the one case that needs it.
    if (!b->isChecked())
        return;
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the exclusivity is
    // lifted for this one call and put back at once.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// Colours the input field of one picker. Only the Base colour is replaced, so the Button colour
// stays as it was and a later call with active false can still take the neutral colour from the
// widget's own palette.
void paintPicker(QWidget* w, bool active)
{
    QPalette p = w->palette();
    // Yellow (stored 0x00FFFF) while the period applies, the button face otherwise.
    p.setColor(QPalette::Base, active ? QColor(255, 255, 0) : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

}  // namespace

TCnvSelectDlgForm::TCnvSelectDlgForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CnvSelectDlgForm"));
    setWindowTitle(QStringLiteral("Messdaten-Konvertierung"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* main = new QVBoxLayout(this);
    // The dialog always takes the size its layout asks for, and the operator cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(band(this, "Panel5", QStringLiteral("Zielformat")));

    auto* formats = new QWidget(this);
    formats->setObjectName(QStringLiteral("Formats"));
    auto* grid = new QGridLayout(formats);
    auto* qdlHead = new QLabel(QStringLiteral("Sonden"), formats);
    qdlHead->setObjectName(QStringLiteral("Panel7"));
    qdlHead->setAlignment(Qt::AlignCenter);
    auto* wdlHead = new QLabel(QStringLiteral("WDL"), formats);
    wdlHead->setObjectName(QStringLiteral("Panel8"));
    wdlHead->setAlignment(Qt::AlignCenter);
    grid->addWidget(qdlHead, 0, 1);
    grid->addWidget(wdlHead, 0, 2);
    // Adds one target format in column 0. All these buttons share the parent formats, which makes
    // them one exclusive group. A change of target fires toggled for the old and the new button;
    // the handler reads the state afresh, so the second call does no harm. No format button is
    // checked during construction, so the handler cannot run before FileBox exists.
    auto radio = [&](const char* name, const QString& text, int row) {
        auto* b = new QRadioButton(text, formats);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, row, 0);
        connect(b, &QRadioButton::toggled, this, [this] { UpdateFileBoxEnabling(); });
        return b;
    };
    // Adds a button that reports its action name through OnOptions. The callback is looked up at
    // the click, so the caller may set it after construction, and without one the click does
    // nothing. The name is captured by value because the local string is gone when the click
    // comes.
    auto button = [&](const char* name, const QString& text, int row, int column, const char* action) {
        auto* b = new QPushButton(text, formats);
        b->setObjectName(QLatin1String(name));
        // In a dialog a push button would otherwise become the default while it has the focus;
        // this way Enter stays with OK.
        b->setAutoDefault(false);
        grid->addWidget(b, row, column);
        const QString a = QLatin1String(action);
        connect(b, &QPushButton::clicked, this, [this, a] {
            if (OnOptions)
                OnOptions(a);
        });
        return b;
    };
    // Fills the WDL column of a format that has no options button there, as in rows 2 and 5.
    auto notPossible = [&](const char* name, int row) {
        auto* l = new QLabel(QStringLiteral("nicht möglich"), formats);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0, 0));
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        grid->addWidget(l, row, 2);
        return l;
    };
    RadioTxt = radio("RadioTxt", QStringLiteral("&Standard Textformat"), 1);
    BtnOptTxtQDL = button("BtnOptTxtQDL", QStringLiteral("&Einstellungen"), 1, 1, "OptionsCnvTxtQDL");
    BtnOptTxtWDL = button("BtnOptTxtWDL", QStringLiteral("&Einstellungen"), 1, 2, "OptionsCnvTxtWDL");
    RadioLmx = radio("RadioLmx", QStringLiteral("&Lamarix Transferformat"), 2);
    BtnOptLamarixQDL = button("BtnOptLamarixQDL", QStringLiteral("Einstellungen"), 2, 1, "OptionsCnvLmxQDL");
    Panel4 = notPossible("Panel4", 2);
    RadioXls = radio("RadioXls", QStringLiteral("E&xcel "), 3);
    BtnOptExcelQDL = button("BtnOptExcelQDL", QStringLiteral("Einstellungen"), 3, 1, "OptionsCnvXlsQDL");
    BtnOptExcelWDL = button("BtnOptExcelWDL", QStringLiteral("Einstellungen"), 3, 2, "OptionsCnvXlsWDL");
    RadioHpc = radio("RadioHpc", QStringLiteral("&Hydra Textformat "), 4);
    BtnOptHpcQDL = button("BtnOptHpcQDL", QStringLiteral("&Einstellungen"), 4, 1, "OptionsCnvHpcQDL");
    BtnOptHpcWDL = button("BtnOptHpcWDL", QStringLiteral("&Einstellungen"), 4, 2, "OptionsCnvHpcWDL");
    RadioUsr = radio("RadioUsr", QStringLiteral("&Eigenes Format"), 5);
    BtnOptUsrQDL = button("BtnOptUsrQDL", QStringLiteral("Einstellungen"), 5, 1, "OptionsCnvUsrQDL");
    Panel6 = notPossible("Panel6", 5);
    FileBox = new QComboBox(formats);
    FileBox->setObjectName(QStringLiteral("FileBox"));
    FileBox->setEditable(false);
    // UpdateFileBoxEnabling() opens the box while RadioUsr is checked; at the start no target is.
    FileBox->setEnabled(false);
    FileBox->setMinimumWidth(360);
    grid->addWidget(FileBox, 6, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    main->addWidget(formats);

    main->addWidget(band(this, "Panel1", QStringLiteral("Optionen")));
    auto* options = new QHBoxLayout;
    auto* rgroup = new QGroupBox(QStringLiteral("Daten"), this);
    rgroup->setObjectName(QStringLiteral("RGroup"));
    auto* rcolumn = new QVBoxLayout(rgroup);
    RGroupAll = new QRadioButton(QStringLiteral("&Alle Daten"), rgroup);
    RGroupAll->setObjectName(QStringLiteral("RGroupAll"));
    RGroupPeriod = new QRadioButton(QStringLiteral("von &Zeitraum"), rgroup);
    RGroupPeriod->setObjectName(QStringLiteral("RGroupPeriod"));
    // Checked before the signal is connected: RGroupClick() uses the four pickers, whose pointers
    // are not set until further down.
    RGroupAll->setChecked(true);
    rcolumn->addWidget(RGroupAll);
    rcolumn->addWidget(RGroupPeriod);
    rcolumn->addStretch(1);
    // One connection is enough for both buttons. They exclude each other, so choosing either one
    // toggles RGroupAll, and RGroupClick() then reads which one is checked.
    connect(RGroupAll, &QRadioButton::toggled, this, [this] { RGroupClick(); });
    options->addWidget(rgroup);

    GroupFromTo = new QGroupBox(QStringLiteral("Zeitraum"), this);
    GroupFromTo->setObjectName(QStringLiteral("GroupFromTo"));
    auto* period = new QGridLayout(GroupFromTo);
    // Builds one row of the period, a date and a time field. The two fields come back through the
    // pointer references, so the same code fills the "von" and the "bis" members.
    auto picker = [&](const char* dateName, const char* timeName, QDateEdit*& date, QTimeEdit*& time, int row,
                      const QString& text) {
        date = new QDateEdit(GroupFromTo);
        date->setObjectName(QLatin1String(dateName));
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setCalendarPopup(true);
        date->setDateRange(QDate(1900, 1, 1), QDate(2060, 12, 31));
        time = new QTimeEdit(GroupFromTo);
        time->setObjectName(QLatin1String(timeName));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        period->addWidget(new QLabel(text, GroupFromTo), row, 0);
        period->addWidget(date, row, 1);
        period->addWidget(time, row, 2);
    };
    picker("EditFromDate", "EditFromTime", EditFromDate, EditFromTime, 0, QStringLiteral("von"));
    picker("EditToDate", "EditToTime", EditToDate, EditToTime, 1, QStringLiteral("bis"));
    options->addWidget(GroupFromTo, 1);
    main->addLayout(options);

    auto check = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QLatin1String(name));
        main->addWidget(c);
        return c;
    };
    CheckBoxOverwrite = check("CheckBoxOverwrite", QStringLiteral("&Vorhandene Dateien ohne Nachfrage überschreiben"));
    CheckBoxSkip = check("CheckBoxSkip", QStringLiteral("&Ungeeignete oder fehlerhafte Daten überspringen"));
    CheckBoxViewAfterExec = check("CheckBoxViewAfterExec", QStringLiteral("A&nsicht nach Ausführung"));
    CheckBoxViewAfterExec->setChecked(true);

    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // Abbruch ends with 2, which differs from both QDialog::Accepted (1) and QDialog::Rejected
    // (0). reject() uses the same value, so the caller sees one result for either way of giving
    // up.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    main->addLayout(buttons);
    // Fills fData alone, so that the accessors have defined values before the first showing. The
    // widgets get theirs in FormShow().
    SetDefaults();
}

TCnvSelectDlgForm::~TCnvSelectDlgForm() = default;

void TCnvSelectDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Loading again then would throw away what the operator has entered.
    if (!e->spontaneous())
        FormShow();
}

void TCnvSelectDlgForm::FormShow()
{
    setWindowTitle(QStringLiteral("Messdaten-Konvertierung von ") + QString::number(NumOfRecords) +
                   QStringLiteral(" Aufzeichnungen"));
    // The order matters: the defaults go in first because they would otherwise overwrite the
    // stored values, and SetData() needs both.
    SetDefaults();
    LoadFromRegistry();
    SetData();
    // Refills FileBox and selects its first entry, so the index that SetData() has just set is
    // lost. The stored one is still in fData and is applied again below.
    UpdateFileBox();
    if (!IniFileList.empty()) {
        RadioUsr->setEnabled(true);
        const int idx = fData.FormatUsrIdx;
        // The folder may have changed since the index was stored. With two formats a stored 1 is
        // kept, while a stored 3 or -1 falls back to entry 0.
        FileBox->setCurrentIndex(idx >= 0 && idx < int(IniFileList.size()) ? idx : 0);
    } else {
        // Without any format the stored choice of a user format cannot hold. It is taken back
        // here, which leaves no target checked until the operator picks one.
        setRadio(RadioUsr, false);
        RadioUsr->setEnabled(false);
    }
    // The suite ships no formats: an empty choice says where one is made.
    const QString none = IniFileList.empty() ? QString::fromUtf8("Eigene Formate legen Sie in den Grundeinstellungen "
                                                                 "unter \"Konvertierungs-Formate\" an.")
                                             : QString();
    FileBox->setPlaceholderText(IniFileList.empty() ? QStringLiteral("Kein eigenes Format vorhanden") : QString());
    FileBox->setToolTip(none);
    RadioUsr->setToolTip(none);
    // Called directly because setting a radio button to the state it already has emits no toggled
    // signal.
    UpdateFileBoxEnabling();
}

// The leading :: selects the free function of the same name. Without it the call would find this
// method, which takes no argument, and would not compile. The load and save methods below do the
// same.
void TCnvSelectDlgForm::SetDefaults()
{
    ::SetDefaults(fData);
}

void TCnvSelectDlgForm::LoadFromRegistry()
{
    ::LoadFromRegistry(QString(VLMng::KeyManager), fData);
}

bool TCnvSelectDlgForm::SaveToRegistry() const
{
    return ::SaveToRegistry(QString(VLMng::KeyManager), fData);
}

// Writes fData into the widgets; GetData() is the way back.
void TCnvSelectDlgForm::SetData()
{
    CheckBoxOverwrite->setChecked(fData.OverwriteFlag);
    CheckBoxSkip->setChecked(fData.SkipFlag);
    CheckBoxViewAfterExec->setChecked(fData.ViewFlag);
    // In this order, so that of several stored targets the last one stays checked.
    setRadio(RadioTxt, fData.bCnvTxt);
    setRadio(RadioLmx, fData.bCnvLmx);
    setRadio(RadioXls, fData.bCnvXls);
    setRadio(RadioUsr, fData.bCnvUsr);
    setRadio(RadioHpc, fData.bCnvHpc);
    // This checks against the entries of the previous showing, as the box has not been refilled
    // yet. FormShow() makes the final choice.
    FileBox->setCurrentIndex(fData.FormatUsrIdx < FileBox->count() ? fData.FormatUsrIdx : -1);
    (fData.AllFlag ? RGroupAll : RGroupPeriod)->setChecked(true);
    ShowPickedTime(fData.CnvFrom, EditFromDate, EditFromTime);
    ShowPickedTime(fData.CnvTo, EditToDate, EditToTime);
    // Needed even though the radio buttons are connected: if RGroupAll was already checked, as on
    // a first showing with all data, no signal comes and the pickers would keep their initial
    // colour and enabling.
    RGroupClick();
}

// Collects the widgets into fData and sets LfwSelected. The period is taken over even when all
// data is chosen, so the stored dates come back at the next showing.
void TCnvSelectDlgForm::GetData()
{
    fData.OverwriteFlag = CheckBoxOverwrite->isChecked();
    fData.SkipFlag = CheckBoxSkip->isChecked();
    fData.ViewFlag = CheckBoxViewAfterExec->isChecked();
    fData.AllFlag = RGroupIndex() == 0;
    fData.bCnvTxt = RadioTxt->isChecked();
    fData.bCnvLmx = RadioLmx->isChecked();
    fData.bCnvXls = RadioXls->isChecked();
    fData.bCnvUsr = RadioUsr->isChecked();
    fData.bCnvHpc = RadioHpc->isChecked();
    fData.FormatUsrIdx = FileBox->currentIndex();
    const int idx = FileBox->currentIndex();
    // The row in the box is also the index into IniFileList. The path is filled whenever an entry
    // is current, whatever target is checked, and is empty when the box has none.
    LfwSelected = idx >= 0 && idx < int(IniFileList.size()) ? IniFileList[size_t(idx)].Path : QString();
    fData.CnvFrom = PickedTime(EditFromDate, EditFromTime);
    fData.CnvTo = PickedTime(EditToDate, EditToTime);
}

// Reads the user formats of SetupPath again, so formats added or removed between two showings are
// noticed. Clearing LfwSelected keeps the path of an earlier run from surviving an Abbruch.
void TCnvSelectDlgForm::UpdateFileBox()
{
    IniFileList.clear();
    FileBox->clear();
    LfwSelected.clear();
    LfwPath = SetupPath;
    AddSlashToPath(LfwPath);
    IniFileList = CNV_ReadIniFileList(LfwPath);
    // Entries are added in the order of IniFileList. GetData() relies on equal positions, so the
    // box must not be sorted or given extra rows by itself.
    for (const TVLCnvIniListItem& item : IniFileList)
        FileBox->addItem(item.FileName + QStringLiteral(" - ") + item.Name);
    FileBox->setCurrentIndex(FileBox->count() > 0 ? 0 : -1);
}

void TCnvSelectDlgForm::UpdateFileBoxEnabling()
{
    FileBox->setEnabled(RadioUsr->isChecked());
}

// Gives 0 for all data and 1 for the period, the values that GetData(), RGroupClick() and done()
// test for.
int TCnvSelectDlgForm::RGroupIndex() const
{
    return RGroupPeriod->isChecked() ? 1 : 0;
}

void TCnvSelectDlgForm::RGroupClick()
{
    const bool period = RGroupIndex() != 0;
    GroupFromTo->setEnabled(period);
    // The casts give the braced list one common element type; with date and time fields mixed it
    // could not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(EditFromDate), static_cast<QWidget*>(EditFromTime),
                       static_cast<QWidget*>(EditToDate), static_cast<QWidget*>(EditToTime)})
        paintPicker(w, period);
}

// Joins the two fields into one time value by adding the time of day to the day. Only hours,
// minutes and seconds go in, so the result is exact to the second that the time field displays.
qint32 TCnvSelectDlgForm::PickedTime(const QDateEdit* date, const QTimeEdit* time) const
{
    const TDateTime day = QDateToDateTime(date->date());
    const QTime t = time->time();
    return qint32(TIME_GetLimnTime(day + EncodeTime(t.hour(), t.minute(), t.second())));
}

void TCnvSelectDlgForm::ShowPickedTime(qint32 limnTime, QDateEdit* date, QTimeEdit* time)
{
    // The opposite way to PickedTime(). The cast reads the stored signed value as unsigned, so a
    // negative number such as -1 goes in as 4294967295.
    const TDateTime dt = TIME_GetWin32Time(quint32(limnTime));
    date->setDate(DateTimeToQDate(dt));
    time->setTime(DateTimeToQTime(dt));
}

// Every end of the dialog passes here. An accepted one is checked first and then stored; any other
// result closes the dialog with fData as FormShow() loaded it.
void TCnvSelectDlgForm::done(int r)
{
    if (r == QDialog::Accepted) {
        // The end must lie after the start. Equal times are refused too: from 08:00:00 to 08:00:00
        // on the same day gives the message. With all data chosen the dates are not looked at.
        if (RGroupIndex() == 1 &&
            PickedTime(EditToDate, EditToTime) <= PickedTime(EditFromDate, EditFromTime)) {
            VLMessageDlg(QStringLiteral("Der angegebene Zeitraum ist ungültig !"), mtError, {mbOK}, 0);
            // Returning without QDialog::done() keeps the dialog open with its entries, so the
            // operator can correct them.
            return;
        }
        // Must come before the saving, which writes fData and not the widgets.
        GetData();
        SaveToRegistry();
    }
    QDialog::done(r);
}

// Escape and the window's close button arrive here. They would otherwise end with
// QDialog::Rejected instead of the value of Abbruch.
void TCnvSelectDlgForm::reject()
{
    done(2);
}
