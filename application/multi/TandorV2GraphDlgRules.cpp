/*
 * Translates between the line numbers of the dialogs' lists and the ids stored in a graph element.
 * Both Apply functions share probeChoices for unit and mode, and EditGraphShow does the reverse
 * lookups to preselect the matching lines. A null probe channel means that unit and mode are
 * neither read nor written.
 */
#include "TandorV2GraphDlgRules.h"

#include "VLDecl.h"
#include "VLGraphDecl.h"
#include "VLPb_WDLV2.h"
#include "VLSetOfPrb.h"

namespace TandorV2 {

namespace {

constexpr int kModes[] = {MODE_ID_NONE, MODE_ID_ABSTICH_ROK, MODE_ID_ABSTICH_GOK, MODE_ID_NN};

// An id outside one byte becomes 0 instead of wrapping; a plain cast would turn 257 into sensor
// code 1.
quint8 sensorCode(const TSenWDL& s) { return (s.SensorID >= 0 && s.SensorID <= 255) ? quint8(s.SensorID) : 0; }

void probeChoices(const TGraphDlgValues& v, const TSenWDL* s, TVLGraphElemWDL& e)
{
    if (!s)
        return;
    // Line -1 means that no unit is selected, so the element keeps the unit it had.
    if (v.UnitLine >= 0)
        e.iUnitID = SET_UnitIDOfSensor(sensorCode(*s), quint8(v.UnitLine)) & 0xFF;
    e.iModeID = GraphModeOfLine(v.ModeLine);
}

}  // namespace

QStringList GraphModeLines(const TPbWDL& port, int channel)
{
    if (channel < 0 || channel >= port.UsedSen() || !port.SEN[size_t(channel)].IsPrsSensor())
        return {};
    QStringList out{QString::fromUtf8("Pegel über Sensor")};
    if (port.CanDoROK(channel)) {
        out << QString::fromUtf8("Abstich über ROK");
        if (port.CanDoGOK(channel)) {
            out << QString::fromUtf8("Abstich über GOK");
            if (port.CanDoNN(channel))
                out << QString::fromUtf8("Pegel über NN");
        }
    }
    return out;
}

int GraphModeOfLine(int line)
{
    return line >= 0 && line < 4 ? kModes[line] : MODE_ID_NONE;
}

int GraphLineOfMode(int modeID)
{
    for (int i = 0; i < 4; ++i)
        if (kModes[i] == modeID)
            return i;
    return 0;
}

QStringList GraphUnitLines(const TSenWDL& sensor)
{
    QStringList out;
    SET_UnitOfSensor(sensorCode(sensor), out);
    return out;
}

int GraphLineOfUnit(const TSenWDL& sensor, int unitID)
{
    return unitID >= 0 && unitID <= 255 ? SET_IndexOfUnitID(sensorCode(sensor), quint8(unitID)) : -1;
}

void SelectGraphApply(const TGraphDlgValues& v, const TSenWDL* probeChannel, TVLGraphElemWDL& e)
{
    e.iColor = v.Color;
    e.iLineID = v.WidthLine + 1;
    e.iDotID = v.SymbolLine + 1;
    // A pixel alone would not be seen: a curve of pixels is always joined.
    e.iOptions = (v.Lines || v.SymbolLine == 0) ? GRAPH_OPT_LINES : 0;
    e.iOptions += GRAPH_OPT_CHECKED;
    probeChoices(v, probeChannel, e);
}

TGraphDlgValues EditGraphShow(const TVLGraphElemWDL& e, const TSenWDL* probeChannel)
{
    TGraphDlgValues v;
    v.Color = e.iColor;
    v.WidthLine = qBound(0, e.iLineID, 6);
    v.SymbolLine = e.iDotID >= 2 && e.iDotID <= 10 ? e.iDotID - 1 : 0;
    v.Lines = e.iOptions & GRAPH_OPT_LINES;
    v.BigSymbols = e.iOptions & GRAPH_OPT_BIGSYM;
    if (probeChannel) {
        v.UnitLine = GraphLineOfUnit(*probeChannel, e.iUnitID);
        v.ModeLine = GraphLineOfMode(e.iModeID);
    }
    return v;
}

void EditGraphApply(const TGraphDlgValues& v, const TSenWDL* probeChannel, TVLGraphElemWDL& e)
{
    e.iColor = v.Color;
    e.iLineID = v.WidthLine;
    e.iDotID = v.SymbolLine + 1;
    // Only the checked bit is carried over, because the dialog has no choice for it. The other
    // bits are rebuilt, so a choice switched off loses its bit.
    int options = e.iOptions & GRAPH_OPT_CHECKED;
    if (v.Lines || v.SymbolLine == 0)
        options |= GRAPH_OPT_LINES;
    if (v.BigSymbols)
        options |= GRAPH_OPT_BIGSYM;
    e.iOptions = options;
    probeChoices(v, probeChannel, e);
}

}  // namespace TandorV2
