// The results of the probe program's device actions: the OK, error and retry handlers
// and the events of the value poll, which fill or clear the device model, decide the
// recording's files, draw the panel, pages and tables, write the log and trace, show
// messages, release the queue and queue the follow-up jobs; among them the connect
// sequence, the polling chain and the rule that starts a read-out by itself.
#pragma once

#include <QString>

#include "VLTrace.h"

class TProbeMain;
class TVLAction;

class TProbeResults {
public:
    explicit TProbeResults(TProbeMain& main) : M(main) {}
    void Wire();

    void QueryPBActionOK();
    void QueryPBActionError();
    void ValuePBActionOK();
    void ValuePBActionError();
    void ValuePBValue();
    void ValuePBStatus();
    void ValuePBDataInfo();
    void ValuePBCtrlChanged();
    void ValuePBDevChanged();
    void CmdPBActionOK();
    // The single-command result without its trace line; siteExtras: a location read
    // takes over the medium density and the angle too.
    void CmdPBResult(bool siteExtras);
    void CmdPBActionError();
    void RecordPBActionOK();
    void RecordPBActionError();
    void ControlPBActionOK();
    void ControlPBActionError();
    void ReadSenOptPBActionOK();
    void ReadSenOptPBActionError();
    void WriteSenOptPBActionOK();
    void WriteSenOptPBActionError();
    void WriteAlarmPBActionOK();
    void WriteAlarmPBActionError();
    void ReadAlarmPBActionOK();
    void ReadAlarmPBActionError();

    void TraceQueryOK();
    void TraceDataInfo();
    // Each channel's level mode checked against what the device can show, copied into
    // its output, its unit and decimals from the value options where it has no alias
    // of its own, and its "ChangeMode" action enabled by its calculation.
    void TakeChannelModes();
    // "GND = 1.23m " or "GND n.def. " (and TOC) of the write side's site information.
    QString GroundText() const;
    QString TopText() const;

private:
    void AlarmWritten(TVLSeverity severity, const QString& text);
    // The programming failed: logged, told, the queue released.
    void ProgrammingFailed(const QString& log, const QString& box);

    TProbeMain& M;
};
