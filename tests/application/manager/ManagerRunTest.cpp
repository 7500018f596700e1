// The run command's start step on a real X server: simulators, demo project and the
// manager, which saves its window collapsed, expanded, and with two rows checked, then
// ends. The pictures are kept as artefacts and checked: sizes, the eight recordings of
// the demo as eight row bands, and the checked colour on exactly the checked rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "VLTestPlace.h"

namespace {

const QString kShots = VLTest_Place().BinaryDir + QStringLiteral("/artefacts/manager");
// The scripts lie three folders above this test's folder (tests/application/manager).
const QString kRunDemo = QDir::cleanPath(VLTest_Place().SourceDir + QStringLiteral("/../../../scripts/run-demo"));
const QRgb kChecked = qRgb(165, 185, 209);

// The rows of horizontal lines of one colour across the grid: the grid lines.
QList<int> gridLines(const QImage& img, QRgb base)
{
    QList<int> lines;
    for (int y = 60; y < img.height() - 60; ++y) {
        const QRgb c = img.pixel(300, y);
        if (c == base || c == kChecked)
            continue;
        bool same = true;
        for (int x = 300; x < 1000 && same; ++x)
            same = img.pixel(x, y) == c;
        if (same)
            lines << y;
    }
    return lines;
}

// The colour most pixels of a band have.
QRgb dominant(const QImage& img, int top, int bottom)
{
    QHash<QRgb, int> count;
    for (int y = top; y <= bottom; ++y)
        for (int x = 300; x < 1000; x += 3)
            ++count[img.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// The row bands of the grid: 18 pixels between two grid lines 19 apart.
QList<QRgb> bands(const QImage& img, QRgb base, QString& why)
{
    const QList<int> lines = gridLines(img, base);
    QList<QRgb> colours;
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i] - lines[i - 1] == 19)
            colours << dominant(img, lines[i - 1] + 1, lines[i] - 1);
    why = QStringLiteral("grid lines at");
    for (int y : lines)
        why += QStringLiteral(" %1").arg(y);
    return colours;
}

}  // namespace

TEST(ManagerRun, TheStartStepShowsTheDemoProject)
{
    const QString xvfb = QStandardPaths::findExecutable("xvfb-run");
    ASSERT_FALSE(xvfb.isEmpty()) << "xvfb-run is installed by scripts/setup";
    QTemporaryDir demo;
    for (const char* name : {"manager_collapsed.png", "manager_expanded.png", "manager_checked.png"})
        QFile::remove(kShots + u'/' + QLatin1String(name));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");  // the X server's, not the offscreen platform
    env.insert("LIMNEX_SCREENSHOT_DIR", kShots);
    // The X keyboard library copies counted strings with strndup, which the sanitizer's
    // strict string checks take for reads past their end.
    if (env.contains("ASAN_OPTIONS"))
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(xvfb, {"-a", "-s", "-screen 0 1280x1024x24", "bash", kRunDemo, VLTest_Place().BinaryDir, demo.path()});
    ASSERT_TRUE(run.waitForFinished(180000)) << run.readAll().toStdString();
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(run.exitCode(), 0) << output.toStdString();

    const QImage collapsed(kShots + "/manager_collapsed.png");
    const QImage expanded(kShots + "/manager_expanded.png");
    const QImage checked(kShots + "/manager_checked.png");
    EXPECT_EQ(collapsed.size(), QSize(1048, 208));
    ASSERT_EQ(expanded.size(), QSize(1048, 880));
    ASSERT_EQ(checked.size(), QSize(1048, 880));

    const QRgb base = expanded.pixel(900, 780);  // the empty grid below the rows
    QString why;
    const QList<QRgb> rows = bands(expanded, base, why);
    ASSERT_EQ(rows.size(), 8) << why.toStdString();
    for (int r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r], base) << "row " << r;

    const QList<QRgb> marked = bands(checked, base, why);
    ASSERT_EQ(marked.size(), 8) << why.toStdString();
    for (int r = 0; r < marked.size(); ++r)
        EXPECT_EQ(marked[r], (r == 0 || r == 2) ? kChecked : base) << "row " << r;
}
