// What every converter shares with its callers: the error codes and their German
// texts, the procedures through which a converter asks for its destination, the record
// window, and the settings keys of the export options.
#pragma once

#include <QString>
#include <functional>

// Error codes of a converter's fStatus.
constexpr int CNV_OK = 0;
constexpr int CNV_ERR_NO_DTA = 16;        // no data file (or filtered data file)
constexpr int CNV_ERR_REC_SIZE = 17;      // the device file gives no usable record size
constexpr int CNV_ERR_DEV = 18;           // the device file cannot be read into the model
constexpr int CNV_ERR_EMPTY = 19;         // the data file holds no whole record
constexpr int CNV_ERR_DTA = 20;           // the data file cannot be opened or read while it is measured
constexpr int CNV_ERR_NOT_ABSTICH = 21;   // the levels are not depth-to-water values
constexpr int CNV_ERR_FORMAT = 22;        // the user format file is missing or holds no element
constexpr int CNV_ERR_WRITE = 32;         // the export cannot be written, or a data block not read

// The German text of a code; "Unbekannter Fehler" for a code without one.
QString GetCnvError(int ACode);

// Bytes of the record window a block step reads.
constexpr int CNV_BUF_SIZE = 4096;

// The question whether an existing export file is overwritten: the path in, a modal
// result out (6 yes, 12 all, 7 no, anything else cancels).
using TWrnOverwriteProc = std::function<int(const QString& APath)>;
// The save dialog: the proposed path in, the chosen path out; false when nothing was chosen.
using TSelectDstProc = std::function<bool(QString& APath)>;

// The settings key of an export's options: kind "TXT", "XLS", "USR", "HPC" or "LMX",
// family "QDL" or "WDL".
QString CNV_OptionsKey(const QString& AKind, const QString& AFamily);
// The settings key of the data-table options of the viewers: family "QDL" or "WDL".
QString TAB_OptionsKey(const QString& AFamily);

// True when a file name built from outside input (device texts) stays a plain name in
// its folder: not empty, no "/" or "\", no "..", no control character.
bool CNV_IsSafeFileName(const QString& AName);
