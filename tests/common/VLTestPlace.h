// Where the running test program belongs: its build tree, its CTest label and its
// source folder. Each test program compiles VLTestPlace.cpp with its own values, so
// the shared harness knows where artefacts and golden images go.
#pragma once

#include <QString>

struct TVLTestPlace {
    QString BinaryDir;  // the build tree
    QString Label;      // the CTest label (core, views, probe, ...)
    QString SourceDir;  // the folder of the program's test sources
};

const TVLTestPlace& VLTest_Place();
