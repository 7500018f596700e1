// The text export of a probe recording: an optional header that describes the
// recording and lists the columns, one line per exported record (index, date, time,
// time offsets and one value per recorded channel, in the units, level mode, widths,
// separator and fill of its options), and an optional footer.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "VLCnvTextQDL.h"
#include "VLCnvTextCache.h"
#include "VLOptCnvTxtQDL.h"
#include "VLValueEvalQDL.h"

class TVLCnvTxtQDL : public TVLCnvTextQDL {
public:
    TVLCnvTxtQDL();
    ~TVLCnvTxtQDL() override;

    TVLOptCnvTxtQDL fOptions;               // this run's copy of the options
    QString fNameExt = QStringLiteral("TXT");  // extension of the automatic name

protected:
    QString AutoName() const override { return AutoNameQDL(fOptions.FileAutoIdx, fNameExt); }
    bool DstChosen() const override { return !fOptions.FileAuto; }
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }

    QString HeaderTop() const override { return fOptions.HeaderTop; }
    QString HeaderBtn() const override { return fOptions.HeaderBtn; }
    QString Footer() const override { return fOptions.Footer; }
    bool WriteHeader() override;
    void PrepareRun() override;
    void AppendLine(std::string& ALine, const TRecBuffer& ARec) override;

private:
    // How one recorded channel is written, fixed for a run.
    struct TColumn {
        int iChannel;
        TVLValueAskQDL Ask;
        int iLen;
        int iPrec;
        int iTextLen;  // width of a text in place of the value
        const TVLValueTextsQDL* pTexts;
        bool bByRaw;   // the text depends on the raw word alone (no sections)
    };
    QString pad(const QString& AText, int ALen) const;
    // Column texts behind the separator, as the line takes them.
    QByteArray timeColumn(quint32 ASeconds, int AUnit, int ALen, int APrec) const;
    QByteArray channelText(const TColumn& AColumn, quint16 ARaw, quint32 ATime) const;
    QStringList columnList() const;

    std::unique_ptr<TVLValueEvalQDL> fEval;
    std::vector<TColumn> fColumns;
    std::vector<TVLCnvTextMemo> fValueTexts;  // one a column, by raw word
    TVLCnvTimeText fDateText;
    TVLCnvTimeText fTimeText;
    TVLCnvTextMemo fDiffTexts;                // by the seconds since the previous record
    TVLValueUnitsQDL fUnits;    // of the run's options
    TVLValueTextsQDL fTexts;    // pressure, level, temperature, conductivity, pH, redox
    TVLValueTextsQDL fTextsAI;  // analog inputs
    QByteArray fSep;
    QString fFill;
};
