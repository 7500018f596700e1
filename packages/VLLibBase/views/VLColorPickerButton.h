// The colour picker button of the dialogs: a speed-button-like control that shows the
// chosen colour in an indicator (a bar under the caption when it has one) and opens the
// colour popup from the drop-down zone at its right edge. A press elsewhere works as a
// speed button (click, optional glyph, radio groups by GroupIndex). Dialogs set
// SelectionColor when they open and read it when they close with OK.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "VLColorButtonLayout.h"
#include "VLColor.h"

class QAction;
class TColorPopup;

class TVLColorPickerButton : public QWidget {
    Q_OBJECT
public:
    enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

    explicit TVLColorPickerButton(QWidget* parent = nullptr);
    ~TVLColorPickerButton() override;

    TColor SelectionColor() const { return fSelectionColor; }
    void SetSelectionColor(TColor color);
    QString DefaultText() const;
    void SetDefaultText(const QString& text);
    QString CustomText() const;
    void SetCustomText(const QString& text);
    bool ShowSystemColors() const;
    void SetShowSystemColors(bool show);
    int PopupSpacing() const;
    void SetPopupSpacing(int spacing);

    TColor DropDownArrowColor = clBlack;
    int DropDownWidth = 15;
    TIndicatorBorder IndicatorBorder = ibFlat;
    bool Flat = false;
    bool Transparent = true;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    // Hints of the popup's entries: shown only with ShowHint; Hint stands in where the
    // HintRequest handlers give none.
    bool ShowHint = false;
    QString Hint;

    QString Caption() const { return fCaption; }
    void SetCaption(const QString& caption);
    // The image strip of up to 4 images (up, disabled, down, held down); the colour of
    // its bottom-left pixel is transparent.
    void SetGlyph(const QImage& strip);
    QImage Glyph() const { return fGlyph; }
    int NumGlyphs() const { return fNumGlyphs; }
    void SetNumGlyphs(int n);

    int GroupIndex() const { return fGroupIndex; }
    void SetGroupIndex(int index);
    bool Down() const { return fDown; }
    void SetDown(bool down);
    bool AllowAllUp() const { return fAllowAllUp; }
    void SetAllowAllUp(bool allow);

    // Takes caption, enabled state, visibility, hint and (without a glyph of its own)
    // the icon of the action, and triggers it on a click.
    void SetAction(QAction* action);

    bool DroppedDown() const { return fDroppedDown; }
    void SetDroppedDown(bool down);
    // The default entry (or no entry) was chosen; the colour stays.
    void DoDefaultEvent();
    // The hint text of a popup entry from the HintRequest handlers.
    QString HintFor(int cell);

    TColorPopup* Popup() const { return fPopup; }
    TButtonState State() const { return fState; }
    bool MouseInControl() const { return fMouseInControl; }
    // The colour indicator as the last paint placed it.
    TRect IndicatorRect() const { return fIndicator; }

    QSize sizeHint() const override { return QSize(45, 22); }

signals:
    void Change();
    void Clicked();
    void DoubleClicked();
    void DefaultSelect();
    void DropChanged();
    // Connect directly: a handler may set allowed to false to keep the popup as it is.
    void DropChanging(bool& allowed);
    void HintRequest(int cell, QString& hint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void click();
    void updateExclusive();
    void buttonPressed(int groupIndex, TVLColorPickerButton* sender);
    void updateTracking();
    void popupChanged();
    void grabAccelerator();
    QImage stateImage(TButtonState state) const;

    TColor fSelectionColor = clBlack;
    QString fCaption;
    QImage fGlyph;
    int fNumGlyphs = 1;
    QRgb fTransparentColor = qRgb(128, 128, 0);
    int fGroupIndex = 0;
    bool fDown = false;
    bool fAllowAllUp = false;
    TButtonState fState = bsUp;
    bool fDragging = false;
    bool fMouseInControl = false;
    bool fDropDownZone = false;
    bool fDroppedDown = false;
    TColorPopup* fPopup;
    QPointer<QAction> fAction;
    int fShortcutId = 0;
    TRect fIndicator;
};
