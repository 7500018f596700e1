// The replies of the third-generation multi-channel logger: channel records made of
// content blocks chosen by content bits, the status blocks and the value entries.
#pragma once

#include "VLReply_WDLV2.h"

// Replies to a channel-mask request (all channels).
TWDBReply GetWDBKrvReadAIAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBKrvReadDIAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
// Replies to a single-channel request for channel AIndex.
TWDBReply GetWDBKrvReadAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBKrvReadDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex);
TWDBReply GetWDBKrvReadPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBKrvStatus(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
TWDBReply GetWDBKrvValue(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget);
