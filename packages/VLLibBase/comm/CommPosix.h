// The Linux serial driver as the port needs it: line settings through termios2 (so
// that rates without a B constant work), queue counts, modem lines, flushing, break
// and the driver's error counters. Every call returns 0 or the errno of the failure.
#pragma once

#include <cstdint>

namespace CommPosix {

enum THandshake { hsKeep, hsNone, hsRtsCts, hsDtrDsr, hsXonXoff };

struct TLine
{
    int BaudRate = 9600;   // bit/s
    int DataBits = 8;      // 5..8 (4 is refused by the driver interface)
    int Parity = 0;        // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int StopBits = 0;      // 0 one, 1 one and a half (driver: two), 2 two
    THandshake Handshake = hsKeep;
    bool ParityCheck = false;
    uint8_t XonChar = 17;
    uint8_t XoffChar = 19;
};

// Line state bits of ModemLines/SetModemLine.
enum : int { mlDTR = 0x002, mlRTS = 0x004, mlCTS = 0x020, mlDCD = 0x040, mlRI = 0x080, mlDSR = 0x100 };

struct TErrorCounts
{
    int Frame = 0, Overrun = 0, Parity = 0, Break = 0, BufOverrun = 0;
};

// The flag words and control characters of a termios2 block.
struct TFlags
{
    uint32_t IFlag = 0, OFlag = 0, CFlag = 0, LFlag = 0;
    uint8_t CC[19] = {};
    uint32_t ISpeed = 0, OSpeed = 0;
};

// Raw transfer, reads that return at once with what is queued.
int SetNoWait(int fd);
// Turns the flags the driver holds into those of the line; EINVAL for a setting the
// driver interface cannot express.
int EncodeLine(const TLine& line, TFlags& flags);
int ApplyLine(int fd, const TLine& line);
// Rate the driver holds for output, in bit/s.
int GetSpeed(int fd, int& baud);
bool HasHardwareFlow(int fd);
int InQueue(int fd, int& count);
int OutQueue(int fd, int& count);
int ModemLines(int fd, int& bits);
int SetModemLine(int fd, int bit, bool on);
int Flush(int fd, bool input, bool output);
int SetBreak(int fd, bool on);
// Output resumed (true) or suspended as if XON/XOFF was received.
int SetFlow(int fd, bool on);
// Shift register and holding register empty; ENOTTY where the driver cannot tell.
int TransmitterEmpty(int fd, bool& empty);
int ErrorCounts(int fd, TErrorCounts& counts);
// Exclusive use: further opens fail for other users, and an advisory lock keeps out
// cooperating processes even when they run with the privilege that overrides it.
int LockExclusive(int fd);
// Leaves exclusive mode again before the descriptor is closed.
void UnlockExclusive(int fd);

} // namespace CommPosix
