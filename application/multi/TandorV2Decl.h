// Keys, value names, fixed texts and numbers of the multi-channel logger program that
// more than one of its units use: its settings key and values, the window's size, its
// timers and the limits of the logger's desktop and packets.
#pragma once

#include <QLatin1StringView>
#include <QString>

namespace TandorV2 {

// The program's own settings key; the shared key is VLReg::KeySetup.
inline constexpr QLatin1StringView KeyTandorV2{"SOFTWARE\\VELMORA\\LIMNEX_VK\\TANDOR_V2"};

inline constexpr QLatin1StringView ApplicationName{"LimnexVk.TandorV2"};
inline constexpr QLatin1StringView TraceFileName{"LimnexVk.TandorV2.trc"};
inline constexpr QLatin1StringView LogFileName{"limnex.log"};
// The title, also the name in the start line of the log.
QString Title();
// The question after a lost line: OK ends the session, Retry connects again.
int AskLineLost();

// Values of the main window.
inline constexpr QLatin1StringView GraphBlackBG{"GraphBlackBG"};

// Values of the program options.
inline constexpr QLatin1StringView TargetIP{"TargetIP"};
inline constexpr QLatin1StringView TargetPort{"TargetPort"};
inline constexpr QLatin1StringView TargetID{"TargetID"};
inline constexpr QLatin1StringView TargetType{"TargetType"};
inline constexpr QLatin1StringView AutoRead{"AutoRead"};
inline constexpr QLatin1StringView StartMax{"StartMax"};
inline constexpr QLatin1StringView UseXL{"UseXL"};
inline constexpr QLatin1StringView XLPktsize{"XLPktsize"};
inline constexpr QLatin1StringView AutoConvert{"AutoConvert"};
inline constexpr QLatin1StringView CnvTxt{"CnvTxt"};
inline constexpr QLatin1StringView CnvHpc{"CnvHpc"};
inline constexpr QLatin1StringView ShowInfo{"ShowInfo"};
inline constexpr QLatin1StringView ModeHPC{"ModeHPC"};  // followed by the port 0..3

// The window.
constexpr int WindowWidth = 1000;
constexpr int WindowHeight = 800;
constexpr int AdminWidth = 500;

// Timers of the main window, in milliseconds.
constexpr int TimExecMs = 1000;
constexpr int TimCountdownMs = 1000;
constexpr int StatusTimerMs = 333;
constexpr int TimHotkeysMs = 250;
constexpr int AdminUpdateMs = 1000;
// A connection that does not stand after this long is given up: the system would try a
// silent host for minutes while the operator can do nothing.
constexpr int ConnectTimeoutMs = 10000;
// The pause before a poll is tried again after a failed job.
constexpr int RetryDelayMs = 500;

// The XL packet size: a setting of 0 means 1024, any other is kept within these bounds.
constexpr int XLPktSizeMin = 128;
constexpr int XLPktSizeMax = 65535;
constexpr int XLPktSizeZero = 1024;

// Raw values from here on carry no measurement.
constexpr int NoValueDigits = 65520;
// A Limn time that means "no limit".
constexpr int OpenEnd = 0x7FFFFFFF;
// The record state seen last when none was seen yet.
constexpr int RecStatusNone = 255;

// The graph list holds at most this many elements.
constexpr int GraphMaxElems = 16;

// The probe-port panels of the overview page.
constexpr int OverviewPorts = 4;
// The analog-input panels of the overview page.
constexpr int OverviewAI = 8;

// Modal results of the forms.
constexpr int ResultOK = 1;
constexpr int ResultCancel = 2;

}  // namespace TandorV2
