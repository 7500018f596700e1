/*
 * Joins a serial port to the device link: the port's events become fed bytes or a lost-line
 * report, and opening runs in the order close, settings, open, LineOpened.
 */
#include "VLProbeLink.h"

#include <QVarLengthArray>
#include <algorithm>

TVLProbeLink::TVLProbeLink() : TVLDeviceLink(fPort.Transport(), TKind::Serial)
{
    fPort.OnRxChar = [this](QObject*, int count) { Received(count); };
    fPort.OnHangUp = [this](QObject*) {
        ReportLineLost(QStringLiteral("port %1 hung up").arg(fPort.DeviceName()));
    };
}

TVLProbeLink::~TVLProbeLink()
{
    // Detached before Close, so that nothing the port raises while closing reaches a link that is
    // being destroyed.
    fPort.OnRxChar = nullptr;
    fPort.OnHangUp = nullptr;
    fPort.Close();
}

bool TVLProbeLink::Open(const QString& ADevice, int ABitsPerSecond, QString* AError)
{
    try {
        fPort.Close();
        fPort.SetDeviceName(ADevice);
        fPort.SetBaudRate(TVLComm::IntegerToBaudrateType(ABitsPerSecond));
        fPort.Open();
    } catch (const ECommError& e) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("Port %1 not opened: %2").arg(ADevice, e.Message()));
        if (AError)
            *AError = e.Message();
        return false;
    }
    LineOpened();
    return true;
}

void TVLProbeLink::Close()
{
    fPort.Close();
}

void TVLProbeLink::Received(int ACount)
{
    // Everything the port holds, in the order it came; more may have arrived since the
    // event counted it.
    QVarLengthArray<uint8_t, 4096> buf(std::max(ACount, 1));
    try {
        for (;;) {
            const int n = fPort.Read(buf.data(), int(buf.size()));
            if (n <= 0)
                return;
            Feed(buf.data(), n);
            // A read that fills the buffer may have left bytes behind, so with a count of 10 a
            // read of 10 goes round again and a read of 7 ends the loop. The port is tested too,
            // as it may have been closed while the bytes were fed.
            if (n < buf.size() || !fPort.IsOpen())
                return;
        }
    } catch (const ECommError& e) {
        ReportLineLost(QStringLiteral("port %1 cannot be read: %2").arg(fPort.DeviceName(), e.Message()));
    }
}
