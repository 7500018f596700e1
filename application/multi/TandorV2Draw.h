// The pages of the connected logger as the window shows them: identity and recording
// status in the three page headers, the recording data, the control programs, the
// analog- and digital-input grids, the overview's analog-input panels (made at run time
// and found again by name), the service page, the value table's column layout and the
// event log; and the list of probe ports. Nothing here talks to the logger.
#pragma once

#include <QString>

#include "TandorV2DrawPB.h"
#include "TandorV2View.h"

class TSenWDL;

namespace TandorV2 {

class TMain;

class TDraw {
public:
    explicit TDraw(TMain& AMain) : PB(AMain), M(AMain) {}

    // What the headers and the status sub-page show now.
    THeaderView Header;
    TRecordPageView Page;

    void DrawWDL();
    void DrawStatus();
    void HideStatus();
    void DrawRecData();
    void DrawControl();
    void DrawAI();
    void DrawAIValues();
    void DrawDI();
    void DrawDIValues();
    void DrawAIInitAuto();
    void DrawAIAuto(TOwner AOwner, const QString& APrefix);
    void ClearAIAuto(const QString& APrefix);
    void DrawAIAutoValues(const QString& APrefix);
    void DrawAdmin();
    void DrawTable();
    void DrawReport();
    // A release of a mouse button over the value table (row 0 is the header row).
    void GridDTAMouseUp(int AColumn, int ARow, bool ALeftButton);
    // The countdown to the next measurement and the logger's clock.
    void DrawClocks(bool ACountdown, bool AConnected);

    // ---- The probe ports (their page and the overview's probe panels)
    TDrawPB PB;
    void DrawPortList();
    void DrawPortValues() { PB.DrawAllValues(); }
    // The port on line AIndex of the list becomes the selected one (a line outside the
    // list, or the line already shown, changes nothing).
    void SelectPort(int AIndex);
    void PortChanged(int APort);
    void ClearPorts();

    // "dd.mm.yyyy, hh:mm:ss" of a Limn time in UTC, in local time; empty for 0 or less.
    static QString LocalTimeText(int ALimnUTC);
    // Fixed point with ALen significant digits and APrec decimals.
    static QString ValueText(double AValue, int ALen, int APrec);
    // The prefix of the overview's analog-input panels.
    static QString AIAutoPrefix() { return QStringLiteral("AIAUTO_"); }

private:
    void SendHeader();
    QStringList AIRow(int AInput) const;

    TMain& M;
    TTextGrid fAI;
    TTextGrid fDI;
};

}  // namespace TandorV2
