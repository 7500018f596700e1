// The WDL viewer's event-log print: the logger's information line and the entry text of
// an item as the print gives it (kinds the logger does not write read "unbekannte
// Aktion").
#pragma once

#include <QString>

#include "VLFileDecl.h"

class TVLTarget_WDLV2;

QString ViewerWDLPrintInfo(const TVLTarget_WDLV2& target);
QString ViewerWDLLogText(const TVLFileLOGItem& item, const TVLTarget_WDLV2& target);
