// The QDL viewer's graph list on the probe family's shared list routines: its own rules
// (colours by sensor kind and display mode), the element list seeded once from the
// viewer's copy of the graph settings, else from the recording's file, else from the
// device and the stored per-sensor defaults, and written back to the copy only. The
// recording's own graph-settings file is never written.
#pragma once

#include <functional>

#include "ProbeGraph.h"
#include "ProbeGraphList.h"
#include "ProbeGraphListModel.h"
#include "ProbeGraphRules.h"

class TVLXMLParser;

// The default colour of a curve (0x00BBGGRR) by sensor kind and display mode.
qint32 ViewerQDLGrpAutoColor(quint8 sensorID, quint8 modeID);

class TViewerQDLGraphRules : public TProbeGraphRules {
public:
    void DefaultElem(const TSensor& sensor, quint8 modeID, TVLGraphElemVLL& elem) const override;
};

class TViewerQDLGraph : public TProbeGraphList {
public:
    explicit TViewerQDLGraph(TVLTarget& target);

    TProbeNullGraph& NullGraph() { return fNullGraph; }
    TProbeGraphListModel& Model() { return fModel; }

    // The element list of the recording: from the copy at copyPath when it names a
    // curve of the device; else from the recording's file (copied byte for byte to the
    // copy first); else the defaults, written to the copy. A copy that names no curve
    // of the device (damaged, or of another device) gives way to the defaults.
    void LoadElements(TVLXMLParser& parser, const QString& ownPath, const QString& copyPath);
    // The list written to the copy; false when it could not be written.
    bool Save(TVLXMLParser& parser, const QString& copyPath);

    // The graph was started for the first time.
    std::function<void()> OnStarted;

protected:
    void GraphStarted() override
    {
        if (OnStarted)
            OnStarted();
    }

private:
    TViewerQDLGraphRules fRules;
    TProbeNullGraph fNullGraph;
    TProbeGraphListModel fModel;
};
