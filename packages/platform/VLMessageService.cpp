/*
 * Routes message boxes to the installed service, or to a fallback that logs the text and answers
 * at once. The button table, the default and cancel choices and the titles are plain functions, so
 * the fallback, the scripted service and a real dialog can share one set of rules. The installed
 * pointer is shared by VLSetMessageService and the scopes, which therefore have to nest.
 */
#include "VLMessageService.h"

#include "VLProgramTitle.h"

#include <QCoreApplication>
#include <QVariant>

namespace {
class TUnattended : public IVLMessageService {
public:
    int Show(const TVLMessageRequest& r) override
    {
        QString line = VLMsgTitle(r.Type) + QStringLiteral(": ");
        if (!r.Instruction.isEmpty())
            line += r.Instruction + u' ';
        // The text goes in as an argument, never as the format, so a percent sign in a message is
        // printed as it stands.
        qWarning("%s", qUtf8Printable(line + r.Text));
        return VLMsgUnattendedResult(r.Buttons);
    }
};

IVLMessageService*& current()
{
    static IVLMessageService* service = nullptr;
    return service;
}
}  // namespace

const TVLMsgButtonInfo& VLMsgButtonInfo(TMsgDlgBtn button)
{
    // Indexed by the enum value, so the rows must keep the order of TMsgDlgBtn. A row left out at
    // the end would still compile and give a null Name.
    static const TVLMsgButtonInfo table[VLMsgButtonCount] = {
        {"Yes", QStringLiteral("&Ja"), mrYes},
        {"No", QStringLiteral("&Nein"), mrNo},
        {"OK", QStringLiteral("OK"), mrOk},
        {"Cancel", QStringLiteral("Abbrechen"), mrCancel},
        {"Abort", QStringLiteral("Abbrechen"), mrAbort},
        {"Retry", QStringLiteral("&Wiederholen"), mrRetry},
        {"Ignore", QStringLiteral("&Ignorieren"), mrIgnore},
        {"All", QStringLiteral("&Alle"), mrAll},
        {"NoToAll", QStringLiteral("Nein zu allen"), mrNoToAll},
        {"YesToAll", QStringLiteral("Ja zu allen"), mrYesToAll},
        {"Help", QStringLiteral("&Hilfe"), mrNone},
        {"Close", QString::fromUtf8("&Schließen"), mrClose},
    };
    return table[button];
}

std::optional<TMsgDlgBtn> VLMsgDefaultButton(TMsgDlgButtons buttons)
{
    for (TMsgDlgBtn b : {mbOK, mbYes, mbRetry})
        if (buttons.Contains(b))
            return b;
    return std::nullopt;
}

std::optional<TMsgDlgBtn> VLMsgCancelButton(TMsgDlgButtons buttons)
{
    // The order is the priority; OK comes last so that a box with only OK can still be dismissed
    // by Escape.
    for (TMsgDlgBtn b : {mbCancel, mbNo, mbOK})
        if (buttons.Contains(b))
            return b;
    return std::nullopt;
}

QString VLMsgTitle(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Achtung");
    case mtError:
        return QStringLiteral("Fehler");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QString::fromUtf8("Bestätigung");
    case mtCustom:
        break;
    }
    return VLProgramTitle();
}

int VLMsgUnattendedResult(TMsgDlgButtons buttons)
{
    // Yes and No give mrNo (7), OK alone gives mrOk (1), Abort and Retry have no cancel button and
    // give mrCancel (2).
    if (const auto b = VLMsgCancelButton(buttons))
        return VLMsgButtonInfo(*b).Result;
    return mrCancel;
}

IVLMessageService& VLMessages()
{
    static TUnattended unattended;
    return current() ? *current() : unattended;
}

void VLSetMessageService(IVLMessageService* service)
{
    current() = service;
}

// The former pointer is read before the body replaces it; a null one is kept as well, which brings
// the unattended service back.
TVLMessageServiceScope::TVLMessageServiceScope(IVLMessageService* service) : fFormer(current())
{
    current() = service;
}

TVLMessageServiceScope::~TVLMessageServiceScope()
{
    current() = fFormer;
}

QStringList TVLScriptedMessages::ShownTexts() const
{
    QStringList texts;
    for (const TVLMessageRequest& r : Shown)
        texts << r.Text;
    return texts;
}

int TVLScriptedMessages::Show(const TVLMessageRequest& request)
{
    Shown.append(request);
    // Queued answers are not checked against the requested buttons, so queue only results that the
    // box could give.
    if (!Answers.isEmpty())
        return Answers.takeFirst();
    return VLMsgUnattendedResult(request.Buttons);
}
