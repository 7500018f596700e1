// The help panel "PanelGrpInfo" below a graph page: a fixed key reference, each key in
// bold before what it does, in columns of three on teal, 58 pixels high; its page shows
// it while the help lines are switched on. The graph keys of the probe programs, which the data
// viewers' graph pages extend.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class QWidget;

using TProbeKeyEntries = std::vector<std::pair<QString, QString>>;

// The keys of the probe programs' graph page and what they do.
TProbeKeyEntries ProbeGraphKeyEntries();
// The panel of those entries on parent.
QWidget* ProbeKeyPanel(QWidget* parent, const TProbeKeyEntries& entries);
