/*
 * Fills a device in memory step by step and writes it out as the files a converter reads. SetSite,
 * AddChannel and SetReference change only Dev; SaveDevice creates the folders and writes the
 * device file, and WriteData packs the records with the channel layout Dev has at that moment. The
 * channels must therefore be complete before either write, and the ready-made recordings save the
 * device first. ThreeChannels and MoreKinds leave the writing to the test.
 */
#include "CnvFixture.h"

#include <QDir>
#include <cstring>

#include "VLDateTime.h"
#include "VLFileDecl.h"
#include "VLFileTools.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLTime.h"
#include "VLValue.h"

TCnvFixture::TCnvFixture()
{
    Root = Home.Root() + QStringLiteral("/data/");
    ExportDir = Home.Root() + QStringLiteral("/export/");
    QDir().mkpath(Root);
    QDir().mkpath(ExportDir);
    Dev.Clear();
    Dev.MAIN.iTypeID = TYPE_ID_VLP00;
    Dev.WRITE.INFO.iMediaDensity = 1000000;
    Dev.READ.INFO.iMediaDensity = 1000000;
}

void TCnvFixture::SetSite(const char* testSite, const char* measPoint, const char* recName, double rokM, double gokM)
{
    TInfo& i = Dev.WRITE.INFO;
    i.sTSName = testSite;
    i.sMPName = measPoint;
    Dev.WRITE.sName = recName;
    i.iROKUnit = rokM < 0 ? 0 : UNIT_ID_LVL_M;
    i.iGOKUnit = gokM < 0 ? 0 : UNIT_ID_LVL_M;
    // Heights are held in units of a tenth of a millimetre: 101.25 m becomes 1012500. Zero is a
    // defined height; only a negative one clears the unit as well.
    i.dROKInBaseUnit = rokM < 0 ? 0 : rokM * 10000;
    i.dGOKInBaseUnit = gokM < 0 ? 0 : gokM * 10000;
}

TSensor& TCnvFixture::AddChannel(quint8 kind, quint8 unit, quint32 digits, qint32 lo, qint32 hi, bool recorded,
                                 quint8 size)
{
    // The count before the insertion is the new channel's index. It also goes into the 0x100 + i
    // argument and the mask bit, so it is read first.
    const int i = Dev.iNumOfSen;
    Dev.InsertSenPrb(20, kind, unit, size, quint16(0x100 + i), 0, 0, 0, 0, digits, lo, hi, false);
    TSensor& s = Dev.SEN[size_t(i)];
    s.bIsRec = recorded;
    s.READ.OUTPUT.SetDefaults(kind);
    // The record size comes from this mask, so a channel left out adds no bytes to a record. Index
    // 2 sets the value 4; only the first word is used, so the index must stay below 32.
    if (recorded)
        Dev.WRITE.MASK.Words[0] |= 1u << i;
    return s;
}

void TCnvFixture::SetReference(int channel, qint32 oneCm, qint32 twoCm)
{
    TSensorCalcSet& c = Dev.SEN[size_t(channel)].READ.CALC;
    c.iUnitID[0] = UNIT_ID_LVL_CM;
    c.iUnitID[1] = UNIT_ID_LVL_CM;
    c.iParam[0] = oneCm;
    c.iParam[1] = twoCm;
}

void TCnvFixture::ThreeChannels()
{
    // The hex escape ends at the U, which is no hex digit; C4 is the capital A umlaut in
    // Windows-1252.
    SetSite("MESSFELD \xC4USSERE", "GWM 12", "FRUEHJAHR", 101.25, 100.5);
    AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000);
    SetReference(0, 500, 200);
}

void TCnvFixture::MoreKinds()
{
    // Behind the three channels these take the indexes 3 to 7. Index 6 is not recorded, which
    // leaves a gap in the mask: 0xBF.
    AddChannel(SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 14000, 0, 14000);
    AddChannel(SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2000, -1000, 1000);
    TSensor& ai = AddChannel(SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 10000, 4000, 20000);
    ai.READ.ALIAS.sAlias = "DURCHFLUSS";
    ai.READ.ALIAS.sAliasUnit = "m3/h";
    ai.READ.ALIAS.dAliasMin = 0;
    ai.READ.ALIAS.dAliasMax = 50;
    AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, false);
    AddChannel(SENSOR_ID_DIG, 0, 1, 0, 1);
}

std::vector<TCnvRec> TCnvFixture::ThreeChannelRecords()
{
    // Raw temperatures count from the lower bound of -5000: 25000 is 20 °C, 7345 is 2.345 °C and 0
    // is -5 °C.
    return {{CnvLimn(2021, 3, 1, 14, 0, 0), {1230, 25000, 5123}},
            {CnvLimn(2021, 3, 1, 14, 15, 0), {65520, 7345, 5000}},
            {CnvLimn(2021, 3, 1, 14, 20, 0) | 0x80000000u, {0, 0, 0}},
            {CnvLimn(2021, 3, 1, 14, 30, 0), {61234, 0, 65535}}};
}

void TCnvFixture::MinuteRecording(int records, bool utc)
{
    SetSite("MF", "MP", "REC", -1, -1);
    AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    // The option must be set before the device is saved, or the file would not carry it.
    if (utc)
        Dev.WRITE.iOptions |= CTRL_OPT_UTC;
    SaveDevice();
    std::vector<TCnvRec> recs;
    // Record 2 is at 14:02 with level 1002. The level is cut to 16 bits, so it starts again at 0
    // with record 64536.
    for (int i = 0; i < records; ++i)
        recs.push_back({CnvLimn(2021, 3, 1, 14, 0, 0) + quint32(60 * i), {quint16(1000 + i), 25000}});
    WriteData(recs);
}

quint32 TCnvFixture::UTCAcrossDaylightSaving()
{
    SetSite("MF", "MP", "REC", -1, -1);
    AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    Dev.WRITE.iOptions |= CTRL_OPT_UTC;
    SaveDevice();
    const quint32 utc = CnvLimn(2021, 3, 28, 0, 0, 0);
    // Summer time begins at 01:00 UTC, between the second and third record: in Berlin the four
    // read 01:00, 01:30, 03:00 and 03:30.
    WriteData({{utc, {1000}}, {utc + 1800, {1010}}, {utc + 3600, {1020}}, {utc + 5400, {1030}}});
    return utc;
}

int TCnvFixture::RecSizeWithT() const
{
    // The 4 bytes are the record's time, which SaveDevice takes off again before it passes the
    // size on.
    return Dev.GetRecSize(Dev.WRITE.MASK) + 4;
}

QString TCnvFixture::PathDEV() const
{
    // The data, FDL and log names derive from NameDEV too, so a test that changes it does so
    // before writing.
    return GetFullPathOfDEV(Root, NameDEV);
}

QString TCnvFixture::PathDTA() const
{
    return GetFullPathOfDTA(Root, ConvertFileNameDEVToQDL(NameDEV));
}

QString TCnvFixture::PathFDL() const
{
    return GetFullPathOfDTA(Root, ConvertFileNameDEVToFDL(NameDEV));
}

QString TCnvFixture::PathLOG() const
{
    return GetFullPathOfDTA(Root, ConvertFileNameDEVToLOG(NameDEV));
}

void TCnvFixture::SaveDevice(int recSizeWithT)
{
    QDir().mkpath(VL_FolderOf(PathDEV()));
    QDir().mkpath(VL_FolderOf(PathDTA()));
    Dev.SaveToFile(PathDEV(), (recSizeWithT < 0 ? RecSizeWithT() : recSizeWithT) - 4);
}

QByteArray TCnvFixture::Record(const TCnvRec& rec) const
{
    TRecBuffer b;
    b.Time = rec.Time;
    for (size_t k = 0; k < rec.Values.size() && k < TARGET_MAX_SEN; ++k)
        b.Value[k] = rec.Values[k];
    QByteArray bytes(RecSizeWithT(), '\0');
    Dev.RecBufferToBin(bytes.data(), bytes.size(), b);
    return bytes;
}

void TCnvFixture::WriteData(const std::vector<TCnvRec>& recs, const QString& path)
{
    QByteArray all;
    for (const TCnvRec& r : recs)
        all += Record(r);
    Write(path.isEmpty() ? PathDTA() : path, all);
}

void TCnvFixture::AddSectionEvent(quint32 time, quint32 depthCm, qint32 levelPa)
{
    TVLFileLOGItem item;
    // Clears the fields not set below and any padding, so that no stray memory gets into the log.
    std::memset(&item, 0, sizeof item);
    item.Time = time;
    item.What = 1;
    item.ActionLong = ACTION_ID_VALUE_ABSTICH_EX;
    // In this event ActionTime carries the level in Pa; the moment of the event is in Time.
    item.ActionTime = levelPa;
    item.ActionParam = depthCm;
    TVLFileLOG log;
    log.SetPath(PathLOG());
    log.AddItem(item);
}

QStringList TCnvFixture::ExportFiles() const
{
    QDir d(ExportDir);
    QStringList names = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // This order is case-sensitive, unlike the default of QDir: "B.TXT" comes before "a.txt".
    names.sort();
    return names;
}

QByteArray TCnvFixture::Read(const QString& path)
{
    return TVLTestHome::ReadFile(path);
}

void TCnvFixture::Write(const QString& path, const QByteArray& bytes)
{
    TVLTestHome::WriteFile(path, bytes);
}

quint32 CnvLimn(int y, int mo, int d, int h, int mi, int s)
{
    return TIME_GetLimnTime(EncodeDateTime(y, mo, d, h, mi, s));
}
