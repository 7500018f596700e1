/*
 * Keeps the site values of a TInfo record in step with four label and button pairs. The
 * constructor creates the controls, the Add methods place them in a grid of the form, and ShowInfo
 * fills the labels from the record. Each click handler hands the current value to a single-value
 * dialog and, once that is confirmed, writes the record and refreshes its own label. The handlers
 * and ShowInfo do nothing while Info is null, so a form sets Info first and then calls ShowInfo.
 */
#include "ProbeSiteEdits.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ProbeRecordSetup.h"
#include "VLDecl.h"
#include "VLNumConv.h"
#include "VLTarget.h"

namespace {

const QString kUndefined = QStringLiteral("nicht def.");

QPushButton* button(QWidget* owner, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    // Inside a QDialog a push button is auto-default, so Enter could open a value dialog instead
    // of reaching the form's own default button.
    b->setAutoDefault(false);
    return b;
}

QLabel* valueLabel(QWidget* owner, const char* name)
{
    auto* l = new QLabel(owner);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

// Creates the controls as children of owner but puts them in no layout. A form that leaves out one
// of the Add methods still has those controls as unplaced children.
TProbeSiteEdits::TProbeSiteEdits(QWidget* owner, const TProbeValueDialogs& dialogs, const char* densityLabel)
    : QObject(owner), fDialogs(dialogs), fOwner(owner)
{
    LabelActROK = valueLabel(owner, "LabelActROK");
    LabelActGOK = valueLabel(owner, "LabelActGOK");
    LabelDensity = valueLabel(owner, densityLabel);
    LabelAngle = valueLabel(owner, "LabelAngle");
    BtnROKInput = button(owner, "BtnROKInput", QStringLiteral("&ROK ändern"));
    BtnGOKInput = button(owner, "BtnGOKInput", QStringLiteral("&GOK ändern"));
    BtnDensity = button(owner, "BtnDensEdit", QStringLiteral("&Dichte ändern"));
    BtnAngle = button(owner, "BtnAngle", QStringLiteral("W&inkel ändern"));
    connect(BtnROKInput, &QPushButton::clicked, this, &TProbeSiteEdits::ROKClick);
    connect(BtnGOKInput, &QPushButton::clicked, this, &TProbeSiteEdits::GOKClick);
    connect(BtnDensity, &QPushButton::clicked, this, &TProbeSiteEdits::DensityClick);
    connect(BtnAngle, &QPushButton::clicked, this, &TProbeSiteEdits::AngleClick);
}

void TProbeSiteEdits::AddHeights(QGridLayout* grid, int row)
{
    grid->addWidget(new QLabel(QStringLiteral("Höhe ROK über NN.:"), fOwner), row, 0);
    grid->addWidget(LabelActROK, row, 1);
    grid->addWidget(BtnROKInput, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("Höhe GOK über NN.:"), fOwner), row + 1, 0);
    grid->addWidget(LabelActGOK, row + 1, 1);
    grid->addWidget(BtnGOKInput, row + 1, 2);
}

void TProbeSiteEdits::AddDensity(QGridLayout* grid, int row, const QString& caption)
{
    grid->addWidget(new QLabel(caption, fOwner), row, 0);
    grid->addWidget(LabelDensity, row, 1);
    grid->addWidget(BtnDensity, row, 2);
}

void TProbeSiteEdits::AddAngle(QGridLayout* grid, int row, const QString& caption)
{
    grid->addWidget(new QLabel(caption, fOwner), row, 0);
    grid->addWidget(LabelAngle, row, 1);
    grid->addWidget(BtnAngle, row, 2);
}

// Red marks an inclined well. The caller decides this with the flag, so the colour follows the
// stored hundredths and not the degrees shown.
void TProbeSiteEdits::ShowAngle(double degrees, bool inclined)
{
    LabelAngle->setText(ProbeAngleText(degrees));
    QPalette pal = LabelAngle->palette();
    pal.setColor(QPalette::WindowText, inclined ? QColor(Qt::red) : QColor(Qt::black));
    LabelAngle->setPalette(pal);
}

void TProbeSiteEdits::ShowInfo()
{
    if (!Info)
        return;
    LabelActROK->setText(ProbeHeightText(Info->iROK, Info->iROKUnit, kUndefined));
    LabelActGOK->setText(ProbeHeightText(Info->iGOK, Info->iGOKUnit, kUndefined));
    // The ground height can be entered only after the top of casing has a unit; unit 0 stands for
    // an undefined height.
    BtnGOKInput->setEnabled(Info->iROKUnit != 0);
    LabelDensity->setText(ProbeDensityText(Info->iMediaDensity));
    ShowAngle(Info->dAngle, Info->iAngle != 0);
}

void TProbeSiteEdits::ROKClick()
{
    if (!Info)
        return;
    // The dialog takes m as its starting value and returns the entry in it. On cancel the handler
    // leaves before the record is touched.
    double m = ProbeHeightMetres(Info->iROK, Info->iROKUnit);
    if (!fDialogs.ROK->Execute(m))
        return;
    Info->SetROK(m, UNIT_ID_LVL_M);
    LabelActROK->setText(ProbeHeightText(Info->iROK, Info->iROKUnit, kUndefined));
    BtnGOKInput->setEnabled(true);
}

void TProbeSiteEdits::GOKClick()
{
    if (!Info)
        return;
    // An undefined ground height starts from the top of casing: with ROK at 12.5 m and no GOK the
    // dialog opens at 12.5.
    double m = Info->iGOKUnit != 0 ? ProbeHeightMetres(Info->iGOK, Info->iGOKUnit)
                                   : ProbeHeightMetres(Info->iROK, Info->iROKUnit);
    if (!fDialogs.GOK->Execute(m))
        return;
    Info->SetGOK(m, UNIT_ID_LVL_M);
    LabelActGOK->setText(ProbeHeightText(Info->iGOK, Info->iGOKUnit, kUndefined));
}

void TProbeSiteEdits::DensityClick()
{
    if (!Info)
        return;
    // The record holds the density as thousandths, so a stored 998 is edited as 0.998.
    double d = Info->iMediaDensity / 1000.0;
    if (!fDialogs.Dens->Execute(d))
        return;
    Info->iMediaDensity = ProbeDensityToStored(d);
    // The text comes from the record and not from d, so the label shows the value after rounding
    // and correction.
    LabelDensity->setText(ProbeDensityText(Info->iMediaDensity));
}

void TProbeSiteEdits::AngleClick()
{
    if (!Info)
        return;
    double a = Info->dAngle;
    if (!fDialogs.Angle->Execute(a))
        return;
    Info->dAngle = a;
    // The angle is kept twice, as entered and in whole hundredths: 12.34 degrees gives 1234. An
    // entry such as 0.004 becomes 0 and therefore counts as not inclined.
    Info->iAngle = VL_RoundToInt<qint32>(a * 100.0);
    ShowAngle(a, Info->iAngle != 0);
}
