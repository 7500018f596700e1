// The one way every program asks the operator in a modal message box. Headless code
// calls it without linking a widget library; a program with windows installs the dialog
// of platform/widgets; tests install a scripted answerer.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <optional>

enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// In the order the buttons stand in a box, left to right. mbClose exists only for the
// boxes that the second message routine of the system queries shows.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };
inline constexpr int VLMsgButtonCount = mbClose + 1;

class TMsgDlgButtons {
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn b : buttons)
            fBits |= uint16_t(1u << b);
    }
    constexpr bool Contains(TMsgDlgBtn b) const { return fBits & (1u << b); }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr uint16_t Bits() const { return fBits; }
    constexpr bool operator==(const TMsgDlgButtons&) const = default;

private:
    uint16_t fBits = 0;
};

// Modal results; the numbers are those every caller compares against.
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
                     mrClose = 8, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14;

struct TVLMsgButtonInfo {
    const char* Name;  // object name of the button ("Yes", "No", ...)
    QString Caption;   // German caption; "&" marks the accelerator
    int Result;        // mrNone for the help button, which closes nothing
};
const TVLMsgButtonInfo& VLMsgButtonInfo(TMsgDlgBtn button);

// The button that Enter presses: OK when requested, else Yes, else Retry.
std::optional<TMsgDlgBtn> VLMsgDefaultButton(TMsgDlgButtons buttons);
// The button that Escape presses: Cancel when requested, else No, else OK. Without one,
// only the close box ends the box, with mrCancel.
std::optional<TMsgDlgBtn> VLMsgCancelButton(TMsgDlgButtons buttons);
// Window title by type; mtCustom takes the application's title.
QString VLMsgTitle(TMsgDlgType type);
// What a box answers when nobody is there to press a button: the Escape answer, or the
// close box's mrCancel when there is no cancel button.
int VLMsgUnattendedResult(TMsgDlgButtons buttons);

struct TVLMessageRequest {
    QString Instruction;  // main instruction shown above the text; empty for none
    QString Text;
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons;
    int HelpContext = 0;
    int X = -1;  // left edge on the screen; negative: centred
    int Y = -1;  // top edge on the screen; negative: centred
    QString HelpFile;
};

class IVLMessageService {
public:
    virtual ~IVLMessageService() = default;
    // Shows the box modally and returns the modal result.
    virtual int Show(const TVLMessageRequest& request) = 0;
};

// The service in force; never null. Without one installed, boxes go to qWarning and
// answer VLMsgUnattendedResult.
IVLMessageService& VLMessages();
// Installs a service (not owned); nullptr goes back to the unattended one.
void VLSetMessageService(IVLMessageService* service);

// Installs a service for the lifetime of the scope and puts the former one back.
class TVLMessageServiceScope {
public:
    explicit TVLMessageServiceScope(IVLMessageService* service);
    ~TVLMessageServiceScope();
    TVLMessageServiceScope(const TVLMessageServiceScope&) = delete;
    TVLMessageServiceScope& operator=(const TVLMessageServiceScope&) = delete;

private:
    IVLMessageService* fFormer;
};

// Answers boxes without a person: records every request and returns the queued answers
// in order, then VLMsgUnattendedResult.
class TVLScriptedMessages : public IVLMessageService {
public:
    int Show(const TVLMessageRequest& request) override;
    // The texts of the boxes shown so far, in order.
    QStringList ShownTexts() const;
    QList<TVLMessageRequest> Shown;
    QList<int> Answers;
};
