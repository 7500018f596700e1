// The picker interface without a person: the scripted stand-in answers in order, and
// without a picker every request is cancelled.
#include <gtest/gtest.h>

#include "VLPicker.h"
#include "VLTicker.h"

TEST(VLPicker, WithoutAPickerEveryRequestIsCancelled)
{
    // The interface can be called with no picker in place; cancelling shows as an empty list, an
    // empty string or an empty optional.
    EXPECT_TRUE(VLPicker().PickFiles({}).isEmpty());
    EXPECT_TRUE(VLPicker().PickFolder({}).isEmpty());
    EXPECT_FALSE(VLPicker().PickPrinter({}).has_value());
    EXPECT_TRUE(VLPickFile({}).isEmpty());
}

TEST(VLPicker, TheScriptedPickerAnswersEachKindInOrderAndRecords)
{
    TVLScriptedPicker p;
    // The first answer holds two files, the second none. VLPickFile gives back just the first file
    // of an answer, here "/a.txt".
    p.FileAnswers = {{"/a.txt", "/b.txt"}, {}};
    p.FolderAnswers = {"/export"};
    TVLPrinterChoice pdf;
    pdf.OutputFile = "/tmp/x.pdf";
    pdf.Landscape = true;
    p.PrinterAnswers = {pdf};
    TVLPickerScope scope(&p);
    TVLFileRequest save;
    save.Title = "Speichern unter";
    save.Save = true;
    EXPECT_EQ(VLPickFile(save), "/a.txt");
    EXPECT_TRUE(VLPickFile({}).isEmpty());  // an empty answer: cancelled
    EXPECT_TRUE(VLPickFile({}).isEmpty());  // nothing queued: cancelled
    EXPECT_EQ(VLPicker().PickFolder({"Ordner", "/"}), "/export");
    EXPECT_TRUE(VLPicker().PickFolder({}).isEmpty());
    EXPECT_EQ(VLPicker().PickPrinter({}), pdf);
    EXPECT_FALSE(VLPicker().PickPrinter({}).has_value());
    // Cancelled requests are recorded too: one answered, one with an empty answer and one with
    // nothing queued make three.
    ASSERT_EQ(p.FileRequests.size(), 3);
    EXPECT_TRUE(p.FileRequests[0].Save);
    EXPECT_EQ(p.FileRequests[0].Title, "Speichern unter");
    EXPECT_EQ(p.FolderRequests.size(), 2);
    EXPECT_EQ(p.PrinterRequests.size(), 2);
}

TEST(VLTicker, AManualTickerTicksOnlyWhileItRuns)
{
    // Time plays no part here: Fire stands for the elapsed interval and returns whether a tick was
    // delivered.
    TVLManualTicker t;
    int ticks = 0;
    t.OnTick = [&] { ++ticks; };
    EXPECT_FALSE(t.Fire());
    t.Start(250);
    EXPECT_EQ(t.Interval(), 250);
    EXPECT_TRUE(t.Fire());
    EXPECT_TRUE(t.Fire());
    t.Stop();
    EXPECT_FALSE(t.Fire());
    // Of the four Fire calls, the one before Start and the one after Stop did not count.
    EXPECT_EQ(ticks, 2);
}
