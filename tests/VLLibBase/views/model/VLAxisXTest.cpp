// The time axis of both graph families: the mapping of times to x on the screen and on
// paper, zoom, scroll and rounding, the saved view, and where its labels stand on the
// recording canvas (left-edge date and year where they fit, month labels only where the
// month changes, local time for devices that record in UTC).
#include <gtest/gtest.h>

#include <string>

#include <limits>
#include <memory>

#include "VLAllocCount.h"
#include "VLAxisXModel.h"
#include "VLAxisXModel_WDLV2.h"
#include "VLDateTime.h"
#include "VLRecordCanvas.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"
#include "VLTestPrint.h"
#include "VLTime.h"

namespace {

// The texts in one line, for readable comparisons.
std::string Join(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

constexpr qint32 INT_MAX32 = std::numeric_limits<qint32>::max();
const QStringList FONTS = {QStringLiteral("Arial")};

quint32 Limn(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return TIME_GetLimnTime(EncodeDateTime(y, m, d, h, n, s));
}

std::unique_ptr<TVLAxisXBase> MakeAxis(bool wdl)
{
    if (wdl)
        return std::make_unique<TVLAxisXModel_WDLV2>();
    return std::make_unique<TVLAxisXModel>();
}

// The axis as the graph sets it up: 800 pixels wide, the plot 75 pixels right of its edge.
void Place(TVLAxisXBase& a, int step, quint32 first, quint32 offset = 0)
{
    a.SetSize(800, 42);
    a.SetLeftX(75);
    a.SetFirst(first);
    a.SetZoomIndex(step);
    a.SetFirstPaint(first / quint32(GRID_STEP[step]) * quint32(GRID_STEP[step]));
    a.SetOffset(offset);
}

QStringList Texts(const TVLRecordDevice& rec)
{
    return rec.Texts();
}

int TextX(const TVLRecordDevice& rec, const char* text)
{
    const TVLCanvasOp* op = rec.FindText(QString::fromUtf8(text));
    return op ? op->From.x() : -1000;
}

bool HasLineFrom(const TVLRecordDevice& rec, QPoint from, QPoint to)
{
    for (const TVLCanvasOp& op : rec.OfKind(TVLCanvasOp::opLine))
        if (op.From == from && op.To == to)
            return true;
    return false;
}

}  // namespace

// ---- mapping ----

TEST(VLAxisX, TimesMapToScreenAndPaperPositions)
{
    struct Row {
        const char* what;
        bool wdl;
        bool log;
        int step;  // linear or logarithmic
        quint32 offset;
        quint32 t;
        qint32 x;
        bool visible;
        qint32 paperX;
    };
    const Row rows[] = {
        {"at the offset", false, false, 0, 1000, 1000, 0, true, 0},
        {"one second later at step 0", false, false, 0, 1000, 1001, 5, true, 10},
        {"left of the window", false, false, 0, 1000, 999, -1, false, -1},
        {"far left of a scrolled window, also on paper", false, false, 2, 1000000, 0, -1, false, -1},
        {"logger: left of the window, also on paper", true, false, 2, 1000000, 10, -1, false, -1},
        {"at the right end", false, false, 2, 50, 850, 800, true, 1600},
        {"past the right end", false, false, 2, 50, 851, 801, false, 1602},
        {"coarse steps", false, false, 12, 0, 14400 * 3, 18, true, 36},
        // 500 million seconds at 5 pixels a second overflow 32 bits: saturated, not wrapped.
        {"13.6 years at step 0", false, false, 0, 0, 500000000, INT_MAX32, false, INT_MAX32},
        {"the whole 32-bit range at step 12", false, false, 12, 0, 0xFFFFFFFEu, 1789569, false, 3579139},
        {"probe family: the all-ones time lies right", false, false, 0, 0, 0xFFFFFFFFu, INT_MAX32, false,
         INT_MAX32},
        {"logger: the all-ones time lies left", true, false, 0, 0, 0xFFFFFFFFu, -1, false, -1},
        {"log: at the offset", false, true, 0, 100, 100, -1, false, -1},
        {"log: one second later", false, true, 0, 100, 101, 0, true, 0},
        {"log step 0: one decade", false, true, 0, 100, 110, 500, true, 1500},
        {"log step 3: one decade", false, true, 3, 100, 110, 50, true, 150},
        {"log step 1: two decades", false, true, 1, 0, 100, 500, true, 1500},
        {"log: left of the window", false, true, 0, 100, 50, -1, false, -1},
        {"logger log step 0: one decade", true, true, 0, 100, 110, 500, true, 1500},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto a = MakeAxis(r.wdl);
        a->SetSize(800, 42);
        a->IsLogX = r.log;
        if (r.log)
            a->SetZoomIndexLG(r.step);
        else
            a->SetZoomIndex(r.step);
        a->SetOffset(r.offset);
        bool visible = !r.visible;
        EXPECT_EQ(a->TimeToWin(r.t, visible), r.x);
        EXPECT_EQ(visible, r.visible);
        bool onPage = false;
        EXPECT_EQ(a->TimeToPrnWin(r.t, 1 << 30, onPage), r.paperX);
        EXPECT_EQ(onPage, r.paperX >= 0 && r.paperX <= (1 << 30));
    }
}

TEST(VLAxisX, PositionsMapBackToTimes)
{
    struct Row {
        int step;
        quint32 offset;
        qint32 x;
        quint32 t;
    };
    const Row rows[] = {
        {0, 1000, 10, 1002},  {0, 1000, -5, 1000}, {2, 0, 7, 7},
        {12, 0, 6, 14400},    {17, 0, 3, 259200},
        {17, 4000000000u, INT_MAX32, 0xFFFFFFFFu},  // saturated, not wrapped
    };
    for (const Row& r : rows) {
        TVLAxisXModel a;
        a.SetZoomIndex(r.step);
        a.SetOffset(r.offset);
        EXPECT_EQ(a.WinToTime(r.x), r.t) << r.step << " " << r.x;
    }
}

// The plot maps every record through the axis: no allocation and no date-time work.
TEST(VLAxisX, MappingAllocatesNothing)
{
    for (bool log : {false, true}) {
        TVLAxisXModel_WDLV2 a;
        a.IsLogX = log;
        a.SetOffset(100);
        long sum = 0;
        TVLAllocCount count;
        for (quint32 t = 0; t < 5000; ++t) {
            bool v;
            sum += a.TimeToWin(t * 7, v) + a.TimeToPrnWin(t * 7, 2000, v) + qint64(a.WinToTime(qint32(t)));
        }
        EXPECT_EQ(count.Count(), 0) << log;
        EXPECT_NE(sum, 0);
    }
}

// ---- zoom ----

TEST(VLAxisX, ZoomAllChoosesTheFinestStepThatFitsAndOneMore)
{
    struct Row {
        quint32 first, last;
        int width;
        int step;
        quint32 firstPaint;
    };
    const Row rows[] = {
        {1000, 1000, 800, 0, 1000},      // no span: step 0
        {1000, 1010, 800, 1, 1000},      // fits even at step 0: step 1
        {0, 864000, 800, 11, 0},         // ten days: 600 pixels at 11, 1200 at 10
        {0, 864000, 1201, 10, 0},
        {100000, 964000, 800, 11, 93600},  // the origin rounded down to 2 hours
    };
    for (bool wdl : {false, true}) {
        for (const Row& r : rows) {
            auto a = MakeAxis(wdl);
            a->SetSize(r.width, 42);
            a->SetFirst(r.first);
            a->SetLast(r.last);
            a->SetOffset(5000);
            a->SetZoomIndex(4);
            a->ZoomAll();
            EXPECT_EQ(a->ZoomIndex(), r.step) << wdl << ": " << r.last - r.first << " on " << r.width;
            EXPECT_EQ(a->Offset(), 0u);
            EXPECT_EQ(a->FirstPaint(), r.firstPaint);
        }
    }

    TVLAxisXModel log;
    int repaints = 0;
    log.OnRepaint = [&] { ++repaints; };
    log.IsLogX = true;
    log.SetLast(864000);
    log.SetOffset(7);
    log.ZoomAll();
    EXPECT_EQ(log.Offset(), 7u);
    EXPECT_EQ(repaints, 0);
}

TEST(VLAxisX, ZoomStepsRoundTheViewAndStopAtTheirLimits)
{
    TVLAxisXModel a;
    int repaints = 0;
    a.OnRepaint = [&] { ++repaints; };
    a.SetFirst(1234567);
    a.SetZoomIndex(5);
    a.SetOffset(1000);
    a.ZoomIn();
    EXPECT_EQ(a.ZoomIndex(), 4);
    EXPECT_EQ(a.Offset(), 990u);  // whole 30-second steps
    EXPECT_EQ(a.FirstPaint(), 1234560u);
    EXPECT_EQ(repaints, 1);
    a.ZoomOut();
    EXPECT_EQ(a.Offset(), 960u);  // whole minutes
    EXPECT_EQ(a.FirstPaint(), 1234560u);

    a.SetZoomIndex(0);
    a.ZoomIn();
    a.SetZoomIndex(17);
    a.ZoomOut();
    EXPECT_EQ(a.ZoomIndex(), 17);
    EXPECT_EQ(repaints, 2);

    a.IsLogX = true;
    for (int i = 0; i < 5; ++i)
        a.ZoomOut();
    EXPECT_EQ(a.ZoomIndexLG(), 3);
    EXPECT_EQ(a.ZoomIndex(), 17);  // the linear step stays
    EXPECT_EQ(repaints, 5);
    for (int i = 0; i < 5; ++i)
        a.ZoomIn();
    EXPECT_EQ(a.ZoomIndexLG(), 0);
    EXPECT_EQ(repaints, 8);
}

// ---- scroll ----

TEST(VLAxisX, ScrollingStopsAtTheStartAndRoundsToTheGrid)
{
    struct Row {
        const char* what;
        void (TVLAxisXBase::*op)();
        quint32 from;
        quint32 to;
    };
    // Step 4: grid 30 s, fast steps 600 s.
    const Row rows[] = {
        {"left below one grid step", &TVLAxisXBase::ScrollLeft, 20, 0},
        {"left", &TVLAxisXBase::ScrollLeft, 100, 70},
        {"fast left below one fast step", &TVLAxisXBase::ScrollLeftFast, 500, 0},
        {"fast left", &TVLAxisXBase::ScrollLeftFast, 1300, 700},
        {"right", &TVLAxisXBase::ScrollRight, 100, 130},
        {"fast right", &TVLAxisXBase::ScrollRightFast, 100, 700},
        {"right without wrapping", &TVLAxisXBase::ScrollRight, 0xFFFFFFF0u, 0xFFFFFFFFu},
        {"home", &TVLAxisXBase::ScrollHome, 12345, 0},
    };
    for (bool wdl : {false, true}) {
        for (const Row& r : rows) {
            auto a = MakeAxis(wdl);
            a->SetZoomIndex(4);
            a->SetOffset(r.from);
            ((*a).*r.op)();
            EXPECT_EQ(a->Offset(), r.to) << wdl << ": " << r.what;
        }
    }

    TVLAxisXModel a;
    a.SetZoomIndex(4);
    a.ScrollTo(1000);
    EXPECT_EQ(a.Offset(), 990u);
    a.ScrollTo(-5);
    EXPECT_EQ(a.Offset(), 0u);
    a.ScrollToBarPos(3);
    EXPECT_EQ(a.Offset(), 90u);
    EXPECT_EQ(a.ScrollBarPos(), 3);

    // The logarithmic scale does not scroll, but goes home.
    a.IsLogX = true;
    a.ScrollRight();
    a.ScrollRightFast();
    a.ScrollTo(5000);
    EXPECT_EQ(a.Offset(), 90u);
    a.ScrollHome();
    EXPECT_EQ(a.Offset(), 0u);
}

TEST(VLAxisX, TheScrollBarCountsGridStepsOfTheData)
{
    TVLAxisXModel a;
    a.SetFirst(1000);
    a.SetLast(1010);
    a.SetZoomIndex(4);
    EXPECT_EQ(a.ScrollBarMax(), 1);  // shorter than one grid step
    a.SetLast(1000 + 864000);
    a.SetZoomIndex(11);
    EXPECT_EQ(a.ScrollBarMax(), 120);
    a.SetOffset(14400 + 5);
    EXPECT_EQ(a.ScrollBarPos(), 2);
    a.SetLast(500);  // before the first: no span
    EXPECT_EQ(a.ScrollBarMax(), 1);
}

// ScrollEndTo does in one step what the graph's loop of fast steps does: the fewest fast
// steps that bring the time into the window, then one more.
TEST(VLAxisX, ScrollEndToMatchesStepwiseScrolling)
{
    for (int step : {0, 3, 8, 10, 11, 12, 13, 17}) {
        for (quint32 t : {900u, 86400u, 1000000u, 33333333u}) {
            TVLAxisXModel a;
            a.SetSize(800, 42);
            a.SetZoomIndex(step);
            a.SetOffset(100);
            TVLAxisXModel b;
            b.SetSize(800, 42);
            b.SetZoomIndex(step);
            b.SetOffset(100);
            bool visible;
            b.TimeToWin(t, visible);
            const bool wasVisible = visible;
            int steps = 0;
            while (!visible && steps < 10000000) {
                b.ScrollRightFast();
                b.TimeToWin(t, visible);
                ++steps;
            }
            if (steps > 0)
                b.ScrollRightFast();
            EXPECT_EQ(a.ScrollEndTo(t), !wasVisible);
            EXPECT_EQ(a.Offset(), b.Offset()) << "step " << step << " time " << t;
            a.TimeToWin(t, visible);
            EXPECT_TRUE(visible);
        }
    }

    TVLAxisXModel a;
    a.SetSize(800, 42);
    a.SetOffset(5000);
    EXPECT_FALSE(a.ScrollEndTo(10));  // left of the window: scrolling right never shows it
    EXPECT_EQ(a.Offset(), 5000u);
    a.IsLogX = true;
    EXPECT_FALSE(a.ScrollEndTo(1u << 30));
    EXPECT_EQ(a.Offset(), 5000u);
}

TEST(VLAxisX, RoundingUsesTheGridOfTheScaleInForce)
{
    TVLAxisXModel a;
    a.SetZoomIndex(4);  // 30 s
    EXPECT_EQ(a.RoundUp(60), 90);  // a multiple goes to the next one
    EXPECT_EQ(a.RoundUp(61), 90);
    EXPECT_EQ(a.RoundDown(61), 60);
    EXPECT_EQ(a.RoundDown(-61), -60);  // truncating
    a.IsLogX = true;
    a.SetZoomIndexLG(2);  // 50
    EXPECT_EQ(a.RoundUp(10), 50);
    EXPECT_EQ(a.RoundDown(149), 100);
}

TEST(VLAxisX, RestoreTwiceReturnsToTheZoomedView)
{
    TVLAxisXModel a;
    a.SetSize(800, 42);
    a.SetFirst(100000);
    a.SetLast(964000);
    a.SetZoomIndex(5);
    a.SetOffset(600);
    a.SetFirstPaint(99960);
    a.Save();
    a.ZoomAll();
    a.Restore();
    EXPECT_EQ(a.ZoomIndex(), 5);
    EXPECT_EQ(a.Offset(), 600u);
    EXPECT_EQ(a.FirstPaint(), 99960u);
    a.Restore();
    EXPECT_EQ(a.ZoomIndex(), 11);
    EXPECT_EQ(a.Offset(), 0u);
    EXPECT_EQ(a.FirstPaint(), 93600u);
}

TEST(VLAxisX, TheCursorSnapsToTheStepsOfTheZoom)
{
    TVLAxisXModel a;
    a.SetLeftX(75);
    EXPECT_EQ(a.PaintPos(12), -1);
    EXPECT_EQ(a.XOld, 85);  // 5-pixel steps at step 0
    EXPECT_EQ(a.PaintPos(14), 85);
    EXPECT_EQ(a.XOld, 85);
    a.SetZoomIndex(1);
    a.PaintPos(13);
    EXPECT_EQ(a.XOld, 87);
}

// ---- labels ----

// A date label that is due records its place as the first of the sweep even where it
// does not fit; a year label only where the year changes.
TEST(VLAxisX, TheFirstDueLabelRecordsItsPlaceEvenWhenNotDrawn)
{
    TVLAxisXModel a;
    Place(a, 10, Limn(2024, 6, 12));
    TVLRecordCanvas c;
    c.Font.Name = QStringLiteral("Arial");
    a.PaintDate(c, 300, 16, 10, Limn(2024, 6, 12), true);  // "12.Jun" is 36 wide
    a.PaintDate(c, 400, 16, 0, Limn(2024, 6, 13), false);
    EXPECT_EQ(a.FirstDateX(), 300);
    EXPECT_EQ(Join(Texts(c.Rec)), "13.Jun");
    a.PaintYear(c, 500, 29, 0, Limn(2024, 6, 13), false);
    a.PaintYear(c, 550, 29, 0, Limn(2024, 6, 14), false);  // the same year: not due
    a.PaintYear(c, 600, 29, 0, Limn(2025, 1, 1), false);
    EXPECT_EQ(a.FirstYearX(), 500);
    EXPECT_EQ(Join(Texts(c.Rec)), "13.Jun | 2024 | 2025");
}

// Step 10: one hour a tick, 5 pixels apart. The first midnight lies h hours after the
// first record; the left edge's date ("11.Jun", 36 pixels) only where it fits before it.
TEST(VLAxisX, TheLeftEdgeDateAppearsOnlyWhereItFits)
{
    struct Row {
        int hours;
        bool drawn;
    };
    for (const Row& r : {Row{7, false}, Row{8, true}, Row{20, true}}) {
        SCOPED_TRACE(r.hours);
        TVLAxisXModel a;
        Place(a, 10, Limn(2024, 6, 12) - quint32(r.hours) * 3600);
        TVLRecordCanvas c;
        a.Paint(c, FONTS);
        const int midnight = 75 + 5 * r.hours;
        EXPECT_EQ(TextX(c.Rec, "12.Jun"), midnight + 2);
        EXPECT_EQ(TextX(c.Rec, "11.Jun"), r.drawn ? 77 : -1000);
        // The year has no label in the sweep, so the left edge's always fits.
        EXPECT_EQ(TextX(c.Rec, "2024"), 77);
        // The time at the left edge, with seconds, centred on the plot's edge.
        const QString left = QStringLiteral("%1:00:00").arg(24 - r.hours, 2, 10, QLatin1Char('0'));
        ASSERT_NE(c.Rec.FindText(left), nullptr) << Join(Texts(c.Rec));
        EXPECT_EQ(c.Rec.FindText(left)->From, QPoint(75 - 24, 4));
    }
}

// From step 13 on the date labels name the month, and only where it changes; the left
// edge's month only when it differs from the last one drawn; years where they change.
TEST(VLAxisX, MonthLabelsOfTheCoarseStepsStandOnlyAtMonthChanges)
{
    struct Row {
        int step;
        QStringList texts;
        int april;  // x of the April label
    };
    const QStringList y24 = {"2024"};
    const Row rows[] = {
        {13, {"April", "Mai", "März", "2024"}, 75 + 22 * 10 + 2},
        // September (step 14), November (15) and the last March (16, 17) stand too near the
        // right edge to be whole: their lines only.
        {14, {"April", "Mai", "Juni", "Juli", "August", "März", "2024"}, 75 + 22 * 4 + 2},
        {15, {"April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "März", "2024"}, 75 + 22 * 3 + 2},
        // The last month due is March again: the left edge's March is not repeated.
        {16, {"Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez", "Jan", "2025", "Feb", "2024"},
         75 + 22 * 2 + 2},
        {17,
         {"Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez", "Jan", "2025", "Feb", "Mrz", "Apr", "Mai",
          "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez", "Jan", "2026", "Feb", "2024"},
         75 + 22 + 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        TVLAxisXModel a;
        Place(a, r.step, Limn(2024, 3, 10));
        TVLRecordCanvas c;
        a.Paint(c, FONTS);
        EXPECT_EQ(Join(Texts(c.Rec)), Join(r.texts));
        EXPECT_EQ(TextX(c.Rec, r.step < 16 ? "April" : "Apr"), r.april);
    }

    // A visible span without a month change shows no month at all, only the year.
    for (int step = 13; step <= 17; ++step) {
        TVLAxisXModel a;
        Place(a, step, Limn(2024, 3, 1));
        a.SetSize(105, 42);  // 30 days at the coarsest step
        TVLRecordCanvas c;
        a.Paint(c, FONTS);
        EXPECT_EQ(Join(Texts(c.Rec)), Join(y24)) << step;
    }
}

// Labels stand at the device's own midnights and show the local time of that instant.
TEST(VLAxisX, ADeviceRecordingInUTCIsLabelledInLocalTime)
{
    struct Row {
        bool wdl;
        bool utc;
        int month;
        QStringList texts;
    };
    // Step 10 from a midnight: its date at the left edge, noon, the next midnight with
    // its date and time, noon; then the left edge's year and time.
    const Row rows[] = {
        {false, true, 1, {"15.Jan", "13:00", "16.Jan", "01:00", "13:00", "2024", "01:00:00"}},
        {false, false, 1, {"15.Jan", "12:00", "16.Jan", "00:00", "12:00", "2024", "00:00:00"}},
        {false, true, 7, {"15.Jul", "14:00", "16.Jul", "02:00", "14:00", "2024", "02:00:00"}},
        {true, true, 7, {"15.Jul", "14:00", "16.Jul", "02:00", "14:00", "2024", "02:00:00"}},
        // A logger that records local time is labelled with its stored times, as its table shows them.
        {true, false, 7, {"15.Jul", "12:00", "16.Jul", "00:00", "12:00", "2024", "00:00:00"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.wdl ? "logger " : "probe ") << r.utc << " " << r.month);
        TVLTarget probe;
        TVLTarget_WDLV2 logger;
        std::unique_ptr<TVLAxisXBase> axis;
        if (r.wdl) {
            auto a = std::make_unique<TVLAxisXModel_WDLV2>();
            logger.READ.iOptions = r.utc ? 1u << WDL_REC_OPT_UTC_BIT : 0;
            a->Target = &logger;
            axis = std::move(a);
        } else {
            auto a = std::make_unique<TVLAxisXModel>();
            probe.READ.iOptions = r.utc ? CTRL_OPT_UTC : 0;
            a->Target = &probe;
            axis = std::move(a);
        }
        Place(*axis, 10, Limn(2024, r.month, 15));
        axis->SetSize(75 + 5 * 40, 42);  // 40 hours
        TVLRecordCanvas c;
        axis->Paint(c, FONTS);
        EXPECT_EQ(Join(Texts(c.Rec)), Join(r.texts));
        EXPECT_EQ(TextX(c.Rec, r.month == 1 ? "16.Jan" : "16.Jul"), 75 + 24 * 5 + 2);
    }
}

TEST(VLAxisX, TheAxisStandsOnItsBackgroundWithTicksAndLines)
{
    TVLAxisXModel a;
    Place(a, 10, Limn(2024, 6, 12));
    a.IsBlackBG = true;
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    const auto fills = c.Rec.OfKind(TVLCanvasOp::opFillRect);
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills[0].Box, (TRect{0, 0, 800, 42}));
    EXPECT_EQ(fills[0].Brush.Color, clBlack);
    EXPECT_EQ(c.Rec.OfKind(TVLCanvasOp::opText)[0].Font.Color, clSilver);
    EXPECT_EQ(c.Rec.OfKind(TVLCanvasOp::opText)[0].Font.Name, QStringLiteral("Arial"));
    EXPECT_TRUE(HasLineFrom(c.Rec, {80, 0}, {80, 3}));    // a tick
    EXPECT_TRUE(HasLineFrom(c.Rec, {75, 0}, {75, 42}));   // the plot's edge
    EXPECT_TRUE(HasLineFrom(c.Rec, {75, 29}, {800, 29}));  // under the dates
    EXPECT_TRUE(HasLineFrom(c.Rec, {75, 0}, {75, 29}));   // the date's line
    EXPECT_TRUE(HasLineFrom(c.Rec, {75, 3}, {75, 42}));   // the year's line
}

// In logarithmic mode a decade's tick stands where the plot draws a record of that
// time: the plot's x of it plus the plot's left edge, on the screen and on paper.
TEST(VLAxisX, LogarithmicTicksStandWhereThePlotDrawsTheirTimes)
{
    TVLAxisXModel a;
    Place(a, 10, Limn(2024, 6, 12));
    a.IsLogX = true;
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    bool visible;
    const int x = 75 + a.TimeToWin(10, visible);
    EXPECT_EQ(x, 575);
    EXPECT_TRUE(HasLineFrom(c.Rec, {x, 0}, {x, 3}));
    EXPECT_TRUE(HasLineFrom(c.Rec, {x, 0}, {x, 42}));
    EXPECT_EQ(TextX(c.Rec, "00:00:10"), x - 24);

    TVLRecordCanvas paper(254);
    a.Print(paper, 190, 1000, 1700, 100);
    const int px = 190 + a.TimeToPrnWin(10, 1700, visible);
    EXPECT_EQ(px, 1690);
    EXPECT_TRUE(HasLineFrom(paper.Rec, {px, 1000}, {px, 1010}));
}

// Paper: labels at their paper offsets, the left edge's date when no date of the sweep
// stands before it (whatever the width of the control on the screen), and the left
// edge's time of the first record as on the screen.
TEST(VLAxisX, PaperLabelsAndTheLeftEdge)
{
    TVLAxisXModel a;
    Place(a, 5, Limn(2024, 6, 12, 10, 17, 30));  // a minute a tick, the origin at 10:17:00
    a.SetSize(100, 42);
    TVLRecordCanvas paper(254);
    paper.Font.Name = QStringLiteral("Arial");
    paper.Font.SetSize(9);
    a.Print(paper, 190, 1000, 1700, 100);
    const QStringList texts = Texts(paper.Rec);
    EXPECT_TRUE(texts.contains(QStringLiteral("12.Juni"))) << Join(texts);
    EXPECT_EQ(paper.Rec.FindText(QStringLiteral("12.Juni"))->From, QPoint(192, 1043));
    EXPECT_EQ(paper.Rec.FindText(QStringLiteral("2024"))->From, QPoint(192, 1073));
    const TVLCanvasOp* left = paper.Rec.FindText(QStringLiteral("10:17:30"));
    ASSERT_NE(left, nullptr) << Join(texts);
    EXPECT_EQ(left->From.y(), 1014);
    EXPECT_EQ(paper.Rec.OfKind(TVLCanvasOp::opText)[0].Font.Color, clBlack);
    EXPECT_TRUE(HasLineFrom(paper.Rec, {190, 1072}, {1890, 1072}));

    // A day boundary on paper: its date and year with their lines, time labels centred.
    TVLAxisXModel b;
    Place(b, 10, Limn(2024, 6, 11, 12));
    TVLRecordCanvas p2(254);
    p2.Font.Name = QStringLiteral("Arial");
    p2.Font.SetSize(9);
    b.Print(p2, 190, 1000, 1700, 100);
    const int midnight = 190 + 12 * 10;
    EXPECT_EQ(p2.Rec.FindText(QStringLiteral("12.Jun"))->From, QPoint(midnight + 2, 1043));
    EXPECT_TRUE(HasLineFrom(p2.Rec, {midnight, 1000}, {midnight, 1072}));
    const TVLCanvasOp* noon = p2.Rec.FindText(QStringLiteral("12:00"));
    ASSERT_NE(noon, nullptr) << Join(Texts(p2.Rec));
    EXPECT_EQ(noon->From.x() + noon->Size.width() / 2, 190 + 24 * 10);
}
