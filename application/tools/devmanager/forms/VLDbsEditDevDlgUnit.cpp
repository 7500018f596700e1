/*
 * Lets the user enter one device and asks before changed data is accepted. SetData has to run
 * before the dialog is shown: it fills the controls and keeps the starting values, with which
 * BtnOKClick later compares the entries. A wrong serial number keeps the dialog open, while the
 * answer to the question decides between mrOk, mrCancel and going on. GetData reads the controls
 * anew, so it fits after a close with mrOk.
 */
#include "VLDbsEditDevDlgUnit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLUpDown.h"
#include "VLEditComp.h"
#include "VLMessageBox.h"

TVLDbsEditDevDlgForm::TVLDbsEditDevDlgForm(QWidget* owner)
    : TVLFixedForm(owner, "VLDbsEditDevDlgForm", QString::fromUtf8("Neues Gerät anlegen"))
{
    PanelHeader = new QFrame(this);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    // Without this the frame would not paint its own background, and the palette's Window colour
    // would have no effect.
    PanelHeader->setAutoFillBackground(true);
    QPalette header = PanelHeader->palette();
    // The header borrows the selection colours of the current palette, background and text as a
    // pair, so that the text stays readable under another style.
    header.setColor(QPalette::Window, header.color(QPalette::Highlight));
    header.setColor(QPalette::WindowText, header.color(QPalette::HighlightedText));
    PanelHeader->setPalette(header);
    LabelHeader = new QLabel(QString::fromUtf8("Bitte geben Sie mindestens die Seriennumer und den Gerätetyp an. "
                                               "Beide Informationen sind auf den Geräten aufgedruckt."),
                             PanelHeader);
    LabelHeader->setWordWrap(true);
    // The label's font is copied, changed and set again, which keeps its family and size.
    QFont bold = LabelHeader->font();
    bold.setBold(true);
    LabelHeader->setFont(bold);
    (new QVBoxLayout(PanelHeader))->addWidget(LabelHeader);

    EditSerialID = new TVLEdit(this);
    EditSerialID->setObjectName(QStringLiteral("EditSerialID"));
    EditSerialID->SetEditType(etInteger);
    // Five digits hold 65535 but also let 99999 be typed; the number is checked on OK.
    EditSerialID->setMaxLength(5);
    EditSerialID->setFixedWidth(70);
    // Starts with the widest range; a change of type sets the upper end anew. The range limits the
    // steps of the buttons, not the typing.
    SpinSerialID = new TVLUpDown(this, EditSerialID, 1, 65535);
    ComboTypeID = new QComboBox(this);
    ComboTypeID->setObjectName(QStringLiteral("ComboTypeID"));
    ComboTypeID->addItems(DbsDevTypeList());
    EditDescription = new TVLEdit(this);
    EditDescription->setObjectName(QStringLiteral("EditDescription"));
    // WriteDeviceRow cuts at the same two limits, so a text typed within them is stored whole.
    EditDescription->setMaxLength(DBS_DEV_DESC_MAX);
    EditInformation = new TVLEdit(this);
    EditInformation->setObjectName(QStringLiteral("EditInformation"));
    EditInformation->setMaxLength(DBS_DEV_INFO_MAX);
    // The spin range follows the type: the multi-channel loggers count to 4095.
    connect(ComboTypeID, &QComboBox::currentIndexChanged, this,
            [this](int index) { SpinSerialID->SetRange(1, DbsDevSerialMax(DbsDevTypeOfIndex(index))); });

    // Ties each label to its field, so that the letter after "&" moves the focus there.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* serial = new QHBoxLayout;
    serial->setSpacing(0);
    serial->addWidget(EditSerialID);
    serial->addWidget(SpinSerialID);
    serial->addStretch();
    auto* fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("&Seriennummer"), EditSerialID), 0, 0);
    fields->addWidget(label(QString::fromUtf8("&Gerätetyp"), ComboTypeID), 0, 1);
    fields->addLayout(serial, 1, 0);
    fields->addWidget(ComboTypeID, 1, 1);
    fields->addWidget(label(QStringLiteral("&Beschreibung (max. %1 Zeichen)").arg(DBS_DEV_DESC_MAX), EditDescription),
                      2, 0, 1, 2);
    fields->addWidget(EditDescription, 3, 0, 1, 2);
    fields->addWidget(label(QStringLiteral("Gruppe / &Verwendung (max. %1 Zeichen)").arg(DBS_DEV_INFO_MAX),
                            EditInformation),
                      4, 0, 1, 2);
    fields->addWidget(EditInformation, 5, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    // BtnOK exists only after this call, which is why it is connected here and not with the other
    // controls.
    QHBoxLayout* buttons = VLForm_CancelOKRow(this, BtnCancel, BtnOK);
    connect(BtnOK, &QPushButton::clicked, this, &TVLDbsEditDevDlgForm::BtnOKClick);

    auto* main = new QVBoxLayout(this);
    main->addWidget(PanelHeader);
    main->addSpacing(6);
    main->addLayout(fields);
    main->addStretch();
    main->addLayout(buttons);
    setFixedSize(420, 300);
}

void TVLDbsEditDevDlgForm::SetData(bool aNew, const TDbsDev& dev)
{
    const TDbsDevFields f = DbsDevFieldsOf(dev);
    // A type other than the one shown sends currentIndexChanged, which also brings the serial
    // number's spin range into line.
    ComboTypeID->setCurrentIndex(f.TypeIndex);
    EditSerialID->setText(f.Serial);
    EditDescription->setText(f.Desc);
    EditInformation->setText(f.Info);
    setWindowTitle(aNew ? QString::fromUtf8("Neues Gerät anlegen") : QString::fromUtf8("Gerätedaten ansehen/bearbeiten"));
    // Kept as a number, not as text, so that a serial typed another way but with the same value is
    // no change.
    iBakSerialID = dev.SerialID;
    // Holds the position in the type list, not the device's TypeID; BtnOKClick compares it with a
    // list position too.
    iBakTypeID = f.TypeIndex;
    // Taken from the field texts and not from dev, since texts from the controls are compared with
    // them later.
    sBakDesc = f.Desc;
    sBakInfo = f.Info;
    EditSerialID->setFocus();
}

TDbsDevFields TVLDbsEditDevDlgForm::Fields() const
{
    // The order has to match the members of TDbsDevFields: list position, serial, description,
    // information.
    return {ComboTypeID->currentIndex(), EditSerialID->text(), EditDescription->text(), EditInformation->text()};
}

TDbsDev TVLDbsEditDevDlgForm::GetData() const
{
    return DbsDevFromFields(Fields());
}

void TVLDbsEditDevDlgForm::BtnOKClick()
{
    // Read once, so that check, conversion and comparison all see the same entries.
    const TDbsDevFields f = Fields();
    const QString wrong = DbsCheckDevSerial(f);
    // An empty text means the serial number passed. Otherwise the text is shown and the focus
    // returns to the serial field, with the dialog still open.
    if (!wrong.isEmpty()) {
        VLMessageDlg(wrong, mtError, {mbOK}, 0);
        EditSerialID->setFocus();
        return;
    }
    const TDbsDev d = DbsDevFromFields(f);
    // One difference is enough: serial 12 turned into 13 leads to the question, while a value
    // changed and then typed back does not.
    const bool changed = d.SerialID != iBakSerialID || f.TypeIndex != iBakTypeID || f.Desc != sBakDesc ||
                         f.Info != sBakInfo;
    // Unchanged data closes without the question, but still with mrOk, so the caller goes on as
    // after any OK.
    if (!changed) {
        done(mrOk);
        return;
    }
    switch (VLMessageDlg(QString::fromUtf8("Die Daten wurden geändert !\r\nWollen Sie die Änderungen in die "
                                           "Datenbank übernehmen ?"),
                         mtConfirmation, {mbYes, mbNo, mbCancel}, 0)) {
    // Only Yes lets Execute copy the values to its caller.
    case mrYes:
        done(mrOk);
        break;
    // No counts as a cancel: the dialog closes, the entries are dropped and the caller's device
    // stays as it was.
    case mrNo:
        done(mrCancel);
        break;
    default:
        break;  // the dialog stays open
    }
}
