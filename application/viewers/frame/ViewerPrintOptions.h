// What a viewer's print consists of, as its print options dialog keeps it under the
// viewer's own settings key: the graph with its three options and its orientation, the
// value table (the QDL viewer only), the event log, and the printer by its place in the
// system's printer list.
#pragma once

#include <QtGlobal>

#include "ViewerFileSet.h"

struct TViewerPrintOptions {
    bool PrintNoColors = false;
    bool PrintHeader = true;
    bool PrintLegend = true;
    bool PrintGrp = true;
    bool PrintLog = true;
    bool PrintTab = false;        // not stored by the WDL viewer, which prints no table
    qint32 PrintOrientation = 0;  // 0 portrait, 1 landscape
    qint32 Printer = -1;          // -1: the system's default printer
};

void SetDefaults(TViewerPrintOptions& rec);
// Keeps what is not stored.
void LoadFromRegistry(TViewerFamily family, TViewerPrintOptions& rec);
bool SaveToRegistry(TViewerFamily family, const TViewerPrintOptions& rec);

// The printer a stored index selects among count printers: the index itself while it
// names one, else the default printer (printers removed since, or -1 stored).
int ViewerPrinterIndex(qint32 stored, int count, int defaultIndex);
