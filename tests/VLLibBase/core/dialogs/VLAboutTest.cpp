/*
 * Drives the modal about box from inside its own event loop and checks the texts it shows, what
 * Execute returns and which links it opens. executeWith queues an action and then blocks in
 * Execute; the action runs on the box once it is the active modal window and has to close it, or
 * Execute would not return. The link test replaces OpenUrl, so clicks end in a list instead of
 * starting a browser or mail program.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "VLAbout.h"
#include "VLProgramTitle.h"

namespace {
// For the labels, which have no click() as buttons do. sendEvent delivers at once, so the effect
// of the click is there on return. The release reports no button as held, as a real one does.
void click(QWidget* w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// Runs Execute and works on the box once it is up.
bool executeWith(TVLAbout& about, std::function<void(TAboutBox&)> act)
{
    // The timer fires only when an event loop runs, here the one inside Execute, so it has to be
    // set first. A failed ASSERT_NE leaves just this lambda.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
    return about.Execute();
}
}  // namespace

TEST(VLAbout, ShowsTheProductTextsAndClosesWithOK)
{
    TVLAbout about;
    about.ProductMain = QStringLiteral("Limnex Vk");
    about.ProductName = QStringLiteral("Multi-Sonden / KDL");
    about.Version = QStringLiteral("Version 8.0.9 (Build 1)");
    const bool ok = executeWith(about, [](TAboutBox& box) {
        EXPECT_EQ(box.LabelProductMain->text(), QStringLiteral("Limnex Vk"));
        EXPECT_EQ(box.LabelProduct->text(), QStringLiteral("Multi-Sonden / KDL"));
        EXPECT_EQ(box.LabelVersion->text(), QStringLiteral("Version 8.0.9 (Build 1)"));
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Info über Limnex Vk Multi-Sonden / KDL"));
        EXPECT_TRUE(box.OKButton->isDefault());
        EXPECT_FALSE(box.grab().isNull());
        box.OKButton->click();
    });
    EXPECT_TRUE(ok);
}

TEST(VLAbout, EmptyProductNameTakesTheApplicationsTitle)
{
    const QString former = VLProgramTitle();
    // The title outlives this test, so the former one is put back below, before the result is
    // checked.
    VLSetProgramTitle(QStringLiteral("LimnexVk.Manager"));
    TVLAbout about;
    about.ProductMain = QStringLiteral("Limnex Vk");
    const bool ok = executeWith(about, [](TAboutBox& box) {
        EXPECT_EQ(box.LabelProduct->text(), QStringLiteral("LimnexVk.Manager"));
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Info über Limnex Vk LimnexVk.Manager"));
        box.close();
    });
    VLSetProgramTitle(former);
    EXPECT_FALSE(ok);  // closed by the close box, not OK
}

TEST(VLAbout, AddressesOpenAsLinksNeverAsCommandLines)
{
    QList<QUrl> opened;
    TVLAbout about;
    about.OpenUrl = [&](const QUrl& u) {
        opened.append(u);
        return true;
    };
    about.Texts.WebAddress = QStringLiteral("www.velmora.example/service");
    about.Texts.Email = QStringLiteral("support@velmora.example");
    executeWith(about, [](TAboutBox& box) {
        click(box.LabelWeb);
        click(box.LabelMail);
        box.OKButton->click();
    });
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.velmora.example/service")),
                                   QUrl(QStringLiteral("mailto:support@velmora.example"))}));

    // A web text that is not a web address (set in the product's texts) opens nothing.
    opened.clear();
    about.Texts.WebAddress = QStringLiteral("file:///etc/passwd");
    executeWith(about, [](TAboutBox& box) {
        click(box.LabelWeb);
        box.OKButton->click();
    });
    EXPECT_TRUE(opened.isEmpty());
}
