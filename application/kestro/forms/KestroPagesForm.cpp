/*
 * Builds the recording page as a tree of named, still empty controls and puts it into the probe
 * program's window. Small helpers make caption and value pairs for the grids and wrap them in
 * boxes; KestroRecordingPage joins the boxes into a left column beside the well picture.
 * KestroUsePages then adapts the admin page, drops one page, replaces another and adds the alarm
 * page and the menus. The object names are how the controls are told apart afterwards, so changing
 * one breaks any lookup by that name.
 */
#include "KestroPagesForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "KestroAlarmPageForm.h"
#include "KestroDraw.h"
#include "KestroMenus.h"
#include "MainUnit.h"
#include "ProbePagesForm.h"
#include "VLGroundWater.h"

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text = QString(), bool bold = false)
{
    return ProbePageLabel(parent, name, text, bold);
}

// A caption and its value in one row of a grid; the caption may be a named label whose
// text the drawing sets.
void row(QGridLayout* g, int r, QLabel* caption, QLabel* value, const QString& after = QString())
{
    // Top alignment keeps the caption level with the first line of a value that takes several
    // lines.
    g->addWidget(caption, r, 0, Qt::AlignTop);
    g->addWidget(value, r, 1, Qt::AlignTop);
    if (!after.isEmpty())
        g->addWidget(label(value->parentWidget(), QString(), after), r, 2, Qt::AlignTop);
}

// The caption becomes an unnamed label on the value's own parent, so the value must already have
// its parent when it is passed in.
void row(QGridLayout* g, int r, const QString& caption, QLabel* value, const QString& after = QString())
{
    row(g, r, label(value->parentWidget(), QString(), caption), value, after);
}

// A group of rows, hidden until the drawing shows it.
QGroupBox* group(QWidget* page, const QString& caption, const char* name, QLayout* layout)
{
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(QLatin1String(name));
    box->setLayout(layout);
    // An explicit hide outlasts the showing of the page: the box stays hidden until it is itself
    // told to show.
    box->hide();
    return box;
}

QGroupBox* recordingPanel(QWidget* page)
{
    auto* box = new QGroupBox(QStringLiteral("Aufzeichnung"), page);
    box->setObjectName(QStringLiteral("GroupRec"));
    auto* g = new QGridLayout(box);
    g->setHorizontalSpacing(16);
    auto value = [box](const char* name) { return label(box, QLatin1String(name), QString(), true); };
    const QString records = QStringLiteral("Mess-Datensätze in Datenlogger");
    int r = 0;
    row(g, r++, QStringLiteral("Status"), value("LabelRecStatus"));
    row(g, r++, QStringLiteral("Systemzeit (Sonde)"), value("LabelRecSystime"));
    // A second line for the system time: it has no caption, so it goes straight into column 1, but
    // it still uses up a row number.
    g->addWidget(label(box, QStringLiteral("LabelUTC")), r++, 1);
    row(g, r++, QStringLiteral("Programmiert von"), value("LabelRecUser"));
    row(g, r++, QStringLiteral("Enthalten"), value("LabelRecNumOfRec"), records);
    row(g, r++, label(box, QStringLiteral("LabelRecFree"), QStringLiteral("noch frei maximal")),
        value("LabelRecFreeOfRec"), records);
    row(g, r++, QStringLiteral("Erster Datensatz"), value("LabelRecTimeFirst"));
    row(g, r++, QStringLiteral("Letzter Datensatz"), value("LabelRecTimeLast"));
    row(g, r++, QStringLiteral("Kompatibilitäsmodus"), value("LabelV7x"));
    row(g, r++, label(box, QStringLiteral("LabelRecControlName"), QStringLiteral("Messtakt")), value("LabelRecControl"));
    row(g, r++, label(box, QStringLiteral("LabelRecControlWhat")), value("LabelRecControlTime"));
    row(g, r++, QStringLiteral("Sensoren"), value("LabelRecSenMask"));
    // Column 3 holds nothing; it takes the spare width so that captions, values and trailing texts
    // stay close together.
    g->setColumnStretch(3, 1);
    return box;
}

QGroupBox* pointPanel(QWidget* page)
{
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(16);
    // The box has to exist before the rows, because their labels are created as its children; the
    // rows then go into the layout it already owns.
    QGroupBox* box = group(page, QStringLiteral("Bezugshöhen"), "GroupMP", g);
    row(g, 0, QStringLiteral("ROK über NN."), label(box, QStringLiteral("LabelROK"), QString(), true));
    row(g, 1, QStringLiteral("GOK über NN."), label(box, QStringLiteral("LabelGOK"), QString(), true));
    row(g, 2, QStringLiteral("Abstich"), label(box, QStringLiteral("LabelIsTOCDefined"), QString(), true));
    g->setColumnStretch(2, 1);
    return box;
}

QGroupBox* valuePanel(QWidget* page)
{
    auto* h = new QHBoxLayout;
    QGroupBox* box = group(page, QStringLiteral("Temperatur"), "GroupValue", h);
    QLabel* value = label(box, QLatin1String(VLKestro::ValueLabel), QString(), true);
    // Starts from the label's own font so that only the size changes.
    QFont f = value->font();
    f.setPointSize(16);
    value->setFont(f);
    h->addWidget(value);
    h->addStretch(1);
    return box;
}

}  // namespace

QWidget* KestroRecordingPage()
{
    auto* page = new QWidget;
    // The page stands in the Location slot of the window, see KestroUsePages, and carries a name
    // to match.
    page->setObjectName(QStringLiteral("TabLocation"));
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(12);
    // These captions pass through QLatin1String, so they must stay plain ASCII; one with an umlaut
    // needs QStringLiteral.
    const std::pair<const char*, const char*> titles[] = {
        {"Aufzeichnung", "LabelRecNameRec"}, {"Messfeld", "LabelTSName"}, {"Messstelle", "LabelMPName"}};
    int r = 0;
    for (const auto& [caption, name] : titles)
        row(names, r++, label(page, QString(), QLatin1String(caption)), ProbePageTitle(page, QLatin1String(name)));
    names->setColumnStretch(1, 1);
    left->addLayout(names);
    left->addWidget(recordingPanel(page));
    left->addWidget(pointPanel(page));
    left->addWidget(valuePanel(page));
    left->addStretch(1);
    // Only the left column has a stretch factor, so extra window width goes there and not to the
    // picture.
    h->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* water = new TVLGroundWater(page);
    water->setObjectName(QStringLiteral("Water"));
    water->setMinimumWidth(280);
    QLabel* message = label(page, QStringLiteral("PanelWater"), QString(), true);
    QPalette red = message->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    message->setPalette(red);
    right->addWidget(water, 1);
    right->addWidget(message);
    h->addLayout(right);
    return page;
}

namespace {

// The admin page under this program's names, with the interval limits below the
// firmware's labels.
void adminPage(QWidget* page)
{
    const std::pair<const char*, const char*> renamed[] = {{"LabelRecNo", "LabelAdminRecNo"},
                                                           {"LabelAccNo", "LabelAdminAccNo"}};
    // A label that is not found is skipped; a renamed one no longer answers to its old name.
    for (const auto& [from, to] : renamed)
        if (QLabel* l = page->findChild<QLabel*>(QLatin1String(from)))
            l->setObjectName(QLatin1String(to));
    auto* v = qobject_cast<QVBoxLayout*>(page->layout());
    if (!v)
        return;
    // Counting up keeps the order of the list: the labels land at positions 3 and 4, and what
    // stood at 3 moves to 5.
    int at = 3;
    for (const char* name : {"LabelAdminDelta", "LabelAdminMaxDelta"})
        v->insertWidget(at++, label(page, QLatin1String(name)));
}

}  // namespace

void KestroUsePages(TMainForm& window)
{
    adminPage(window.TabPage(TProbeTab::Admin));
    // The recording page goes without a substitute; the new page takes the Location slot, so code
    // that wants it must ask for that tab.
    window.ReplacePage(TProbeTab::Recording, nullptr, QString());
    window.ReplacePage(TProbeTab::Location, KestroRecordingPage(), QStringLiteral("A&ufzeichnung"));
    window.SetTabCaption(TProbeTab::Report, QStringLiteral("Protokoll"));
    KestroUseAlarmPage(window);
    KestroUsePopupMenus(window);
}
