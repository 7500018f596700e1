#include "VLCnvWDL.h"

#include <QByteArrayView>
#include <cmath>

#include "VLCodePage.h"
#include "VLFileTools.h"
#include "VLFiles_WDLV2.h"

TVLCnvWDL::TVLCnvWDL() = default;

TVLCnvWDL::~TVLCnvWDL() = default;

bool TVLCnvWDL::ReadDeviceWDL(const QString& APathDEV)
{
    fPad.Clear();
    if (!fTarget)
        return false;
    // Batch callers hand a bare model; it is bound to the converter's file for this read
    // only, so that it never points at a converter that is gone.
    const bool borrowed = !fTarget->FileDEV();
    if (borrowed) {
        if (!fFileDEV)
            fFileDEV = std::make_unique<TVLFileDEV_WDLV2>();
        fTarget->SetFileDEV(fFileDEV.get());
    }
    const bool read = fTarget->ReadFromFile(APathDEV);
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
    return fValueRec;
}

int TVLCnvWDL::PercentOfRecords(qint64 AIndexDTA, qint64 ANumOfRec)
{
    if (ANumOfRec <= 0)
        return 0;
    return int(std::nearbyint(100.0 * double(AIndexDTA) / double(ANumOfRec)));
}
