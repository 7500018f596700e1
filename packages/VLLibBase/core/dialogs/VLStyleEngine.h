// Applies our style files to the running program: the base style, the palette colours
// and the style sheet of a file, or the style the program started with.
#pragma once

#include <QPalette>
#include <QStringList>

#include "VLStyles.h"

class TVLQtStyleEngine : public IVLStyleEngine {
public:
    // Remembers the program's style as it is now as the built-in one.
    TVLQtStyleEngine();

    bool Apply(const TVLStyleFile& style) override;
    void ApplyDefault() override;
    QStringList RegisteredStyles() const override { return fLoaded; }

private:
    QString fInitialStyle;
    QPalette fInitialPalette;
    QString fInitialSheet;
    QStringList fLoaded;
};
