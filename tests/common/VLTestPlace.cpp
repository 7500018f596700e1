// Compiled into every test program with that program's own build tree, label and
// source folder (see vl_test in cmake/VLTargets.cmake).
#include "VLTestPlace.h"

const TVLTestPlace& VLTest_Place()
{
    static const TVLTestPlace place{QStringLiteral(VL_TEST_BINARY_DIR), QStringLiteral(VL_TEST_LABEL),
                                    QStringLiteral(VL_TEST_SOURCE_DIR)};
    return place;
}
