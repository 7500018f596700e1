// Whether every text of a window that keeps its lines fits the room its control gives
// it: labels (one line or broken by their text), buttons,
// check and radio boxes, group titles, tabs, header sections, status panels
// and read-only value boxes, each measured in its own font against the part of the
// control its style leaves for text and its parents leave visible. Word-wrapped and
// rich texts, pictures and editable fields are left out (they wrap, scroll or are
// typed into).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <vector>

class QWidget;

struct TVLTextMiss {
    QString Control;  // the control's path of object names (or class names) below the form
    QString Text;
    int Need = 0;  // pixels the text needs
    int Room = 0;  // pixels the control leaves it
    bool Height = false;  // the text is cut at its top or bottom rather than its end
};

// The texts of the window (and its visible children) that do not fit.
std::vector<TVLTextMiss> VLTest_TextMisses(QWidget& window);

// Success when every text fits; otherwise the form, and each control with its text.
::testing::AssertionResult VLTest_TextsFit(QWidget& window, const QString& form);

// The window's picture kept as <build>/artefacts/<program>/<name>.png, and its texts
// checked (a miss fails the test naming the program, the picture, the control and the
// text). The window's layouts are run first.
void VLTest_LookAt(QWidget& window, const QString& program, const QString& name);

class QTabWidget;
// The same for every shown page of the window's page control in turn (named
// <name>_<page number>), the page shown before coming back at the end.
void VLTest_LookAtPages(QWidget& window, QTabWidget& pages, const QString& program, const QString& name);
