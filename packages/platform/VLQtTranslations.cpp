/*
 * Loads Qt's German base catalogue into a translator owned by the application, whose object name
 * marks the work as done for later calls.
 */
#include "VLQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool VLInstallQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator*>(QStringLiteral("VLQtTranslations")))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("VLQtTranslations"));
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Left alive, the named object would make the next call report success without a
        // catalogue.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
