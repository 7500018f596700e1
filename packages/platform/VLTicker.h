// A repeating timer behind an interface, so that what a window refreshes on a timer
// can be stepped by a test instead of waited for: the program's ticker is a QTimer,
// a test's ticker ticks when told to.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class IVLTicker {
public:
    virtual ~IVLTicker() = default;
    // Ticks every intervalMs from now on, restarting a running ticker.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    virtual int Interval() const = 0;

    // Called on every tick.
    std::function<void()> OnTick;
};

class TVLQtTicker : public IVLTicker {
public:
    TVLQtTicker();
    void Start(int intervalMs) override;
    void Stop() override;
    bool IsActive() const override;
    int Interval() const override;

private:
    QTimer fTimer;
};

// Ticks only from Fire; remembers its interval and whether it runs.
class TVLManualTicker : public IVLTicker {
public:
    void Start(int intervalMs) override;
    void Stop() override { fActive = false; }
    bool IsActive() const override { return fActive; }
    int Interval() const override { return fInterval; }
    // One tick when the ticker runs; false (and nothing happens) when it is stopped.
    bool Fire();

private:
    bool fActive = false;
    int fInterval = 0;
};

// Makes the tickers of a window; a test hands in one that makes manual tickers.
using TVLTickerFactory = std::function<std::unique_ptr<IVLTicker>()>;
std::unique_ptr<IVLTicker> VLMakeQtTicker();
