/*
 * Runs a list of recordings through the converters of one format without blocking: a pause timer
 * picks the next list entry, a step timer drives the converter at work. SetData stores the job,
 * FormShow loads options, wires both converters and starts the first pause. TimerNextTimer then
 * prepares and starts a recording, TimActionTimer advances it, and the converter's end callbacks
 * arrive in ended, which goes on to the next recording or closes. fRunning gates these steps, so a
 * late timer tick or callback after a stop has no effect.
 */
#include "ManagerVkCnvBatch.h"

#include <cmath>

#include "VLActionTimer.h"
#include "VLCnvBase.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLString.h"
#include "VLTicker.h"
#include "VLTime.h"

namespace {

constexpr int NEXT_PAUSE_MS = 100;
// Upper limit of a period without end, the largest qint32; paired with 0 as the lower limit it
// selects all data.
constexpr qint32 OPEN_END = 0x7FFFFFFF;

}  // namespace

QString CnvBatchTimeText(qint32 ATime)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(quint32(ATime)));
}

// A format without a maker for a family leaves that slot null, so loops over the slots test for
// it. The timer pointers must be set before SetTimers runs, since it first asks the current timers
// for pending work.
TCnvBatch::TCnvBatch(const TCnvFormat& AFormat)
    : fFormat(AFormat),
      fQDL(AFormat.MakeQDL ? AFormat.MakeQDL() : nullptr),
      fWDL(AFormat.MakeWDL ? AFormat.MakeWDL() : nullptr),
      fOwnAction(std::make_unique<TVLQtActionTimer>()),
      fOwnNext(std::make_unique<TVLQtTicker>()),
      fTimAction(fOwnAction.get()),
      fTimerNext(fOwnNext.get())
{
    SetTimers(nullptr, nullptr);
}

TCnvBatch::~TCnvBatch()
{
    Stop();
}

// Only stores the job. The converters receive it in wire, so a call during a batch does not reach
// them. With AAll the given period is ignored in favour of 0 to OPEN_END.
void TCnvBatch::SetData(const TVLFileListVk* AList, const QString& AFormatFile, bool AAll, bool AOverwrite,
                        bool ASkip, qint32 AFrom, qint32 ATo, bool AView)
{
    fList = AList;
    fFormatFile = AFormatFile;
    fAll = AAll;
    fOverwrite = AOverwrite;
    fSkip = ASkip;
    fView = AView;
    fFrom = AAll ? 0 : AFrom;
    fTo = AAll ? OPEN_END : ATo;
}

void TCnvBatch::SetTimers(TVLActionTimer* AAction, IVLTicker* ANext)
{
    // A pending step or pause goes over to the new timers.
    const int step = fTimAction->IsActive() ? fTimAction->Interval() : -1;
    // Both intervals are read before the timers are stopped; -1 marks an idle timer. Pending work
    // restarts with its full interval, not the remaining time.
    const int pause = fTimerNext->IsActive() ? fTimerNext->Interval() : -1;
    fTimAction->Stop();
    fTimerNext->Stop();
    fTimAction = AAction ? AAction : fOwnAction.get();
    fTimerNext = ANext ? ANext : fOwnNext.get();
    fTimAction->OnTimer = [this] { TimActionTimer(); };
    fTimerNext->OnTick = [this] { TimerNextTimer(); };
    if (step >= 0)
        fTimAction->Start(step);
    if (pause >= 0)
        fTimerNext->Start(pause);
    // The converters hold a plain pointer to the step timer and would otherwise keep using the old
    // one.
    for (TCnvBatchSlot* slot : {fQDL.get(), fWDL.get()})
        if (slot)
            slot->Cnv().Timer = fTimAction;
}

// Needs the slot's options loaded first, because the output folder comes from them. Without a
// handler, an overwrite question is answered with cancel and a request for a target with false.
void TCnvBatch::wire(TCnvBatchSlot* ASlot)
{
    TVLCnvBase& cnv = ASlot->Cnv();
    cnv.Timer = fTimAction;
    cnv.fWrnOverwrite = [this](const QString& APath) { return WrnOverwrite ? WrnOverwrite(APath) : int(mrCancel); };
    cnv.fSelectDst = [this](QString& APath) { return SelectDst && SelectDst(APath); };
    cnv.fRootDTA = fRootDTA;
    cnv.fRootTXT = ASlot->OutputFolder();
    cnv.fFrom = fFrom;
    cnv.fTo = fTo;
    cnv.fAll = fAll;
    cnv.fOverwrite = fOverwrite;
    // Each converter asks until its own "Alle": the other family is asked again.
    cnv.fWrn = true;
    cnv.OnActionOK = [this, ASlot](TVLAction*, int, int) { ended(ASlot, mrOk); };
    cnv.OnActionError = [this, ASlot](TVLAction*, int, int) { ended(ASlot, mrNo); };
    cnv.OnActionCancel = [this, ASlot](TVLAction*, int, int) { ended(ASlot, mrCancel); };
}

void TCnvBatch::FormShow()
{
    // Clears whatever an earlier run left before the index and view are reset.
    halt();
    fRunning = true;
    fListIdx = 0;
    IsWDLActive = false;
    View = TCnvBatchView();
    const char* familyKey[] = {"QDL", "WDL"};
    TCnvBatchSlot* family[] = {fQDL.get(), fWDL.get()};
    for (int i = 0; i < 2; ++i) {
        if (!family[i])
            continue;
        family[i]->LoadOptions(CNV_OptionsKey(QLatin1String(fFormat.Kind), QLatin1String(familyKey[i])), fFormatFile);
        wire(family[i]);
    }
    View.LabelFrom = fFrom == 0 ? QStringLiteral("erste Messung") : CnvBatchTimeText(fFrom);
    View.LabelTo = fTo == OPEN_END ? QStringLiteral("letzte Messung") : CnvBatchTimeText(fTo);
    changed();
    // fRunning is already true here, which close needs to report the result.
    if (!fList || fList->isEmpty()) {
        VLMessageDlg(QStringLiteral("Die Liste ist leer."), mtError, {mbOK}, 0);
        close(mrNo);
        return;
    }
    fTimerNext->Start(NEXT_PAUSE_MS);
}

void TCnvBatch::Stop()
{
    halt();
    // The caller frees the list as soon as the dialog has returned.
    fList = nullptr;
}

// fRunning falls first, so an end callback fired by a converter's Stop returns at once from ended
// instead of starting another recording.
void TCnvBatch::halt()
{
    // Nothing of the batch may run once its dialog has returned.
    fRunning = false;
    fTimerNext->Stop();
    for (TCnvBatchSlot* slot : {fQDL.get(), fWDL.get()}) {
        if (!slot)
            continue;
        if (slot->Cnv().Enabled())
            slot->Cnv().Stop();
        slot->Finish();
    }
    fTimAction->Stop();
}

// fListIdx already counts the recording at work: the first of four shows 25. In the default
// rounding mode 1 of 8 (12.5) gives 12 and 3 of 8 (37.5) gives 38.
int TCnvBatch::PercentOfAll() const
{
    if (!fList || fList->isEmpty())
        return 0;
    return int(std::nearbyint(100.0 * double(fListIdx) / double(fList->size())));
}

void TCnvBatch::TimerNextTimer()
{
    fTimerNext->Stop();
    if (!fRunning)
        return;
    if (!fList || fListIdx >= fList->size())
        return close(mrOk);
    const TVLFileListItemVk& item = *fList->at(fListIdx);
    const QString name = item.sFileName;
    quint8 type = 0;
    quint16 serial = 0;
    quint16 recNo = 0;
    SplitFileNameOfDEV(name, type, serial, recNo);
    View.LabelType = STR_Type(type) + QStringLiteral(" [") + QString::number(serial) + u']';
    View.LabelMessfeld = CP_ToUnicode(item.sPrjName);
    View.LabelMessstelle = CP_ToUnicode(item.sMesName);
    View.LabelAufzeichnung = CP_ToUnicode(item.sRecName);
    // Advanced before any outcome is known, so a refused or failed recording is not tried again.
    ++fListIdx;
    const TCnvFamily family = CnvFamilyOf(fFormat, type);
    // A refused type never ends the batch; fSkip only suppresses its message.
    if (family == TCnvFamily::Refused) {
        changed();
        const QString refused = QString::fromUtf8(fFormat.RefusedText);
        if (!fSkip && !refused.isEmpty())
            VLMessageDlg(refused, mtError, {mbOK}, 0);
        return next();
    }
    IsWDLActive = family == TCnvFamily::WDL;
    TCnvBatchSlot* slot = ActiveSlot();
    TVLCnvBase& cnv = slot->Cnv();
    changed();
    // A preparation error goes straight to failed, as the converter has not started and will call
    // nothing back.
    if (const int code = slot->Prepare(fRootDTA, name)) {
        cnv.fStatus = code;
        return failed(code);
    }
    cnv.fNameDEV = name;
    cnv.Start();
}

void TCnvBatch::TimActionTimer()
{
    if (!fRunning)
        return;
    TVLCnvBase& cnv = ActiveSlot()->Cnv();
    View.GaugeCnvAll = PercentOfAll();
    View.GaugeCnvFile = cnv.PercentOfFile();
    View.LabelDst = cnv.fPathTXT;
    // This step may finish the recording and, through ended, close the whole batch, hence the
    // second test of fRunning.
    cnv.ExeHandler(ACTRES_TIMEOUT);
    if (!fRunning)
        return;
    showTimes(cnv);
    changed();
}

// Replaces the requested period with the bounds the converter reports for this recording.
void TCnvBatch::showTimes(const TVLCnvBase& ACnv)
{
    View.LabelFrom = ACnv.fFromIs == 0 ? QStringLiteral("erste Messung") : CnvBatchTimeText(ACnv.fFromIs);
    View.LabelTo = ACnv.fToIs == OPEN_END ? QStringLiteral("letzte Messung") : CnvBatchTimeText(ACnv.fToIs);
    View.LabelAct = ACnv.fActual == 0 ? QString() : CnvBatchTimeText(ACnv.fActual);
}

void TCnvBatch::ended(TCnvBatchSlot* ASlot, int AResult)
{
    if (!fRunning)
        return;
    // Copied before Finish clears up the slot, as the editor needs it afterwards.
    const QString path = ASlot->Cnv().fPathTXT;
    ASlot->Finish();
    if (AResult == mrOk) {
        if (fView && fFormat.ViewAfter && OpenInEditor)
            OpenInEditor(path);
        next();
    } else if (AResult == mrNo) {
        failed(ASlot->Cnv().fStatus);
    } else {
        // A cancel ends the whole batch, even with fSkip set.
        close(mrCancel);
    }
}

void TCnvBatch::failed(int ACode)
{
    if (fSkip)
        return next();
    VLMessageDlg(QStringLiteral("Fehler bei Datenkonvertierung :\r\n\r\n") + GetCnvError(ACode), mtError, {mbOK}, 0);
    close(mrCancel);
}

void TCnvBatch::next()
{
    if (!fRunning)
        return;
    // The batch ends with the last recording's end; a pause goes before every further one.
    if (!fList || fListIdx >= fList->size())
        return close(mrOk);
    fTimerNext->Start(NEXT_PAUSE_MS);
}

// Stops before reporting, so OnClose finds the batch idle. The fRunning test limits it to one
// report per run; calling Stop directly reports nothing.
void TCnvBatch::close(int AResult)
{
    if (!fRunning)
        return;
    Stop();
    if (OnClose)
        OnClose(AResult);
}

void TCnvBatch::changed()
{
    if (OnChange)
        OnChange();
}
