/*
 * Message boxes are run for real, modally, while a queued function presses keys or closes them,
 * and the answers, layout, titles and icons are compared with the expected ones. request() builds
 * the input and runModal() queues the action, enters the event loop and returns the box's result.
 * The action has to end the box, or the call does not return. The last test goes through the
 * message service instead, which creates the box itself, so the queued function has to look for it
 * among the modal windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "VLMessageDialog.h"
#include "VLProgramTitle.h"

namespace {
TVLMessageRequest request(TMsgDlgButtons buttons, TMsgDlgType type = mtConfirmation, const QString& text = QStringLiteral("Weiter?"))
{
    TVLMessageRequest r;
    r.Text = text;
    r.Type = type;
    r.Buttons = buttons;
    return r;
}

// findChildren() follows the object tree, not the screen, so sorting by x gives the order the
// operator sees.
QList<QPushButton*> buttonsLeftToRight(const QWidget& form)
{
    QList<QPushButton*> list = form.findChildren<QPushButton*>();
    std::sort(list.begin(), list.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return list;
}

// Sends the key to the widget that has the focus, as the window system would, or to the form if
// none has it. The release is sent too, because some widgets act only then.
void press(QWidget& form, int key)
{
    QWidget* target = form.focusWidget() ? form.focusWidget() : &form;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// Shows the form modally, lets act work on it once it is up, and returns its result.
int runModal(TMessageForm& form, std::function<void(TMessageForm&)> act)
{
    // exec() blocks, so the action has to be queued before it; the timer fires once the box's
    // event loop runs. The reference to form stays valid because exec() returns before this
    // function does.
    QTimer::singleShot(0, &form, [&form, act] { act(form); });
    return form.exec();
}

enum Action { Enter, Escape, CloseBox };
}  // namespace

TEST(VLMessageDialog, ButtonSetsAndTheirAnswers)
{
    struct Row {
        TMsgDlgButtons set;
        QStringList names;
        QStringList captions;
        const char* defaultName;
        int enter, escape;  // escape -1: Escape leaves the box open
    };
    // The row with All lists its set in another order than its names: the buttons have a fixed
    // order that does not depend on how the set is written. Abort, Retry and Ignore make the only
    // set here in which Escape finds no answer.
    const Row rows[] = {
        {{mbOK}, {"OK"}, {"OK"}, "OK", mrOk, mrOk},
        {{mbOK, mbCancel}, {"OK", "Cancel"}, {"OK", "Abbrechen"}, "OK", mrOk, mrCancel},
        {{mbYes, mbNo}, {"Yes", "No"}, {"&Ja", "&Nein"}, "Yes", mrYes, mrNo},
        {{mbYes, mbNo, mbCancel}, {"Yes", "No", "Cancel"}, {"&Ja", "&Nein", "Abbrechen"}, "Yes", mrYes, mrCancel},
        {{mbCancel, mbAll, mbYes, mbNo}, {"Yes", "No", "Cancel", "All"}, {"&Ja", "&Nein", "Abbrechen", "&Alle"}, "Yes", mrYes, mrCancel},
        {{mbAbort, mbRetry, mbIgnore}, {"Abort", "Retry", "Ignore"}, {"Abbrechen", "&Wiederholen", "&Ignorieren"}, "Retry", mrRetry, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.names.join(u' ').toStdString());
        for (Action action : {Enter, Escape, CloseBox}) {
            // Each action ends the box, so every combination of set and action needs a new one.
            TMessageForm form(request(r.set));
            const QList<QPushButton*> buttons = buttonsLeftToRight(form);
            QStringList names, captions;
            for (QPushButton* b : buttons) {
                names << b->objectName();
                captions << b->text();
            }
            EXPECT_EQ(names, r.names);
            EXPECT_EQ(captions, r.captions);
            ASSERT_NE(form.DefaultButton(), nullptr);
            EXPECT_EQ(form.DefaultButton()->objectName(), QString::fromLatin1(r.defaultName));
            EXPECT_TRUE(form.DefaultButton()->isDefault());

            bool stayedOpen = false;
            const int result = runModal(form, [&](TMessageForm& f) {
                // Grabbing renders the form, so its painting is run as well.
                EXPECT_EQ(f.grab().size(), f.size());
                if (action == Enter) {
                    press(f, Qt::Key_Return);
                } else if (action == Escape) {
                    press(f, Qt::Key_Escape);
                    // Still visible means Escape had no effect. The box has to be closed here, or
                    // exec() would wait forever.
                    if (f.isVisible()) {
                        stayedOpen = true;
                        f.close();
                    }
                } else {
                    f.close();
                }
            });
            // The close box answers mrCancel for every set, even for a lone OK, where Escape
            // answers mrOk.
            if (action == Enter)
                EXPECT_EQ(result, r.enter);
            else if (action == Escape)
                EXPECT_EQ(stayedOpen ? -1 : result, r.escape);
            else
                EXPECT_EQ(result, mrCancel);
            if (action == Escape && stayedOpen) {
                EXPECT_EQ(result, mrCancel);  // then only the close box ended it
            }
        }
    }
}

TEST(VLMessageDialog, FocusedButtonAnswersEnterAndHelpClosesNothing)
{
    TMessageForm form(request({mbYes, mbNo, mbHelp}));
    const int result = runModal(form, [](TMessageForm& f) {
        // Help must leave the box open. Then the focus moves to No while Yes is the default, so
        // mrNo shows that Enter goes to the focused button; sent to the default it would give
        // mrYes.
        f.findChild<QPushButton*>(QStringLiteral("Help"))->click();
        EXPECT_TRUE(f.isVisible());
        f.findChild<QPushButton*>(QStringLiteral("No"))->setFocus();
        press(f, Qt::Key_Enter);
    });
    EXPECT_EQ(result, mrNo);
}

TEST(VLMessageDialog, LayoutWrapsAtHalfTheScreenAndCentres)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 720 characters are more than half a screen's width can hold in one line, so the text has to
    // wrap.
    QString longText;
    for (int i = 0; i < 80; ++i)
        longText += QStringLiteral("Messwert ");
    TMessageForm form(request({mbOK}, mtWarning, longText));
    const QLabel* message = form.findChild<QLabel*>(QStringLiteral("Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->width(), screen.width() / 2);
    // The text must also use the width it is given: ending more than 100 pixels short of half the
    // screen would mean that it wraps too early.
    EXPECT_GT(message->width(), screen.width() / 2 - 100);
    EXPECT_GE(message->height(), 3 * form.fontMetrics().height());
    // Both halves are rounded down separately, and the expected value has to do the same: a screen
    // of 1920 and a box of 401 give 960 - 200 = 760, while (1920 - 401) / 2 would be 759.
    EXPECT_EQ(form.pos(), QPoint(screen.width() / 2 - form.width() / 2, screen.height() / 2 - form.height() / 2));
    const QLabel* image = form.findChild<QLabel*>(QStringLiteral("Image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(32, 32));
    EXPECT_GT(message->x(), image->x() + 32);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Achtung"));
    // The buttons stand under the text, centred.
    const QPushButton* ok = form.findChild<QPushButton*>(QStringLiteral("OK"));
    EXPECT_GT(ok->y(), message->y() + message->height());
    // Halving whole pixels can shift a centre by one, hence the tolerance.
    EXPECT_NEAR(ok->x() + ok->width() / 2, form.width() / 2, 1);
    EXPECT_LE(ok->y() + ok->height(), form.height());

    // A coordinate of -1 centres the box on that axis, and the other one is taken as given.
    form.PlaceAt(10, -1);
    EXPECT_EQ(form.pos(), QPoint(10, screen.height() / 2 - form.height() / 2));
    form.PlaceAt(-1, 20);
    EXPECT_EQ(form.pos(), QPoint(screen.width() / 2 - form.width() / 2, 20));
}

TEST(VLMessageDialog, TitlesAndIconsByType)
{
    struct Row { TMsgDlgType type; QString title; bool icon; };
    const Row rows[] = {
        {mtWarning, QStringLiteral("Achtung"), true},
        {mtError, QStringLiteral("Fehler"), true},
        {mtInformation, QStringLiteral("Information"), true},
        {mtConfirmation, QString::fromUtf8("Bestätigung"), true},
        {mtCustom, VLProgramTitle(), false},
    };
    for (const Row& r : rows) {
        const std::unique_ptr<TMessageForm> form = CreateVLMessageDlg(QStringLiteral("x"), r.type, {mbOK});
        EXPECT_EQ(form->windowTitle(), r.title);
        // A custom message has no icon label at all, not merely an empty one, and takes the
        // program's title.
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Image")) != nullptr, r.icon) << int(r.type);
    }
}

TEST(VLMessageDialog, ServiceShowsTheInstructionAboveTheText)
{
    TVLDialogMessages service;
    TVLMessageRequest r = request({mbOK}, mtError, QStringLiteral("Schreibfehler [101]\r\n/data/x.DEV"));
    r.Instruction = QStringLiteral("Datei-E/A-Fehler");
    r.X = 5;
    r.Y = 6;
    bool checked = false;
    // Queued before Show(), which blocks until the box is answered. The box is created inside the
    // service, so it is found as the active modal window.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TMessageForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        const QLabel* instruction = form->findChild<QLabel*>(QStringLiteral("Instruction"));
        const QLabel* message = form->findChild<QLabel*>(QStringLiteral("Message"));
        ASSERT_NE(instruction, nullptr);
        EXPECT_EQ(instruction->text(), QStringLiteral("Datei-E/A-Fehler"));
        EXPECT_LT(instruction->y() + instruction->height(), message->y());
        EXPECT_EQ(form->pos(), QPoint(5, 6));
        // Line breaks of either order show as one break, not as a stray character.
        EXPECT_EQ(message->text(), QStringLiteral("Schreibfehler [101]\n/data/x.DEV"));
        // An ASSERT in this function ends only the function, not the test, so the flag shows that
        // all checks up to here were reached.
        checked = true;
        press(*form, Qt::Key_Escape);
    });
    // The box has only OK, so Escape counts as OK.
    EXPECT_EQ(service.Show(r), mrOk);
    EXPECT_TRUE(checked);
}
