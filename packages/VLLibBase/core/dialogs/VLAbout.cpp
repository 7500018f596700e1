/*
 * Builds and runs the modal About box. TVLAbout::Execute creates a TAboutBox on the stack, fills
 * in the product labels and the title, and waits for it to close. The maker's texts are passed to
 * the constructor, while the product labels start empty and depend on Execute. Clicks on the two
 * link labels are turned into URLs, checked, and given to the opener the box received.
 */
#include "VLAbout.h"

#include "VLProgramTitle.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "VLMessageService.h"

TVLLinkLabel::TVLLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, p.color(QPalette::Link));
    setPalette(p);
}

void TVLLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // The label still receives the release after the mouse was dragged off it, so the position is
    // tested: letting go outside cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

TAboutBox::TAboutBox(const TVLAboutTexts& texts, TVLUrlOpener opener, QWidget* parent)
    : QDialog(parent), fOpener(std::move(opener))
{
    setObjectName(QStringLiteral("AboutBox"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    QIcon appIcon = QApplication::windowIcon();
    // Without an application icon the style's computer icon keeps the place filled.
    if (appIcon.isNull())
        appIcon = style()->standardIcon(QStyle::SP_ComputerIcon);
    icon->setPixmap(appIcon.pixmap(32, 32));

    // Plain text keeps Qt from interpreting a "<" in a supplied text as markup.
    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    LabelProductMain = label(QStringLiteral("LabelProductMain"), QString());
    LabelProduct = label(QStringLiteral("LabelProduct"), QString());
    QFont big = LabelProduct->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LabelProduct->setFont(big);
    LabelVersion = label(QStringLiteral("LabelVersion"), QString());
    LabelWeb = new TVLLinkLabel(texts.WebAddress, this);
    LabelWeb->setObjectName(QStringLiteral("LabelWeb"));
    LabelMail = new TVLLinkLabel(texts.Email, this);
    LabelMail->setObjectName(QStringLiteral("LabelMail"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);

    auto* head = new QVBoxLayout;
    head->addWidget(LabelProductMain);
    head->addWidget(LabelProduct);
    head->addWidget(LabelVersion);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(head, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(label(QStringLiteral("LabelMaker"), texts.Maker));
    layout->addWidget(label(QStringLiteral("LabelRights"), texts.Rights));
    layout->addWidget(label(QStringLiteral("LabelAddress"), texts.Address));
    layout->addWidget(label(QStringLiteral("LabelSupport"), texts.Support));
    layout->addWidget(LabelWeb);
    layout->addWidget(LabelMail);
    layout->addSpacing(8);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    // Ties the dialog to its size hint, so it grows with the product texts set after construction
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The addresses go to the desktop as links, never into a command line.
    connect(LabelWeb, &TVLLinkLabel::clicked, this, [this] {
        const QUrl url = QUrl::fromUserInput(LabelWeb->text());
        if (url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https"))
            fOpener(url);
    });
    connect(LabelMail, &TVLLinkLabel::clicked, this, [this] {
        // Strict parsing makes a malformed address invalid instead of repairing it, and the click
        // then does nothing.
        const QUrl url(QStringLiteral("mailto:") + LabelMail->text().trimmed(), QUrl::StrictMode);
        if (url.isValid())
            fOpener(url);
    });
    // Closes with mrOk, the value Execute compares with; leaving the box another way makes Execute
    // return false.
    connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
}

TVLAbout::TVLAbout(QObject* owner) : QObject(owner) {}

bool TVLAbout::Execute()
{
    TVLUrlOpener opener = OpenUrl ? OpenUrl : TVLUrlOpener([](const QUrl& u) { return QDesktopServices::openUrl(u); });
    TAboutBox box(Texts, opener, QApplication::activeWindow());
    // The title is stored in the property itself, so it remains set for later calls.
    if (ProductName.isEmpty())
        ProductName = VLProgramTitle();
    box.LabelProductMain->setText(ProductMain);
    box.LabelProduct->setText(ProductName);
    box.LabelVersion->setText(Version);
    box.setWindowTitle(QString::fromUtf8("Info über ") + ProductMain + u' ' + ProductName);
    return box.exec() == mrOk;
}
