// A line that hands every operation on to another line: the base of the lines that
// watch what an action sends (test benches, the demo's read-outs) and change only what
// they watch.
#pragma once

#include "VLTransport.h"

class TVLTransportRelay : public TVLTransport {
public:
    explicit TVLTransportRelay(TVLTransport& APort) : fPort(APort) {}

    int Send(const uint8_t* ABuf, int ALen) override;
    int WakeUp(const uint8_t* ABuf, int ALen) override;
    int WriteByte(uint8_t AByte) override;
    void PurgeIn() override;
    void PurgeOut() override;
    int BaudRate() const override;
    void SetBaudRate(int ABitsPerSecond) override;
    int BaudRateOfIndex(int AIndex) const override;
    void Open() override;
    void Close() override;
    QString GetConfigStr() const override;

protected:
    TVLTransport& Port() const { return fPort; }

private:
    TVLTransport& fPort;
};
