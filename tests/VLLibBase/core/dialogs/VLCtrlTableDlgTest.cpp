// The measurement-table editor and its step dialog, driven on the offscreen platform:
// the texts shown, the steps added, edited, deleted and swapped, and the checks that
// keep a dialog open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "VLCtrl.h"
#include "VLCtrlTableDlg.h"
#include "VLCtrlTableItemDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLMessageService.h"

namespace {

// Each item is a count and an interval in seconds: {10, 60} means ten measurements, one a minute.
// Each table gets the same long name, which the test of the tables grid finds in both rows.
TVLCtrlTable Table(std::initializer_list<TVLCtrlTableItem> items, const char* name = "Pumpversuch")
{
    TVLCtrlTable t;
    t.sName = QString::fromUtf8(name);
    t.sNameLong = QStringLiteral("Brunnen 3");
    for (const TVLCtrlTableItem& i : items)
        t.AddItem(i);
    return t;
}

// A cell without an item gives an empty string, so the list has one entry per column and no null
// item is read.
QStringList Row(QTableWidget* grid, int row)
{
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c)
        out << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
    return out;
}

// The point is in the coordinates of w. The button that caused the event is the left one both
// times, while the set of held buttons is empty on release.
void Mouse(QWidget* w, QEvent::Type type, QPoint at)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Works on the step dialog once it is up (it runs modally from a button of the editor).
void OnItemDialog(std::function<void(TVLCtrlTableItemDlgForm&)> act)
{
    // To be called before the click that opens the step dialog, because that click returns only
    // after the dialog has closed. For the same reason act may refer to locals of the test.
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<TVLCtrlTableItemDlgForm*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        act(*dlg);
        if (dlg->isVisible()) {  // never leave the editor waiting for a person
            ADD_FAILURE() << "the step dialog is still open";
            dlg->done(mrCancel);
        }
    });
}

class VLCtrlTableDlg : public ::testing::Test {
protected:
    // Has to stand before scope, which holds its address: members are destroyed in reverse order,
    // so the scope ends first. Answers holds the replies to coming message boxes, Shown the boxes
    // that came up.
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
};

}  // namespace

TEST_F(VLCtrlTableDlg, ShowsStartTimesDurationsAndTotals)
{
    TVLCtrlTable t = Table({{10, 60}, {5, 3600}});
    TVLCtrlTableDlgForm dlg;
    dlg.SetData(&t, QStringLiteral("pump.vlxtab.json"));
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Messtabelle: pump.vlxtab.json");
    EXPECT_EQ(dlg.Grid->horizontalHeaderItem(0)->text(), "Startzeit");
    EXPECT_EQ(dlg.Grid->horizontalHeaderItem(3)->text(), "= Messdauer");
    ASSERT_EQ(dlg.Grid->rowCount(), 2);
    // Ten measurements 60 s apart take 600 s, so the second step starts at 10 minutes. Its 5 times
    // 3600 s add 5 hours, which makes the total 5 hours 10 minutes and 15 measurements. The texts
    // for minutes and hours end in a blank, the one for seconds does not.
    EXPECT_EQ(Row(dlg.Grid, 0), (QStringList{"+ 0 s", "10", "1 Min. ", "10 Min. "}));
    EXPECT_EQ(Row(dlg.Grid, 1), (QStringList{"+ 10 Min. ", "5", "1 Std. ", "5 Std. "}));
    EXPECT_EQ(dlg.PanelTimeSum->text(), "Laufzeit 5 Std. 10 Min. ");
    EXPECT_EQ(dlg.PanelCountSum->text(), "15 Messungen");
    EXPECT_EQ(dlg.EditName->text(), "Pumpversuch");
    EXPECT_EQ(dlg.EditName->maxLength(), 16);
    EXPECT_EQ(dlg.EditNameLong->maxLength(), 48);
    EXPECT_TRUE(dlg.BtnEdit->isEnabled());
    EXPECT_FALSE(dlg.grab().isNull());
    // Leaving a table with steps asks first; without the answer yes the dialog would stay open.
    boxes.Answers = {mrYes};
    dlg.done(mrCancel);

    TVLCtrlTable empty;
    TVLCtrlTableDlgForm fresh;
    fresh.SetData(&empty, QString());
    fresh.show();
    EXPECT_EQ(fresh.windowTitle(), "Neue Messtabelle");
    // An empty table still shows one row. It stands for no step, so Edit and Erase are off.
    EXPECT_EQ(fresh.Grid->rowCount(), 1);
    EXPECT_FALSE(fresh.BtnEdit->isEnabled());
    EXPECT_FALSE(fresh.BtnErase->isEnabled());
    EXPECT_TRUE(fresh.BtnNew->isEnabled());
    EXPECT_EQ(fresh.PanelTimeSum->text(), "Laufzeit 0 s");
    EXPECT_EQ(fresh.PanelCountSum->text(), "0 Messungen");
}

TEST_F(VLCtrlTableDlg, CancelAsksOnlyForATableWithSteps)
{
    TVLCtrlTable t = Table({{10, 60}});
    TVLCtrlTableDlgForm dlg;
    dlg.SetData(&t, QString());
    dlg.show();
    // No and Cancel both keep the dialog open, and Escape leads to the same question as
    // done(mrCancel).
    for (int answer : {mrNo, mrCancel}) {
        boxes.Answers = {answer};
        dlg.reject();  // Escape
        EXPECT_TRUE(dlg.isVisible());
    }
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(boxes.Shown.at(0).Text, "Bearbeitung wirklich abbrechen und Tabelle nicht speichern ?");
    EXPECT_EQ(boxes.Shown.at(0).Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    boxes.Answers = {mrYes};
    dlg.done(mrCancel);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrCancel);

    TVLCtrlTable empty;
    TVLCtrlTableDlgForm other;
    other.SetData(&empty, QString());
    other.show();
    boxes.Shown.clear();
    // No answer is needed here: without steps there is nothing to lose, and the dialog closes
    // without a question.
    other.done(mrCancel);
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

TEST_F(VLCtrlTableDlg, OkNeedsANameAndAStepAndTakesTheNames)
{
    TVLCtrlTable t;
    TVLCtrlTableDlgForm dlg;
    dlg.SetData(&t, QString());
    dlg.show();
    // Both checks report in one attempt; the missing name does not hide the missing step.
    dlg.done(mrOk);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(boxes.Shown.size(), 2);  // both in turn
    EXPECT_EQ(boxes.Shown.at(0).Text, QString::fromUtf8("Sie haben keinen Namen für die Tabelle eingegeben !"));
    EXPECT_EQ(boxes.Shown.at(1).Text, QString::fromUtf8("Die Tabelle hat keine Einträge !"));
    EXPECT_EQ(boxes.Shown.at(1).Type, mtError);

    // The dialog works on the table it was given and not on a copy, so a step added from outside
    // counts. DrawTable brings the grid up to date with it.
    t.AddItem({1, 15});
    dlg.DrawTable();
    dlg.EditName->setText(QStringLiteral("Neu"));
    dlg.EditNameLong->setText(QStringLiteral("Lang"));
    boxes.Shown.clear();
    dlg.done(mrOk);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(boxes.Shown.isEmpty());
    EXPECT_EQ(t.sName, "Neu");
    EXPECT_EQ(t.sNameLong, "Lang");
}

TEST_F(VLCtrlTableDlg, NewEditEraseAndSwap)
{
    TVLCtrlTable t = Table({{10, 60}, {5, 3600}, {2, 86400}});
    TVLCtrlTableDlgForm dlg;
    dlg.SetData(&t, QString());
    dlg.show();

    // New: the step dialog opens below the button with the selected step's values.
    dlg.Grid->setCurrentCell(1, 0);
    // The selected step {5, 3600} opens as 1 with the third unit button, since 3600 s is one whole
    // hour.
    OnItemDialog([&dlg](TVLCtrlTableItemDlgForm& item) {
        EXPECT_EQ(item.EditCount->value(), 5);
        EXPECT_EQ(item.EditDelta->value(), 1);
        EXPECT_TRUE(item.UnitButtons[2]->isChecked());
        const QPoint corner = dlg.BtnNew->mapToGlobal(QPoint(0, dlg.BtnNew->height())) + QPoint(5, 5);
        EXPECT_EQ(item.pos(), corner);
        item.EditCount->setValue(20);
        item.EditDelta->setValue(30);
        item.UnitButtons[0]->setChecked(true);
        item.BtnOK->click();
    });
    dlg.BtnNew->click();
    ASSERT_EQ(t.GetNumOfItems(), 4);
    // The new step goes to the end of the table, not behind the selected row 1. Its 30 are
    // seconds, the unit of button 0.
    EXPECT_EQ(t.Items.at(3), (TVLCtrlTableItem{20, 30}));
    EXPECT_EQ(dlg.Grid->rowCount(), 4);

    // Edit replaces the selected step; cancel leaves it.
    dlg.Grid->setCurrentCell(0, 0);
    OnItemDialog([](TVLCtrlTableItemDlgForm& item) {
        item.EditCount->setValue(12);
        item.BtnOK->click();
    });
    dlg.BtnEdit->click();
    EXPECT_EQ(t.Items.at(0), (TVLCtrlTableItem{12, 60}));
    // The same row is still selected after the edit, so this dialog opens on the changed step and
    // its 99 has to be dropped.
    OnItemDialog([](TVLCtrlTableItemDlgForm& item) {
        item.EditCount->setValue(99);
        item.BtnCancel->click();
    });
    dlg.BtnEdit->click();
    EXPECT_EQ(t.Items.at(0), (TVLCtrlTableItem{12, 60}));

    // Dragging row 3 onto row 1 swaps steps 3 and 1; step 2 stays.
    const QList<TVLCtrlTableItem> before = t.Items;
    // visualItemRect gives coordinates of the viewport, so the events have to go there and not to
    // the grid itself.
    QWidget* vp = dlg.Grid->viewport();
    Mouse(vp, QEvent::MouseButtonPress, dlg.Grid->visualItemRect(dlg.Grid->item(2, 0)).center());
    // The press only notes the row, counted from 0; the steps change places on release.
    EXPECT_TRUE(dlg.bDoChange);
    EXPECT_EQ(dlg.i32From, 2);
    Mouse(vp, QEvent::MouseButtonRelease, dlg.Grid->visualItemRect(dlg.Grid->item(0, 0)).center());
    EXPECT_FALSE(dlg.bDoChange);
    // Counts before: 12, 5, 2, 20. Counts after: 2, 5, 12, 20. Moving the row instead would have
    // given 2, 12, 5, 20. The grid is redrawn as well, so its first count reads 2.
    EXPECT_EQ(t.Items.at(0), before.at(2));
    EXPECT_EQ(t.Items.at(1), before.at(1));
    EXPECT_EQ(t.Items.at(2), before.at(0));
    EXPECT_EQ(dlg.Grid->item(0, 1)->text(), "2");

    // Erase removes the selected step without asking.
    dlg.Grid->setCurrentCell(1, 0);
    dlg.BtnErase->click();
    EXPECT_EQ(t.GetNumOfItems(), 3);
    EXPECT_EQ(dlg.Grid->rowCount(), 3);
    EXPECT_TRUE(boxes.Shown.isEmpty());
    boxes.Answers = {mrYes};
    dlg.done(mrCancel);
}

TEST_F(VLCtrlTableDlg, StepDialogUnitsAndLimits)
{
    // The interval opens in the largest unit that divides it without rest: 7200 s is 2 hours,
    // 604800 s is 7 days, but 90 s is no whole number of minutes and stays in seconds. 0 opens as
    // 0 seconds. GetDelta has to give back the same number of seconds.
    const struct {
        quint32 delta;
        int shown;
        int unit;
    } opens[] = {{7200, 2, 2}, {90, 90, 0}, {604800, 7, 3}, {0, 0, 0}, {120, 2, 1}, {1209600, 14, 3}};
    for (const auto& row : opens) {
        TVLCtrlTableItemDlgForm dlg;
        dlg.ui32Count = 0;
        dlg.ui32Delta = row.delta;
        dlg.show();
        EXPECT_EQ(dlg.EditCount->value(), 1) << row.delta;  // a count of 0 opens as 1
        EXPECT_EQ(dlg.EditDelta->value(), row.shown) << row.delta;
        EXPECT_EQ(dlg.DeltaUnit(), row.unit) << row.delta;
        EXPECT_EQ(dlg.GetDelta(), row.delta);
    }

    // Values just outside and exactly on the limits. The spin boxes have to accept 0, 43201 and
    // 15, since setValue would otherwise clamp them and the check behind OK would never see them.
    const struct {
        int count;
        int delta;
        int unit;
        const char* message;  // nullptr: accepted
    } checks[] = {
        {43201, 1, 0, "Die Anzahl muß zwischen 1 und 43200 betragen."},
        {0, 1, 0, "Die Anzahl muß zwischen 1 und 43200 betragen."},
        {1, 15, 3, "Das Zeitintervall muß zwischen 1 Sekunde\nund 14 Tage betragen."},
        {1, 0, 0, "Das Zeitintervall muß zwischen 1 Sekunde\nund 14 Tage betragen."},
        {43200, 14, 3, nullptr},
        {1, 1, 0, nullptr},
    };
    for (const auto& row : checks) {
        SCOPED_TRACE(row.count);
        boxes.Shown.clear();
        TVLCtrlTableItemDlgForm dlg;
        dlg.show();
        dlg.EditCount->setValue(row.count);
        dlg.EditDelta->setValue(row.delta);
        dlg.SetDeltaUnit(row.unit);
        dlg.BtnOK->click();
        if (row.message) {
            // A refused value shows one message and leaves the dialog open for correction.
            EXPECT_TRUE(dlg.isVisible());
            ASSERT_EQ(boxes.Shown.size(), 1);
            EXPECT_EQ(boxes.Shown.first().Text, QString::fromUtf8(row.message));
            EXPECT_EQ(boxes.Shown.first().Type, mtError);
        } else {
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(dlg.result(), mrOk);
            EXPECT_EQ(dlg.ui32Count, quint32(row.count));
            // The factor knows just days and seconds, the units of the accepted rows. A row in
            // minutes or hours would need its own factor here.
            EXPECT_EQ(quint64(dlg.ui32Delta), quint64(row.delta) * (row.unit == 3 ? 86400 : 1));
        }
    }
}

TEST_F(VLCtrlTableDlg, TablesGridListsTheFolder)
{
    TVLCtrlTableList list;
    list.Tables.push_back(std::make_unique<TVLCtrlTable>(Table({{10, 60}, {5, 3600}})));
    list.At(0)->sFileName = QStringLiteral("a.vlxtab.json");
    list.Tables.push_back(std::make_unique<TVLCtrlTable>(Table({{1, 1}}, "Kurz")));
    TVLCtrlTablesGrid grid;
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.columnWidth(4), 250);
    grid.DrawList(nullptr);
    // Without a list the grid still shows three rows; with one it has a row for each table.
    EXPECT_EQ(grid.rowCount(), 3);
    grid.DrawList(&list);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "Anz.");
    EXPECT_EQ(Row(&grid, 0), (QStringList{"Pumpversuch", "Brunnen 3", "15", "5 Std. 10 Min. ", "a.vlxtab.json"}));
    // This table was given no file name, so its last cell is empty.
    EXPECT_EQ(Row(&grid, 1), (QStringList{"Kurz", "Brunnen 3", "1", "1 s", ""}));
}
