/*
 * Builds reusable pieces of dialogs: message boxes, button rows, pickers, a filtered name box, a
 * stepper, a paged wizard and groups of controls. The builders give widgets their parent and hand
 * them back as results, references or struct fields; a returned row layout has no owner until the
 * caller adds it. Initial values and checked states are left to the caller. In the wizard, AddPage
 * stores page and headline, and ShowPage switches both together.
 */
#include "ProbeFormParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ProbeRecordSetup.h"
#include "VLCtrlTablesGrid.h"
#include "VLEditComp.h"
#include "VLMessageBox.h"

void ProbeErrorBox(const QString& text)
{
    VLMessageDlg(text, mtError, {mbOK}, 0);
}

// Only Yes gives true; No and Cancel are both a refusal.
bool ProbeAskYes(const QString& text, bool confirmation)
{
    return VLMessageDlg(text, confirmation ? mtConfirmation : mtWarning, {mbYes, mbNo, mbCancel}, 0) == mrYes;
}

QLayout* ProbeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, const QString& okCaption)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok = new QPushButton(okCaption, dialog);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Abbruch"), dialog);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
    return row;
}

QLabel* ProbeTextLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
    l->setWordWrap(true);
    return l;
}

TDateTime ProbePickers(const QDateEdit* date, const QTimeEdit* time)
{
    const QTime t = time->time();
    // A TDateTime counts days, so the time becomes a fraction of one: 18:30:00 gives 66600 / 86400
    // = 0.7708. Milliseconds are left out.
    const TDateTime tod = (t.hour() * 3600.0 + t.minute() * 60.0 + t.second()) / 86400.0;
    return ProbePickerMoment(QDateToDateTime(date->date()), tod);
}

// Splits the moment over the two fields; a fraction of a second is lost when ProbePickers reads
// them back.
void ProbeSetPickers(QDateEdit* date, QTimeEdit* time, TDateTime moment)
{
    const QDateTime dt = DateTimeToQDateTime(moment);
    date->setDate(dt.date());
    time->setTime(dt.time());
}

QDateEdit* ProbeDatePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QTimeEdit* ProbeTimePicker(QWidget* parent, const char* name)
{
    auto* t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

// box must already be editable, as lineEdit() is null otherwise. The filter is a child of box and
// is deleted with it.
TProbeNameKeys::TProbeNameKeys(QComboBox* box, bool strict) : QObject(box), fStrict(strict)
{
    box->lineEdit()->installEventFilter(this);
}

bool TProbeNameKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Backspace and Enter carry a control character, so they pass the test below and reach
    // ProbeNameKey; they work only if it returns them unchanged.
    const QString text = k->text();
    // Keys without a character (arrows, Delete, Home) edit as usual.
    if (text.size() != 1 || k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Three outcomes: a null character drops the key, the same character goes on to the edit
    // untouched, and a different one is inserted in its place while the key itself is swallowed.
    const QChar c = ProbeNameKey(text.at(0), fStrict);
    if (c.isNull())
        return true;
    if (c == text.at(0))
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        edit->insert(QString(c));
    return true;
}

QComboBox* ProbeNameBox(QWidget* parent, const char* name, int maxLength, bool strict)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(maxLength);
    box->setMinimumWidth(260);
    new TProbeNameKeys(box, strict);
    return box;
}

TProbeUpDown::TProbeUpDown(QWidget* parent, const char* name, TVLEdit* edit, int min, int max)
    : QWidget(parent), Min(min), Max(max), fEdit(edit)
{
    setObjectName(QLatin1String(name));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (int by : {1, -1}) {
        auto* b = new QToolButton(this);
        b->setArrowType(by > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(18, 12);
        b->setAutoRepeat(true);
        b->setObjectName(by > 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
        connect(b, &QToolButton::clicked, this, [this, by] { Step(by); });
        v->addWidget(b);
    }
}

// The input is finished before the value is read, and the result is held in Min to Max. With 0 to
// 21600, a step up from 21600 stays there, and 30000 lands on 21600 in either direction.
void TProbeUpDown::Step(int by)
{
    fEdit->FinishInput();
    fEdit->SetInteger(qBound(Min, fEdit->ValueInteger() + by, Max));
}

TProbeWizard::TProbeWizard(QWidget* parent, const char* name, const QString& caption) : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    auto* top = new QVBoxLayout(this);
    Headline = new QLabel(this);
    Headline->setObjectName(QStringLiteral("LabelHeadline"));
    QFont f = Headline->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    Headline->setFont(f);
    top->addWidget(Headline);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Notebook"));
    top->addWidget(Pages, 1);
    auto* buttons = new QHBoxLayout;
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnPrev = new QPushButton(QStringLiteral("&Zurück"), this);
    BtnPrev->setObjectName(QStringLiteral("BtnPrev"));
    BtnNext = new QPushButton(QStringLiteral("&Weiter"), this);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnNext->setDefault(true);
    BtnNext->setAutoDefault(true);
    // Without auto-default, Enter keeps pressing Weiter while the focus is on one of these.
    for (QPushButton* b : {BtnCancel, BtnPrev})
        b->setAutoDefault(false);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    buttons->addWidget(BtnPrev);
    buttons->addWidget(BtnNext);
    // Must stay the last item of the top layout, where AddOKButton looks for it.
    top->addLayout(buttons);
    connect(BtnCancel, &QPushButton::clicked, this, &TProbeWizard::reject);
    connect(BtnPrev, &QPushButton::clicked, this, [this] { PrevClick(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { NextClick(); });
}

QPushButton* TProbeWizard::AddOKButton(const QString& caption)
{
    BtnOK = new QPushButton(caption, this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setAutoDefault(true);
    BtnOK->hide();
    // If the last item is not a horizontal layout, the cast gives null and the button stays
    // outside the layouts. Otherwise it stands to the right of Weiter.
    if (auto* row = qobject_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        row->addWidget(BtnOK);
    return BtnOK;
}

QVBoxLayout* TProbeWizard::AddPage(const char* name, const QString& caption, const QString& headline,
                                   const QString& text)
{
    auto* page = new QWidget(Pages);
    page->setObjectName(QLatin1String(name));
    page->setWindowTitle(caption);
    // The headline travels with its page as a dynamic property, from which ShowPage reads it.
    page->setProperty("Headline", headline);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(8, 8, 8, 8);
    if (!text.isEmpty())
        v->addWidget(ProbeTextLabel(page, text));
    // The index of a page is its place in the order of AddPage calls. Qt makes the first page
    // current by itself, but the headline stays empty until ShowPage is called.
    Pages->addWidget(page);
    return v;
}

int TProbeWizard::Page() const
{
    return Pages->currentIndex();
}

void TProbeWizard::ShowPage(int index)
{
    Pages->setCurrentIndex(index);
    // An index out of range leaves the current page, so its own headline is set again; before the
    // first AddPage there is no current page and the headline is left alone.
    if (QWidget* p = Pages->currentWidget())
        Headline->setText(p->property("Headline").toString());
}

// Abbruch, Escape and the close box meet here. An empty CancelQuestion() closes without asking;
// otherwise only Yes does. done(2) replaces QDialog::reject(), which would give 0.
void TProbeWizard::reject()
{
    const QString q = CancelQuestion();
    if (!q.isEmpty() && !ProbeAskYes(q, true))
        return;
    done(2);
}

// Edit, stepper and group box belong to page, the button group to owner; row only refers to them,
// so its pointers are valid only while those two live.
QHBoxLayout* ProbeMakeDeltaRow(QWidget* page, QObject* owner, TProbeDeltaRow& row)
{
    auto* layout = new QHBoxLayout;
    row.Edit = new TVLEdit(page);
    row.Edit->setObjectName(QStringLiteral("EditDelta"));
    row.Edit->SetEditType(etInteger);
    row.Edit->setMaximumWidth(80);
    row.UpDown = new TProbeUpDown(page, "UpDownDelta", row.Edit, 0, 21600);
    layout->addWidget(row.Edit);
    layout->addWidget(row.UpDown);
    row.Group = new QGroupBox(page);
    row.Group->setObjectName(QStringLiteral("GroupDeltaUnit"));
    auto* units = new QVBoxLayout(row.Group);
    row.Units = new QButtonGroup(owner);
    const char* unitNames[] = {"&Sekunden", "&Minuten", "&Stunden"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(unitNames[i]), row.Group);
        r->setObjectName(QStringLiteral("DeltaUnit%1").arg(i));
        // The ids 0, 1 and 2 stand for seconds, minutes and hours. No unit is checked yet, so
        // checkedId() gives -1 until one is.
        row.Units->addButton(r, i);
        units->addWidget(r);
    }
    layout->addWidget(row.Group);
    layout->addStretch();
    return layout;
}

QGroupBox* ProbeMakeMomentGroup(QWidget* page, const QString& title, const char* stem, const char* defaultName,
                                const QString& defaultText, const char* atName, const QString& atText,
                                TProbeMomentGroup& group)
{
    auto* box = new QGroupBox(title, page);
    box->setObjectName(QStringLiteral("Group") + QLatin1String(stem));
    auto* grid = new QGridLayout(box);
    group.Default = new QRadioButton(defaultText, box);
    group.Default->setObjectName(QLatin1String(defaultName));
    group.At = new QRadioButton(atText, box);
    group.At->setObjectName(QLatin1String(atName));
    const QByteArray s(stem);
    // With the stem "Start" the fields are EditStartDate and EditStartTime. The joined byte array
    // lives to the end of the call, long enough because the picker copies the text into its object
    // name.
    group.Date = ProbeDatePicker(box, ("Edit" + s + "Date").constData());
    group.Time = ProbeTimePicker(box, ("Edit" + s + "Time").constData());
    grid->addWidget(group.Default, 0, 0);
    grid->addWidget(group.At, 1, 0);
    grid->addWidget(group.Date, 1, 1);
    grid->addWidget(group.Time, 1, 2);
    return box;
}

void ProbeAddControlChoice(QVBoxLayout* layout, QWidget* page, TProbeControlChoice& choice)
{
    // The two exclude each other as children of page, and would do so with other radio buttons
    // placed directly on it.
    choice.Delta = new QRadioButton(QStringLiteral("&Fester Takt"), page);
    choice.Delta->setObjectName(QStringLiteral("RadioDelta"));
    choice.Table = new QRadioButton(QStringLiteral("&Tabelle"), page);
    choice.Table->setObjectName(QStringLiteral("RadioTable"));
    layout->addWidget(choice.Delta);
    layout->addWidget(choice.Table);
    layout->addStretch();
}

void ProbeAddTableRow(QVBoxLayout* layout, QWidget* page, TProbeTableRow& row)
{
    row.Grid = new TVLCtrlTablesGrid(page);
    row.Grid->setObjectName(QStringLiteral("TablesGrid"));
    // The file name column is the manager's.
    row.Grid->setColumnHidden(4, true);
    // The stretch of 1 gives spare height to the grid, not to the button row.
    layout->addWidget(row.Grid, 1);
    auto* buttons = new QHBoxLayout;
    row.Repeat = new QCheckBox(QStringLiteral("Nach Ablauf &wiederholen"), page);
    row.Repeat->setObjectName(QStringLiteral("TableRepeat"));
    row.Manager = new QPushButton(QStringLiteral("&Manager"), page);
    row.Manager->setObjectName(QStringLiteral("BtnTabManager"));
    row.Manager->setAutoDefault(false);
    buttons->addWidget(row.Repeat);
    buttons->addStretch();
    buttons->addWidget(row.Manager);
    layout->addLayout(buttons);
}
