// A tool window's start sequence runs when the window is first shown, once.
#pragma once

#include <QWidget>
#include <functional>

void ToolOnFirstShow(QWidget* window, std::function<void()> start);
