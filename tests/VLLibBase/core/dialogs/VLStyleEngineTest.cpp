/*
 * Loads style files into the running QApplication and checks its base style, palette and style
 * sheet after each step. The file text comes from carbon(), is written below the test home and is
 * applied by path through TVLStyles, which drives the Qt engine. Message boxes are caught, so a
 * failed load can be counted. The application's look is global state: it is noted at the start,
 * and the last step has to bring it back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>

#include "VLMessageService.h"
#include "VLStyleEngine.h"
#include "VLTestHome.h"

namespace {
QByteArray carbon(const char* base, const char* sheet = "")
{
    QByteArray bytes = QByteArray("VLSTYLE 1\nName=Carbon\nBase=") + base +
                       "\nColor.Window=#353535\nColor.Disabled.WindowText=#7f7f7f\n";
    // An empty sheet leaves out the whole section. Otherwise the sheet comes last, and its text
    // must come back unchanged, final line break included.
    if (*sheet)
        bytes += QByteArray("StyleSheet:\n") + sheet;
    return bytes;
}
}  // namespace

TEST(VLStyleEngine, AppliesAStyleFileAndGoesBackToTheBuiltInStyle)
{
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope(&messages);
    const QString startStyle = QApplication::style()->name();
    // The built-in style and the file's base must differ for the test to tell them apart.
    const char* base = startStyle.compare(u"windows", Qt::CaseInsensitive) == 0 ? "Fusion" : "Windows";
    const QColor startWindow = QApplication::palette().color(QPalette::Window);

    TVLQtStyleEngine engine;
    TVLStyles styles(&engine);
    const QString file = home.Root() + QStringLiteral("/carbon.vsf");
    TVLTestHome::WriteFile(file, carbon(base));
    styles.SetStyleFromFile(file);
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_EQ(QApplication::style()->name().toLower(), QString::fromLatin1(base).toLower());
    EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x35, 0x35, 0x35));
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0x7f, 0x7f, 0x7f));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // The same path with new content: applying it again has to read the file afresh, yet Carbon
    // stays registered once.
    TVLTestHome::WriteFile(file, carbon(base, "QToolTip { color: #ffffff; }\n"));
    styles.SetStyleFromFile(file);
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QToolTip { color: #ffffff; }\n"));
    EXPECT_EQ(engine.RegisteredStyles(), QStringList{QStringLiteral("Carbon")});

    // A base style this system does not have: the box, and the style stays.
    const QString odd = home.Root() + QStringLiteral("/odd.vsf");
    TVLTestHome::WriteFile(odd, carbon("NoSuchBaseStyle"));
    styles.SetStyleFromFile(odd);
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown.first().Text, QStringLiteral("Fehler bei Setzen von Style\n\r") + odd);
    EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x35, 0x35, 0x35));
    EXPECT_EQ(styles.ActiveFile(), file);

    // An empty file name selects the built-in style, which also clears the sheet set above.
    styles.SetStyleFromFile(QString());
    EXPECT_EQ(QApplication::style()->name(), startStyle);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), startWindow);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(styles.ActiveStyle().Name, QStringLiteral("Windows Standard"));
}
