// The five target formats of the manager's batch conversion as one table: for each the
// converters of the two families with what each needs besides the common job data
// (options from its settings key, the depth-to-water sections, the user format, the
// workbook), which device types it takes, the message for a type it refuses, whether a
// finished file is opened in the text editor, and the file type of the save dialog.
// One batch runner works through the table; a format is a row.
#pragma once

#include <QList>
#include <QString>
#include <memory>

class TVLCnvBase;

enum class TCnvTarget { Txt, Lmx, Xls, Usr, Hpc };

// One converter of a batch with what it holds for the batch (its options) and for a
// recording (its sections, its workbook).
class TCnvBatchSlot {
public:
    virtual ~TCnvBatchSlot();
    virtual TVLCnvBase& Cnv() = 0;
    // At the start of a batch: the options as a run takes them from the key (defaults,
    // stored values, the folder with a trailing "/"); the user format from its file.
    virtual void LoadOptions(const QString& AKey, const QString& AFormatFile) = 0;
    // The output folder of the options.
    virtual QString OutputFolder() const = 0;
    // Before a recording starts: what it needs of its own. A code other than CNV_OK ends
    // the recording with that code before the converter starts.
    virtual int Prepare(const QString& ARootDTA, const QString& ANameDEV);
    // After a recording's end (done, failed or cancelled): what the converter left.
    virtual void Finish();
};

using TCnvSlotMaker = std::unique_ptr<TCnvBatchSlot> (*)();

struct TCnvFormat {
    TCnvTarget Target;
    const char* Kind;            // key part: TXT, LMX, XLS, USR, HPC
    QList<quint8> QDLTypes;      // device types the probe-family converter takes; empty: every type outside the WDL family
    const char* RefusedText;     // UTF-8; for a type no converter takes
    bool ViewAfter;              // finished files open in the text editor when asked
    const char* DstExt;          // of the save dialog and of a name typed without one
    const char* DstFilter;       // UTF-8: the save dialog's filter text
    TCnvSlotMaker MakeQDL;
    TCnvSlotMaker MakeWDL;       // null: the format takes no logger recording
};

const TCnvFormat& CnvFormatOf(TCnvTarget ATarget);

enum class TCnvFamily { QDL, WDL, Refused };
// Which converter of the format a device type goes to: 58 and 59 are the logger family.
TCnvFamily CnvFamilyOf(const TCnvFormat& AFormat, quint8 ATypeID);
