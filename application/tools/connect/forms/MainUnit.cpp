/*
 * Shows the waiting window and drives the connection core through its start sequence. The first
 * show loads the settings and arguments, and the scan follows from the event loop. The ways to end
 * meet in closeEvent: "Abbruch" and the core's Done both close the window, and closing stops the
 * core.
 */
#include "MainUnit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ToolActivity.h"
#include "ToolFirstShow.h"
#include "ToolStyle.h"

TMainForm::TMainForm(const TVLCommandLine& commandLine, TVLTickerFactory tickers, QWidget* parent)
    : QWidget(parent), fCore(std::make_unique<TConnect>(commandLine, tickers))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(TConnect::Title());
    fStyle = std::make_unique<TToolStyle>(this);
    fStyle->ApplyStored(fCore->ENV);
    ToolOnFirstShow(this, [this] { FormShow(); });

    Activity = new TToolActivity(tickers(), this);
    LabelWait = new QLabel(QStringLiteral("Bitte warten .."), this);
    LabelWait->setObjectName(QStringLiteral("LabelWait"));
    QFont bold = LabelWait->font();
    bold.setBold(true);
    LabelWait->setFont(bold);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, this, &QWidget::close);

    auto* row = new QHBoxLayout;
    row->addWidget(Activity);
    row->addSpacing(8);
    row->addWidget(LabelWait, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->addLayout(row);
    column->addSpacing(10);
    column->addWidget(BtnCancel, 0, Qt::AlignHCenter);
    setFixedSize(260, 110);

    // Done arrives after the core has stopped itself; the Stop in closeEvent then merely repeats
    // that.
    connect(fCore.get(), &TConnect::Done, this, &QWidget::close);
}

// Placed here because TToolStyle is incomplete in the header, and the unique_ptr must see the full
// type to delete it.
TMainForm::~TMainForm() = default;

void TMainForm::FormShow()
{
    TConnect& c = *fCore;
    setWindowTitle(TConnect::Title());
    // The defaults must precede the registry, or they would overwrite the stored port; FindPaths
    // comes last because it reports the port chosen by then.
    c.SetDefaults();
    c.LoadFromRegistry();
    c.GetCommandLineParams();
    c.FindPaths();
    Activity->Start();
    // After the window has come up, so that a message about the port stands over it.
    QTimer::singleShot(0, this, [this] { fCore->OpenPortAndScan(); });
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    Activity->Stop();
    fCore->Stop();
    QWidget::closeEvent(e);
}
