/*
 * Joins the logger's time axis, value axes and plot, and replaces the base's vertical zoom and
 * scroll rules with its own. The axis models hold the channel settings and the scroll figures; the
 * plot sees the same models through AxesChanged, and the one vertical bar shows the figures of one
 * axis at a time. InitAxis needs the logger and the file set before it, since it tests the record
 * size before binding anything. A zoom to all values made while the graph is hidden is remembered
 * and repeated from the show or resize event.
 */
#include "VLGraphWDL.h"

#include <QScrollBar>
#include <cmath>

#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLFiles.h"
#include "VLMessageService.h"
#include "VLPrinter.h"
#include "VLSen_WDLV2.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"

TVLGraphWDL::TVLGraphWDL(QWidget* parent) : TVLGraphBase(parent)
{
    AxisX = new TVLAxisX_WDLV2(this);
    AxisX->resize(300, 44);
    Plot = new TVLPlotWDL(this);
    Plot->setGeometry(20, 20, 250, 150);
    SetParts(AxisX, Plot);
}

TVLAxisY_WDLV2& TVLGraphWDL::AxisYView(int i) const
{
    // Unchecked cast: AddSensor appends TVLAxisY_WDLV2 views, and the caller answers for the
    // index.
    return static_cast<TVLAxisY_WDLV2&>(AxisView(i));
}

TVLAxisYModel_WDLV2& TVLGraphWDL::AxisY(int i) const
{
    return AxisYView(i).Model();
}

void TVLGraphWDL::SetTarget(TVLTarget_WDLV2* target)
{
    fTarget = target;
    // The time axis asks the logger whether its labels show local time.
    AxisX->Model().Target = target;
    Plot->Model().Target = target;
}

// ---- channels ----

void TVLGraphWDL::setAxis(TVLAxisYModel_WDLV2& a, int aDotID, int aLineID, int aOptions, int aColor, int aUnitID,
                          int aModeID, const QString& asAxis)
{
    a.sAxis = asAxis;
    a.iDotID = aDotID;
    a.iLineID = aLineID;
    a.iColor = TColor(aColor);
    a.fUnitID = aUnitID;
    a.fModeID = aModeID;
    a.bLines = aOptions & GRAPH_OPT_LINES;
    a.bChecked = aOptions & GRAPH_OPT_CHECKED;
    a.bBigSym = aOptions & GRAPH_OPT_BIGSYM;
}

void TVLGraphWDL::AddSensor(const TSenWDL* aSensor, const QString& asAxis, const QString& asHint, int aDotID,
                            int aLineID, int aOptions, int aColor, int aUnitID, int aModeID)
{
    auto* view = new TVLAxisY_WDLV2(this);
    view->setToolTip(asHint);
    TVLAxisYModel_WDLV2& a = view->Model();
    // Set here and not in setAxis, so that UpdateSensor leaves the axis on its sensor.
    a.Sensor = aSensor;
    setAxis(a, aDotID, aLineID, aOptions, aColor, aUnitID, aModeID, asAxis);
    // Follows setAxis, which stores the mode this call works with.
    a.SetModeID();
    a.SetUseChnCol(AllInOne());
    // The page shows the channel's caption in its own strip where the axis would turn
    // its caption (PrintSensor).
    a.bPaperCaption = false;
    AppendAxis(view);
}

bool TVLGraphWDL::UpdateSensor(int aIndex, int aDotID, int aLineID, int aOptions, int aColor, int aUnitID,
                               int aModeID, const QString& asAxis, const QString& asHint, bool aModeChanged)
{
    if (aIndex < 0 || aIndex >= AxisCount())
        return false;
    TVLAxisYModel_WDLV2& a = AxisY(aIndex);
    // A probe channel's values and range are in the axis unit: a new unit needs the
    // range anew and a new view as a new mode does.
    const bool unitChanged = a.fUnitID != aUnitID;
    // Overwrites fUnitID, so the comparison above has to come first; afterwards the two units
    // would always be equal.
    setAxis(a, aDotID, aLineID, aOptions, aColor, aUnitID, aModeID, asAxis);
    if (unitChanged) {
        a.CalcMAX();
        a.CalcMIN();
    }
    // A mode and a unit changed together lead to one zoom, made after the range has been taken
    // anew.
    if (aModeChanged || unitChanged) {
        a.SetModeID();
        ZoomAllY(aIndex);
    }
    AxisYView(aIndex).setToolTip(asHint);
    Plot->Refresh();
    AxisYView(aIndex).update();
    return true;
}

void TVLGraphWDL::AxesChanged()
{
    QList<TVLAxisYModel_WDLV2*> list;
    for (int i = 0; i < AxisCount(); ++i)
        list.append(&AxisY(i));
    Plot->Model().AxisYList = list;
    Plot->update();
}

// ---- the data ----

void TVLGraphWDL::Init()
{
    startAtFirstChannel();
    Plot->Model().Target = fTarget;
}

bool TVLGraphWDL::InitAxis()
{
    TVLPlotModelWDL& plot = Plot->Model();
    // Unbound first, so that a refused file leaves the plot without one.
    plot.FileDTA = nullptr;
    // The test needs both a file and a logger; with either missing, binding goes on and the result
    // is true.
    if (fFileDTA && fTarget && !TVLPlotModelWDL::IsRecordSizeOk(fTarget->READ.iRecSizeWithT)) {
        TVLMessageRequest r;
        r.Type = mtError;
        r.Buttons = {mbOK};
        r.Text = QStringLiteral("Die Messwerte der Datei \"%1\" können nicht gezeigt werden: "
                                "ein Datensatz von %2 Byte ist für diesen Logger nicht möglich.")
                     .arg(fFileDTA->Path())
                     .arg(fTarget->READ.iRecSizeWithT);
        VLMessages().Show(r);
        // Drops what the plot kept from the file before, then redraws it without one.
        plot.DropKept();
        Plot->Refresh();
        return false;
    }
    plot.FileDTA = fFileDTA;
    bindTimes(fFileDTA);
    for (int i = 0; i < AxisCount(); ++i) {
        AxisY(i).CalcMAX();
        AxisY(i).CalcMIN();
        AxisY(i).CalcScrollBars();
    }
    showBoundData();
    return true;
}

void TVLGraphWDL::PaintSingleValue(const TValueRecWDLPacked& ARec)
{
    if (bEnabled && AxisCount() > 0)
        Plot->PaintSingleValue(ARec);
}

// ---- the scroll-bar rules ----

void TVLGraphWDL::zoomY(bool in)
{
    TVLAxisYBase* active = ActiveAxis();
    if (!bEnabled || !active)
        return;
    auto& a = static_cast<TVLAxisYModel_WDLV2&>(*active);
    // At the coarsest scale zooming out ends here, before Save, so nothing is stored or redrawn.
    if (!in && a.ZoomIndex() >= MAX_VALUE_SCALE - 1)
        return;
    // Read before the zoom, because the new position is worked out from the old range.
    const int oldMax = ScrollY->maximum(), oldPos = ScrollY->value();
    a.Save();
    if (in)
        a.ZoomIn();
    else
        a.ZoomOut();
    // The bar keeps its relative place within the new range.
    if (a.CalcScrollMax()) {
        // Scaled in floating point and rounded: position 50 of 200 becomes 25 when the new maximum
        // is 100. An old maximum of 0 gives position 0, which also avoids dividing by it.
        const double p = oldMax > 0 ? std::nearbyint(double(a.iScrollMax) * oldPos / oldMax) : 0.0;
        a.iScrollPos = std::isfinite(p) ? int(qBound(0.0, p, double(a.iScrollMax))) : 0;
    }
    setBarY(a.iScrollMax, a.iScrollPos);
    Plot->update();
}

void TVLGraphWDL::ZoomInY()
{
    zoomY(true);
}

void TVLGraphWDL::ZoomOutY()
{
    zoomY(false);
}

void TVLGraphWDL::ZoomAllY(int aChn)
{
    if (!bEnabled || aChn < 0 || aChn >= AxisCount())
        return;
    Save();
    TVLAxisYModel_WDLV2& a = AxisY(aChn);
    a.ZoomAll();
    // If there is no scroll range, the position stays as ZoomAll left it.
    if (a.CalcScrollMax())
        a.iScrollPos = a.iScrollMax;
    setBarY(a.iScrollMax, a.iScrollPos);
    Plot->update();
}

void TVLGraphWDL::ZoomAll()
{
    if (!bEnabled)
        return;
    // Saving is done here and not in zoomAll, so the repeat on first showing does not save a
    // second time.
    Save();
    zoomAll();
}

// The scales that fit the data depend on the plot's size: one hidden on a page not yet
// shown has none worth the name, and every scale would end at its coarsest step.
void TVLGraphWDL::zoomAll()
{
    // The zoom still runs while hidden; the flag only asks for a repeat, and a run on a visible
    // graph clears it.
    fZoomAllPending = !isVisible();
    TimeAxis().ZoomAll();
    setBarX(TimeAxis().ScrollBarMax(), 0);
    for (int i = 0; i < AxisCount(); ++i) {
        TVLAxisYModel_WDLV2& a = AxisY(i);
        a.ZoomAll();
        if (a.CalcScrollMax())
            a.iScrollPos = a.iScrollMax;
    }
    // All axes were zoomed, but the bar can show only the active one.
    if (TVLAxisYBase* a = ActiveAxis())
        setBarY(a->iScrollMax, a->iScrollPos);
    Plot->update();
}

void TVLGraphWDL::zoomAllWhenShown()
{
    // A disabled graph keeps the request, to be met by a later show or resize event.
    if (fZoomAllPending && isVisible() && bEnabled)
        zoomAll();
}

void TVLGraphWDL::resizeEvent(QResizeEvent* event)
{
    // The base handles the new size first, so the zoom that follows fits the scales to it.
    TVLGraphBase::resizeEvent(event);
    zoomAllWhenShown();
}

void TVLGraphWDL::showEvent(QShowEvent* event)
{
    TVLGraphBase::showEvent(event);
    zoomAllWhenShown();
}

// ---- paper ----

QStringList TVLGraphWDL::HeaderValues() const
{
    if (!fTarget)
        return {};
    return {CP_ToUnicode(fTarget->READ.MP_Name), CP_ToUnicode(fTarget->READ.TS_Name), CP_ToUnicode(fTarget->READ.Name),
            STR_Type(fTarget->MAIN.iTypeID), u'#' + QString::number(fTarget->MAIN.iSerialID)};
}

void TVLGraphWDL::PrintExtra(int top, int height)
{
    // The caption band is 40 wide at the left edge and ends 100 short of the given height: 1000
    // leaves 900.
    PrintSensor(0, top, 40, height - 100);
}

QString TVLGraphWDL::SensorCaption() const
{
    if (iActiveChn < 0 || iActiveChn >= AxisCount())
        return QString();
    const TVLAxisYModel_WDLV2& a = AxisY(iActiveChn);
    const TSenWDL* s = a.Sensor;
    if (!s)
        return QString();
    // The text is chosen in order: pressure by mode text without a unit, then an analog input with
    // its number counted from 1 (iActiveChn 2 gives 3), then the plain sensor name. The unit comes
    // from the sensor's own settings.
    const quint8 sensor = quint8(s->SensorID);
    if (s->IsPrsSensor())
        return STR_ModeLongSen(quint8(a.fModeID), sensor);
    const QString unit = QStringLiteral("  [ ") + STR_Unit(quint8(s->READ.iUnitID)) + QStringLiteral(" ]");
    if (s->IsAI())
        return STR_Sensor(sensor) + u' ' + QString::number(iActiveChn + 1) + unit;
    return STR_Sensor(sensor) + unit;
}

void TVLGraphWDL::PrintSensor(int ALeft, int ATop, int AWidth, int AHeight)
{
    TVLPrint* p = Printer();
    if (!p)
        return;
    TVLCanvas& c = p->Canvas;
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    c.Brush.Style = bsClear;
    c.Rectangle(ALeft, ATop, ALeft + AWidth, ATop + AHeight - 1);
    p->SetFontSize(9);
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    const QString text = SensorCaption();
    // An empty caption means no active channel or no sensor; the frame is already on the page by
    // then.
    if (text.isEmpty())
        return;
    c.TextAlign = taCenter | taTop;
    p->DCTextOut(ALeft + 2, ATop + AHeight / 2, 90, 9, text);
}
