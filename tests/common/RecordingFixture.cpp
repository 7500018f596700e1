/*
 * Builds device files, raw records and log items for tests, and reads records back. The device
 * writers fill a target model and let it save itself. Record and Records share one layout: a
 * little-endian time in four bytes, then two bytes per value. RunToEnd drives an action by firing
 * a manual timer in a loop instead of waiting for real time.
 */
#include "RecordingFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "VLDecl.h"
#include "VLFiles_WDLV2.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"
#include "VLTestHome.h"

namespace vlrectest {

// Counts plain seconds from the start of 1995, with no time zone or daylight saving applied: 2
// January 1995, 01:00:00 gives 86400 + 3600 = 90000.
quint32 Limn(int year, int month, int day, int hour, int minute, int second)
{
    const qint64 days = QDate(1995, 1, 1).daysTo(QDate(year, month, day));
    return quint32(days * 86400 + hour * 3600 + minute * 60 + second);
}

bool WriteProbeDevice(const QString& path, int channels)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TVLTarget t;
    const QString name = QFileInfo(path).fileName().toUpper();
    // The file name carries the identity: its second character picks the type and the next four
    // are read as a hexadecimal serial, so a name starting XP01A2 gives VLP00 with serial 0x01A2.
    t.MAIN.iTypeID = name.at(1) == u'P' ? TYPE_ID_VLP00 : TYPE_ID_VLL10;
    t.MAIN.iSerialID = quint16(name.mid(2, 4).toUInt(nullptr, 16));
    // Sets one low bit per channel: three channels give 0b111.
    t.WRITE.MASK.Words[0] = (1u << channels) - 1;
    t.WRITE.sName = "BRUNNEN 7";
    t.WRITE.INFO.sTSName = "MESSFELD NORD";
    t.WRITE.INFO.sMPName = "GWM 12";
    for (int i = 0; i < channels; ++i) {
        const bool level = i % 2 == 0;
        t.InsertSenPrb(20, level ? SENSOR_ID_LVL : SENSOR_ID_TMP, level ? UNIT_ID_LVL_MM10 : UNIT_ID_TMP_C, 2,
                       quint16(0x1000 + i), 0, 0, 0, 0, 60000, 0, 60000, false);
    }
    return t.SaveToFile(path, 2 * channels);
}

bool WriteLoggerDevice(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TVLFileDEV_WDLV2 file;
    TVLTarget_WDLV2 w;
    w.SetFileDEV(&file);
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 0x1A2;
    w.MAIN.sNameID = "WDL-0418";
    w.MAIN.iNumOfAI = 2;
    w.READ.iMaskAI = 0b11;
    w.READ.Name = "LOGGER A";
    for (int i = 0; i < 2; ++i)
        w.AI[size_t(i)].Init(TYPE_ID_WDL00, SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, 20000, 0, 20, WDL_GROUP_AI, i, 0,
                             4 + 2 * i);
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    file.SetPath(path);
    return w.SaveToFile();
}

QByteArray Record(quint32 time, const std::vector<quint16>& values)
{
    QByteArray r(int(4 + 2 * values.size()), '\0');
    qToLittleEndian(time, r.data());
    for (size_t i = 0; i < values.size(); ++i)
        qToLittleEndian(values[i], r.data() + 4 + 2 * i);
    return r;
}

QByteArray Record(quint32 time, std::initializer_list<quint16> values)
{
    return Record(time, std::vector<quint16>(values));
}

QByteArray LogItem(quint32 time, quint16 action)
{
    QByteArray item(32, '\0');
    qToLittleEndian(time, item.data());
    qToLittleEndian(quint16(0x4C4B), item.data() + 4);
    // The action sits at the odd offset 7 and fills bytes 7 and 8; byte 6 keeps its zero.
    qToLittleEndian(action, item.data() + 7);
    return item;
}

std::vector<TRec> Records(const QByteArray& bytes, int channels)
{
    std::vector<TRec> out;
    const int size = 4 + 2 * channels;
    // An incomplete record at the end is dropped: with two channels, 20 bytes yield two records of
    // 8.
    for (int at = 0; at + size <= bytes.size(); at += size) {
        TRec r{qFromLittleEndian<quint32>(bytes.constData() + at), {}};
        for (int c = 0; c < channels; ++c)
            r.Values.push_back(qFromLittleEndian<quint16>(bytes.constData() + at + 4 + 2 * c));
        out.push_back(r);
    }
    return out;
}

QMap<QString, QByteArray> Tree(const QString& folder)
{
    return TVLTestHome::FilesBelow(folder);
}

int RunToEnd(TVLAction& action, TVLManualTimer& timer, TEnds& ends)
{
    action.Timer = &timer;
    // The handlers keep references to action and ends, so both must outlive any later call. They
    // are set before Start so that an end reached inside it is counted.
    timer.OnTimer = [&action] { action.ExeHandler(ACTRES_TIMEOUT); };
    action.OnActionOK = [&ends](TVLAction*, int, int) { ++ends.OK; };
    action.OnActionError = [&ends](TVLAction*, int, int) { ++ends.Error; };
    action.OnActionCancel = [&ends](TVLAction*, int, int) { ++ends.Cancel; };
    action.Start();
    int ticks = 0;
    while (timer.Fire())
        ++ticks;
    return ticks;
}

}  // namespace vlrectest
