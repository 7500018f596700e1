// vlsim-argv: stands in for a program that another program of the suite starts, and
// records how it was started. Each start appends one line of JSON to the file named by
// LIMNEX_ARGV_LOG: the path it was started as ("program", a link's own name when started
// through one), its arguments one by one ("args") and its working folder ("cwd"). The
// line is written with one append, so that starts running side by side never mix. Its
// process id ("pid") tells the order of starts: programs started one after the other
// get rising ids, while their lines may reach the file in any order.
// Without LIMNEX_ARGV_LOG it prints the line on standard output.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QJsonObject line{{QStringLiteral("program"), QString::fromLocal8Bit(argv[0])},
                           {QStringLiteral("args"), QJsonArray::fromStringList(args)},
                           {QStringLiteral("cwd"), QDir::currentPath()},
                           {QStringLiteral("pid"), qint64(::getpid())}};
    const QByteArray bytes = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    const char* log = std::getenv("LIMNEX_ARGV_LOG");
    if (!log || !*log) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return 0;
    }
    const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return 1;
    const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
    return n == bytes.size() ? 0 : 1;
}
