/*
 * Runs option dialogs whose OK and Abbruch both end in done(), OK only after VLEditsValid accepts
 * the fields. Derived forms lay out captions and fields with AddRows, then append the buttons with
 * AddButtons. The choice whether Enter presses OK is kept in fOkDefault, since it has to be
 * applied again at each show.
 */
#include "ProbeDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ProbeDecl.h"
#include "VLEditComp.h"

TProbeDialog::TProbeDialog(QWidget* parent, const char* name, const QString& caption) : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
}

// Escape and the close box come through here, so both give the cancel result instead of Qt's own
// 0.
void TProbeDialog::reject()
{
    done(VLPrb::ResultCancel);
}

void TProbeDialog::AddRows(QGridLayout* grid, std::initializer_list<std::pair<const char*, QWidget*>> rows)
{
    int r = 0;
    for (const auto& [caption, w] : rows) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        // The buddy lets the mnemonic in the caption move the focus to the field.
        l->setBuddy(w);
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r++, 1);
    }
}

void TProbeDialog::AddButtons(QBoxLayout* layout, bool okDefault)
{
    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    fOkDefault = okDefault;
    OKButton->setDefault(okDefault);
    OKButton->setAutoDefault(okDefault);
    CancelButton->setAutoDefault(false);
    // With an invalid field the click gives no result and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (VLEditsValid(this))
            done(VLPrb::ResultOK);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(VLPrb::ResultCancel); });
    layout->addWidget(buttons);
}

void TProbeDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The button box makes its first accepting button the default when it shows.
    if (OKButton && !fOkDefault)
        OKButton->setDefault(false);
}

// Compiled here for the same reason as the element dialog's (GraphEditDlg.cpp).
#include "moc_ProbeDialog.cpp"
