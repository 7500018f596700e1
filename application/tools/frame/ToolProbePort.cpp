/*
 * Prepares both packets and the detection for any probe, opens a port by its settings index and
 * gives actions their wake-up burst before adding them.
 */
#include "ToolProbePort.h"

#include "VLComPortTable.h"
#include "VLString.h"

TToolProbePort::TToolProbePort()
{
    VLUseComPortTable();
    for (TVLPkt* p : {static_cast<TVLPkt*>(&SPkt()), static_cast<TVLPkt*>(&RPkt())}) {
        p->SetSerialID(0);
        p->SetTypeID(0);
        p->SetCheckID(false);
        p->SetUseChecksum(true);
        p->SetComType(TVLComType::ctTypeEX);
    }
    Detect().SetComType(TVLComType::ctTypeEX);
}

QString TToolProbePort::PortNameOf(int comIndex)
{
    return STR_Port(comIndex);
}

bool TToolProbePort::OpenIndex(int comIndex)
{
    fPortName = PortNameOf(comIndex);
    fOpenError.clear();
    // Index 16, for example, has no name. Close then makes sure a port opened earlier does not
    // stay in use.
    if (fPortName.isEmpty()) {
        Close();
        fOpenError = QStringLiteral("no port name for index %1").arg(comIndex);
        return false;
    }
    return Open(fPortName, 9600, &fOpenError);
}

void TToolProbePort::AddAction(TVLAction& AAction)
{
    AAction.UseWakeUp = true;
    AAction.WakeUpSize = 100;
    Add(AAction);
}
