// Console lines of the simulator program.
#include "LoggerSimDescribe.h"

#include "LoggerSimDecl.h"

namespace LoggerSim {

namespace {

// Turns a logged request into one console line by looking up its command byte in a fixed table and
// building the text around the result. CommandName does the lookup and has a numeric fallback, so
// a byte missing from the table still prints. DescribeRequest starts with a part that is the same
// for every request, then appends the answer size, faults and payload only where the log entry has
// them. Both work only from their arguments and the constant table, so no calls have to come
// first.
struct TName {
    uint8_t Command;
    const char* Name;
};

constexpr TName NAMES[] = {
    {WDCB_GET_ID, "GET_ID"},
    {WDCB_VERSION, "VERSION"},
    {WDCB_OS_VERSION, "OS_VERSION"},
    {WDCB_STATUS_WDL, "STATUS_WDL"},
    {WDCB_STATUS_PB, "STATUS_PB"},
    {WDCB_STATUS_PB_ALL, "STATUS_PB_ALL"},
    {WDCB_STATUS_REC, "STATUS_REC"},
    {WDCB_SENDATA_AI, "SENDATA_AI"},
    {WDCB_SENDATA_DI, "SENDATA_DI"},
    {WDCB_SENDATA_PB, "SENDATA_PB"},
    {WDCB_SENVALUE_AI, "SENVALUE_AI"},
    {WDCB_SENVALUE_DI, "SENVALUE_DI"},
    {WDCB_SENVALUE_PB, "SENVALUE_PB"},
    {WDCB_SENVALUE_ALL, "SENVALUE_ALL"},
    {WDCB_SENOPTION_READ_AI, "SENOPTION_READ_AI"},
    {WDCB_SENOPTION_WRITE_AI, "SENOPTION_WRITE_AI"},
    {WDCB_SENOPTION_READ_DI, "SENOPTION_READ_DI"},
    {WDCB_SENOPTION_WRITE_DI, "SENOPTION_WRITE_DI"},
    {WDCB_SENOPTION_READ_PB, "SENOPTION_READ_PB"},
    {WDCB_SENOPTION_WRITE_PB, "SENOPTION_WRITE_PB"},
    {WDCB_XL_AI, "XL_AI"},
    {WDCB_XL_DI, "XL_DI"},
    {WDCB_XL_PB, "XL_PB"},
    {WDCB_PRBOPTION_READ_PB, "PRBOPTION_READ_PB"},
    {WDCB_PRBOPTION_WRITE_PB, "PRBOPTION_WRITE_PB"},
    {WDCB_FILE_READ_INIT, "FILE_READ_INIT"},
    {WDCB_FILE_READ_DONE, "FILE_READ_DONE"},
    {WDCB_FILE_READ_BYTES, "FILE_READ_BYTES"},
    {WDCB_FILE_ERASE, "FILE_ERASE"},
    {WDCB_RECDATA_READ, "RECDATA_READ"},
    {WDCB_RECDATA_WRITE, "RECDATA_WRITE"},
    {WDCB_RECDATA_CTRL_READ, "RECDATA_CTRL_READ"},
    {WDCB_RECDATA_CTRL_WRITE, "RECDATA_CTRL_WRITE"},
    {WDCB_RECDATA_CTRL_CLEAR, "RECDATA_CTRL_CLEAR"},
    {WDCB_XL_REC, "XL_REC"},
    {WDCB_RECCTRL_START, "RECCTRL_START"},
    {WDCB_RECCTRL_SUSPEND, "RECCTRL_SUSPEND"},
    {WDCB_RECCTRL_ERASE, "RECCTRL_ERASE"},
    {WDCB_RECINFO_READ, "RECINFO_READ"},
    {WDCB_RECINFO_WRITE, "RECINFO_WRITE"},
    {WDCB_DATA_LOG_INFO, "DATA_LOG_INFO"},
    {WDCB_DATA_SET_ID, "DATA_SET_ID"},
    {WDCB_DATA_DTA_READ, "DATA_DTA_READ"},
    {WDCB_DATA_DTA_READ_NEXT, "DATA_DTA_READ_NEXT"},
    {WDCB_DATA_LOG_READ, "DATA_LOG_READ"},
    {WDCB_DATA_LOG_READ_NEXT, "DATA_LOG_READ_NEXT"},
    {WDCB_REP_USRTXT_WRITE, "REP_USRTXT_WRITE"},
    {WDCB_KRV_READ_AI, "KRV_READ_AI"},
    {WDCB_KRV_WRITE_AI, "KRV_WRITE_AI"},
    {WDCB_KRV_READ_DI, "KRV_READ_DI"},
    {WDCB_KRV_WRITE_DI, "KRV_WRITE_DI"},
    {WDCB_KRV_READ_PB, "KRV_READ_PB"},
    {WDCB_KRV_WRITE_PB, "KRV_WRITE_PB"},
    {WDCB_KRV_STATUS, "KRV_STATUS"},
    {WDCB_KRV_VALUE, "KRV_VALUE"},
    {WDCB_MODEM_READ, "MODEM_READ"},
    {WDCB_MODEM_WRITE, "MODEM_WRITE"},
    {WDCB_DESKTOP_READ, "DESKTOP_READ"},
    {WDCB_DESKTOP_WRITE, "DESKTOP_WRITE"},
    {WDCB_DESKTOP_COLOR_READ, "DESKTOP_COLOR_READ"},
    {WDCB_DESKTOP_COLOR_WRITE, "DESKTOP_COLOR_WRITE"},
    {WDCB_GRAPHIC_READ, "GRAPHIC_READ"},
    {WDCB_GRAPHIC_WRITE, "GRAPHIC_WRITE"},
    {WDCB_DESKTOPMAIN_READ, "DESKTOPMAIN_READ"},
    {WDCB_DESKTOPMAIN_WRITE, "DESKTOPMAIN_WRITE"},
};

// Payload bytes shown on a console line.
constexpr int SHOWN_BYTES = 24;

}  // namespace

QString CommandName(uint8_t ACommand)
{
    for (const TName& n : NAMES)
        if (n.Command == ACommand)
            return QString::fromLatin1(n.Name);
    // A byte without an entry keeps its number: 200 gives "CMD_200".
    return QStringLiteral("CMD_%1").arg(ACommand);
}

QString DescribeRequest(const TRequest& ARequest)
{
    // The clock is divided as a double to keep the milliseconds, so 3250 prints as +3.250. A
    // broken frame shows "broken frame" in place of a name, but its command byte still follows in
    // brackets.
    QString line = QStringLiteral("#%1 conn %2 +%3 s %4 (%5) len %6 -> %7")
                       .arg(ARequest.Seq)
                       .arg(ARequest.Connection)
                       .arg(double(ARequest.ClockMs) / 1000.0, 0, 'f', 3)
                       .arg(ARequest.Valid ? CommandName(ARequest.Command) : QStringLiteral("broken frame"))
                       .arg(ARequest.Command)
                       .arg(ARequest.Payload.size())
                       .arg(QString::fromLatin1(AnswerKindName(ARequest.Answer)));
    // Only a packet has a payload size worth showing. A dropped answer is logged with the kind
    // None, so its line ends in "none" without a number.
    if (ARequest.Answer == TAnswer::TKind::Packet)
        line += QStringLiteral(" %1").arg(ARequest.AnswerSize);
    if (!ARequest.Faults.isEmpty())
        line += QStringLiteral(" [%1]").arg(ARequest.Faults);
    // TDevice::Handle leaves the payload of a redacted request empty, so the length above reads 0.
    // These words tell such a line apart from a request that really came without payload.
    if (ARequest.Redacted)
        line += QStringLiteral(" payload withheld");
    else if (!ARequest.Payload.isEmpty()) {
        // The cut is made on the raw bytes before the hex conversion, so SHOWN_BYTES counts
        // payload bytes and not characters.
        line += QStringLiteral(" : ") +
                QString::fromLatin1(ARequest.Payload.left(SHOWN_BYTES).toHex(' '));
        // A payload of exactly 24 bytes is shown whole and gets no dots; one of 30 shows 24 bytes
        // and then the dots.
        if (ARequest.Payload.size() > SHOWN_BYTES)
            line += QStringLiteral(" ...");
    }
    return line;
}

}  // namespace LoggerSim
