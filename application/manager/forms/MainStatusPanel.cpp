/*
 * Lays out the foot panel as one row of caption and value pairs. One helper builds each pair and
 * stores the new labels in the panel's public members, through which the main window later writes
 * the texts.
 */
#include "MainStatusPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Sets header and value through references to the caller's pointers. The labels are made without a
// parent; adding box to row hands them to the panel, because row is already its layout.
template <class TValue>
TValue* field(QHBoxLayout* row, const QString& caption, QLabel*& header, TValue*& value, int stretch, const char* name)
{
    auto* box = new QVBoxLayout;
    box->setContentsMargins(6, 1, 6, 1);
    box->setSpacing(0);
    header = new QLabel(caption);
    QFont small = header->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    header->setFont(small);
    value = new TValue;
    value->setObjectName(QLatin1String(name));
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    QPalette grey = value->palette();
    grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
    value->setPalette(grey);
    box->addWidget(header);
    box->addWidget(value);
    row->addLayout(box, stretch);
    return value;
}
}  // namespace

TMainStatusPanel::TMainStatusPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("StatusPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(STATUS_PANEL_HEIGHT);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretches 2, 5, 2 and 1 share out ten parts, so the second field takes about half the
    // width.
    field(row, QStringLiteral("Benutzer"), LabelStatusUserHeader, LabelStatusUserID, 2, "LabelStatusUserID");
    field(row, QString(), LabelStatusProjectHeader, LabelStatusProjectName, 5, "LabelStatusProjectName");
    LabelStatusProjectHeader->setObjectName(QStringLiteral("LabelStatusProjectHeader"));
    field(row, QStringLiteral("Systemzeit (PC)"), LabelStatusLocalTimeHeader, LabelStatusLocalTime, 2,
          "LabelStatusLocalTime");
    field(row, QStringLiteral("Aufzeichnungen"), LabelStatusNumSelectedHeader, LabelStatusNumSelected, 1,
          "LabelStatusNumSelected");
}
