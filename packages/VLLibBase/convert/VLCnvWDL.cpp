/*
 * Connects a logger model to the WDL exports: reading the device file fills the model, and the
 * column layout is built from it. Record size, names and unpacking all draw on that model, so
 * ReadDeviceWDL has to succeed before they give meaningful results. Unpacked values land in one
 * shared record that each call reuses.
 */
#include "VLCnvWDL.h"

#include <QByteArrayView>
#include <cmath>

#include "VLCodePage.h"
#include "VLFileTools.h"
#include "VLFiles_WDLV2.h"
#include "VLDateFormat.h"
#include "VLString.h"
#include "VLTime.h"

namespace {

// A code of the model or the options as the text tables take it; no code outside a byte.
quint8 codeOf(int AValue)
{
    // The check keeps a large code from wrapping into a valid one: 257 would otherwise become 1.
    return AValue >= 0 && AValue <= 255 ? quint8(AValue) : 0;
}

}  // namespace

QString CNV_ColumnTextWDL(const TVLTarget_WDLV2& ATarget, const TVLPadItemWDL& AItem)
{
    if (!AItem.Sensor)
        return QString();
    const TSenWDL& s = *AItem.Sensor;
    const TSenWDLParam& r = s.READ;
    // GroupIdx counts from 0, the shown number from 1; the probe branch passes the index on
    // unchanged.
    const QString number = QString::number(AItem.GroupIdx + 1);
    switch (AItem.Group) {
    case WDL_GROUP_AI:
        return QStringLiteral("ANALOG-IN [") + number + QStringLiteral("] = ") + CP_ToUnicode(r.sAlias) +
               QStringLiteral(" [") + CP_ToUnicode(r.sAliasUnit) + u']';
    case WDL_GROUP_DI:
        return QStringLiteral("DIGITAL-IN [") + number + QStringLiteral("] = ") + CP_ToUnicode(r.sAlias) +
               QStringLiteral(" [") + CP_ToUnicode(r.sAliasOFF) + u'/' + CP_ToUnicode(r.sAliasON) + u']';
    default: {
        const quint8 kind = codeOf(s.SensorID);
        const QString unit = QStringLiteral(" [") + STR_Unit(codeOf(AItem.UnitID)) + u']';
        const QString mode =
            s.IsPrsSensor() ? QStringLiteral(" (") + STR_ModeLongSen(codeOf(AItem.ModeID), kind) + u')' : QString();
        return QStringLiteral("SONDE ") + ATarget.GetNameOfPBi8144(AItem.GroupIdx) + QStringLiteral(" = ") +
               STR_Sensor(kind) + mode + unit;
    }
    }
}

TVLCnvWDL::TVLCnvWDL() = default;

TVLCnvWDL::~TVLCnvWDL() = default;

bool TVLCnvWDL::ReadDeviceWDL(const QString& APathDEV)
{
    // Cleared before the first return, so a failed read leaves no layout of an earlier run.
    fPad.Clear();
    if (!fTarget)
        return false;
    // Batch callers hand a bare model; it is bound to the converter's file for this read
    // only, so that it never points at a converter that is gone.
    const bool borrowed = !fTarget->FileDEV();
    if (borrowed) {
        // Created on first need and then kept for later reads.
        if (!fFileDEV)
            fFileDEV = std::make_unique<TVLFileDEV_WDLV2>();
        fTarget->SetFileDEV(fFileDEV.get());
    }
    const bool read = fTarget->ReadFromFile(APathDEV);
    // Unbinding comes before the result is tested, so a failed read also gives the model back
    // without the converter's file.
    if (borrowed)
        fTarget->SetFileDEV(nullptr);
    if (!read)
        return false;
    BuildPad(fPad);
    return true;
}

int TVLCnvWDL::RecSizeWDL() const
{
    return fTarget ? fTarget->READ.iRecSizeWithT : 0;
}

QString TVLCnvWDL::DataFileNameWDL(const QString& ANameDEV) const
{
    return ConvertFileNameDEVToWDL(ANameDEV);
}

QString TVLCnvWDL::DeviceNameWDL(QString (*AGenerate)(int, int, int, bool)) const
{
    // Unlike RecSizeWDL, this needs fTarget to be set.
    const TVLTarget_WDLV2& t = *fTarget;
    return AGenerate(t.MAIN.iTypeID, t.MAIN.iSerialID, t.READ.iRecCounter, true);
}

QString TVLCnvWDL::AutoNameWDL(int AIndex, const QString& ADeviceName, const QString& AExt) const
{
    const TRecordWDL& r = fTarget->READ;
    switch (AIndex) {
    case 1: return CP_ToUnicode(r.Name) + u'.' + AExt;
    case 2: return CP_ToUnicode(r.MP_Name) + u'.' + AExt;
    case 3: return CP_ToUnicode(r.TS_Name) + u'.' + AExt;
    default: return ADeviceName;
    }
}

const TValueRecWDL& TVLCnvWDL::UnpackWDL(const uchar* ARecord)
{
    fTarget->ByteArrToValueRec(QByteArrayView(ARecord, qsizetype(RecSizeWDL())), fValueRec);
    // The reference points to fValueRec, so the next call overwrites what the caller sees.
    return fValueRec;
}

QString TVLCnvWDL::RangeTimeWDL(qint32 ATime)
{
    // The mask drops the top bit, so a negative value still gives a time: -1 becomes 0x7FFFFFFF.
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(quint32(ATime) & 0x7FFFFFFFu));
}

int TVLCnvWDL::PercentOfRecords(qint64 AIndexDTA, qint64 ANumOfRec)
{
    if (ANumOfRec <= 0)
        return 0;
    // In the default rounding mode 1 of 8 records (12.5) gives 12 and 3 of 8 (37.5) gives 38.
    return int(std::nearbyint(100.0 * double(AIndexDTA) / double(ANumOfRec)));
}
