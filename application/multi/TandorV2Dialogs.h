// The modal dialogs of the multi-channel logger program as the library asks for them:
// each returns the modal result (1 OK, 2 cancel, 6 yes, 7 no) and, on OK, has written
// its result into the arguments or into the write side of the logger model, as the
// dialog does. The forms implement it; TNoDialogs answers cancel to everything, and
// tests script the answers.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

class TSenWDL;
class TVLTarget_WDLV2;
struct TProbeTableOptions;

namespace TandorV2 {

class TOptionsEnv;
class TValueOptions;

// The analog-input options dialog's fields.
struct TOptionsAIData {
    QString InfoStr, Alias, AliasUnit;
    double Min = 0, Max = 1;
    int Comma = 0, Median = 0;
    bool CanDoMedian = false;
};
// The digital-input options dialog's fields.
struct TOptionsDIData {
    QString InfoStr, Alias, AliasOFF, AliasON;
};

// What the element dialogs of the overview desktop carry in and out: the channel by
// group, index and sub-index, the six colours (sensor and data background and text,
// value background and text, title background and text), unit, decimals, mode, title.
struct TElementChoice {
    int SelectedGroup = 0;
    int SelectedIdx = 0;
    int SelectedSubIdx = 0;
    int SelectedCol[6] = {};
    int SelectedUnitID = 0;
    int SelectedPrec = 0;
    int SelectedMode = 0;
    QString SelectedTitle;
    TSenWDL* Sensor = nullptr;
};

// One line of the page manager: the page's name and whether its tab is shown.
struct TPageLine {
    QString Name;
    bool Visible = false;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;

    // ---- Recording and control (the answers go into the model's write side).
    // The clock warning; 6 goes on.
    virtual int WarnSystime() = 0;
    virtual int RecordHPC(TVLTarget_WDLV2& ATarget) = 0;
    virtual int RecordHPCConfirm(const TVLTarget_WDLV2& ATarget, bool& AClearTOCx, bool& AClearPBx) = 0;
    virtual int ControlHPC(TVLTarget_WDLV2& ATarget) = 0;
    // The moment to resume at, a Limn time in UTC (0: at once).
    virtual int StartDlg(const TVLTarget_WDLV2& ATarget, qint32& AStart) = 0;
    virtual int ReadOptions(const TVLTarget_WDLV2& ATarget, quint32& AReadFrom, quint32& AReadTo) = 0;
    virtual int TxtInput(QString& AText) = 0;
    // Fills the port's write block.
    virtual int LocationHPC(TVLTarget_WDLV2& ATarget, int APort) = 0;
    // The depth to water in metres, or the erase choice.
    virtual int EditTOC(const TVLTarget_WDLV2& ATarget, int APort, bool& AErase, double& AMetres) = 0;
    virtual int MesTableManager() = 0;

    // ---- Channels and settings.
    virtual int OptionsAI(TOptionsAIData& AData) = 0;
    virtual int OptionsDI(TOptionsDIData& AData) = 0;
    // The channel list of a probe port; every confirmed channel setting is handed to
    // AApply (channel, unit, decimals) while the list stays open.
    virtual int OptionsSenSelectPB(TVLTarget_WDLV2& ATarget, int APort,
                                   const std::function<void(int, int, int)>& AApply) = 0;
    virtual int OptionsTarget(TOptionsEnv& AOptions) = 0;
    virtual int OptionsEnv(TOptionsEnv& AOptions) = 0;
    virtual int OptionsTab(TProbeTableOptions& AOptions) = 0;
    virtual int OptionsVal(TValueOptions& AOptions) = 0;

    // ---- The overview desktop.
    // The eight lines of the page manager.
    virtual int TabMainManager(std::vector<TPageLine>& ALines) = 0;
    // A slot without a channel: the channel and its looks.
    virtual int SelectSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice) = 0;
    // A slot with a channel of group 1, 2 or 4: its looks.
    virtual int EditSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice) = 0;
};

class TNoDialogs : public IDialogs {
public:
    int WarnSystime() override { return 2; }
    int RecordHPC(TVLTarget_WDLV2&) override { return 2; }
    int RecordHPCConfirm(const TVLTarget_WDLV2&, bool&, bool&) override { return 2; }
    int ControlHPC(TVLTarget_WDLV2&) override { return 2; }
    int StartDlg(const TVLTarget_WDLV2&, qint32&) override { return 2; }
    int ReadOptions(const TVLTarget_WDLV2&, quint32&, quint32&) override { return 2; }
    int TxtInput(QString&) override { return 2; }
    int LocationHPC(TVLTarget_WDLV2&, int) override { return 2; }
    int EditTOC(const TVLTarget_WDLV2&, int, bool&, double&) override { return 2; }
    int MesTableManager() override { return 2; }
    int OptionsAI(TOptionsAIData&) override { return 2; }
    int OptionsDI(TOptionsDIData&) override { return 2; }
    int OptionsSenSelectPB(TVLTarget_WDLV2&, int, const std::function<void(int, int, int)>&) override { return 2; }
    int OptionsTarget(TOptionsEnv&) override { return 2; }
    int OptionsEnv(TOptionsEnv&) override { return 2; }
    int OptionsTab(TProbeTableOptions&) override { return 2; }
    int OptionsVal(TValueOptions&) override { return 2; }
    int TabMainManager(std::vector<TPageLine>&) override { return 2; }
    int SelectSensor(TVLTarget_WDLV2&, TElementChoice&) override { return 2; }
    int EditSensor(TVLTarget_WDLV2&, TElementChoice&) override { return 2; }
};

}  // namespace TandorV2
