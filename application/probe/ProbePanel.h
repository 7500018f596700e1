// The device panel of the probe page as data: every picture cell, label, separator,
// value box, caption, unit box and button that the panel builders create for a device,
// with its name, owner, bounds, texts and images. The names are the contract between
// the builders and the routines that refresh the panel by name; the window turns each
// entry into a control, and a refresh skips a name the window does not hold.
#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <vector>

class TSensor;
class TVLTarget;

enum class TPanelCtrlKind { Image, PictureLabel, Bevel, StatusLabel, ValueBox, ModeCaption, UnitBox, Button, AlarmButton };
// The picture column, or the page beside it.
enum class TPanelOwner { PanelProbe, TabProbe };

struct TPanelCtrl {
    TPanelCtrlKind Kind = TPanelCtrlKind::Image;
    TPanelOwner Owner = TPanelOwner::TabProbe;
    QString Name;
    QRect Bounds;
    QString Text;         // label text, caption, button caption
    QString Hint;
    QString Image;        // module picture, or the button's image name ("opt-val-bl")
    int ImageIndex = -1;  // buttons: index in the image lists; alarm button: in its list
    QString Action;       // the action a button is bound to
    QString FontName;     // empty: the control's default font
    int FontSize = 0;     // points; 0: the default
    bool Bold = false;
    bool WordWrap = false;
    QRgb Color = 0;       // background of labels and value boxes
    QRgb FontColor = 0;
};

struct TProbePanelLayout {
    bool Korvan = false;
    int PanelWidth = 220;  // of the picture column
    int BattTop = 0;
    int LoggerTop = 0;
    int FirstSenTop = 0;
    // Below the last channel row: the page must be this high to show every row.
    int Bottom = 0;
    std::vector<TPanelCtrl> Controls;

    const TPanelCtrl* Find(const QString& name) const;
};

// Layout constants of the panel.
namespace VLPanel {
constexpr int MODUL_W = 48, MODUL_H = 48;
constexpr int MODUL_W_KDL = 96, MODUL_H_KDL = 24;
constexpr int X_BMP = 40, X_LBL = 96, X_LBL_KDL = 144, X_BEVEL = 82;
constexpr int X_VALUE = 228, X_VALUE_KDL = 258;
constexpr int VAL_WIDTH = 90, VAL_DIST = 98, BTN_WIDTH = 108;
constexpr int BEVEL_LEN = 848, BEVEL_LEN_AL = 888, BEVEL_LEN_KDL = 660;
constexpr int ORIGIN_X = 10, ORIGIN_Y = 10;
// Picture labels: silver, "Segoe UI" 10 pt, black; the version in gray.
constexpr QRgb LABEL_BACK = 0xC0C0C0, VERSION_FONT = 0x808080;
}  // namespace VLPanel

// "-or", "-bl" or "-gn" for the colour groups 0, 1 and 2; blue for any other group.
QString ProbeColourSuffix(int colourGroup);

// The picture of a chain of modules (cable, top, battery, logger cells, one cell per
// channel module, tail) with its labels, from the origin; fills the three positions.
void ProbeDrawStructureVLL(const TVLTarget& target, int x, int y, TProbePanelLayout& layout);
// The picture of a logger module (three wide cells, two per analog input).
void ProbeDrawStructureKDL(const TVLTarget& target, int x, int y, TProbePanelLayout& layout);
// Picture and rows of the panel: the logger-module layout for a Korvan module, the
// module-chain layout for every other device.
TProbePanelLayout ProbeDrawVLL(const TVLTarget& target, int colourGroup);
TProbePanelLayout ProbeDrawKDL(const TVLTarget& target, int colourGroup);
TProbePanelLayout ProbeDrawConnectedDevice(const TVLTarget& target, int colourGroup);

// The building blocks of the builders, for a program of the family that draws a panel
// of its own in the same style: a control at its bounds, a module cell from the
// collection, a picture label (silver, "Segoe UI"), and the texts of the labels.
TPanelCtrl& ProbePanelAdd(TProbePanelLayout& layout, TPanelCtrlKind kind, TPanelOwner owner, const QString& name,
                          const QRect& bounds);
void ProbePanelImage(TProbePanelLayout& layout, const QString& name, int x, int y, const QString& picture);
void ProbePanelPictureLabel(TProbePanelLayout& layout, const QString& name, const QRect& bounds, const QString& text,
                            QRgb font = 0x000000);
// "VLP10 #4711"
QString ProbePanelTypeText(quint8 type, quint16 serial);
// The alias, or the kind and the measuring range on two lines.
QString ProbePanelNameText(const TSensor& sensor);
// "V4.100"
QString ProbePanelVersionText(const TVLTarget& target);

// Every name the clear routines free (channels 0 .. 7), picture first, then the page.
QStringList ProbeClearNamesVLL();
QStringList ProbeClearNamesKDL();
