/*
 * Routes Qt's messages through a handler that decides whether each one fails the running test.
 * Expectation objects enter themselves in a shared list while they live, and the handler asks that
 * list first: a match is counted and swallowed. Other messages go on to the former handler or to
 * standard error, and warnings and critical messages then become test failures. A mutex guards the
 * list and the counts.
 */
#include "VLTestQtMessages.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

// Stays outside the unnamed namespace because the header names this type as a friend; a type of
// the same name inside it would be another one, without access to the private fields.
struct TVLTestQtMessageState {
    QMutex Lock;
    QList<TVLTestExpectQtMessage*> Expected;
    QtMessageHandler Former = nullptr;
    bool Fail = true;

    // Counts the message on the innermost matching expectation.
    bool Expect(QtMsgType type, const QString& text)
    {
        QMutexLocker lock(&Lock);
        // Walks from the newest expectation back, so with two nested scopes that both match, only
        // the inner one counts the message and the outer one may still report it missing.
        for (auto it = Expected.rbegin(); it != Expected.rend(); ++it) {
            if ((*it)->fType == type && (*it)->fPattern.match(text).hasMatch()) {
                ++(*it)->fSeen;
                return true;
            }
        }
        return false;
    }
};

namespace {

TVLTestQtMessageState& state()
{
    static TVLTestQtMessageState s;
    return s;
}

// Messages of the offscreen platform and of the environment that say nothing about
// the code under test.
bool isNoise(const QString& text)
{
    static const QRegularExpression noise(QStringLiteral("^(This plugin does not support|QStandardPaths: )"));
    return noise.match(text).hasMatch();
}

const char* typeName(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical message";
    case QtFatalMsg: return "fatal message";
    default: return "message";
    }
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    TVLTestQtMessageState& s = state();
    const bool serious = type == QtWarningMsg || type == QtCriticalMsg;
    if (serious && s.Expect(type, text))
        return;
    if (s.Former)
        s.Former(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    if (!serious || !s.Fail || isNoise(text))
        return;
    if (!::testing::UnitTest::GetInstance()->current_test_info())
        return;  // before or after the tests: printed above
    ADD_FAILURE() << "Qt " << typeName(type) << ": " << text.toStdString()
                  << (context.category && qstrcmp(context.category, "default") != 0
                          ? std::string(" [") + context.category + "]"
                          : std::string());
}

}  // namespace

void VLTest_InstallQtMessageHandler(bool failOnWarnings)
{
    TVLTestQtMessageState& s = state();
    s.Fail = failOnWarnings;
    QtMessageHandler former = qInstallMessageHandler(handler);
    // On a second install the former handler is this one; storing it would make the handler call
    // itself without end.
    if (former != handler)
        s.Former = former;
}

TVLTestExpectQtMessage::TVLTestExpectQtMessage(const QString& pattern, QtMsgType type, TNeed need)
    : fPattern(pattern), fType(type), fNeed(need)
{
    QMutexLocker lock(&state().Lock);
    state().Expected.append(this);
}

TVLTestExpectQtMessage::~TVLTestExpectQtMessage()
{
    {
        QMutexLocker lock(&state().Lock);
        state().Expected.removeOne(this);
    }
    // Once out of the list no message can change the count, so it is read here without the lock.
    if (fNeed == Required && fSeen == 0)
        ADD_FAILURE() << "the expected Qt " << typeName(fType) << " matching \"" << fPattern.pattern().toStdString()
                      << "\" did not come";
}

int TVLTestExpectQtMessage::Seen() const
{
    QMutexLocker lock(&state().Lock);
    return fSeen;
}
