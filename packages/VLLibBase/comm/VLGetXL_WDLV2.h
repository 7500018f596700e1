// The block replies of the multi-channel logger that can send long packets: all analog
// inputs, all digital inputs, all probe ports with their sensors, and the recording
// summary with every control program, one reply each.
#pragma once

#include "VLReply_WDLV2.h"

// Entries beyond the model's channel or port count are not read.
TWDBReply GetWDBXlAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBXlDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBXlPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBXlRec(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
