// The transfer-format export of a probe recording for the water-information system:
// a descriptive header (site, reference heights, depth-to-water reference, probe,
// channels, range, column list) and one semicolon-terminated line per exported record
// with date, time and one value per recorded channel, decimal comma; levels are always
// depth to water below the top of casing, so a device without a depth-to-water
// reference is not exported (code 21). A value that cannot be given is "-".
#pragma once

#include <QString>
#include <QStringList>

#include "VLCnvQDL.h"
#include "VLCnvText.h"
#include "VLCnvTextCache.h"
#include "VLCnvValuesQDL.h"
#include "VLOptCnvLmxQDL.h"

class TVLCnvLmxQDL : public TVLCnvText, public TVLCnvQDL {
public:
    TVLCnvLmxQDL();
    ~TVLCnvLmxQDL() override;

    TVLOptCnvLmxQDL fOptions;  // this run's copy of the options

    // One data line (without its line end) of a record of the recording being exported:
    // valid from the header step of a run on.
    QString GetLine(const TRecBuffer& ARec);

protected:
    bool ReadDevice() override { return ReadDeviceQDL(fPathDEV); }
    int RecSizeWithT() const override { return RecSizeQDL(); }
    QString DataFileName() const override { return DataFileNameQDL(fNameDEV); }
    int CheckDevice() override;
    QString AutoName() const override;
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    bool BeginOutput() override;
    bool WriteHeader() override;
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override;

private:
    void prepareColumns();
    void appendLine(std::string& ALine, const TRecBuffer& ARec);
    QStringList columnList() const;

    TVLValueUnitsQDL fUnits;
    TVLCnvValuesQDL fValues;
    TVLCnvTimeText fDateText;
    TVLCnvTimeText fTimeText;
};
