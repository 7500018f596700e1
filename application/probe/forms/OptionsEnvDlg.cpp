/*
 * Moves the program options between a TOptionsEnv object and the controls of a two-page dialog.
 * SetData fills the controls and lists the user format files, GetData reads everything back, and
 * the dialog itself stores nothing. The combo box and fIniFileList run in parallel, row for row,
 * and GetData relies on that to find the path of the chosen file. SetData belongs before the
 * dialog is shown, because showEvent derives the state of the file box from the format radio
 * buttons.
 */
#include "OptionsEnvDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "OptionsEnv.h"
#include "ProbeDecl.h"
#include "VLEditComp.h"
#include "VLMessageBox.h"

namespace {

// Fills box with one radio button per caption and numbers them from 0 in caption order. These ids
// are what GetData writes to the options, so reordering the captions would change the meaning of
// stored settings. The object names are the prefix plus the id, such as "MaxBaud4" for the fifth
// speed.
QButtonGroup* radios(QGroupBox* box, const QStringList& captions, const char* prefix)
{
    auto* group = new QButtonGroup(box);
    auto* l = new QVBoxLayout(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions.at(i), box);
        r->setObjectName(QLatin1String(prefix) + QString::number(i));
        group->addButton(r, i);
        l->addWidget(r);
    }
    return group;
}

// Checks the button with this id, or the first one when the id has no button. A stored packet size
// of 7, for example, selects id 0, "64 Bytes", so the group is not left without a choice.
void check(QButtonGroup* group, int id)
{
    if (QAbstractButton* b = group->button(id))
        b->setChecked(true);
    else if (QAbstractButton* first = group->button(0))
        first->setChecked(true);
}

}  // namespace

TOptionsEnvDlgForm::TOptionsEnvDlgForm(QWidget* parent, bool withReadInterval)
    : TProbeDialog(parent, "OptionsEnvDlgForm", QStringLiteral("Einstellungen")), fWithReadInterval(withReadInterval)
{
    auto* top = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    top->addWidget(PageControl);

    auto* general = new QWidget(PageControl);
    general->setObjectName(QStringLiteral("TabGeneral"));
    auto* gl = new QVBoxLayout(general);
    auto* connection = new QGroupBox(QStringLiteral("Verbindung"), general);
    auto* cl = new QVBoxLayout(connection);
    CheckBoxAutoContact = new QCheckBox(QStringLiteral("bei &Programmstart herstellen"), connection);
    CheckBoxAutoContact->setObjectName(QStringLiteral("CheckBoxAutoContact"));
    cl->addWidget(CheckBoxAutoContact);
    gl->addWidget(connection);

    auto* read = new QGroupBox(QStringLiteral("Auslesen"), general);
    auto* rl = new QGridLayout(read);
    CheckBoxAutoRead = new QCheckBox(QStringLiteral("&Meßdaten automatisch aktualisieren"), read);
    CheckBoxAutoRead->setObjectName(QStringLiteral("CheckBoxAutoRead"));
    rl->addWidget(CheckBoxAutoRead, 0, 0, 1, 3);
    LabelReadInterval = new QLabel(QStringLiteral("&Aktualisierung alle"), read);
    EditReadInterval = new TVLEdit(read);
    EditReadInterval->setObjectName(QStringLiteral("EditReadInterval"));
    EditReadInterval->SetEditType(etInteger);
    EditReadInterval->setMaximumWidth(80);
    LabelReadInterval->setBuddy(EditReadInterval);
    auto* seconds = new QLabel(QStringLiteral("s"), read);
    rl->addWidget(LabelReadInterval, 1, 0);
    rl->addWidget(EditReadInterval, 1, 1);
    rl->addWidget(seconds, 1, 2);
    // Without a read interval the row is only hidden. The widgets still exist, so SetData can fill
    // the field without a test, and GetData skips it.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelReadInterval, EditReadInterval, seconds})
        w->setVisible(fWithReadInterval);
    auto* pkt = new QGroupBox(QStringLiteral("Paketgröße"), read);
    pkt->setObjectName(QStringLiteral("RadioPktsize"));
    RadioPktsize = radios(pkt, {QStringLiteral("&64 Bytes"), QStringLiteral("1&28 Bytes"), QStringLiteral("2&56 Bytes")},
                          "RadioPktsize");
    rl->addWidget(pkt, 2, 0, 1, 3);
    gl->addWidget(read);

    auto* probe = new QGroupBox(QStringLiteral("Verbindung zur Sonde"), general);
    auto* pl = new QVBoxLayout(probe);
    auto* baud = new QGroupBox(QStringLiteral("Maximale Baurate*"), probe);
    baud->setObjectName(QStringLiteral("MaxBaudGroup"));
    MaxBaudGroup = radios(baud,
                          {QStringLiteral("&9600"), QStringLiteral("&19200"), QStringLiteral("&38400"),
                           QStringLiteral("&57600"), QStringLiteral("115&200")},
                          "MaxBaud");
    pl->addWidget(baud);
    pl->addWidget(new QLabel(QStringLiteral("*wenn von Sonde unterstützt"), probe));
    gl->addWidget(probe);
    gl->addStretch(1);
    PageControl->addTab(general, QStringLiteral("&Allgemein"));

    auto* conversion = new QWidget(PageControl);
    conversion->setObjectName(QStringLiteral("TabConversion"));
    auto* vl = new QVBoxLayout(conversion);
    auto* target = new QGroupBox(QStringLiteral("Zielformat"), conversion);
    auto* tl = new QVBoxLayout(target);
    CheckBoxAutoConvert = new QCheckBox(QStringLiteral("&Daten beim Auslesen automatisch konvertieren"), target);
    CheckBoxAutoConvert->setObjectName(QStringLiteral("CheckBoxAutoConvert"));
    tl->addWidget(CheckBoxAutoConvert);
    // The format buttons share one parent and no button group; Qt's auto-exclusive behaviour for
    // sibling radio buttons keeps them to one choice.
    auto radio = [target, tl](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, target);
        r->setObjectName(QLatin1String(name));
        tl->addWidget(r);
        return r;
    };
    RadioTxt = radio("RadioTxt", QStringLiteral("&Standard Textformat"));
    RadioLmx = radio("RadioLmx", QStringLiteral("&Lamarix Transferformat"));
    RadioXls = radio("RadioXls", QStringLiteral("E&xcel "));
    RadioHPC = radio("RadioHPC", QStringLiteral("&Hydra Textformat"));
    RadioUsr = radio("RadioUsr", QStringLiteral("&Eigenes Format"));
    UsrFileBox = new QComboBox(target);
    UsrFileBox->setObjectName(QStringLiteral("UsrFileBox"));
    UsrFileBox->setMinimumWidth(300);
    tl->addWidget(UsrFileBox);
    // The clicked signal comes from the operator, not from setChecked, so changes made in code
    // don't reach FormatClicked.
    for (QRadioButton* r : {RadioTxt, RadioLmx, RadioXls, RadioHPC, RadioUsr})
        connect(r, &QRadioButton::clicked, this, &TOptionsEnvDlgForm::FormatClicked);
    vl->addWidget(target);
    vl->addStretch(1);
    PageControl->addTab(conversion, QStringLiteral("&Konvertierung"));

    AddButtons(top);
}

void TOptionsEnvDlgForm::SetData(const TOptionsEnv& o, const QString& setupFolder)
{
    CheckBoxAutoContact->setChecked(o.bAutoContact);
    CheckBoxAutoRead->setChecked(o.bAutoRead);
    EditReadInterval->SetInteger(o.iReadInterval);
    check(RadioPktsize, o.iPktsize);
    check(MaxBaudGroup, o.iMaxBaud);
    CheckBoxAutoConvert->setChecked(o.bAutoConvert);
    const std::pair<QRadioButton*, bool> formats[] = {
        {RadioTxt, o.bCnvTxt}, {RadioLmx, o.bCnvLmx}, {RadioXls, o.bCnvXls}, {RadioHPC, o.bCnvHpc}, {RadioUsr, o.bCnvUsr}};
    // One target format: the first the options name, or none when they name none.
    QRadioButton* chosen = nullptr;
    for (const auto& [r, on] : formats)
        if (on && !chosen)
            chosen = r;
    // An auto-exclusive radio button refuses to be unchecked while it is the checked one of its
    // group. Lifting the property around setChecked lets the old choice go even when chosen is
    // null and no other button takes over.
    for (const auto& [r, on] : formats) {
        r->setAutoExclusive(false);
        r->setChecked(r == chosen);
        r->setAutoExclusive(true);
    }
    // This must follow the loop above, because it takes the check off RadioUsr again when the
    // folder holds no user format.
    UpdateFileBox(setupFolder, o.iCnvUsrSelected);
}

void TOptionsEnvDlgForm::UpdateFileBox(const QString& setupFolder, int selected)
{
    UsrFileBox->clear();
    fIniFileList.clear();
    fFormatPath = setupFolder;
    // An empty folder stays empty; adding the slash would turn it into the root directory.
    if (!fFormatPath.isEmpty() && !fFormatPath.endsWith(u'/'))
        fFormatPath += u'/';
    // The combo box rows are added in the order of this list, so row i belongs to fIniFileList[i].
    // Sorting or filtering one without the other would make GetData return the wrong path.
    fIniFileList = CNV_ReadIniFileList(fFormatPath);
    for (const TVLCnvIniListItem& f : fIniFileList)
        UsrFileBox->addItem(f.FileName + QStringLiteral(" - ") + f.Name);
    const int n = UsrFileBox->count();
    if (n > 0) {
        RadioUsr->setEnabled(true);
        // A negative selection stays "none", and one past the end falls back to the first file.
        // With three files, 2 stays 2, 5 becomes 0 and -1 stays -1.
        UsrFileBox->setCurrentIndex(selected < 0 ? -1 : selected < n ? selected : 0);
    } else {
        // With no file to choose, the user format is unchecked and disabled. Exclusivity is lifted
        // for the same reason as in SetData, and no other format is checked in its place.
        RadioUsr->setAutoExclusive(false);
        RadioUsr->setChecked(false);
        RadioUsr->setAutoExclusive(true);
        RadioUsr->setEnabled(false);
    }
}

void TOptionsEnvDlgForm::GetData(TOptionsEnv& o) const
{
    o.bAutoContact = CheckBoxAutoContact->isChecked();
    o.bAutoRead = CheckBoxAutoRead->isChecked();
    // For a program without the interval, the value in the options object stays as the caller had
    // it.
    if (fWithReadInterval)
        o.iReadInterval = EditReadInterval->ValueInteger();
    // checkedId gives -1 when no button is checked, which is stored as 0, the first choice.
    o.iPktsize = qMax(0, RadioPktsize->checkedId());
    o.iMaxBaud = qMax(0, MaxBaudGroup->checkedId());
    o.bAutoConvert = CheckBoxAutoConvert->isChecked();
    o.bCnvTxt = RadioTxt->isChecked();
    o.bCnvLmx = RadioLmx->isChecked();
    o.bCnvXls = RadioXls->isChecked();
    o.bCnvHpc = RadioHPC->isChecked();
    o.bCnvUsr = RadioUsr->isChecked();
    // The row is stored whichever format is checked. Without a selection the index becomes -1 and
    // the path empty.
    const int i = UsrFileBox->currentIndex();
    o.iCnvUsrSelected = i;
    // The file as it lies in the folder (names are found in any case on reading, but a
    // path is kept as it is).
    o.sCnvUsrSelected = i >= 0 && i < int(fIniFileList.size()) ? fIniFileList.at(size_t(i)).Path : QString();
}

void TOptionsEnvDlgForm::FormatClicked()
{
    UsrFileBox->setEnabled(RadioUsr->isChecked());
}

// Each showing starts on the first page. FormatClicked is called by hand because SetData checks
// the buttons without a click, which would leave the file box in its earlier state.
void TOptionsEnvDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    PageControl->setCurrentIndex(0);
    FormatClicked();
}

// On OK with the Lamarix format checked, a notice appears first that this format needs the level
// data as depth to water. It has only an OK button and doesn't alter the result passed on.
void TOptionsEnvDlgForm::done(int result)
{
    if (result == VLPrb::ResultOK && RadioLmx->isChecked())
        VLMessageDlg(QStringLiteral("Hinweis: Das Lamarix Format kann nur erzeugt werden,\r\n"
                                    "wenn die Pegeldaten als Abstich vorliegen."),
                     mtInformation, {mbOK}, 0);
    QDialog::done(result);
}
