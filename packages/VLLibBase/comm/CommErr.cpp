/*
 * Formats and throws port faults, keeping the text as UTF-8 for what() and as QString.
 */
#include "CommErr.h"

ECommError::ECommError(const QString& AMessage, int AErrorCode)
    : std::runtime_error(AMessage.toStdString()), fMessage(AMessage), fErrorCode(AErrorCode)
{
}

void RaiseCommError(const QString& Msg, int ErrCode)
{
    // "Read error" with code 5 becomes "Read error (Error: 5) ".
    throw ECommError(Msg + QStringLiteral(" (Error: %1) ").arg(ErrCode), ErrCode);
}
