/*
 * Lets the user pick a colour from a table of cells, or from comb areas and an intensity ramp that
 * unfold with the custom entry. The layout object fL holds the geometry: AdjustWindow measures it,
 * ensureCombs fills the combs when they are missing, and painting, hit tests and hints read the
 * same rectangles. fHoverIndex and fSelectedIndex hold cell numbers; fCustomIndex names a comb,
 * positive for a coloured one, negative for a grey one, 0 for none. Mouse and keys change these
 * and finish in endSelection, which gives the choice to the owner button and has it close the
 * popup.
 */
#include "VLColorPopup.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "VLColorButtonLayout.h"
#include "VLColorPickerButton.h"
#include "VLEdges.h"

namespace {

// How long the intensity and colour value hints stay up, in milliseconds.
constexpr int kHintMs = 5000;

// Right and bottom are outside, so a point on the border of two touching rectangles hits only one.
bool inRect(const TRect& r, QPoint p)
{
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

TRect shrink(const TRect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right - dx, r.Bottom - dy};
}

// The caption as shown: "&" marks the accelerator, "&&" is one "&".
QString shown(const QString& text)
{
    QString s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&Other" gives "Other" and "A&&B" gives "A&B"; an "&" at the very end has nothing to
        // mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        s += text[i];
    }
    return s;
}

// The accelerator letter of a caption, upper case; 0 without one.
int accelerator(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        // Both characters are passed over, or the second "&" would be taken for a mark: "A&&B&c"
        // gives C.
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        // Upper case because Qt's codes for the letter keys equal the capital letters, which lets
        // keyPressEvent compare directly.
        return text[i + 1].toUpper().unicode();
    }
    return 0;
}

}  // namespace

TColorPopup::TColorPopup(TVLColorPickerButton* owner) : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), fOwner(owner)
{
    // paintEvent fills the whole window, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive without a button held, or hovering would not be noticed.
    setMouseTracking(true);
    fL.Spacing = fSpacing;
    // Parked out of sight until the button opens it.
    move(-1000, 0);
}

void TColorPopup::SetSpacing(int spacing)
{
    fSpacing = std::max(spacing, 0);
    update();
}

void TColorPopup::AdjustWindow()
{
    const QFontMetrics fm(font());
    // Measured without the accelerator marks, which take up no room in the drawn text.
    const auto extent = [&](const QString& t) {
        return t.isEmpty() ? QSize(0, 0) : QSize(fm.horizontalAdvance(shown(t)), fm.height());
    };
    fL.Spacing = fSpacing;
    fL.DefaultExtent = extent(fL.DefaultText);
    fL.CustomExtent = extent(fL.CustomText);
    fL.Adjust();
    // An empty list marks the combs as out of date; ensureCombs builds them again when next
    // needed.
    fL.ColorCombs.clear();
    resize(fL.WindowRect.Width(), fL.PopupHeight(Unfolded()));
}

void TColorPopup::ensureCombs()
{
    // The first use measures the window; later changes call AdjustWindow themselves.
    if (!fWindowMade) {
        fWindowMade = true;
        AdjustWindow();
    }
    if (fL.ColorCombs.isEmpty()) {
        const float v = float(fCenterIntensity);
        // The centre is a grey of the chosen intensity: 1 makes it white, 0 black.
        fL.CalculateCombLayout(TRGB{v, v, v});
    }
}

void TColorPopup::SetSelectedColor(TColor color)
{
    // A hover left from the previous opening would otherwise be drawn and be the starting point of
    // the arrow keys.
    fHoverIndex = NoCell;
    SelectColor(color);
}

void TColorPopup::SelectColor(TColor color)
{
    ensureCombs();
    fSelectedIndex = fL.SelectColor(color, palette(), fCustomIndex);
    update();
}

void TColorPopup::ShowPopupAligned()
{
    ensureCombs();
    // Computed at each call, because the height depends on whether the comb area is unfolded.
    const QSize size(fL.WindowRect.Width(), fL.PopupHeight(Unfolded()));
    // The popup is a window of its own, so the button's place is needed in global coordinates.
    const QRect button(fOwner->mapToGlobal(QPoint(0, 0)), fOwner->size());
    QScreen* screen = fOwner->screen() ? fOwner->screen() : QGuiApplication::primaryScreen();
    // Without any screen a large area stands in, so that a position can still be computed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    setFixedSize(size);
    move(VLPopupPosition(button, size, area));
    show();
    update();
}

void TColorPopup::changeHoverSelection(int index)
{
    // While the system colours are hidden, their indices may still come in from a point or an
    // arrow key; they count as no cell.
    if (!fL.ShowSysColors && index >= DefaultColorCount)
        index = NoCell;
    if (index == fHoverIndex)
        return;
    fHoverIndex = index;
    update();
}

void TColorPopup::changeSelection(int index)
{
    // Only the step onto the custom entry resizes and places the window again. The new index is
    // stored before that, as the new height has to include the combs.
    const bool unfold = index == CustomCell && fSelectedIndex != CustomCell;
    fSelectedIndex = index;
    if (unfold)
        ShowPopupAligned();
    update();
}

void TColorPopup::endSelection(bool cancel)
{
    if (!cancel) {
        // A cell number sets its table colour; the custom entry sets one only if a comb is chosen;
        // the default entry and no entry at all leave the colour and raise the default event. The
        // owner still counts as dropped down here, so SetSelectionColor calls back into
        // SelectColor and may change fSelectedIndex; nothing below may rely on it.
        if (fSelectedIndex >= 0)
            fOwner->SetSelectionColor(VLColorEntry(fSelectedIndex).Color);
        else if (fSelectedIndex == CustomCell) {
            if (fCustomIndex != 0)
                fOwner->SetSelectionColor(fL.CustomColor(fCustomIndex));
        } else {
            fOwner->DoDefaultEvent();
        }
    }
    fOwner->SetDroppedDown(false);
}

void TColorPopup::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The window can vanish in the middle of a drag, whose release then never arrives; a leftover
    // mode would block the other areas next time.
    fLeftDown = false;
    fSelectionMode = smNone;
    // Closed by the window system (another application activated): no choice.
    if (fOwner->DroppedDown())
        fOwner->SetDroppedDown(false);
}

// ---- Painting ----

void TColorPopup::paintEvent(QPaintEvent*)
{
    // After a move on the ramp the combs are missing and are built here for the new intensity.
    ensureCombs();
    QPainter p(this);
    const QPalette& pal = palette();
    VLFillRect(p, {0, 0, width(), height()}, VLColorToQColor(clBtnFace, pal));
    if (fL.HasDefault())
        drawCell(p, DefaultCell);
    for (int i = 0; i < DefaultColorCount; ++i)
        drawCell(p, i);
    if (fL.ShowSysColors) {
        // The dividing line lies below the rows of standard colours, and lower still by the
        // default entry when there is one.
        int row = fL.RowCount * fL.BoxSize + fL.Margin;
        if (fL.HasDefault())
            row += fL.DefaultTextRect.Bottom;
        VLDrawEtchedLine(p, fL.Margin + fL.Spacing, fL.CustomTextRect.Width() - fL.Margin - fL.Spacing, row, pal);
        for (int i = DefaultColorCount; i < DefaultColorCount + SysColorCount; ++i)
            drawCell(p, i);
    }
    if (fL.HasCustom())
        drawCell(p, CustomCell);
    if (Unfolded())
        drawCombControls(p);
    // Drawn last, so that no cell covers the window's edge.
    VLDrawEdge(p, {0, 0, width(), height()}, EDGE_RAISED, pal);
}

void TColorPopup::drawCell(QPainter& p, int index)
{
    const QPalette& pal = palette();
    const QColor face = VLColorToQColor(clBtnFace, pal);
    const bool selected = index == fSelectedIndex, hovered = index == fHoverIndex;
    // Hovering takes away the highlight ground of the selected cell but not its sunken edge. Other
    // cells are raised under the mouse and sink while the button is down.
    const QColor back = selected && !hovered ? VLColorToQColor(clBtnHighlight, pal) : face;
    const int edge = selected || (hovered && fLeftDown) ? BDR_SUNKENOUTER : hovered ? BDR_RAISEDINNER : 0;
    const int M = fL.Margin;
    TRect r = fL.GetCellRect(index);
    // Takes r by reference, so the shrinking done before each call counts.
    const auto entry = [&](const QString& text) {
        VLFillRect(p, r, back);
        if (edge)
            VLDrawEdge(p, r, edge, pal);
        p.setPen(VLColorToQColor(clBtnText, pal));
        p.setFont(font());
        p.drawText(r.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    };
    if (index >= 0) {
        VLFillRect(p, r, back);
        if (edge)
            VLDrawEdge(p, r, edge, pal);
        const TRect box = shrink(r, M + 1, M + 1);
        VLFillRect(p, box, VLColorToQColor(VLColorEntry(index).Color, pal));
        VLFrameRect(p, box, QColor(128, 128, 128));
    } else if (index == CustomCell) {
        VLFillRect(p, r, face);
        VLDrawEtchedLine(p, r.Left, r.Right, r.Top - 2 * M, pal);
        r = shrink(r, 1, 0);
        entry(fL.CustomText);
        const TRect& sq = fL.CustomColorRect;
        // An empty frame tells that no comb has been chosen yet.
        if (fCustomIndex == 0) {
            VLFrameRect(p, sq, VLColorToQColor(clBtnShadow, pal));
        } else {
            VLFillRect(p, sq, VLColorToQColor(fL.CustomColor(fCustomIndex), pal));
            VLFrameRect(p, sq, QColor(128, 128, 128));
        }
    } else if (index == DefaultCell) {
        VLFillRect(p, r, face);
        r = shrink(r, 1, 1);
        entry(fL.DefaultText);
        VLFrameRect(p, shrink(r, M + 1, M + 1), VLColorToQColor(clBtnShadow, pal));
    }
}

void TColorPopup::drawCombControls(QPainter& target)
{
    const QPalette& pal = palette();
    const int top = fL.ColorCombRect.Top;
    // Drawn into an image first because the XOR outline is a raster operation, which not every
    // paint device supports. The image begins at the top of the comb area.
    QImage img(width(), fL.BWCombRect.Bottom + 2 * fL.Margin - top, QImage::Format_RGB32);
    img.fill(VLColorToQColor(clBtnFace, pal));
    QPainter p(&img);
    // Lets the code below use the popup's own coordinates.
    p.translate(0, -top);
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto comb = [&](QPoint at, int size, TColor color) {
        p.setPen(Qt::NoPen);
        p.setBrush(VLColorToQColor(color, pal));
        p.drawPolygon(QPolygon(VLCombPolygon(at.x(), at.y(), size)));
    };
    const auto outline = [&](QPoint at, int size) {
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // White combined by XOR inverts the colours beneath the outline.
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygon(VLCombPolygon(at.x(), at.y(), size)));
        p.restore();
    };
    const QPoint centre = fL.CombCentre();
    for (const TCombEntry& c : fL.ColorCombs)
        comb(centre + c.Position, fL.CombSize, c.Color);
    // Comb numbers start at 1 to keep 0 free: 5 stands for ColorCombs[4], and -5 below for
    // BWCombs[4].
    if (fCustomIndex > 0 && fCustomIndex <= fL.ColorCombs.size())
        outline(centre + fL.ColorCombs[fCustomIndex - 1].Position, fL.CombSize);
    const QPoint bw(fL.BWCombRect.Left, fL.BWCombRect.Top);
    // The first and the last grey comb are drawn at twice the size of the others.
    const auto bwSize = [&](int i) { return i == 0 || i == fL.BWCombs.size() - 1 ? 2 * fL.CombSize : fL.CombSize; };
    for (int i = 0; i < fL.BWCombs.size(); ++i)
        comb(bw + fL.BWCombs[i].Position, bwSize(i), fL.BWCombs[i].Color);
    if (fCustomIndex < 0 && -fCustomIndex <= fL.BWCombs.size())
        outline(bw + fL.BWCombs[-fCustomIndex - 1].Position, bwSize(-fCustomIndex - 1));
    // The intensity ramp, white at the top, and its marker.
    const TRect& s = fL.SliderRect;
    const int h = s.Height() - 1;
    for (int i = 0; i <= h && h > 0; ++i) {
        // Runs from 255 at i = 0 to 0 at i = h; the loop's test of h keeps a ramp one pixel high
        // from dividing by zero.
        const int g = int(std::nearbyint((h - i) * 255.0 / h));
        VLHLine(p, s.Left, s.Left + 10, s.Top + i, QColor(g, g, g));
    }
    // With h = 100 and an intensity of 0.75 the tip sits 25 pixels below the top.
    const QPoint tip(s.Left + 11, s.Top + int(std::nearbyint(h * (1 - fCenterIntensity))));
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({tip, tip + QPoint(5, -3), tip + QPoint(5, 3)}));
    for (const TRect* r : {&fL.ColorCombRect, &fL.BWCombRect, &fL.SliderRect})
        VLFrameRect(p, *r, QColor(255, 0, 0));
    p.end();
    target.drawImage(0, top, img);
}

// ---- Mouse ----

bool TColorPopup::handleSlider(QPoint p)
{
    const TRect& s = fL.SliderRect;
    const bool start = inRect(s, p) && fSelectionMode == smNone;
    // Once begun, a drag may run past the top or bottom as long as it stays within the ramp's
    // columns; the clamp below then holds the intensity at 1 or 0.
    const bool drag = fSelectionMode == smRamp && p.x() >= s.Left && p.x() < s.Right;
    if (!start && !drag)
        return false;
    fSelectionMode = smRamp;
    // On a ramp 100 pixels high, a point 25 below its top gives 0.75.
    fCenterIntensity = std::clamp(1.0 - double(p.y() - s.Top) / s.Height(), 0.0, 1.0);
    fL.ColorCombs.clear();  // the combs follow the new centre at the next paint
    update();
    return true;
}

// A press or drag in one comb area: the comb hit becomes the custom choice (grey combs
// counted negative); a miss declines so that the next area is tried.
bool TColorPopup::handleCombArea(QPoint p, const TRect& area, TSelectionMode mode, int hit, int sign)
{
    if (!inRect(area, p) || (fSelectionMode != smNone && fSelectionMode != mode))
        return false;
    // Taken even when the press hits no comb, so the drag stays tied to the area it began in.
    fSelectionMode = mode;
    if (hit < 0)
        return false;
    if (fCustomIndex != sign * (hit + 1)) {
        fCustomIndex = sign * (hit + 1);
        update();
    }
    return true;
}

bool TColorPopup::handleCustomColors(QPoint p)
{
    // A hit can only be found among existing combs, and a ramp move may have just cleared them.
    ensureCombs();
    if (handleSlider(p) || handleCombArea(p, fL.BWCombRect, smBW, fL.FindBWArea(p), -1) ||
        handleCombArea(p, fL.ColorCombRect, smColor, fL.FindColorArea(p), 1))
        return true;
    // Nothing was hit, so the comb choice is dropped; a release at this place then does not pick a
    // colour.
    if (fCustomIndex != 0) {
        fCustomIndex = 0;
        update();
    }
    return false;
}

void TColorPopup::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Read from the event, so a press or release that went elsewhere cannot leave the flag wrong.
    fLeftDown = event->buttons() & Qt::LeftButton;
    const int cell = fL.SelectionFromPoint(p);
    changeHoverSelection(cell);
    if (cell == NoCell && rect().contains(p) && fLeftDown)
        handleCustomColors(p);
}

void TColorPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    // An open popup also receives the presses made outside it; these cancel.
    if (!rect().contains(p)) {
        // A click on the button itself only closes; it must not open the popup again.
        if (QRect(fOwner->mapToGlobal(QPoint(0, 0)), fOwner->size()).contains(event->globalPosition().toPoint()))
            setAttribute(Qt::WA_NoMouseReplay);
        endSelection(true);
        return;
    }
    fLeftDown = true;
    const int cell = fL.SelectionFromPoint(p);
    if (cell != NoCell) {
        // A press only shows the cell as pushed; the choice is made where the button is released.
        changeHoverSelection(cell);
        update();
    } else {
        handleCustomColors(p);
    }
}

void TColorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    fLeftDown = false;
    int cell = fL.SelectionFromPoint(event->position().toPoint());
    if (!fL.ShowSysColors && cell >= DefaultColorCount)
        cell = NoCell;
    // Kept aside because the decision below needs to know where the drag began.
    const TSelectionMode released = fSelectionMode;
    fSelectionMode = smNone;
    if (cell == NoCell) {
        // A release off the cells counts as the custom entry only when that entry is selected and
        // a comb chosen; otherwise the popup just stays open.
        if (fSelectedIndex != CustomCell || fCustomIndex == 0) {
            update();
            return;
        }
        cell = CustomCell;
    }
    changeSelection(cell);
    // Choosing a comb closes the popup. Releasing the ramp or the custom entry itself does not, so
    // the user can set the intensity and then pick a comb.
    const bool comb = fSelectedIndex == CustomCell && (released == smColor || released == smBW);
    if (comb || fSelectedIndex >= 0 || fSelectedIndex == DefaultCell)
        endSelection(false);
}

// ---- Keys and hints ----

void TColorPopup::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys go on from the hovered cell, or from the selected one when nothing is hovered.
    const int ref = fHoverIndex != NoCell ? fHoverIndex : fSelectedIndex;
    if (event->modifiers() & Qt::AltModifier) {
        const int key = event->key();
        if (fL.HasDefault() && key == accelerator(fL.DefaultText)) {
            fSelectedIndex = DefaultCell;
            endSelection(false);
            return;
        }
        // The custom accelerator only unfolds the combs, while the default one above finishes at
        // once.
        if (fL.HasCustom() && key == accelerator(fL.CustomText)) {
            if (fSelectedIndex != CustomCell)
                changeSelection(CustomCell);
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Left: changeHoverSelection(fL.KeyLeft(ref)); break;
    case Qt::Key_Right: changeHoverSelection(fL.KeyRight(ref)); break;
    case Qt::Key_Up: changeHoverSelection(fL.KeyUp(ref)); break;
    case Qt::Key_Down: changeHoverSelection(fL.KeyDown(ref)); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Confirms the hovered cell, not the selected one; with no hover this is NoCell, and
        // endSelection raises the default event without touching the colour.
        fSelectedIndex = fHoverIndex;
        endSelection(false);
        break;
    case Qt::Key_Escape: endSelection(true); break;
    default: QWidget::keyPressEvent(event); break;
    }
}

bool TColorPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // A hint still showing from another place must go when this one has none.
        if (!showHint(help->pos(), help->globalPos()))
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

bool TColorPopup::showHint(QPoint p, QPoint global)
{
    if (!fOwner->ShowHint)
        return false;
    const int cell = fL.SelectionFromPoint(p);
    if (cell >= 0 && (cell < DefaultColorCount || fL.ShowSysColors)) {
        // The rectangle makes Qt take the hint away when the mouse leaves the cell.
        QToolTip::showText(global, QString::fromLatin1(VLColorEntry(cell).Name), this, fL.GetCellRect(cell).ToQRect());
        return true;
    }
    if (cell == DefaultCell || cell == CustomCell) {
        QString hint = fOwner->HintFor(cell);
        if (hint.isEmpty())
            hint = fOwner->Hint;
        if (hint.isEmpty())
            return false;
        QToolTip::showText(global, hint, this, fL.GetCellRect(cell).ToQRect());
        return true;
    }
    if (!Unfolded())
        return false;
    ensureCombs();
    if (inRect(fL.SliderRect, p)) {
        const QString text = QStringLiteral("Intensity: %1%").arg(int(std::nearbyint(100 * fCenterIntensity)));
        // Stands to the right of the ramp, level with the mouse; its area is one pixel row, so the
        // hint is renewed as the mouse moves up or down.
        QToolTip::showText(mapToGlobal(QPoint(fL.SliderRect.Right, p.y() - 8)), text, this,
                           QRect(0, p.y(), width(), 1), kHintMs);
        return true;
    }
    // Uses the numbering of fCustomIndex: grey comb 2 gives -3, coloured comb 2 gives 3. During a
    // drag between combs the chosen one stays described.
    int custom = 0;
    if (const int k = fL.FindBWArea(p); k >= 0 && inRect(fL.BWCombRect, p))
        custom = -(k + 1);
    else if (const int c = fL.FindColorArea(p); c >= 0 && inRect(fL.ColorCombRect, p))
        custom = c + 1;
    else if (fLeftDown)
        custom = fCustomIndex;
    if (custom != 0) {
        const QColor c = VLColorToQColor(fL.CustomColor(custom), palette());
        const QString text = QStringLiteral("red: %1, green: %2, blue: %3").arg(c.red()).arg(c.green()).arg(c.blue());
        QToolTip::showText(global, text, this, QRect(p, QSize(1, 1)), kHintMs);
        return true;
    }
    if (inRect(fL.ColorCombRect, p) || inRect(fL.BWCombRect, p)) {
        // Between the combs only the HintRequest handlers are asked, with NoCell; Hint does not
        // stand in here.
        const QString hint = fOwner->HintFor(NoCell);
        if (!hint.isEmpty()) {
            QToolTip::showText(global, hint, this, QRect(p, QSize(1, 1)));
            return true;
        }
    }
    return false;
}
