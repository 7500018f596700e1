// The transfer-format export of a probe recording for the water-information system:
// a descriptive header (site, reference heights, depth-to-water reference, probe,
// channels, range, column list) and one semicolon-terminated line per exported record
// with date, time and one value per recorded channel, decimal comma; levels are always
// depth to water below the top of casing, so a device without a depth-to-water
// reference is not exported (code 21). A value that cannot be given is "-".
#pragma once

#include <QString>
#include <QStringList>

#include "VLCnvTextQDL.h"
#include "VLCnvTextCache.h"
#include "VLCnvValuesQDL.h"
#include "VLOptCnvLmxQDL.h"

class TVLCnvLmxQDL : public TVLCnvTextQDL {
public:
    TVLCnvLmxQDL();
    ~TVLCnvLmxQDL() override;

    TVLOptCnvLmxQDL fOptions;  // this run's copy of the options

protected:
    int CheckDevice() override;
    QString AutoName() const override;
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    bool WriteHeader() override;
    void PrepareRun() override;
    void AppendLine(std::string& ALine, const TRecBuffer& ARec) override;

private:
    QStringList columnList() const;

    TVLValueUnitsQDL fUnits;
    TVLCnvValuesQDL fValues;
    TVLCnvTimeText fDateText;
    TVLCnvTimeText fTimeText;
};
