// Read-out of the multi-channel logger: first the data records from a start time up
// to a stop time, then the event log, each packet appended to the recording's data or
// event-log file as it arrives, with percent progress.
//
// Only whole records and whole event-log items reach the files; a part ends OK only when
// the logger says it has no more (a NAK that stands alone), and a reply without a whole
// record, or one that answers an earlier request, is no answer. A failed data request is
// repeated from the time after the last stored record; a failed event-log request cuts
// the event-log file back to where the part began and reads the event log again. A
// resumed or repeated read-out adds only records after the file's last one and items
// the file does not hold yet, so that neither file ever holds a record twice. A logger
// without a recording has only its event log read.
// When the action ends, in any way, what it wrote is flushed to the disk, and whatever
// whole records were stored before a fault stay in the files.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>

#include "VLAction_WDLV2Transfer.h"

class TVLFileDTA;
class TVLFileLOG;
class TVLTarget_WDLV2;

// Attempts of each part, given again after every stored reply.
constexpr int WDB_READ_CREDIT = 4;

class TVLReadWDB : public TVLTransferWDB {
public:
    using TPercentEvent = std::function<void(TVLReadWDB* Sender, int AAction, int AInfo)>;

    explicit TVLReadWDB(const QString& AName = QStringLiteral("ReadWDB"));

    bool UseXL() const { return fUseXL; }
    void SetUseXL(bool AUseXL) { fUseXL = AUseXL; }
    TVLFileDTA* FileDTA() const { return fFileDTA; }
    void SetFileDTA(TVLFileDTA* AFile) { fFileDTA = AFile; }
    TVLFileLOG* FileLOG() const { return fFileLOG; }
    void SetFileLOG(TVLFileLOG* AFile) { fFileLOG = AFile; }
    // The user word sent with the access registration.
    int User() const { return fUser; }
    void SetUser(int AUser) { fUser = AUser; }
    TVLTarget_WDLV2* TargetWDL() const { return fTarget; }
    void SetTargetWDL(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }
    // Bytes asked for per request, normal and long.
    int PktSize() const { return fPktSize; }
    void SetPktSize(int ASize) { fPktSize = ASize; }
    int PktSizeXL() const { return fPktSizeXL; }
    void SetPktSizeXL(int ASize) { fPktSizeXL = ASize; }
    // The range to read, Limn times.
    quint32 StartTime() const { return fStartTime; }
    void SetStartTime(quint32 ATime) { fStartTime = ATime; }
    quint32 StopTime() const { return fStopTime; }
    void SetStopTime(quint32 ATime) { fStopTime = ATime; }
    // Records or items received so far in the current part.
    int Count() const { return fCount; }
    // The time the next request starts at.
    quint32 ActTime() const { return fActTime; }
    bool RegisterAccess() const { return fRegisterAccess; }
    void SetRegisterAccess(bool AOn) { fRegisterAccess = AOn; }

    // Raised after every stored reply with (step, Count) once fPercentDone is set.
    TPercentEvent OnPercent;

    // Records and event-log items this run wrote to the files, over both parts.
    qint64 RecordsStored() const { return fRecordsStored; }
    qint64 ItemsStored() const { return fItemsStored; }

    // Not used by the action; the program keeps them here.
    int Delta = 0;
    int Num = 0;
    // Time-out of the next request, ms.
    int Tmo = 0;
    // The range the data percentage refers to.
    quint32 fFrom = 0;
    quint32 fTo = 0;
    int fPercentDone = 0;
    // The logger's event log: first and last item time, number of items.
    quint32 fFirstLOG = 0;
    quint32 fLastLOG = 0;
    int fNumOfLOG = 0;
    // The packet size in use.
    int fMaxPktSize = 0;

protected:
    void Step(int AWhat) override;
    virtual void DoPercent();
    virtual void DoPercentLOG();
    // Flushes the files and says how much was kept before the error event.
    void DoActionError(int AAction, int AInfo) override;

private:
    bool CheckSetup();
    void DataPart(int AWhat);
    void LogPart(int AWhat);
    // False (the action ended in error) when the records could not be written.
    bool StoreRecords(int AWhole);
    bool StoreItems(int AWhole);
    // Asks for the next packet of a part from the logger: step AFirstStep builds the
    // request with AMakeFirst from the time after the last stored one, any other step
    // asks for the next packet with ANextCmd; the reply goes to AReplyStep.
    void AskPart(int AFirstStep, void (*AMakeFirst)(TVLPktOUT&, qint32, quint16), quint8 ANextCmd,
                 int AReplyStep);
    // The part begins with the file's present size, which must be whole records.
    bool BeginPart(TVLFileDTA* AFile, int ARecSize, qint64& AStart);
    // The time of the last record the data file holds, if any; false after a read error.
    bool LastStored();
    // The items the event-log file held when the read-out began.
    bool ReadHeldItems();
    bool CutBackLog();
    bool Flush();
    void FailIO(const QString& AWhat, TVLFileDTA* AFile);
    void Refresh();

    bool fUseXL = false;
    TVLFileDTA* fFileDTA = nullptr;
    TVLFileLOG* fFileLOG = nullptr;
    int fUser = 0;
    TVLTarget_WDLV2* fTarget = nullptr;
    int fPktSize = 1000;
    int fPktSizeXL = 1000;
    quint32 fStartTime = 0;
    quint32 fStopTime = 0;
    int fCount = 0;
    quint32 fActTime = 0;
    bool fRegisterAccess = false;

    int fRecSize = 0;
    qint64 fDtaPos = 0;
    qint64 fLogStart = -1;
    qint64 fLogPos = 0;
    qint64 fRecordsStored = 0;
    qint64 fItemsStored = 0;
    QByteArray fItems;  // the converted items of one reply that are stored
    bool fNoRecording = false;
    bool fHasLastDTA = false;
    quint32 fLastDTA = 0;   // the last record time the data file holds
    QByteArray fHeldItems;  // the items the event-log file held at the start, while they match
    qint64 fLogSeen = 0;    // items of the logger's event log seen in this part
};
