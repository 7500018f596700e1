// Download of one file from the multi-channel logger's own file system to a file of
// the PC, packet by packet: open on the logger, read from increasing offsets, close.
//
// The bytes go to a work file beside the destination, which replaces the destination
// only when the whole file arrived; a failed, refused or short download keeps the old
// copy as it was. The destination must lie inside the recording folder the program
// names, since the action creates folders and replaces its target.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "VLAction_WDLV2Transfer.h"
#include "VLCodePage.h"

class TVLTarget_WDLV2;
class TVLWorkFile;

// The destination as a clean absolute path when it names a file inside AFolder (a
// relative destination counts from AFolder): no ".." part, no absolute path elsewhere,
// no linked folder on the way, not the folder itself. Empty otherwise.
QString WDB_DestinationInside(const QString& AFolder, const QString& ADest);

class TVLFileReadWDB : public TVLTransferWDB {
public:
    explicit TVLFileReadWDB(const QString& AName = QStringLiteral("FileReadWDB"));
    ~TVLFileReadWDB() override;

    // The file to create on the PC, absolute or relative to RecordingFolder.
    QString DestPath() const { return fDstPath; }
    void SetDestPath(const QString& APath) { fDstPath = APath; }
    // The folder the destination must lie in.
    QString RecordingFolder() const { return fRecordingFolder; }
    void SetRecordingFolder(const QString& AFolder) { fRecordingFolder = AFolder; }
    // The file's path on the logger.
    AnsiString SourcePath() const { return fSrcPath; }
    void SetSourcePath(const AnsiString& APath) { fSrcPath = APath; }
    int PktSize() const { return fPktSize; }
    void SetPktSize(int ASize) { fPktSize = ASize; }
    int PktSizeXL() const { return fPktSizeXL; }
    void SetPktSizeXL(int ASize) { fPktSizeXL = ASize; }
    bool UseXL() const { return fUseXL; }
    void SetUseXL(bool AUseXL) { fUseXL = AUseXL; }
    // The transfer does not use the model; the program may keep it here.
    void SetTarget(TVLTarget_WDLV2* ATarget) { fTarget = ATarget; }

    // The size the logger announced, and the bytes received so far.
    qint32 Size() const { return fSize; }
    // 0 while nothing arrived or the file is empty, else the share received, truncated.
    int PercentDone() const;

    // Bytes written to the work file so far, the packet size in use, the offset of the
    // next request.
    qint64 fActBytes = 0;
    int fMaxPktSize = 0;
    quint32 fOffset = 0;

protected:
    void Step(int AWhat) override;
    void DoActionError(int AAction, int AInfo) override;
    void DoActionCancel(int AAction, int AInfo) override;

private:
    // Appends the received bytes to the work file; false after a write error.
    bool WriteBufferToFile(const uint8_t* AData, int ALen);
    void Finish();
    void Fail(int AInfo, const QString& AMessage);

    TVLTarget_WDLV2* fTarget = nullptr;
    QString fDstPath;
    QString fRecordingFolder;
    AnsiString fSrcPath;
    qint32 fSize = 0;
    int fPktSize = 512;
    int fPktSizeXL = 512;
    quint16 fHandle = 0;
    QString fPathOnly;
    bool fUseXL = false;

    QString fDest;  // the checked destination
    std::unique_ptr<TVLWorkFile> fWork;
    bool fWriteFailed = false;
};
