// The option actions for one analog or one digital input of the multi-channel logger:
// they write the operator's settings of the channel (alias name, unit or state texts,
// range, median, display length and precision) from its write side, or read them into
// its read side. Third-generation loggers get the content-block commands, older ones the
// fixed option records.
#pragma once

#include <cstdint>
#include <functional>

#include "VLAction_WDLV2Base.h"

class TVLTarget_WDLV2;

// What the four actions share: the model and a channel of it. A channel the logger does
// not have ends the action in its error event before anything is sent.
class TVLSenOptionWDB : public TVLActionWDB {
public:
    using TVLActionWDB::TVLActionWDB;

    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }

protected:
    // Step 0's check: set up, and AIndex one of the ACount channels.
    bool CanRunFor(int AIndex, int ACount);
    // A request its builder would not build ends the action in error; nothing is sent.
    void Refused();

    // The write of channel AIndex of ACount: step 0 builds the request with AMake (false:
    // refused, nothing is sent) and sends it, step 1 waits for the acknowledge.
    void StepWrite(int AWhat, int AIndex, int ACount, const std::function<bool()>& AMake);

    // Reads the stored part of a channel's settings from the reply.
    using TGetChn = TWDBReply (*)(const TVLPktIN&, TVLTarget_WDLV2&, int);

    // The read of channel AIndex of ACount: third-generation loggers get the content-block
    // command AKrvCmd with ADemand (answer read by AGetKrv), older ones the fixed option
    // record command AOptionCmd (answer read by AGetOption).
    void StepRead(int AWhat, int AIndex, int ACount, quint8 AKrvCmd, quint8 ADemand, TGetChn AGetKrv,
                  quint8 AOptionCmd, TGetChn AGetOption);

    TVLTarget_WDLV2* fTarget = nullptr;
};

class TVLSenOptionWriteAIWDB : public TVLSenOptionWDB {
public:
    explicit TVLSenOptionWriteAIWDB(const QString& AName = QStringLiteral("SenOptionWriteAIWDB"));
    int IndexAI() const { return fIndexAI; }
    void SetIndexAI(int AIndex) { fIndexAI = AIndex; }

protected:
    void Step(int AWhat) override;

private:
    int fIndexAI = 0;
};

class TVLSenOptionReadAIWDB : public TVLSenOptionWDB {
public:
    explicit TVLSenOptionReadAIWDB(const QString& AName = QStringLiteral("SenOptionReadAIWDB"));
    int IndexAI() const { return fIndexAI; }
    void SetIndexAI(int AIndex) { fIndexAI = AIndex; }

protected:
    void Step(int AWhat) override;

private:
    int fIndexAI = 0;
};

class TVLSenOptionWriteDIWDB : public TVLSenOptionWDB {
public:
    explicit TVLSenOptionWriteDIWDB(const QString& AName = QStringLiteral("SenOptionWriteDIWDB"));
    int IndexDI() const { return fIndexDI; }
    void SetIndexDI(int AIndex) { fIndexDI = AIndex; }

protected:
    void Step(int AWhat) override;

private:
    int fIndexDI = 0;
};

class TVLSenOptionReadDIWDB : public TVLSenOptionWDB {
public:
    explicit TVLSenOptionReadDIWDB(const QString& AName = QStringLiteral("SenOptionReadDIWDB"));
    int IndexDI() const { return fIndexDI; }
    void SetIndexDI(int AIndex) { fIndexDI = AIndex; }

protected:
    void Step(int AWhat) override;

private:
    int fIndexDI = 0;
};
