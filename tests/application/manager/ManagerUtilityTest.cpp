// The tool bar's choice and place, its images, the admin window's figures and the
// default user-format files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "ManagerVk.h"
#include "ManagerVkArtwork.h"
#include "ManagerVkMemory.h"
#include "ManagerVkUtility.h"
#include "VLTestHome.h"
#include "VLTestImages.h"

// Sizes 1 to 3 give a bar whose height is the icon size plus 6, as in 24 and 30. Sizes 0 and 4
// hide it with both figures at 0. An unknown colour such as 7 falls back to blue and does not hide
// the bar.
TEST(ManagerToolBar, SizeAndColourChooseTheBar)
{
    struct Row {
        int size, color;
        bool visible;
        int icon, height;
        TManagerColorSet colors;
    };
    const Row rows[] = {{1, 0, true, 24, 30, csOrange}, {2, 1, true, 32, 38, csBlue}, {3, 2, true, 48, 54, csGreen},
                        {2, 7, true, 32, 38, csBlue},   {0, 1, false, 0, 0, csBlue},  {4, 0, false, 0, 0, csBlue}};
    for (const Row& r : rows) {
        const TMainToolBarChoice c = SetMainToolBarsColor(r.size, r.color);
        EXPECT_EQ(c.Visible, r.visible) << r.size << "/" << r.color;
        EXPECT_EQ(c.IconSize, r.icon);
        EXPECT_EQ(c.Height, r.height);
        // The colour set of a hidden bar is left open, so it is compared only for visible ones.
        if (r.visible) {
            EXPECT_EQ(c.Colors, r.colors);
        }
    }
    // With the first argument true the bar goes to the top and the second is ignored: 3 alone
    // would mean the bottom.
    EXPECT_EQ(SetMainToolBarsPosition(true, 3), TToolBarSide::Top);
    EXPECT_EQ(SetMainToolBarsPosition(false, 0), TToolBarSide::Left);
    EXPECT_EQ(SetMainToolBarsPosition(false, 2), TToolBarSide::Right);
    EXPECT_EQ(SetMainToolBarsPosition(false, 3), TToolBarSide::Bottom);
    // A value outside the known sides leaves the bar where it is.
    EXPECT_EQ(SetMainToolBarsPosition(false, 9), TToolBarSide::Unchanged);
}

// Guards against an action that is added without artwork: its image would be blank or the same in
// two colour sets.
TEST(ManagerToolBar, EveryActionHasAnImageInEachSizeAndColourSet)
{
    ASSERT_EQ(ManagerToolActionNames().size(), 14);
    for (const QString& action : ManagerToolActionNames())
        for (int size : {24, 32, 48}) {
            const QImage orange = PaintToolImage(action, size, csOrange);
            const QImage blue = PaintToolImage(action, size, csBlue);
            ASSERT_EQ(orange.size(), QSize(size, size));
            int painted = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    painted += qAlpha(orange.pixel(x, y)) > 0;
            // More than a tenth of the pixels must not be fully transparent: at size 24 that is
            // more than 57 of 576. This catches an empty or nearly empty image without fixing the
            // drawing itself.
            EXPECT_GT(painted, size * size / 10) << action.toStdString() << " " << size;
            EXPECT_NE(orange, blue) << action.toStdString();
        }
    for (const QString& name : ManagerTreePictureNames())
        EXPECT_FALSE(PaintTreePicture(name, 16).isNull());
}

// Checks nothing by itself; it passes as long as painting works, and the result is meant for the
// eye.
TEST(ManagerToolBar, TheImagesAsASheet)
{
    // Every image in every size and colour set, and the tree pictures, on one sheet
    // for a look at the artwork.
    const int n = int(ManagerToolActionNames().size());
    // Each cell is 52 pixels, the largest image of 48 plus a gap of 4. Three colour sets in three
    // sizes make nine rows; the extra 60 pixels below hold the tree pictures.
    QImage sheet(n * 52 + 4, 3 * 3 * 52 + 60, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int y = 4;
    for (TManagerColorSet set : {csOrange, csBlue, csGreen})
        for (int size : {24, 32, 48}) {
            for (int i = 0; i < n; ++i)
                p.drawImage(4 + i * 52, y, PaintToolImage(ManagerToolActionNames()[i], size, set));
            y += 52;
        }
    int x = 4;
    for (const QString& name : ManagerTreePictureNames()) {
        p.drawImage(x, y, PaintTreePicture(name, 16));
        p.drawImage(x + 20, y, PaintTreePicture(name, 32));
        x += 60;
    }
    // Painting has to end before the image is saved, as the painter is still active on the sheet
    // until then.
    p.end();
    VLTest_SaveArtefact(sheet, "manager_images");
}

// Feeds fixed text in the format of /proc, so the results do not depend on the machine. The line
// without a value must be skipped without harm to the others.
TEST(ManagerMemory, FiguresFromProcAndZeroWhereLinuxHasNone)
{
    const QByteArray meminfo = "MemTotal:       16000000 kB\nMemFree:  1000 kB\nMemAvailable:    4000000 kB\n"
                               "CommitLimit:    20000000 kB\nCommitted_AS:   5000000 kB\nbroken line\n";
    const TManagerMemoryStatus s = ManagerMemoryStatusOf(meminfo, "VmSize:  1000 kB\n");
    EXPECT_EQ(s.Memory[0], 0u);                          // Length
    // Load is the share not available: (16000000 - 4000000) / 16000000 is 75 percent. It follows
    // MemAvailable; the much smaller MemFree would give 99.
    EXPECT_EQ(s.Memory[1], 75u);                         // MemoryLoad
    // The kernel's figures are in kB and the results in bytes. The product is above 32 bits, hence
    // the ull.
    EXPECT_EQ(s.Memory[2], 16000000ull * 1024);          // Total Physical
    EXPECT_EQ(s.Memory[3], 4000000ull * 1024);           // Available Physical
    EXPECT_EQ(s.Memory[4], 20000000ull * 1024);          // Total Pagefile
    // Limit less committed: 20000000 - 5000000 kB.
    EXPECT_EQ(s.Memory[5], 15000000ull * 1024);          // Available Pagefile
    EXPECT_EQ(s.Heap[1], 0u);                            // TotalUncommited
    EXPECT_EQ(s.Heap[9], 0u);                            // HeapErrorCode
    // Empty input gives zeros throughout, including the load, where a total of 0 must not be
    // divided by.
    const TManagerMemoryStatus none = ManagerMemoryStatusOf({}, {});
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(none.Memory[size_t(i)], 0u) << i;
    EXPECT_EQ(ManagerMemoryCaptions().size(), MANAGER_MEMORY_FIGURES);
    EXPECT_EQ(ManagerHeapCaptions().size(), MANAGER_HEAP_FIGURES);
    // The only check on the live system; of its values only a total above zero can be expected
    // everywhere.
    EXPECT_GT(CalcMemory().Memory[2], 0u);
}

// Copies are made only where the setup folder has no file of that name, so a user's own changes
// outlast every later start.
TEST(ManagerFileCopies, TheTwelveFormatsAreCopiedAndNeverReplaced)
{
    TVLTestHome home;
    TManagerVk m{TVLCommandLine()};
    // Both paths need the slash at the end, because file names are appended to them directly.
    m.ENV.sPathProgram = home.Root() + "/program/";
    m.ENV.sPathSetup = home.Root() + "/setup/";
    QDir().mkpath(m.ENV.sPathSetup);
    ASSERT_EQ(ManagerDefaultFormatFiles().size(), 12);
    for (const QString& name : ManagerDefaultFormatFiles())
        TVLTestHome::WriteFile(m.ENV.sPathProgram + name, "neu " + name.toUtf8());
    QFile::remove(m.ENV.sPathProgram + "WISKI.lfw");  // missing: skipped without a word
    // Already there before the first run, so it must keep its own content although the program
    // folder has a file of the same name.
    TVLTestHome::WriteFile(m.ENV.sPathSetup + "Limnex B.lfw", "eigene Aenderung");
    m.InitialFileCopies();
    for (const QString& name : ManagerDefaultFormatFiles()) {
        const QByteArray got = TVLTestHome::ReadFile(m.ENV.sPathSetup + name);
        if (name == "Limnex B.lfw")
            EXPECT_EQ(got, "eigene Aenderung");
        else if (name == "WISKI.lfw")
            EXPECT_FALSE(QFile::exists(m.ENV.sPathSetup + name));
        else
            EXPECT_EQ(got, "neu " + name.toUtf8()) << name.toStdString();
    }
    // A newer file in the program folder does not reach the setup folder either: the second run
    // finds the copy made by the first and leaves it.
    TVLTestHome::WriteFile(m.ENV.sPathProgram + "Limnex A.lfw", "update");
    m.InitialFileCopies();
    EXPECT_EQ(TVLTestHome::ReadFile(m.ENV.sPathSetup + "Limnex A.lfw"), "neu Limnex A.lfw");
}
