// Pictures in tests: a widget rendered to an image, images kept as artefacts of the
// run (<build>/artefacts/<label>/), and comparison with golden images kept beside the
// test sources (<test folder>/golden/<name>.png), with the images of a failed
// comparison kept as artefacts.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include "VLTestPrint.h"

class QWidget;

// The widget as it paints itself, in its own size, as a 32-bit RGB image (a widget
// that was never shown is polished and its layout run first).
QImage VLTest_Render(QWidget& widget);

// <build>/artefacts/<label>, created when missing.
QString VLTest_ArtefactDir();
// Saves the image as <artefacts>/<name>.png (name may hold subfolders); the path, or
// an empty text (and a test failure) when it cannot be written.
QString VLTest_SaveArtefact(const QImage& image, const QString& name);

// How far an image may stray from its golden image: the largest difference in any
// colour channel that still counts as equal, and how many pixels may differ beyond it.
struct TVLGoldenTolerance {
    int ChannelDelta = 0;
    int MaxPixels = 0;
};

// Compares the image with golden/<name>.png of the test's folder. On a difference (or a
// missing golden image) the actual, expected and difference images are kept under
// <artefacts>/golden/ and the result names them. With VL_UPDATE_GOLDEN=1 in the
// environment the image becomes the golden image instead (look at it before you
// commit it).
::testing::AssertionResult VLTest_MatchesGolden(const QImage& actual, const QString& name,
                                                TVLGoldenTolerance tolerance = {});

// Pixels whose colour differs from the background, as a printable picture ("#" ink,
// "." background) of the given rectangle, row by row: for readable pixel tests.
QString VLTest_InkMap(const QImage& image, const QRect& area, QRgb background);
