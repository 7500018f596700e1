// The actions of the multi-channel logger: include this to have all of them.
#pragma once

#include "VLAction_WDLV2Base.h"
#include "VLAction_WDLV2Cmd.h"
#include "VLAction_WDLV2File.h"
#include "VLAction_WDLV2Option.h"
#include "VLAction_WDLV2Query.h"
#include "VLAction_WDLV2Read.h"
#include "VLAction_WDLV2Rec.h"
#include "VLAction_WDLV2Status.h"
#include "VLAction_WDLV2Value.h"
