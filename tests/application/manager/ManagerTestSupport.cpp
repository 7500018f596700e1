#include "ManagerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "MainUnit.h"
#include "VLEnv.h"
#include "VLSettingsNames.h"

namespace {
void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
}  // namespace

QString TestDeviceName(const TTestRecording& r)
{
    const bool wdl = r.IDChar == 'M';
    return QStringLiteral("A%1%2%3.DEV")
        .arg(QChar::fromLatin1(r.IDChar))
        .arg(r.Serial, wdl ? 3 : 4, 16, QChar(u'0'))
        .arg(r.RecNo, wdl ? 3 : 2, 16, QChar(u'0'))
        .toUpper();
}

QString WriteTestRecording(const QString& root, const TTestRecording& r)
{
    const bool wdl = r.IDChar == 'M';
    const QString name = TestDeviceName(r);
    const QString id = name.mid(1, wdl ? 4 : 5);
    const QString recDigits = name.mid(wdl ? 5 : 6, wdl ? 3 : 2);
    const QString devFolder = root + QChar::fromLatin1(r.IDChar) + u'/' + id + u'/';
    QByteArray head(qMax(r.DevSize, 0), '\0');
    if (r.DevSize >= 160) {
        head.replace(0, 3, wdl ? "WDL" : "QDL");
        put16(head, wdl ? 8 : 10, quint16(r.RecSizeWithT));
        const int base = wdl ? 80 : 64;
        head.replace(base, qMin<int>(r.Field.size(), 28), r.Field.left(28));
        head.replace(base + 32, qMin<int>(r.Point.size(), 28), r.Point.left(28));
        head.replace(base + 64, qMin<int>(r.Name.size(), 16), r.Name.left(16));
    }
    writeFile(devFolder + name, head);
    const QString data = devFolder + recDigits + u'/' + u'D' + name.mid(1, 7) + (wdl ? ".WDL" : ".QDL");
    if (r.EmptyDataFile) {
        writeFile(data, QByteArray());
    } else if (r.Records > 0) {
        QByteArray records(r.Records * r.RecSizeWithT, '\0');
        for (int i = 0; i < r.Records; ++i)
            put32(records, i * r.RecSizeWithT, r.First + quint32(i) * r.Step);
        writeFile(data, records);
    }
    return devFolder + name;
}

QString MakeActiveProject(const QString& documents, const QString& name, const QString& info)
{
    TVLEnv env;
    env.FindAndSetDataPath();
    const QString path = QDir(documents).filePath(QStringLiteral("Projekte/") + name) + u'/';
    QDir().mkpath(path);
    env.ActiveProject = {name, path, info};
    env.WriteActiveProjectToRegistry();
    return path;
}

std::unique_ptr<TMainForm> MakeTestForm(const TVLCommandLine& commandLine)
{
    return std::make_unique<TMainForm>(commandLine, [] { return std::make_unique<TVLManualTicker>(); });
}

TVLManualTicker& Ticker(IVLTicker* ticker)
{
    return *static_cast<TVLManualTicker*>(ticker);
}
