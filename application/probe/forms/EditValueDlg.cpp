/*
 * Asks for one floating-point value in a small modal dialog whose texts, unit, object names and
 * range test come from a TKind record. The four derived classes differ in that record alone; the
 * base class does the layout, the preset, the check and the closing. Execute presets the edit,
 * runs the dialog and hands the entry back on OK. Every way of closing ends in done, which lets
 * result 1 through only when the entry passes.
 */
#include "EditValueDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"
#include "VLEditComp.h"

// The kind is copied into fKind because the derived classes pass a temporary, while done needs
// Accepts and Error long after construction.
TEditValueDlgForm::TEditValueDlgForm(QWidget* parent, const TKind& kind) : QDialog(parent), fKind(kind)
{
    setObjectName(QLatin1String(kind.Name));
    setWindowTitle(kind.Caption);
    auto* top = new QVBoxLayout(this);
    LabelText = ProbeTextLabel(this, kind.Text);
    LabelText->setObjectName(QStringLiteral("LabelText"));
    LabelText->setMinimumWidth(300);
    top->addWidget(LabelText);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(kind.Label, this);
    Edit = new TVLEdit(this);
    Edit->setObjectName(QLatin1String(kind.Edit));
    Edit->SetEditType(etFloat);
    // The buddy makes the & letter in the caption jump to the edit.
    label->setBuddy(Edit);
    row->addWidget(label);
    row->addWidget(Edit);
    row->addWidget(new QLabel(kind.Unit, this));
    row->addStretch();
    top->addLayout(row);
    top->addLayout(ProbeOkCancelRow(this, BtnOK, BtnCancel));
}

void TEditValueDlgForm::SetValue(double value)
{
    Edit->SetFloat(value);
}

double TEditValueDlgForm::Value() const
{
    return Edit->ValueFloat();
}

bool TEditValueDlgForm::Execute(double& value)
{
    SetValue(value);
    // On any other result the caller's value stays as it was.
    if (exec() != 1)
        return false;
    value = Value();
    return true;
}

void TEditValueDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // With the preset selected, the first key typed replaces it.
    Edit->setFocus(Qt::OtherFocusReason);
    Edit->selectAll();
}

void TEditValueDlgForm::done(int result)
{
    // Only OK is checked; cancelling must work with a bad entry too.
    if (result == 1) {
        // FinishInput comes first, so that the text and the number tested are those of the
        // completed entry. An empty edit is refused here, before the range test sees it.
        const bool valid = Edit->FinishInput() && !Edit->text().trimmed().isEmpty();
        if (!valid || !fKind.Accepts(Edit->ValueFloat())) {
            ProbeErrorBox(fKind.Error);
            Edit->setFocus(Qt::OtherFocusReason);
            // Returning without QDialog::done keeps the modal loop running, with the focus back on
            // the entry.
            return;
        }
    }
    QDialog::done(result);
}

namespace {

const QString kInvalid = QStringLiteral("Eingabe ungültig !");

// Zero passes, so a point exactly at the datum can be entered.
bool notNegative(double v)
{
    return v >= 0.0;
}

}  // namespace

TEditROKDlgForm::TEditROKDlgForm(QWidget* parent)
    : TEditValueDlgForm(parent, {"EditROKDlgForm", QStringLiteral("Rohr-Oberkante"),
                                 QStringLiteral("Bitte geben Sie die Höhe der Rohr- Oberkante über Normal-Null ein"),
                                 QStringLiteral("&Höhe ROK über NN."), QStringLiteral("m"), "EditROK", notNegative,
                                 kInvalid})
{
}

TEditGOKDlgForm::TEditGOKDlgForm(QWidget* parent)
    : TEditValueDlgForm(parent, {"EditGOKDlgForm", QStringLiteral("Gelände-Oberkante"),
                                 QStringLiteral("Bitte geben Sie die Höhe der Gelände- Oberkante über Normal-Null ein"),
                                 QStringLiteral("&Höhe GOK über NN."), QStringLiteral("m"), "EditGOK", notNegative,
                                 kInvalid})
{
}

// Both limits belong to the range: 1.0 and 100000.0 are accepted, 0.5 is refused.
TEditDensDlgForm::TEditDensDlgForm(QWidget* parent)
    : TEditValueDlgForm(parent, {"EditDensDlgForm", QStringLiteral("Dichte des Mediums"),
                                 QStringLiteral("Bitte geben Sie die durchschnittliche physikalische Dichte des Mediums "
                                                "(Grundwasser) ein. Der Normalwert beträgt 999,80 kg/m3."),
                                 QStringLiteral("&Dichte des Mediums"), QStringLiteral("kg/m3"), "EditDENS",
                                 [](double v) { return v >= 1.0 && v <= 100000.0; }, kInvalid})
{
}

// The upper limit is excluded: 88.9 is accepted, 89.0 brings the error box.
TEditAngleDlgForm::TEditAngleDlgForm(QWidget* parent)
    : TEditValueDlgForm(parent, {"EditAngleDlgForm", QStringLiteral("Schrägbohrung"),
                                 QStringLiteral("Bitte geben Sie den Neigungswinkel zur Vertikalen an (in Grad). Der "
                                                "Normalwert ist 0."),
                                 QStringLiteral("&Neigungswinkel"), QStringLiteral("Grad"), "EditANGLE",
                                 [](double v) { return v >= 0.0 && v < 89.0; },
                                 QStringLiteral("Der Neigungswinkel muss zwischen 0.0 und 89.0 Grad betragen !")})
{
}
