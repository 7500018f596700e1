// The device-chain picture of a probe logger built from child widgets on a given owner:
// one paint box per module picture and labels beside them, each under its fixed name so
// that the programs find them again (the calibration program places its own value
// fields at the rows returned). Also the two building blocks the device panels of the
// programs make their own pictures with.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include "VLCanvasTypes.h"
#include "VLImagePBLayout.h"

class TVLTarget;

// Draws one named picture of our resources at (0, 0); a larger picture is clipped.
class TVLPaintBoxPB : public QWidget {
    Q_OBJECT
public:
    explicit TVLPaintBoxPB(QWidget* parent = nullptr) : QWidget(parent) {}
    QString What;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label owned by and placed on the owner, shown at once. The caption is plain text
// ("\n" breaks the line); fontStyle holds TFontStyle bits.
QLabel* CreateLabel(QWidget* owner, const QString& name, int left, int top, int width, int height, TColor background,
                    const QString& fontName, double fontSize, TColor fontColor, int fontStyle, bool wordWrap,
                    Qt::Alignment alignment, const QString& caption);
TVLPaintBoxPB* CreatePaintBox(QWidget* owner, const QString& name, int left, int top, int width, int height,
                              const QString& bitmapName);

// The chain of the device at (left, top): the Korvan layout for that line, the probe
// layout otherwise. Channel types are labelled in the Korvan layout only when asked
// (the probe layout always labels them); the firmware version when asked. Returns the
// rows of the battery, the logger and the first channel (0 for what is not drawn).
TVLChainLayout DrawDevice(QWidget* owner, const TVLTarget& device, int left, int top, bool showChannelTypes,
                          bool showVersion);
void DrawDevice(QWidget* owner, const TVLTarget& device, int left, int top, int& battTop, int& loggerTop,
                int& firstSenTop, bool showChannelTypes, bool showVersion);

// Frees every child of the owner that a chain picture made (by the names of the
// scheme, per-channel names of any index and repeated names included); other children
// stay. Nothing happens on an owner without them.
void ClearPB(QWidget* owner);
