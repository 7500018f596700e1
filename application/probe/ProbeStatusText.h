// The recording state as the probe page shows it in its three status labels: the
// state text and colour, whether the device holds data, and what is wrong, from the
// device model.
#pragma once

#include <QRgb>
#include <QString>
#include <vector>

class TVLTarget;

struct TPanelLabel {
    QString Name;
    QString Text;
    QRgb FontColor = 0x000000;
    int FontSize = 0;    // points; 0 keeps the label's size
    bool Bold = true;
};

// The colour of a recording state.
QRgb ProbeRecStatusColor(int recStatus);
// The state text: "Start mit neuem Messtakt" for a waiting recording over data not yet
// read, else the text of the state.
QString ProbeRecStatusText(const TVLTarget& target);
// "LABEL_REC_STATUS", "LABEL_FLAG_STATUS" and "LABEL_ERR_STATUS".
std::vector<TPanelLabel> ProbeDrawStatusLabels(const TVLTarget& target, bool mainDataExists);
