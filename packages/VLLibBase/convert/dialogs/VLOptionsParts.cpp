/*
 * Provides the small controls that the export option dialogs are put together from: unit boxes,
 * coded radio groups, filtered mask fields and number fields with arrows. The boxes and groups
 * show a list position but take and return a stored code, and a code they cannot place falls back
 * to the first entry. The mask field filters what is typed, key by key. The OPT_ functions create
 * ready-made parts, whose Qt parent owns them, and supply shared texts.
 */
#include "VLOptionsParts.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "VLEditComp.h"
#include "VLSetOfPrb.h"
#include "VLUpDown.h"

// ---- unit boxes

TVLUnitBox::TVLUnitBox(QWidget* parent, const char* name, quint8 sensorID) : QComboBox(parent), fSensorID(sensorID)
{
    setObjectName(QLatin1String(name));
    setEditable(false);
    QStringList units;
    // The list order is what SET_IndexOfUnitID and SET_UnitIDOfSensor count in for the same sensor
    // id, so the entries must not be sorted or added to.
    SET_UnitOfSensor(sensorID, units);
    addItems(units);
    setCurrentIndex(0);
}

void TVLUnitBox::SetUnitID(int unitID)
{
    // The range is checked before the cast, because quint8 would wrap: 256 would turn into 0 and
    // -1 into 255, and another unit might be selected. Such ids select the first unit.
    setCurrentIndex(unitID >= 0 && unitID <= 255 ? SET_IndexOfUnitID(fSensorID, quint8(unitID)) : 0);
}

int TVLUnitBox::UnitID() const
{
    // An empty box has the current index -1; qMax turns that into position 0.
    return SET_UnitIDOfSensor(fSensorID, quint8(qMax(0, currentIndex())));
}

TVLTimeUnitBox::TVLTimeUnitBox(QWidget* parent, const char* name) : QComboBox(parent)
{
    setObjectName(QLatin1String(name));
    setEditable(false);
    QStringList units;
    SET_UnitOfTimeLong(units);
    addItems(units);
    setCurrentIndex(0);
}

void TVLTimeUnitBox::SetUnitID(int unitID)
{
    // Time units have ids from 245 to 255. Another id, 244 for example, gives -1 and so the first
    // entry, as does a position beyond the end of the list.
    const int position = unitID >= 245 && unitID <= 255 ? SET_IndexOfTimeUnitID(quint8(unitID)) : -1;
    setCurrentIndex(position >= 0 && position < count() ? position : 0);
}

int TVLTimeUnitBox::UnitID() const
{
    return SET_UnitIDOfTime(quint8(qMax(0, currentIndex())));
}

// ---- radio groups

TVLCodedRadioGroup::TVLCodedRadioGroup(QWidget* parent, const char* name, const QString& title,
                                       const QStringList& items, const QList<int>& codes)
    : QGroupBox(title, parent), fCodes(codes)
{
    setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(this);
    // Button i stands for fCodes[i], so items and codes must have the same order and length. The
    // position is also appended to the object name, as in "PrsMode0".
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(QLatin1String(name) + QString::number(i));
        column->addWidget(b);
        fButtons << b;
    }
    // One button is checked from the start, so Value has a selection to report before SetValue is
    // called.
    SetItemIndex(0);
}

void TVLCodedRadioGroup::SetValue(int code)
{
    // indexOf gives -1 for an unknown code, which qMax turns into the first button. With the codes
    // 0, 2, 3, 4 the code 3 selects position 2, while 1 selects position 0.
    SetItemIndex(qMax(0, int(fCodes.indexOf(code))));
}

int TVLCodedRadioGroup::Value() const
{
    // QList::value returns 0 for a position without a code instead of reading past the list.
    return fCodes.value(qMax(0, ItemIndex()));
}

int TVLCodedRadioGroup::ItemIndex() const
{
    for (int i = 0; i < fButtons.size(); ++i)
        if (fButtons[i]->isChecked())
            return i;
    return -1;
}

void TVLCodedRadioGroup::SetItemIndex(int position)
{
    // A position outside the list gives a null pointer and leaves the selection as it is. Checking
    // a button unchecks the others, since radio buttons with the same parent exclude each other.
    if (QRadioButton* b = fButtons.value(position))
        b->setChecked(true);
}

TVLCodedRadioGroup* OPT_RadioGroup(QWidget* parent, const char* name, const QString& title, const QStringList& items)
{
    // Here the code equals the position, so the order of the items is part of the stored format.
    QList<int> codes;
    for (int i = 0; i < items.size(); ++i)
        codes << i;
    return new TVLCodedRadioGroup(parent, name, title, items, codes);
}

TVLCodedRadioGroup* OPT_PrsModeGroup(QWidget* parent)
{
    // The codes skip 1, so the third entry is stored as 3 and not as 2. Texts and codes must be
    // moved together.
    return new TVLCodedRadioGroup(parent, "PrsMode", QStringLiteral("Ausgabe als"),
                                  {QStringLiteral("&Druck/Pegel ü. Sensor"), QStringLiteral("Abstich bzgl. &ROK"),
                                   QStringLiteral("Abstich bzgl. &GOK"), QStringLiteral("Pegel über &Normal-Null")},
                                  {0, 2, 3, 4});
}

TVLCodedRadioGroup* OPT_AIModeGroup(QWidget* parent)
{
    // The last entry has the code 5; codes 3 and 4 are not offered and would show as the first
    // entry.
    return new TVLCodedRadioGroup(parent, "AIMode", QStringLiteral("Ausgabe als"),
                                  {QStringLiteral("End&wert"), QStringLiteral("Endwert &normiert"),
                                   QStringLiteral("A&bstich bzgl. ROK"), QStringLiteral("A&I-Wert")},
                                  {0, 1, 2, 5});
}

// ---- mask fields

TVLMaskEdit::TVLMaskEdit(QWidget* parent, const char* name, const QString& allowed, bool lowByte)
    : QLineEdit(parent), fAllowed(allowed), fLowByte(lowByte)
{
    setObjectName(QLatin1String(name));
}

void TVLMaskEdit::SetAllowed(const QString& allowed, bool lowByte)
{
    // The new set applies to the keys that follow; text already in the field is not checked again.
    fAllowed = allowed;
    fLowByte = lowByte;
}

bool TVLMaskEdit::Accepts(QChar c) const
{
    if (c == u'\b')
        return true;
    // With fLowByte only the low eight bits are compared: U+012E counts as U+002E, the point, and
    // passes when the point is allowed.
    return fAllowed.contains(fLowByte ? QChar(char16_t(c.unicode() & 0xFF)) : c);
}

void TVLMaskEdit::keyPressEvent(QKeyEvent* e)
{
    // The dialog's own keys go on to it; every other typed character, a control
    // character too, must be in the set.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
        QLineEdit::keyPressEvent(e);
        return;
    default: break;
    }
    // Keys without text, such as the arrow keys, skip the loop and reach QLineEdit as usual.
    const QString typed = e->text();
    for (const QChar c : typed)
        if (!Accepts(c)) {
            // Accepting the event ends it here: the character is neither inserted nor passed on to
            // the parent widget.
            e->accept();
            return;
        }
    QLineEdit::keyPressEvent(e);
}

// ---- number fields

TVLEdit* OPT_NumField(QWidget* parent, const char* name, int min, int max)
{
    // Edit and arrows share this row widget, and the function returns the edit alone. A caller
    // that places the field in a layout must add edit->parentWidget() to keep the two together.
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto* edit = new TVLEdit(row);
    const QString editName = QLatin1String(name);
    edit->setObjectName(editName);
    edit->SetEditType(etInteger);
    edit->setFixedWidth(52);
    auto* arrows = new TVLUpDown(row);
    // The arrows are named after their edit, "EditAILen" giving "UpDownAILen". The copy is needed
    // because remove changes the string it is called on.
    arrows->setObjectName(QStringLiteral("UpDown") + QString(editName).remove(QStringLiteral("Edit")));
    arrows->SetRange(min, max);
    arrows->SetAssociate(edit);
    line->addWidget(edit);
    line->addWidget(arrows);
    line->addStretch(1);
    return edit;
}

TVLUpDown* OPT_UpDownOf(TVLEdit* edit)
{
    // Finds the arrows as a direct child of the row made by OPT_NumField. A null edit, one without
    // a parent or one whose parent has no arrows gives null.
    return edit && edit->parentWidget() ? edit->parentWidget()->findChild<TVLUpDown*>(QString(), Qt::FindDirectChildrenOnly)
                                        : nullptr;
}

// ---- texts

QString OPT_CharPanelText(int code)
{
    // The blank gets a word because it would be invisible on the panel. Codes 33 to 126 show as
    // themselves, 59 as ";", and the rest, 9 for example, as "kein".
    if (code == 32)
        return QStringLiteral("Leer");
    if (code >= 33 && code <= 126)
        return QString(QChar(char16_t(code)));
    return QStringLiteral("kein");
}

QString OPT_TOCSectionNote()
{
    return QStringLiteral("Wenn markiert, werden ältere Abstichwerte mit den damals gültigen Werten berechnet. "
                          "Ansonsten werden alle Werte rückwirkend mit den aktuellen Einstellungen berechnet.");
}

QCheckBox* OPT_TOCSectionBox(QWidget* parent, QBoxLayout* column)
{
    auto* box = new QCheckBox(QStringLiteral("Abstichwerte abschnittsweise berechnen"), parent);
    box->setObjectName(QStringLiteral("CheckBoxTOCSection"));
    // Tool tip and note take their text from the same function, so they cannot drift apart.
    box->setToolTip(OPT_TOCSectionNote());
    auto* note = new QLabel(QStringLiteral("Hinweis: ") + OPT_TOCSectionNote(), parent);
    note->setObjectName(QStringLiteral("LabelTOCSectionNote"));
    note->setWordWrap(true);
    // A wrapping label can shrink to a very narrow, tall column; the minimum width keeps the note
    // readable.
    note->setMinimumWidth(360);
    column->addWidget(box);
    column->addWidget(note);
    // Only the check box is returned; the note stays with the parent and can be found by its
    // object name.
    return box;
}
