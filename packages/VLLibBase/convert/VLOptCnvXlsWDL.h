// The options of the spreadsheet export of multi-channel logger recordings (whether the
// information sheet is written, how the workbook is named, the date and time columns,
// the level mode and the unit of each quantity of the probes' channels), stored under
// the key CNV_OptionsKey("XLS", "WDL") each under its own name, and the export's column
// layout built from them and the logger's recorded channels.
#pragma once

#include <QString>

#include "VLOptCnvXls.h"

struct TVLPad_WDLV2;
class TVLTarget_WDLV2;

// This export writes "ERR" for every value it cannot give, whatever ErrText holds; the
// field is kept, loaded and saved with the others.
struct TVLOptCnvXlsWDL : TVLOptCnvXls {};

// Every field its default; the default export folder is created.
void SetDefaults(TVLOptCnvXlsWDL& ARec);
// Reads each stored value; an absent one leaves its field as it was.
void LoadFromRegistry(const QString& AKey, TVLOptCnvXlsWDL& ARec);
// Writes every field; false when the settings file could not be written.
bool SaveToRegistry(const QString& AKey, const TVLOptCnvXlsWDL& ARec);

// The layout of the export, in the order of the values in a record: the date and time
// columns, then one column per recorded digital input, per recorded analog input, and
// per channel of the recorded probe ports (port by port), each probe channel in the
// level mode and unit of its quantity (a channel of another kind plain in its own unit).
void OptToPad(const TVLOptCnvXlsWDL& AOptions, const TVLTarget_WDLV2& ATarget, TVLPad_WDLV2& APad);
