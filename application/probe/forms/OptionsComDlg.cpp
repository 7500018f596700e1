/*
 * Offers sixteen serial ports and hands the choice back as a list position. Positions count from
 * zero, so index 0 stands for COM1 and 15 for COM16.
 */
#include "OptionsComDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"

TOptionsComDlgForm::TOptionsComDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsComDlgForm"));
    setWindowTitle(QStringLiteral("Schnittstelle"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Sonden werden\nangeschlossen an"), this));
    ComboBoxComPort = new QComboBox(this);
    ComboBoxComPort->setObjectName(QStringLiteral("ComboBoxComPort"));
    for (int i = 1; i <= 16; ++i)
        ComboBoxComPort->addItem(QStringLiteral("COM%1").arg(i));
    row->addWidget(ComboBoxComPort);
    top->addLayout(row);
    top->addLayout(ProbeOkCancelRow(this, BtnOK, BtnCancel));
}

bool TOptionsComDlgForm::Execute(int& index)
{
    // An index outside the list is pulled to the nearest end: -1 selects COM1 and 20 selects
    // COM16. The caller's index changes only on OK.
    ComboBoxComPort->setCurrentIndex(qBound(0, index, 15));
    if (exec() != 1)
        return false;
    index = ComboBoxComPort->currentIndex();
    return true;
}
