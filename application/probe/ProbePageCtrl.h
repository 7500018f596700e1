// One named control of the main window's pages as the drawing routines set it: its
// text, colours, font, whether it shows and is enabled, the entries of a list and the
// rows of a grid. Only what a routine sets is filled in; the window leaves the rest of
// the control as it is and skips names it does not have.
#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TProbePageCtrl {
    QString Name;
    std::optional<QString> Text;
    std::optional<QRgb> FontColor;
    std::optional<QRgb> BackColor;
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
    int FontSize = 0;  // points; 0 keeps the size
    std::optional<bool> Bold;
    // A check list: its entries and their check marks.
    std::optional<QStringList> Items;
    QList<bool> Checks;
    // A grid: its rows including the header row.
    int Rows = -1;

    // The values of another entry for the same control, laid over these.
    void Merge(const TProbePageCtrl& other);
};

using TProbePageCtrls = std::vector<TProbePageCtrl>;

// A label's text (and font colour).
TProbePageCtrl PageText(const QString& name, const QString& text);
TProbePageCtrl PageText(const QString& name, const QString& text, QRgb fontColor);
TProbePageCtrl PageColor(const QString& name, QRgb fontColor);
TProbePageCtrl PageShow(const QString& name, bool visible);
// The entry of that name, nullptr when there is none.
const TProbePageCtrl* PageFind(const TProbePageCtrls& controls, const QString& name);
