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
    if (!readOut.Finished())
        loop.exec();
    readOut.OnFinished = nullptr;
    return readOut.Result();
}
