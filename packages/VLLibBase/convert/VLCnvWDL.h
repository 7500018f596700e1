// The logger-family side of a converter, shared by every WDL export: the logger model it
// fills from the device file, the column layout it builds right after that read, the
// record size and the data file of the recording, the automatic export names from the
// device file's texts, the unpacked record, and the progress counted against the whole
// records of the data file. A WDL converter derives from its framework base and from
// this class, builds its layout in BuildPad and hands the hooks of the framework to the
// routines below:
//
//   bool ReadDevice() override { return ReadDeviceWDL(fPathDEV); }
//   int RecSizeWithT() const override { return RecSizeWDL(); }
//   QString DataFileName() const override { return DataFileNameWDL(fNameDEV); }
//   int PercentOfFile() const override { return PercentOfRecords(fIndexDTA, fNumOfRec); }
//
// The exports of this family show the stored times as they are, also for a logger that
// records in UTC.
#pragma once

#include <QString>
#include <memory>

#include "VLPad_WDLV2.h"
#include "VLSen_WDLV2.h"
#include "VLTarget_WDLV2.h"

class TVLFileDEV_WDLV2;

// A channel column of a layout as the descriptive headers list it: "ANALOG-IN [n] =
// alias [unit]", "DIGITAL-IN [n] = alias [off/on]", "SONDE port = kind (level mode)
// [unit]" for a probe's pressure or level channel and "SONDE port = kind [unit]" for its
// other channels; the empty text for a column without its channel.
QString CNV_ColumnTextWDL(const TVLTarget_WDLV2& ATarget, const TVLPadItemWDL& AItem);

class TVLCnvWDL {
public:
    TVLCnvWDL();
    virtual ~TVLCnvWDL();
    TVLCnvWDL(const TVLCnvWDL&) = delete;
    TVLCnvWDL& operator=(const TVLCnvWDL&) = delete;

    // Not owned. A model without a device-file component of its own reads through one
    // of the converter's for the run's read.
    TVLTarget_WDLV2* fTarget = nullptr;
    TVLPad_WDLV2 fPad;                   // the column layout of this run, built in step 1
    TValueRecWDL fValueRec;              // the record being written, unpacked

protected:
    // Reads the device file into fTarget, then builds fPad afresh with BuildPad; false
    // (code 18) when the file cannot be read into the model.
    bool ReadDeviceWDL(const QString& APathDEV);
    // The kind's column layout of fTarget; APad arrives empty.
    virtual void BuildPad(TVLPad_WDLV2& APad) = 0;
    // Bytes of a stored record including its time, as the device file gives it.
    int RecSizeWDL() const;
    // The data file of the recording ("D" + characters 2 to 8 of the device name + ".WDL").
    QString DataFileNameWDL(const QString& ANameDEV) const;
    // The logger's identity and recording counter in the name form of the family's
    // exports (type and ID character, 3 hexadecimal digits of the serial, 3 of the
    // counter), given to one of the GenerateFileNameCnv routines.
    QString DeviceNameWDL(QString (*AGenerate)(int, int, int, bool)) const;
    // By AIndex: 1 the recording name, 2 the measuring-point name, 3 the test-site name,
    // each + "." + AExt; 0 (and any value outside 1-3) ADeviceName.
    QString AutoNameWDL(int AIndex, const QString& ADeviceName, const QString& AExt) const;
    // Unpacks a stored record of RecSizeWDL() bytes into fValueRec; a record shorter
    // than the logger's channels keeps the values it holds.
    const TValueRecWDL& UnpackWDL(const uchar* ARecord);
    // round(100 x records consumed / whole records), halves to even; 0 before the count.
    static int PercentOfRecords(qint64 AIndexDTA, qint64 ANumOfRec);
    // A limit of the exported range as the headers show it: "dd.mm.yyyy, hh:mm:ss" of
    // the stored time.
    static QString RangeTimeWDL(qint32 ATime);

private:
    std::unique_ptr<TVLFileDEV_WDLV2> fFileDEV;
};
