/*
 * Edits the looks of one channel in a modal dialog that serves analog inputs, digital inputs and
 * probe channels alike. The constructor builds the fields for all three; Execute shows those that
 * fit the selected group, fills them from the choice and writes them back only after OK. The
 * dialog object can be shown repeatedly, so Execute sets texts, lists and visibility afresh before
 * it opens.
 */
#include "TandorV2EditSensorDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "TandorV2GraphDlgRules.h"
#include "VLColorPickerButton.h"
#include "VLFormParts.h"
#include "VLSetOfPrb.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

namespace {

// The order is that of Pickers and of SelectedCol in the choice: caption, button and colour share
// one index.
const char* const kColourCaptions[6] = {"HG Sensor/Daten", "VG Sensor/Daten", "HG Messwert",
                                        "VG Messwert",     "HG Titel",        "VG Titel"};

}  // namespace

TEditSensorDlgForm::TEditSensorDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("EditSensorDlgForm"));
    setWindowTitle(QStringLiteral("Anzeigeelement bearbeiten"));
    auto* all = new QVBoxLayout(this);
    LabelHead = new QLabel(this);
    LabelHead->setObjectName(QStringLiteral("LabelHead"));
    QFont bold = LabelHead->font();
    bold.setBold(true);
    LabelHead->setFont(bold);
    LabelPort = new QLabel(this);
    LabelPort->setObjectName(QStringLiteral("LabelPort"));
    LabelSensor = new QLabel(this);
    LabelSensor->setObjectName(QStringLiteral("LabelSensor"));
    all->addWidget(LabelHead);
    all->addWidget(LabelPort);
    all->addWidget(LabelSensor);
    auto* g = new QGridLayout;
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    // Also cuts a longer title that Execute puts in, so OK then returns the 12 characters shown.
    EditName->setMaxLength(12);
    EditPrec = new QSpinBox(this);
    EditPrec->setObjectName(QStringLiteral("EditPrec"));
    EditPrec->setRange(0, 7);
    EditPrec->setSuffix(QStringLiteral(" Stellen"));
    ComboUnit = new QComboBox(this);
    ComboUnit->setObjectName(QStringLiteral("ComboUnit"));
    ComboMode = new QComboBox(this);
    ComboMode->setObjectName(QStringLiteral("ComboMode"));
    int row = 0;
    for (auto [text, w] : {std::pair<const char*, QWidget*>{"&Titel", EditName}, {"&Auflösung", EditPrec},
                           {"&Einheit", ComboUnit}, {"&Anzeige als", ComboMode}}) {
        // These captions contain umlauts and need UTF-8 decoding; the colour captions are plain
        // ASCII, for which Latin-1 will do.
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(w);
        // Execute finds the labels by this name, such as EditPrecLabel, and hides them with their
        // field. Changing the name or the suffix on one side only makes findChild return null
        // there.
        l->setObjectName(w->objectName() + QStringLiteral("Label"));
        g->addWidget(l, row, 0);
        g->addWidget(w, row++, 1, 1, 3);
    }
    // Two colours to a grid row, below the four fields that left row at 4. For c = 3 the caption
    // goes to row 5, column 2, and the button to column 3.
    for (int c = 0; c < 6; ++c) {
        Pickers[c] = new TVLColorPickerButton(this);
        Pickers[c]->setObjectName(QStringLiteral("ColorPicker%1").arg(c + 1));
        g->addWidget(new QLabel(QLatin1String(kColourCaptions[c]), this), row + c / 2, (c % 2) * 2);
        g->addWidget(Pickers[c], row + c / 2, (c % 2) * 2 + 1);
    }
    all->addLayout(g);
    // Sets BtnCancel and BtnOK, so it has to precede the connect.
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

int TEditSensorDlgForm::Execute(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice)
{
    TSenWDL* s = AChoice.Sensor;
    if (!s)
        return 2;
    const int group = AChoice.SelectedGroup;
    // Any group that is neither of these two is treated as a digital input.
    const bool ai = group == WDL_GROUP_AI, pb = group == WDL_GROUP_PB;
    LabelHead->setText(ai   ? QStringLiteral("Analogsensor (AI) Optionen")
                       : pb ? QStringLiteral("Sonde (i8144) Sensoroptionen")
                            : QStringLiteral("Digitaleingang (DI) Optionen"));
    LabelPort->setVisible(pb);
    LabelPort->setText(pb ? ATarget.GetFullNameOfPBi8144(AChoice.SelectedIdx) : QString());
    LabelSensor->setText(pb ? STR_Sensor(quint8(s->SensorID)) : s->GetSensorStr());
    EditName->setText(AChoice.SelectedTitle);
    for (QWidget* w : {static_cast<QWidget*>(EditPrec), findChild<QWidget*>(QStringLiteral("EditPrecLabel"))})
        w->setVisible(ai || pb);
    for (QWidget* w : {static_cast<QWidget*>(ComboUnit), static_cast<QWidget*>(ComboMode),
                       findChild<QWidget*>(QStringLiteral("ComboUnitLabel")),
                       findChild<QWidget*>(QStringLiteral("ComboModeLabel"))})
        w->setVisible(pb);
    EditPrec->setValue(AChoice.SelectedPrec);
    for (int c = 0; c < 6; ++c)
        Pickers[c]->SetSelectionColor(TColor(AChoice.SelectedCol[c]));
    // Emptied for every group, so no lines of an earlier probe channel remain.
    ComboUnit->clear();
    ComboMode->clear();
    if (pb) {
        ComboUnit->addItems(GraphUnitLines(*s));
        // A unit not found in the list selects the first line.
        ComboUnit->setCurrentIndex(std::max(0, GraphLineOfUnit(*s, AChoice.SelectedUnitID)));
        const int port = AChoice.SelectedIdx;
        // The index is checked before PB is accessed; outside the range the mode list stays empty
        // and is disabled below.
        if (port >= 0 && port < ATarget.NumOfPB())
            ComboMode->addItems(GraphModeLines(ATarget.PB[size_t(port)], AChoice.SelectedSubIdx));
        ComboMode->setEnabled(ComboMode->count() > 0);
        // A mode the channel cannot show any more falls back to the level above the sensor.
        const int line = GraphLineOfMode(AChoice.SelectedMode);
        ComboMode->setCurrentIndex(ComboMode->count() == 0 ? -1 : line < ComboMode->count() ? line : 0);
    }
    if (exec() != 1)
        return 2;
    for (int c = 0; c < 6; ++c)
        AChoice.SelectedCol[c] = int(Pickers[c]->SelectionColor());
    AChoice.SelectedTitle = EditName->text();
    // For a digital input the decimals were hidden, so the choice keeps its old value.
    if (ai || pb)
        AChoice.SelectedPrec = EditPrec->value();
    if (pb) {
        AChoice.SelectedUnitID = SET_UnitIDOfSensor(quint8(s->SensorID), quint8(std::max(0, ComboUnit->currentIndex()))) & 0xFF;
        const int line = ComboMode->currentIndex();
        // Without a selectable line the mode is stored as 0.
        AChoice.SelectedMode = line >= 0 ? GraphModeOfLine(line) : 0;
    }
    return 1;
}

}  // namespace TandorV2
