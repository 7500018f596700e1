// The widget test harness itself: the world it pins, the failures it raises on Qt
// warnings and forgotten dialogs, and its helpers for images, PDF files, file reads,
// input and the clock.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include "VLDateTime.h"
#include "VLFileIO.h"
#include "VLTestClock.h"
#include "VLTestFileReads.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestPdf.h"
#include "VLTestQtMessages.h"
#include "VLTestWorld.h"

namespace {

// A widget that paints a fixed picture: a frame, a filled block and a text.
class TSwatch : public QWidget {
public:
    TSwatch() { resize(120, 40); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        // The pen draws one pixel beyond the given width and height, so the size less one puts the
        // right and bottom lines on the last pixels.
        p.drawRect(0, 0, width() - 1, height() - 1);
        p.fillRect(4, 4, 10, 10, QColor(0, 0, 255));
        p.drawText(20, 26, QStringLiteral("Pegel 12,5"));
    }
};

}  // namespace

TEST(VLTestHarness, PinsTheWorldEveryWidgetTestSees)
{
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    // Pixel sizes of fonts follow from this value, so the golden images depend on it.
    EXPECT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(QLocale().toString(12.5), QStringLiteral("12,5"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QLatin1String(VLTest_FontFamily));
    EXPECT_EQ(QApplication::font().pointSize(), VLTest_FontPointSize);
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(Now(), VLTest_StandingTime());
    // In January the zone is one hour ahead of UTC, 3600 seconds; a date in summer would give
    // 7200.
    EXPECT_EQ(QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(), 3600);  // Central European time
}

TEST(VLTestHarness, AQtWarningFailsTheTestUnlessItIsExpected)
{
    // The macro catches the failure that the handler raises and passes when its text contains the
    // given part, so the test itself stays green.
    EXPECT_NONFATAL_FAILURE(qWarning("Datei nicht lesbar"), "Qt warning: Datei nicht lesbar");
    EXPECT_NONFATAL_FAILURE(qCritical("Kein Drucker"), "Qt critical message: Kein Drucker");
    {
        // Covers both messages, since each contains the expected part; the count shows that one
        // expectation can take several.
        TVLTestExpectQtMessage expected(QStringLiteral("nicht lesbar"));
        qWarning("Datei nicht lesbar");
        qWarning("Datei wieder nicht lesbar");
        EXPECT_EQ(expected.Seen(), 2);
    }
    // The failure comes when the expectation goes out of scope, so the object has to live and die
    // inside the macro's braces.
    EXPECT_NONFATAL_FAILURE({ TVLTestExpectQtMessage expected(QStringLiteral("kommt nie")); },
                            "matching \"kommt nie\" did not come");
    {
        // No message comes in this scope, and the optional expectation ends without a failure.
        TVLTestExpectQtMessage maybe(QStringLiteral("vielleicht"), QtWarningMsg, TVLTestExpectQtMessage::Optional);
    }
    qDebug("debug output is no failure");
}

TEST(VLTestHarness, AModalDialogLeftOpenIsClosedAndFailsTheTest)
{
    // Shortens the guard's patience to 100 ms, as exec() below blocks until the guard steps in.
    TVLTestModalTimeout shortly(100);
    QDialog forgotten;
    forgotten.setWindowTitle(QStringLiteral("Vergessen"));
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = forgotten.exec(), "QDialog \"Vergessen\" was left open");
    // Neither Rejected (0) nor Accepted (1), so a dialog closed by the guard can be told from one
    // that was answered.
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(forgotten.isVisible());
}

TEST(VLTestHarness, WorkForADialogRunsOnceItIsUp)
{
    QDialog dlg;
    // Has to be registered before exec(), which does not return until the dialog is closed.
    VLTest_OnModal<QDialog>([&](QDialog& d) {
        EXPECT_EQ(&d, &dlg);
        EXPECT_TRUE(d.isVisible());
        d.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);

    dlg.setWindowTitle(QStringLiteral("Offen"));
    // Work that does not close the dialog: the guard reports it, and exec() returns all the same.
    VLTest_OnModal<QDialog>([](QDialog&) {});
    EXPECT_NONFATAL_FAILURE(dlg.exec(), "QDialog \"Offen\" is still open after the test's work on it");

    VLTest_OnModal<QLineEdit>([](QLineEdit&) {});
    // The end-of-test check is called by hand, so that its failure falls inside the macro instead
    // of reaching this test through the listener.
    EXPECT_NONFATAL_FAILURE(VLTest_ModalGuardTestEnd(), "the QLineEdit this test waited for never came up");
}

TEST(VLTestHarness, InputGoesThroughQtTest)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    // Both children start at the top left corner; moving the button down keeps the two from
    // overlapping.
    button->move(0, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    form.show();
    QTest::keyClicks(edit, QStringLiteral("12,5 m"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("12,5 m"));
    EXPECT_EQ(clicks, 1);
}

TEST(VLTestHarness, RendersAWidgetAndComparesItWithItsGoldenImage)
{
    TSwatch swatch;
    const QImage image = VLTest_Render(swatch);
    ASSERT_EQ(image.size(), QSize(120, 40));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
    // The rectangle covers x 2 to 5 and y 2 to 4, and the block starts at (4, 4), so the last two
    // pixels of the last row are the ones that differ from the white background.
    EXPECT_EQ(VLTest_InkMap(image, QRect(2, 2, 4, 3), qRgb(255, 255, 255)), QStringLiteral("....\n....\n..##\n"));
    EXPECT_TRUE(VLTest_MatchesGolden(image, QStringLiteral("swatch")));
    if (qEnvironmentVariableIntValue("VL_UPDATE_GOLDEN") == 1)
        return;  // the comparisons below would overwrite the golden image

    QImage changed = image;
    changed.setPixel(60, 5, qRgb(255, 0, 0));
    // The same change passes when one differing pixel is allowed and fails with the default limits
    // below.
    EXPECT_TRUE(VLTest_MatchesGolden(changed, QStringLiteral("swatch"), {0, 1}));
    const ::testing::AssertionResult differs = VLTest_MatchesGolden(changed, QStringLiteral("swatch"));
    EXPECT_FALSE(differs);
    EXPECT_NE(std::string(differs.message()).find("1 pixels differ"), std::string::npos) << differs.message();
    // The failed comparison leaves the actual picture and the difference behind for inspection.
    EXPECT_TRUE(QFileInfo::exists(VLTest_ArtefactDir() + QStringLiteral("/golden/swatch.diff.png")));
    EXPECT_TRUE(QFileInfo::exists(VLTest_ArtefactDir() + QStringLiteral("/golden/swatch.actual.png")));
    // A golden image that does not exist is a failure, not a silent pass.
    EXPECT_FALSE(VLTest_MatchesGolden(image, QStringLiteral("no_such_golden")));
}

TEST(VLTestHarness, ReadsAPrintedPdfBack)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("seite.pdf"));
    {
        // The inner block ends the painter and then the writer, so the file is complete before it
        // is read.
        QPdfWriter writer(pdf);
        // At 300 dots per inch, 300 units are one inch or 72 points, the value expected for the
        // left edge of the first word.
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.setFont(QFont(QLatin1String(VLTest_FontFamily), 12));
        p.drawText(QPointF(300, 300), QString::fromUtf8("Messstelle Brunnen-3 Grundwasser"));
        p.fillRect(QRect(300, 600, 600, 300), Qt::black);  // 2 x 1 inch, 1 inch from the left
        writer.newPage();
        p.drawText(QPointF(300, 300), QStringLiteral("Seite 2"));
    }
    const TVLPdfInfo info = VLTest_PdfInfo(pdf);
    EXPECT_EQ(info.Pages, 2);
    EXPECT_NEAR(info.PageSize.width(), 595.3, 0.5);
    EXPECT_NEAR(info.PageSize.height(), 841.9, 0.5);
    EXPECT_TRUE(VLTest_PdfText(pdf).contains(QString::fromUtf8("Messstelle Brunnen-3 Grundwasser")));
    const QList<TVLPdfWord> words = VLTest_PdfWords(pdf);
    // Three words on the first page and "Seite" and "2" on the second, so index 4 is the last word
    // of page 2.
    ASSERT_EQ(words.size(), 5);
    EXPECT_EQ(words[0].Text, QStringLiteral("Messstelle"));
    EXPECT_EQ(words[0].Page, 1);
    EXPECT_NEAR(words[0].Box.left(), 72.0, 1.0);
    EXPECT_EQ(words[4].Page, 2);
    // At 72 dots per inch a pixel is a point: the block covers x 72 to 216 and y 144 to 216, so y
    // 160 lies in it and y 230 below.
    const QImage page = VLTest_PdfPage(pdf, 1, 72);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 595);
    EXPECT_EQ(qGray(page.pixel(100, 160)), 0);    // inside the block
    EXPECT_EQ(qGray(page.pixel(100, 230)), 255);  // below it
}

TEST(VLTestHarness, CountsTheReadsOfAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daten.dta"));
    {
        // Written and closed before the hook below exists, which would refuse the write.
        TVLRawFile f;
        ASSERT_TRUE(f.Open(path, TVLRawFile::CreateNew));
        ASSERT_TRUE(f.WriteAt(0, "0123456789", 10));
    }
    TVLTestFileReads reads([](TVLFileOp op, const QString&) { return op == TVLFileOp::Write ? EACCES : 0; });
    TVLRawFile f;
    // Another spelling of the same path; the counts below are still found under the plain one.
    ASSERT_TRUE(f.Open(dir.path() + QStringLiteral("/./daten.dta"), TVLRawFile::ReadWrite));
    char buf[4];
    EXPECT_EQ(f.ReadAt(0, buf, 4), 4);
    EXPECT_EQ(f.ReadAt(4, buf, 4), 4);
    // The refused write does not disturb the counts: one open and two reads remain.
    EXPECT_FALSE(f.WriteAt(0, "x", 1));  // the chained hook still works
    EXPECT_EQ(f.Error(), EACCES);
    EXPECT_EQ(reads.Opens(path), 1);
    EXPECT_EQ(reads.Reads(path), 2);
    EXPECT_EQ(reads.TotalReads(), 2);
    reads.Reset();
    EXPECT_EQ(reads.Reads(path), 0);
}

TEST(VLTestHarness, TheClockMovesOnlyWhenTheTestMovesIt)
{
    const TDateTime start = Now();
    {
        TVLTestClock clock(EncodeDateTime(2023, 12, 31, 23, 59, 59));
        // Two seconds from 23:59:59 cross the end of the year and land on 00:00:01.
        clock.AdvanceSeconds(2);
        EXPECT_EQ(Now(), EncodeDateTime(2024, 1, 1, 0, 0, 1));
        // Counts in milliseconds, unlike the call above.
        clock.Advance(500);
        EXPECT_EQ(Now(), EncodeDateTime(2024, 1, 1, 0, 0, 1, 500));
    }
    // Once the test clock is gone, the time from before is back.
    EXPECT_EQ(Now(), start);
}
