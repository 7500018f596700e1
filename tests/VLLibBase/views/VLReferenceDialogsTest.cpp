/*
 * Runs the warning about the still water level and the two entry dialogs for a depth and a related
 * value the way an operator would, by keys and mouse clicks. Execute blocks until its dialog
 * closes, so each test first hands VLTest_OnModal a function that works the form, then calls
 * Execute and checks the result and the value left behind. The FormAsShown and FormTexts tests
 * build the form directly, without Execute, and check captions, sizes and colours. Where a refusal
 * is expected, scripted messages stand in for the message box and record what would have been
 * shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "VLEditComp.h"
#include "VLEditREL.h"
#include "VLEditRELBox.h"
#include "VLEditTOC.h"
#include "VLEditTOCBox.h"
#include "VLMessageService.h"
#include "VLString.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestPrint.h"
#include "VLWarnTOC.h"
#include "VLWarnTOCBox.h"

namespace {

// The dialog in front with the keyboard, as it is when the operator sees it.
void activate(QWidget& form)
{
    // Without an active window the focus and the focus colours would depend on the desktop the
    // test runs on.
    QApplication::setActiveWindow(&form);
}

void key(QWidget& form, Qt::Key k)
{
    // A key goes to the control that has the focus, as from a real keyboard; the form itself takes
    // it only when no control has the focus.
    QTest::keyClick(form.focusWidget() ? form.focusWidget() : &form, k);
}

QString focusName(QWidget& form)
{
    return form.focusWidget() ? form.focusWidget()->objectName() : QString();
}

// Tab from the focused control: the order of the controls' tab positions.
QStringList tabOrder(QWidget& form, int steps)
{
    // The starting control counts as the first name, so steps names need steps - 1 Tabs. Asking
    // for one more than there are controls shows that the order closes into a ring.
    QStringList names{focusName(form)};
    for (int i = 1; i < steps; ++i) {
        // The focus is read anew for each Tab, since the previous one has moved it.
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        names << focusName(form);
    }
    return names;
}

}  // namespace

TEST(VLWarnTOC, GoesOnOnlyWhenTheOperatorChoosesToEnter)
{
    struct Row {
        const char* what;
        std::function<void(TVLWarnTOCBoxForm&)> act;
        bool result;
    };
    // Three ways of leaving that are no choice to enter, Abbruch, Escape and the close box, must
    // all give false.
    const Row rows[] = {
        {"Enter", [](TVLWarnTOCBoxForm& f) { key(f, Qt::Key_Return); }, true},
        {"Eingeben", [](TVLWarnTOCBoxForm& f) { QTest::mouseClick(f.BtnOK, Qt::LeftButton); }, true},
        {"Abbruch", [](TVLWarnTOCBoxForm& f) { QTest::mouseClick(f.BtnCancel, Qt::LeftButton); }, false},
        {"Escape", [](TVLWarnTOCBoxForm& f) { key(f, Qt::Key_Escape); }, false},
        {"close box", [](TVLWarnTOCBoxForm& f) { f.close(); }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLWarnTOC warn;
        VLTest_OnModal<TVLWarnTOCBoxForm>([&](TVLWarnTOCBoxForm& f) {
            activate(f);
            // Enter in the first row works only because the button to go on has the focus from the
            // start.
            EXPECT_EQ(focusName(f), QStringLiteral("BtnOK"));
            r.act(f);
        });
        EXPECT_EQ(warn.Execute(), r.result);
    }
}

TEST(VLWarnTOC, FormTexts)
{
    TVLWarnTOCBoxForm f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Achtung"));
    EXPECT_EQ(f.size(), QSize(366, 238));
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8("Für die Anzeige der Druckmesswerte als Abstich-\n"
                                                  "Werte muß der sogenannte Ruhewasserspiegel\neingegeben werden."));
    EXPECT_EQ(f.Label4->text(), QStringLiteral("Hinweis"));
    EXPECT_TRUE(f.Label4->font().bold());
    EXPECT_EQ(f.BtnOK->text(), QStringLiteral("&Eingeben"));
    EXPECT_EQ(f.BtnCancel->text(), QStringLiteral("Abbruch"));
    EXPECT_TRUE(f.BtnOK->isDefault());
    // No caption is cut: every line fits its label, and the labels do not overlap.
    for (QLabel* l : {f.Label1, f.Label2, f.Label3}) {
        SCOPED_TRACE(l->objectName().toStdString());
        // Each line is measured by itself because the captions carry their own line breaks; the
        // width of the whole text would say nothing about a cut line.
        for (const QString& line : l->text().split(u'\n'))
            EXPECT_LE(l->fontMetrics().horizontalAdvance(line), l->width());
    }
    EXPECT_LE(f.Label1->geometry().bottom(), f.Label2->geometry().top());
    EXPECT_LE(f.Label2->geometry().bottom(), f.Label4->geometry().top());
    EXPECT_LE(f.Label3->geometry().bottom(), f.BtnOK->geometry().top());
    VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("VLWarnTOC"));
}

TEST(VLEditTOC, ValueIsTheFieldsInEveryCaseAndStartsAtZero)
{
    // One object serves all four dialogs below, so a value left over from the previous run would
    // show up in the next field or result.
    TVLEditTOC toc;
    // Cancelled after typing 1,5: false, and the value all the same.
    VLTest_OnModal<TVLEditTOCBoxForm>([](TVLEditTOCBoxForm& f) {
        activate(f);
        EXPECT_EQ(focusName(f), QStringLiteral("EditTOC"));
        EXPECT_EQ(f.EditTOC->text(), QStringLiteral("0"));
        // Three Tabs lead through both buttons and back to the field, so the typing below starts
        // where the operator would be.
        EXPECT_EQ(tabOrder(f, 4), (QStringList{"EditTOC", "btnCancel", "btnOK", "EditTOC"}));
        f.EditTOC->clear();
        // A typed point becomes the decimal comma. That happens on key input, which is why the
        // text is typed here and not set.
        QTest::keyClicks(f.EditTOC, QStringLiteral("1.5"));
        EXPECT_EQ(f.EditTOC->text(), QStringLiteral("1,5"));
        QTest::mouseClick(f.btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(toc.Execute());
    // Value is taken from the field whether or not the dialog was confirmed; callers must look at
    // the result of Execute before using it.
    EXPECT_DOUBLE_EQ(toc.Value, 1.5);

    // The former value is not offered; confirmed at once it is 0.
    VLTest_OnModal<TVLEditTOCBoxForm>([](TVLEditTOCBoxForm& f) {
        activate(f);
        EXPECT_EQ(f.EditTOC->text(), QStringLiteral("0"));
        key(f, Qt::Key_Return);
    });
    EXPECT_TRUE(toc.Execute());
    EXPECT_DOUBLE_EQ(toc.Value, 0);

    // Typed and confirmed with Enter in the field; Escape cancels and keeps what was typed.
    VLTest_OnModal<TVLEditTOCBoxForm>([](TVLEditTOCBoxForm& f) {
        activate(f);
        // Typing replaces the 0 the field starts with only when it is selected; otherwise the
        // digits would be added to it.
        f.EditTOC->selectAll();
        QTest::keyClicks(f.EditTOC, QStringLiteral("2,35"));
        key(f, Qt::Key_Return);
    });
    EXPECT_TRUE(toc.Execute());
    EXPECT_DOUBLE_EQ(toc.Value, 2.35);
    VLTest_OnModal<TVLEditTOCBoxForm>([](TVLEditTOCBoxForm& f) {
        activate(f);
        f.EditTOC->selectAll();
        QTest::keyClicks(f.EditTOC, QStringLiteral("4"));
        key(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(toc.Execute());
    EXPECT_DOUBLE_EQ(toc.Value, 4);
}

TEST(VLEditTOC, RefusesOkWhileTheFieldHoldsNoNumber)
{
    TVLScriptedMessages messages;
    // Declared after messages, so the scope ends before the object it points to is gone.
    TVLMessageServiceScope scope(&messages);
    TVLEditTOC toc;
    VLTest_OnModal<TVLEditTOCBoxForm>([&](TVLEditTOCBoxForm& f) {
        activate(f);
        f.EditTOC->setText(QStringLiteral("1.5"));  // pasted in the other format
        // The message comes as soon as the text is set, before Enter is pressed: setText does not
        // turn the point into a comma as typing does.
        ASSERT_EQ(messages.Shown.size(), 1);
        key(f, Qt::Key_Return);
        // Enter is refused: the dialog stays open with the focus in the field, and the corrected
        // text then passes with the same key.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(focusName(f), QStringLiteral("EditTOC"));
        f.EditTOC->setText(QStringLiteral("1,5"));
        key(f, Qt::Key_Return);
    });
    EXPECT_TRUE(toc.Execute());
    EXPECT_DOUBLE_EQ(toc.Value, 1.5);
}

TEST(VLEditTOC, FormAsShown)
{
    TVLEditTOCBoxForm f;
    f.show();
    activate(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Abstich einstellen"));
    EXPECT_EQ(f.size(), QSize(312, 213));
    EXPECT_EQ(f.EditTOC->EditType(), etFloat);
    EXPECT_EQ(f.EditTOC->geometry(), QRect(199, 133, 75, 23));
    EXPECT_EQ(f.EditTOC->palette().color(QPalette::Base), QColor(Qt::white));  // focused
    EXPECT_EQ(f.EditTOC->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f.Label2->text(), QStringLiteral("m"));
    VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("VLEditTOC"));
    // The background follows the focus, so moving the focus to the button is enough to turn the
    // field from white to silver.
    f.btnCancel->setFocus();
    EXPECT_EQ(f.EditTOC->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));  // silver without focus
    f.done(mrCancel);
}

TEST(VLEditREL, UnitCaptionAndTheValueGiven)
{
    struct Row {
        bool isAI;
        const char* alias;
        const char* unit;  // nullptr: the text of the unit code
    };
    // The alias replaces the unit text only when isAI is set and the alias is not empty. The
    // second row gives an alias without isAI and still expects the text of unit code 51.
    const Row rows[] = {{true, "", nullptr}, {false, "m3/h", nullptr}, {true, "m3/h", "m3/h"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.alias);
        TVLEditREL rel;
        // The value goes in and comes out through the same variable. Unlike the depth dialog, this
        // one offers the value given, shown with a decimal comma.
        double value = 12.5;
        // Copied out of the form while it is open, to be compared after Execute has returned.
        QString unit, caption, focused;
        VLTest_OnModal<TVLEditRELBoxForm>([&](TVLEditRELBoxForm& f) {
            activate(f);
            unit = f.LabelUnit->text();
            caption = f.windowTitle();
            focused = focusName(f);
            EXPECT_EQ(f.EditREL->text(), QStringLiteral("12,5"));
            key(f, Qt::Key_Return);  // OK has the first tab position: the value given is confirmed
        });
        EXPECT_TRUE(rel.Execute(48, 51, r.isAI, r.alias, value));
        EXPECT_EQ(unit, r.unit ? QString::fromLatin1(r.unit) : STR_Unit(51));
        EXPECT_EQ(caption, STR_Sensor(48));
        EXPECT_EQ(focused, QStringLiteral("BtnOK"));
        EXPECT_DOUBLE_EQ(value, 12.5);
    }
}

TEST(VLEditREL, AnEmptyFieldIsRefusedAndCancelClosesAnyway)
{
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope(&messages);
    TVLEditREL rel;
    double value = 3.25;
    VLTest_OnModal<TVLEditRELBoxForm>([&](TVLEditRELBoxForm& f) {
        activate(f);
        // The buttons come before the field here, so the field has to be given the focus before
        // anything can be typed into it.
        EXPECT_EQ(tabOrder(f, 4), (QStringList{"BtnOK", "BtnCancel", "EditREL", "BtnOK"}));
        f.EditREL->setFocus();
        f.EditREL->clear();
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_EQ(messages.Shown[0].Instruction, QString::fromUtf8("Eingabe ungültig"));
        EXPECT_EQ(messages.Shown[0].Text, QString());
        EXPECT_EQ(messages.Shown[0].Type, mtError);
        EXPECT_EQ(messages.Shown[0].Buttons, (TMsgDlgButtons{mbOK}));
        QTest::mouseClick(f.BtnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(rel.Execute(32, 36, false, {}, value));
    // Still one message: Cancel closes with the field empty and does not check it again.
    EXPECT_EQ(messages.Shown.size(), 1);
    // The 3.25 passed in is overwritten although Execute returned false, so a caller that needs
    // the old value after a cancel must keep its own copy.
    EXPECT_DOUBLE_EQ(value, 0);  // what the field held: nothing, which is 0

    // A typed value, confirmed with the OK button.
    value = 1;
    VLTest_OnModal<TVLEditRELBoxForm>([&](TVLEditRELBoxForm& f) {
        activate(f);
        f.EditREL->setFocus();
        f.EditREL->selectAll();
        // The minus sign is typed last and still makes the number negative, and the point becomes
        // a comma: 0.75- is read as -0.75.
        QTest::keyClicks(f.EditREL, QStringLiteral("0.75-"));
        QTest::mouseClick(f.BtnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(rel.Execute(32, 36, false, {}, value));
    EXPECT_DOUBLE_EQ(value, -0.75);
}

TEST(VLEditREL, FormAsShown)
{
    TVLEditRELBoxForm f;
    // Title, value and unit are set by hand because Execute, which fills them in otherwise, is not
    // called here.
    f.setWindowTitle(STR_Sensor(48));
    f.EditREL->SetFloat(12.5);
    f.LabelUnit->setText(STR_Unit(51));
    f.show();
    EXPECT_EQ(f.size(), QSize(238, 111));
    EXPECT_EQ(f.Label2->buddy(), f.EditREL);
    VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("VLEditREL"));
    f.done(mrCancel);
}
