/*
 * Copies one file from the logger to the PC with a state machine of three request and reply pairs:
 * open, read bytes, close. The open step first checks the destination, makes its folder and
 * creates a work file, so a local problem ends the action before a request goes out. Received
 * bytes go to the work file, and fActBytes and fOffset advance with each stored reply. The closing
 * request is also sent after a refusal in mid-transfer or a failed write; Finish then decides
 * between replacing the destination and reporting an error.
 */
#include "VLAction_WDLV2File.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "VLDecl_WDLV2.h"
#include "VLFileIO.h"
#include "VLGet_WDLV2.h"
#include "VLMake_WDLV2.h"

namespace {

constexpr int TMO_OPEN = 8000;
constexpr int TMO_BYTES = 8000;
constexpr int TMO_DONE = 4000;
constexpr int MAX_PKT_SIZE = 0xFFFF;

enum : int {
    FR_OPEN = 0,
    FR_OPEN_REPLY = 1,
    FR_BYTES = 2,
    FR_BYTES_REPLY = 3,
    FR_DONE = 4,
    FR_DONE_REPLY = 5,
};

}  // namespace

QString WDB_DestinationInside(const QString& AFolder, const QString& ADest)
{
    if (AFolder.isEmpty() || ADest.isEmpty() || ADest.endsWith(u'/'))
        return QString();
    // Looks at the parts before cleanPath runs, since cleaning would fold a/../b into b and hide
    // the step upwards.
    for (const QString& part : ADest.split(u'/'))
        if (part == QLatin1String(".."))
            return QString();
    const QString root = QDir::cleanPath(QFileInfo(AFolder).absoluteFilePath());
    const QString dest = QDir::cleanPath(QDir::isAbsolutePath(ADest) ? ADest : root + u'/' + ADest);
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!dest.startsWith(prefix) || dest.size() == prefix.size())
        return QString();
    // A linked folder below the recording folder could lead anywhere.
    QString walk = root;
    const QStringList parts = dest.mid(prefix.size()).split(u'/');
    // For /rec/a/b/c.dat this tests /rec/a and /rec/a/b; the loop stops before the last part, the
    // file name.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        walk += u'/' + parts[i];
        if (QFileInfo(walk).isSymLink())
            return QString();
    }
    return dest;
}

TVLFileReadWDB::TVLFileReadWDB(const QString& AName) : TVLTransferWDB(AName) {}

TVLFileReadWDB::~TVLFileReadWDB() = default;

int TVLFileReadWDB::PercentDone() const
{
    if (fActBytes <= 0 || fSize <= 0)
        return 0;
    // The product is formed in 64 bits, so a large file does not overflow it; 2500 of 4000 bytes
    // give 62.
    return int(std::min<qint64>(100, fActBytes * 100 / fSize));
}

bool TVLFileReadWDB::WriteBufferToFile(const uint8_t* AData, int ALen)
{
    // fActBytes is the write position and moves only after a successful write, so it counts what
    // the work file really holds.
    if (!fWork->File().WriteAt(fActBytes, AData, ALen)) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: writing %2 failed [%3]")
                                    .arg(Name, fWork->WorkPath())
                                    .arg(fWork->File().Error()));
        return false;
    }
    fActBytes += ALen;
    return true;
}

void TVLFileReadWDB::Fail(int AInfo, const QString& AMessage)
{
    fWork.reset();  // the work file goes, the old copy stays
    DoActionMessage(AMessage);
    TerminateError(AInfo);
}

void TVLFileReadWDB::Step(int AWhat)
{
    switch (Action) {
    case FR_OPEN: {
        if (!CanRun())
            return;
        NameOfAction = Name;
        // A retry comes back to this step, so the counters return to zero and the new TVLWorkFile
        // below replaces the one of the failed attempt.
        fSize = 0;
        fActBytes = 0;
        fOffset = 0;
        fWriteFailed = false;
        fMaxPktSize = fUseXL ? fPktSizeXL : fPktSize;
        fDest = WDB_DestinationInside(fRecordingFolder, fDstPath);
        if (fDest.isEmpty()) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: destination %2 is not a file inside %3")
                                        .arg(Name, fDstPath, fRecordingFolder));
            Fail(WDB_INFO_DESTPATH, QString::fromUtf8("Das Ziel %1 liegt nicht im Ordner der Aufzeichnung.").arg(fDstPath));
            return;
        }
        fPathOnly = VL_FolderOf(fDest);
        if (const int e = VL_MakePath(fPathOnly)) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: creating %2 failed [%3]").arg(Name, fPathOnly).arg(e));
            Fail(WDB_INFO_IO, QString::fromUtf8("Der Ordner %1 kann nicht angelegt werden.").arg(fPathOnly));
            return;
        }
        fWork = std::make_unique<TVLWorkFile>();
        if (!fWork->Create(VL_ResolvePath(fDest))) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: work file for %2 not created [%3]")
                                        .arg(Name, fDest)
                                        .arg(fWork->Error()));
            Fail(WDB_INFO_IO, QString::fromUtf8("Schreibfehler in %1.").arg(fPathOnly));
            return;
        }
        // The range is tested before the cast to quint16, which would turn 65536 into 0.
        if (fMaxPktSize < 1 || fMaxPktSize > MAX_PKT_SIZE || !MakeWDBFileReadInit(*SPkt, fSrcPath, quint16(fMaxPktSize))) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: open request not built (packet size %2, path of %3 bytes)")
                                        .arg(Name)
                                        .arg(fMaxPktSize)
                                        .arg(fSrcPath.size()));
            Fail(WDB_INFO_REFUSED, QString::fromUtf8("Die Datei %1 kann nicht angefordert werden.")
                                       .arg(QString::fromLatin1(fSrcPath)));
            return;
        }
        Ask(TMO_OPEN, FR_OPEN_REPLY);
        break;
    }
    case FR_OPEN_REPLY:
        if (IsLateReply(AWhat))
            return;
        if (AWhat == ACTRES_NAK) {
            fWork.reset();
            TerminateCancel(0);  // missing or busy on the logger
        } else if (IsAnswer(AWhat) && Stored(GetWDBFileReadInit(*RPkt, fHandle, fSize))) {
            PauseTo(FR_BYTES);
        } else {
            Retry(FR_OPEN);
        }
        break;
    case FR_BYTES:
        MakeWDBFileReadBytesXL(*SPkt, fHandle, fOffset);
        Ask(TMO_BYTES, FR_BYTES_REPLY);
        break;
    case FR_BYTES_REPLY: {
        if (IsLateReply(AWhat))
            return;
        // A refusal or an empty reply ends the reading but not the transfer: the file is closed on
        // the logger first, and Finish compares the byte count with the announced size.
        if (AWhat == ACTRES_NAK) {
            PauseTo(FR_DONE);
            return;
        }
        if (!IsAnswer(AWhat)) {
            Retry(FR_OPEN);
            return;
        }
        const QByteArrayView bytes = GetWDBFileBytes(*RPkt);
        if (bytes.isEmpty()) {
            PauseTo(FR_DONE);
            return;
        }
        if (!WriteBufferToFile(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()))) {
            // The file is still closed on the logger before the action ends in error.
            fWriteFailed = true;
            GoTo(FR_DONE);
            return;
        }
        fOffset += quint32(bytes.size());
        // With 1200 announced bytes and replies of 512, requests go out at offsets 0, 512 and
        // 1024; the last reply brings fOffset to 1200 and the file is closed.
        if (qint64(fOffset) < qint64(fSize)) {
            MakeWDBFileReadBytesXL(*SPkt, fHandle, fOffset);
            Ask(TMO_BYTES, FR_BYTES_REPLY);
        } else {
            PauseTo(FR_DONE);
        }
        break;
    }
    case FR_DONE:
        MakeWDBFileReadDone(*SPkt, fHandle);
        Ask(TMO_DONE, FR_DONE_REPLY);
        break;
    case FR_DONE_REPLY:
        if (IsLateReply(AWhat))
            return;
        // Whatever answers the closing request, the transfer is over.
        Finish();
        break;
    }
}

void TVLFileReadWDB::Finish()
{
    // Reported ahead of the size check, which would otherwise call the same download incomplete.
    if (fWriteFailed) {
        Fail(WDB_INFO_IO, QString::fromUtf8("Schreibfehler in %1.").arg(fDest));
        return;
    }
    // An empty file passes, as 0 is not less than 0, and is committed without bytes.
    if (fActBytes < fSize) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: %2 incomplete, %3 of %4 bytes")
                                    .arg(Name, QString::fromLatin1(fSrcPath))
                                    .arg(fActBytes)
                                    .arg(fSize));
        Fail(WDB_INFO_INCOMPLETE, QString::fromUtf8("Die Datei %1 ist unvollständig (%2 von %3 Bytes); die bisherige "
                                                    "Kopie bleibt erhalten.")
                                      .arg(QString::fromLatin1(fSrcPath))
                                      .arg(fActBytes)
                                      .arg(fSize));
        return;
    }
    if (!fWork->Commit()) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: replacing %2 failed [%3]").arg(Name, fDest).arg(fWork->Error()));
        Fail(WDB_INFO_IO, QString::fromUtf8("Schreibfehler in %1.").arg(fDest));
        return;
    }
    fWork.reset();
    TerminateOK(0);
}

void TVLFileReadWDB::DoActionError(int AAction, int AInfo)
{
    // The work file is gone before the base class handles the event, also when the error did not
    // come through Fail; after Fail this second reset does nothing.
    fWork.reset();
    TVLTransferWDB::DoActionError(AAction, AInfo);
}

void TVLFileReadWDB::DoActionCancel(int AAction, int AInfo)
{
    fWork.reset();
    TVLTransferWDB::DoActionCancel(AAction, AInfo);
}
