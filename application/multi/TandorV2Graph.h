// What the session asks of the graph page: set it up from the main data file and the
// logger's graph list, clear it, lock and unlock it around a graph-list write, store
// the graph list beside the recording and draw the newest values at its end. The graph
// page implements it; TNoGraph keeps the graph locked and stores nothing.
#pragma once

#include "ProbeRun.h"

#include <QString>

struct TValueRecWDLPacked;

namespace TandorV2 {

class IGraph {
public:
    virtual ~IGraph() = default;

    // The page shown with the recording's curves; true when the graph was initialised.
    virtual bool InitGraphic() = 0;
    virtual void ClearGraphic() = 0;
    virtual void Lock() = 0;
    virtual void CheckAndUnlock() = 0;
    // The graph list file of the recording; false when it could not be written.
    virtual bool SaveGrpToXml() = 0;
    virtual void PaintSingleValue(const TValueRecWDLPacked& ARecord) = 0;
    // The time axis is logarithmic.
    virtual bool IsLogX() const = 0;
    // The handler of a graph action by name; empty for one the page does not run.
    virtual TProbeRun Handler(const QString& /*AAction*/) { return {}; }
    // Runs it; false for one the page does not run.
    bool Execute(const QString& AAction)
    {
        return ProbeRunHandler(Handler(AAction));
    }
    // A key of the page "&Grafik".
    virtual void HotKeyPressed(const QString& /*AKey*/) {}
};

class TNoGraph : public IGraph {
public:
    bool InitGraphic() override { return false; }
    void ClearGraphic() override {}
    void Lock() override {}
    void CheckAndUnlock() override {}
    bool SaveGrpToXml() override { return true; }
    void PaintSingleValue(const TValueRecWDLPacked&) override {}
    bool IsLogX() const override { return false; }
};

}  // namespace TandorV2
