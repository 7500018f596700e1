#include "VLTrace.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "VLCodePage.h"
#include "VLEnv.h"
#include "VLRegional.h"
#include "VLSettings.h"
#include "VLSystem.h"

namespace {
// Time stamps of log lines in the run time's pattern language (d dd m mm yy yyyy h hh
// n nn s ss, "mm" right after "hh" meaning minutes, "/" and ":" the regional date and
// time separators, quoted literals). Only what log patterns need.
// TODO(lead): replace with the shared run-time date formatter once it has landed.
QString formatStamp(const QString& pattern, const QDateTime& at)
{
    const TVLFormatSettings& fs = VLFormatSettings();
    const QDate d = at.date();
    const QTime t = at.time();
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lc = c.toLower();
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == lc)
            ++n;
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
        if (lc == u'd' && n <= 2) {
            out += n == 1 ? QString::number(d.day()) : two(d.day());
        } else if (lc == u'm' && n <= 2) {
            const int v = lastWasHour ? t.minute() : d.month();
            out += n == 1 ? QString::number(v) : two(v);
        } else if (lc == u'y') {
            out += n <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (lc == u'h' && n <= 2) {
            out += n == 1 ? QString::number(t.hour()) : two(t.hour());
        } else if (lc == u'n' && n <= 2) {
            out += n == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (lc == u's' && n <= 2) {
            out += n == 1 ? QString::number(t.second()) : two(t.second());
        } else if (c == u'/') {
            out += QString(n, fs.DateSeparator);
        } else if (c == u':') {
            out += QString(n, fs.TimeSeparator);
        } else {
            out += pattern.mid(i, n);
        }
        if (lc == u'h')
            lastWasHour = true;
        else if (lc.isLetter())
            lastWasHour = false;
        i += n;
    }
    return out;
}

// The "%d" of an index or level pattern filled with the number; "%%" is a percent sign.
QString fillNumber(const QString& pattern, qint64 value)
{
    QString out;
    bool filled = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == u'%' && i + 1 < pattern.size()) {
            const QChar next = pattern.at(i + 1);
            if (next == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (next == u'd' && !filled) {
                out += QString::number(value);
                filled = true;
                ++i;
                continue;
            }
        }
        out += pattern.at(i);
    }
    return out;
}

QString setupFolder()
{
    TVLEnv env;
    if (env.GetSetupPathFromRegistry())
        return env.sPathSetup;
    QString docs = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
    if (!docs.endsWith(u'/'))
        docs += u'/';
    return docs + QStringLiteral("Velmora/Setup/");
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

QString TVLCustomLog::FormatLine(uint32_t index, const QDateTime& at, TVLSeverity severity, int level,
                                 const QString& text) const
{
    QString line;
    auto field = [&](const QString& f) {
        line += f;
        line += Options.Separator;
    };
    if (Format.Contains(logIndex))
        field(fillNumber(Options.IndexFormat, index));
    if (Format.Contains(logDate))
        field(formatStamp(Options.DateFormat, at));
    if (Format.Contains(logTime))
        field(formatStamp(Options.TimeFormat, at));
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
        field(fillNumber(Options.LevelFormat, level));
    if (Format.Contains(logText))
        line += text;
    return line;
}

void TVLCustomLog::WriteToFile(TVLSeverity severity, int level, const QString& text)
{
    const QByteArray path = QFile::encodeName(GetFullPath());
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    ++fIndex;
    const QDateTime at = fClock ? fClock() : QDateTime::currentDateTime();
    // One write per line on a descriptor opened for appending: the kernel places each
    // line whole at the end, so programs sharing the file never split each other's lines.
    const QByteArray bytes = CP_FromUnicode(FormatLine(fIndex, at, severity, level, text)) + "\r\n";
    ssize_t n;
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
    if (routedTrace() == this)
        VLRouteSettingsTraceTo(nullptr);
}

void TVLTrace::TraceIt(int level, TVLSeverity severity, const QString& text)
{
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
    VLSetSettingsTraceSink([trace](const QString& line) { trace->TraceIt(1, svWARNING, line); });
}
