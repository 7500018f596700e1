/*
 * Builds the settings dialog: navigation buttons switch a stack of cards through named actions.
 * FormShow fills the cards from the environment, and AcceptChangesExecute gathers folders,
 * programs, colour and tool bars into one value set and has it stored. Two things act sooner: a
 * colour click goes into the environment at once and is rolled back unless accepted, and a
 * previewed style applies immediately but is registered by a separate action. bIsChanged decides
 * whether the close button asks about saving, and done checks the folders before an OK close.
 */
#include "MainSetupForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "MainSetup.h"
#include "ManagerVkArtwork.h"
#include "SetupCard.h"
#include "SetupFormatsCard.h"
#include "SetupProjectsCard.h"
#include "SetupTablesCard.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLPicker.h"
#include "VLStyles.h"

namespace {

// How long a style preview stays on the folder card before DelayTimerTimer returns to the style
// card.
constexpr int kStyleCardDelayMs = 1500;

// The navigation buttons, top to bottom: caption, action, and the card it shows.
struct TNavRow {
    const char* Caption;
    const char* Action;
};
// Each action name must match one registered in CreateActions, because the constructor looks it up
// by that name. The order counts too: DelayTimerTimer focuses entry 1. The captions are UTF-8 and
// have to pass through utf8 for their umlauts.
const TNavRow kNav[] = {
    {"&Projekte", "GotoProject"},
    {"&Darstellung", "GotoStyles"},
    {"&Symbole", "GotoSymbols"},
    {"&Messtabellen", "GotoMesTables"},
    {"&Verzeichnisse", "GotoPath"},
    {"&Ausführungsprogramme", "GotoExecutables"},
    {"&Konvertierungs-Formate", "GotoCnv"},
};

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// A row of the folder and program cards: caption above, edit and "..." beside.
QPushButton* pathRow(QGridLayout* grid, int row, QWidget* parent, const char* caption, const char* editName,
                     const char* buttonName, QLineEdit*& edit)
{
    // Handed back through the reference so that the caller can collect the edits in the order of
    // its table.
    edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(editName));
    auto* label = new QLabel(utf8(caption), parent);
    label->setBuddy(edit);
    auto* dots = SetupButton(parent, buttonName, QStringLiteral("..."));
    dots->setFixedWidth(32);
    grid->addWidget(label, 2 * row, 0, 1, 2);
    grid->addWidget(edit, 2 * row + 1, 0);
    grid->addWidget(dots, 2 * row + 1, 1);
    return dots;
}

// The buttons on the several cards trigger one shared action, so pressing it on one card stores
// the values of the folder, program and symbol cards together.
QPushButton* acceptButton(QWidget* card, QAction* accept, const char* name)
{
    auto* b = SetupButton(card, name, accept->text());
    QObject::connect(b, &QPushButton::clicked, accept, &QAction::trigger);
    return b;
}

}  // namespace

// Environment and styles are kept by reference and must outlive the dialog. The two editor forms
// are passed on to the formats and projects cards.
TMainSetupForm::TMainSetupForm(TVLEnv& env, TVLStyles& styles, TCnvEditDlgForm* cnvEdit,
                               TProjectItemForm* projectItem, TVLTickerFactory tickers, QWidget* parent)
    : QDialog(parent), fEnv(env), fStyles(styles), fCnvEdit(cnvEdit), fProjectItem(projectItem)
{
    setObjectName(QStringLiteral("MainSetupForm"));
    setWindowTitle(QStringLiteral("Limnex Vk Einstellungen"));
    setModal(true);
    DelayTimer = tickers();
    DelayTimer->OnTick = [this] { DelayTimerTimer(); };
    // Must run before the navigation and the cards are built: both fetch their actions by name and
    // use the pointer without a test.
    CreateActions();

    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("HeaderStrip"));
    strip->setPixmap(QPixmap::fromImage(PaintDividerPicture()));
    strip->setScaledContents(true);
    strip->setFixedHeight(12);
    // Without this the label would demand the full width of its picture and keep the dialog from
    // being narrowed.
    strip->setMinimumWidth(1);

    auto* nav = new QVBoxLayout;
    nav->setSpacing(4);
    for (const TNavRow& row : kNav) {
        QAction* a = Action(row.Action);
        auto* b = SetupButton(this, row.Action, utf8(row.Caption));
        // Gives the button a name apart from its action's: "GotoPath" becomes "BtnGotoPath".
        b->setObjectName(QStringLiteral("Btn") + QLatin1String(row.Action));
        b->setMinimumWidth(190);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        NavButtons.append(b);
        nav->addWidget(b);
    }
    nav->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(nav);
    body->addWidget(MakeCardPanel(), 1);

    BtnCancel = SetupButton(this, "BtnCancel", QStringLiteral("S&chließen"));
    connect(BtnCancel, &QPushButton::clicked, Action("ActionClose"), &QAction::trigger);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BtnCancel);

    auto* all = new QVBoxLayout(this);
    // The outer layout has no side margins so that the strip reaches both window edges; the inner
    // one brings the margins for the rest.
    all->setContentsMargins(0, 0, 0, 9);
    all->addWidget(strip);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(9, 0, 9, 0);
    inner->addLayout(body, 1);
    inner->addLayout(bottom);
    all->addLayout(inner, 1);
    resize(860, 560);
}

TMainSetupForm::~TMainSetupForm() = default;

// Finds an action by object name among the dialog's direct children, so actions nested in a card
// are not picked up. An unknown name gives null.
QAction* TMainSetupForm::Action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

void TMainSetupForm::CreateActions()
{
    // Parent and object name are what make the action visible to Action(). The handler type is
    // left open because each lambda has its own.
    auto add = [this](const char* name, const QString& caption, auto handler) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add("AcceptChanges", QStringLiteral("&Übernehmen"), [this] { AcceptChangesExecute(); });
    add("ActionClose", QStringLiteral("Schließen"), [this] { ActionCloseExecute(); });
    add("StylePreview", QStringLiteral("&Vorschau"), [this] { StylePreviewExecute(); });
    add("SetStyle", QStringLiteral("Angezeigten &Stil übernehmen"), [this] { SetStyleExecute(); });
    // Pairs each name with a pointer to a member, not with a widget: the cards do not exist yet at
    // this point. The lambda reads the member when the action is triggered, by which time
    // MakeCardPanel has set it.
    const std::pair<const char*, QWidget* TMainSetupForm::*> gotos[] = {
        {"GotoProject", &TMainSetupForm::CardProject},   {"GotoStyles", &TMainSetupForm::CardStyles},
        {"GotoSymbols", &TMainSetupForm::CardSymbols},   {"GotoMesTables", &TMainSetupForm::CardMesTable},
        {"GotoPath", &TMainSetupForm::CardPath},         {"GotoExecutables", &TMainSetupForm::CardExecutables},
        {"GotoCnv", &TMainSetupForm::CardCnv},
    };
    for (const auto& [name, card] : gotos)
        add(name, QString(), [this, card] { CardPanel->setCurrentWidget(this->*card); });
}

// ------------------------------------------------------------------ cards

QWidget* TMainSetupForm::MakeCardPanel()
{
    CardPanel = new QStackedWidget(this);
    CardPanel->setObjectName(QStringLiteral("CardPanel"));
    CardPath = MakePathCard();
    CardStyles = MakeStylesCard();
    // The tables, formats and projects cards are kept under two pointers, one with the full type
    // for calling Fill and one for the card switching.
    TablesCard = new TSetupTablesCard(fEnv, CardPanel);
    CardMesTable = TablesCard;
    CardExecutables = MakeExecutablesCard();
    FormatsCard = new TSetupFormatsCard(fEnv, fCnvEdit, CardPanel);
    CardCnv = FormatsCard;
    ProjectsCard = new TSetupProjectsCard(fEnv, fProjectItem, CardPanel);
    CardProject = ProjectsCard;
    CardSymbols = MakeSymbolsCard();
    // The order fixes the stack index. CardPath comes first because FormShow opens the dialog on
    // index 0.
    for (QWidget* card : {CardPath, CardStyles, CardMesTable, CardExecutables, CardCnv, CardProject, CardSymbols})
        CardPanel->addWidget(card);
    return CardPanel;
}

QWidget* TMainSetupForm::MakePathCard()
{
    auto* card = new QWidget(this);
    QVBoxLayout* column = SetupCardLayout(card, "CardPath", QStringLiteral("Verzeichnisse"));
    auto* grid = new QGridLayout;
    const auto& folders = MainSetupFolders();
    for (int i = 0; i < int(folders.size()); ++i) {
        const TMainSetupFolder& f = folders[size_t(i)];
        QLineEdit* edit = nullptr;
        QPushButton* dots = pathRow(grid, i, card, f.Label, f.Edit, f.Button, edit);
        dots->setToolTip(QString::fromUtf8("Pfad ändern"));
        // The index is captured by value, so each button keeps its own row after the loop has
        // moved on.
        connect(dots, &QPushButton::clicked, this, [this, i] { BtnPathClick(i); });
        FolderEdits.append(edit);
    }
    column->addLayout(grid);
    column->addSpacing(12);
    auto* note = new QLabel(QStringLiteral("Wichtiger Hinweis:"), card);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    column->addWidget(note);
    auto* text = new QLabel(QString::fromUtf8("Alle Benutzer dieser Software müssen in den angegebenen Verzeichnissen "
                                              "Lese- und Schreibrechte haben. Andernfalls ist ein Auslesen und "
                                              "Bearbeiten von Messdaten nicht möglich."),
                            card);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(acceptButton(card, Action("AcceptChanges"), "BtnAcceptPath"));
    column->addLayout(row);
    return card;
}

// Built like the folder card, with ProgramEdits parallel to MainSetupPrograms; BtnExeClick depends
// on the shared index.
QWidget* TMainSetupForm::MakeExecutablesCard()
{
    auto* card = new QWidget(this);
    QVBoxLayout* column = SetupCardLayout(card, "CardExecutables", QString::fromUtf8("Ausführungsprogramme"));
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const auto& programs = MainSetupPrograms();
    for (int i = 0; i < int(programs.size()); ++i) {
        const TMainSetupProgram& p = programs[size_t(i)];
        QLineEdit* edit = nullptr;
        QPushButton* dots = pathRow(grid, i, card, p.Label, p.Edit, p.Button, edit);
        connect(dots, &QPushButton::clicked, this, [this, i] { BtnExeClick(i); });
        ProgramEdits.append(edit);
    }
    column->addLayout(grid);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(acceptButton(card, Action("AcceptChanges"), "BtnAcceptExe"));
    column->addLayout(row);
    return card;
}

QWidget* TMainSetupForm::MakeSymbolsCard()
{
    auto* card = new QWidget(this);
    QVBoxLayout* column = SetupCardLayout(card, "CardSymbols", QStringLiteral("Symbole"));
    GroupColor = new QButtonGroup(this);
    const std::pair<const char*, const char*> colours[] = {
        {"RadioOr", "Akzentfarbe Orange"}, {"RadioBl", "Akzentfarbe Blau"}, {"RadioGn", "Akzentfarbe Grün"}};
    const QStringList& actions = ManagerToolActionNames();
    // The loop number serves as button id and, by the cast, as the colour set of the samples, so
    // ids 0 to 2 must stay in step with TManagerColorSet. Up to seven tool pictures are painted
    // per colour, fewer if the action list is shorter.
    for (int g = 0; g < 3; ++g) {
        auto* radio = new QRadioButton(utf8(colours[g].second), card);
        radio->setObjectName(QLatin1String(colours[g].first));
        GroupColor->addButton(radio, g);
        column->addWidget(radio);
        auto* samples = new QHBoxLayout;
        samples->setContentsMargins(24, 0, 0, 6);
        for (int i = 0; i < 7 && i < actions.size(); ++i) {
            auto* picture = new QLabel(card);
            picture->setPixmap(QPixmap::fromImage(PaintToolImage(actions.at(i), 32, TManagerColorSet(g))));
            samples->addWidget(picture);
        }
        samples->addStretch(1);
        column->addLayout(samples);
    }
    // idClicked answers to a user's click but not to setChecked, so FormShow can preset a colour
    // without marking the form as changed.
    connect(GroupColor, &QButtonGroup::idClicked, this, &TMainSetupForm::RadioColorClick);

    auto* bars = new QGroupBox(QStringLiteral("Symbolleisten"), card);
    bars->setObjectName(QStringLiteral("GroupToolBars"));
    auto* grid = new QGridLayout(bars);
    int row = 0;
    for (const TMainSetupToolBar& b : MainSetupToolBars()) {
        auto* combo = new QComboBox(bars);
        combo->setObjectName(QLatin1String(b.Combo));
        combo->addItems(b.Items);
        auto* label = new QLabel(utf8(b.Label), bars);
        label->setBuddy(combo);
        grid->addWidget(label, row / 2, (row % 2) * 2);
        grid->addWidget(combo, row / 2, (row % 2) * 2 + 1);
        // Connected after addItems, which selects the first item and would otherwise count as a
        // change. The signal also fires for changes made by code, hence the blocker in FormShow.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { bIsChanged = true; });
        ToolBarCombos.append(combo);
        ++row;
    }
    column->addWidget(bars);
    column->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(acceptButton(card, Action("AcceptChanges"), "BtnAcceptSymbols"));
    column->addLayout(bottom);
    return card;
}

QWidget* TMainSetupForm::MakeStylesCard()
{
    auto* card = new QWidget(this);
    QVBoxLayout* column = SetupCardLayout(card, "CardStyles", QStringLiteral("Darstellung"));
    auto* labels = new QGridLayout;
    LabelActualStyle = new QLabel(card);
    LabelActualStyle->setObjectName(QStringLiteral("LabelActualStyle"));
    LabelRegStyle = new QLabel(card);
    LabelRegStyle->setObjectName(QStringLiteral("LabelRegStyle"));
    QFont bold = LabelActualStyle->font();
    bold.setBold(true);
    LabelActualStyle->setFont(bold);
    LabelRegStyle->setFont(bold);
    labels->addWidget(new QLabel(QStringLiteral("Angezeigter Stil"), card), 0, 0);
    labels->addWidget(LabelActualStyle, 0, 1);
    labels->addWidget(new QLabel(QStringLiteral("Registrierter Stil"), card), 1, 0);
    labels->addWidget(LabelRegStyle, 1, 1);
    labels->setColumnStretch(1, 1);
    column->addLayout(labels);

    ListBoxStyles = new QListWidget(card);
    ListBoxStyles->setObjectName(QStringLiteral("ListBoxStyles"));
    // Three columns: the names flow down and on into the next column.
    ListBoxStyles->setFlow(QListView::TopToBottom);
    ListBoxStyles->setWrapping(true);
    ListBoxStyles->setResizeMode(QListView::Adjust);
    ListBoxStyles->setUniformItemSizes(true);
    auto* listLabel = new QLabel(QString::fromUtf8("Verfügbare Stile"), card);
    listLabel->setBuddy(ListBoxStyles);
    column->addSpacing(8);
    column->addWidget(listLabel);
    column->addWidget(ListBoxStyles, 1);
    // The column width depends on the width of the viewport, so its resize events are watched in
    // eventFilter.
    ListBoxStyles->viewport()->installEventFilter(this);
    connect(ListBoxStyles, &QListWidget::itemClicked, this, &TMainSetupForm::ListBoxStylesClick);
    connect(ListBoxStyles, &QListWidget::itemDoubleClicked, this, [this] {
        if (ListBoxStyles->count() > 0 && ListBoxStyles->currentRow() >= 0)
            StylePreviewExecute();
    });

    auto* preview = SetupButton(card, "BtnStylePreview", Action("StylePreview")->text());
    connect(preview, &QPushButton::clicked, Action("StylePreview"), &QAction::trigger);
    auto* set = SetupButton(card, "BtnSetStyle", Action("SetStyle")->text());
    connect(set, &QPushButton::clicked, Action("SetStyle"), &QAction::trigger);
    // The connection carries the action's enabled state over to the button, which
    // ListBoxStylesClick sets through the action. The preview button has no such link;
    // StylePreviewExecute itself returns when no row is selected.
    connect(Action("SetStyle"), &QAction::enabledChanged, set, &QPushButton::setEnabled);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(preview);
    buttons->addWidget(set);
    column->addLayout(buttons);
    return card;
}

// ------------------------------------------------------------------ opening

void TMainSetupForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TMainSetupForm::FormShow()
{
    const TMainSetupValues v = MainSetup_ValuesOf(fEnv);
    for (int i = 0; i < FolderEdits.size(); ++i)
        FolderEdits[i]->setText(v.Folders.value(i));
    for (int i = 0; i < ProgramEdits.size(); ++i)
        ProgramEdits[i]->setText(v.Programs.value(i));
    // The mapped id must be one of the three button ids, as button() returns null for others.
    GroupColor->button(MainSetup_ColorButton(v.ColorGroup))->setChecked(true);
    // The value DropColor returns to if the colour clicked later is not accepted.
    fColorGroupAtStart = fEnv.iColorGroup;
    for (int i = 0; i < ToolBarCombos.size(); ++i) {
        // Filling is not a change by the user, so the combo's signal is held back. A stored index
        // outside the list, such as 5 in a combo of three, shows as no selection.
        const QSignalBlocker block(ToolBarCombos[i]);
        const int index = v.ToolBars.value(i, -1);
        ToolBarCombos[i]->setCurrentIndex(index >= 0 && index < ToolBarCombos[i]->count() ? index : -1);
    }
    CardPanel->setCurrentIndex(0);
    bIsChanged = false;
    CheckStyles();
    LabelActualStyle->setText(fStyles.ActiveStyle().Name);
    LabelRegStyle->setText(fEnv.sStyleName);
    TablesCard->Fill();
    FormatsCard->Fill();
    ProjectsCard->Fill();
    bIsStart = false;
}

// ------------------------------------------------------------------ folders, programs

void TMainSetupForm::BtnPathClick(int folder)
{
    const auto& folders = MainSetupFolders();
    if (folder < 0 || folder >= int(folders.size()))
        return;
    QLineEdit* edit = FolderEdits.at(folder);
    const QString chosen = VLPicker().PickFolder({utf8(folders[size_t(folder)].Title), edit->text()});
    if (chosen.isEmpty())
        return;
    // Both paths are compared as copies with AddSlashToPath applied, so choosing "/data/vk" over
    // "/data/vk/" does not count as a change. A flag already set is never cleared here.
    if (!bIsChanged) {
        QString before = edit->text();
        QString after = chosen;
        bIsChanged = AddSlashToPath(after) != AddSlashToPath(before);
    }
    edit->setText(chosen);
}

void TMainSetupForm::BtnExeClick(int program)
{
    const auto& programs = MainSetupPrograms();
    if (program < 0 || program >= int(programs.size()))
        return;
    QLineEdit* edit = ProgramEdits.at(program);
    TVLFileRequest request;
    request.Title = QStringLiteral("Programm auswählen");
    // Entries marked NoStartFolder leave the start folder of the request unset. For the others
    // "/opt/tools/viewer" starts in "/opt/tools", and a plain "viewer" in the program's folder.
    if (!programs[size_t(program)].NoStartFolder) {
        const QString path = edit->text();
        // A bare program name lies beside the running program.
        request.Folder = path.contains(u'/') ? QFileInfo(path).path() : fEnv.sPathProgram;
    }
    request.Filters = {QStringLiteral("Programme (*)")};
    const QString chosen = VLPickFile(request);
    if (chosen.isEmpty())
        return;
    // A refused file leaves both the edit and the change flag untouched. The executable test is
    // made for the current user.
    if (!QFileInfo(chosen).isFile() || !QFileInfo(chosen).isExecutable()) {
        VLMessageDlg(QStringLiteral("Die Datei\r\n") + chosen + QString::fromUtf8("\r\nist kein ausführbares Programm."),
                     mtError, {mbOK}, 0);
        return;
    }
    edit->setText(chosen);
    bIsChanged = true;
}

// Writes the colour into the environment at once; DropColor takes it back when the change is not
// kept.
void TMainSetupForm::RadioColorClick(int group)
{
    fEnv.iColorGroup = group;
    bIsChanged = true;
}

// Stores the folder, program and symbol cards in one go and returns false if that fails, with
// bIsChanged left set, so that ActionCloseExecute can keep the dialog open.
bool TMainSetupForm::AcceptChangesExecute()
{
    // Starts from the current values so that whatever the form does not fill in, such as a combo
    // without a selection, keeps its setting.
    TMainSetupValues v = MainSetup_ValuesOf(fEnv);
    for (int i = 0; i < FolderEdits.size(); ++i)
        v.Folders[i] = FolderEdits[i]->text();
    for (int i = 0; i < ProgramEdits.size(); ++i)
        v.Programs[i] = ProgramEdits[i]->text();
    // checkedId is -1 when no button is checked; that becomes group 0.
    v.ColorGroup = qMax(0, GroupColor->checkedId());
    for (int i = 0; i < ToolBarCombos.size(); ++i)
        if (ToolBarCombos[i]->currentIndex() >= 0)
            v.ToolBars[i] = ToolBarCombos[i]->currentIndex();
    if (!MainSetup_TakeOver(fEnv, v)) {
        VLMessageDlg(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."), mtError, {mbOK}, 0);
        return false;
    }
    // The folders are read back because the stored form may differ from the text typed.
    const TMainSetupValues stored = MainSetup_ValuesOf(fEnv);
    for (int i = 0; i < FolderEdits.size(); ++i)
        FolderEdits[i]->setText(stored.Folders.value(i));
    // The accepted colour becomes the new base, so a later cancel does not undo it.
    fColorGroupAtStart = fEnv.iColorGroup;
    bIsChanged = false;
    VLMessageDlg(QStringLiteral("Bitte starten sie Limnex Vk neu, damit die Änderungen wirksam werden."), mtWarning,
                 {mbOK}, 0);
    return true;
}

// ------------------------------------------------------------------ closing

void TMainSetupForm::ActionCloseExecute()
{
    // Yes closes only after a successful save, No closes without saving, and Cancel keeps the
    // dialog open. No has to restore the colour itself, since done leaves it alone for mrOk.
    // Clearing the flag there spares a second question if the folder check then refuses the close.
    if (bIsChanged) {
        const int answer = VLMessageDlg(QString::fromUtf8("Die Daten wurden verändert ! Änderungen speichern ?"),
                                        mtWarning, {mbYes, mbNo, mbCancel}, 0);
        if (answer == mrYes) {
            if (!AcceptChangesExecute())
                return;
        } else if (answer == mrNo) {
            DropColor();
            bIsChanged = false;
        } else {
            return;
        }
    }
    done(mrOk);
}

// Goes through the folders in the table's check order and offers to create each one that is
// missing. An answer other than Yes, or a failed creation, ends the check with false and keeps the
// dialog open; folders created before that stay. An empty path cannot be created, so Yes leads to
// the error message there.
bool TMainSetupForm::FolderCheck()
{
    const auto& folders = MainSetupFolders();
    for (int i : MainSetupFolderCheckOrder()) {
        const TMainSetupFolder& f = folders[size_t(i)];
        const QString path = FolderEdits.at(i)->text();
        if (!path.isEmpty() && QFileInfo(path).isDir())
            continue;
        const int answer = VLMessageDlg(utf8(f.Question), mtWarning, {mbYes, mbNo, mbCancel}, 0);
        if (answer != mrYes)
            return false;
        if (path.isEmpty() || VL_MakePath(path) != 0) {
            VLMessageDlg(utf8(f.ErrorHead) + QStringLiteral("\r\n") + path + QStringLiteral("\r\n") +
                             QStringLiteral("konnte nicht angelegt werden"),
                         mtError, {mbOK}, 0);
            return false;
        }
    }
    return true;
}

void TMainSetupForm::DropColor()
{
    fEnv.iColorGroup = fColorGroupAtStart;
}

// An OK close has to pass the folder check first; other results skip it and roll the colour back
// instead.
void TMainSetupForm::done(int result)
{
    if (result == mrOk && !FolderCheck())
        return;
    if (result != mrOk)
        DropColor();
    // A preview tick still pending would otherwise switch cards and move the focus after the
    // dialog has closed.
    DelayTimer->Stop();
    QDialog::done(result);
}

// Escape and the window's close button arrive here and not in ActionCloseExecute, so unsaved edits
// are dropped without a question.
void TMainSetupForm::reject()
{
    done(mrCancel);
}

// ------------------------------------------------------------------ styles

void TMainSetupForm::CheckStyles()
{
    // Entry 4 of the folder table is taken as the styles folder; reordering that table would make
    // this load from another one. The text in the edit counts, even if it is not yet stored.
    fStyles.LoadStylesFromFiles(FolderEdits.at(4)->text());
    ListBoxStyles->clear();
    ListBoxStyles->addItems(fStyles.Styles());
    if (ListBoxStyles->count() > 0) {
        // indexOf gives -1 for a registered style that is no longer present, and a remembered row
        // may lie beyond a shorter list; both end as no selection.
        const int selected = bIsStart ? int(fStyles.Styles().indexOf(fEnv.sStyleName)) : iStyleItemIndex;
        ListBoxStyles->setCurrentRow(selected >= 0 && selected < ListBoxStyles->count() ? selected : -1);
        iViewItemIndex = ListBoxStyles->currentRow();
    } else {
        iStyleItemIndex = -1;
    }
    FitStyleColumns();
}

void TMainSetupForm::FitStyleColumns()
{
    // Three columns over the list's width, but never narrower than the longest name.
    int longest = 60;
    // The 16 pixels are added to the text width as room around the name; 60 is the least width
    // used, even for an empty list.
    for (const QString& name : fStyles.Styles())
        longest = qMax(longest, ListBoxStyles->fontMetrics().horizontalAdvance(name) + 16);
    // A viewport of 600 gives cells of 198, three of which fit. If the longest name needs 246, the
    // cells take that width and two columns remain.
    ListBoxStyles->setGridSize(QSize(qMax(longest, ListBoxStyles->viewport()->width() / 3 - 2),
                                     ListBoxStyles->fontMetrics().height() + 6));
}

// The resize is only observed: the event is passed on, so the list still lays itself out.
bool TMainSetupForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ListBoxStyles->viewport() && e->type() == QEvent::Resize)
        FitStyleColumns();
    return QDialog::eventFilter(watched, e);
}

void TMainSetupForm::ListBoxStylesClick()
{
    Action("SetStyle")->setEnabled(ListBoxStyles->count() > 0 && ListBoxStyles->currentRow() >= 0);
}

void TMainSetupForm::StylePreviewExecute()
{
    const int index = ListBoxStyles->currentRow();
    if (index < 0)
        return;
    // The preview moves to the folder card for the length of the delay; DelayTimerTimer brings the
    // style card back.
    CardPanel->setCurrentWidget(CardPath);
    iStyleItemIndex = index;
    fStyles.SetStyleByIndex(index);
    LabelActualStyle->setText(fStyles.ActiveStyle().Name);
    // The style applies to the running windows at once; nothing is shown anew, so the
    // dialog itself keeps the previewed entry as the one displayed.
    if (fStyles.ActiveFile() == fStyles.GetFileByIndex(index))
        iViewItemIndex = index;
    // If the chosen style did not become active, the selection returns to the one still displayed:
    // with row 4 displayed and row 7 failing, row 4 is selected again.
    ListBoxStyles->setCurrentRow(iViewItemIndex);
    DelayTimer->Start(kStyleCardDelayMs);
}

void TMainSetupForm::DelayTimerTimer()
{
    // Stopping on the first tick makes the timer act once per preview.
    DelayTimer->Stop();
    CardPanel->setCurrentWidget(CardStyles);
    NavButtons.at(1)->setFocus();
}

// Registers the style on display, kept in iViewItemIndex, and not a row that was clicked without a
// preview. An answer other than Yes changes nothing.
void TMainSetupForm::SetStyleExecute()
{
    const QString name = fStyles.GetStyleByIndex(iViewItemIndex);
    if (VLMessageDlg(MainSetup_RegisterQuestion(name), mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    // Only the style is written: the other cards' values wait for their take-over.
    auto registerStyle = [this](const QString& styleName, const QString& file, const QString& message) {
        // SaveActiveStyleToRegistry writes what SetActiveStyle has just put into the environment,
        // so the order matters.
        fEnv.SetActiveStyle(styleName, file);
        fEnv.SaveActiveStyleToRegistry();
        LabelRegStyle->setText(fEnv.sStyleName);
        VLMessageDlg(message, mtInformation, {mbOK}, 0);
    };
    const bool exists = iViewItemIndex >= 0 && iViewItemIndex < fStyles.Count();
    const QString file = fStyles.GetFileByIndex(iViewItemIndex);
    // Four outcomes: no selected row registers an empty style; a style without a file is
    // registered by name alone; one with a valid file is registered with name and file; anything
    // else is reported as invalid and nothing is written.
    if (ListBoxStyles->currentRow() < 0)
        registerStyle(QString(), QString(), MainSetup_RegisteredNone());
    else if (exists && file.isEmpty())
        registerStyle(name, QString(), MainSetup_RegisteredStyle());
    else if (exists && VLStyle_IsValidFile(file))
        registerStyle(name, file, MainSetup_RegisteredStyle());
    else
        VLMessageDlg(QString::fromUtf8("Dieser Stil ist ungültig !"), mtError, {mbOK}, 0);
}
