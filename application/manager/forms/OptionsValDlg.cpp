/*
 * Edits a TOptionsVal record through seven equal rows, each a unit box and a field for the
 * decimals. A table in the constructor builds the rows and records in fRows which record fields
 * belong to which controls. Data is the shared state: showEvent copies it into the controls, and
 * done copies the controls back and saves it when the dialog is accepted. Data therefore has to be
 * filled, by SetDefaults or LoadFromRegistry, before the dialog is shown.
 */
#include "OptionsValDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ManagerVkDecl.h"
#include "VLEditComp.h"
#include "VLOptionsParts.h"
#include "VLUpDown.h"

TOptionsValDlgForm::TOptionsValDlgForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("OptionsValDlgForm"));
    setWindowTitle(QStringLiteral("Einstellungen Messwertanzeige"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupVal"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Einheiten"), group), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Auflösung"), group), 0, 2);
    // One table line holds all that differs between the rows. The member pointers say which public
    // control member and which record field a row serves, so a single loop can build all of them.
    struct TDef {
        const char* Caption;
        const char* Box;
        const char* Edit;
        const char* UpDown;
        quint8 Sensor;
        TVLUnitBox* TOptionsValDlgForm::*BoxMember;
        TVLEdit* TOptionsValDlgForm::*EditMember;
        qint32 TOptionsVal::*Unit;
        qint32 TOptionsVal::*Comma;
    };
    // The count 7 also stands in the loop below and in the size of fRows; a further quantity means
    // changing all three.
    const TDef defs[7] = {
        {"&Druck / Pegel", "UnitBoxPrs", "EditPrsComma", "UpDownPrs", 16, &TOptionsValDlgForm::UnitBoxPrs,
         &TOptionsValDlgForm::EditPrsComma, &TOptionsVal::UnitPrs, &TOptionsVal::CommaPrs},
        {"&Temperatur", "UnitBoxTmp", "EditTmpComma", "UpDownTmp", 48, &TOptionsValDlgForm::UnitBoxTmp,
         &TOptionsValDlgForm::EditTmpComma, &TOptionsVal::UnitTmp, &TOptionsVal::CommaTmp},
        {"&Leitfähigkeit", "UnitBoxCnd", "EditCndComma", "UpDownCnd", 64, &TOptionsValDlgForm::UnitBoxCnd,
         &TOptionsValDlgForm::EditCndComma, &TOptionsVal::UnitCnd, &TOptionsVal::CommaCnd},
        {"&PH-Wert", "UnitBoxPhv", "EditPhvComma", "UpDownPhV", 80, &TOptionsValDlgForm::UnitBoxPhv,
         &TOptionsValDlgForm::EditPhvComma, &TOptionsVal::UnitPhV, &TOptionsVal::CommaPhV},
        {"&Redox", "UnitBoxRdx", "EditRdxComma", "UpDownRdx", 96, &TOptionsValDlgForm::UnitBoxRdx,
         &TOptionsValDlgForm::EditRdxComma, &TOptionsVal::UnitRdx, &TOptionsVal::CommaRdx},
        {"&Analog 0-20mA", "UnitBoxAmp", "EditAmpComma", "UpDownAmp", 224, &TOptionsValDlgForm::UnitBoxAmp,
         &TOptionsValDlgForm::EditAmpComma, &TOptionsVal::UnitAmp, &TOptionsVal::CommaAmp},
        {"Analog 0-5&V", "UnitBoxVlt", "EditVltComma", "UpDownVlt", 232, &TOptionsValDlgForm::UnitBoxVlt,
         &TOptionsValDlgForm::EditVltComma, &TOptionsVal::UnitVlt, &TOptionsVal::CommaVlt},
    };
    for (int i = 0; i < 7; ++i) {
        const TDef& d = defs[i];
        auto* box = new TVLUnitBox(group, d.Box, d.Sensor);
        TVLEdit* edit = OPT_NumField(group, d.Edit);
        OPT_UpDownOf(edit)->setObjectName(QLatin1String(d.UpDown));
        auto* caption = new QLabel(QString::fromUtf8(d.Caption), group);
        caption->setBuddy(box);
        grid->addWidget(caption, i + 1, 0);
        grid->addWidget(box, i + 1, 1);
        // The grid takes the edit's parent, not the edit itself: adding the edit would move it
        // into the group box and part it from whatever shares that parent.
        grid->addWidget(edit->parentWidget(), i + 1, 2);
        this->*d.BoxMember = box;
        this->*d.EditMember = edit;
        fRows[i] = {box, edit, d.Unit, d.Comma};
    }

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Without this the button would become the default while it has the focus, and Enter would
    // cancel instead of confirming.
    BtnCancel->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    auto* main = new QVBoxLayout(this);
    // Ties the dialog to the size its contents ask for, so the operator can't resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    main->addWidget(group);
    main->addLayout(buttons);
}

// The leading :: picks the free function; a plain call would find this method, which takes no
// argument.
void TOptionsValDlgForm::SetDefaults()
{
    ::SetDefaults(Data);
}

void TOptionsValDlgForm::LoadFromRegistry()
{
    ::LoadFromRegistry(QString(VLMng::KeyManager), Data);
}

bool TOptionsValDlgForm::SaveToRegistry() const
{
    return ::SaveToRegistry(QString(VLMng::KeyManager), Data);
}

// Refills the controls from Data at each show by the program, so entries left from a cancelled
// session vanish. Spontaneous events come from the window system, for example on restoring a
// minimised window, and are skipped to keep what the operator has typed.
void TOptionsValDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    for (const TRow& r : fRows) {
        r.Box->SetUnitID(Data.*r.Unit);
        r.Edit->SetInteger(Data.*r.Comma);
    }
    UnitBoxPrs->setFocus();
}

// Both buttons and reject end here. All edits are checked before the first field is written, so a
// failed check leaves Data untouched and the dialog open. Any result other than Accepted skips
// both the check and the record.
void TOptionsValDlgForm::done(int r)
{
    if (r == QDialog::Accepted) {
        if (!VLEditsValid(this))
            return;
        for (const TRow& row : fRows) {
            Data.*row.Unit = row.Box->UnitID();
            Data.*row.Comma = row.Edit->ValueInteger();
        }
        SaveToRegistry();
    }
    QDialog::done(r);
}

// Qt calls this on Escape and on the window's close button. Passing 2 gives them the same result
// as Abbruch, so callers see 2 after a cancel, not QDialog::Rejected, which is 0.
void TOptionsValDlgForm::reject()
{
    done(2);
}
