/*
 * Checks the question whether an existing file may be overwritten: which number each answer
 * returns, what the dialog shows, and how a long path is laid out. A function that answers the
 * dialog is registered first, then Execute opens the question and returns the answer as a number.
 * Keys are sent as plain events straight to a control, so no typing helper is needed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "VLMessageService.h"
#include "VLWarnOverwrite.h"
#include "VLWarnOverwriteDlg.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"

namespace {

// Both events are delivered before press returns. The target gets the release too, so it must
// still exist after the key press has closed the dialog.
void press(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &up);
}

// Runs Execute and, once the question is up, lets act answer it.
int executeAnd(TVLWarnOverwrite& warn, std::function<void(TVLWarnOverwriteDlgForm&)> act)
{
    // Has to come before Execute, which does not return until the question has been answered.
    VLTest_OnModal<TVLWarnOverwriteDlgForm>(act);
    return warn.Execute();
}

}  // namespace

TEST(VLWarnOverwrite, AnswersByKeyButtonAndCloseBox)
{
    struct Row {
        const char* what;
        std::function<void(TVLWarnOverwriteDlgForm&)> act;
        int result;
    };
    // Escape, the close box and Abbruch all give 2, while Nein has its own number 7, so a caller
    // can tell skipping one file from stopping.
    const Row rows[] = {
        {"Enter", [](TVLWarnOverwriteDlgForm& f) { press(f.focusWidget(), Qt::Key_Return); }, 6},
        {"Escape", [](TVLWarnOverwriteDlgForm& f) { press(f.focusWidget(), Qt::Key_Escape); }, 2},
        {"close box", [](TVLWarnOverwriteDlgForm& f) { f.close(); }, 2},
        {"Alle", [](TVLWarnOverwriteDlgForm& f) { f.BtnAll->click(); }, 12},
        {"Nein", [](TVLWarnOverwriteDlgForm& f) { f.BtnNo->click(); }, 7},
        {"Abbruch", [](TVLWarnOverwriteDlgForm& f) { f.BtnCancel->click(); }, 2},
        {"Enter on Nein",
         [](TVLWarnOverwriteDlgForm& f) {
             // Enter follows the focus: on Nein it answers 7, not the 6 it gives when the dialog
             // has just opened.
             f.BtnNo->setFocus();
             press(f.BtnNo, Qt::Key_Return);
         },
         7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLWarnOverwrite warn;
        warn.DstPath = QStringLiteral("/home/mess/Velmora/Export/P0001.TXT");
        EXPECT_EQ(executeAnd(warn, r.act), r.result);
    }
}

TEST(VLWarnOverwrite, ShowsThePathWithYesFocusedAndRemembersNothing)
{
    TVLWarnOverwrite warn;
    warn.DstPath = QString::fromUtf8("/home/mess/Velmora/Export/Brunnen Süd/P0001.TXT");
    QString shown, caption, focused;
    QStringList texts;
    // The answer is ignored here; All is clicked so that the second question below can show that
    // it was not kept.
    executeAnd(warn, [&](TVLWarnOverwriteDlgForm& f) {
        shown = f.LabelDst->text();
        caption = f.windowTitle();
        focused = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        texts = {f.Label1->text(), f.Label2->text(), f.Label3->text(),   f.BtnYes->text(),
                 f.BtnAll->text(), f.BtnNo->text(),  f.BtnCancel->text()};
        EXPECT_EQ(f.size(), QSize(384, 173));
        f.BtnAll->click();
    });
    EXPECT_EQ(shown, warn.DstPath);
    EXPECT_EQ(caption, QStringLiteral("Achtung"));
    EXPECT_EQ(focused, QStringLiteral("BtnYes"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Die Datei"), QStringLiteral("existiert bereits !"),
                                  QString::fromUtf8("Wollen Sie die Datei überschreiben ?"), QStringLiteral("&Ja"),
                                  QStringLiteral("&Alle"), QStringLiteral("&Nein"), QStringLiteral("Abbruch")}));

    // A second question starts afresh: Enter is Yes again, not the former All.
    EXPECT_EQ(executeAnd(warn, [](TVLWarnOverwriteDlgForm& f) { press(f.focusWidget(), Qt::Key_Return); }), 6);
}

TEST(VLWarnOverwrite, LongPathStaysOnOneLineInTheLabel)
{
    TVLWarnOverwriteDlgForm form;
    form.LabelDst->setText(
        QStringLiteral("/home/mess/Velmora/Data/Projekt Grundwassermessstellen Nord/QDL/"
                       "P000123_4567/P000123_4567_20260101_000000.TXT"));
    form.show();
    EXPECT_EQ(form.LabelDst->width(), 363);
    // Less than two text lines high: with a line height of 16 the label may have at most 31 rows,
    // so a wrapped path would not fit.
    EXPECT_LE(form.LabelDst->height(), 2 * form.LabelDst->fontMetrics().height() - 1);
    EXPECT_FALSE(form.LabelDst->wordWrap());
    VLTest_SaveArtefact(VLTest_Render(form), QStringLiteral("VLWarnOverwrite_long"));
    // The same open form is used again with a short path for the second picture.
    form.LabelDst->setText(QStringLiteral("/home/mess/Velmora/Export/P0001.TXT"));
    VLTest_SaveArtefact(VLTest_Render(form), QStringLiteral("VLWarnOverwrite"));
}
