/*
 * Builds the settings dialog in code and moves one TOptionsEnv record between the registry and the
 * controls. Showing the dialog runs showEvent, then FormShow, which fills a record and hands it to
 * SetData. OK takes the way back: GetData reads the controls into a new record, which is saved
 * before the dialog ends. List positions double as the stored numbers, so the order of the entries
 * in the constructor is part of the stored format.
 */
#include "CalibOptionsEnvDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "VLMessageService.h"
#include "VLString.h"

TOptionsEnvDlgForm::TOptionsEnvDlgForm(QWidget* owner)
    : TVLFixedForm(owner, "OptionsEnvDlgForm", QStringLiteral("Einstellungen"))
{
    PageControl = new QTabWidget(this);

    auto* general = new QWidget(PageControl);
    ComboPort = new QComboBox(general);
    ComboPort->setObjectName(QStringLiteral("ComboPort"));
    // The entry's position is the port number that SetData and GetData exchange with the record,
    // so entry 0 must stay first and the list must stay without gaps.
    for (int i = 0; i < 16; ++i)
        ComboPort->addItem(STR_Port(i));
    // Qt opens a combo box with ten visible entries by default; this shows all sixteen without
    // scrolling.
    ComboPort->setMaxVisibleItems(16);
    auto* portLabel = new QLabel(QStringLiteral("Sonden werden\nangeschlossen an"), general);
    auto* connection = new QGroupBox(QStringLiteral("Verbindung zur Sonde"), general);
    CheckAutoContact = new QCheckBox(QStringLiteral("bei &Programmstart herstellen"), connection);
    CheckAutoContact->setObjectName(QStringLiteral("CheckAutoContact"));
    CheckProgressBar = new QCheckBox(QStringLiteral("&Laufbalken anzeigen"), connection);
    auto* c = new QVBoxLayout(connection);
    c->addWidget(CheckAutoContact);
    c->addWidget(CheckProgressBar);
    auto* port = new QHBoxLayout;
    port->addWidget(portLabel);
    port->addWidget(ComboPort);
    port->addStretch();
    auto* g = new QVBoxLayout(general);
    g->addLayout(port);
    g->addWidget(connection);
    g->addStretch();

    auto* view = new QWidget(PageControl);
    auto* bars = new QGroupBox(QStringLiteral("Symbolleisten"), view);
    ComboToolBarSize = new QComboBox(bars);
    // Positions 0 to 3 are the stored size, with 0 meaning "aus". A new entry in the middle would
    // change the meaning of records already stored.
    ComboToolBarSize->addItems({QStringLiteral("aus"), QStringLiteral("kleine Symbole"),
                                QStringLiteral("mittlere Symbole"), QString::fromUtf8("große Symbole")});
    ComboToolBarPos = new QComboBox(bars);
    ComboToolBarPos->addItems({QStringLiteral("Links"), QStringLiteral("Oben"), QStringLiteral("Rechts"),
                               QStringLiteral("Unten")});
    auto* f = new QFormLayout(bars);
    f->addRow(QString::fromUtf8("Haupt-Symbolleiste Größe"), ComboToolBarSize);
    f->addRow(QStringLiteral("Haupt-Symbolleiste Position"), ComboToolBarPos);
    auto* v = new QVBoxLayout(view);
    v->addWidget(bars);
    v->addStretch();

    PageControl->addTab(general, QStringLiteral("&Allgemein"));
    PageControl->addTab(view, QStringLiteral("&Darstellung"));

    // This call supplies the buttons behind BtnCancel and BtnOK, so it has to come before the
    // connect that uses BtnOK.
    QHBoxLayout* buttons = VLForm_CancelOKRow(this, BtnCancel, BtnOK);
    connect(BtnOK, &QPushButton::clicked, this, &TOptionsEnvDlgForm::BtnOKClick);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl, 1);
    main->addLayout(buttons);
    setFixedSize(380, 280);
}

void TOptionsEnvDlgForm::SetData(const TOptionsEnv& rec)
{
    // A stored number outside the list is pulled to the nearest entry: 20 selects entry 15 and -1
    // selects entry 0. The upper limit must follow the number of entries added in the constructor.
    ComboPort->setCurrentIndex(qBound(0, rec.iRegPortPrb, 15));
    CheckAutoContact->setChecked(rec.bAutoContact);
    ComboToolBarSize->setCurrentIndex(qBound(0, rec.iMainToolBarSize, 3));
    ComboToolBarPos->setCurrentIndex(qBound(0, rec.iMainToolBarPos, 3));
}

TOptionsEnv TOptionsEnvDlgForm::GetData() const
{
    TOptionsEnv rec;
    rec.iRegPortPrb = ComboPort->currentIndex();
    rec.bAutoContact = CheckAutoContact->isChecked();
    rec.iMainToolBarSize = ComboToolBarSize->currentIndex();
    rec.iMainToolBarPos = ComboToolBarPos->currentIndex();
    return rec;
}

// Loading here rather than in the constructor lets one dialog object be opened repeatedly: edits
// left by an earlier cancel are replaced by the stored values.
void TOptionsEnvDlgForm::showEvent(QShowEvent* e)
{
    TVLFixedForm::showEvent(e);
    FormShow();
}

void TOptionsEnvDlgForm::FormShow()
{
    TOptionsEnv rec;
    // The defaults go in first, so that a value the load leaves untouched still has a defined
    // content when SetData reads it.
    SetDefaults(rec);
    LoadFromRegistry(rec);
    SetData(rec);
    PageControl->setCurrentIndex(0);
}

void TOptionsEnvDlgForm::BtnOKClick()
{
    // Saved before done ends exec, so the new record is already stored when the caller continues.
    SaveToRegistry(GetData());
    done(mrOk);
}
