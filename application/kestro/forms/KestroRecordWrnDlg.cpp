/*
 * Rewords the probe program's confirmation, renames two of its value labels and hides the rows
 * that do not apply; the hidden labels still exist, so code that fills them keeps working.
 */
#include "KestroRecordWrnDlg.h"

#include <QLabel>
#include <QLayout>
#include <QListWidget>

#include "ProbeGridRows.h"

TKestroRecordWrnDlgForm::TKestroRecordWrnDlgForm(QWidget* parent) : TRecordWrnDlgForm(parent)
{
    // The text below the headline is the layout's second item.
    if (QLayoutItem* item = layout()->itemAt(1))
        if (auto* l = qobject_cast<QLabel*>(item->widget()))
            l->setText(QStringLiteral("Die angeschlossene Datenlogger-Sonde\nwird mit den folgenden Daten programmiert:"));
    LabelTSName->setObjectName(QStringLiteral("LabelProject"));
    LabelMPName->setObjectName(QStringLiteral("LabelName"));
    if (QLabel* c = ProbeRowCaption(LabelCtrl))
        c->setText(QStringLiteral("Messtakt"));
    if (QLabel* c = ProbeRowCaption(LabelRecName))
        c->setText(QStringLiteral("Aufzeichnung"));
    for (QLabel* l : {LabelMem, LabelDENS, LabelAngle})
        ProbeHideRow(l);
    // Hiding the parent takes everything else on it away too, not just the list.
    ListBoxSen->parentWidget()->hide();
    LabelLF20->hide();
}
