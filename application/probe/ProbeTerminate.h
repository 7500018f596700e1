// SIGTERM for the device programs: the signal is turned into a call on the event loop
// (through a pipe the handler writes one byte into), so that the program closes like
// the close box, after a pending device action, and never inside the handler.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class TProbeTerminate : public QObject {
    Q_OBJECT
public:
    // onTerminate runs on the event loop after each SIGTERM.
    explicit TProbeTerminate(std::function<void()> onTerminate, QObject* owner = nullptr);
    ~TProbeTerminate() override;

private:
    std::function<void()> fOnTerminate;
    QSocketNotifier* fNotifier = nullptr;
};
