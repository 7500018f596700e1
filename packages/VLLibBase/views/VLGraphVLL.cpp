/*
 * Ties the time axis, the value axes and the plot of a probe data file together. AddSensor builds
 * one axis view whose model holds the channel's settings, and AxesChanged hands the plot pointers
 * to those models, so axes and plot work on the same state. Init passes the device to the plot and
 * InitAxis binds the stored file, so SetTarget and SetFileDTA have to come first. UpdateSensor and
 * UpdateTOCSectionData then change the axis models in place.
 */
#include "VLGraphVLL.h"

#include <QScrollBar>

#include "VLCodePage.h"
#include "VLFiles.h"
#include "VLPrinter.h"
#include "VLSensor.h"
#include "VLString.h"
#include "VLTarget.h"

TVLGraphVLL::TVLGraphVLL(QWidget* parent) : TVLGraphBase(parent)
{
    AxisX = new TVLAxisX(this);
    AxisX->resize(300, 44);
    Plot = new TVLPlotVLL(this);
    Plot->setGeometry(20, 20, 250, 150);
    SetParts(AxisX, Plot);
}

TVLAxisY& TVLGraphVLL::AxisYView(int i) const
{
    // The cast is unchecked and relies on AddSensor appending TVLAxisY views; the index has to be
    // tested by the caller.
    return static_cast<TVLAxisY&>(AxisView(i));
}

TVLAxisYModel& TVLGraphVLL::AxisY(int i) const
{
    return AxisYView(i).Model();
}

// Only the time axis learns of the device here. The plot gets it in Init, which therefore has to
// follow a change of device.
void TVLGraphVLL::SetTarget(TVLTarget* target)
{
    fTarget = target;
    // The time axis asks the graph's device whether its labels show local time.
    AxisX->Model().Target = target;
}

// ---- channels ----

void TVLGraphVLL::setAxis(TVLAxisYModel& a, TSensor* sensor, const QString& asAxis, int aDotID, int aLineID,
                          int aOptions, int aColor, int aUnitID, int aModeID, const TParamSet& aParam)
{
    a.Sensor = sensor;
    a.sAxis = asAxis;
    a.iDotID = aDotID;
    a.iLineID = aLineID;
    a.iColor = TColor(aColor);
    a.fOUTPUT.Init(quint8(aUnitID), quint8(aModeID), 0, 0, 0);
    a.SetInverseFlag();
    // Starts from the caller's base values each time, so a repeated update does not convert a
    // value that is already converted.
    a.fPARAM = aParam;
    // An analog input has its own conversion; other channels convert to the display unit, with
    // DENSITY standing in where there is no sensor.
    if (sensor && sensor->IsAI())
        a.fPARAM.ConvertToAI();
    else
        a.fPARAM.ConvertToUnitID(quint8(aUnitID), sensor ? sensor->GetDensity() : DENSITY);
    // Options are single bits: 0x05 gives lines and big symbols but leaves the channel unchecked.
    a.bLines = aOptions & GRAPH_OPT_LINES;
    a.bChecked = aOptions & GRAPH_OPT_CHECKED;
    a.bBigSym = aOptions & GRAPH_OPT_BIGSYM;
}

void TVLGraphVLL::AddSensor(TSensor* aSensor, const QString& asAxis, const QString& asHint, int aDotID, int aLineID,
                            int aOptions, int aColor, int aUnitID, int aModeID, const TParamSet& aParam)
{
    auto* view = new TVLAxisY(this);
    view->setToolTip(asHint);
    TVLAxisYModel& a = view->Model();
    setAxis(a, aSensor, asAxis, aDotID, aLineID, aOptions, aColor, aUnitID, aModeID, aParam);
    // The graph-wide settings are copied in here because UpdateTOCSectionData reaches only the
    // axes that exist when it runs.
    a.InvertBG(bIsBlackBG);
    a.bUseTOCSection = fUseTOCSection;
    a.pTOCSectionList = fTOCSectionList;
    a.bIsAdmin = bIsAdmin;
    a.bInitZoom = true;
    a.SetUseChnCol(AllInOne());
    AppendAxis(view);
}

bool TVLGraphVLL::UpdateSensor(int aIndex, int aDotID, int aLineID, int aOptions, int aColor, int aUnitID,
                               int aModeID, const QString& asAxis, const QString& asHint, bool aUnitChanged,
                               bool aModeChanged, const TParamSet& aParam)
{
    if (aIndex < 0 || aIndex >= AxisCount())
        return false;
    TVLAxisYModel& a = AxisY(aIndex);
    // The axis keeps its sensor: its own pointer is passed back in.
    setAxis(a, a.Sensor, asAxis, aDotID, aLineID, aOptions, aColor, aUnitID, aModeID, aParam);
    AxisYView(aIndex).setToolTip(asHint);
    // The caller reports mode and unit changes; they are not detected here. Either one needs Init
    // before ZoomAllY, so that the zoom works on the new limits.
    if (aModeChanged) {
        a.SetInverseFlag();
        a.Init();
        ZoomAllY(aIndex);
    }
    if (aUnitChanged) {
        a.SetUnitID();
        a.Init();
        ZoomAllY(aIndex);
    }
    Plot->Refresh();
    AxisYView(aIndex).update();
    return true;
}

void TVLGraphVLL::AxesChanged()
{
    // The plot holds plain pointers to models that live in the axis views, so the list is rebuilt
    // whole rather than patched.
    QList<TVLAxisYModel*> list;
    for (int i = 0; i < AxisCount(); ++i)
        list.append(&AxisY(i));
    Plot->Model().AxisYList = list;
    Plot->update();
}

// ---- the data ----

void TVLGraphVLL::Init()
{
    startAtFirstChannel();
    Plot->Model().Target = fTarget;
}

void TVLGraphVLL::InitAxis()
{
    Plot->Model().FileDTA = fFileDTA;
    bindTimes(fFileDTA);
    for (int i = 0; i < AxisCount(); ++i) {
        AxisY(i).Init();
        AxisY(i).bIsAdmin = bIsAdmin;
    }
    // Comes last, once the file, the times and the axis limits are all in place.
    showBoundData();
}

void TVLGraphVLL::UpdateTOCSectionData(bool aTOCSection, bool aIsAdmin)
{
    // Kept in the graph too, for the axes AddSensor makes later.
    fUseTOCSection = aTOCSection;
    bIsAdmin = aIsAdmin;
    for (int i = 0; i < AxisCount(); ++i) {
        AxisY(i).bUseTOCSection = aTOCSection;
        AxisY(i).pTOCSectionList = fTOCSectionList;
        AxisY(i).bIsAdmin = aIsAdmin;
    }
    Plot->Model().bUseTOCSection = aTOCSection;
    Plot->Model().pTOCSectionList = fTOCSectionList;
    // The sections may have changed within the same list.
    if (aTOCSection)
        Plot->Model().DropKept();
}

void TVLGraphVLL::InitialZoom()
{
    for (int i = 0; i < AxisCount(); ++i)
        AxisY(i).InitialZoom();
}

void TVLGraphVLL::PaintSingleValue(const TPlotRawDataVLL& ARec)
{
    if (bEnabled && AxisCount() > 0)
        Plot->PaintSingleValue(ARec);
}

// ---- the family's rules ----

bool TVLGraphVLL::BarReversed() const
{
    if (iActiveChn < 0 || iActiveChn >= AxisCount())
        return false;
    const TVLAxisYModel& a = AxisY(iActiveChn);
    return a.Inverse() || a.IsNN();
}

QStringList TVLGraphVLL::HeaderValues() const
{
    if (!fTarget)
        return {};
    // The measuring point heads the page, then the measuring field (the test-site text),
    // as the grid and the exports name them.
    return {CP_ToUnicode(fTarget->READ.INFO.sMPName), CP_ToUnicode(fTarget->READ.INFO.sTSName),
            CP_ToUnicode(fTarget->READ.sName), STR_Type(fTarget->MAIN.iTypeID),
            u'#' + QString::number(fTarget->MAIN.iSerialID)};
}

void TVLGraphVLL::PrintSensor(int ALeft, int ATop, int AWidth, int AHeight, TPrinterOrientation, bool)
{
    TVLPrint* p = Printer();
    if (!p)
        return;
    TVLCanvas& c = p->Canvas;
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    // The frame is drawn before the channel is tested, so a missing, unchecked or sensorless
    // channel still leaves an empty frame.
    c.Brush.Style = bsClear;
    c.Rectangle(ALeft, ATop, ALeft + AWidth, ATop + AHeight - 1);
    c.Font.Style = 0;
    p->SetFontSize(9);
    c.Font.Color = clBlack;
    if (iActiveChn < 0 || iActiveChn >= AxisCount())
        return;
    const TVLAxisYModel& a = AxisY(iActiveChn);
    const TSensor* s = a.Sensor;
    if (!a.bChecked || !s)
        return;
    QString text;
    // A pressure channel is named by its mode text alone. An analog input uses its alias or else
    // the sensor name with a number counted from 1, so iActiveChn 2 prints 3.
    if (s->IsPrsSensor()) {
        text = STR_ModeLongSen(a.fOUTPUT.iModeID, s->iSensorID);
    } else if (s->IsAI()) {
        text = s->IsAlias() ? CP_ToUnicode(s->READ.ALIAS.sAlias)
                            : STR_Sensor(s->iSensorID) + u' ' + QString::number(iActiveChn + 1);
        text += QStringLiteral("  [ ") +
                (s->IsAliasUnit() ? CP_ToUnicode(s->READ.ALIAS.sAliasUnit) : STR_Unit(a.fOUTPUT.iUnitID)) +
                QStringLiteral(" ]");
    } else {
        text = STR_Sensor(s->iSensorID) + QStringLiteral("  [ ") + STR_Unit(a.fOUTPUT.iUnitID) + QStringLiteral(" ]");
    }
    c.TextAlign = taCenter | taTop;
    // Turned by 90 degrees at half the band's height: ATop 100 and AHeight 400 put it at 300.
    p->DCTextOut(ALeft + 2, ATop + AHeight / 2, 90, 9, text);
}
