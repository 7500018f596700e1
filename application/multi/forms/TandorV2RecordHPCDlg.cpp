/*
 * Lets the user name a recording, choose its timing and tick its channels, then writes the choices
 * to the logger model. Execute borrows the target, loads the remembered choices, fills the name
 * boxes and channel lists and starts the control panels before the dialog runs. OKClick checks
 * times and channels, and only if both pass does it write the target, store the choices and close
 * with 1. The row number in a channel list is the channel index, which ties FillChannels to
 * Checked. The settings key and the two folders have to be set before Execute.
 */
#include "TandorV2RecordHPCDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "TandorV2CtrlPanels.h"
#include "VLCodePage.h"
#include "VLFileDecl.h"
#include "VLFileTools.h"
#include "VLFormParts.h"
#include "VLMessageBox.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

namespace {

// Typed or pasted: letters become upper case, a text with any character the logger's
// names cannot take is refused whole.
class TRecNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Works on the text in place, so the line edit takes over the converted characters. An empty
    // text has nothing to refuse and is acceptable, which lets a name be left blank.
    State validate(QString& AInput, int&) const override
    {
        for (QChar& c : AInput) {
            const auto k = RecNameKey(c);
            if (!k)
                return Invalid;
            c = *k;
        }
        return Acceptable;
    }
};

QComboBox* NameBox(QWidget* AParent, const char* AName, int ALength)
{
    auto* c = new QComboBox(AParent);
    c->setObjectName(QLatin1String(AName));
    // Has to come before the lineEdit calls below: a combo box that is not editable has no line
    // edit and returns null.
    c->setEditable(true);
    // Typed names stay out of the list when Enter is pressed; FillNames builds the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(ALength);
    c->lineEdit()->setValidator(new TRecNameValidator(c));
    c->setMinimumWidth(220);
    return c;
}

QListWidget* ChannelList(QWidget* AParent, const char* AName)
{
    auto* l = new QListWidget(AParent);
    l->setObjectName(QLatin1String(AName));
    l->setMinimumWidth(240);
    return l;
}

void AddChecked(QListWidget* AList, const QString& AText, bool AChecked, bool AEnabled = true)
{
    auto* item = new QListWidgetItem(AText, AList);
    // Without flags the row is greyed and cannot be ticked, yet it keeps its place in the list.
    item->setFlags(AEnabled ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable : Qt::NoItemFlags);
    item->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
}

// Gives one entry per row in row order, so the position in the result is the channel index. A
// disabled row counts as not chosen; an empty list gives an empty result.
std::vector<bool> CheckedOf(const QListWidget* AList)
{
    std::vector<bool> v;
    for (int i = 0; i < AList->count(); ++i)
        v.push_back(AList->item(i)->checkState() == Qt::Checked && (AList->item(i)->flags() & Qt::ItemIsEnabled));
    return v;
}

// The remembered name added to its list and chosen; an empty one empties the field.
void ShowName(QComboBox* ABox, const QStringList& AList, const QString& AName)
{
    ABox->clear();
    // Works on a copy, so the remembered name is offered without entering the caller's list.
    QStringList all = AList;
    if (!AName.isEmpty() && !all.contains(AName))
        all << AName;
    ABox->addItems(all);
    // Adding items to an empty box selects the first one, so without this a blank name would come
    // up as the first list entry.
    if (AName.isEmpty())
        ABox->setEditText(QString());
    else
        ABox->setCurrentIndex(int(all.indexOf(AName)));
}

}  // namespace

TRecordHPCDlgForm::TRecordHPCDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("RecordHPCDlgForm"));
    setWindowTitle(QStringLiteral("Aufzeichnung neu programmieren"));
    auto* all = new QVBoxLayout(this);

    auto* data = new QGroupBox(QStringLiteral("  Daten der Aufzeichnung"), this);
    data->setObjectName(QStringLiteral("PanelData"));
    auto* dl = new QGridLayout(data);
    EditProject = NameBox(data, "EditProject", RecFieldLen);
    EditName = NameBox(data, "EditName", RecFieldLen);
    EditRecName = NameBox(data, "EditRecName", RecNameLen);
    int row = 0;
    for (auto [box, text] : {std::pair{EditProject, "&Messfeld"}, std::pair{EditName, "&Pegel / Messstelle"},
                             std::pair{EditRecName, "&Versuch/Aufzeichnung"}}) {
        auto* l = new QLabel(QString::fromUtf8(text), data);
        l->setBuddy(box);
        dl->addWidget(l, row, 0);
        dl->addWidget(box, row++, 1);
    }
    all->addWidget(data);

    Panels = new TCtrlPanels(this, {QStringLiteral("Start der Aufzeichnung"), QStringLiteral("S&ofort"),
                                    QStringLiteral("Sta&rtzeit"), QStringLiteral("Ende der Aufzeichnung"),
                                    QStringLiteral("&Keine Zeitbegrenzung"), QStringLiteral("Stop&zeit"),
                                    QStringLiteral("Mana&ger")});
    // OnManager is read at the moment of the click, so it may be set after the dialog has been
    // built, or not at all.
    Panels->OnManager = [this] {
        if (OnManager)
            OnManager();
    };
    Panels->ControlBox->setTitle(QStringLiteral("  Steuerung der Aufzeichnung"));
    all->addWidget(Panels->ControlBox);
    auto* times = new QGroupBox(QStringLiteral("  Start und Ende der Aufzeichnung"), this);
    times->setObjectName(QStringLiteral("PanelTimes"));
    auto* tl = new QHBoxLayout(times);
    // The start and stop boxes are made by the panels object but shown in a group of their own
    // here, next to each other.
    Panels->StartBox->setParent(times);
    Panels->StopBox->setParent(times);
    tl->addWidget(Panels->StartBox);
    tl->addWidget(Panels->StopBox);
    all->addWidget(times);

    auto* sensors = new QGroupBox(QStringLiteral("  Aufgezeichnete Sensoren "), this);
    sensors->setObjectName(QStringLiteral("PanelSensors"));
    auto* sl = new QGridLayout(sensors);
    CheckListBoxAI = ChannelList(sensors, "CheckListBoxAI");
    CheckListBoxDI = ChannelList(sensors, "CheckListBoxDI");
    CheckListBoxPBi8144 = ChannelList(sensors, "CheckListBoxPBi8144");
    CheckListBoxPBi8144->setMinimumWidth(300);
    LabelAI = new QLabel(QStringLiteral("&AI Sensoren"), sensors);
    LabelDI = new QLabel(QStringLiteral("&Digital-IN Sensoren"), sensors);
    LabelPB = new QLabel(QStringLiteral("&Sonden"), sensors);
    int col = 0;
    for (auto [label, list] : {std::pair{LabelAI, CheckListBoxAI}, std::pair{LabelDI, CheckListBoxDI},
                               std::pair{LabelPB, CheckListBoxPBi8144}}) {
        label->setBuddy(list);
        sl->addWidget(label, 0, col);
        sl->addWidget(list, 1, col++);
    }
    all->addWidget(sensors);
    // Supplies both buttons; BtnOK is still null before this call, so the connect has to follow
    // it.
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TRecordHPCDlgForm::FillNames()
{
    // Without a project folder the lists stay as they are, and the boxes offer those plus the
    // remembered names.
    if (!ProjectFolder.isEmpty()) {
        CreateFileListOutOfDEV(ProjectFolder, STR_RECNAME, ListOfRec);
        CreateFileListOutOfDEV(ProjectFolder, STR_PROJECT, ListOfPrj);
        CreateFileListOutOfDEV(ProjectFolder, STR_NAME, ListOfMes);
        // The same name may occur in several files of the folder, but is to be offered once.
        for (QStringList* l : {&ListOfRec, &ListOfPrj, &ListOfMes})
            l->removeDuplicates();
    }
    ShowName(EditProject, ListOfPrj, Rec.S1);
    ShowName(EditName, ListOfMes, Rec.S2);
    ShowName(EditRecName, ListOfRec, Rec.S3);
}

void TRecordHPCDlgForm::FillChannels()
{
    const TVLTarget_WDLV2& w = *fTarget;
    // Shared by the three lists. A kind with no channels hides both list and label; its list is
    // still cleared, so rows of an earlier target cannot count as checked.
    auto fill = [](QListWidget* AList, QLabel* ALabel, int ACount, const auto& AItem) {
        AList->clear();
        AList->setVisible(ACount > 0);
        ALabel->setVisible(ACount > 0);
        for (int i = 0; i < ACount; ++i)
            AItem(i);
    };
    fill(CheckListBoxAI, LabelAI, w.NumOfAI(), [&](int i) {
        // Bit i of the remembered mask ticks row i, while the text counts from 1: a mask of 5
        // (binary 101) ticks the rows labelled (1) and (3).
        AddChecked(CheckListBoxAI, QStringLiteral("(%1) %2").arg(i + 1).arg(w.AI[size_t(i)].GetSensorStr()),
                   (Rec.iMyMaskAI >> i) & 1u);
    });
    fill(CheckListBoxDI, LabelDI, w.NumOfDI(), [&](int i) {
        AddChecked(CheckListBoxDI, QStringLiteral("(%1) %2").arg(i + 1).arg(w.DI[size_t(i)].GetSensorStr()),
                   (Rec.iMyMaskDI >> i) & 1u);
    });
    fill(CheckListBoxPBi8144, LabelPB, w.NumOfPB(), [&](int p) {
        const int n = w.PB[size_t(p)].UsedSen();
        // A port without used sensors still gets a row, disabled and unticked. Leaving it out
        // would shift the rows after it away from their port index. The other ports start ticked,
        // whatever was chosen last time.
        if (n == 0)
            AddChecked(CheckListBoxPBi8144, w.GetNameOfPBi8144(p), false, false);
        else
            AddChecked(CheckListBoxPBi8144, QStringLiteral("%1, %2 Sensoren").arg(w.GetNameOfPBi8144(p)).arg(n), true);
    });
}

TRecChannels TRecordHPCDlgForm::Checked() const
{
    return {CheckedOf(CheckListBoxAI), CheckedOf(CheckListBoxDI), CheckedOf(CheckListBoxPBi8144)};
}

// Reports the error itself, so a caller needs just the result.
bool TRecordHPCDlgForm::NumOfChnIsValid() const
{
    if (Checked().NumOfChecked() > 0)
        return true;
    VLMessageDlg(QString::fromUtf8(TextNoChannel), mtError, {mbOK}, 0);
    return false;
}

void TRecordHPCDlgForm::OKClick()
{
    bool ok = true;
    // The clock is asked at the click and not when the dialog opens, as the dialog may have been
    // open for a long time.
    if (const auto error = TimeIsValid(*fTarget, Panels->Times(), fNowUTC())) {
        VLMessageDlg(*error, mtError, {mbOK}, 0);
        ok = false;
    }
    // The call stands first on purpose: with ok first, a time error would skip it and the user
    // would learn of the missing channel only on the next try.
    ok = NumOfChnIsValid() && ok;
    if (!ok)
        return;
    TCtrlChoice ctrl = Panels->Choice();
    SaveCtrlToWDL(*fTarget, ctrl, Panels->ChosenTable(), Panels->Times());
    // The argument order is recording name, project, name, which differs from the order of the
    // boxes in the dialog.
    SaveRecToWDL(*fTarget, Rec, Checked(), EditRecName->currentText(), EditProject->currentText(),
                 EditName->currentText());
    // The choices are remembered after the checks have passed, so a cancelled or refused dialog
    // leaves the settings as they were.
    ctrl.SaveToRegistry(SettingsKey);
    Rec.SaveToRegistry(SettingsKey);
    done(1);
}

int TRecordHPCDlgForm::Execute(TVLTarget_WDLV2& ATarget, const std::function<qint32()>& ANowUTC)
{
    // Borrowed for the length of this call and cleared at the end. FillChannels and OKClick
    // dereference it without a test, so they may run only in between.
    fTarget = &ATarget;
    fNowUTC = ANowUTC;
    // Starts from the defaults and not from what an earlier run of this dialog left in Rec.
    Rec.SetDefaults();
    Rec.LoadFromRegistry(SettingsKey);
    FillNames();
    FillChannels();
    Panels->Begin(ATarget, SettingsKey, SetupFolder);
    const int result = TCtrlPanels::RunKeepingTimes(*this, ATarget);
    fTarget = nullptr;
    return result;
}

}  // namespace TandorV2
