// The batch runner of the manager's conversion: it converts the recordings of a job
// list one after another with the converters of one target format, on two timers of
// the GUI thread: the converters' step timer and the 100 ms pause before the next
// recording. It keeps what its dialog shows (the recording in progress, its period, the
// record being written, the output file, the gauges of the file and of the whole list)
// and ends with a modal result: 1 when every recording was handled, 2 when the batch was
// cancelled or stopped by an error, 7 when the list was empty. Stop ends it where it
// stands: nothing of the batch runs afterwards, an unfinished output is dropped and the
// former file stays.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "ManagerVkCnvFormats.h"
#include "VLCnvDecl.h"
#include "VLListDeclVk.h"

class IVLTicker;
class TVLActionTimer;
class TVLCnvBase;

// What the runner's dialog shows.
struct TCnvBatchView {
    int GaugeCnvFile = 0;
    int GaugeCnvAll = 0;
    QString LabelType;          // model and serial number
    QString LabelMessfeld;
    QString LabelMessstelle;
    QString LabelAufzeichnung;
    QString LabelFrom;
    QString LabelTo;
    QString LabelAct;
    QString LabelDst;
};

class TCnvBatch {
public:
    explicit TCnvBatch(const TCnvFormat& AFormat);
    ~TCnvBatch();
    TCnvBatch(const TCnvBatch&) = delete;
    TCnvBatch& operator=(const TCnvBatch&) = delete;

    const TCnvFormat& Format() const { return fFormat; }

    // The job: the list (the caller's, read until the batch ends), the user format's
    // file (user format only), all data or the period (Limn times), overwrite without
    // asking, pass over failures, open each finished file.
    void SetData(const TVLFileListVk* AList, const QString& AFormatFile, bool AAll, bool AOverwrite, bool ASkip,
                 qint32 AFrom, qint32 ATo, bool AView);
    QString fRootDTA;  // the active project's folder

    // The timers; a test hands in manual ones (not owned, they outlive the batch; null:
    // the runner's own). A
    // pending step or pause goes over to the new ones.
    void SetTimers(TVLActionTimer* AAction, IVLTicker* ANext);
    TVLActionTimer& TimAction() { return *fTimAction; }
    IVLTicker& TimerNext() { return *fTimerNext; }

    // Set by the dialog; tests replace them.
    TSelectDstProc SelectDst;
    TWrnOverwriteProc WrnOverwrite;
    std::function<void(const QString& APath)> OpenInEditor;
    std::function<void(int AResult)> OnClose;  // the batch has ended with this result
    std::function<void()> OnChange;            // View has changed

    // Starts the batch (the dialog's showing).
    void FormShow();
    // Ends the batch where it stands (the dialog closes).
    void Stop();
    bool Running() const { return fRunning; }

    // The next recording after the pause.
    void TimerNextTimer();
    // One step of the converter at work.
    void TimActionTimer();
    // Recordings started, in per cent of the list (halves to even); 0 for an empty list.
    int PercentOfAll() const;

    // The converters of the format; null for a family the format does not take.
    TCnvBatchSlot* QDLSlot() const { return fQDL.get(); }
    TCnvBatchSlot* WDLSlot() const { return fWDL.get(); }
    TCnvBatchSlot* ActiveSlot() const { return IsWDLActive ? fWDL.get() : fQDL.get(); }

    TCnvBatchView View;
    int fListIdx = 0;        // the next recording to start
    bool IsWDLActive = false;

private:
    void halt();
    void wire(TCnvBatchSlot* ASlot);
    void ended(TCnvBatchSlot* ASlot, int AResult);
    void failed(int ACode);
    void next();
    void close(int AResult);
    void showTimes(const TVLCnvBase& ACnv);
    void changed();

    const TCnvFormat& fFormat;
    std::unique_ptr<TCnvBatchSlot> fQDL;
    std::unique_ptr<TCnvBatchSlot> fWDL;
    std::unique_ptr<TVLActionTimer> fOwnAction;
    std::unique_ptr<IVLTicker> fOwnNext;
    TVLActionTimer* fTimAction;
    IVLTicker* fTimerNext;
    const TVLFileListVk* fList = nullptr;
    QString fFormatFile;
    bool fAll = true;
    bool fOverwrite = false;
    bool fSkip = false;
    bool fView = false;
    qint32 fFrom = 0;
    qint32 fTo = 0x7FFFFFFF;
    bool fRunning = false;
};

// A Limn time as the runner's labels show it ("dd.mm.yyyy, hh:mm:ss").
QString CnvBatchTimeText(qint32 ATime);
