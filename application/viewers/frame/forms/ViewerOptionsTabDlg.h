// The table options dialog of both viewers: which time columns the value table shows
// with their masks, units and decimals, and per quantity the unit, width and decimals
// of its channel columns. One class for both data families: the probe family's dialog
// adds the Korvan line's rows, the logger family's the page of its analog and digital
// inputs. Each showing starts from the defaults and the stored values of the family's
// key; OK stores the whole record there, Cancel nothing. (The probe program's table
// dialog of other settings holds the plain name.)
#pragma once

#include <QDialog>
#include <QMap>

#include "VLOptTabQDL.h"
#include "VLOptTab_WDLV2.h"
#include "ViewerFileSet.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TViewerOptionsTabDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewerOptionsTabDlgForm(TViewerFamily family, QWidget* parent = nullptr);

    const TViewerFamily Family;
    // The family's record; the other one is not used.
    TVLOptTabQDL DataQDL{};
    TVLOptTab_WDLV2 DataWDL{};

    // The family's settings key.
    QString Key() const;
    // Defaults, then the stored values, into the record and the controls; the time
    // groups enabled as their columns are on; the first page shown.
    void FormShow();
    void SetDefaults();
    void LoadFromRegistry();
    // The controls into the record, then the record into the family's key.
    bool SaveToRegistry();
    void SetData();
    void GetData();
    // Shows the dialog modally and stores on OK; the dialog's result.
    int Execute();

    QSpinBox* Spin(const QString& name) const { return fSpins.value(name, nullptr); }
    QComboBox* Box(const QString& name) const { return fBoxes.value(name, nullptr); }
    QCheckBox* Check(const QString& name) const { return fChecks.value(name, nullptr); }
    QLineEdit* EditDateMask = nullptr;
    QLineEdit* EditTimeMask = nullptr;
    QButtonGroup* PrsMode = nullptr;
    QGroupBox* GroupDate = nullptr;
    QGroupBox* GroupTime = nullptr;
    QGroupBox* GroupDiff = nullptr;
    QGroupBox* GroupOffs = nullptr;
    QTabWidget* CnvPages = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void done(int result) override;

private:
    QWidget* createTimePage();
    QWidget* createSensorPage();
    QWidget* createInputPage();
    QSpinBox* spin(QWidget* parent, const char* name);
    QComboBox* unitBox(QWidget* parent, const char* name, quint8 sensorID);
    QCheckBox* check(QWidget* parent, const char* name, const QString& text);
    void enableGroups();
    template <class R> void setCommon(const R& r);
    template <class R> void getCommon(R& r) const;

    QMap<QString, QSpinBox*> fSpins;
    QMap<QString, QComboBox*> fBoxes;
    QMap<QString, quint8> fBoxKinds;
    QMap<QString, QCheckBox*> fChecks;
};
