#include "ProbeDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ProbeDecl.h"
#include "VLEditComp.h"

TProbeDialog::TProbeDialog(QWidget* parent, const char* name, const QString& caption) : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
}

void TProbeDialog::reject()
{
    done(VLPrb::ResultCancel);
}

void TProbeDialog::AddButtons(QBoxLayout* layout, bool okDefault)
{
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton->setDefault(okDefault);
    OKButton->setAutoDefault(okDefault);
    CancelButton->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (VLEditsValid(this))
            done(VLPrb::ResultOK);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(VLPrb::ResultCancel); });
    layout->addWidget(buttons);
}
