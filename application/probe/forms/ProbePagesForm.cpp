/*
 * Builds the recording, location, alarm and admin pages and later fills them by name. The builders
 * give the controls that change an object name, and ProbeApplyPageCtrl finds a control by that
 * name and applies the fields set in a change record, so a renamed control is no longer reached.
 * Buttons and the check box act through actions that the caller's lookup returns. The two well
 * pictures are filled separately, by copying a set of fields and asking for a repaint.
 */
#include "ProbePagesForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ProbeAlarmPage.h"
#include "ProbeFollow.h"
#include "ProbeValues.h"
#include "VLGridCtrl.h"
#include "VLGroundWater.h"
#include "VLPictures.h"
#include "VLThresholdView.h"

namespace {

// Takes red, green and blue and leaves the alpha byte out, so 0xFFFF00 is an opaque yellow
// although its top byte is zero.
QColor rgb(QRgb c)
{
    return QColor(qRed(c), qGreen(c), qBlue(c));
}

QLabel* label(QWidget* parent, const QString& name, const QString& text = QString(), bool bold = false)
{
    auto* l = new QLabel(text, parent);
    // Captions that stay fixed are made without a name and so cannot be found by
    // ProbeApplyPageCtrl.
    if (!name.isEmpty())
        l->setObjectName(name);
    // Plain text keeps a value that contains angle brackets from being read as markup.
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// A title panel: bold, larger, framed.
QLabel* title(QWidget* parent, const QString& name)
{
    QLabel* l = label(parent, name, QString(), true);
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 3);
    l->setFont(f);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumHeight(30);
    l->setContentsMargins(8, 2, 8, 2);
    return l;
}

QFrame* panel(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

void fill(QWidget* w, QRgb back)
{
    // Without this the frame would keep its parent's background and the palette's colour would not
    // show.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, rgb(back));
    w->setPalette(p);
}

QPushButton* actionButton(QWidget* parent, const QString& name, QAction* a, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // The button is built even without an action; a click then triggers nothing.
    if (a)
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    ProbeFollowAction(b, a);
    return b;
}

// Caption and value label in one row of a grid.
void row(QGridLayout* g, int r, const QString& caption, QLabel* value, const QString& after = QString())
{
    // The caption has no parent yet. It gets one from the layout: at once when the grid already
    // belongs to a widget, otherwise when the grid is added to a page's layout.
    g->addWidget(label(nullptr, QString(), caption), r, 0);
    g->addWidget(value, r, 1);
    if (!after.isEmpty())
        g->addWidget(label(nullptr, QString(), after), r, 2);
}

}  // namespace

// Builds the alarm page of one sensor. The name function turns a role such as "LabelThrHigh" into
// the object name, so several such pages can live in one window with distinct names. It is called
// only while the page is being built, so it may refer to the caller's local variables. The three
// actions may be null.
QWidget* ProbeAlarmSubPageForm(QWidget* parent, const std::function<QString(const char*)>& name, QAction* set,
                               QAction* activate, QAction* erase)
{
    auto* tab = new QWidget(parent);
    auto* v = new QVBoxLayout(tab);

    QFrame* status = panel(tab, name("PanelThrStatus"));
    fill(status, 0xFFFF00);
    auto* sl = new QGridLayout(status);
    sl->addWidget(label(status, name("LabelThrStatus"), QString(), true), 0, 0);
    sl->addWidget(label(status, name("LabelThrStatus2")), 1, 0);
    sl->addWidget(label(status, name("LabelThrBtnMode"), QString(), true), 0, 1);
    sl->addWidget(label(status, name("LabelThrBtnMode2")), 1, 1);
    // An explicit hide lasts when the page itself is shown; the panel appears only when it is made
    // visible by name.
    status->hide();
    v->addWidget(status);

    QFrame* header = panel(tab, name("PanelThrHeader"));
    auto* hl = new QHBoxLayout(header);
    hl->addWidget(label(header, name("LabelThrHeader"), QStringLiteral("Keine Alarmfunktion programmiert"), true), 1);
    hl->addWidget(actionButton(header, name("BtnThrSet"), set, QStringLiteral("&Programmieren")));
    v->addWidget(header);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(16);
    // One line per grid row: the fixed caption, the name of the middle label and the name of the
    // bold value label. The loop bound below must match the number of lines.
    const struct {
        const char* Caption;
        const char* Mode;
        const char* Value;
    } rows[] = {{"Oberer Grenzwert:", "LabelThrHighMode", "LabelThrHigh"},
                {"Aktueller Messwert:", "LabelThrActualMode", "LabelThrActual"},
                {"Unterer Grenzwert:", "LabelThrLowMode", "LabelThrLow"},
                {"Freigabemodus:", "LabelThrMode3", "LabelThrMode4"}};
    for (int r = 0; r < 4; ++r) {
        g->addWidget(label(tab, QString(), QString::fromUtf8(rows[r].Caption)), r, 0);
        g->addWidget(label(tab, name(rows[r].Mode)), r, 1);
        g->addWidget(label(tab, name(rows[r].Value), QString(), true), r, 2);
    }
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    // A label serves as the container here: its own text stands at the left, and the layout inside
    // it, led by a stretch, puts the button at the right. Being a QLabel, it can take a new text
    // through ProbeApplyPageCtrl.
    QLabel* panelActivate = label(tab, name("PanelThrActivate"), QString(), true);
    panelActivate->setFrameShape(QFrame::StyledPanel);
    panelActivate->setMinimumHeight(40);
    panelActivate->setContentsMargins(8, 0, 8, 0);
    auto* al = new QHBoxLayout(panelActivate);
    al->addStretch(1);
    al->addWidget(actionButton(panelActivate, name("BtnThrActivate"), activate, QStringLiteral("A&ktivieren")));
    v->addWidget(panelActivate);

    QFrame* panelErase = panel(tab, name("PanelThrErase"));
    auto* el = new QHBoxLayout(panelErase);
    el->addWidget(label(panelErase, QString(), QStringLiteral("Alarmfunktion löschen")), 1);
    el->addWidget(actionButton(panelErase, name("BtnThrErase"), erase, QStringLiteral("&Löschen")));
    v->addWidget(panelErase);
    v->addStretch(1);
    return tab;
}

// Builds the four pages on the given widgets and then couples the check box of the location page
// to its action. The coupling comes last because it looks up the box that BuildLocation creates.
TProbePagesForm::TProbePagesForm(QWidget* recording, QWidget* location, QWidget* alarm, QWidget* admin,
                                 TVLTarget& target, TActionOf action)
{
    BuildRecording(recording, target);
    BuildLocation(location);
    BuildAlarm(alarm, action);
    BuildAdmin(admin);
    // With no lookup function, or none of this name found, the check box stays without a
    // connection.
    if (QAction* a = action ? action(QStringLiteral("OptionsTOCSection")) : nullptr) {
        auto* box = location->findChild<QCheckBox*>(QStringLiteral("CheckBoxTOCSection"));
        // clicked is sent for the operator's clicks and not for setChecked, so sync below cannot
        // trigger the action again. A toggled signal here would make a loop.
        QObject::connect(box, &QCheckBox::clicked, a, &QAction::trigger);
        auto sync = [box, a] { box->setChecked(a->isChecked()); };
        // The first call takes over the action's present state; after that the box follows the
        // action's changes.
        sync();
        // The box is the context of the connection, so the connection ends with the box.
        QObject::connect(a, &QAction::changed, box, sync);
    }
}

void TProbePagesForm::BuildRecording(QWidget* page, TVLTarget& target)
{
    auto* v = new QVBoxLayout(page);
    v->addWidget(title(page, QStringLiteral("LabelRecName")));
    fPagesRec = new QTabWidget(page);
    fPagesRec->setObjectName(QStringLiteral("PagesRec"));
    v->addWidget(fPagesRec, 1);

    auto* data = new QWidget(fPagesRec);
    data->setObjectName(QStringLiteral("TabRecAll"));
    auto* g = new QGridLayout(data);
    g->setHorizontalSpacing(16);
    // Value labels are bold and belong to the data tab; the name is what ProbeApplyPageCtrl looks
    // for.
    auto value = [data](const char* name) { return label(data, QLatin1String(name), QString(), true); };
    row(g, 0, QStringLiteral("Status"), value("LabelStatus"));
    row(g, 1, QStringLiteral("Systemzeit (Sonde)"), value("LabelSystime"));
    row(g, 2, QStringLiteral("Programmiert von"), value("LabelUser"));
    row(g, 3, QStringLiteral("Speicherart"), value("LabelMemType"));
    row(g, 4, QStringLiteral("Enthalten"), value("LabelNumOfRec"), QStringLiteral("Mess-Datensätze in Datenlogger"));
    // This row is put together by hand because its caption needs a name of its own, which the row
    // helper does not give.
    g->addWidget(label(data, QStringLiteral("LabelFree"), QStringLiteral("noch frei maximal")), 5, 0);
    g->addWidget(value("LabelFreeOfRec"), 5, 1);
    g->addWidget(label(data, QString(), QStringLiteral("Mess-Datensätze in Datenlogger")), 5, 2);
    row(g, 6, QStringLiteral("Laufende Nummer"), value("LabelRecIndex"));
    row(g, 7, QStringLiteral("Kompatibilitäsmodus"), value("LabelV7x"));
    row(g, 8, QStringLiteral("Erster Datensatz"), value("LabelTimeFirst"));
    row(g, 9, QStringLiteral("Letzter Datensatz"), value("LabelTimeLast"));
    g->setColumnStretch(3, 1);
    // The empty row 10 takes the spare height and the empty column 3 the spare width, so the rows
    // stay together at the top left.
    g->setRowStretch(10, 1);
    fPagesRec->addTab(data, QStringLiteral("&Daten"));

    auto* sen = new QWidget(fPagesRec);
    sen->setObjectName(QStringLiteral("TabRecSen"));
    auto* sv = new QVBoxLayout(sen);
    auto* mask = new QListWidget(sen);
    mask->setObjectName(QStringLiteral("ListBoxSenMask"));
    // The list only shows which entries are checked; ProbeApplyPageCtrl fills it with items that
    // cannot be ticked by hand.
    mask->setSelectionMode(QAbstractItemView::NoSelection);
    sv->addWidget(mask);
    fPagesRec->addTab(sen, QStringLiteral("S&ensoren"));

    auto* ctrl = new QWidget(fPagesRec);
    ctrl->setObjectName(QStringLiteral("TabRecCtrl"));
    auto* cv = new QVBoxLayout(ctrl);
    auto* grid = new TVLGridCTRL(ctrl);
    grid->setObjectName(QStringLiteral("GridCTRL"));
    // The grid keeps a pointer to the device, which must therefore outlive it.
    grid->Target = &target;
    grid->Images = &VLCtrlGridImages();
    cv->addWidget(grid, 1);
    auto* times = new QGridLayout;
    row(times, 0, QStringLiteral("Systemzeit"), label(ctrl, QStringLiteral("LabelSysTimeCtrl"), QString(), true));
    row(times, 1, QStringLiteral("Nächste Messsung"), label(ctrl, QStringLiteral("LabelControlTime"), QString(), true));
    times->setColumnStretch(2, 1);
    // The labels of this grid get their parent here, as the grid was filled before it belonged to
    // a widget.
    cv->addLayout(times);
    fPagesRec->addTab(ctrl, QStringLiteral("&Steuerung"));
}

void TProbePagesForm::BuildLocation(QWidget* page)
{
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(title(page, QStringLiteral("LabelRecName2")));
    left->addWidget(title(page, QStringLiteral("LabelTSName")));
    left->addWidget(title(page, QStringLiteral("LabelMPName")));
    QFrame* data = panel(page, QStringLiteral("PanelMPData"));
    auto* g = new QGridLayout(data);
    g->setHorizontalSpacing(16);
    auto value = [data](const char* name) { return label(data, QLatin1String(name), QString(), true); };
    row(g, 0, QStringLiteral("ROK über NN."), value("LabelROK"));
    row(g, 1, QStringLiteral("GOK über NN."), value("LabelGOK"));
    row(g, 2, QStringLiteral("Mittlere Dichte"), value("LabelMPDensity"));
    row(g, 3, QStringLiteral("Neigungswinkel"), value("LabelMPAngle"));
    row(g, 4, QStringLiteral("Abstich"), value("LabelIsTOCDefined"));
    QLabel* info = label(data, QStringLiteral("LabelTOCInfotext"),
                         QStringLiteral("Abschnittsweise gilt jede Abstichmessung bis zur nächsten."));
    info->setWordWrap(true);
    g->addWidget(info, 5, 0, 1, 2);
    auto* box = new QCheckBox(QStringLiteral("Abstichwerte abschnittsweise berechnen"), data);
    // The constructor looks for the box under this name, so the two must be changed together.
    box->setObjectName(QStringLiteral("CheckBoxTOCSection"));
    g->addWidget(box, 6, 0, 1, 2);
    g->setColumnStretch(1, 1);
    left->addWidget(data);
    left->addStretch(1);
    // The left column takes the spare width; the picture at the right keeps at least the 280
    // pixels set below.
    h->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    fWater = new TVLGroundWater(page);
    fWater->setObjectName(QStringLiteral("Water"));
    fWater->setMinimumWidth(280);
    fPanelWater = label(page, QStringLiteral("PanelWater"), QString(), true);
    QPalette red = fPanelWater->palette();
    // Red is the label's starting colour; a change record with a FontColor replaces it.
    red.setColor(QPalette::WindowText, Qt::red);
    fPanelWater->setPalette(red);
    right->addWidget(fWater, 1);
    right->addWidget(fPanelWater);
    h->addLayout(right);
}

void TProbePagesForm::BuildAlarm(QWidget* page, const TActionOf& action)
{
    auto* h = new QHBoxLayout(page);
    fAlarmPages = new QTabWidget(page);
    fAlarmPages->setObjectName(QStringLiteral("PageControlAlarm"));
    h->addWidget(fAlarmPages, 1);
    // Without a lookup function each button gets a null action, which actionButton accepts.
    auto act = [&action](const QString& n) { return action ? action(n) : nullptr; };
    for (int i = 0; i < 8; ++i) {
        // Names count from 0 and captions from 1. For i = 2 the prefix is "SN2", the high limit's
        // label is "SN2LabelThrHigh", the actions end in "SN2", and the tab reads "Sensor 3" with
        // 3 as its shortcut.
        const QString sn = QStringLiteral("SN%1").arg(i);
        QWidget* tab = ProbeAlarmSubPageForm(
            fAlarmPages, [&sn](const char* role) { return sn + QLatin1String(role); },
            act(QStringLiteral("SetAlarmForSN%1").arg(i)), act(QStringLiteral("ActivateAlarmSN%1").arg(i)),
            act(QStringLiteral("EraseAlarmSN%1").arg(i)));
        tab->setObjectName(QStringLiteral("TabAlarmSN%1").arg(i));
        fAlarmPages->addTab(tab, QStringLiteral("Sensor &%1").arg(i + 1));
    }
    auto* options = new QWidget(fAlarmPages);
    options->setObjectName(QStringLiteral("TabAlarmOptions"));
    auto* ov = new QVBoxLayout(options);
    ov->addWidget(label(options, QStringLiteral("LabelAlarmPortOption"), QString(), true));
    auto* oh = new QHBoxLayout;
    oh->addWidget(actionButton(options, QStringLiteral("BtnAlarmPortOptions"), act(QStringLiteral("SetAlarmPortOptions")),
                               QStringLiteral("&Erweiterte Einstellungen")));
    oh->addStretch(1);
    ov->addLayout(oh);
    ov->addStretch(1);
    // Added after the loop, so the options are the ninth tab, at index 8.
    fAlarmPages->addTab(options, QStringLiteral("&Optionen Alarm"));

    fThreshold = new TVLThresholdView(page);
    fThreshold->setObjectName(QStringLiteral("ThresholdView"));
    fThreshold->setMinimumWidth(400);
    // The threshold values as the level's value is shown: dark text on the line colour.
    fThreshold->ColorThrBK = fThreshold->ColorThr;
    fThreshold->ColorThrFont = clBlack;
    h->addWidget(fThreshold);
}

void TProbePagesForm::BuildAdmin(QWidget* page)
{
    // The page may come with a vertical layout of its own, which is then extended; a page without
    // a layout gets a new one.
    auto* v = qobject_cast<QVBoxLayout*>(page->layout());
    if (!v)
        v = new QVBoxLayout(page);
    auto* g = new QGridLayout;
    const std::pair<const char*, const char*> labels[] = {
        {"RecStatus", "LabelAdminRecStatus"}, {"ErrStatus", "LabelAdminErrStatus"}, {"SenStatus", "LabelAdminSenStatus"},
        {"Flags", "LabelAdminFlags"},         {"Record", "LabelRecNo"},             {"Access", "LabelAccNo"}};
    int r = 0;
    for (const auto& [caption, name] : labels)
        row(g, r++, QLatin1String(caption), label(page, QLatin1String(name), QString(), true));
    g->setColumnStretch(2, 1);
    // Inserting before the last item keeps the end of an existing layout in place. With three
    // items a, b, c the grid goes to index 2 and the list below to index 3, which gives a, b,
    // grid, list, c.
    v->insertLayout(v->count() - 1, g);
    fAdminGrp = new QListWidget(page);
    fAdminGrp->setObjectName(QStringLiteral("AdminListBoxGrp"));
    v->insertWidget(v->count() - 1, fAdminGrp, 1);
}

// Applies one change record to the first widget below root that has the record's name, and returns
// false when there is none. Fields that are not set leave the widget as it is, so a record may
// carry a single change. Text, items and rows also depend on the widget's type: a field that does
// not fit the type is ignored.
bool ProbeApplyPageCtrl(QWidget* root, const TProbePageCtrl& c)
{
    QWidget* w = root->findChild<QWidget*>(c.Name);
    if (!w)
        return false;
    // A sub-page of a page control: its caption and whether its tab shows.
    QWidget* stack = w->parentWidget();
    // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the grandparent
    // of a page. That is why the parent's parent is tested.
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
        const int i = tabs->indexOf(w);
        // Only a page itself has an index.
        if (i >= 0) {
            if (c.Text)
                tabs->setTabText(i, *c.Text);
            if (c.Visible)
                tabs->setTabVisible(i, *c.Visible);
            // A tab page is finished here: the record's caption and visibility go to the tab,
            // while its colours, font and enabled state are not used. Visibility must go through
            // the tab, since the stacked widget decides which page is shown.
            return true;
        }
    }
    if (c.Text) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(*c.Text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(*c.Text);
    }
    // The palette is copied, changed and set back, so its other colours are kept.
    if (c.FontColor || c.BackColor) {
        QPalette p = w->palette();
        if (c.FontColor) {
            p.setColor(QPalette::WindowText, rgb(*c.FontColor));
            // Labels draw their text with WindowText and buttons with ButtonText; setting both
            // covers either type.
            p.setColor(QPalette::ButtonText, rgb(*c.FontColor));
        }
        if (c.BackColor) {
            // A label or frame shows its Window colour only when it fills its background.
            w->setAutoFillBackground(true);
            p.setColor(QPalette::Window, rgb(*c.BackColor));
        }
        w->setPalette(p);
    }
    // A size of 0 or less means no change. Bold is optional, so a set false switches bold off,
    // while an unset one leaves it.
    if (c.FontSize > 0 || c.Bold) {
        QFont f = w->font();
        if (c.FontSize > 0)
            f.setPointSize(c.FontSize);
        if (c.Bold)
            f.setBold(*c.Bold);
        w->setFont(f);
    }
    if (c.Items) {
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            list->clear();
            for (int i = 0; i < c.Items->size(); ++i) {
                auto* item = new QListWidgetItem(c.Items->at(i), list);
                // Enabled without the user-checkable flag: the check mark shows normally, but a
                // click does not change it.
                item->setFlags(Qt::ItemIsEnabled);
                // Checks may be shorter than Items, and the entries beyond its end are unchecked:
                // with three items and two checks, the third has no mark.
                item->setCheckState(i < c.Checks.size() && c.Checks.at(i) ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    // A negative count means no change to the grid, while 0 empties it.
    if (c.Rows >= 0) {
        if (auto* grid = qobject_cast<TVLCtrlGridView*>(w)) {
            grid->SetRowCount(c.Rows);
            // The selection is dropped after the new count, so none stays from the former rows.
            // The redraw follows even if the count is the same, because the contents may have
            // changed.
            grid->clearSelection();
            grid->Redraw();
        }
    }
    if (c.Enabled)
        w->setEnabled(*c.Enabled);
    if (c.Visible)
        w->setVisible(*c.Visible);
    return true;
}

namespace {

// Copies the well's fields into the base that both pictures share, so ProbeSetWellFields and
// ProbeSetThresholdFields cannot differ here. A new well field has to be added to this list to
// reach either picture.
void setWell(TVLWellProps& p, const TProbeWellFields& f)
{
    p.ExistPrs = f.fExistPrs;
    p.IsError = f.fIsError;
    p.IsTOCDefined = f.fIsTOCDefined;
    p.MaxValue = f.fMaxValue;
    p.UnitID = f.fUnitID;
    p.Comma = f.fComma;
    p.IsROKDefined = f.fIsROKDefined;
    p.ROK = f.fROK;
    p.IsGOKDefined = f.fIsGOKDefined;
    p.GOK = f.fGOK;
    p.Value = f.fValue;
    p.AbstichROK = f.fAbstichROK;
    p.AbstichGOK = f.fAbstichGOK;
    p.ValueNN = f.fValueNN;
    p.IsInWater = f.fIsInWater;
}

}  // namespace

void ProbeSetWellFields(TVLGroundWater& picture, const TProbeWellFields& f)
{
    setWell(picture, f);
    // update only schedules the paint, so the picture is drawn after the whole set has been
    // copied.
    picture.update();
}

void ProbeSetThresholdFields(TVLThresholdView& picture, const TProbeThresholdFields& f)
{
    // The well part comes from the nested record; the limits that only this picture has follow one
    // by one.
    setWell(picture, f.Well);
    picture.IsLowDefined = f.fIsLowDefined;
    picture.IsHighDefined = f.fIsHighDefined;
    picture.IsLowEnabled = f.fIsLowEnabled;
    picture.IsHighEnabled = f.fIsHighEnabled;
    picture.ThrLow = f.fThrLow;
    picture.ThrLowROK = f.fThrLowROK;
    picture.ThrLowGOK = f.fThrLowGOK;
    picture.ThrLowNN = f.fThrLowNN;
    picture.ThrHigh = f.fThrHigh;
    picture.ThrHighROK = f.fThrHighROK;
    picture.ThrHighGOK = f.fThrHighGOK;
    picture.ThrHighNN = f.fThrHighNN;
    picture.ThrMode = f.fThrMode;
    picture.update();
}

// Gives callers outside this file the label helper used above, so that their labels treat names
// and plain text the same way.
QLabel* ProbePageLabel(QWidget* parent, const QString& name, const QString& text, bool bold)
{
    return label(parent, name, text, bold);
}

// Likewise for the framed title, which starts empty and gets its text later through its name.
QLabel* ProbePageTitle(QWidget* parent, const QString& name)
{
    return title(parent, name);
}
