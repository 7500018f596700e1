// The one exception of the device transports: a serial (or socket) fault with the
// system error code. Its message always ends in " (Error: %d) " filled with that code.
#pragma once

#include <QString>
#include <stdexcept>

class ECommError : public std::runtime_error {
public:
    // AMessage is the full text, " (Error: %d) " included; RaiseCommError builds it.
    ECommError(const QString& AMessage, int AErrorCode);

    QString Message() const { return fMessage; }
    // The system error code, or -1 for a fault the transport detects itself.
    int ErrorCode() const { return fErrorCode; }

private:
    QString fMessage;
    int fErrorCode;
};

// Throws ECommError with the message Msg + " (Error: ErrCode) " and ErrorCode ErrCode.
[[noreturn]] void RaiseCommError(const QString& Msg, int ErrCode);
