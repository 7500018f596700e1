/*
 * An event filter owned by the window waits for the first show made by the program, then runs the
 * start function and removes itself.
 */
#include "ToolFirstShow.h"

#include <QEvent>

namespace {

class TFirstShow : public QObject {
public:
    TFirstShow(QWidget* window, std::function<void()> start) : QObject(window), fStart(std::move(start))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !e->spontaneous()) {
            watched->removeEventFilter(this);
            // Moved to a local, the function stays alive even if it destroys the window and this
            // filter with it.
            const auto start = std::move(fStart);
            deleteLater();
            start();
        }
        return false;
    }

private:
    std::function<void()> fStart;
};

}  // namespace

void ToolOnFirstShow(QWidget* window, std::function<void()> start)
{
    new TFirstShow(window, std::move(start));
}
