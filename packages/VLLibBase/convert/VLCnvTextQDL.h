// The text-file converters of probe recordings that write one line per record from the
// unpacked record (text, Hydra and transfer exports): the device model, record size and
// data file of the probe family, the record unpacked before its line is built, and the
// line of a single record for callers outside a run.
#pragma once

#include <QString>
#include <string>

#include "VLCnvQDL.h"
#include "VLCnvText.h"

class TVLCnvTextQDL : public TVLCnvText, public TVLCnvQDL {
public:
    using TVLCnvText::TVLCnvText;

    // One data line (without its line end) of a record of the recording being exported:
    // valid from the header step of a run on.
    QString GetLine(const TRecBuffer& ARec);

protected:
    bool ReadDevice() override { return ReadDeviceQDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeQDL(); }
    QString DataFileName() const override { return DataFileNameQDL(fNameDEV); }
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override;

    // Appends the line of the record to ALine (Windows-1252).
    virtual void AppendLine(std::string& ALine, const TRecBuffer& ARec) = 0;
};
