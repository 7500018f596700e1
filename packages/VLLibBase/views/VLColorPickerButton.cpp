/*
 * Runs the button as a small state machine: mouse, action, group and popup code change fState,
 * fDown and fDroppedDown and ask for a repaint, and paintEvent turns them into frame, glyph,
 * caption, indicator and arrow. The place of the last press, fDropDownZone, decides whether the
 * body or the drop-down zone looks pressed. The entry texts and the system colour switch are kept
 * in the popup's layout, so their setters change the popup and measure it again. Opening and
 * closing go through SetDroppedDown; the popup reports a choice through SetSelectionColor or
 * DoDefaultEvent before it closes that way.
 */
#include "VLColorPickerButton.h"

#include <QAction>
#include <QCursor>
#include <QEnterEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include "VLColorPopup.h"
#include "VLEdges.h"

namespace {

TRect shrink(const TRect& r, int d)
{
    return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

QColor sys(TColor c, const QPalette& pal)
{
    return VLColorToQColor(c, pal);
}

}  // namespace

// The popup is made at once, not at the first opening, because it stores properties such as
// DefaultText; as a child widget it is deleted with the button.
TVLColorPickerButton::TVLColorPickerButton(QWidget* parent) : QWidget(parent), fPopup(new TColorPopup(this))
{
    resize(45, 22);
    setAttribute(Qt::WA_Hover);
}

TVLColorPickerButton::~TVLColorPickerButton() = default;

// ---- Properties ----

void TVLColorPickerButton::SetSelectionColor(TColor color)
{
    // Setting the same colour again emits no Change.
    if (color == fSelectionColor)
        return;
    fSelectionColor = color;
    update();
    // A closed popup need not be told: SetDroppedDown hands it the colour at the next opening.
    if (fDroppedDown)
        fPopup->SelectColor(color);
    emit Change();
}

QString TVLColorPickerButton::DefaultText() const
{
    return fPopup->Layout().DefaultText;
}

void TVLColorPickerButton::SetDefaultText(const QString& text)
{
    if (text == DefaultText())
        return;
    fPopup->SetDefaultText(text);
    popupChanged();
}

QString TVLColorPickerButton::CustomText() const
{
    return fPopup->Layout().CustomText;
}

void TVLColorPickerButton::SetCustomText(const QString& text)
{
    if (text == CustomText())
        return;
    // The custom cell must not stay selected once its text is empty, so the selection is dropped
    // before the text changes.
    if (text.isEmpty() && fPopup->SelectedIndex() == CustomCell)
        fPopup->ClearSelection();
    fPopup->SetCustomText(text);
    popupChanged();
}

bool TVLColorPickerButton::ShowSystemColors() const
{
    return fPopup->Layout().ShowSysColors;
}

void TVLColorPickerButton::SetShowSystemColors(bool show)
{
    if (show == ShowSystemColors())
        return;
    fPopup->SetShowSysColors(show);
    popupChanged();
}

int TVLColorPickerButton::PopupSpacing() const
{
    return fPopup->Spacing();
}

void TVLColorPickerButton::SetPopupSpacing(int spacing)
{
    fPopup->SetSpacing(spacing);
}

void TVLColorPickerButton::popupChanged()
{
    // Texts and the system colours decide the popup's size, so an open popup is also placed again
    // beside the button.
    fPopup->AdjustWindow();
    if (fDroppedDown) {
        fPopup->update();
        fPopup->ShowPopupAligned();
    }
}

void TVLColorPickerButton::SetCaption(const QString& caption)
{
    if (caption == fCaption)
        return;
    fCaption = caption;
    grabAccelerator();
    update();
}

void TVLColorPickerButton::grabAccelerator()
{
    // The old key is released first, or the former letter would go on triggering the button. An id
    // of 0 means that no key is held; "&Colour" asks for Alt+C where the platform has mnemonics.
    if (fShortcutId)
        releaseShortcut(fShortcutId);
    fShortcutId = 0;
    const QKeySequence key = QKeySequence::mnemonic(fCaption);
    if (!key.isEmpty())
        fShortcutId = grabShortcut(key);
}

void TVLColorPickerButton::SetGlyph(const QImage& strip)
{
    fGlyph = strip.convertToFormat(QImage::Format_ARGB32);
    if (!fGlyph.isNull()) {
        fTransparentColor = fGlyph.pixel(0, fGlyph.height() - 1);
        // The image count is guessed from square images: a 64x16 strip gives 4, while 80x16 would
        // give 5, more than there are states, and counts as one image. A width that is no multiple
        // of the height leaves the count as it was.
        if (fGlyph.width() % fGlyph.height() == 0) {
            const int n = fGlyph.width() / fGlyph.height();
            fNumGlyphs = n > 4 ? 1 : n;
        }
    }
    update();
}

void TVLColorPickerButton::SetNumGlyphs(int n)
{
    // At least 1, because stateImage and paintEvent divide the strip's width by it; at most 4, one
    // image for each button state.
    fNumGlyphs = std::clamp(n, 1, 4);
    update();
}

void TVLColorPickerButton::SetGroupIndex(int index)
{
    if (index == fGroupIndex)
        return;
    fGroupIndex = index;
    updateExclusive();
}

void TVLColorPickerButton::SetAllowAllUp(bool allow)
{
    if (allow == fAllowAllUp)
        return;
    fAllowAllUp = allow;
    updateExclusive();
}

void TVLColorPickerButton::SetDown(bool down)
{
    // Outside a group there is no held-down state, so a request for it turns into a request for
    // up.
    if (fGroupIndex == 0)
        down = false;
    if (down == fDown)
        return;
    if (fDown && !fAllowAllUp)
        return;  // a held-down button of a group stays down until another goes down
    fDown = down;
    if (down) {
        // Coming from bsDown, no repaint is asked for here; mouseReleaseEvent repaints after its
        // own call.
        if (fState == bsUp)
            update();
        fState = bsExclusive;
    } else {
        fState = bsUp;
        update();
    }
    // Runs after fDown is set, since the siblings read it from the sender to decide whether to
    // come up.
    if (down)
        updateExclusive();
}

void TVLColorPickerButton::updateExclusive()
{
    if (fGroupIndex == 0 || !parentWidget())
        return;
    // A group spans only the direct children of one parent; buttons with the same GroupIndex under
    // another parent are independent.
    for (auto* other : parentWidget()->findChildren<TVLColorPickerButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this)
            other->buttonPressed(fGroupIndex, this);
}

void TVLColorPickerButton::buttonPressed(int groupIndex, TVLColorPickerButton* sender)
{
    if (groupIndex != fGroupIndex)
        return;
    // The fields are written directly because SetDown would refuse to raise a held button while
    // fAllowAllUp is false.
    if (sender->fDown && fDown) {
        fDown = false;
        fState = bsUp;
        update();
    }
    // Copied even when nobody goes up, so that the whole group follows the setting of the button
    // changed last.
    fAllowAllUp = sender->fAllowAllUp;
}

void TVLColorPickerButton::SetAction(QAction* action)
{
    // Without this the former action's changes would still overwrite the caption and state.
    if (fAction)
        disconnect(fAction, nullptr, this, nullptr);
    fAction = action;
    if (!action)
        return;
    // Copies the action's properties into the button; run once now and again on each change of the
    // action.
    const auto take = [this, action] {
        SetCaption(action->text());
        setEnabled(action->isEnabled());
        setVisible(action->isVisible());
        Hint = action->toolTip();
        const QIcon icon = action->icon();
        if (fGlyph.isNull() && !icon.isNull()) {
            const QSize size = icon.availableSizes().value(0, QSize(16, 16));
            QImage image(size, QImage::Format_ARGB32);
            // SetGlyph takes the bottom-left pixel as the transparent colour, so the icon is drawn
            // on a magenta ground, which disappears wherever the icon leaves it uncovered,
            // provided that corner is free.
            image.fill(QColor(255, 0, 255));
            QPainter p(&image);
            p.drawPixmap(0, 0, icon.pixmap(size));
            // The painter must let go of the image before SetGlyph takes it over.
            p.end();
            SetGlyph(image);
        }
    };
    take();
    connect(action, &QAction::changed, this, take);
}

// ---- The popup ----

void TVLColorPickerButton::SetDroppedDown(bool down)
{
    if (down == fDroppedDown)
        return;
    bool allowed = true;
    emit DropChanging(allowed);
    // A popup the window system has closed already cannot be kept open.
    if (!allowed && (down || fPopup->isVisible()))
        return;
    // Set before the popup is hidden: hide() runs the popup's hideEvent, which calls back here
    // while DroppedDown() is still true. With the flag already cleared that call is not made, and
    // DropChanged is emitted once.
    fDroppedDown = down;
    if (down) {
        fState = bsDown;
        fPopup->SetSelectedColor(fSelectionColor);
        fPopup->ShowPopupAligned();
    } else {
        fState = bsUp;
        fPopup->hide();
    }
    emit DropChanged();
    update();
}

void TVLColorPickerButton::DoDefaultEvent()
{
    emit DefaultSelect();
}

QString TVLColorPickerButton::HintFor(int cell)
{
    // Handlers write into this string through the signal's reference; with none connected it stays
    // empty, and the popup can fall back on Hint for its entries.
    QString hint;
    emit HintRequest(cell, hint);
    return hint;
}

// ---- Mouse and keys ----

void TVLColorPickerButton::click()
{
    emit Clicked();
    if (fAction)
        fAction->trigger();
}

void TVLColorPickerButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const int x = int(event->position().x());
    // The zone is kept after the release, as painting needs it to know which part to sink. With a
    // width of 45 and a DropDownWidth of 15, x from 31 on belongs to it.
    fDropDownZone = x > width() - DropDownWidth;
    if (fDropDownZone) {
        if (!fDroppedDown) {
            // Draws at once, so that the button shows the zone's look before the popup appears.
            repaint();
            SetDroppedDown(true);
        }
        // Without a drag the coming release does nothing, so a press in the zone never counts as a
        // click.
        fDragging = false;
    } else {
        if (!fDown) {
            fState = bsDown;
            update();
        }
        fDragging = true;
    }
}

void TVLColorPickerButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!fDragging)
        return;
    const QPoint p = event->position().toPoint();
    const bool inside = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    // A held-down button keeps its look wherever the mouse goes; others come up while the mouse is
    // outside and sink again when it returns.
    const TButtonState state = fDown ? bsExclusive : inside ? bsDown : bsUp;
    if (state != fState) {
        fState = state;
        update();
    }
}

void TVLColorPickerButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !fDragging)
        return;
    fDragging = false;
    const QPoint p = event->position().toPoint();
    const bool counts = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    if (fGroupIndex == 0) {
        fState = bsUp;
        // Cleared here and looked up anew by updateTracking at the end, since leaveEvent ignores a
        // leave during a drag.
        fMouseInControl = false;
        if (counts)
            update();
    } else if (counts) {
        // SetDown may refuse to raise the button, so the code below tests fDown and not the wish.
        SetDown(!fDown);
        if (fDown)
            repaint();
    } else if (fDown) {
        fState = bsExclusive;
        update();
    }
    // Comes after the state has settled, so that Clicked handlers see the new Down().
    if (counts)
        click();
    updateTracking();
}

void TVLColorPickerButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, so it has to start a press as well.
    // DoubleClicked follows only for a button that is held down, hence only within a group.
    mousePressEvent(event);
    if (fDown)
        emit DoubleClicked();
}

void TVLColorPickerButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Only a flat button changes its look under the mouse, so the others are not tracked.
    if (Flat && isEnabled() && !fMouseInControl) {
        fMouseInControl = true;
        update();
    }
}

void TVLColorPickerButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (Flat && isEnabled() && fMouseInControl && !fDragging) {
        fMouseInControl = false;
        update();
    }
}

void TVLColorPickerButton::updateTracking()
{
    if (!Flat || !isEnabled())
        return;
    // Asks for the real cursor position, because enter and leave events are ignored while the
    // button is disabled and a leave also during a drag.
    const bool inside = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    if (inside != fMouseInControl) {
        fMouseInControl = inside;
        update();
    }
}

void TVLColorPickerButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateTracking();
        update();
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
}

bool TVLColorPickerButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->shortcutId() == fShortcutId) {
        if (isEnabled() && isVisible() && (!parentWidget() || parentWidget()->isVisible()))
            click();
        return true;
    }
    return QWidget::event(event);
}

// ---- Painting ----

QImage TVLColorPickerButton::stateImage(TButtonState state) const
{
    if (fGlyph.isNull())
        return QImage();
    const int h = fGlyph.height(), w = fGlyph.width() / fNumGlyphs;
    // The enum's order is the strip's order: in a 64x16 strip of 4, bsDown (2) is cut from x = 32.
    // A state without an image of its own falls back to the first one.
    int index = int(state);
    if (state == bsDown && fNumGlyphs < 3)
        index = 0;
    // With a single image there is no disabled picture to show, so one is made from the up image
    // below.
    const bool emboss = state == bsDisabled && fNumGlyphs < 2;
    if (index >= fNumGlyphs)
        index = 0;
    QImage img = fGlyph.copy(index * w, 0, w, h);
    const QPalette& pal = palette();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            // Compared without alpha; the value written is fully transparent black, which the
            // embossing below skips.
            if ((c & 0xFFFFFF) == (fTransparentColor & 0xFFFFFF))
                img.setPixel(x, y, 0);
            else if (state == bsDisabled && !emboss) {
                // A disabled image of the strip in the system's colours.
                if ((c & 0xFFFFFF) == 0xFFFFFF)
                    img.setPixel(x, y, sys(clBtnHighlight, pal).rgba());
                else if ((c & 0xFFFFFF) == 0x808080)
                    img.setPixel(x, y, sys(clBtnShadow, pal).rgba());
            }
        }
    if (!emboss)
        return img;
    // Embossed: the glyph's dark parts in highlight one pixel down right, then in shadow.
    QImage out(w + 1, h + 1, QImage::Format_ARGB32);
    // One pixel larger each way, to hold the shifted highlight copy.
    out.fill(Qt::transparent);
    const QRgb light = sys(clBtnHighlight, pal).rgba(), dark = sys(clBtnShadow, pal).rgba();
    // The highlight comes first so that the shadow copy covers it where they overlap; dx moves the
    // copy both right and down.
    for (const auto& [dx, colour] : {std::pair{1, light}, std::pair{0, dark}})
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = img.pixel(x, y);
                // Light parts are left out: white (255) vanishes while mid-grey (128) is drawn.
                if (qAlpha(c) && qGray(c) < 192)
                    out.setPixel(x + dx, y + dx, colour);
            }
    return out;
}

void TVLColorPickerButton::paintEvent(QPaintEvent*)
{
    // The enabled state enters fState only here, at painting. Once enabled again, a held-down
    // group button returns to bsExclusive instead of bsUp.
    if (!isEnabled()) {
        fState = bsDisabled;
        fDragging = false;
    } else if (fState == bsDisabled) {
        fState = fDown && fGroupIndex ? bsExclusive : bsUp;
    }
    QPainter p(this);
    const QPalette& pal = palette();
    const int W = width(), H = height();
    const TRect whole{0, 0, W, H};
    const TRect zone{W - DropDownWidth, 0, W, H};
    const bool pressed = fState == bsDown || fState == bsExclusive;
    const int z = W - DropDownWidth;
    // The line pair between body and zone moves one pixel right when the body is sunk.
    const auto separator = [&](bool down) {
        if (down) {
            VLVLine(p, z + 1, 2, H - 2, sys(clBtnHighlight, pal));
            VLVLine(p, z, 2, H - 2, sys(clBtnShadow, pal));
        } else {
            VLVLine(p, z, 1, H - 1, sys(clBtnHighlight, pal));
            VLVLine(p, z - 1, 1, H - 1, sys(clBtnShadow, pal));
        }
    };
    TRect r;
    if (Flat) {
        if (!Transparent)
            VLFillRect(p, whole, sys(clBtnFace, pal));
        // At rest a flat button has no edges at all; they appear under the mouse or while pressed.
        if (pressed || (fMouseInControl && isEnabled())) {
            if (!fDropDownZone) {
                VLDrawEdge(p, whole, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, pal);
                separator(pressed);
            } else if (fDroppedDown) {
                VLDrawEdge(p, whole, BDR_RAISEDINNER, pal);
                VLDrawEdge(p, zone, BDR_SUNKENOUTER, pal);
            } else {
                VLDrawEdge(p, whole, BDR_RAISEDINNER, pal);
                VLDrawEdge(p, zone, BDR_RAISEDINNER, pal);
                separator(false);
            }
        }
        r = shrink(whole, 1);
    } else if (!fDropDownZone) {
        r = VLDrawButtonFrame(p, whole, pressed, pal);
        separator(pressed);
    } else {
        // After a press in the zone the body keeps its raised frame and only the zone sinks, for
        // as long as the popup is open.
        r = VLDrawButtonFrame(p, whole, false, pal);
        VLDrawButtonFrame(p, zone, fDroppedDown, pal);
        if (!fDroppedDown)
            separator(false);
    }

    QPoint offset(0, 0);
    if (!fDropDownZone) {
        if (fState == bsDown) {
            offset = QPoint(1, 1);
        } else if (fState == bsExclusive) {
            if (!(Flat && fMouseInControl)) {
                // A held-down button gets a half-dense highlight pattern over the face colour; a
                // flat one loses it under the mouse.
                QBrush dither(sys(clBtnHighlight, pal), Qt::Dense4Pattern);
                p.fillRect(r.ToQRect(), sys(clBtnFace, pal));
                p.fillRect(r.ToQRect(), dither);
            }
            offset = QPoint(1, 1);
        }
    }

    TVLButtonLayoutIn in;
    in.Client = r;
    in.DropDownWidth = DropDownWidth;
    // The size of one image, not of the strip: 64x16 with 4 images gives 16x16.
    in.Glyph = fGlyph.isNull() ? QSize(0, 0) : QSize(fGlyph.width() / fNumGlyphs, fGlyph.height());
    const QFontMetrics fm(font());
    in.Text = fCaption.isEmpty() ? QSize(0, 0) : fm.size(Qt::TextShowMnemonic, fCaption);
    in.Layout = Layout;
    in.Margin = Margin;
    in.Spacing = Spacing;
    in.RightToLeft = layoutDirection() == Qt::RightToLeft;
    in.Offset = offset;
    const TVLButtonLayoutOut out = VLCalcButtonLayout(in);

    const QImage glyph = stateImage(fState);
    if (!glyph.isNull()) {
        // Not for a held-down button, where the fill would cut a plain box out of the pattern.
        if (!Transparent && fState != bsExclusive)
            p.fillRect(QRect(out.GlyphPos, glyph.size()), sys(clBtnFace, pal));
        p.drawImage(out.GlyphPos, glyph);
    }
    if (!fCaption.isEmpty()) {
        p.setFont(font());
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (fState == bsDisabled) {
            // The disabled caption is drawn twice: highlight one pixel down right, then shadow on
            // top.
            p.setPen(sys(clBtnHighlight, pal));
            p.drawText(out.TextRect.ToQRect().translated(1, 1), flags, fCaption);
            p.setPen(sys(clBtnShadow, pal));
        } else {
            p.setPen(sys(clBtnText, pal));
        }
        p.drawText(out.TextRect.ToQRect(), flags, fCaption);
    }

    fIndicator = out.Indicator;
    TRect ind = out.Indicator;
    const QColor fill = VLColorToQColor(fSelectionColor, pal);
    switch (IndicatorBorder) {
    case ibNone: VLFillRect(p, ind, fill); break;
    case ibFlat:
        VLFillRect(p, ind, fill);
        VLFrameRect(p, ind, sys(clBtnShadow, pal));
        break;
    case ibSunken:
    case ibRaised:
        // The edge uses up the rim of the indicator, so the colour fills only the rectangle that
        // is left.
        ind = VLDrawEdge(p, ind, IndicatorBorder == ibSunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, pal);
        VLFillRect(p, ind, fill);
        break;
    }

    // The arrow moves with the part that is pressed: the zone while the popup is open, or the body
    // during a press.
    const bool shifted = (fDropDownZone && fDroppedDown) || (!fDropDownZone && fState == bsDown);
    const int ax = VLDropDownArrowX(W, DropDownWidth) + (shifted ? 1 : 0);
    const int ay = H / 2 + (shifted ? 1 : 0);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (isEnabled()) {
        p.setPen(VLColorToQColor(DropDownArrowColor, pal));
        p.setBrush(VLColorToQColor(DropDownArrowColor, pal));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(sys(clBtnShadow, pal));
    }
    p.drawPolygon(QPolygon(VLDropDownTriangle(ax, ay, 5)));
}
