/*
 * Pins down what message dialogs offer and answer, without showing one. The first tests compare
 * tables of button names, captions, results, default and escape buttons and titles with fixed
 * rows. The last one puts a scripted service behind VLMessages() for the length of a scope, and
 * then checks that the unattended service answers again once the scope has ended.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "VLMessageService.h"

TEST(VLMessageService, ButtonsKeepTheirNamesCaptionsAndResults)
{
    struct Row { TMsgDlgBtn b; const char* name; const char* caption; int result; };
    // Cancel and Abort share the caption "Abbrechen", so only name and result (2 and 3) tell them
    // apart. Help has the result 0.
    const Row rows[] = {
        {mbYes, "Yes", "&Ja", 6},           {mbNo, "No", "&Nein", 7},
        {mbOK, "OK", "OK", 1},              {mbCancel, "Cancel", "Abbrechen", 2},
        {mbAbort, "Abort", "Abbrechen", 3}, {mbRetry, "Retry", "&Wiederholen", 4},
        {mbIgnore, "Ignore", "&Ignorieren", 5}, {mbAll, "All", "&Alle", 12},
        {mbNoToAll, "NoToAll", "Nein zu allen", 13}, {mbYesToAll, "YesToAll", "Ja zu allen", 14},
        {mbHelp, "Help", "&Hilfe", 0},
    };
    for (const Row& r : rows) {
        const TVLMsgButtonInfo& info = VLMsgButtonInfo(r.b);
        EXPECT_STREQ(info.Name, r.name);
        EXPECT_EQ(info.Caption, QString::fromUtf8(r.caption)) << r.name;
        EXPECT_EQ(info.Result, r.result) << r.name;
    }
}

TEST(VLMessageService, DefaultAndEscapeButtonsOfEachSet)
{
    struct Row { TMsgDlgButtons set; int defaultButton; int cancelButton; int unattended; };
    // In the two button columns -1 stands for no such button. The unattended result follows the
    // cancel button where there is one, so {Yes, No} gives mrNo and a lone OK gives mrOk; without
    // one, as in {Abort, Retry, Ignore}, it is mrCancel.
    const Row rows[] = {
        {{mbOK}, mbOK, mbOK, mrOk},
        {{mbOK, mbCancel}, mbOK, mbCancel, mrCancel},
        {{mbYes, mbNo}, mbYes, mbNo, mrNo},
        {{mbYes, mbNo, mbCancel}, mbYes, mbCancel, mrCancel},
        {{mbYes, mbNo, mbAll, mbCancel}, mbYes, mbCancel, mrCancel},
        {{mbAbort, mbRetry, mbIgnore}, mbRetry, -1, mrCancel},
        {{mbRetry, mbCancel}, mbRetry, mbCancel, mrCancel},
        {{mbIgnore}, -1, -1, mrCancel},
    };
    for (const Row& r : rows) {
        // Either lookup can come back empty, so it is tested before it is dereferenced.
        const auto d = VLMsgDefaultButton(r.set);
        const auto c = VLMsgCancelButton(r.set);
        EXPECT_EQ(d ? int(*d) : -1, r.defaultButton) << r.set.Bits();
        EXPECT_EQ(c ? int(*c) : -1, r.cancelButton) << r.set.Bits();
        EXPECT_EQ(VLMsgUnattendedResult(r.set), r.unattended) << r.set.Bits();
    }
}

TEST(VLMessageService, TitlesByType)
{
    EXPECT_EQ(VLMsgTitle(mtWarning), QStringLiteral("Achtung"));
    EXPECT_EQ(VLMsgTitle(mtError), QStringLiteral("Fehler"));
    EXPECT_EQ(VLMsgTitle(mtInformation), QStringLiteral("Information"));
    EXPECT_EQ(VLMsgTitle(mtConfirmation), QString::fromUtf8("Bestätigung"));
    EXPECT_EQ(VLMsgTitle(mtCustom), QCoreApplication::applicationName());
}

TEST(VLMessageService, ScriptedAnswersThenTheUnattendedOne)
{
    TVLScriptedMessages scripted;
    // Only the first Show takes this answer; the second falls back to the unattended result of
    // {Yes, No}, which is mrNo.
    scripted.Answers = {mrYes};
    {
        TVLMessageServiceScope scope(&scripted);
        TVLMessageRequest r;
        r.Text = QStringLiteral("Weiter?");
        r.Buttons = {mbYes, mbNo};
        EXPECT_EQ(VLMessages().Show(r), mrYes);
        EXPECT_EQ(VLMessages().Show(r), mrNo);
    }
    ASSERT_EQ(scripted.Shown.size(), 2);
    EXPECT_EQ(scripted.Shown.at(0).Text, QStringLiteral("Weiter?"));
    // Outside the scope the unattended service answers as Escape would.
    TVLMessageRequest r;
    r.Buttons = {mbOK, mbCancel};
    EXPECT_EQ(VLMessages().Show(r), mrCancel);
    // Still two: the request made outside the scope did not reach the scripted service.
    EXPECT_EQ(scripted.Shown.size(), 2);
}
