// termios2 and the serial ioctls. This file must not see <termios.h>: its struct
// termios differs from the kernel's that termios2 belongs to.
#include "CommPosix.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <asm/termios.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>

// Wraps the terminal ioctls so that callers get 0 or an errno value, with results in reference
// parameters. Line settings are read from the driver, changed by EncodeLine on a plain copy of the
// flags, and written back whole, so bits it does not touch survive. The remaining functions are
// single requests on the caller's descriptor and keep no state of their own.
extern "C" int ioctl(int fd, unsigned long request, ...);

namespace CommPosix {
namespace {

int Call(int r) { return r < 0 ? errno : 0; }

// A rate without a constant here gives BOTHER, which makes the kernel take the number from the
// speed fields: 14400 is sent as BOTHER with both speeds 14400.
unsigned SpeedCode(int baud)
{
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return BOTHER;
    }
}

} // namespace

// With VMIN and VTIME both zero a read returns at once, with 0 bytes when nothing is queued.
int SetNoWait(int fd)
{
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) < 0)
        return errno;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return Call(ioctl(fd, TCSETS2, &t));
}

// Touches no device. On EINVAL the flags may already be partly changed, so the caller must discard
// them.
int EncodeLine(const TLine& line, TFlags& f)
{
    // Binary transfer: no line discipline editing, echo, signals or output mapping.
    f.IFlag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IMAXBEL | IGNPAR);
    f.OFlag &= ~OPOST;
    f.LFlag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    f.CFlag |= CLOCAL | CREAD;
    f.CC[VMIN] = 0;
    f.CC[VTIME] = 0;

    if (line.BaudRate <= 0)
        return EINVAL;
    // The input rate bits stay zero, which tells the kernel to receive at the output rate.
    f.CFlag &= ~(CBAUD | (CBAUD << IBSHIFT));
    f.CFlag |= SpeedCode(line.BaudRate);
    f.ISpeed = f.OSpeed = unsigned(line.BaudRate);

    f.CFlag &= ~CSIZE;
    switch (line.DataBits) {
    case 5: f.CFlag |= CS5; break;
    case 6: f.CFlag |= CS6; break;
    case 7: f.CFlag |= CS7; break;
    case 8: f.CFlag |= CS8; break;
    default: return EINVAL;
    }

    f.CFlag &= ~(PARENB | PARODD | CMSPAR);
    switch (line.Parity) {
    case 0: break;
    case 1: f.CFlag |= PARENB | PARODD; break;
    case 2: f.CFlag |= PARENB; break;
    // CMSPAR makes the parity bit constant: with PARODD it is 1 (mark), without it 0 (space).
    case 3: f.CFlag |= PARENB | CMSPAR | PARODD; break;
    case 4: f.CFlag |= PARENB | CMSPAR; break;
    default: return EINVAL;
    }

    // The driver knows one or two stop bits; with five data bits "two" is sent as
    // one and a half, which is the only case one and a half exists for.
    if (line.StopBits == 0)
        f.CFlag &= ~CSTOPB;
    else
        f.CFlag |= CSTOPB;

    switch (line.Handshake) {
    // Leaves the flow control bits as they were read from the device.
    case hsKeep: break;
    case hsNone:
        f.CFlag &= ~CRTSCTS;
        f.IFlag &= ~(IXON | IXOFF | IXANY);
        break;
    case hsRtsCts: f.CFlag |= CRTSCTS; break;
    case hsDtrDsr: return EINVAL;  // the Linux driver interface has no DTR/DSR handshake
    case hsXonXoff: f.IFlag |= IXON | IXOFF; break;
    }

    if (line.ParityCheck)
        f.IFlag |= INPCK;
    else
        f.IFlag &= ~INPCK;

    f.CC[VSTART] = line.XonChar;
    f.CC[VSTOP] = line.XoffChar;
    return 0;
}

// Nothing reaches the driver unless the whole line encodes, so a rejected setting leaves the port
// as it was.
int ApplyLine(int fd, const TLine& line)
{
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) < 0)
        return errno;
    // Both copies below take their length from the flags' array, so it must match the kernel's.
    static_assert(sizeof(TFlags::CC) == sizeof(t.c_cc));
    TFlags f;
    f.IFlag = t.c_iflag;
    f.OFlag = t.c_oflag;
    f.CFlag = t.c_cflag;
    f.LFlag = t.c_lflag;
    std::memcpy(f.CC, t.c_cc, sizeof f.CC);
    if (const int e = EncodeLine(line, f))
        return e;
    t.c_iflag = f.IFlag;
    t.c_oflag = f.OFlag;
    t.c_cflag = f.CFlag;
    t.c_lflag = f.LFlag;
    std::memcpy(t.c_cc, f.CC, sizeof f.CC);
    t.c_ispeed = f.ISpeed;
    t.c_ospeed = f.OSpeed;
    return Call(ioctl(fd, TCSETS2, &t));
}

int GetSpeed(int fd, int& baud)
{
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) < 0)
        return errno;
    baud = int(t.c_ospeed);
    return 0;
}

// A failed query also reads as false.
bool HasHardwareFlow(int fd)
{
    termios2 t{};
    return ioctl(fd, TCGETS2, &t) == 0 && (t.c_cflag & CRTSCTS);
}

int InQueue(int fd, int& count) { return Call(ioctl(fd, FIONREAD, &count)); }
int OutQueue(int fd, int& count) { return Call(ioctl(fd, TIOCOUTQ, &count)); }
int ModemLines(int fd, int& bits) { return Call(ioctl(fd, TIOCMGET, &bits)); }

int SetModemLine(int fd, int bit, bool on)
{
    // The caller's bit goes to the driver untranslated, so these values must equal the kernel's.
    static_assert(mlDTR == TIOCM_DTR && mlRTS == TIOCM_RTS && mlCTS == TIOCM_CTS && mlDCD == TIOCM_CAR
                  && mlRI == TIOCM_RNG && mlDSR == TIOCM_DSR);
    return Call(ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit));
}

int Flush(int fd, bool input, bool output)
{
    if (!input && !output)
        return 0;
    const int which = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    return Call(ioctl(fd, TCFLSH, which));
}

int SetBreak(int fd, bool on) { return Call(ioctl(fd, on ? TIOCSBRK : TIOCCBRK)); }
// Suspends or restarts our own output; no XOFF or XON character is sent to the peer.
int SetFlow(int fd, bool on) { return Call(ioctl(fd, TCXONC, on ? TCOON : TCOOFF)); }

// Covers the UART's shift register too, which the output queue count does not. On an error, as
// from a device without this request, empty is left unset.
int TransmitterEmpty(int fd, bool& empty)
{
    unsigned lsr = 0;
    if (ioctl(fd, TIOCSERGETLSR, &lsr) < 0)
        return errno;
    empty = (lsr & TIOCSER_TEMT) != 0;
    return 0;
}

// The driver's counters are running totals, so new errors show only as a difference between two
// calls.
int ErrorCounts(int fd, TErrorCounts& counts)
{
    serial_icounter_struct ic{};
    if (ioctl(fd, TIOCGICOUNT, &ic) < 0)
        return errno;
    counts.Frame = ic.frame;
    counts.Overrun = ic.overrun;
    counts.Parity = ic.parity;
    counts.Break = ic.brk;
    counts.BufOverrun = ic.buf_overrun;
    return 0;
}

// The flock keeps out only programs that also take it, while TIOCEXCL makes later opens of the
// terminal fail, except for privileged processes. A port already locked gives EBUSY at once
// instead of waiting.
int LockExclusive(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) < 0)
        return errno == EWOULDBLOCK ? EBUSY : errno;
    // Not every character device knows exclusive mode; the lock above still holds.
    ioctl(fd, TIOCEXCL);
    return 0;
}

// Ends only the terminal's exclusive mode; the flock lasts until the open file is closed.
void UnlockExclusive(int fd)
{
    ioctl(fd, TIOCNXCL);
}

} // namespace CommPosix
