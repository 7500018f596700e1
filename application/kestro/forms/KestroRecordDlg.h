// The recording wizard of the two-channel probe: the probe program's wizard on eight
// pages (measuring field, point, its heights, recording name, interval, start and
// stop, compatibility, the wait). Both channels are always recorded at a fixed
// interval into ring memory; there are no channels, tables, storage, density or angle
// to choose. Intervals go from one minute to 12 hours, or to two weeks on a probe
// that takes the 14-day interval; firmware before 4005 takes no stop. The write
// record is not emptied first: what the wizard does not write stays as it was.
#pragma once

#include <vector>

#include "KestroDelta.h"
#include "RecordDlg.h"
#include "VLTarget.h"

class QLabel;

class TKestroRecordDlgForm : public TRecordDlgForm {
    Q_OBJECT
public:
    enum TKestroPage {
        KPageProject = 0,
        KPagePoint = 1,
        KPageSite = 2,
        KPageName = 3,
        KPageDelta = 4,
        KPageTimes = 5,
        KPageV7x = 6,
        KPageWait = 7,
    };

    TKestroRecordDlgForm(QWidget* parent, const TProbeValueDialogs& dialogs, TRecordWrnDlgForm* confirmation,
                         TVLTickerFactory tickers = VLMakeQtTicker);

    // The interval in seconds; below one minute it is one minute.
    qint64 GetDelta() const override;

    // Set by the preparation: the firmware takes no stop moment.
    bool IsOldVersion = false;
    QLabel* LabelWarning = nullptr;

public slots:
    // Any end but OK leaves the write record as it was when the wizard was shown.
    void done(int result) override;

protected:
    void FormShow() override;
    void LoadFromRegistry() override;
    void SaveToRegistry() override;
    void Prepare() override;
    void NextClick() override;
    void PrevClick() override;
    bool TimeIsValid() override;
    void SaveToQDL() override;

private:
    bool FourteenDays() const;

    std::vector<TKestroDeltaUnit> fUnits;
    TTargetData fBefore;
};
