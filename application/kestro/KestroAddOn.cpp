#include "KestroAddOn.h"

#include "ProbeDraw.h"
#include "ProbeMain.h"
#include "VLExecPBB.h"

using namespace VLExecPBB;

namespace {

const char* const kRecLabels[] = {"LabelRecUser",       "LabelRecStatus",    "LabelRecControl",
                                  "LabelRecControlTime", "LabelRecSystime",   "LabelRecNumOfRec",
                                  "LabelRecFreeOfRec",  "LabelRecTimeFirst", "LabelRecTimeLast"};
const char* const kStatusLabels[] = {"LABEL_REC_STATUS", "LABEL_FLAG_STATUS", "LABEL_ERR_STATUS", "LABEL_VAL_BATT"};

}  // namespace

TKestroAddOn::TKestroAddOn(TProbeMain& main) : TimGhost(main.Tickers()), M(main)
{
    TimGhost->OnTick = [this] { Ghost(); };
}

void TKestroAddOn::Connected()
{
    const TVLTarget& t = M.QDL;
    TmpExist = t.iNumOfSen == 2;
    TmpSensor = TmpExist ? (t.SEN[0].iSensorID == 48 ? 0 : 1) : -1;
    IsBatteryEmpty = M.Battery() <= 0;
    if (IsBatteryEmpty)
        M.View().ShowPanel(TProbePanelId::LowBatt, true);
    M.View().ShowPanel(TProbePanelId::Activity, false);
}

bool TKestroAddOn::SuspendsRecording() const
{
    return IsBatteryEmpty && M.QDL.STATUS.iRecStatus == 5;
}

void TKestroAddOn::ValuesArrived()
{
    UnGhost();
    TimGhost->Stop();
    TimGhost->Start(VLKestro::GhostMs);
}

void TKestroAddOn::Disconnected()
{
    TimGhost->Stop();
}

bool TKestroAddOn::Execute(const QString& action)
{
    static const struct {
        const char* Name;
        int Mode;
    } kModes[] = {{"TableSelectPuS", 0}, {"TableSelectROK", 2}, {"TableSelectGOK", 3}, {"TableSelectNN", 4}};
    if (action == QLatin1String("Refresh")) {
        RefreshExecute();
        return true;
    }
    for (const auto& m : kModes)
        if (action == QLatin1String(m.Name)) {
            TableSelect(m.Mode);
            return true;
        }
    return false;
}

void TKestroAddOn::RefreshExecute()
{
    M.Exec.Insert(DO_VALUE);
}

void TKestroAddOn::TableSelect(int mode)
{
    if (!M.PrsExist)
        return;
    M.TableModel.SetPrsModeID(mode);
    M.Draw().DrawTable(false);
}

void TKestroAddOn::SetValueColor(QRgb color)
{
    for (int i = 0; i < qMin<int>(M.QDL.iNumOfSen, TARGET_MAX_SEN); ++i)
        for (int j = 0; j < 4; ++j)
            for (const char* kind : {"LVL", "SEN"})
                M.View().SetFontColor(QStringLiteral("PROBE_VAL_%1_%2_%3").arg(i).arg(QLatin1String(kind)).arg(j),
                                      color);
}

void TKestroAddOn::Ghost()
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering Ghost"));
    TimGhost->Stop();
    IsGhosted = true;
    for (const char* n : kRecLabels)
        M.View().SetFontColor(QLatin1String(n), VLKestro::Grey);
    for (const char* n : kStatusLabels)
        M.View().SetFontColor(QLatin1String(n), VLKestro::Grey);
    SetValueColor(VLKestro::Silver);
    M.View().SetFontColor(QStringLiteral("PanelWater"), VLKestro::Grey);
}

void TKestroAddOn::UnGhost()
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering UnGhost"));
    IsGhosted = false;
    SetValueColor(VLKestro::Black);
    // The status and recording labels get their colours back from their drawing, which
    // the value request's events call.
    M.View().SetFontColor(QStringLiteral("PanelWater"), VLKestro::Red);
}
