// The text export of a multi-channel logger recording: an optional header that describes
// the recording and lists the columns, one line per exported record (number, date, time,
// time offsets, a value per probe channel, analog and digital input, in the units, level
// mode, widths, separator and fill of its options) and an optional footer. The times are
// the stored ones, also for a logger that records in UTC.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "VLCnvTextCache.h"
#include "VLCnvTextWDL.h"
#include "VLOptCnvTxtWDL.h"
#include "VLValueEvalWDL.h"

class TVLCnvTxtWDL : public TVLCnvTextWDL {
public:
    TVLCnvTxtWDL();
    ~TVLCnvTxtWDL() override;

    TVLOptCnvTxtWDL fOptions;  // this run's copy of the options

protected:
    void BuildPad(TVLPad_WDLV2& APad) override { RecToPad(false, *fTarget, APad, fOptions); }
    QString AutoName() const override;
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    QString HeaderTop() const override { return fOptions.HeaderTop; }
    QString HeaderBtn() const override { return fOptions.HeaderBtn; }
    QString Footer() const override { return fOptions.Footer; }
    bool WriteHeader() override;
    void PrepareRun() override;
    void AppendLine(std::string& ALine, const TValueRecWDL& ARec) override;

private:
    // Texts of one column behind the separator, as the line takes them.
    QByteArray indexText(const TVLPadItemWDL& AItem) const;
    QByteArray secondsText(const TVLPadItemWDL& AItem, quint32 ASeconds) const;
    QByteArray valueText(const TVLPadItemWDL& AItem, const TValueRecWDL& ARec, int32_t ARaw) const;
    QString cutAndPad(const QString& AText, const TVLPadItemWDL& AItem) const;
    QStringList columnList() const;

    TVLValueEvalWDL fEval;
    std::vector<TVLCnvTextMemo> fMemos;  // one an item: values by raw word, differences by seconds
    std::vector<TVLCnvTimeText> fTimes;  // one an item: dates and times
    QByteArray fSep;
    QString fFill;   // of the value columns: none below 32
    QChar fFillNum;  // of the number and time columns: a blank below 32
};
