// The controls that show the axes of the time-series graphs: each keeps its axis's size
// in step with its own, repaints when the axis asks, and paints the axis through a
// canvas on the widget's painter. TVLAxisXView adds the time axis's cursor line,
// TVLAxisYView the shown-only-while-active rule of the value axes.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QWidget>

class TVLAxisBase;
class TVLAxisXBase;
class TVLAxisYBase;
class TVLCanvas;

class TVLAxisView : public QWidget {
    Q_OBJECT
public:
    explicit TVLAxisView(QWidget* parent = nullptr);
    ~TVLAxisView() override;

    // Places the control and tells the axis its size at once: a hidden control (the
    // graph's inactive value axes) hears of a resize only when it is shown, yet the
    // axis zooms by its size before that.
    void SetBounds(int left, int top, int width, int height);

    // The installed fonts the graph font is chosen from, read once.
    static const QStringList& ScreenFonts();

protected:
    // Ties the axis (a member of the derived control) to this control: its size and its
    // repaint requests; called from the derived constructor, once the axis exists.
    void bind(TVLAxisBase& axis, QSize size);
    virtual void paintAxis(TVLCanvas& canvas) = 0;

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TVLAxisBase* fAxis = nullptr;
};

class TVLAxisXView : public TVLAxisView {
    Q_OBJECT
public:
    explicit TVLAxisXView(QWidget* parent = nullptr) : TVLAxisView(parent) {}

    virtual TVLAxisXBase& Axis() = 0;

    // Moves the cursor line to plot x X, snapped to the zoom's cursor step; the line is
    // drawn inverting what lies under it, so it shows on either background.
    void PaintPos(int X);
    // A label the owner keeps with the axis; cleared when the label is destroyed.
    QPointer<QLabel> LabelT;

protected:
    void paintAxis(TVLCanvas& canvas) override;
};

class TVLAxisYView : public TVLAxisView {
    Q_OBJECT
public:
    explicit TVLAxisYView(QWidget* parent = nullptr) : TVLAxisView(parent) {}

    virtual TVLAxisYBase& Axis() = 0;

    // The active axis of the graph is shown and paints; the others are hidden and keep
    // their state.
    void SetActive(bool active);

protected:
    void paintAxis(TVLCanvas& canvas) override;
};
