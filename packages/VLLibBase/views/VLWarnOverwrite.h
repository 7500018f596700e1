// Asks before an export overwrites an existing file; every converter progress dialog
// holds one.
#pragma once

#include <QObject>
#include <QString>

class TVLWarnOverwrite : public QObject {
    Q_OBJECT
public:
    explicit TVLWarnOverwrite(QObject* owner = nullptr) : QObject(owner) {}

    // The full path of the existing file, shown in the question.
    QString DstPath;

    // Shows the question modally over the active window and returns the answer:
    // 6 (mrYes) overwrite, 12 (mrAll) overwrite this and every further file, 7 (mrNo)
    // choose another file, 2 (mrCancel, also Escape and the close box) cancel. Nothing
    // is remembered between calls: the caller keeps the answer 12.
    int Execute();
};
