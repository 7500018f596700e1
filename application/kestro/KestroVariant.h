// The two-channel probe's program as a variant of the probe program: its key, title,
// window, log place, the one device type it serves, a connect query that keeps the
// speed, values fetched on request only, two channels per action family, its own
// enabling rules and actions, and the add-on that greys stale values and reads out a
// probe with an empty battery.
#pragma once

#include "KestroGraphRules.h"
#include "ProbeVariant.h"

class TKestroVariant : public TProbeVariant {
public:
    TKestroVariant();

    int TypeOfText(const QString& upper) const override;
    int QueryMaxBaud(const TOptionsEnv& options) const override;
    std::unique_ptr<TProbeEnabling> MakeEnabling(TProbeActionTable& table) const override;
    QString AdminVersionText(const TVLTarget& target) const override;
    QString ConnectedText(const TVLTarget& target, int battery) const override;
    void AddActions(TProbeActionTable& table) const override;
    QStringList MainToolBarButtons() const override;
    std::unique_ptr<TProbeAddOn> MakeAddOn(TProbeMain& main) const override;
    std::unique_ptr<TProbeDraw> MakeDraw(TProbeMain& main) const override;
    const IProbeGraphRules& GraphRules() const override { return fKestroGraphRules; }

private:
    TKestroGraphRules fKestroGraphRules;
};
