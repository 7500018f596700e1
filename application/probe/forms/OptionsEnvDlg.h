// The program options dialog of the probe programs: connection at start, automatic
// read-out with its interval, packet size and highest speed, and the automatic
// conversion after a read-out with its one target format, the user formats being the
// "*.LFW" files of the setup folder. The caller sets it from the options object, shows
// it and on OK takes the options back and stores them.
#pragma once

#include <QString>
#include <vector>

#include "ProbeDialog.h"
#include "VLCnvIniFile.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TOptionsEnv;
class TVLEdit;

class TOptionsEnvDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    // withReadInterval: the program has the read interval (the two-channel probe's has
    // none).
    explicit TOptionsEnvDlgForm(QWidget* parent = nullptr, bool withReadInterval = true);

    // The controls from the options; the user formats of setupFolder listed anew.
    void SetData(const TOptionsEnv& options, const QString& setupFolder);
    // The options from the controls.
    void GetData(TOptionsEnv& options) const;
    // Lists the user formats of the folder ("NAME.LFW - format name").
    void UpdateFileBox(const QString& setupFolder, int selected);

    QTabWidget* PageControl = nullptr;
    QCheckBox* CheckBoxAutoContact = nullptr;
    QCheckBox* CheckBoxAutoRead = nullptr;
    QLabel* LabelReadInterval = nullptr;
    TVLEdit* EditReadInterval = nullptr;
    QButtonGroup* RadioPktsize = nullptr;
    QButtonGroup* MaxBaudGroup = nullptr;
    QCheckBox* CheckBoxAutoConvert = nullptr;
    QRadioButton* RadioTxt = nullptr;
    QRadioButton* RadioLmx = nullptr;
    QRadioButton* RadioXls = nullptr;
    QRadioButton* RadioHPC = nullptr;
    QRadioButton* RadioUsr = nullptr;
    QComboBox* UsrFileBox = nullptr;

    QString fFormatPath;  // the setup folder, ending in "/"
    std::vector<TVLCnvIniListItem> fIniFileList;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormatClicked();
    bool fWithReadInterval;
};
