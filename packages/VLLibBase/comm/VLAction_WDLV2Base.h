// What every action of the multi-channel logger shares: the step loop that lets a step
// hand over to the next one at once, the short pause the logger needs between a stored
// reply and the next request (which nothing but its tick ends), the retry with the
// command just sent, the judging of a reply against that command (an ACK or NAK counts
// only when it stands alone between frames), and the end of a running action when the
// logger closes the connection.
#pragma once

#include <QString>

#include "VLAction.h"
#include "VLGet_WDLV2.h"

class TVLTarget_WDLV2;

// The pause after a stored reply before the next request.
constexpr int WDB_PAUSE_MS = 100;

// AInfo of the error event when the connection closed under a running action, so that
// the program can tell a lost line from a logger that did not answer (AInfo 0).
constexpr int WDB_INFO_DISCONNECTED = 1;

class TVLActionWDB : public TVLAction {
public:
    explicit TVLActionWDB(const QString& AName = QString());

    // The engine's entry: runs Step until no step asks for the next one at once.
    int ExeHandler(int AWhat) override;

    // The program calls this from its socket's disconnect event. A running action ends
    // at once in its error event with AInfo WDB_INFO_DISCONNECTED instead of waiting out
    // its time-out and retrying into a line that is gone; an idle action is left alone.
    void ConnectionClosed();
    // The device link's lost line is the closed connection.
    void LineLost() override { ConnectionClosed(); }

protected:
    // One step of the machine, with the event that reached it (ACTRES_START when the
    // step is entered from another step or from a retry).
    virtual void Step(int AWhat) = 0;

    // Enter step AStep at once, after the current step returns.
    void GoTo(int AStep);
    // The next step after the pause the logger needs between two requests. Only the
    // pause's own tick ends it: bytes behind the reply just taken (a stray byte, a
    // duplicate answer) are dropped, so the next request never goes out early.
    void PauseTo(int AStep)
    {
        SetTimerTo(WDB_PAUSE_MS, AStep);
        fPausing = true;
    }
    // The retry rule, naming the command of the request just sent as the failed one.
    void Retry(int AStep);

    // A data packet answering the request just sent. A packet with another command byte
    // (a late reply to an earlier request) is no answer.
    bool IsAnswer(int AWhat) const;
    // A decoder's verdict; a refused reply is traced with the decoder's reason.
    bool Stored(const TWDBReply& AReply);

    // The shared packets are there (and the model, when the action needs one); otherwise
    // the action ends in its error event before it sends anything.
    bool CanRun(const TVLTarget_WDLV2* ATarget);
    bool CanRun();

private:
    bool fGoOn = false;
    bool fPausing = false;
};
