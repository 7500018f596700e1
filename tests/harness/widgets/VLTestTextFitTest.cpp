// The text-fit checker on small forms: a text wider than its label, a label cut by its
// parent, a button, a tab and a header section too narrow, lines broken by a label's
// text and cut at the bottom each give one miss naming the control and the text; texts
// that fit, word-wrapped labels and a scrolled area's content give none.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>

#include "VLTestTextFit.h"

namespace {

// The object name matters beyond lookup: it is what a miss reports as its control. The parent owns
// the label, and place is in the parent's coordinates.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect place)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}

// Flattens each miss to "control: text" in the order the checker returns them, so a test can
// compare the whole result at once, extra misses included.
QStringList controls(QWidget& w)
{
    QStringList names;
    for (const TVLTextMiss& m : VLTest_TextMisses(w))
        names << m.Control + QStringLiteral(": ") + m.Text;
    return names;
}

}  // namespace

TEST(VLTestTextFit, NamesEachCutLabelAndPassesThoseThatFit)
{
    QWidget form;
    form.resize(300, 200);
    label(&form, "LabelFits", QStringLiteral("Pegel"), QRect(0, 0, 100, 16));
    label(&form, "LabelCut", QStringLiteral("Aufzeichnung läuft"), QRect(0, 20, 40, 16));
    // It starts at x 260 and is 120 wide, so it would end at 380 in a form 300 wide. The parent
    // leaves only 40 pixels of it visible.
    label(&form, "LabelPastTheEdge", QStringLiteral("Nächste Messung"), QRect(260, 40, 120, 16));
    // Two lines have to share 14 pixels of height, so here it is the bottom edge that cuts the
    // text.
    label(&form, "LabelTwoLines", QStringLiteral("VLM18\n#1001"), QRect(0, 60, 60, 14));
    QLabel* wrapped = label(&form, "LabelWrapped", QStringLiteral("ein langer Hinweis in vielen Worten"),
                            QRect(0, 80, 40, 60));
    wrapped->setWordWrap(true);
    // The ampersand marks the shortcut letter and is not drawn, so the text reported below is
    // expected without it.
    auto* button = new QPushButton(QStringLiteral("Sonde/Datenlogger &zuweisen"), &form);
    button->setObjectName(QStringLiteral("BtnAssign"));
    button->setGeometry(100, 100, 60, 24);
    form.show();
    EXPECT_EQ(controls(form), (QStringList{QStringLiteral("LabelCut: Aufzeichnung läuft"),
                                           QStringLiteral("LabelPastTheEdge: Nächste Messung"),
                                           QStringLiteral("LabelTwoLines: VLM18\n#1001"),
                                           QStringLiteral("BtnAssign: Sonde/Datenlogger zuweisen")}));
    // The macro swallows the inner failure and passes only if there is exactly one and its message
    // contains this text.
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(VLTest_TextsFit(form, QStringLiteral("probe/form"))),
                            "LabelCut: \"Aufzeichnung läuft\" needs");
}

TEST(VLTestTextFit, ChecksTabsAndHeaderSectionsButNotAScrolledAreasContent)
{
    QWidget form;
    form.resize(400, 300);
    auto* tabs = new QTabWidget(&form);
    tabs->setGeometry(0, 0, 120, 60);
    tabs->addTab(new QWidget, QStringLiteral("&Sonde"));
    tabs->addTab(new QWidget, QStringLiteral("Messstelle/Pegel"));
    tabs->addTab(new QWidget, QStringLiteral("Alarmfunktion"));
    auto* view = new QTableView(&form);
    view->setGeometry(0, 70, 300, 100);
    // A view does not take ownership of its model, so the model gets the view as its parent.
    auto* model = new QStandardItemModel(1, 2, view);
    model->setHorizontalHeaderLabels({QStringLiteral("Kn."), QStringLiteral("RangeMax")});
    view->setModel(model);
    // Section 1 exists only once the model with its two columns is set, so the resize has to
    // follow setModel.
    view->horizontalHeader()->resizeSection(1, 30);
    auto* scroll = new QScrollArea(&form);
    scroll->setGeometry(0, 180, 100, 60);
    auto* content = new QWidget;
    // The content is 400 wide in an area of 100. The label at 250 to 390 is out of sight but
    // inside the content, so scrolling can reach it.
    content->resize(400, 40);
    label(content, "LabelScrolled", QStringLiteral("weit rechts im Inhalt"), QRect(250, 0, 140, 16));
    scroll->setWidget(content);
    form.show();
    const QStringList misses = controls(form);
    EXPECT_TRUE(misses.contains(QStringLiteral("QHeaderView [section 1]: RangeMax"))) << misses.join(u'|').toStdString();
    // How many tabs are cut depends on font and style, so at least one is asked for and no index
    // is fixed.
    EXPECT_TRUE(misses.filter(QStringLiteral("QTabBar [tab ")).size() >= 1) << misses.join(u'|').toStdString();
    EXPECT_TRUE(misses.filter(QStringLiteral("LabelScrolled")).isEmpty()) << misses.join(u'|').toStdString();
    EXPECT_TRUE(misses.filter(QStringLiteral("section 0")).isEmpty()) << misses.join(u'|').toStdString();
}
