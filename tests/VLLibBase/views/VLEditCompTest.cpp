/*
 * Drives the edit field through real key and focus events and checks its text, its typed values,
 * its bound variable and the messages it raises. Most of the field's work happens on leaving: the
 * text is completed or padded, checked and written to the bound variable, so tests enter, type,
 * leave and then look. Regional settings, the insert state and the hint controller are shared by
 * all fields, so the fixture or the test puts them back. Clock and message boxes are replaced,
 * which makes completed dates and complaints predictable. Hints are advanced by calling the timer
 * step by hand, and two tests check how fields and a dialog share Return and Escape.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "VLEditComp.h"
#include "VLEditHint.h"
#include "VLMessageService.h"
#include "VLTestClock.h"
#include "VLTestDateFields.h"
#include "VLTestImages.h"
#include "VLTestPrint.h"

namespace {

// A field and a neighbour to move the focus to, in an active window, with today fixed
// at 16 December 2026 14:05:09 and every message box answered and recorded.
class VLEditTest : public ::testing::Test {
protected:
    // The settings and the insert state outlive a single field, so each test starts by setting
    // them. The focus ends on the neighbour, otherwise Enter() would bring no focus change and the
    // entry handling would not run.
    void SetUp() override
    {
        VLSetFormatSettings(TVLFormatSettings::German());
        TVLEdit::SetInsertKeyState(iksInsert);
        host.resize(320, 120);
        edit = new TVLEdit(&host);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(10, 10, 120, 24);
        other = new TVLEdit(&host);
        other->setObjectName(QStringLiteral("other"));
        other->setGeometry(10, 50, 120, 24);
        host.show();
        // Focus changes take effect just in an active window.
        QApplication::setActiveWindow(&host);
        other->setFocus(Qt::TabFocusReason);  // the window gave the first field the focus
    }
    // English() and the Insert key change state that would reach the tests that follow.
    void TearDown() override
    {
        VLSetFormatSettings(TVLFormatSettings::German());
        TVLEdit::SetInsertKeyState(iksInsert);
    }

    void English()
    {
        VLSetFormatSettings(TVLFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
    }
    void Enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
        // Focus by Tab selects the whole text in a line edit. Without dropping that selection and
        // going to the end, the first typed key would replace the text instead of extending it.
        edit->deselect();
        edit->end(false);
    }
    // Giving the neighbour the focus is what sets off the field's exit handling.
    void Leave() { other->setFocus(Qt::TabFocusReason); }
    void Type(const char* keys) { QTest::keyClicks(edit, QString::fromLatin1(keys)); }
    // Types into an entered field and leaves it; returns the text it is left with.
    QString TypeAndLeave(const char* keys)
    {
        // Typing extends what the field already holds, so callers clear it before the next round.
        Enter();
        Type(keys);
        Leave();
        return edit->text();
    }
    QStringList Shown() const
    {
        QStringList texts;
        for (const TVLMessageRequest& r : messages.Shown)
            texts << r.Text;
        return texts;
    }

    // The order of these members matters. The scope points to messages and must go before it, and
    // host comes after scope and clock so that the fields are destroyed while both are still in
    // place.
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLTestClock clock{EncodeDateTime(2026, 12, 16, 14, 5, 9)};
    QWidget host;
    TVLEdit* edit = nullptr;
    TVLEdit* other = nullptr;
};

// Sends the move straight to the widget, so the result does not depend on where the real cursor
// is.
void moveMouseOver(QWidget* w, QPoint at = QPoint(5, 5))
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

}  // namespace

TEST_F(VLEditTest, IntegerSignMovesToTheFrontOnExit)
{
    edit->SetEditType(etInteger);
    Enter();
    Type("12-");
    EXPECT_EQ(edit->text(), QStringLiteral("12-"));
    // The value understands the trailing minus while typing is still going on; the text itself is
    // rearranged on leaving.
    EXPECT_EQ(edit->ValueInteger(), -12);
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), -12.0);
    Leave();
    EXPECT_EQ(edit->text(), QStringLiteral("-12"));
    EXPECT_EQ(edit->ValueInteger(), -12);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(VLEditTest, IntegerOutOfRangeComplainsAndIsInvalid)
{
    edit->SetEditType(etInteger);
    int bound = 77;
    ASSERT_TRUE(edit->SetPtrToData(&bound));
    // Both values lie one beyond the range. It is symmetric, so -2147483648 is refused although a
    // 32-bit int could hold it.
    for (const char* text : {"2147483648", "-2147483648"}) {
        SCOPED_TRACE(text);
        messages.Shown.clear();
        edit->setText(QString::fromLatin1(text));
        EXPECT_EQ(Shown(), QStringList{QStringLiteral("Range Max. : -2147483647 <-> 2147483647")});
        EXPECT_EQ(edit->ValueInteger(), 0);
        EXPECT_FALSE(edit->IsValid());
    }
    // Leaving an invalid field writes nothing into the bound variable.
    Enter();
    edit->setText(QStringLiteral("2147483648"));
    Leave();
    EXPECT_EQ(bound, 77);
    Enter();
    // The upper limit itself is accepted, and a good text makes the field valid again after the
    // refused one.
    edit->setText(QStringLiteral("2147483647"));
    Leave();
    EXPECT_TRUE(edit->IsValid());
    EXPECT_EQ(bound, 2147483647);
}

TEST_F(VLEditTest, MinusLimitsAnUnlimitedIntegerToElevenCharacters)
{
    edit->SetEditType(etInteger);
    Enter();
    // Sixteen keys are typed. The minus sets the limit to 11, which leaves the sign and ten
    // digits: -1234567890.
    Type("-123456789012345");
    EXPECT_EQ(edit->text(), QStringLiteral("-1234567890"));
    EXPECT_EQ(edit->maxLength(), 11);
    EXPECT_EQ(edit->ValueInteger(), -1234567890);
    Type("-");  // a second minus is refused
    EXPECT_EQ(edit->text(), QStringLiteral("-1234567890"));
}

TEST_F(VLEditTest, IntegerFilterAndSelectionFromTheStart)
{
    edit->SetEditType(etInteger);
    Enter();
    Type("1a2b.,3");
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    Type("#");  // passed by the filter, removed by the change handling
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    EXPECT_EQ(edit->ValueInteger(), 123);
    // Over a selection from the first character any key passes; what does not belong goes.
    edit->selectAll();
    Type("x");
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edit->ValueInteger(), 0);  // an emptied field holds 0, not the former number
    edit->setText(QStringLiteral("45"));
    // Selects just the 4, so the minus takes its place and 45 becomes -5.
    edit->setSelection(0, 1);
    Type("-");
    EXPECT_EQ(edit->text(), QStringLiteral("-5"));
    EXPECT_EQ(edit->ValueInteger(), -5);
}

TEST_F(VLEditTest, BackspacingANumberAwayLeavesZero)
{
    edit->SetEditType(etInteger);
    int bound = 0;
    edit->SetPtrToData(&bound);
    Enter();
    // Removes what the entry took over from the bound variable, so the three backspaces meet
    // exactly the three typed digits.
    edit->clear();
    Type("123");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(edit->ValueInteger(), 0);
    Leave();
    EXPECT_EQ(bound, 0);
}

TEST_F(VLEditTest, FloatDecimalMarkFollowsTheRegionalSettings)
{
    edit->SetEditType(etFloat);
    Enter();
    Type("1.5");
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    // The text already has its decimal mark, so both further marks are refused and just the 7 is
    // added: 1,5 becomes 1,57.
    Type(",.7");
    EXPECT_EQ(edit->text(), QStringLiteral("1,57"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), 1.57);
    // The integer value drops the fraction towards zero: 1,57 gives 1, and -2.25 below gives -2.
    EXPECT_EQ(edit->ValueInteger(), 1);
    EXPECT_EQ(edit->maxLength(), 16);
    Leave();

    English();
    // The old text still has the German comma and would not suit the English settings.
    edit->clear();
    Enter();
    Type("-2,25");
    EXPECT_EQ(edit->text(), QStringLiteral("-2.25"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), -2.25);
    EXPECT_EQ(edit->ValueInteger(), -2);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(VLEditTest, FloatPastedInTheWrongFormatComplains)
{
    edit->SetEditType(etFloat);
    // setText goes past the key handling that turns a typed point into a comma, so the point stays
    // and the text is no number under German settings.
    edit->setText(QStringLiteral("1.5"));
    EXPECT_EQ(Shown(),
              QStringList{QStringLiteral(
                  "Range Max. :\r - Integer : -2147483647 <-> 2147483647\r - Float   : 5.0e-324 <-> 1.7e+308")});
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), 0);
    EXPECT_FALSE(edit->IsValid());
    messages.Shown.clear();
    edit->setText(QStringLiteral(","));  // a mark alone is a number still being typed
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(edit->IsValid());
}

TEST_F(VLEditTest, FloatPrecisionCutsOrPadsOnExit)
{
    edit->SetEditType(etFloat);
    edit->EditPrecision = 2;
    // Two places are demanded on leaving: 3 is padded to 3,00, 3,14159 is cut to 3,14 and an empty
    // field becomes 0,00. The value is read from the changed text, so the digits cut off are lost
    // to it as well.
    EXPECT_EQ(TypeAndLeave("3"), QStringLiteral("3,00"));
    edit->clear();
    EXPECT_EQ(TypeAndLeave("3.14159"), QStringLiteral("3,14"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), 3.14);
    edit->clear();
    EXPECT_EQ(TypeAndLeave(""), QStringLiteral("0,00"));
    edit->clear();
    EXPECT_EQ(TypeAndLeave("5-"), QStringLiteral("-5,00"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), -5.0);
}

TEST_F(VLEditTest, ValueAlignmentPadsWithZerosThenMovesTheSign)
{
    edit->SetEditType(etInteger);
    edit->SetEditAlign(etAlignValue);
    edit->EditLengthAlign = 5;
    EXPECT_EQ(TypeAndLeave("42"), QStringLiteral("00042"));
    edit->clear();
    // The length of 5 includes the sign: -42 has three characters and gets two zeros, and the
    // minus ends up in front of them, -0042.
    EXPECT_EQ(TypeAndLeave("-42"), QStringLiteral("-0042"));
    EXPECT_EQ(edit->ValueInteger(), -42);
}

TEST_F(VLEditTest, StringAlignmentAndCapitals)
{
    edit->SetEditAlign(etAlignCenter);
    edit->EditLengthAlign = 6;
    EXPECT_EQ(TypeAndLeave("ab"), QStringLiteral("  ab   "));
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    edit->SetEditAlign(etAlignLeft);
    // A text of blanks alone is left empty by the alignment.
    edit->setText(QStringLiteral("    "));
    Enter();
    Leave();
    EXPECT_EQ(edit->text(), QString());

    edit->SetEditAlign(etAlignNone);
    edit->FirstCharUpper = true;
    edit->clear();
    // A capital follows a blank as well as an opening bracket, and the single letter at the end
    // counts as a word too.
    EXPECT_EQ(TypeAndLeave("brunnen (nord) b"), QStringLiteral("Brunnen (Nord) B"));
    edit->setText(QStringLiteral("x"));
    Enter();
    Leave();
    EXPECT_EQ(edit->text(), QStringLiteral("X"));
}

TEST_F(VLEditTest, DatesAreCompletedFromToday)
{
    edit->SetEditType(etDate);
    struct Row {
        const char* typed;
        const char* text;
        VLTestFields date;
    };
    // Digits fill day, month and year in that order, and what is missing comes from 16.12.2026: 1
    // becomes the 1st of December 2026. A single year digit replaces the last one of the current
    // year, so 01022 ends in 2022. In 1a.2 the letter and the point drop out, leaving day 12.
    const Row rows[] = {
        {"1", "01.12.2026", {2026, 12, 1}},    {"0102", "01.02.2026", {2026, 2, 1}},
        {"01022", "01.02.2022", {2022, 2, 1}}, {"010226", "01.02.2026", {2026, 2, 1}},
        {"", "16.12.2026", {2026, 12, 16}},    {"1a.2", "12.12.2026", {2026, 12, 12}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        edit->clear();
        EXPECT_EQ(TypeAndLeave(r.typed), QString::fromLatin1(r.text));
        EXPECT_EQ(VLTest_Decode(edit->ValueDate()), r.date);
        EXPECT_TRUE(edit->IsValid());
    }
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(edit->maxLength(), 10);
}

TEST_F(VLEditTest, AnImpossibleDateKeepsItsDigitsAndWritesNothing)
{
    edit->SetEditType(etDate);
    TDateTime bound = EncodeDate(2020, 5, 5);
    ASSERT_TRUE(edit->SetPtrToData(&bound));
    EXPECT_EQ(edit->text(), QStringLiteral("05.05.2020"));
    Enter();
    edit->clear();
    // The 31st of February. The digits stay for the user to correct, while the date value falls
    // back to today and the bound variable keeps its old date.
    Type("3102");
    Leave();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Date incorrect")});
    EXPECT_EQ(edit->text(), QStringLiteral("3102"));
    EXPECT_EQ(VLTest_Decode(edit->ValueDate()), (VLTestFields{2026, 12, 16}));
    EXPECT_FALSE(edit->IsValid());
    EXPECT_EQ(VLTest_Decode(bound), (VLTestFields{2020, 5, 5}));
}

TEST_F(VLEditTest, TimesAreCompletedAndAnImpossibleOneBecomesNow)
{
    edit->SetEditType(etTime);
    EXPECT_EQ(TypeAndLeave("9"), QStringLiteral("09:00"));
    edit->clear();
    EXPECT_EQ(TypeAndLeave("0930"), QStringLiteral("09:30"));
    // A time alone has the date part 30.12.1899, day zero of TDateTime.
    EXPECT_EQ(VLTest_Decode(edit->ValueTime()), (VLTestFields{1899, 12, 30, 9, 30}));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(edit->maxLength(), 5);

    TDateTime bound = EncodeTime(7, 0, 0);
    edit->SetPtrToData(&bound);
    Enter();
    edit->clear();
    // Without its leading zero 930 is not taken as 9:30. Unlike a wrong date, a wrong time is
    // replaced by the present one, yet the field still counts as invalid and 7:00 stays in the
    // bound variable.
    Type("930");
    Leave();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Time incorrect")});
    EXPECT_EQ(edit->text(), QStringLiteral("14:05"));
    // The value keeps the 9 seconds of the clock that the text 14:05 does not show.
    EXPECT_EQ(VLTest_Decode(edit->ValueTime()), (VLTestFields{1899, 12, 30, 14, 5, 9}));
    EXPECT_FALSE(edit->IsValid());
    EXPECT_EQ(VLTest_Decode(bound), (VLTestFields{1899, 12, 30, 7, 0, 0}));
}

TEST_F(VLEditTest, EmptyDateAndTimeFieldsTakeNow)
{
    edit->SetEditType(etTime);
    EXPECT_EQ(TypeAndLeave(""), QStringLiteral("14:05:09"));  // with seconds although TimeSeconds is off
    edit->TimeSeconds = true;
    edit->clear();
    EXPECT_EQ(TypeAndLeave("0930"), QStringLiteral("09:30:00"));
    // Eight characters hold hh:mm:ss; without seconds the limit is 5.
    EXPECT_EQ(edit->maxLength(), 8);
    edit->SetEditType(etDate);
    edit->clear();
    EXPECT_EQ(TypeAndLeave(""), QStringLiteral("16.12.2026"));
}

TEST_F(VLEditTest, EnglishSettingsReadDatesInTheirOwnOrder)
{
    English();
    edit->SetEditType(etDate);
    EXPECT_EQ(TypeAndLeave(""), QStringLiteral("12/16/2026"));
    EXPECT_EQ(VLTest_Decode(edit->ValueDate()), (VLTestFields{2026, 12, 16}));
    edit->clear();
    // Month first under these settings: 0704 is the 4th of July, where German settings would read
    // the 7th of April.
    EXPECT_EQ(TypeAndLeave("0704"), QStringLiteral("07/04/2026"));
    EXPECT_EQ(VLTest_Decode(edit->ValueDate()), (VLTestFields{2026, 7, 4}));
    // A bound date shown in the short form ("7/4/26") comes back unchanged.
    TDateTime bound = EncodeDate(2026, 7, 4);
    edit->SetPtrToData(&bound);
    Enter();
    EXPECT_EQ(edit->text(), QStringLiteral("7/4/26"));
    Leave();
    EXPECT_EQ(VLTest_Decode(bound), (VLTestFields{2026, 7, 4}));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(VLEditTest, EscapeRestoresTheTextOfEntry)
{
    edit->setText(QStringLiteral("Brunnen 4"));
    Enter();
    Type(" Nord");
    EXPECT_EQ(edit->text(), QStringLiteral("Brunnen 4 Nord"));
    // Escape goes back to the text at entry and undoes all five typed keys at once.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("Brunnen 4"));
}

TEST_F(VLEditTest, InsertKeyTogglesOverwriteForEveryField)
{
    edit->SetEditType(etInteger);
    edit->setText(QStringLiteral("1234"));
    Enter();
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Insert);
    EXPECT_EQ(TVLEdit::GetInsertKeyState(), iksOverWrite);
    // From position 1 the two nines replace 2 and 3, so 1234 becomes 1994 and the cursor stands
    // before the 4.
    Type("99");
    EXPECT_EQ(edit->text(), QStringLiteral("1994"));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 255));  // blue while overwriting
    Type("77");                                                           // the last character replaced, then appended
    EXPECT_EQ(edit->text(), QStringLiteral("19977"));
    QTest::keyClick(edit, Qt::Key_Backspace);  // backspace still deletes backwards
    EXPECT_EQ(edit->text(), QStringLiteral("1997"));
    QTest::keyClick(edit, Qt::Key_Insert);
    edit->setCursorPosition(0);
    Type("5");
    EXPECT_EQ(edit->text(), QStringLiteral("51997"));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0));  // red while inserting
}

TEST_F(VLEditTest, ColoursWidthAndEvents)
{
    edit->WidthOnFocus = 200;
    edit->ColorOnNotFocus = 0x00C0C0C0;
    int entered = 0, exited = 0, changed = 0;
    // Each handler counts just the signals that name this field as the sender.
    QObject::connect(edit, &TVLEdit::OnEnter, [&](TVLEdit* s) { entered += s == edit; });
    QObject::connect(edit, &TVLEdit::OnExit, [&](TVLEdit* s) { exited += s == edit; });
    QObject::connect(edit, &TVLEdit::OnChange, [&](TVLEdit* s) { changed += s == edit; });
    Enter();
    EXPECT_EQ(edit->width(), 200);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(255, 0, 0));
    Type("ab");
    Leave();
    EXPECT_EQ(edit->width(), 120);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(changed, 2);
    // Another window in front takes the focus for a while; the field is not left.
    Enter();
    // The entry and exit counts and the width must stay as they are while the other window is in
    // front, so losing the active window must not set off the exit handling.
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    QApplication::setActiveWindow(&host);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(edit->width(), 200);
}

TEST_F(VLEditTest, EnterCanActAsTab)
{
    // Names the key that acts as Tab: Return moves the focus to the next field and puts nothing
    // into the text.
    edit->EditKeyByTab = u'\r';
    Enter();
    Type("x");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
}

TEST_F(VLEditTest, BindingIsTyped)
{
    QString s = QStringLiteral("Pegel");
    int i = 5;
    double d = 2.5;
    // Each kind takes only its own type; a refused pointer keeps the former binding.
    EXPECT_FALSE(edit->SetPtrToData(&i));
    EXPECT_FALSE(edit->SetPtrToData(&d));
    ASSERT_TRUE(edit->SetPtrToData(&s));
    EXPECT_EQ(edit->text(), QStringLiteral("Pegel"));
    EXPECT_TRUE(std::holds_alternative<QString*>(edit->PtrToData()));
    Enter();
    Type(" 2");
    Leave();
    EXPECT_EQ(s, QStringLiteral("Pegel 2"));

    edit->SetEditType(etFloat);  // the string binding no longer fits: dropped
    EXPECT_TRUE(std::holds_alternative<std::monostate>(edit->PtrToData()));
    EXPECT_FALSE(edit->SetPtrToData(&i));
    ASSERT_TRUE(edit->SetPtrToData(&d));
    EXPECT_EQ(edit->text(), QStringLiteral("2,5"));
    d = 0.125;  // the field reads its variable again on entry
    Enter();
    EXPECT_EQ(edit->text(), QStringLiteral("0,125"));
    // Typed behind the 0,125 just read again, so the variable ends at 0.1257.
    Type("7");
    Leave();
    EXPECT_DOUBLE_EQ(d, 0.1257);

    edit->SetEditType(etInteger);
    ASSERT_TRUE(edit->SetPtrToData(&i));
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    // Unbinds the field: it still shows 5 and takes the 1, but i is no longer written.
    edit->SetPtrToData(nullptr);
    Enter();
    Type("1");
    Leave();
    EXPECT_EQ(i, 5);
    EXPECT_EQ(edit->ValueInteger(), 51);
}

TEST_F(VLEditTest, SetIntegerAndSetFloatOnlyForTheirType)
{
    // The field still has its initial text type, so both calls change nothing.
    edit->SetInteger(5);
    edit->SetFloat(2.5);
    EXPECT_EQ(edit->text(), QString());
    edit->SetEditType(etFloat);
    edit->SetFloat(1.0 / 3.0);
    // Fifteen significant digits are shown.
    EXPECT_EQ(edit->text(), QStringLiteral("0,333333333333333"));
    // Never the exponent form: the field would drop its "E" and read 1E-5 as -15.
    edit->SetFloat(0.00001);
    EXPECT_EQ(edit->text(), QStringLiteral("0,00001"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), 0.00001);
    edit->SetFloat(1e20);
    EXPECT_EQ(edit->text(), QStringLiteral("100000000000000000000"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), 1e20);
    // Entering does not cut a longer text to the field's 16 characters.
    edit->SetFloat(-1.23456789012345e-15);
    Enter();
    EXPECT_EQ(edit->text(), QStringLiteral("-0,00000000000000123456789012345"));
    Leave();
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), -1.23456789012345e-15);
    EXPECT_TRUE(Shown().isEmpty());
    edit->SetEditType(etInteger);
    edit->SetInteger(-7);
    EXPECT_EQ(edit->text(), QStringLiteral("-7"));
    EXPECT_DOUBLE_EQ(edit->ValueFloat(), -7.0);
}

TEST_F(VLEditTest, HintShowsOnlyWhenTheTextIsClipped)
{
    THintController& c = VLHintController();
    Leave();
    edit->setText(QStringLiteral("Kurz"));
    EXPECT_FALSE(edit->IsTextClipped());
    moveMouseOver(edit);
    // A move starts the waiting state 1 even over a text that fits. The second tick decides: state
    // 2 with the hint shown for a clipped text, otherwise back to 0.
    EXPECT_EQ(c.CurStatus, 1);
    c.DoTimer();
    c.DoTimer();
    EXPECT_EQ(c.CurStatus, 0);
    EXPECT_FALSE(c.isVisible());

    const QString whole = QStringLiteral("Grundwassermessstelle Nord, Brunnen 4 (Tiefbrunnen)");
    edit->setText(whole);
    EXPECT_TRUE(edit->IsTextClipped());
    moveMouseOver(edit);
    EXPECT_EQ(c.Captive, edit);
    c.DoTimer();
    EXPECT_FALSE(c.isVisible());  // the first tick only marks
    c.DoTimer();
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.CurStatus, 2);
    EXPECT_EQ(c.Caption(), whole);
    EXPECT_GT(c.width(), edit->width());
    EXPECT_EQ(c.geometry().topLeft().y(), edit->mapToGlobal(QPoint(0, 0)).y());
    // The hint reaches beyond the host's right edge, so the picture is widened to the hint's edge
    // plus 10. The hint is then painted at its offset from the host.
    QImage shot(host.size().expandedTo(QSize(c.geometry().right() - host.geometry().left() + 10, 0)),
                QImage::Format_RGB32);
    shot.fill(Qt::white);
    host.render(&shot);
    c.render(&shot, c.mapToGlobal(QPoint(0, 0)) - host.mapToGlobal(QPoint(0, 0)));
    VLTest_SaveArtefact(shot, QStringLiteral("VLEdit_hint"));
    // Further moves over the same field change nothing.
    moveMouseOver(edit, QPoint(20, 8));
    EXPECT_EQ(c.CurStatus, 2);

    // Moving onto another field, a key, a click and leaving all end it.
    TVLEdit third(&host);
    third.setGeometry(150, 50, 60, 24);
    third.show();
    // Each entry is one way to end a shown hint; the loop below brings the hint up anew for each
    // of them.
    const std::function<void()> enders[] = {
        [&] { moveMouseOver(&third); },
        [&] { QTest::keyClick(edit, Qt::Key_Shift); },
        [&] { QTest::mouseClick(edit, Qt::LeftButton); },
        [&] {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(edit, &leave);
        },
        [&] { moveMouseOver(&c); },
    };
    for (size_t k = 0; k < std::size(enders); ++k) {
        SCOPED_TRACE(k);
        const auto& end = enders[k];
        // A key or click of an earlier round may have left the field focused, and a focused field
        // asks for no hint.
        Leave();
        c.ResetCaptive();
        moveMouseOver(edit);
        c.DoTimer();
        c.DoTimer();
        ASSERT_TRUE(c.isVisible());
        end();
        EXPECT_FALSE(c.isVisible());
        // Moving onto the third field may make that one the captive, so the check demands just
        // that it is no longer this field.
        EXPECT_NE(c.Captive, edit);
    }
    c.ResetCaptive();

    // A focused field, or one without TextHint, asks for no hint.
    Enter();
    moveMouseOver(edit);
    EXPECT_EQ(c.CurStatus, 0);
    Leave();
    edit->TextHint = false;
    moveMouseOver(edit);
    EXPECT_EQ(c.CurStatus, 0);
}

TEST_F(VLEditTest, AFieldThatGoesAwayEndsItsHint)
{
    THintController& c = VLHintController();
    // On the heap, because it is deleted while its hint is showing; the controller must let go of
    // its pointer then.
    auto* doomed = new TVLEdit(&host);
    doomed->setGeometry(150, 10, 40, 24);
    doomed->setText(QStringLiteral("ein viel zu langer Text"));
    doomed->show();
    moveMouseOver(doomed);
    c.DoTimer();
    c.DoTimer();
    ASSERT_TRUE(c.isVisible());
    delete doomed;
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.Captive, nullptr);
    c.DoTimer();  // a late tick finds nothing to ask
    EXPECT_EQ(c.CurStatus, 0);
}

TEST_F(VLEditTest, DialogsRefuseOkWhileAFieldIsInvalid)
{
    QDialog dlg;
    auto* date = new TVLEdit(&dlg);
    date->SetEditType(etDate);
    date->setGeometry(10, 10, 100, 24);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setGeometry(10, 50, 75, 25);
    ok->setDefault(true);
    TDateTime bound = EncodeDate(2020, 1, 1);
    date->SetPtrToData(&bound);
    // Return presses the default button while the focus stays in the field, so no exit handling
    // has run. VLEditsValid has to complete, check and write the fields itself; the dialog is
    // accepted if it returns true.
    QObject::connect(ok, &QPushButton::clicked, &dlg, [&] {
        if (VLEditsValid(&dlg))
            dlg.accept();
    });
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    date->setFocus(Qt::TabFocusReason);
    date->clear();
    QTest::keyClicks(date, QStringLiteral("3102"));
    QTest::keyClick(date, Qt::Key_Return);  // the default button, without leaving the field
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Date incorrect")});
    EXPECT_TRUE(date->hasFocus());
    EXPECT_EQ(VLTest_Decode(bound), (VLTestFields{2020, 1, 1}));

    date->clear();
    // A possible day: 2802 is completed to 28.02.2026 and reaches the bound variable although the
    // field was not left by Tab.
    QTest::keyClicks(date, QStringLiteral("2802"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(VLTest_Decode(bound), (VLTestFields{2026, 2, 28}));
}

TEST_F(VLEditTest, EscapeInADialogIsTheDialogsAndWritesNothing)
{
    QDialog dlg;
    auto* field = new TVLEdit(&dlg);
    field->setGeometry(10, 10, 100, 24);
    QString bound = QStringLiteral("alt");
    field->SetPtrToData(&bound);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    field->setFocus(Qt::TabFocusReason);
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("neu"));
    // In a dialog Escape also closes it. The field holds altneu by then, and closing must not
    // write that into the bound variable.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(bound, QStringLiteral("alt"));
}

TEST_F(VLEditTest, FieldsAreRenderedWithTheirStateColours)
{
    edit->SetEditType(etFloat);
    edit->SetFloat(12.5);
    other->setText(QStringLiteral("Grundwassermessstelle Nord, Brunnen 4"));
    Enter();
    VLTest_SaveArtefact(VLTest_Render(host), QStringLiteral("VLEdit_focused"));
    const QImage img = VLTest_Render(*edit);
    // Row 3 in the middle lies above the digits, so the pixel shows the background of the focused
    // field.
    EXPECT_EQ(img.pixelColor(img.width() / 2, 3), QColor(Qt::white));
}
