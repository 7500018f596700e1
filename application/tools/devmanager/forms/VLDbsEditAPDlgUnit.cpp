/*
 * Lets the user enter one access point, carrying the contents of the controls as TDbsAPFields,
 * still in text form. SetDataForNew or SetDataForEdit has to run before the dialog is shown, as
 * they fill the controls and enable one of the two ways. ChooseSerial and ChooseTcpIp serve this
 * filling as well as the radio buttons, so the enabled fields match the chosen button. OK checks
 * the texts before the dialog closes; GetData then converts them.
 */
#include "VLDbsEditAPDlgUnit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "VLUpDown.h"
#include "VLEditComp.h"
#include "VLMessageBox.h"

namespace {

TVLEdit* NumberField(QWidget* parent, const QString& name, int width)
{
    auto* e = new TVLEdit(parent);
    e->setObjectName(name);
    // Sets the kind of input, not a range; numbers that are too large are a matter for the check
    // on OK.
    e->SetEditType(etInteger);
    e->setFixedWidth(width);
    return e;
}

TVLEdit* TextField(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new TVLEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

}  // namespace

TVLDbsEditAPDlgForm::TVLDbsEditAPDlgForm(QWidget* owner)
    : TVLFixedForm(owner, "VLDbsEditAPDlgForm", QStringLiteral("Neue Verbindung anlegen"))
{

    GroupAccess = new QGroupBox(QStringLiteral("Art der Verbindung"), this);
    // Both radio buttons have GroupAccess as parent, which makes them exclude each other without a
    // button group.
    RadioCOM = new QRadioButton(QStringLiteral("Lokale RS232/&USB Verbindung"), GroupAccess);
    RadioCOM->setObjectName(QStringLiteral("RadioCOM"));
    ComboCOM = new QComboBox(GroupAccess);
    ComboCOM->setObjectName(QStringLiteral("ComboCOM"));
    ComboCOM->addItems(DbsAPComList());
    ComboCOM->setMaxVisibleItems(17);
    RadioTCPIP = new QRadioButton(QStringLiteral("&TCP/IP"), GroupAccess);
    RadioTCPIP->setObjectName(QStringLiteral("RadioTCPIP"));
    auto* labelIP = new QLabel(QStringLiteral("&IP-Adresse"), GroupAccess);
    auto* labelPort = new QLabel(QStringLiteral("&Port"), GroupAccess);
    auto* address = new QHBoxLayout;
    address->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        EditIP[size_t(i)] = NumberField(GroupAccess, QStringLiteral("EditIP%1").arg(i), 38);
        // Three digits still let 999 be typed; the 0 to 255 below bounds the steps of the buttons.
        EditIP[size_t(i)]->setMaxLength(3);
        fSpinIP[size_t(i)] = new TVLUpDown(GroupAccess, EditIP[size_t(i)], 0, 255);
        if (i > 0)
            address->addWidget(new QLabel(QStringLiteral("."), GroupAccess));
        address->addWidget(EditIP[size_t(i)]);
        address->addWidget(fSpinIP[size_t(i)]);
    }
    address->addStretch();
    // The label's shortcut leads to the first of the four parts.
    labelIP->setBuddy(EditIP[0]);
    EditPort = NumberField(GroupAccess, QStringLiteral("EditPort"), 60);
    // Five digits are enough for the highest port, 65535.
    EditPort->setMaxLength(5);
    labelPort->setBuddy(EditPort);
    auto* access = new QGridLayout(GroupAccess);
    access->addWidget(RadioCOM, 0, 0, 1, 2);
    access->addWidget(ComboCOM, 1, 1, Qt::AlignLeft);
    access->addWidget(RadioTCPIP, 2, 0, 1, 2);
    access->addWidget(labelIP, 3, 1);
    access->addLayout(address, 4, 1);
    access->addWidget(labelPort, 5, 1);
    access->addWidget(EditPort, 6, 1, Qt::AlignLeft);
    access->setColumnMinimumWidth(0, 16);
    access->setColumnStretch(1, 1);
    // The clicked signal comes from the user, not from setChecked, so the setChecked calls in the
    // two slots do not start them again.
    connect(RadioCOM, &QRadioButton::clicked, this, &TVLDbsEditAPDlgForm::ChooseSerial);
    connect(RadioTCPIP, &QRadioButton::clicked, this, &TVLDbsEditAPDlgForm::ChooseTcpIp);

    GroupData = new QGroupBox(QStringLiteral("Allgemeine Daten"), this);
    // The same limit at which WriteAPRow cuts the text, so what can be typed here is stored whole.
    EditInformation = TextField(GroupData, "EditInformation", DBS_AP_TEXT_MAX);
    EditLocation = TextField(GroupData, "EditLocation", DBS_AP_TEXT_MAX);
    auto* labelInfo = new QLabel(QStringLiteral("&Beschreibung"), GroupData);
    labelInfo->setBuddy(EditInformation);
    auto* labelLoc = new QLabel(QStringLiteral("&Name / Messtelle / Verwendung"), GroupData);
    labelLoc->setBuddy(EditLocation);
    auto* data = new QVBoxLayout(GroupData);
    data->addWidget(labelInfo);
    data->addWidget(EditInformation);
    data->addWidget(labelLoc);
    data->addWidget(EditLocation);

    // This call sets BtnCancel and BtnOK, so the connection to BtnOK has to come after it.
    QHBoxLayout* buttons = VLForm_CancelOKRow(this, BtnCancel, BtnOK);
    connect(BtnOK, &QPushButton::clicked, this, &TVLDbsEditAPDlgForm::BtnOKClick);

    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupAccess);
    main->addWidget(GroupData);
    main->addStretch();
    main->addLayout(buttons);
    setFixedSize(400, 430);
}

void TVLDbsEditAPDlgForm::DisableAll()
{
    // The radio buttons stay enabled, so the user can still pick a way; a Choose method follows to
    // enable its fields.
    for (TVLEdit* e : EditIP)
        e->setEnabled(false);
    for (TVLUpDown* s : fSpinIP)
        s->setEnabled(false);
    EditPort->setEnabled(false);
    ComboCOM->setEnabled(false);
}

void TVLDbsEditAPDlgForm::ChooseSerial()
{
    DisableAll();
    // Already so after a click, but needed when SetFields calls this.
    RadioCOM->setChecked(true);
    ComboCOM->setEnabled(true);
    ComboCOM->setFocus();
}

void TVLDbsEditAPDlgForm::ChooseTcpIp()
{
    // Starting from everything disabled means that only the fields of this way need to be enabled,
    // whichever way was active before.
    DisableAll();
    RadioTCPIP->setChecked(true);
    for (TVLEdit* e : EditIP)
        e->setEnabled(true);
    for (TVLUpDown* s : fSpinIP)
        s->setEnabled(true);
    EditPort->setEnabled(true);
    EditIP[0]->setFocus();
}

void TVLDbsEditAPDlgForm::SetFields(const TDbsAPFields& f)
{
    DisableAll();
    ComboCOM->setCurrentIndex(f.ComIndex);
    // The address is filled in even for a serial access point, so a change to TCP/IP shows what
    // the fields record holds.
    for (int i = 0; i < 4; ++i)
        EditIP[size_t(i)]->setText(f.IPParts[size_t(i)]);
    EditPort->setText(f.Port);
    // The chosen way also takes the focus: the COM list or the first address part.
    if (f.TcpIp)
        ChooseTcpIp();
    else
        ChooseSerial();
    EditInformation->setText(f.Info);
    EditLocation->setText(f.Loc);
}

void TVLDbsEditAPDlgForm::SetDataForNew()
{
    setWindowTitle(QStringLiteral("Neue Verbindung anlegen"));
    SetFields(DbsAPFieldsForNew());
}

void TVLDbsEditAPDlgForm::SetDataForEdit(const TDbsAP& ap)
{
    setWindowTitle(QStringLiteral("Verbindung ansehen/bearbeiten"));
    SetFields(DbsAPFieldsForEdit(ap));
}

TDbsAPFields TVLDbsEditAPDlgForm::Fields() const
{
    TDbsAPFields f;
    f.TcpIp = RadioTCPIP->isChecked();
    // A combo box without a selection reports -1, which becomes the first entry here.
    f.ComIndex = qMax(0, ComboCOM->currentIndex());
    // Texts of disabled fields are read too; TcpIp tells which way counts.
    for (int i = 0; i < 4; ++i)
        f.IPParts[size_t(i)] = EditIP[size_t(i)]->text();
    f.Port = EditPort->text();
    f.Info = EditInformation->text();
    f.Loc = EditLocation->text();
    return f;
}

TDbsAP TVLDbsEditAPDlgForm::GetData() const
{
    return DbsAPFromFields(Fields());
}

void TVLDbsEditAPDlgForm::BtnOKClick()
{
    // The check works on the texts as typed, before any conversion to numbers.
    const TDbsAPCheck check = DbsCheckAPFields(Fields());
    if (!check.Ok()) {
        // After the message the focus goes to the wrong field: the port, or the address part that
        // IPIndex names, so 2 means the third part. The return keeps the dialog open with all
        // entries.
        VLMessageDlg(check.Message, mtError, {mbOK}, 0);
        (check.Field == TDbsAPCheck::Port ? EditPort : EditIP[size_t(check.IPIndex)])->setFocus();
        return;
    }
    done(mrOk);
}
