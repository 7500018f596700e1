// The axis controls on a form and the axes on paper: what a hydrologist sees of the time
// axis of both families and of a probe channel's value axis (kept as pictures), the
// cursor line, the value axis shown only while active, and a printed page with both
// axes read back from the PDF.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "VLAxisX.h"
#include "VLAxisX_WDLV2.h"
#include "VLAxisY.h"
#include "VLDateTime.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"
#include "VLTestImages.h"
#include "VLTestPdf.h"
#include "VLTestPrint.h"
#include "VLTime.h"

namespace {

quint32 Limn(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return TIME_GetLimnTime(EncodeDateTime(y, m, d, h, n, s));
}

void ShowSpan(TVLAxisXBase& a, quint32 first, quint32 last, int step = -1)
{
    a.SetLeftX(75);
    a.SetFirst(first);
    a.SetLast(last);
    a.ZoomAll();
    if (step >= 0) {
        while (a.ZoomIndex() > step)
            a.ZoomIn();
        while (a.ZoomIndex() < step)
            a.ZoomOut();
    }
}

// A probe whose level channel (millimetres, ONE 5 m, TWO 2 m) is shown below the casing.
void MakeProbe(TVLTarget& t)
{
    t.Clear();
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_M;
    TSensor& s = t.SEN[0];
    s.bIsRec = true;
    s.READ.PARAM.InitROKandGOK(1000000, 995000);
    s.READ.CALC.iUnitID[0] = UNIT_ID_LVL_CM;
    s.READ.PARAM.InitONEandTWO(50000, 20000);
    s.MIN.Value = 1000;
    s.MAX.Value = 4000;
}

void BindLevel(TVLAxisYModel& m, TSensor& s)
{
    m.Sensor = &s;
    m.fOUTPUT.Init(UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK, 0, 0, 0);
    m.fPARAM = s.READ.PARAM;
    m.fPARAM.ConvertToUnitID(UNIT_ID_LVL_M, s.GetDensity());
    m.SetInverseFlag();
    m.sAxis = QStringLiteral("Abstich bzgl. ROK [m]");
    m.Init();
    m.ZoomAll();
}

}  // namespace

TEST(VLAxisView, TheTimeAxesAsTheyAppearOnAForm)
{
    struct Row {
        const char* name;
        bool wdl, utc, black, log;
        quint32 first, last;
        int step;
    };
    const Row rows[] = {
        {"axis_x_hours", false, false, false, false, Limn(2024, 6, 11, 18, 20), Limn(2024, 6, 13, 9), 10},
        {"axis_x_minutes", false, false, false, false, Limn(2024, 6, 12, 10, 17, 30), Limn(2024, 6, 12, 12), 4},
        {"axis_x_days", false, false, false, false, Limn(2024, 3, 10), Limn(2024, 3, 25), 12},
        {"axis_x_months", false, false, true, false, Limn(2024, 3, 10), Limn(2024, 9, 1), 14},
        {"axis_x_years", false, false, false, false, Limn(2024, 3, 10), Limn(2026, 3, 1), 17},
        {"axis_x_log", false, false, false, true, Limn(2024, 6, 12, 10), Limn(2024, 6, 13), -1},
        {"axis_x_logger_utc", true, true, false, false, Limn(2024, 7, 14, 20), Limn(2024, 7, 16, 9), 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TVLTarget probe;
        TVLTarget_WDLV2 logger;
        std::unique_ptr<TVLAxisXView> view;
        if (r.wdl) {
            auto v = std::make_unique<TVLAxisX_WDLV2>();
            logger.READ.iOptions = r.utc ? 1u << WDL_REC_OPT_UTC_BIT : 0;
            v->Model().Target = &logger;
            view = std::move(v);
        } else {
            auto v = std::make_unique<TVLAxisX>();
            probe.READ.iOptions = r.utc ? CTRL_OPT_UTC : 0;
            v->Model().Target = &probe;
            view = std::move(v);
        }
        EXPECT_EQ(view->size(), QSize(100, 42));
        view->SetBounds(0, 0, 700, 42);
        EXPECT_EQ(view->Axis().Width(), 700);
        ShowSpan(view->Axis(), r.first, r.last, r.step);
        view->Axis().InvertBG(r.black);
        view->Axis().LogX(r.log);
        const QImage image = VLTest_Render(*view);
        VLTest_SaveArtefact(image, QString::fromLatin1(r.name));
        // Ink on the strip: ticks and labels, not an empty band.
        EXPECT_NE(VLTest_InkMap(image, QRect(75, 0, 600, 42), image.pixel(699, 20)).count(u'#'), 0);
    }
}

// The cursor inverts the column it stands on; moving it there again leaves the picture.
TEST(VLAxisView, TheCursorLineInvertsOneSnappedColumn)
{
    TVLAxisX view;
    view.SetBounds(0, 0, 400, 42);
    ShowSpan(view.Model(), Limn(2024, 6, 12, 10), Limn(2024, 6, 12, 11), 0);
    const QImage before = VLTest_Render(view);
    view.PaintPos(102);  // 5-pixel steps at step 0: plot x 100, axis x 175
    EXPECT_EQ(view.Model().XOld, 175);
    const QImage once = VLTest_Render(view);
    view.PaintPos(104);
    EXPECT_EQ(VLTest_Render(view), once);
    for (int y : {10, 35}) {
        EXPECT_NE(once.pixel(175, y), before.pixel(175, y)) << y;
        EXPECT_EQ(once.pixel(176, y), before.pixel(176, y)) << y;
    }
    view.Model().IsBlackBG = true;
    const QImage black = VLTest_Render(view);
    EXPECT_NE(black.pixel(175, 35), black.pixel(180, 35));  // shows on black too
}

TEST(VLAxisView, TheValueAxisShowsOnlyWhileActive)
{
    TVLTarget t;
    MakeProbe(t);
    TVLAxisY view;
    EXPECT_TRUE(view.isHidden());
    EXPECT_EQ(view.size(), QSize(75, 150));
    view.SetBounds(0, 0, 75, 300);
    EXPECT_EQ(view.Model().Height(), 300);
    BindLevel(view.Model(), t.SEN[0]);
    view.SetActive(true);
    EXPECT_FALSE(view.isHidden());
    const QImage image = VLTest_Render(view);
    VLTest_SaveArtefact(image, QStringLiteral("axis_y_depth"));
    // Labels and marks right of the caption strip; the turned caption inside it.
    EXPECT_NE(VLTest_InkMap(image, QRect(18, 0, 57, 300), image.pixel(40, 2)).count(u'#'), 0);
    EXPECT_NE(VLTest_InkMap(image, QRect(1, 40, 15, 220), image.pixel(8, 2)).count(u'#'), 0);

    view.Model().SetUseChnCol(true);
    view.Model().iColor = clBlue;
    view.Model().bIsBlackBG = true;
    VLTest_SaveArtefact(VLTest_Render(view), QStringLiteral("axis_y_depth_black"));
    view.SetActive(false);
    EXPECT_TRUE(view.isHidden());
    EXPECT_FALSE(view.Model().IsActive());
}

// Both axes printed as the graph lays out its page, in tenths of a millimetre: the
// labels read back from the PDF, and the caption as high as the labels' font.
TEST(VLAxisView, BothAxesOnAPrintedPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("achsen.pdf"));
    TVLPdfPrinter device(pdf, 600);
    TVLPrint printer(&device);
    printer.SetScaling(pscMetric10);
    printer.MarginLeft = printer.MarginTop = printer.MarginRight = printer.MarginBottom = 100;

    TVLTarget t;
    MakeProbe(t);
    TVLAxisX axisX;
    axisX.SetBounds(0, 0, 700, 42);
    axisX.Model().Target = &t;
    ShowSpan(axisX.Model(), Limn(2024, 6, 11, 18, 20), Limn(2024, 6, 13, 9), 10);
    axisX.Model().SetPrinter(&printer);
    TVLAxisY axisY;
    axisY.SetBounds(0, 0, 75, 300);
    BindLevel(axisY.Model(), t.SEN[0]);
    axisY.SetActive(true);
    axisY.Model().SetPrinter(&printer);

    ASSERT_TRUE(printer.BeginDoc()) << printer.ErrorText().toStdString();
    const int W = printer.PrintWidth(), G = 3 * W / 4;
    printer.Canvas.Font.Name = QStringLiteral("Arial");
    printer.SetFontSize(9);
    printer.Canvas.Brush.Style = bsClear;
    printer.Canvas.Rectangle(0, 0, W, G);
    axisX.Model().Print(190, G - 100, W - 190, 100);
    axisY.Model().Print(40, 0, 150, G - 100, false);
    ASSERT_TRUE(printer.EndDoc()) << printer.ErrorText().toStdString();

    VLTest_SaveArtefact(VLTest_PdfPage(pdf, 1, 150), QStringLiteral("axes_printed"));
    // The corner where both axes meet the plot, at 400 dpi.
    VLTest_SaveArtefact(VLTest_PdfPage(pdf, 1, 400).copy(QRect(150, 2050, 1400, 420)),
                        QStringLiteral("axes_printed_corner"));
    const QList<TVLPdfWord> words = VLTest_PdfWords(pdf);
    QStringList texts;
    double labelHeight = 0, captionHeight = 0;
    for (const TVLPdfWord& w : words) {
        texts.append(w.Text);
        if (w.Text == QStringLiteral("12.Jun"))
            labelHeight = w.Box.height();
        if (w.Text == QStringLiteral("ROK"))
            captionHeight = w.Box.width();  // turned: its height runs across the page
    }
    for (const char* t : {"12.Jun", "13.Jun", "2024", "12:00", "7,0000", "Abstich", "ROK"})
        EXPECT_TRUE(texts.contains(QLatin1String(t))) << t << " in " << texts.join(u' ').toStdString();
    ASSERT_GT(labelHeight, 0);
    EXPECT_NEAR(captionHeight, labelHeight, labelHeight * 0.25);
}
