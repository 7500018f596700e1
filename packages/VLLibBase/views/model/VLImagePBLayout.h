// Where the device-chain picture of a probe logger puts its pieces: the column of
// module pictures (cable head or bus end, battery, data logger, one module per channel,
// tail) and the labels beside it, each under its fixed name, for the probe families and
// for the Korvan logger line. Pure layout: the widgets are made from it elsewhere.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "VLColor.h"

class TVLTarget;

struct TVLChainItem {
    enum TKind { ckPaintBox, ckLabel };
    TKind Kind = ckPaintBox;
    QString Name;
    QRect Bounds;      // left, top, width, height in the owner's coordinates
    QString Bitmap;    // paint box: the picture's name
    QString Caption;   // label: its text (lines separated by "\n")
    TColor FontColor = clBlack;
};

struct TVLChainLayout {
    QList<TVLChainItem> Items;  // in the order they are made
    int BattTop = 0;            // rows of the battery, the logger and the first channel; 0 when not drawn
    int LoggerTop = 0;
    int FirstSenTop = 0;

    const TVLChainItem* Find(const QString& name) const;
};

// The labels' look: "MS Sans Serif" 8, no style, black on silver, word wrap, left.
inline const QString VL_CHAIN_LABEL_FONT = QStringLiteral("MS Sans Serif");
constexpr int VL_CHAIN_LABEL_SIZE = 8;
constexpr TColor VL_CHAIN_LABEL_COLOR = clSilver;

// The Korvan layout for a device of that line, else the probe-family layout. At most
// the model's channels are laid out, however many the device reported.
TVLChainLayout VLLayoutDevice(const TVLTarget& device, int left, int top, bool showChannelTypes, bool showVersion);
TVLChainLayout VLLayoutVLx(const TVLTarget& device, int left, int top, bool showVersion);
TVLChainLayout VLLayoutKORVAN(const TVLTarget& device, int left, int top, bool showChannelTypes, bool showVersion);

// Every name a layout can use (the per-channel names for the model's channels 0..7).
QStringList VLChainComponentNames();
// True for a name of the picture's scheme, a per-channel name with any index included.
bool VLIsChainComponentName(const QString& name);
