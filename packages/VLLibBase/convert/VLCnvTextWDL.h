// The text-file converters of multi-channel logger recordings that write one line per
// record from the unpacked record (text and Hydra exports): the logger model, record
// size and data file of the family, the progress against the whole records, the record
// unpacked before its line is built, and the line of a single record for callers
// outside a run.
#pragma once

#include <QString>
#include <string>

#include "VLCnvText.h"
#include "VLCnvWDL.h"

class TVLCnvTextWDL : public TVLCnvText, public TVLCnvWDL {
public:
    using TVLCnvText::TVLCnvText;

    int PercentOfFile() const override { return PercentOfRecords(fIndexDTA, fNumOfRec); }
    // One data line (without its line end) of an unpacked record of the recording being
    // exported: valid from the header step of a run on, with the counters of that run.
    QString PadToStr(const TValueRecWDL& ARec);

protected:
    bool ReadDevice() override { return ReadDeviceWDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeWDL(); }
    QString DataFileName() const override { return DataFileNameWDL(fNameDEV); }
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override;

    // Appends the line of the record to ALine (Windows-1252).
    virtual void AppendLine(std::string& ALine, const TValueRecWDL& ARec) = 0;
};
