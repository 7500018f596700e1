// Lets the operator mark several devices and assigns them all to the current access
// point of the database.
#pragma once

#include <QObject>
#include <QString>

class TVLDbsModul;

class TVLDbsSelectDev : public QObject {
    Q_OBJECT
public:
    explicit TVLDbsSelectDev(QObject* owner = nullptr) : QObject(owner) {}
    // The dialog's result. On OK every marked device gets the access point's "Index"
    // and "AccessType"; all of them are changed in memory first and the database is
    // then saved once, so that a failure never leaves part of the assignment on disk.
    // An assignment that cannot be made is reported and changes nothing.
    int Execute(TVLDbsModul* dbs, const QString& caption, bool withSkip, const QString& okText, const QString& header);
};
