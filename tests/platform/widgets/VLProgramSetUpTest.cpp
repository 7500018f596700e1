// What every program sets up beside its application object: captions exactly as the
// program gives them (no name of the application appended by the window system), the
// boxes' short titles, and dialogs that open centred on their parents and whole on the
// screen, also while the parent is not shown yet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QMainWindow>
#include <QScreen>

#include "VLDialogPlacement.h"
#include "VLMessageDialog.h"
#include "VLMessageService.h"
#include "VLProgramApp.h"
#include "VLProgramTitle.h"

TEST(VLProgramSetUp, TheTitleIsTheProgramsAndNoDisplayNameIsAppended)
{
    const QString formerName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("LimnexVk.ManagerVk");
    VLSetUpProgram("Limnex Vk Manager");
    // Without a display name of its own the window system shows each caption as set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "LimnexVk.ManagerVk");
    EXPECT_EQ(VLProgramTitle(), "Limnex Vk Manager");
    struct {
        TMsgDlgType type;
        const char* title;
    } boxes[] = {{mtError, "Fehler"}, {mtWarning, "Achtung"}, {mtCustom, "Limnex Vk Manager"}};
    for (const auto& b : boxes) {
        const std::unique_ptr<TMessageForm> form = CreateVLMessageDlg("x", b.type, {mbOK});
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(b.title));
        // A short message leaves room for the whole title beside the bar's buttons.
        const QFontMetrics m(form->font());
        EXPECT_GE(form->width(), m.horizontalAdvance(form->windowTitle()) + 4 * m.height()) << b.title;
    }
    QMainWindow w;
    w.setWindowTitle("Limnex Vk Manager  V 8.0.0");
    EXPECT_EQ(w.windowTitle(), "Limnex Vk Manager  V 8.0.0");
    VLSetProgramTitle(QString());
    QCoreApplication::setApplicationName(formerName);
}

TEST(VLProgramSetUp, ACentredFrameStaysWholeOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    struct {
        QRect area;
        QSize frame;
        QPoint at;
    } cases[] = {
        {{100, 100, 800, 600}, {400, 200}, {300, 300}},  // on the parent
        {{0, 0, 1024, 768}, {400, 200}, {312, 284}},      // on the screen
        {{-300, -300, 200, 200}, {400, 200}, {0, 0}},     // a parent not placed yet
        {{900, 700, 400, 400}, {400, 200}, {624, 568}},   // a parent partly off the screen
        {{0, 0, 100, 100}, {2000, 1000}, {0, 0}},         // larger than the screen: its title bar shows
    };
    for (const auto& c : cases)
        EXPECT_EQ(VLCentredPos(c.area, c.frame, screen), c.at) << c.area.x() << "," << c.area.y();
}

TEST(VLProgramSetUp, DialogsOpenCentredOnTheirParentOrOnTheScreen)
{
    VLPlaceDialogsOnParents();
    VLPlaceDialogsOnParents();  // once is enough
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

    QMainWindow main;
    main.setGeometry(available.x() + 40, available.y() + 60, 600, 400);
    QDialog early(&main);
    early.resize(300, 120);
    // The main window is not shown yet: the screen's centre, never its corner.
    early.show();
    EXPECT_TRUE(available.contains(early.frameGeometry()));
    EXPECT_LE((early.frameGeometry().center() - available.center()).manhattanLength(), 2);
    early.hide();

    main.show();
    QDialog later(&main);
    later.resize(300, 120);
    later.show();
    EXPECT_LE((later.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    later.hide();
    // Shown again after its parent moved, it follows the parent.
    main.move(main.pos() + QPoint(50, 30));
    later.show();
    EXPECT_LE((later.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    later.hide();
    early.show();
    EXPECT_LE((early.frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    early.hide();

    // Placed by its code, a dialog stays where it was put.
    QDialog placed(&main);
    placed.resize(100, 50);
    placed.move(available.topLeft() + QPoint(5, 7));
    placed.show();
    EXPECT_EQ(placed.pos(), available.topLeft() + QPoint(5, 7));
}
