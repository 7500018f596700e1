/*
 * Owns the style engine behind the style list and reads the stored style path before applying it.
 */
#include "ToolStyle.h"

#include "VLEnv.h"
#include "VLStyleEngine.h"
#include "VLStyles.h"

TToolStyle::TToolStyle(QObject* owner) : fEngine(std::make_unique<TVLQtStyleEngine>())
{
    STYLE = new TVLStyles(fEngine.get(), owner);
}

TToolStyle::~TToolStyle() = default;

void TToolStyle::ApplyStored(TVLEnv& env)
{
    env.GetActiveStyleFromRegistry();
    STYLE->SetStyleFromFile(env.sStyleFilePath);
}
