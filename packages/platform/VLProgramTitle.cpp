/*
 * Keeps one process-wide title; while it is empty, readers get the name known to QCoreApplication.
 */
#include "VLProgramTitle.h"

#include <QCoreApplication>

namespace {
QString& stored()
{
    static QString title;
    return title;
}
}  // namespace

void VLSetProgramTitle(const QString& title)
{
    stored() = title;
}

QString VLProgramTitle()
{
    return stored().isEmpty() ? QCoreApplication::applicationName() : stored();
}
