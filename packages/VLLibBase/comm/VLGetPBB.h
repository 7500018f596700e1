// The reply parser of the probe command set that the programs call themselves: the
// site information of a single PBCB_REC_INFO_READ (the dialogue actions parse their
// replies where they receive them).
#pragma once

#include <QtGlobal>

#include "VLCodePage.h"
#include "VLPkt.h"

// The length of the site-information reply.
constexpr quint32 PBB_REC_INFO_SIZE = 76;

// Units and values of ground level (GOK) and top of casing (ROK), the medium density,
// the angle in hundredths of a degree (0 when outside 0..8900) and the two names in
// upper case. A reply shorter than its fields is refused: false, and the outputs
// are left as they were.
bool GetPBBRecInfo(const TVLPkt& APkt, quint8& AUnitGOK, quint8& AUnitROK, qint32& AGOK, qint32& AROK, qint32& ADensity,
                   qint32& AAngle, AnsiString& ATS, AnsiString& AMP);
