/*
 * Decides which curves the graph shows and in which colours, and stores that choice in the
 * viewer's copy of the settings. Loading tries the copy, then the recording's own file, and falls
 * back to defaults when the elements read fit no curve of the device. Default elements get their
 * colour from the sensor kind and display mode.
 */
#include "ViewerQDLGraph.h"

#include <QFileInfo>

#include "ProbeGraphDefaults.h"
#include "ProbeGraphFile.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLSensor.h"
#include "VLTarget.h"

namespace {

// Swaps the red and blue bytes and leaves green in place: 0x808000 becomes 0x008080.
constexpr qint32 bgr(quint32 rgb)
{
    return qint32(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

}  // namespace

qint32 ViewerQDLGrpAutoColor(quint8 sensorID, quint8 modeID)
{
    // The colour tables have five entries, so modes above 4 share the last one.
    const int m = qMin<int>(modeID, 4);
    switch (sensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: {
        static constexpr quint32 c[] = {0x0000FF, 0x0000FF, 0x008080, 0x000080, 0x008000};
        return bgr(c[m]);
    }
    case SENSOR_ID_TMP: return bgr(m == 1 ? 0x800000 : 0xFF0000);
    case SENSOR_ID_CND: return bgr(0xFF00FF);
    case SENSOR_ID_PHV: return bgr(0x808000);
    case SENSOR_ID_RDX: return bgr(0x0000FF);
    case SENSOR_ID_VLT:
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V: {
        static constexpr quint32 c[] = {0x000080, 0x008080, 0x0000FF, 0x000080, 0x000080};
        return bgr(c[m]);
    }
    default: return bgr(0x800000);
    }
}

void TViewerQDLGraphRules::DefaultElem(const TSensor& sensor, quint8 modeID, TVLGraphElemVLL& elem) const
{
    LoadDefaultElem(0, sensor.iSensorID, sensor.GetDefaultViewUnit(), modeID, elem);
    // Set after the stored defaults are loaded, so this colour replaces theirs.
    elem.iColor = ViewerQDLGrpAutoColor(sensor.iSensorID, modeID);
}

// The base is constructed before the three members passed to it, so its constructor may bind them
// but not use them yet.
TViewerQDLGraph::TViewerQDLGraph(TVLTarget& target) : TProbeGraphList(target, fNullGraph, fModel, fRules) {}

void TViewerQDLGraph::LoadElements(TVLXMLParser& parser, const QString& ownPath, const QString& copyPath)
{
    QList<TVLGraphElemVLL> elems;
    if (QFileInfo::exists(copyPath))
        elems = ProbeGraphReadXml(parser, copyPath);
    else if (QFileInfo::exists(ownPath) && CopyFileAsBin(ownPath, copyPath))
        elems = ProbeGraphReadXml(parser, copyPath);
    else if (QFileInfo::exists(ownPath))
        // A folder that cannot be written: the recording's own settings, without a copy.
        elems = ProbeGraphReadXml(parser, ownPath);
    // Tested after reading, whichever file was the source; an empty list ends in the defaults too.
    if (ProbeGraphHasCurveOf(Target(), elems)) {
        InitGraphicFromXML(elems);
        return;
    }
    // The defaults are in place before the save, so the graph has its list even if the copy cannot
    // be written.
    InitGraphic();
    Save(parser, copyPath);
}

bool TViewerQDLGraph::Save(TVLXMLParser& parser, const QString& copyPath)
{
    return ProbeGraphSaveToXml(parser, copyPath, Target().GRAPHIC.MainList());
}
