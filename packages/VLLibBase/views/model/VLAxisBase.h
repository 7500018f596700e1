// What every axis of the time-series graphs has apart from its scale: the size of the
// control it is drawn in, the printer wrapper it prints through, and the request to
// repaint that its zoom and scroll operations make. The axes compute and draw through
// a canvas; the widget that shows one (VLAxisView) sets the size and repaints.
#pragma once

#include <functional>

class TVLPrint;

class TVLAxisBase {
public:
    TVLAxisBase(int width, int height) : fWidth(width), fHeight(height) {}
    virtual ~TVLAxisBase() = default;
    TVLAxisBase(const TVLAxisBase&) = delete;
    TVLAxisBase& operator=(const TVLAxisBase&) = delete;

    // Called whenever an operation changed what the axis shows (the control
    // invalidates itself); nothing is called while it is empty.
    std::function<void()> OnRepaint;

    // The control's size in pixels; positions and visibility are tested against it.
    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetSize(int width, int height)
    {
        fWidth = width;
        fHeight = height;
    }

    // The printer wrapper whose canvas Print draws on; not owned.
    TVLPrint* Printer() const { return fPrinter; }
    void SetPrinter(TVLPrint* printer) { fPrinter = printer; }

protected:
    void Repaint() const
    {
        if (OnRepaint)
            OnRepaint();
    }

private:
    int fWidth;
    int fHeight;
    TVLPrint* fPrinter = nullptr;
};
