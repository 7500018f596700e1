// The configuration query of the multi-channel logger: reads identity, versions, status,
// modem settings, every channel and probe port, the recording with its control programs,
// the site texts, the graph element list and the overview into the logger model in one
// run. After the common start it takes one of three paths by the logger's firmware:
// channel by channel (older loggers, or without block replies), block reads (from
// 2.10.00 with replies above 1024 bytes) or content blocks (third generation); all three
// end with the same graph and overview reads.
#pragma once

#include <cstdint>

#include "VLAction_WDLV2Base.h"

class TPbWDL;
class TVLTarget_WDLV2;

class TVLQueryWDB : public TVLActionWDB {
public:
    explicit TVLQueryWDB(const QString& AName = QStringLiteral("QueryWDB"));

    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }
    // Allows the block-read path; the program sets it from its options before the start.
    bool UseXL() const { return fUseXL; }
    void SetUseXL(bool AUseXL) { fUseXL = AUseXL; }

    // The channel, port, control program or tab being read.
    int32_t Count = 0;
    // The logger answered the status request with data; false when it refused it (the
    // query then ends with OK after identity and versions).
    bool bWDLogActive = false;

protected:
    void Step(int AWhat) override;

private:
    void CommonStart(int AWhat);
    void ChooseThePath();
    void ChannelPath(int AWhat);
    void ProbePorts(int AWhat);
    void Recording(int AWhat);
    void BlockPath(int AWhat);
    void ThirdGenerationPath(int AWhat);
    // The graph list and overview reads every path ends with (steps 80 to 110, 240 to
    // 250, 340 to 350).
    void Overview(int AWhat);

    void NextPort();
    static void NoProbeOn(TPbWDL& APort);
    void NextTab(int ATabStep, int AEndStep);

    TVLTarget_WDLV2* fTarget = nullptr;
    bool fUseXL = false;
};
