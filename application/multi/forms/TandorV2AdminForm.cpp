/*
 * Builds a separate window with a header, a read-only trace memo and a bar of five labels, then
 * lets a ticker refresh the memo. Showing the window starts the ticker, and each tick replaces the
 * memo's text with the end of the trace file. The bar is independent of the ticker and changes
 * only when its text is written from outside.
 */
#include "TandorV2AdminForm.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "TandorV2Decl.h"
#include "TandorV2Tail.h"

namespace TandorV2 {

TAdminForm::TAdminForm(TVLTickerFactory ATickers, QWidget* AParent) : QWidget(AParent, Qt::Window)
{
    setObjectName(QStringLiteral("AdminForm"));
    setWindowTitle(QStringLiteral("WDL V2 Admin"));
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("PanelHeader"));
    auto* h = new QVBoxLayout(header);
    LabelAdminInfo = new QLabel(QStringLiteral("Trace-Datei"), header);
    LabelAdminInfo->setObjectName(QStringLiteral("LabelAdminInfo"));
    QFont bold = LabelAdminInfo->font();
    bold.setBold(true);
    LabelAdminInfo->setFont(bold);
    LabelFilename = new QLabel(header);
    LabelFilename->setObjectName(QStringLiteral("LabelFilename"));
    LabelFilename->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(LabelAdminInfo);
    h->addWidget(LabelFilename);
    all->addWidget(header);
    MemoTrace = new QPlainTextEdit(this);
    MemoTrace->setObjectName(QStringLiteral("MemoTrace"));
    MemoTrace->setReadOnly(true);
    MemoTrace->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoTrace->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoTrace->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo alone has a stretch factor, so it takes the extra height when the window grows.
    all->addWidget(MemoTrace, 1);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("AdminBar"));
    auto* b = new QHBoxLayout(bar);
    b->setContentsMargins(4, 2, 4, 2);
    // Both arrays run parallel to AdminBar: five entries each, matched by index.
    const char* initial[] = {"VLAction", "CMD", "TMO", "ERR", ""};
    const int widths[] = {200, 80, 80, 80, 50};
    for (int i = 0; i < 5; ++i) {
        AdminBar[i] = new QLabel(QLatin1String(initial[i]), bar);
        AdminBar[i]->setObjectName(QStringLiteral("AdminBar%1").arg(i));
        AdminBar[i]->setFrameShape(QFrame::StyledPanel);
        AdminBar[i]->setMinimumWidth(widths[i]);
        b->addWidget(AdminBar[i], i == 0 ? 1 : 0);
    }
    all->addWidget(bar);
    // The ticker is only created here; it is started when the window is shown.
    TimUpdate = ATickers();
    TimUpdate->OnTick = [this] { TimUpdateTimer(); };
}

void TAdminForm::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    TimUpdate->Start(AdminUpdateMs);
    // The path label is filled only on showing, so the trace file should be set before that. A
    // path set later is used by the next tick, but the label keeps the old one until the window is
    // shown again.
    LabelFilename->setText(mTraceFilename);
    if (!QFileInfo::exists(mTraceFilename))
        MemoTrace->appendPlainText(QStringLiteral("File ") + mTraceFilename + QStringLiteral(" not found"));
}

void TAdminForm::TimUpdateTimer()
{
    // While the file is missing the memo is left alone, which keeps the "not found" line readable.
    // The first tick after the file appears replaces it.
    if (!QFileInfo::exists(mTraceFilename))
        return;
    // Ten lines are read anew each time. A file that exists but cannot be read yields an empty
    // text and so clears the memo.
    MemoTrace->setPlainText(Tail(mTraceFilename, 10));
    // The newest line stays in view.
    MemoTrace->verticalScrollBar()->setValue(MemoTrace->verticalScrollBar()->maximum());
}

void TAdminForm::AdminBarWrite(int APanel, const QString& AText)
{
    // Panels 0 to 4 exist; a number outside that range is ignored.
    if (APanel >= 0 && APanel < 5)
        AdminBar[APanel]->setText(AText);
}

}  // namespace TandorV2
