// Programming the multi-channel logger: a new recording (record program, first control
// program, site texts, start, and optionally clearing the probes' level references),
// and replacing the control program of a running recording. Both send the write side
// of the logger model.
#pragma once

#include "VLAction_WDLV2Transfer.h"
#include "VLCodePage.h"

class TVLTarget_WDLV2;

// Builds the request for the first control program of the model's write side: a fixed
// interval (kind 1) or a measurement table (kind 2). False, with the packet cleared,
// for any other kind and for a table the request cannot carry: a recording must never
// run on a schedule other than the one programmed.
bool MakeWDBFirstCtrl(TVLPktOUT& APkt, const TVLTarget_WDLV2& ATarget, quint16 AUser);

class TVLRecordWDB : public TVLActionWDB {
public:
    explicit TVLRecordWDB(const QString& AName = QStringLiteral("RecordWDB"));

    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }
    // The operator code, sent as its user word.
    AnsiString User() const { return fUser; }
    void SetUser(const AnsiString& AUser) { fUser = AUser; }
    // The logger's clock is set to this Limn time with the record program.
    int SysTime() const { return fSysTime; }
    void SetSysTime(int ATime) { fSysTime = ATime; }
    // After the start: clear the level parameter of every probe's pressure sensor.
    bool ClearTOCx() const { return fClearTOCx; }
    void SetClearTOCx(bool AOn) { fClearTOCx = AOn; }
    // After the start: reset every probe port's references and name.
    bool ClearPBx() const { return fClearPBx; }
    void SetClearPBx(bool AOn) { fClearPBx = AOn; }

    // Index (of the base) is the port being cleared.

protected:
    void Step(int AWhat) override;

private:
    void ProgramAndStart(int AWhat);
    void ClearReferences(int AWhat);
    // Port Index + 1, then AStep while ports remain, else ADone.
    void NextPort(int AStep, int ADone);
    quint16 UserWord() const;

    TVLTarget_WDLV2* fTarget = nullptr;
    AnsiString fUser;
    int fSysTime = 0;
    bool fClearTOCx = false;
    bool fClearPBx = false;
};

class TVLControlWDB : public TVLActionWDB {
public:
    explicit TVLControlWDB(const QString& AName = QStringLiteral("ControlWDB"));

    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }
    AnsiString User() const { return fUser; }
    void SetUser(const AnsiString& AUser) { fUser = AUser; }

protected:
    // A NAK ends the action with its cancel event: the logger refused the new program.
    void Step(int AWhat) override;

private:
    TVLTarget_WDLV2* fTarget = nullptr;
    AnsiString fUser;
};
