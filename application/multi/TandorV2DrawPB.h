// The logger's probe ports on the window: the list of ports, the device-chain picture
// of a port, its value lines per channel and display mode, the battery label, the page
// header with measuring point, references and density, the well picture; and the four
// small probe panels of the overview for ports 0..3. Every control is made at run time
// under its fixed name and found again by name; a missing one is skipped. Nothing here
// talks to the logger.
#pragma once

#include <QString>

#include "TandorV2View.h"

class TPbWDL;

namespace TandorV2 {

class TMain;

class TDrawPB {
public:
    explicit TDrawPB(TMain& AMain) : M(AMain) {}

    // The rows the chain picture returns.
    struct TRows {
        int Batt = 0, Logger = 0, FirstSen = 0;
    };

    // ---- The Part's routines on the window's owners.
    TRows DrawProbeStructure(TOwner AOwner, const TPbWDL& APort, int AX, int AY, bool ALabels);
    void ClearProbeStructures(TOwner AOwner);
    void DrawPBInitI8144();
    void DrawPB(int APort, TOwner APicture, TOwner AParent, TOwner AValues, int ATop, const QString& APrefix);
    void ClearPB(TOwner APicture, TOwner AParent, TOwner AValues, const QString& APrefix);
    void DrawPBValues(int APort, const QString& APrefix);
    void DrawPBWater(int APort);
    void DrawPBHeaderI8144(int APort);
    void DrawPBLocationI8144(int APort);
    void DrawPBAuto(int APort, TOwner AOwner, const QString& APrefix);
    void ClearPBAuto(TOwner AOwner, const QString& APrefix);
    void DrawPBAutoValues(int APort, const QString& APrefix);
    void DrawPBAutoHeader(int APanel, int APort);
    void DrawPBAutoLocation(int APanel, int APort);
    // A click on a line of the port list: another port's page is built.
    void ListBoxPBi8144Click(int AIndex);

    // ---- What the program calls.
    // After a handshake: list, page of port 0, overview panels, their locations and values.
    void BuildAll();
    // On every value poll.
    void DrawAllValues();
    // The probe on a port was exchanged, removed or set anew.
    void PortChanged(int APort);
    // On disconnect.
    void ClearAll();

    // The page of the probe-port page's current port, built how often (a click on the
    // line shown builds nothing).
    int PageBuilds() const { return fPageBuilds; }

    // The height of the probe-port page's header, above the picture and the values.
    static constexpr int HeaderHeight = 84;
    // Where the probe-port page's value lines stand on their panel, and how wide they are.
    static constexpr int ValueLeft = 241;
    static constexpr int ValueWidth = 120;
    // The right edge of the overview panels' value lines: their longest values ("2000
    // uS/cm" in the large face) need the whole width.
    static constexpr int AutoValueLeft = 88;
    static constexpr int AutoValueWidth = 140;
    static QString PagePrefix() { return QStringLiteral("PBI8144_"); }
    static QString AutoPrefix(int APanel) { return QStringLiteral("PBAUTO_%1_").arg(APanel); }
    static TOwner AutoOwner(int APanel) { return TOwner(int(TOwner::PanelAutoPB0) + APanel); }
    // The lookup name of a chain-picture control on its owner ("PanelPBi8144/IMAGE_TOP_1"):
    // every owner holds a picture under the same names.
    static QString OnOwner(TOwner AOwner, const QString& AName);

    // The battery label of a port: text and colours.
    struct TBatteryLook {
        QString Text;
        TColor Back = clBtnFace, Font = clBlack;
        bool Set = false;  // false: the label stays as it is
    };
    static TBatteryLook BatteryLook(const TPbWDL& APort);
    // Of a probe that reports its charge in percent (type 9).
    static TBatteryLook BatteryLookVLP10(int APercent);
    // The texts of the header; ANotDefined for an undefined ground or casing height.
    static TPortHeaderView LocationTexts(TPbWDL& APort, const QString& ANotDefined);
    // The well picture of a port: shown only with a pressure channel.
    static TPortWaterView WaterView(const TPbWDL& APort, const TPortWaterView& ALast);
    // A probe with sensors hangs on port APort: its actions have something to work on.
    bool HasSensors(int APort) const;

private:
    QStringList PortLines() const;
    void EnablePortActions(int APort);
    void BuildPage(int APort);
    void BuildAuto(int APanel);
    const TPbWDL* Port(int APort) const;
    TPbWDL* Port(int APort);

    TMain& M;
    TPortHeaderView fHeader[1 + 4];
    TPortWaterView fWater;
    int fPageBuilds = 0;
};

}  // namespace TandorV2
