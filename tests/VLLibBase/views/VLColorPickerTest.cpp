// The colour picker button and its popup through QTest: the drop-down zone opens the
// popup, the rest clicks; choosing a colour, the default entry, a comb; keys; a click
// outside; the slider; the popup's place within the screen; hints; groups; the look of
// indicator, caption bar and disabled arrow; screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "VLColorPickerButton.h"
#include "VLColorPopup.h"
#include "VLTestImages.h"

namespace {

// Resolves a system colour against the palette of the widget under test, so an expected pixel
// follows that palette instead of a fixed RGB value.
QColor Sys(TColor c, const QWidget& w)
{
    return VLColorToQColor(c, w.palette());
}

// The button is a child of host and is destroyed with it, so no test deletes it. Positions given
// to QTest are local to the widget that receives the event.
class VLColorPicker : public testing::Test {
protected:
    void SetUp() override
    {
        host.resize(300, 200);
        host.move(100, 100);
        button = new TVLColorPickerButton(&host);
        button->move(20, 20);
        // Shown after the button is created, so the button becomes visible with it. Buttons a test
        // adds to the visible host later stay hidden until their own show().
        host.show();
    }
    void TearDown() override
    {
        if (button->DroppedDown())
            button->SetDroppedDown(false);
    }
    // A press alone drops the popup, as x = 40 lies in the drop-down zone (columns 31 to 44). A
    // failing ASSERT leaves just this helper; the calling test runs on.
    void Open()
    {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 10));
        ASSERT_TRUE(button->DroppedDown());
        ASSERT_TRUE(Popup()->isVisible());
    }
    TColorPopup* Popup() const { return button->Popup(); }
    QPoint CellCentre(int index) const { return Popup()->Layout().GetCellRect(index).ToQRect().center(); }
    // Sends both halves of a click, because they matter separately: a comb is taken at the
    // release, while a press outside the popup is enough to close it.
    void ClickPopup(QPoint at)
    {
        QTest::mousePress(Popup(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Popup(), Qt::LeftButton, {}, at);
    }

    QWidget host;
    TVLColorPickerButton* button = nullptr;
};

}  // namespace

TEST_F(VLColorPicker, TheDropDownZoneOpensThePopupTheRestClicks)
{
    QSignalSpy clicked(button, &TVLColorPickerButton::Clicked);
    QSignalSpy dropped(button, &TVLColorPickerButton::DropChanged);
    // The size fixes the numbers below: 45 columns less the 14 of the zone make 31, so x = 30 is
    // the last column that clicks and x = 31 the first that drops the popup.
    EXPECT_EQ(button->size(), QSize(45, 22));
    // A press and release left of the zone: a click, no popup.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(button->DroppedDown());
    // The right 14 columns: the popup, no click.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(31, 10));
    EXPECT_TRUE(button->DroppedDown());
    EXPECT_EQ(dropped.count(), 1);
    // Qt hands mouse events to the active popup, which is why the release and the outside press
    // below are sent to Popup() and not to the button.
    EXPECT_EQ(QApplication::activePopupWidget(), Popup());
    EXPECT_EQ(Popup()->size(), QSize(164, 98));
    // Under the button's left - 1 and bottom.
    EXPECT_EQ(Popup()->pos(), button->mapToGlobal(QPoint(-1, 22)));
    // Releasing on the button keeps it open; a click outside closes it without a choice.
    QTest::mouseRelease(Popup(), Qt::LeftButton, {}, Popup()->mapFromGlobal(button->mapToGlobal(QPoint(31, 10))));
    // The popup starts at the button's (-1, 22), so the button's (31, 10) is (32, -12) in popup
    // coordinates. That release lies outside the popup and still must not close it, or an ordinary
    // click on the arrow would open and shut it at once.
    EXPECT_TRUE(button->DroppedDown());
    QSignalSpy changed(button, &TVLColorPickerButton::Change);
    QTest::mousePress(Popup(), Qt::LeftButton, {}, QPoint(-50, 40));
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button->SelectionColor(), clBlack);
}

TEST_F(VLColorPicker, ChoosingAColourCellSetsTheColourAndCloses)
{
    QSignalSpy changed(button, &TVLColorPickerButton::Change);
    button->SetSelectionColor(clBlack);  // the same: no change event
    EXPECT_EQ(changed.count(), 0);
    Open();
    EXPECT_EQ(Popup()->SelectedIndex(), 0);  // black is cell 0
    // A row holds eight cells, so cell 9 is the second one of the second row.
    ClickPopup(CellCentre(9));
    EXPECT_EQ(button->SelectionColor(), VLRGB(255, 102, 0));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(button->DroppedDown());
    // Opened again, the popup shows the chosen colour selected.
    Open();
    EXPECT_EQ(Popup()->SelectedIndex(), 9);
}

TEST_F(VLColorPicker, TheDefaultEntryFiresDefaultSelectAndKeepsTheColour)
{
    button->SetDefaultText(QStringLiteral("Standardfarben"));
    // Red differs from the initial black, so the checks below would notice a default entry that
    // reset the colour.
    button->SetSelectionColor(clRed);
    QSignalSpy def(button, &TVLColorPickerButton::DefaultSelect);
    Open();
    ClickPopup(Popup()->Layout().DefaultTextRect.ToQRect().center());
    EXPECT_EQ(def.count(), 1);
    EXPECT_EQ(button->SelectionColor(), clRed);
    EXPECT_FALSE(button->DroppedDown());
    // Enter while nothing is hovered does the same.
    Open();
    QTest::keyClick(Popup(), Qt::Key_Return);
    EXPECT_EQ(def.count(), 2);
    EXPECT_FALSE(button->DroppedDown());
    // Alt and the accelerator of the default text too.
    button->SetDefaultText(QStringLiteral("&Standardfarben"));
    Open();
    // The & before the S makes it the accelerator. The spy goes on counting over the three
    // openings, hence the 3.
    QTest::keyClick(Popup(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(def.count(), 3);
    EXPECT_EQ(button->SelectionColor(), clRed);
}

// The cells 0 to 39, eight to a row, and the custom entry form a ring. Down adds 8 (9 to 17);
// three times up gives 9, 1 and then the custom entry; from there the ring leads back to 39 or on
// to 0.
TEST_F(VLColorPicker, ArrowKeysMoveTheHoverEnterChoosesEscapeCancels)
{
    button->SetCustomText(QStringLiteral("weitere Farben"));
    button->SetSelectionColor(VLRGB(128, 0, 0));  // cell 8
    Open();
    EXPECT_EQ(Popup()->SelectedIndex(), 8);
    QTest::keyClick(Popup(), Qt::Key_Right);  // from the selected cell
    EXPECT_EQ(Popup()->HoverIndex(), 9);
    QTest::keyClick(Popup(), Qt::Key_Down);
    EXPECT_EQ(Popup()->HoverIndex(), 17);
    QTest::keyClick(Popup(), Qt::Key_Up);
    QTest::keyClick(Popup(), Qt::Key_Up);
    QTest::keyClick(Popup(), Qt::Key_Up);
    EXPECT_EQ(Popup()->HoverIndex(), CustomCell);  // up from the first row: the custom entry
    QTest::keyClick(Popup(), Qt::Key_Up);
    EXPECT_EQ(Popup()->HoverIndex(), 39);
    QTest::keyClick(Popup(), Qt::Key_Right);
    EXPECT_EQ(Popup()->HoverIndex(), CustomCell);
    QTest::keyClick(Popup(), Qt::Key_Right);
    EXPECT_EQ(Popup()->HoverIndex(), 0);
    QTest::keyClick(Popup(), Qt::Key_Escape);
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_EQ(button->SelectionColor(), VLRGB(128, 0, 0));
    Open();
    // The hover of the former opening, cell 0 at Escape, is not kept: the keys start from the
    // selected cell again, 8 - 1 = 7.
    QTest::keyClick(Popup(), Qt::Key_Left);  // from cell 8 to 7
    QTest::keyClick(Popup(), Qt::Key_Space);
    EXPECT_EQ(button->SelectionColor(), VLRGB(51, 51, 51));
    EXPECT_FALSE(button->DroppedDown());
}

TEST_F(VLColorPicker, TheCustomEntryUnfoldsTheCombsAndACombIsChosenOnRelease)
{
    button->SetCustomText(QStringLiteral("weitere &Farben"));
    button->SetSelectionColor(VLRGB(135, 135, 135));  // grey 9 x 15: a comb
    Open();
    EXPECT_EQ(Popup()->SelectedIndex(), CustomCell);
    // The sign tells the two groups of combs apart: this grey one has -8, while ColorCombs[37]
    // further down has 38.
    EXPECT_EQ(Popup()->CustomIndex(), -8);
    const TVLColorPopupLayout& L = Popup()->Layout();
    // A colour found among the combs opens the popup already unfolded, without a click on the
    // custom entry.
    EXPECT_EQ(Popup()->height(), L.PopupHeight(true));
    button->SetDroppedDown(false);

    button->SetSelectionColor(clWhite);
    Open();
    EXPECT_EQ(Popup()->height(), L.WindowRect.Height());
    ClickPopup(L.CustomTextRect.ToQRect().center());  // the custom entry: unfolds, stays open
    EXPECT_TRUE(button->DroppedDown());
    EXPECT_TRUE(Popup()->Unfolded());
    EXPECT_EQ(Popup()->height(), L.PopupHeight(true));
    // The slider: to the top is 100 % with a white centre, past the bottom 0 % with black.
    const QPoint top(L.SliderRect.Left + 5, L.SliderRect.Top);
    QTest::mousePress(Popup(), Qt::LeftButton, {}, top);
    EXPECT_EQ(Popup()->CenterIntensity(), 1.0);
    // Built by hand, because QTest::mouseMove takes no held button. A move has NoButton as its own
    // button and the left one among those held. The position is 20 rows below the slider, so the
    // intensity has to stop at 0.0.
    QMouseEvent drag(QEvent::MouseMove, QPointF(L.SliderRect.Left + 5, L.SliderRect.Bottom + 20),
                     Popup()->mapToGlobal(QPointF(L.SliderRect.Left + 5, L.SliderRect.Bottom + 20)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(Popup(), &drag);
    EXPECT_EQ(Popup()->CenterIntensity(), 0.0);
    QTest::mouseRelease(Popup(), Qt::LeftButton, {}, QPoint(L.SliderRect.Left + 5, L.SliderRect.Bottom + 20));
    EXPECT_TRUE(button->DroppedDown());  // a released slider keeps the popup open
    VLTest_Render(*Popup());              // the combs follow the new centre at the paint
    EXPECT_EQ(Popup()->Layout().ColorCombs[0].Color, clBlack);
    // Back to full intensity before a comb is chosen: the combs take their colours from the
    // centre, and with a black centre comb 37 would not be the pure red expected below.
    QTest::mousePress(Popup(), Qt::LeftButton, {}, top);
    QTest::mouseRelease(Popup(), Qt::LeftButton, {}, top);
    EXPECT_EQ(Popup()->CenterIntensity(), 1.0);
    EXPECT_TRUE(button->DroppedDown());
    // A colour comb: pressed and released, its colour is taken.
    VLTest_Render(*Popup());
    // Comb positions are offsets from the comb centre, so the point to press is the sum of both.
    const QPoint red = Popup()->Layout().CombCentre() + Popup()->Layout().ColorCombs[37].Position;
    QTest::mousePress(Popup(), Qt::LeftButton, {}, red);
    // The press just marks the comb, index 37 counted from 1; the colour is taken at the release.
    EXPECT_EQ(Popup()->CustomIndex(), 38);
    QTest::mouseRelease(Popup(), Qt::LeftButton, {}, red);
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_EQ(button->SelectionColor(), VLRGB(255, 0, 0));
}

TEST_F(VLColorPicker, EnterOnTheCustomEntryWithoutACombKeepsTheColour)
{
    button->SetCustomText(QStringLiteral("weitere &Farben"));
    button->SetSelectionColor(clYellow);
    Open();
    QTest::keyClick(Popup(), Qt::Key_F, Qt::AltModifier);  // its accelerator unfolds the combs
    EXPECT_TRUE(Popup()->Unfolded());
    EXPECT_TRUE(button->DroppedDown());
    // Clearing the custom text drops the custom selection.
    button->SetCustomText(QString());
    // The text goes away while the popup is still open, so the selection of the custom entry must
    // be given up at once and not at the next opening.
    EXPECT_EQ(Popup()->SelectedIndex(), NoCell);
    QTest::keyClick(Popup(), Qt::Key_Escape);
    EXPECT_EQ(button->SelectionColor(), clYellow);
}

TEST_F(VLColorPicker, ThePopupOpensWithinTheScreen)
{
    QScreen* screen = button->screen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    // The host starts 60 before the corner, the button 10 further in and 22 high. That leaves
    // about 28 rows below the button and 50 columns to the right, too little for a popup of 164 x
    // 98, which has to move both left and up.
    host.move(area.right() - 60, area.bottom() - 60);
    button->move(10, 10);
    // Lets the moves take effect before the popup works out its place from the button's position
    // on the screen.
    QApplication::processEvents();
    Open();
    const QRect popup = Popup()->frameGeometry();
    EXPECT_TRUE(area.contains(popup)) << popup.x() << "," << popup.y() << " in " << area.width() << "x" << area.height();
    // Above the button, as the bottom has no room.
    EXPECT_EQ(popup.bottom() + 1, button->mapToGlobal(QPoint(0, 0)).y());
}

TEST_F(VLColorPicker, AVetoKeepsThePopupAsItIs)
{
    bool veto = true;
    // The slot answers through the bool reference, so it must run inside the emit, as a direct
    // connection does. It also refers to the local veto, hence the disconnect before the test
    // ends.
    const QMetaObject::Connection c = QObject::connect(
        button, &TVLColorPickerButton::DropChanging, button, [&](bool& allowed) { allowed = !veto; }, Qt::DirectConnection);
    // A plain press instead of Open(), whose ASSERTs demand that the popup appears.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_FALSE(button->DroppedDown());
    EXPECT_FALSE(Popup()->isVisible());
    veto = false;
    Open();
    veto = true;
    QTest::keyClick(Popup(), Qt::Key_Escape);
    EXPECT_TRUE(button->DroppedDown());
    EXPECT_TRUE(Popup()->isVisible());
    veto = false;
    button->SetDroppedDown(false);
    QObject::disconnect(c);
}

TEST_F(VLColorPicker, HintsOfCellsEntriesAndTheSlider)
{
    button->SetDefaultText(QStringLiteral("Standardfarben"));
    button->SetCustomText(QStringLiteral("weitere Farben"));
    // The slot overwrites the hint at each request, with an empty string for anything but the
    // default entry. An empty answer leaves the other hints in force: the colour's name for a
    // cell, the button's Hint for the custom entry.
    QObject::connect(button, &TVLColorPickerButton::HintRequest, button,
            [](int cell, QString& hint) { hint = cell == DefaultCell ? QStringLiteral("Farbe der Vorgabe") : QString(); },
            Qt::DirectConnection);
    button->Hint = QStringLiteral("Farbe wählen");
    Open();
    // Sends the tooltip event directly, so no hover time is needed. The event wants the position
    // both in the popup and on the screen; the result is empty when no tip is visible.
    const auto hintAt = [&](QPoint p) {
        QToolTip::hideText();
        QHelpEvent e(QEvent::ToolTip, p, Popup()->mapToGlobal(p));
        QApplication::sendEvent(Popup(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hintAt(CellCentre(0)), QString());  // ShowHint off
    button->ShowHint = true;
    EXPECT_EQ(hintAt(CellCentre(0)), QStringLiteral("Black"));
    EXPECT_EQ(hintAt(CellCentre(23)), QStringLiteral("Grey-40%"));
    EXPECT_EQ(hintAt(Popup()->Layout().DefaultTextRect.ToQRect().center()), QStringLiteral("Farbe der Vorgabe"));
    EXPECT_EQ(hintAt(Popup()->Layout().CustomTextRect.ToQRect().center()), QStringLiteral("Farbe wählen"));
    // Unfolds the popup first, as the slider and the combs are part of the unfolded state. Nobody
    // has moved the slider, so it stands at 100% and the centre is white.
    ClickPopup(Popup()->Layout().CustomTextRect.ToQRect().center());
    const TRect& s = Popup()->Layout().SliderRect;
    EXPECT_EQ(hintAt(QPoint(s.Left + 3, s.Top + 10)), QStringLiteral("Intensity: 100%"));
    const QPoint centre = Popup()->Layout().CombCentre();
    EXPECT_EQ(hintAt(centre), QStringLiteral("red: 255, green: 255, blue: 255"));
    QToolTip::hideText();
}

TEST_F(VLColorPicker, SpeedButtonGroupsHoldOneButtonDown)
{
    auto* second = new TVLColorPickerButton(&host);
    second->move(80, 20);
    second->show();
    button->SetGroupIndex(1);
    second->SetGroupIndex(1);
    button->SetDown(true);  // down
    EXPECT_TRUE(button->Down());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(button->Down());
    // Without AllowAllUp a held-down button stays down when clicked again.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(second->Down());
    second->SetAllowAllUp(true);
    EXPECT_TRUE(button->AllowAllUp());  // the group shares it
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(second->Down());
    // No group: Down cannot be set.
    auto* loose = new TVLColorPickerButton(&host);
    loose->SetDown(true);
    EXPECT_FALSE(loose->Down());
}

TEST_F(VLColorPicker, IndicatorCaptionBarAndDisabledLook)
{
    button->SetSelectionColor(clRed);
    QImage img = VLTest_Render(*button);
    // Right and bottom are exclusive: in {4, 4, 24, 18} the last pixel is (23, 17), where the
    // outline is checked, and (24, 10) is already outside.
    EXPECT_EQ(button->IndicatorRect(), (TRect{4, 4, 24, 18}));
    EXPECT_EQ(img.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(4, 4), Sys(clBtnShadow, *button).rgb());  // its flat outline
    EXPECT_EQ(img.pixel(23, 17), Sys(clBtnShadow, *button).rgb());
    EXPECT_NE(img.pixel(24, 10), qRgb(255, 0, 0));
    // The arrow: a filled triangle in the zone.
    EXPECT_EQ(img.pixel(37, 12), qRgb(0, 0, 0));
    // The separator of the zone.
    EXPECT_EQ(img.pixel(30, 10), Sys(clBtnHighlight, *button).rgb());
    // The separator is two columns wide, shadow at 29 and highlight at 30, right before the zone's
    // first column 31.
    EXPECT_EQ(img.pixel(29, 10), Sys(clBtnShadow, *button).rgb());

    auto* captioned = new TVLColorPickerButton(&host);
    captioned->resize(90, 40);
    captioned->SetCaption(QStringLiteral("Linie"));
    captioned->SetSelectionColor(clBlue);
    img = VLTest_Render(*captioned);
    const TRect bar = captioned->IndicatorRect();
    // With a caption the indicator shrinks to a bar of 6 rows, so Top + 3 is a point inside it.
    EXPECT_EQ(bar.Height(), 6);
    EXPECT_EQ(img.pixel(bar.Left + 3, bar.Top + 3), qRgb(0, 0, 255));

    captioned->setEnabled(false);
    img = VLTest_Render(*captioned);
    EXPECT_EQ(captioned->State(), TVLColorPickerButton::bsDisabled);
    const int ax = VLDropDownArrowX(90, 15);
    EXPECT_EQ(img.pixel(ax + 3, 21), Sys(clBtnShadow, *captioned).rgb());
    // Embossed caption: highlight and shadow ink, no black.
    bool black = false, shadow = false;
    // Collects over the whole caption area, since the place of a single letter pixel depends on
    // the font. The bounds keep off the border and the arrow.
    for (int y = 3; y < 37; ++y)
        for (int x = 4; x < 70; ++x) {
            black |= img.pixel(x, y) == qRgb(0, 0, 0);
            shadow |= img.pixel(x, y) == Sys(clBtnShadow, *captioned).rgb();
        }
    EXPECT_FALSE(black);
    EXPECT_TRUE(shadow);
}

TEST_F(VLColorPicker, ScreenshotsOfButtonsAndPopups)
{
    button->SetSelectionColor(VLRGB(51, 153, 102));
    auto* captioned = new TVLColorPickerButton(&host);
    captioned->setGeometry(80, 20, 90, 40);
    captioned->SetCaption(QStringLiteral("Hinter&grund"));
    captioned->SetSelectionColor(clYellow);
    auto* flat = new TVLColorPickerButton(&host);
    flat->setGeometry(180, 20, 45, 22);
    flat->Flat = true;
    flat->SetSelectionColor(clBlue);
    captioned->show();
    flat->show();
    VLTest_SaveArtefact(VLTest_Render(host), QStringLiteral("colour_buttons"));

    button->SetDefaultText(QStringLiteral("Standardfarben"));
    button->SetCustomText(QStringLiteral("weitere Farben"));
    button->SetShowSystemColors(true);
    Open();
    // Hovers a cell, so the screenshot shows the hover look too.
    QTest::keyClick(Popup(), Qt::Key_Right);
    VLTest_SaveArtefact(VLTest_Render(*Popup()), QStringLiteral("colour_popup"));
    // The system colours' separator shows with a custom text.
    const TVLColorPopupLayout& L = Popup()->Layout();
    // The separator lies below the colour cells: the height of all rows plus the margin, counted
    // from the bottom of the default entry.
    const int row = L.RowCount * L.BoxSize + L.Margin + L.DefaultTextRect.Bottom;
    const QImage folded = VLTest_Render(*Popup());
    EXPECT_EQ(folded.pixel(60, row), Sys(clBtnShadow, *Popup()).rgb());
    ClickPopup(L.CustomTextRect.ToQRect().center());
    const QImage open = VLTest_Render(*Popup());
    VLTest_SaveArtefact(open, QStringLiteral("colour_popup_combs"));
    EXPECT_EQ(open.height(), L.PopupHeight(true));
    EXPECT_EQ(open.pixel(L.ColorCombRect.Left, L.ColorCombRect.Top + 30), qRgb(255, 0, 0));  // the red frame
    button->SetDroppedDown(false);
    button->SetCustomText(QString());
    Open();
    const QImage noCustom = VLTest_Render(*Popup());
    // The same formula without a custom text now hits the plain face colour, which shows that the
    // line depends on the custom entry.
    const int row2 = L.RowCount * L.BoxSize + L.Margin + L.DefaultTextRect.Bottom;
    EXPECT_EQ(noCustom.pixel(60, row2), Sys(clBtnFace, *Popup()).rgb());
}
