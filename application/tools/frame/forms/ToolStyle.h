// The window style of a service tool: the style the operator chose for the suite, read
// from the settings and applied when the tool's window is created.
#pragma once

#include <QObject>
#include <memory>

class TVLEnv;
class TVLQtStyleEngine;
class TVLStyles;

class TToolStyle {
public:
    explicit TToolStyle(QObject* owner);
    ~TToolStyle();

    // The active style of the settings; a style file that cannot be used is reported by
    // the style list and the tool goes on in the default style.
    void ApplyStored(TVLEnv& env);

    TVLStyles* STYLE;

private:
    std::unique_ptr<TVLQtStyleEngine> fEngine;
};
