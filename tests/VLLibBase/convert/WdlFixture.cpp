/*
 * Fills a logger model in memory, saves it as a device file and packs raw values into a matching
 * data file, so that a converter can read both from disk. The adders hand out input indexes in
 * call order and set the record masks in Dev.READ. SaveDevice stores that model, and Record and
 * WriteData take the record size and the number of digital words from it. So inputs and probes are
 * added first, the device is saved next and the data is written last.
 */
#include "WdlFixture.h"

#include <QDir>
#include <QtEndian>

#include "VLDateTime.h"
#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLTime.h"

TWdlFixture::TWdlFixture()
{
    Root = Home.Root() + QStringLiteral("/data/");
    ExportDir = Home.Root() + QStringLiteral("/export/");
    QDir().mkpath(Root);
    QDir().mkpath(ExportDir);
    Dev.SetFileDEV(&FileDEV);
    Dev.MAIN.iTypeID = TYPE_ID_WDL00;
    Dev.MAIN.iSerialID = 0x1A2;
    Dev.MAIN.sNameID = "WDL-0418";
}

void TWdlFixture::SetRecording(const char* testSite, const char* measPoint, const char* recName)
{
    Dev.READ.TS_Name = testSite;
    Dev.READ.MP_Name = measPoint;
    Dev.READ.Name = recName;
}

TSenWDL& TWdlFixture::AddDI(const char* alias, const char* off, const char* on, bool recorded)
{
    // The index is the count before this call: the first input gets index 0 and mask bit 0, the
    // third gets index 2 and mask 0x4.
    const int i = Dev.MAIN.iNumOfDI++;
    TSenWDL& s = Dev.DI[size_t(i)];
    s.Init(TYPE_ID_WDL00, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
    s.READ.sAlias = alias;
    s.READ.sAliasOFF = off;
    s.READ.sAliasON = on;
    if (recorded)
        Dev.READ.iMaskDI |= 1u << i;
    return s;
}

TSenWDL& TWdlFixture::AddAI(const char* alias, const char* aliasUnit, double aliasMin, double aliasMax, bool recorded)
{
    const int i = Dev.MAIN.iNumOfAI++;
    TSenWDL& s = Dev.AI[size_t(i)];
    s.Init(TYPE_ID_WDL00, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i, 0, -1);
    s.READ.sAlias = alias;
    s.READ.sAliasUnit = aliasUnit;
    s.READ.dRangeMin = aliasMin;
    s.READ.dRangeMax = aliasMax;
    if (recorded)
        Dev.READ.iMaskAI |= 1u << i;
    return s;
}

TPbWDL& TWdlFixture::AddProbe(int port, const char* name, double rokM, double gokM, bool recorded)
{
    // Ports may be filled with gaps: port 3 alone makes the count 4.
    Dev.MAIN.iNumOfPB = qMax(Dev.MAIN.iNumOfPB, port + 1);
    TPbWDL& pb = Dev.PB[size_t(port)];
    pb.iTypeID = TYPE_ID_VLP10;
    pb.iSerialID = quint16(4700 + port);
    // Starts the channels over, so AddProbe has to come before AddProbeChannel for the same port.
    pb.NumOfSen = 0;
    pb.READ.Name = name;
    pb.READ.ROKUnit = rokM < 0 ? 0 : UNIT_ID_LVL_M;
    // Metres become tenths of a millimetre: 12.5 gives 125000.
    pb.READ.ROKInBaseUnit = rokM < 0 ? 0 : rokM * 10000;
    pb.READ.GOKUnit = gokM < 0 ? 0 : UNIT_ID_LVL_M;
    pb.READ.GOKInBaseUnit = gokM < 0 ? 0 : gokM * 10000;
    if (recorded)
        Dev.READ.iMaskPB |= 1u << port;
    return pb;
}

TSenWDL& TWdlFixture::AddProbeChannel(int port, int kind, int unit, int digits, int lo, int hi, int viewUnit)
{
    TPbWDL& pb = Dev.PB[size_t(port)];
    const int c = pb.NumOfSen++;
    TSenWDL& s = pb.SEN[size_t(c)];
    s.Init(20, kind, unit, digits, lo, hi, WDL_GROUP_PB, port, c, -1);
    s.READ.iUnitID = viewUnit;
    return s;
}

void TWdlFixture::SetParams(TSenWDL& channel, double one, double two)
{
    channel.READ.dParam1 = one;
    channel.READ.dParam2 = two;
    channel.READ.iParamUnitID = UNIT_ID_LVL_MM10;
    channel.READ.bParamExist = true;
}

void TWdlFixture::SaveDevice(bool utc)
{
    // Both assignments run on the inputs added so far and before the file is written; after adding
    // more, call SaveDevice again.
    Dev.AssignRecStatusToSen();
    Dev.AssignValueOfsToSen();
    QDir().mkpath(VL_FolderOf(PathDEV()));
    QDir().mkpath(VL_FolderOf(PathDTA()));
    FileDEV.SetPath(PathDEV());
    if (!Dev.SaveToFile())
        qFatal("cannot write the logger's device file");
    Dev.READ.iRecSizeWithT = RecSizeWithT();
    if (utc) {
        // The options byte of the file header: bit 2, time stamps in UTC.
        QByteArray bytes = Read(PathDEV());
        // The bit goes into the finished file only; nothing here sets it in Dev.
        bytes[6] = char(bytes[6] | (1 << WDL_REC_OPT_UTC_BIT));
        TVLTestHome::WriteFile(PathDEV(), bytes);
    }
}

int TWdlFixture::RecSizeWithT() const
{
    // The 4 bytes are the time stamp in front of the inputs' values.
    return 4 + Dev.CalcRecSize();
}

QString TWdlFixture::PathDEV() const
{
    return GetFullPathOfDEV(Root, NameDEV);
}

QString TWdlFixture::PathDTA() const
{
    return GetFullPathOfDTA(Root, ConvertFileNameDEVToWDL(NameDEV));
}

QByteArray TWdlFixture::Record(const TWdlRec& rec) const
{
    // Little-endian layout: the time in bytes 0 to 3, then up to two 16-bit words of input bits,
    // then 16 bits a value. Values start at byte 6 with one word of inputs and at byte 8 with two.
    QByteArray r(RecSizeWithT(), '\0');
    qToLittleEndian(rec.Time, r.data());
    int pos = 4;
    const int words = Dev.NumOfDIWords();
    // One word holds inputs 0 to 15; the cast drops the higher bits.
    if (words == 1)
        qToLittleEndian(quint16(rec.Bits), r.data() + pos);
    else if (words == 2)
        qToLittleEndian(rec.Bits, r.data() + pos);
    pos += 2 * words;
    // Values past the record's end are dropped, and places without a value keep the zero fill.
    for (size_t k = 0; k < rec.Values.size() && pos + 2 <= r.size(); ++k, pos += 2)
        qToLittleEndian(rec.Values[k], r.data() + pos);
    return r;
}

void TWdlFixture::WriteData(const std::vector<TWdlRec>& recs)
{
    QByteArray all;
    for (const TWdlRec& r : recs)
        all += Record(r);
    TVLTestHome::WriteFile(PathDTA(), all);
}

QStringList TWdlFixture::ExportFiles() const
{
    QStringList names = QDir(ExportDir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

QByteArray TWdlFixture::Read(const QString& path)
{
    return TVLTestHome::ReadFile(path);
}

quint32 WdlLimn(int y, int mo, int d, int h, int mi, int s)
{
    return TIME_GetLimnTime(EncodeDateTime(y, mo, d, h, mi, s));
}
