// Lets the operator pick one device of the database and returns its type, serial
// number, key and access point.
#pragma once

#include <QObject>
#include <QString>

class TVLDbsModul;

class TVLDbsSelectDevSingle : public QObject {
    Q_OBJECT
public:
    explicit TVLDbsSelectDevSingle(QObject* owner = nullptr) : QObject(owner) {}
    // The dialog's result: 1 OK, 2 Cancel, 6 skipped. The outputs are written on OK only.
    int Execute(TVLDbsModul* dbs, const QString& caption, const QString& header, const QString& okText, bool withSkip,
                quint8& typeID, quint16& serialID, int& devIndex, int& apIndex);
};
