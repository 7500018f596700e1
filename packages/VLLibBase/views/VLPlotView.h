// The control that shows the plot area of a time-series graph. It keeps the plot's
// last picture with the key it was drawn for (the view, the channels and the data
// file's stamp) and draws the plot anew only when that key changes or the owner asks;
// the zoom box, the cursor line and the readout at the mouse are painted over the kept
// picture, so moving them never reads the data file. Its mouse input goes to the
// graph in plot pixels. A family's plot control (TVLPlotVLL) holds the plot model.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>

class TVLCanvas;
class TVLPlotCore;

// One mouse event on the plot, in plot pixels: the button that went down or up (none
// for a move), the buttons and the keys held.
struct TVLMouse {
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    int X = 0, Y = 0;
};

class TVLPlotView : public QWidget {
    Q_OBJECT
public:
    explicit TVLPlotView(QWidget* parent = nullptr);
    ~TVLPlotView() override;

    virtual TVLPlotCore& Core() = 0;

    // Places the control and tells the plot its size.
    void SetBounds(int left, int top, int width, int height);
    // The picture is drawn anew at the next paint although its key stayed the same (the
    // owner changed what the key cannot see, such as a channel's settings).
    void Refresh();

    // The zoom box between two corners (drawn inverting what lies under it, dotted), or
    // none.
    void SetZoomBox(QPoint corner1, QPoint corner2);
    void ClearZoomBox();
    bool HasZoomBox() const { return fHasBox; }
    // A cursor line at plot x (inverting), -1 none.
    void SetCursorX(int x);
    int CursorX() const { return fCursorX; }
    // A small box with text beside the point; an empty text hides it.
    void SetReadout(const QString& text, QPoint at);
    QString Readout() const { return fReadout; }

    // Draws on the kept picture (the live value): it stays until the picture is drawn
    // anew.
    void DrawOnPicture(const std::function<void(TVLCanvas&)>& draw);

    // The graph's handlers of the plot's mouse events.
    std::function<void(const TVLMouse&)> OnMouseDown;
    std::function<void(const TVLMouse&)> OnMouseMove;
    std::function<void(const TVLMouse&)> OnMouseUp;
    std::function<void()> OnMouseLeave;

    // Labels the owner keeps with the plot; cleared when they are destroyed.
    QPointer<QLabel> LabelX;
    QPointer<QLabel> LabelY;

    // The picture as it stands (drawn first when its key changed), and how often it was
    // drawn anew.
    QImage Picture();
    int Renders() const { return fRenders; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ensurePicture();

    QImage fPicture;
    QByteArray fKey;
    bool fStale = true;
    int fRenders = 0;
    bool fHasBox = false;
    QPoint fCorner1, fCorner2;
    int fCursorX = -1;
    QString fReadout;
    QPoint fReadoutAt;
};
