/*
 * Builds the files, settings and forms that the manager tests work on. Test recordings are bytes
 * set by hand, with sizes and faults the caller chooses, while real recordings get a header saved
 * by the program's own target classes and data bytes that match it. Both kinds take their file
 * names from TestDeviceName, and the folder and data file names are cut from that name by
 * position. A project's files and settings have to be written before the form that shall read them
 * is started or refreshed.
 */
#include "ManagerTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QDate>

#include "MainUnit.h"
#include "VLDecl.h"
#include "VLEnv.h"
#include "VLFiles_WDLV2.h"
#include "VLSettingsNames.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"

namespace {
// Low byte first, so 0x4C4B becomes 4B 4C. The caller provides an array that already reaches at +
// 1.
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
// Creates missing parent folders and replaces an existing file. If the file cannot be opened,
// nothing is written.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
}  // namespace

// For M the serial and record number take 3 + 3 hex digits, otherwise 4 + 2, so eight characters
// stand before the dot: M, 0x1A, 5 gives AM01A005.DEV. Larger numbers would lengthen the name and
// shift the cuts made by the callers.
QString TestDeviceName(const TTestRecording& r)
{
    const bool wdl = r.IDChar == 'M';
    return QStringLiteral("A%1%2%3.DEV")
        .arg(QChar::fromLatin1(r.IDChar))
        .arg(r.Serial, wdl ? 3 : 4, 16, QChar(u'0'))
        .arg(r.RecNo, wdl ? 3 : 2, 16, QChar(u'0'))
        .toUpper();
}

// The root must end in a slash, as the paths are joined as text. For L with serial 1 and record 1
// the header is L/L0001/AL000101.DEV and the data 01/DL000101.QDL. Returns the header's path.
QString WriteTestRecording(const QString& root, const TTestRecording& r)
{
    const bool wdl = r.IDChar == 'M';
    const QString name = TestDeviceName(r);
    const QString id = name.mid(1, wdl ? 4 : 5);
    const QString recDigits = name.mid(wdl ? 5 : 6, wdl ? 3 : 2);
    const QString devFolder = root + QChar::fromLatin1(r.IDChar) + u'/' + id + u'/';
    QByteArray head(qMax(r.DevSize, 0), '\0');
    // 160 is the end of the last field for M: 80 + 64 + 16. A smaller DevSize gives a header of
    // zeros of that size.
    if (r.DevSize >= 160) {
        head.replace(0, 3, wdl ? "WDL" : "QDL");
        put16(head, wdl ? 8 : 10, quint16(r.RecSizeWithT));
        const int base = wdl ? 80 : 64;
        // The replaced length equals the inserted one, so the header keeps its size and later
        // offsets stay right.
        head.replace(base, qMin<int>(r.Field.size(), 28), r.Field.left(28));
        head.replace(base + 32, qMin<int>(r.Point.size(), 28), r.Point.left(28));
        head.replace(base + 64, qMin<int>(r.Name.size(), 16), r.Name.left(16));
    }
    writeFile(devFolder + name, head);
    const QString data = devFolder + recDigits + u'/' + u'D' + name.mid(1, 7) + (wdl ? ".WDL" : ".QDL");
    // Three cases: an empty data file, one with records, or none at all when Records is 0.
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

// Stores the project as the active one without adding it to the project list.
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

// The cast is unchecked and holds for forms from MakeTestForm, whose tickers are all manual.
TVLManualTicker& Ticker(IVLTicker* ticker)
{
    return *static_cast<TVLManualTicker*>(ticker);
}

// Seconds since the start of 1995: 9650 days and 10 hours give 833796000 for index 0, and each
// index adds ten minutes.
quint32 RealRecordTime(int index)
{
    const qint64 days = QDate(1995, 1, 1).daysTo(QDate(2021, 6, 3));
    return quint32(days * 86400 + 10 * 3600) + quint32(index) * 600;
}

QString RealDeviceName(const TRealRecording& r)
{
    TTestRecording t;
    t.IDChar = r.IDChar;
    // Keeps 12 bits so that the serial fits three digits, 0x1234 becoming 234. writeLoggerDevice
    // masks it the same way, so name and contents agree.
    t.Serial = r.IDChar == 'M' ? (r.Serial & 0xFFF) : r.Serial;
    t.RecNo = r.RecNo;
    return TestDeviceName(t);
}

namespace {
bool writeProbeDevice(const QString& path, const TRealRecording& r)
{
    TVLTarget t;
    t.MAIN.iTypeID = r.IDChar == 'P' ? TYPE_ID_VLP00 : TYPE_ID_VLL10;
    t.MAIN.iSerialID = quint16(r.Serial);
    // Two bits for the two channels inserted below, matching the two values in each data record.
    t.WRITE.MASK.Words[0] = 0b11;
    t.WRITE.sName = r.Name;
    t.WRITE.INFO.sTSName = r.Field;
    t.WRITE.INFO.sMPName = r.Point;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 0x1000, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C, 2, 0x1001, 0, 0, 0, 0, 60000, 0, 60000, false);
    return t.SaveToFile(path, 4);
}

bool writeLoggerDevice(const QString& path, const TRealRecording& r)
{
    // Declared before w, which holds a pointer to it.
    TVLFileDEV_WDLV2 file;
    TVLTarget_WDLV2 w;
    w.SetFileDEV(&file);
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = quint16(r.Serial & 0xFFF);
    w.MAIN.sNameID = "WDL-TEST";
    w.MAIN.iNumOfAI = 2;
    w.READ.iMaskAI = 0b11;
    w.READ.Name = r.Name;
    w.READ.TS_Name = r.Field;
    w.READ.MP_Name = r.Point;
    // The last argument yields 4 and 6, the offsets at which WriteFlatRecording puts the two
    // values behind the time.
    for (int i = 0; i < 2; ++i)
        w.AI[size_t(i)].Init(TYPE_ID_WDL00, SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, 20000, 0, 20, WDL_GROUP_AI, i, 0,
                             4 + 2 * i);
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    file.SetPath(path);
    return w.SaveToFile();
}
}  // namespace

// Puts header, data and events side by side in one folder. Returns an empty text, and writes no
// data, if the header cannot be saved.
QString WriteFlatRecording(const QString& folder, const TRealRecording& r)
{
    QDir().mkpath(folder);
    const QString name = RealDeviceName(r);
    const QString dev = QDir(folder).filePath(name);
    if (!(r.IDChar == 'M' ? writeLoggerDevice(dev, r) : writeProbeDevice(dev, r)))
        return QString();
    QByteArray data;
    // The index runs on from FirstRecord, so times and values follow the absolute index: record 10
    // holds 1070 and 2030.
    for (int i = r.FirstRecord; i < r.FirstRecord + r.Records; ++i) {
        QByteArray rec(8, '\0');
        put32(rec, 0, RealRecordTime(i));
        put16(rec, 4, quint16(1000 + 7 * i));
        put16(rec, 6, quint16(2000 + 3 * i));
        data += rec;
    }
    writeFile(QDir(folder).filePath(u'D' + name.mid(1, 7) + (r.IDChar == 'M' ? ".WDL" : ".QDL")), data);
    if (r.Events > 0) {
        QByteArray log;
        for (int i = 0; i < r.Events; ++i) {
            QByteArray item(32, '\0');
            // Places the event 300 seconds after its record, halfway to the next one.
            put32(item, 0, RealRecordTime(r.FirstRecord + i) + 300);
            put16(item, 4, 0x4C4B);
            put16(item, 7, quint16(i + 1));
            log += item;
        }
        writeFile(QDir(folder).filePath(u'L' + name.mid(1, 7) + ".LOG"), log);
    }
    return dev;
}


QString WriteProjectRecording(const QString& root, const TRealRecording& r)
{
    const QString name = RealDeviceName(r);
    const bool wdl = r.IDChar == 'M';
    const QString devFolder = root + name.mid(1, 1) + u'/' + name.mid(1, wdl ? 4 : 5) + u'/';
    const QString recFolder = devFolder + name.mid(wdl ? 5 : 6, wdl ? 3 : 2) + u'/';
    const QString dev = WriteFlatRecording(devFolder, r);
    QDir().mkpath(recFolder);
    // Moves the data and event files, which share the seven characters after the first letter, and
    // leaves the header and other recordings of the device in place.
    for (const QString& f : QDir(devFolder).entryList(QDir::Files))
        if (f.mid(1, 7) == name.mid(1, 7) && f != name)
            QFile::rename(devFolder + f, recFolder + f);
    return dev;
}
