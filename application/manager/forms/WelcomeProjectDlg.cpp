/*
 * Offers the last active project and a drop-down list of the stored ones, and hands the choice
 * back in SelectedPrj. When the program shows the dialog, FormShow reads both anew. Entry i of the
 * combo box stands for fProjects.At(i), which is why FillProjectList refills the two together. The
 * buttons that close the dialog end in done(), where the result code decides which project is
 * copied.
 */
#include "WelcomeProjectDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ProjectHtmlDelegate.h"
#include "ProjectManagerForm.h"
#include "VLEnv.h"

// Neither env nor manager is copied or owned: both have to outlive the dialog, and manager must be
// a valid form by the time BtnProjectManager is clicked.
TWelcomeProjectDlg::TWelcomeProjectDlg(TVLEnv& env, TProjectManagerForm* manager, QWidget* parent)
    : QDialog(parent), fEnv(env), fProjects(env), fManager(manager)
{
    setObjectName(QStringLiteral("WelcomeProjectDlg"));
    setWindowTitle(QString::fromUtf8("Projekt öffnen"));
    LabelActiveProject = new QLabel(this);
    LabelActiveProject->setObjectName(QStringLiteral("LabelActiveProject"));
    LabelActiveProject->setTextFormat(Qt::RichText);
    LabelActiveProject->setFrameShape(QFrame::StyledPanel);
    LabelActiveProject->setMinimumHeight(PROJECT_ROW_HEIGHT + 8);
    LabelActiveProject->setMargin(4);
    ComboBoxProjects = new QComboBox(this);
    ComboBoxProjects->setObjectName(QStringLiteral("ComboBoxProjects"));
    ComboBoxProjects->setItemDelegate(new TProjectHtmlDelegate(ComboBoxProjects));
    ComboBoxProjects->setMinimumWidth(420);
    BtnOpen = new QPushButton(QString::fromUtf8("&Markiertes Projekt öffnen"), this);
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnOpenLast = new QPushButton(QString::fromUtf8("&Letztes Projekt öffnen"), this);
    BtnOpenLast->setObjectName(QStringLiteral("BtnOpenLast"));
    BtnOpenLast->setDefault(true);
    BtnProjectManager = new QPushButton(QStringLiteral("Projekte &verwalten"), this);
    BtnProjectManager->setObjectName(QStringLiteral("BtnProjectManager"));
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // The two open buttons sit in separate rows, so no layout evens them out; both get the larger
    // size hint. Hints of 150 and 130 pixels give 150 for each.
    const int openWidth = qMax(BtnOpen->sizeHint().width(), BtnOpenLast->sizeHint().width());
    BtnOpen->setMinimumWidth(openWidth);
    BtnOpenLast->setMinimumWidth(openWidth);
    CheckBoxShowOnStart = new QCheckBox(QStringLiteral("Bei Programmstart anzeigen"), this);
    CheckBoxShowOnStart->setObjectName(QStringLiteral("CheckBoxShowOnStart"));

    auto* last = new QHBoxLayout;
    last->addWidget(LabelActiveProject, 1);
    last->addWidget(BtnOpenLast, 0, Qt::AlignTop);
    auto* others = new QHBoxLayout;
    others->addWidget(ComboBoxProjects, 1);
    others->addWidget(BtnOpen, 0, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBoxShowOnStart);
    bottom->addStretch(1);
    bottom->addWidget(BtnProjectManager);
    bottom->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(new QLabel(QStringLiteral("Letztes Projekt"), this));
    all->addLayout(last);
    all->addSpacing(8);
    all->addWidget(new QLabel(QStringLiteral("Andere Projekte"), this));
    all->addLayout(others);
    all->addStretch(1);
    all->addLayout(bottom);

    connect(BtnOpen, &QPushButton::clicked, this, [this] { done(PRJ_OPEN_SELECTED); });
    connect(BtnOpenLast, &QPushButton::clicked, this, [this] { done(PRJ_OPEN_LAST); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The stored projects may have changed in the manager, so the list is read again whatever
    // exec() returned.
    connect(BtnProjectManager, &QPushButton::clicked, this, [this] {
        fManager->exec();
        FillProjectList();
    });
    connect(ComboBoxProjects, &QComboBox::currentIndexChanged, this,
            [this](int i) { BtnOpen->setEnabled(i >= 0 && i < fProjects.Count()); });
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Skipping them keeps the operator's choice in the list from being reset.
void TWelcomeProjectDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TWelcomeProjectDlg::FormShow()
{
    LabelActiveProject->clear();
    fEnv.ReadActiveProjectFromRegistry();
    // An empty name stands for no active project: the label then gets the placeholder text and
    // BtnOpenLast is disabled. The registry has to be read before this test.
    const bool last = !fEnv.ActiveProject.sName.isEmpty();
    LabelActiveProject->setText(last ? ProjectDisplayText(fEnv.ActiveProject) : NoProjectDisplayText());
    BtnOpenLast->setEnabled(last);
    FillProjectList();
}

void TWelcomeProjectDlg::FillProjectList()
{
    ComboBoxProjects->clear();
    fProjects.Read();
    for (int i = 0; i < fProjects.Count(); ++i) {
        const TVLEnvProjectListItem& p = fProjects.At(i);
        // The plain text holds name and path, while the roles below carry the formatted text and
        // the bare path for the same row.
        ComboBoxProjects->addItem(p.sName + QStringLiteral("  (") + p.sPath + u')');
        ComboBoxProjects->setItemData(i, ProjectDisplayText(p), PROJECT_HTML_ROLE);
        ComboBoxProjects->setItemData(i, p.sPath, PROJECT_PATH_ROLE);
    }
    ComboBoxProjects->setCurrentIndex(fProjects.Count() > 0 ? 0 : -1);
    // Set directly because currentIndexChanged is not sent when the index stays the same, as when
    // the list was empty before and is empty again.
    BtnOpen->setEnabled(ComboBoxProjects->currentIndex() >= 0);
}

// SelectedPrj is filled before the base class ends exec(), so the caller finds it ready. With
// other codes, such as that of a cancel, it keeps its former value; the result has to be checked
// before it is read.
void TWelcomeProjectDlg::done(int r)
{
    if (r == PRJ_OPEN_LAST)
        SelectedPrj = fEnv.ActiveProject;
    else if (r == PRJ_OPEN_SELECTED) {
        const int i = ComboBoxProjects->currentIndex();
        // Without a valid entry the base class is not called, so the dialog stays open.
        if (i < 0 || i >= fProjects.Count())
            return;
        SelectedPrj = fProjects.At(i);
    }
    QDialog::done(r);
}
