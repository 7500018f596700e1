/*
 * Builds log lines from the selected fields and appends them to a file that is opened and closed
 * again for each line. A log writes its own line first and may then hand the text to a trace,
 * which filters by level before writing through the same base class. Lines from the settings store
 * reach a trace through a sink, and one shared pointer remembers which trace that is.
 */
#include "VLTrace.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLEnv.h"
#include "VLFileTools.h"
#include "VLFloatFormat.h"
#include "VLSettings.h"
#include "VLSystem.h"

namespace {
QString setupFolder()
{
    TVLEnv env;
    if (env.GetSetupPathFromRegistry())
        return env.sPathSetup;
    QString docs = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
    return AddSlashToPath(docs) + QStringLiteral("Velmora/Setup/");
}

TVLTrace*& routedTrace()
{
    static TVLTrace* trace = nullptr;
    return trace;
}
}  // namespace

void TVLLogOptions::Assign(const TVLLogOptions& source)
{
    svNoneStr = source.svNoneStr;
    svInfoStr = source.svInfoStr;
    svWarningStr = source.svWarningStr;
    svErrorStr = source.svErrorStr;
    DateFormat = source.DateFormat;
    TimeFormat = source.TimeFormat;
    IndexFormat = source.IndexFormat;
    LevelFormat = source.LevelFormat;
    Separator = source.Separator;
}

TVLCustomLog::TVLCustomLog(QObject* owner) : QObject(owner) {}

QString TVLCustomLog::GetFullPath() const
{
    if (Directory.isEmpty())
        return setupFolder() + FileName;
    return Directory.endsWith(u'/') ? Directory + FileName : Directory + u'/' + FileName;
}

QString TVLCustomLog::FormatLine(uint32_t index, TDateTime at, TVLSeverity severity, int level, const QString& text) const
{
    QString line;
    // The separator follows each field, even an empty one, so the columns keep their number; the
    // text comes last and gets none.
    auto field = [&](const QString& f) {
        line += f;
        line += Options.Separator;
    };
    if (Format.Contains(logIndex))
        field(VL_Format(Options.IndexFormat, index));
    if (Format.Contains(logDate))
        field(FormatDateTime(Options.DateFormat, at));
    if (Format.Contains(logTime))
        field(FormatDateTime(Options.TimeFormat, at));
    if (Format.Contains(logApplication))
        field(Application);
    if (Format.Contains(logSeverity)) {
        switch (severity) {
        case svINFO:
            field(Options.svInfoStr);
            break;
        case svWARNING:
            field(Options.svWarningStr);
            break;
        case svERROR:
            field(Options.svErrorStr);
            break;
        default:
            field(Options.svNoneStr);
            break;
        }
    }
    if (Format.Contains(logLevel))
        field(VL_Format(Options.LevelFormat, level));
    if (Format.Contains(logText))
        line += text;
    return line;
}

void TVLCustomLog::WriteToFile(TVLSeverity severity, int level, const QString& text)
{
    const QByteArray path = QFile::encodeName(GetFullPath());
    // O_CREAT makes the file but not its folder, so with a missing folder the open fails and the
    // line is dropped.
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    // Counted before formatting, so the first line carries index 1.
    ++fIndex;
    // One write per line on a descriptor opened for appending: the kernel places each
    // line whole at the end, so programs sharing the file never split each other's lines.
    const QByteArray bytes = CP_FromUnicode(FormatLine(fIndex, Now(), severity, level, text)) + "\r\n";
    ssize_t n;
    // EINTR means that no byte was written yet, so the retry cannot duplicate the line.
    do
        n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    while (n < 0 && errno == EINTR);
    ::close(fd);
}

TVLTrace::TVLTrace(QObject* owner) : TVLCustomLog(owner)
{
    FileName = QStringLiteral("application.trc");
    Format = {logDate, logTime, logApplication, logLevel, logText};
}

TVLTrace::~TVLTrace()
{
    // The sink holds a plain pointer to its trace and must go before the trace does. A trace that
    // has since been replaced leaves the newer route alone.
    if (routedTrace() == this)
        VLRouteSettingsTraceTo(nullptr);
}

void TVLTrace::TraceIt(int level, TVLSeverity severity, const QString& text)
{
    // A TraceLevel of 1 takes levels 0 and 1 and drops 2.
    if (TraceLevel >= level)
        WriteToFile(severity, level, text);
}

TVLLog::TVLLog(QObject* owner) : TVLCustomLog(owner)
{
    FileName = QStringLiteral("application.log");
    Format = {logDate, logTime, logApplication, logSeverity, logText};
}

void TVLLog::LogIt(TVLSeverity severity, const QString& text)
{
    WriteToFile(severity, 0, text);
    // TraceIt would accept level 0 even at TraceLevel 0, so the test for a level above 0 has to be
    // made here.
    if (CopyToTrace && Trace && Trace->TraceLevel > 0)
        Trace->TraceIt(0, severity, text);
}

void VLRouteSettingsTraceTo(TVLTrace* trace)
{
    routedTrace() = trace;
    if (!trace) {
        VLSetSettingsTraceSink(nullptr);
        return;
    }
    // Sent at level 1, so these lines are dropped while TraceLevel is at its default of 0.
    VLSetSettingsTraceSink([trace](const QString& line) { trace->TraceIt(1, svWARNING, line); });
}
