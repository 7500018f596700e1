/*
 * Shows the recording set-up held in a target's write record and returns the button with which the
 * user answered. The constructor builds the labels, the sensor list and the buttons once, and
 * Execute refills them on each call before running modally. The target is only read, so the record
 * has to be complete beforehand, and corrections are made in the dialog that wrote it. The result
 * is 1 for "&Programmieren", 7 for "&Daten ändern" and 2 for "Abbruch".
 */
#include "RecordWrnDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "VLChannels.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

// Adds a caption in column 0 and an empty bold label in column 1, and returns the latter for
// Execute to fill. The object name goes to this value label, not to the caption. Both belong to
// owner, which deletes them.
QLabel* row(QGridLayout* grid, QWidget* owner, int r, const QString& caption, const char* name)
{
    grid->addWidget(new QLabel(caption, owner), r, 0);
    auto* l = new QLabel(owner);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    grid->addWidget(l, r, 1);
    return l;
}

}  // namespace

TRecordWrnDlgForm::TRecordWrnDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecordWrnDlgForm"));
    setWindowTitle(QStringLiteral("Neue Aufzeichnung"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Bitte bestätigen Sie diese Daten .."), this);
    QFont hf = head->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    head->setFont(hf);
    top->addWidget(head);
    top->addWidget(ProbeTextLabel(this, QStringLiteral("Der angeschlossene Datenlogger wird mit den folgenden Daten "
                                                       "programmiert")));
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* site = new QGroupBox(QStringLiteral("Messfeld/Messstelle"), this);
    auto* sg = new QGridLayout(site);
    LabelTSName = row(sg, site, 0, QStringLiteral("Messfeld"), "LabelTSName");
    LabelMPName = row(sg, site, 1, QStringLiteral("Messstelle"), "LabelMPName");
    left->addWidget(site);
    auto* rec = new QGroupBox(QStringLiteral("Aufzeichnung"), this);
    auto* rg = new QGridLayout(rec);
    LabelCtrl = row(rg, rec, 0, QStringLiteral("Steuerung"), "LabelCtrl");
    LabelStart = row(rg, rec, 1, QStringLiteral("Startzeit"), "LabelStart");
    LabelStop = row(rg, rec, 2, QStringLiteral("Stopzeit"), "LabelStop");
    LabelMem = row(rg, rec, 3, QStringLiteral("Speicherung"), "LabelMem");
    LabelRecName = row(rg, rec, 4, QStringLiteral("Name"), "LabelRecName");
    left->addWidget(rec);
    GroupBoxROKGOK = new QGroupBox(QStringLiteral("Daten der Messstelle"), this);
    GroupBoxROKGOK->setObjectName(QStringLiteral("GroupBoxROKGOK"));
    auto* mg = new QGridLayout(GroupBoxROKGOK);
    LabelROK = row(mg, GroupBoxROKGOK, 0, QStringLiteral("ROK ü. NN."), "LabelROK");
    LabelGOK = row(mg, GroupBoxROKGOK, 1, QStringLiteral("GOK ü. NN."), "LabelGOK");
    LabelDENS = row(mg, GroupBoxROKGOK, 2, QStringLiteral("Dichte"), "LabelDENS");
    LabelAngle = row(mg, GroupBoxROKGOK, 3, QStringLiteral("Neigungswinkel"), "LabelAngle");
    left->addWidget(GroupBoxROKGOK);
    columns->addLayout(left, 3);
    auto* right = new QVBoxLayout;
    auto* sen = new QGroupBox(QStringLiteral("Sensoren"), this);
    auto* sl = new QVBoxLayout(sen);
    ListBoxSen = new QListWidget(sen);
    ListBoxSen->setObjectName(QStringLiteral("ListBoxSen"));
    ListBoxSen->setSelectionMode(QAbstractItemView::NoSelection);
    ListBoxSen->setFocusPolicy(Qt::NoFocus);
    sl->addWidget(ListBoxSen);
    right->addWidget(sen, 1);
    LabelLF20 = new QLabel(this);
    LabelLF20->setObjectName(QStringLiteral("LabelLF20"));
    right->addWidget(LabelLF20);
    auto* v7 = new QGridLayout;
    LabelV7x = row(v7, this, 0, QStringLiteral("Kompatibel zu V7x"), "LabelV7x");
    right->addLayout(v7);
    columns->addLayout(right, 2);
    top->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnPrev = new QPushButton(QStringLiteral("&Daten ändern"), this);
    BtnPrev->setObjectName(QStringLiteral("BtnPrev"));
    BtnOK = new QPushButton(QStringLiteral("&Programmieren"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    // Buttons in a QDialog are auto-default, so a focused one would take the Enter key. Switched
    // off here, Enter stays with BtnOK.
    for (QPushButton* b : {BtnCancel, BtnPrev})
        b->setAutoDefault(false);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    buttons->addWidget(BtnPrev);
    buttons->addWidget(BtnOK);
    top->addLayout(buttons);
    // TRecordDlgForm::ConfirmAndClose goes on only with 1; 7 and 2 both return to the open wizard,
    // as does the 0 of Escape.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(BtnPrev, &QPushButton::clicked, this, [this] { done(7); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });
    setMinimumWidth(600);
}

// Sets every field anew, including visibility and colour, because the form is kept between calls
// and may last have shown another target.
int TRecordWrnDlgForm::Execute(const TVLTarget& target)
{
    const TTargetData& w = target.WRITE;
    const TCtrl& c = w.CTRL[0];
    // Tells how the stored start and stop are to be read, so it goes to both time texts. It also
    // gives the compatibility line further down: a set flag reads "NEIN", a cleared one "JA".
    const bool utc = w.iOptions & CTRL_OPT_UTC;
    // Matches the wizard, which skips the page for these values on a Korvan target. The labels
    // inside are still filled, only not seen.
    GroupBoxROKGOK->setVisible(!target.IsKorvan());
    LabelTSName->setText(CP_ToUnicode(w.INFO.sTSName));
    LabelMPName->setText(CP_ToUnicode(w.INFO.sMPName));
    LabelRecName->setText(CP_ToUnicode(w.sName));
    LabelROK->setText(ProbeHeightText(w.INFO.iROK, w.INFO.iROKUnit, QStringLiteral("nicht definiert")));
    LabelGOK->setText(ProbeHeightText(w.INFO.iGOK, w.INFO.iGOKUnit, QStringLiteral("nicht definiert")));
    LabelDENS->setText(ProbeDensityText(w.INFO.iMediaDensity));
    LabelAngle->setText(ProbeAngleText(w.INFO.dAngle));
    QPalette pal = LabelAngle->palette();
    // A non-zero angle stands out in red. Black is set explicitly, as the red of an earlier call
    // would otherwise remain on the label.
    pal.setColor(QPalette::WindowText, w.INFO.iAngle != 0 ? QColor(Qt::red) : QColor(Qt::black));
    LabelAngle->setPalette(pal);
    LabelCtrl->setText(ProbeCtrlText(c, QStringLiteral("Messtabelle"), QStringLiteral("Ereignis: %d...%ds")));
    LabelStart->setText(ProbeStartText(c.Start, utc));
    LabelStop->setText(ProbeStopText(c.Stop, utc));
    // Bit 0 of iOptions selects the text: 0x01 gives "Ringspeicher", 0x00 "Standard".
    LabelMem->setText(w.iOptions & 0x01 ? QStringLiteral("Ringspeicher") : QStringLiteral("Standard"));
    ListBoxSen->clear();
    // The limit keeps the index inside SEN even if iNumOfSen is larger than TARGET_MAX_SEN. All
    // sensors up to it are listed, and the mask of the write record decides which are ticked.
    for (int i = 0; i < qMin<int>(target.iNumOfSen, TARGET_MAX_SEN); ++i) {
        auto* item = new QListWidgetItem(STR_Sensor(target.SEN[size_t(i)].iSensorID), ListBoxSen);
        // Without ItemIsUserCheckable the box shows its state but does not react to clicks, so the
        // list cannot drift from the record.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(CHN_Selected(i, w.MASK) ? Qt::Checked : Qt::Unchecked);
    }
    // A negative index means that no such sensor was found; the reference temperature then has
    // nothing to refer to and is hidden.
    LabelLF20->setVisible(target.FindCndSensor() >= 0);
    LabelLF20->setText(w.iOptions & CTRL_OPT_LF20 ? QStringLiteral("LF Referenz-Temp. 20C")
                                                  : QStringLiteral("LF Referenz-Temp. 25C"));
    LabelV7x->setText(utc ? QStringLiteral("NEIN") : QStringLiteral("JA"));
    // Brings the focus back to the confirming button, since a reused dialog could still have it on
    // the one pressed last.
    BtnOK->setFocus();
    return exec();
}
