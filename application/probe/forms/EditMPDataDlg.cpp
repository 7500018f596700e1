/*
 * Builds a three-page wizard for the heights, the water density and the borehole angle of one
 * measuring point, and runs it on a target's site record. Execute copies the read side's record to
 * the write side, lends that copy to the Site edits for the time of the modal loop and returns 1
 * or 2. NextClick and PrevClick walk the pages one step at a time and keep the Prev, Next and OK
 * buttons in step with the page shown. OK appears on the last page, so the operator passes all
 * three pages before accepting.
 */
#include "EditMPDataDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ProbeRecordSetup.h"
#include "ProbeSiteEdits.h"
#include "VLCodePage.h"
#include "VLTarget.h"

TEditMPDataDlgForm::TEditMPDataDlgForm(QWidget* parent, const TProbeValueDialogs& dialogs)
    : TProbeWizard(parent, "EditMPDataDlgForm", QStringLiteral("Daten der Messstelle ändern"))
{
    // Site must exist before the pages are filled, because AddHeights, AddDensity and AddAngle
    // below put its controls into each page's grid.
    Site = new TProbeSiteEdits(this, dialogs, "LabelDensity");
    Site->BtnDensity->setObjectName(QStringLiteral("BtnDensity"));
    // The order of the AddPage calls fixes the page numbers: Pages->widget(0) to widget(2) here
    // and the ShowPage calls further down count on heights, density, angle.
    QVBoxLayout* p0 = AddPage("ROKundGOK", QStringLiteral("ROKundGOK"), QStringLiteral("Daten der Messtelle"),
                              QStringLiteral("Bitte geben Sie die Höhe der Rohr-Oberkante (ROK) und der Geländeoberkante "
                                             "(GOK) über Normal-Null (NN) ein"));
    auto* g0 = new QGridLayout;
    Site->AddHeights(g0, 0);
    p0->addLayout(g0);
    p0->addWidget(ProbeTextLabel(Pages->widget(0), QStringLiteral("Hinweis: Diese Werte werden bei der Pegelmessung\r\n"
                                                                  " zur Berechnung des Pegelstandes über Normal-Null\r\n"
                                                                  " benötigt.")));
    p0->addStretch();

    QVBoxLayout* p1 = AddPage("Dichte", QStringLiteral("Dichte"), QStringLiteral("Dichte des Grundwassers"),
                              QStringLiteral("Bitte geben Sie die Dichte des Grundwassers ein,\r\n wenn diese nicht dem "
                                             "Standardwert entspricht."));
    auto* g1 = new QGridLayout;
    Site->AddDensity(g1, 0, QStringLiteral("Mittlere Dichte"));
    p1->addLayout(g1);
    p1->addWidget(ProbeTextLabel(
        Pages->widget(1), QStringLiteral("Hinweis: Dieser Wert ist zur Umrechnung von Druck\r\nwerten in Pegelstände (m) "
                                         "erforderlich. Unter bestimm\r\nten Umständen, z.B. hoher Nitratgehalt oder Öl "
                                         "im\r\nGrundwasser, kann die Dichte vom Normalwert\r\n(998,80 kg pro Kubikmeter "
                                         "bei 10 Grad C.) abweichen.")));
    p1->addWidget(ProbeTextLabel(Pages->widget(1), QStringLiteral("Bei Änderung der Dichte muss anschließend der "
                                                                  "Abstich neu definiert werden.")));
    p1->addStretch();

    QVBoxLayout* p2 = AddPage("Neigungswinkel", QStringLiteral("Neigungswinkel"),
                              QStringLiteral("Neigungswinkel bei Schrägbohrung"),
                              QStringLiteral("Bitte geben Sie den Neigungswinkel der Bohrung relativ zur Vertikalen ein "
                                             "(0 bis 90 Grad)"));
    auto* g2 = new QGridLayout;
    Site->AddAngle(g2, 0, QStringLiteral("Neigungswinkel"));
    p2->addLayout(g2);
    p2->addWidget(ProbeTextLabel(Pages->widget(2), QStringLiteral("Hinweis: Bei Eingabe eines Winkels von mehr als 0.0 "
                                                                  "Grad werden alle angezeigten Pegelwerte auf die "
                                                                  "geneigte Bohrlochgeometrie umgerechnet. Der Abstich "
                                                                  "muss anschließend neu definiert werden.")));
    p2->addStretch();
    // The 1 given to done comes back from exec, and Execute tests for it.
    connect(AddOKButton(QStringLiteral("O&K")), &QPushButton::clicked, this, [this] { done(1); });
    setMinimumWidth(460);
}

int TEditMPDataDlgForm::Execute(TVLTarget& target)
{
    const TInfo& read = target.READ.INFO;
    setWindowTitle(QStringLiteral("Daten der Messstelle ") + CP_ToUnicode(read.sMPName) + QStringLiteral(" ändern"));
    // The form can be run again after ending on the last page, where Next is hidden and OK shown,
    // so the buttons are put back to the state of page 0 first.
    BtnPrev->setEnabled(false);
    BtnOK->hide();
    BtnNext->show();
    BtnNext->setEnabled(true);
    // The whole record is copied, so what the operator leaves alone keeps the value read from the
    // probe. Whatever stood in WRITE.INFO before is lost, also when the dialog is cancelled.
    target.WRITE.INFO = read;
    // The probe keeps the unit with the number: a height reported in another unit is
    // sent back as its value in 0.1 mm under the unit code 32.
    ProbeHeightsToBase(target.WRITE.INFO);
    // Site works on the caller's record through this pointer, so it has to be set before ShowInfo
    // fills the controls.
    Site->Info = &target.WRITE.INFO;
    Site->ShowInfo();
    ShowPage(0);
    Site->BtnROKInput->setFocus();
    const int result = exec();
    // The target belongs to the caller and may go after this call, so the pointer is not kept
    // beyond the modal loop.
    Site->Info = nullptr;
    // Every result other than 1 is reported as 2. Nothing is rolled back in that case, so a caller
    // should send the record on 1 alone.
    return result == 1 ? 1 : 2;
}

void TEditMPDataDlgForm::NextClick()
{
    if (Page() == 0) {
        ShowPage(1);
        BtnPrev->setEnabled(true);
        Site->BtnDensity->setFocus();
    } else if (Page() == 1) {
        ShowPage(2);
        BtnPrev->setEnabled(true);
        // The last page swaps Next for OK and makes OK the default button, so Enter now accepts
        // instead of paging on.
        BtnNext->hide();
        BtnOK->show();
        BtnOK->setEnabled(true);
        BtnOK->setDefault(true);
        Site->BtnAngle->setFocus();
    }
}

void TEditMPDataDlgForm::PrevClick()
{
    if (Page() == 1) {
        ShowPage(0);
        BtnPrev->setEnabled(false);
        Site->BtnROKInput->setFocus();
    } else if (Page() == 2) {
        // Leaving the last page undoes the swap made in NextClick. Prev stays enabled, as page 1
        // still has a page before it.
        ShowPage(1);
        BtnOK->hide();
        BtnNext->show();
        BtnNext->setEnabled(true);
        BtnNext->setDefault(true);
        Site->BtnDensity->setFocus();
    }
}
