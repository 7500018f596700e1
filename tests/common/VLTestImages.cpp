/*
 * Renders widgets to images, saves images as artefacts and compares them with stored golden
 * images. A comparison first brings both images to one pixel format, then checks that a golden
 * image exists, that the sizes agree and finally each pixel. The actual image is saved when any of
 * these checks fails; the expected and difference images are added only after a pixel comparison.
 * The ink map is separate and turns pixels into text.
 */
#include "VLTestImages.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "VLTestPlace.h"

QImage VLTest_Render(QWidget& widget)
{
    widget.ensurePolished();
    if (QLayout* layout = widget.layout())
        layout->activate();
    QImage image(widget.size(), QImage::Format_RGB32);
    // One image pixel per widget unit, so the picture does not grow with the screen's scale.
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::white);
    // The flags leave out IgnoreMask, so a widget's mask still clips what is painted.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

QString VLTest_ArtefactDir()
{
    const QString dir = VLTest_Place().BinaryDir + QStringLiteral("/artefacts/") + VLTest_Place().Label;
    QDir().mkpath(dir);
    return dir;
}

QString VLTest_SaveArtefact(const QImage& image, const QString& name)
{
    const QString path = VLTest_ArtefactDir() + u'/' + name + QStringLiteral(".png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        ADD_FAILURE() << "cannot save the artefact " << path.toStdString();
        return QString();
    }
    return path;
}

namespace {

QString goldenPath(const QString& name)
{
    return VLTest_Place().SourceDir + QStringLiteral("/golden/") + name + QStringLiteral(".png");
}

// The largest difference of the four channels, not their sum: (10, 20, 30) against (12, 20, 25)
// with equal alpha gives 5.
int channelDelta(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

}  // namespace

::testing::AssertionResult VLTest_MatchesGolden(const QImage& actualImage, const QString& name,
                                                TVLGoldenTolerance tolerance)
{
    // ARGB32 stores each pixel as one QRgb, which the scan line casts below rely on; the golden
    // image is converted the same way.
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    const QString golden = goldenPath(name);
    // Only the value 1 switches to writing. This path returns before any comparison, so such a run
    // succeeds whenever the file can be saved.
    if (qEnvironmentVariableIntValue("VL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        if (!actual.save(golden, "PNG"))
            return ::testing::AssertionFailure() << "cannot write the golden image " << golden.toStdString();
        return ::testing::AssertionSuccess() << "golden image written: " << golden.toStdString();
    }
    const QString keep = QStringLiteral("golden/") + name;
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_ARGB32);
    // A golden file that is absent or cannot be decoded gives a null image, which stays null
    // through the conversion.
    if (expected.isNull()) {
        const QString saved = VLTest_SaveArtefact(actual, keep + QStringLiteral(".actual"));
        return ::testing::AssertionFailure()
               << "no golden image " << golden.toStdString() << "; the image is kept as " << saved.toStdString()
               << " (look at it, then run with VL_UPDATE_GOLDEN=1 or copy it there)";
    }
    // Must come before the pixel loop, which uses the actual image's width and height to index
    // both images.
    if (expected.size() != actual.size()) {
        const QString saved = VLTest_SaveArtefact(actual, keep + QStringLiteral(".actual"));
        return ::testing::AssertionFailure()
               << name.toStdString() << ": size " << actual.width() << "x" << actual.height() << ", golden image "
               << expected.width() << "x" << expected.height() << "; kept as " << saved.toStdString();
    }
    QImage diff(actual.size(), QImage::Format_ARGB32);
    int differing = 0, worst = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int delta = channelDelta(a[x], e[x]);
            // Taken over every pixel, including those within the tolerance, so the message reports
            // the true maximum.
            worst = std::max(worst, delta);
            if (delta > tolerance.ChannelDelta) {
                if (!differing)
                    first = QPoint(x, y);
                ++differing;
                d[x] = qRgb(255, 0, 0);
            } else {
                // Squeezes grey 0..255 into 160..255 so that the red pixels stand out: black
                // becomes 160, mid grey 128 becomes 160 + 47 = 207, and white stays 255.
                const int g = 160 + qGray(e[x]) * 95 / 255;  // faint copy of the golden image
                d[x] = qRgb(g, g, g);
            }
        }
    }
    // Both limits are inclusive: a delta equal to ChannelDelta is no difference, and exactly
    // MaxPixels differing pixels still pass.
    if (differing <= tolerance.MaxPixels)
        return ::testing::AssertionSuccess();
    const QString a = VLTest_SaveArtefact(actual, keep + QStringLiteral(".actual"));
    VLTest_SaveArtefact(expected, keep + QStringLiteral(".expected"));
    const QString d = VLTest_SaveArtefact(diff, keep + QStringLiteral(".diff"));
    return ::testing::AssertionFailure() << name.toStdString() << ": " << differing << " pixels differ (allowed "
                                         << tolerance.MaxPixels << "), the first at (" << first.x() << ", " << first.y()
                                         << "), largest channel difference " << worst << "; see " << a.toStdString()
                                         << " and " << d.toStdString();
}

QString VLTest_InkMap(const QImage& image, const QRect& area, QRgb background)
{
    QString out;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Points of the area outside the image print as background, so the picture keeps the
            // area's full size.
            const bool inside = image.rect().contains(x, y);
            // The mask drops alpha, so only red, green and blue decide what counts as ink.
            out += inside && (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF) ? u'#' : u'.';
        }
        out += u'\n';
    }
    return out;
}
