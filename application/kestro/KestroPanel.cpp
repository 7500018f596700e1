/*
 * Computes the device panel as a list of control descriptions with positions.
 * KestroDrawProbeStructure stacks the module pictures downwards and notes the tops of battery,
 * logger and first channel in the layout. KestroDrawProbe calls it first, because the tail
 * position is derived from the first channel's top, then takes over the value rows of ProbeDrawVLL
 * and adds the refresh button.
 */
#include "KestroPanel.h"

#include "VLTarget.h"

using VLPanel::MODUL_H;
using VLPanel::ORIGIN_X;
using VLPanel::ORIGIN_Y;
using VLPanel::X_VALUE;

namespace {

const QString kSegoe = QStringLiteral("Segoe UI");

// Both drawing functions use this capped count. If they counted differently, the tail picture and
// the bevel and button aligned to it would drift apart.
int channels(const TVLTarget& t)
{
    return qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
}

}  // namespace

void KestroDrawProbeStructure(const TVLTarget& t, int X, int Y, TProbePanelLayout& l)
{
    l.PanelWidth = 220;
    const int x = X + VLKestroPanel::X_BMP;
    const QString cell = QStringLiteral("MOD_UPDATE");
    ProbePanelImage(l, QStringLiteral("IMAGE_TOP_1"), x, Y, QStringLiteral("CABLE"));
    ProbePanelImage(l, QStringLiteral("IMAGE_TOP_2"), x, Y + 48, QStringLiteral("TOP_UPDATE"));
    l.BattTop = Y + 96;
    ProbePanelImage(l, QStringLiteral("IMAGE_BATT"), x, l.BattTop, cell);
    ProbePanelPictureLabel(l, QStringLiteral("TYPE_DL"), QRect(X, l.BattTop, 48, 32),
                           ProbePanelTypeText(t.MAIN.iTypeID, t.MAIN.iSerialID));
    l.LoggerTop = Y + 144;
    ProbePanelImage(l, QStringLiteral("IMAGE_DL_1"), x, l.LoggerTop, cell);
    ProbePanelImage(l, QStringLiteral("IMAGE_DL_2"), x, Y + 192, cell);
    l.FirstSenTop = Y + 240;
    // The cells above have fixed offsets; from here on top advances by MODUL_H for each channel
    // and ends where the tail belongs. Without channels the tail sits directly at FirstSenTop.
    int top = l.FirstSenTop;
    for (int i = 0; i < channels(t); ++i, top += MODUL_H) {
        ProbePanelImage(l, QStringLiteral("IMAGE_SEN_%1").arg(i), x, top, cell);
        ProbePanelPictureLabel(l, QStringLiteral("NAME_SEN_%1").arg(i), QRect(X + VLKestroPanel::X_LBL, top, 100, 32),
                               ProbePanelNameText(t.SEN[size_t(i)]));
    }
    ProbePanelImage(l, QStringLiteral("IMAGE_TAIL"), x, top, QStringLiteral("MOD_TAIL_ROUND_WC_UPDATE"));
    ProbePanelPictureLabel(l, QStringLiteral("NAME_BATT"), QRect(X + VLKestroPanel::X_LBL, l.BattTop, 80, 32),
                           QStringLiteral("Batterie"));
    ProbePanelPictureLabel(l, QStringLiteral("NAME_DL"), QRect(X + VLKestroPanel::X_LBL, l.LoggerTop, 80, 32),
                           QStringLiteral("Datenlogger"));
    ProbePanelPictureLabel(l, QStringLiteral("VERSION_DL"), QRect(X + VLKestroPanel::X_LBL, l.LoggerTop + 15, 80, 32),
                           ProbePanelVersionText(t), VLPanel::VERSION_FONT);
}

TProbePanelLayout KestroDrawProbe(const TVLTarget& t, int colourGroup)
{
    TProbePanelLayout l;
    KestroDrawProbeStructure(t, ORIGIN_X, ORIGIN_Y, l);
    // Repeats the sum that the loop in KestroDrawProbeStructure arrives at: two channels put the
    // tail 2 * MODUL_H below the first channel's top.
    const int tail = l.FirstSenTop + MODUL_H * channels(t);
    // The rows are the probe program's; its picture gives way to this probe's.
    const TProbePanelLayout rows = ProbeDrawVLL(t, colourGroup);
    // Each entry is copied, since font and position are adapted for this probe while rows stays
    // unchanged.
    for (TPanelCtrl c : rows.Controls) {
        if (c.Owner == TPanelOwner::PanelProbe)
            continue;
        if (c.Kind == TPanelCtrlKind::StatusLabel)
            c.FontName = kSegoe;
        // Only the top edge moves, to 2 above the tail; the bevel keeps its size.
        if (c.Name == QLatin1String("BEVEL_TAIL"))
            c.Bounds.moveTop(tail - 2);
        l.Controls.push_back(c);
    }
    TPanelCtrl& b = ProbePanelAdd(l, TPanelCtrlKind::Button, TPanelOwner::TabProbe, QStringLiteral("BUTTON_REFRESH"),
                                  QRect(X_VALUE, tail + 10, VLKestroPanel::REFRESH_W, VLKestroPanel::REFRESH_H));
    b.Action = QStringLiteral("Refresh");
    b.Text = QStringLiteral("Aktualisieren");
    b.Hint = QStringLiteral("Messwerte aktualisieren");
    b.Image = QStringLiteral("refresh") + ProbeColourSuffix(colourGroup);
    // The window grows to the tail: the button below it is not counted.
    l.Bottom = tail;
    return l;
}
