// Qt's warnings as test failures: a warning or critical message that Qt or our code
// emits while a test runs fails that test, unless the test said it expects it. Known
// noise of the offscreen platform is let through.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

// Installs the handler; with failOnWarnings false messages are only printed.
void VLTest_InstallQtMessageHandler(bool failOnWarnings);

// Within its scope, messages matching the pattern (a regular expression searched in the
// message text) are expected: they neither fail the test nor are printed. The scope
// fails the test when no such message came, unless it is Optional.
class TVLTestExpectQtMessage {
public:
    enum TNeed { Required, Optional };
    explicit TVLTestExpectQtMessage(const QString& pattern, QtMsgType type = QtWarningMsg, TNeed need = Required);
    ~TVLTestExpectQtMessage();
    TVLTestExpectQtMessage(const TVLTestExpectQtMessage&) = delete;
    TVLTestExpectQtMessage& operator=(const TVLTestExpectQtMessage&) = delete;

    int Seen() const;

private:
    friend struct TVLTestQtMessageState;
    QRegularExpression fPattern;
    QtMsgType fType;
    TNeed fNeed;
    int fSeen = 0;
};
