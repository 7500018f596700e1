/*
 * Adds one options page to the channel wizard it derives from and turns the outcome into a graph
 * element. Execute hands its own pick to the base class's Run, whose Next step writes group and
 * index into that pick and then calls ShowOptions here to fill the page. OK ends the dialog
 * through Finish; Execute then reads the widgets through Values and passes them to
 * SelectGraphApply, together with the probe channel if there is one.
 */
#include "TandorV2SelectGraphDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "TandorV2GraphEditDlg.h"
#include "VLColorPickerButton.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TSelectGraphDlgForm::TSelectGraphDlgForm(QWidget* AParent) : TSelectSensorDlgForm(AParent)
{
    setObjectName(QStringLiteral("SelectGraphDlgForm"));
    BtnBack->setText(QStringLiteral("&Zurück"));
    BtnNext->setText(QStringLiteral("&Weiter"));

    // The base constructor has already put pages 0 to 6 into Notebook, so this one becomes page 7,
    // outside the base class's page numbers. It has no parent until addWidget at the end hands it
    // to Notebook.
    PageOptions = new QGroupBox(QStringLiteral("Optionen"));
    PageOptions->setObjectName(QStringLiteral("PageOptionen"));
    auto* v = new QVBoxLayout(PageOptions);
    ChannelCaption = new QLabel(PageOptions);
    ChannelCaption->setObjectName(QStringLiteral("LabelGraphChannel"));
    QFont bold = ChannelCaption->font();
    bold.setBold(true);
    ChannelCaption->setFont(bold);
    v->addWidget(ChannelCaption);
    auto* g = new QGridLayout;
    int row = 0;
    Color = new TVLColorPickerButton(PageOptions);
    Color->setObjectName(QStringLiteral("GraphColor"));
    // The default colours and a colour of the operator's own beside the table's.
    Color->SetDefaultText(QStringLiteral("Standardfarben"));
    Color->SetCustomText(QStringLiteral("weitere Farben"));
    g->addWidget(new QLabel(QStringLiteral("Farbe"), PageOptions), row, 0);
    g->addWidget(Color, row++, 1);
    Width = new QComboBox(PageOptions);
    Width->setObjectName(QStringLiteral("GraphWidth"));
    FillGraphWidthList(*Width);
    auto* widthCaption = new QLabel(QString::fromUtf8("&Stärke"), PageOptions);
    // The buddy turns the & letter of the caption into a shortcut that moves the focus to the
    // list.
    widthCaption->setBuddy(Width);
    g->addWidget(widthCaption, row, 0);
    g->addWidget(Width, row++, 1);
    Symbol = new QComboBox(PageOptions);
    Symbol->setObjectName(QStringLiteral("GraphSymbol"));
    // A list line has no accelerator: its marker is not shown.
    for (const char* text : {"Pi&xel", "P&unkte", "&Kreise", "&Quadrate", "K&reuze +", "Kreuze x"})
        Symbol->addItem(QString::fromUtf8(text).remove(u'&'));
    auto* symbolCaption = new QLabel(QStringLiteral("&Werte anzeigen als"), PageOptions);
    symbolCaption->setBuddy(Symbol);
    g->addWidget(symbolCaption, row, 0);
    g->addWidget(Symbol, row++, 1);
    Lines = new QCheckBox(QStringLiteral("mit Linien &verbinden"), PageOptions);
    Lines->setObjectName(QStringLiteral("GraphLines"));
    g->addWidget(Lines, row++, 0, 1, 2);
    Mode = new QComboBox(PageOptions);
    Mode->setObjectName(QStringLiteral("GraphMode"));
    ModeCaption = new QLabel(QStringLiteral("&Anzeige als"), PageOptions);
    ModeCaption->setBuddy(Mode);
    g->addWidget(ModeCaption, row, 0);
    g->addWidget(Mode, row++, 1);
    Unit = new QComboBox(PageOptions);
    Unit->setObjectName(QStringLiteral("GraphUnit"));
    UnitCaption = new QLabel(QStringLiteral("&Einheit"), PageOptions);
    UnitCaption->setBuddy(Unit);
    g->addWidget(UnitCaption, row, 0);
    g->addWidget(Unit, row++, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    v->addStretch();
    Notebook->addWidget(PageOptions);
}

// Leaves AElem untouched unless the wizard ends with OK. The pick and the channel pointer are
// reset first, so that no channel of an earlier run carries over.
int TSelectGraphDlgForm::Execute(TVLTarget_WDLV2& ATarget, TVLGraphElemWDL& AElem)
{
    setWindowTitle(QString::fromUtf8("Grafiksensor auswählen"));
    fPick = TElementChoice{};
    fChannel = nullptr;
    Width->setCurrentIndex(0);
    if (Run(ATarget, fPick) != 1)
        return 2;
    TVLGraphElemWDL e;
    e.iGroup = fPick.SelectedGroup;
    e.iGroupIdx = fPick.SelectedIdx;
    // The wizard sets the sub-index to 0 for analog and digital inputs, while the element marks
    // them with -1. Probe port 1, channel 3 gives 1 and 3; digital input 4 gives 4 and -1.
    e.iGroupSubIdx = fPick.SelectedGroup == WDL_GROUP_PB ? fPick.SelectedSubIdx : -1;
    SelectGraphApply(Values(), fChannel, e);
    AElem = e;
    return 1;
}

TGraphDlgValues TSelectGraphDlgForm::Values() const
{
    TGraphDlgValues v = GraphLooksOf(*Color, *Width, *Symbol, *Lines);
    v.UnitLine = fChannel && Unit->count() > 0 ? Unit->currentIndex() : -1;
    // After an analog or digital input was chosen the list is empty and its index -1, which qMax
    // turns into 0, even if the list is still enabled from an earlier probe.
    v.ModeLine = Mode->isEnabled() ? qMax(0, Mode->currentIndex()) : 0;
    return v;
}

// Runs again each time Next leaves a channel list, so both lists are emptied before they are
// filled for the new channel.
void TSelectGraphDlgForm::ShowOptions(int AKind)
{
    const bool probe = AKind == 2;
    Mode->clear();
    Unit->clear();
    fChannel = nullptr;
    if (probe) {
        const TPbWDL& port = fTarget->PB[size_t(fPick.SelectedIdx)];
        // Points into the target's own data, so the port and channel arrays must stay in place
        // until Execute has used the pointer after the dialog closes.
        fChannel = &port.SEN[size_t(fPick.SelectedSubIdx)];
        ChannelCaption->setText(fTarget->GetFullNameOfPBi8144(fPick.SelectedIdx) + QStringLiteral(": ") +
                                fChannel->GetSensorStr());
        Unit->addItems(GraphUnitLines(*fChannel));
        Unit->setCurrentIndex(GraphLineOfUnit(*fChannel, fChannel->GetDefaultViewUnit()));
        const QStringList modes = GraphModeLines(port, fPick.SelectedSubIdx);
        Mode->addItems(modes);
        Mode->setEnabled(!modes.isEmpty());
        Mode->setCurrentIndex(modes.isEmpty() ? -1 : 0);
    } else {
        const TSenWDL& s = AKind == 0 ? fTarget->AI[size_t(fPick.SelectedIdx)] : fTarget->DI[size_t(fPick.SelectedIdx)];
        ChannelCaption->setText(QStringLiteral("(%1) %2").arg(fPick.SelectedIdx + 1).arg(s.GetSensorStr()));
    }
    for (QWidget* w : {static_cast<QWidget*>(Mode), static_cast<QWidget*>(ModeCaption), static_cast<QWidget*>(Unit),
                       static_cast<QWidget*>(UnitCaption)})
        w->setVisible(probe);
    Notebook->setCurrentWidget(PageOptions);
}

// Replaces the base version, which would copy colours and title from its own options pages. Here
// the widgets keep their values and Execute reads them after Run returns.
void TSelectGraphDlgForm::Finish()
{
    done(1);
}

}  // namespace TandorV2
