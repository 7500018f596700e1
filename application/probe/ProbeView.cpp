/*
 * Implements the parts of the windowless view that need more than storing a value: answering the
 * read dialogs, merging page controls and passing on the element dialog.
 */
#include "ProbeView.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "ProbeDecl.h"
#include "ProbeReadOut.h"
#include "ProbeReadRange.h"

int TProbeNullView::ExecReadRange(TProbeReadRange& range)
{
    range.Accept(TReadRangeChoice(RangeChoice));
    return VLPrb::ResultOK;
}

int TProbeNullView::ExecReadOut(TProbeReadOut& readOut)
{
    QEventLoop loop;
    readOut.OnFinished = [&loop](int) { loop.quit(); };
    readOut.Begin();
    // Begin may finish at once, and a quit before exec has no effect, so the loop would otherwise
    // never end.
    if (!readOut.Finished())
        loop.exec();
    // The callback refers to the local loop and must not outlive it.
    readOut.OnFinished = nullptr;
    return readOut.Result();
}

void TProbeNullView::DrawPageControls(const TProbePageCtrls& controls)
{
    for (const TProbePageCtrl& c : controls) {
        // Skipped names behave as in a window without that control.
        if (Missing.contains(c.Name))
            continue;
        auto it = Controls.find(c.Name);
        if (it == Controls.end())
            Controls.emplace(c.Name, c);
        else
            it->second.Merge(c);
    }
}

const TProbePageCtrl* TProbeNullView::Control(const QString& name) const
{
    const auto it = Controls.find(name);
    return it == Controls.end() ? nullptr : &it->second;
}

int TProbeNullView::ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault)
{
    return OnGraphEdit ? OnGraphEdit(data, asDefault) : VLPrb::ResultCancel;
}
