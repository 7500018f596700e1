// The declarations of the probe-family (QDL) graph: the shared graph declarations plus
// the channel limit of a probe logger and the record types its plot reads and draws.
#pragma once

#include <QtGlobal>

#include "VLGraphDecl.h"

constexpr int MAX_SEN_IN_VLL = 8;  // channels of one probe logger

using TPlotRecVLL = TPlotRec;

// One record as it lies in the data file: its Limn time (bit 31 marks a record without
// measurement) and the raw digits of up to 8 channels.
struct TPlotRawDataVLL {
    quint32 Time = 0;
    quint16 Value[MAX_SEN_IN_VLL] = {};
};
static_assert(sizeof(TPlotRawDataVLL) == 20, "the record layout of the data file");
