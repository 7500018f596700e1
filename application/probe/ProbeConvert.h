// The automatic conversions of the probe programs after a read-out: which exports the
// options switch on, in their fixed order (text, transfer format, spreadsheet, user
// format, Hydra text), and the job each export's progress dialog is given (device file,
// data root, settings key of its options, the user format file, the whole recording,
// online: the output named automatically and overwritten without a question).
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class TOptionsEnv;

enum class TProbeConvertKind { Txt, Lmx, Xls, Usr, Hpc };

struct TProbeConvertJob {
    TProbeConvertKind Kind = TProbeConvertKind::Txt;
    QString NameDEV;   // the file name of the recording's main device file
    QString RootDTA;   // the project folder
    QString Key;       // the settings key of the export's options
    QString FormatFile;  // user format only: the format file
    bool Online = true;
    bool UseFDL = false;
    qint32 From = 0;
    qint32 To = 0x7FFFFFFF;
};

// The settings key of an export's options.
QString ProbeConvertKey(TProbeConvertKind kind);
// The kinds to run after a read-out, in order; the transfer format only where the
// device has a depth-to-water reference.
std::vector<TProbeConvertKind> ProbeAutoConversions(const TOptionsEnv& options, bool tocDefined);
