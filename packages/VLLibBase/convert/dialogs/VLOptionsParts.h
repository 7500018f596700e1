// The controls the export and value options dialogs are made of: the unit boxes of a
// sensor kind (a list position is a unit code of that kind), the radio groups that store
// codes rather than positions, number fields with their arrows, the date and time mask
// fields that take only the characters of their pattern, and the display of a separator
// or fill character given by its code.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;
class QRadioButton;
class TVLEdit;
class TVLUpDown;

// A drop-down list of the units a sensor kind offers; a list position is the kind's unit
// code at that position. A code the kind does not offer shows (and is then taken as) the
// first unit.
class TVLUnitBox : public QComboBox {
    Q_OBJECT
public:
    TVLUnitBox(QWidget* parent, const char* name, quint8 sensorID);
    quint8 SensorID() const { return fSensorID; }
    void SetUnitID(int unitID);
    int UnitID() const;

private:
    quint8 fSensorID;
};

// The time units seconds to days by their long names; position p is the code 245 + p.
// A code outside them shows seconds.
class TVLTimeUnitBox : public QComboBox {
    Q_OBJECT
public:
    TVLTimeUnitBox(QWidget* parent, const char* name);
    void SetUnitID(int unitID);
    int UnitID() const;
};

// A radio group whose positions stand for codes (the level modes 0, 2, 3, 4): a stored
// code that no position stands for shows the first position, which is then stored.
class TVLCodedRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TVLCodedRadioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items,
                       const QList<int>& codes);
    void SetValue(int code);
    int Value() const;
    int ItemIndex() const;
    void SetItemIndex(int position);
    QRadioButton* Button(int position) const { return fButtons.value(position); }
    int Count() const { return int(fButtons.size()); }

private:
    QList<QRadioButton*> fButtons;
    QList<int> fCodes;
};

// A radio group that stores its position (0 to n-1).
TVLCodedRadioGroup* OPT_RadioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items);

// The level modes of pressure and level channels ("Ausgabe als": 0, 2, 3, 4) and of the
// analog inputs (0, 1, 2, 5).
TVLCodedRadioGroup* OPT_PrsModeGroup(QWidget* parent);
TVLCodedRadioGroup* OPT_AIModeGroup(QWidget* parent);

// A mask field: a typed character outside the allowed set is discarded, backspace is
// always taken. With ALowByte the set is tested with the character code's low byte.
class TVLMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    TVLMaskEdit(QWidget* parent, const char* name, const QString& allowed, bool lowByte = false);
    void SetAllowed(const QString& allowed, bool lowByte);
    const QString& Allowed() const { return fAllowed; }
    bool Accepts(QChar c) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString fAllowed;
    bool fLowByte;
};

// The character sets of the mask fields.
namespace VLMask {
inline const QString DateBlank = QStringLiteral(" ./:cdegmy");
inline const QString DateComma = QStringLiteral(",./:cdegmy");
inline const QString DateBlankComma = QStringLiteral(" ,./:cdegmy");
inline const QString Time = QStringLiteral(",./:hns");
inline const QString TimeBlank = QStringLiteral(" ,./:hns");
}  // namespace VLMask

// A number field (an integer TVLEdit named name) with its arrows (named "UpDown" and the
// name without "Edit") running from min to max, side by side in a row of their own; the
// row is the field's parent widget.
TVLEdit* OPT_NumField(QWidget* parent, const char* name, int min = 0, int max = 100);
// The arrows of a field made by OPT_NumField.
TVLUpDown* OPT_UpDownOf(TVLEdit* edit);

// What the display beside a separator or fill field shows for a character code: "Leer"
// for 32, the character itself for 33 to 126, "kein" for every other code.
QString OPT_CharPanelText(int code);

// The note beside the section-wise depth-to-water check box, also its hint.
QString OPT_TOCSectionNote();
// The check box "Abstichwerte abschnittsweise berechnen" with its note below it, both
// added to column; the check box comes back.
QCheckBox* OPT_TOCSectionBox(QWidget* parent, QBoxLayout* column);
