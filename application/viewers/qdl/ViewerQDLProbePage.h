// What the QDL viewer's recording page shows, computed from the device model without a
// window: the device picture on the left panel (the probe's module chain on a 48-pixel
// slot grid with its labels and separator lines, or the Korvan logger's picture), the
// recording's location block and the list of recorded channels.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include "VLImagePBLayout.h"

class TVLTarget;

// One picture slot's size on the left panel.
constexpr int VIEWER_SLOT_SIZE = 48;

struct TViewerProbeLine {
    QString Name;
    QRect Bounds;
    bool Drawn = true;  // false: an invisible spacer
};

struct TViewerProbePicture {
    bool Korvan = false;  // the window draws the Korvan logger's picture (DrawDevice)
    TVLChainLayout Chain;  // the probe's slots and labels; for a Korvan logger its rows only
    QList<TViewerProbeLine> Lines;
    int PanelWidth = 200;
    // The recording page is to be at least this high.
    int NeededHeight = 0;
};

// The probe's module chain from (x, y): slots "IMAGE_..." with their pictures, type and
// name labels, and the three rows (battery, logger, first channel).
TVLChainLayout ViewerDrawProbeStructure(const TVLTarget& device, int x, int y);
// The whole left panel at (10, 10); admin shows the Korvan logger's channel types.
TViewerProbePicture ViewerProbePicture(const TVLTarget& device, bool isAdmin);

// The texts of the recording and location blocks.
struct TViewerLocation {
    QString RecName;  // " " + recording name
    QString TSName;
    QString MPName;
    QString GOK;
    QString ROK;
    QString TOCDefined;
    QString Density;
    QString Angle;
    QString SenMask;  // one line per recorded channel
    bool ShowTOC = true;  // depth-to-water line, section switch and its explanation
    bool ShowDensity = true;
    bool ShowAngle = true;
};

TViewerLocation ViewerDrawLocation(const TVLTarget& device, bool prsExist);
