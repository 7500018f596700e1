// The drop-down window of the colour picker button: 40 named colours (and optionally
// the 25 system colours) in a grid, an optional default entry above and custom entry
// below it, and, once the custom entry is chosen, the colour comb, the grey combs and
// the intensity slider. A Qt popup: it holds mouse and keyboard while open and closes
// on a click outside it; every choice and every close goes through its button.
#pragma once

#include <QWidget>

#include "VLColorPopupLayout.h"

class TVLColorPickerButton;

class TColorPopup : public QWidget {
    Q_OBJECT
public:
    explicit TColorPopup(TVLColorPickerButton* owner);

    // Called by the owning button: on opening (the hover starts afresh) and whenever
    // its colour changes while open.
    void SetSelectedColor(TColor color);
    void SelectColor(TColor color);
    void ShowPopupAligned();
    void AdjustWindow();
    void SetDefaultText(const QString& text) { fL.DefaultText = text; }
    void SetCustomText(const QString& text) { fL.CustomText = text; }
    void SetShowSysColors(bool show) { fL.ShowSysColors = show; }
    // Negative spacing becomes 0; only repaints (the layout follows at the next adjust).
    void SetSpacing(int spacing);
    int Spacing() const { return fSpacing; }

    // The state as the user left it (tests, the button).
    const TVLColorPopupLayout& Layout() const { return fL; }
    int SelectedIndex() const { return fSelectedIndex; }
    int HoverIndex() const { return fHoverIndex; }
    int CustomIndex() const { return fCustomIndex; }
    double CenterIntensity() const { return fCenterIntensity; }
    TSelectionMode SelectionMode() const { return fSelectionMode; }
    bool Unfolded() const { return fSelectedIndex == CustomCell; }
    // The selection set to NoCell (the button clears it with the custom text).
    void ClearSelection() { fSelectedIndex = NoCell; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ensureCombs();
    void changeHoverSelection(int index);
    void changeSelection(int index);
    void endSelection(bool cancel);
    bool handleCustomColors(QPoint p);
    bool handleSlider(QPoint p);
    bool handleCombArea(QPoint p, const TRect& area, TSelectionMode mode, int hit, int sign);
    void drawCell(QPainter& p, int index);
    void drawCombControls(QPainter& p);
    bool showHint(QPoint at, QPoint global);

    TVLColorPickerButton* fOwner;
    TVLColorPopupLayout fL;
    int fSpacing = 8;
    bool fWindowMade = false;
    int fSelectedIndex = NoCell;
    int fHoverIndex = NoCell;
    int fCustomIndex = 0;
    TSelectionMode fSelectionMode = smNone;
    double fCenterIntensity = 1.0;
    bool fLeftDown = false;
};
