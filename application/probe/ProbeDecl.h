// Keys, value names, fixed texts and numbers of the probe program that more than one of
// its units use (the program's own settings key, the window's values, the timers).
#pragma once

#include <QLatin1StringView>

namespace VLPrb {

// The program's own settings key; the shared key is VLReg::KeySetup.
inline constexpr QLatin1StringView KeyProbe{"SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE"};

// Values of the main window (setup key: Validate; program key: the rest).
inline constexpr QLatin1StringView Validate{"Validate"};
inline constexpr QLatin1StringView ShowInfo{"ShowInfo"};
inline constexpr QLatin1StringView GraphBlackBG{"GraphBlackBG"};
inline constexpr QLatin1StringView ModeIDSen{"ModeIDSen"};  // followed by the channel 0..7

// Values of the program options.
inline constexpr QLatin1StringView AutoContact{"AutoContact"};
inline constexpr QLatin1StringView AutoRead{"AutoRead"};
inline constexpr QLatin1StringView ReadInterval{"ReadInterval"};
inline constexpr QLatin1StringView Baud{"Baud"};
inline constexpr QLatin1StringView MaxBaud{"MaxBaud"};
inline constexpr QLatin1StringView Pktsize{"Pktsize"};
inline constexpr QLatin1StringView AutoConvert{"AutoConvert"};
inline constexpr QLatin1StringView CnvTxt{"CnvTxt"};
inline constexpr QLatin1StringView CnvLmx{"CnvLmx"};
inline constexpr QLatin1StringView CnvXls{"CnvXls"};
inline constexpr QLatin1StringView CnvUsr{"CnvUsr"};
inline constexpr QLatin1StringView CnvHpc{"CnvHpc"};
inline constexpr QLatin1StringView CnvUsrSelected{"CnvUsrSelected"};
inline constexpr QLatin1StringView CnvUsrSelectedName{"CnvUsrSelectedName"};
inline constexpr QLatin1StringView TOCSection{"TOCSection"};

// Timers of the main window, in milliseconds.
constexpr int TimNextMs = 250;
constexpr int StatusTimerMs = 333;
constexpr int TimHotkeysMs = 250;
// The read-out dialog waits this long after it is shown and after it closed its port.
constexpr int ReadDlgSettleMs = 500;

// A Limn time that means "up to the last record".
constexpr quint32 OpenEnd = 0x7FFFFFFF;
// Raw values from here on carry no measurement.
constexpr quint16 NoValueDigits = 65520;

// Modal results of the forms.
constexpr int ResultOK = 1;
constexpr int ResultCancel = 2;

}  // namespace VLPrb
