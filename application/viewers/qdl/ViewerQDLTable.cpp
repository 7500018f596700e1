/*
 * Sets up the value table's columns and changes the level mode they show. Columns are appended in
 * display order, and the header click finds its column by the position in that same list. Mode
 * changes alter only how values are shown, and the table is repainted after each.
 */
#include "ViewerQDLTable.h"

#include <memory>

#include "VLGridDTAModel.h"
#include "VLOptTabQDL.h"
#include "VLSensor.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

void addColumn(TVLGridDTAModel& m, quint8 what, quint8 unit, quint8 len, quint8 prec, quint8 align,
               const QString& format = QString(), qint16 senChn = -1, qint16 recChn = -1, TSensor* sensor = nullptr,
               const TParamSet* param = nullptr)
{
    m.AddColumn(std::make_unique<TVLPadListItem>(what, unit, 0, len, prec, align, format, senChn, recChn, sensor, param));
}

}  // namespace

// Appends to the columns the model already has, so a rebuild needs them cleared beforehand. The
// columns keep pointers into target, which must outlive them.
void RecToPadList2(bool isAdmin, TVLTarget& target, TVLGridDTAModel& model, const TVLOptTabQDL& o)
{
    if (o.WithIndex)
        addColumn(model, PAD_DTA_INDEX, 0, 0, 0, saRight);
    if (o.WithDate)
        addColumn(model, PAD_DTA_DATE, 0, 0, 0, saLeft, o.DateFormat);
    if (o.WithTime)
        addColumn(model, PAD_DTA_TIME, 0, 0, 0, saLeft, o.TimeFormat);
    if (o.WithTimeDiff)
        addColumn(model, PAD_DTA_TDIFF, o.TimeDiffUnit, 0, o.TimeDiffPrec, saRight);
    if (o.WithTimeOffs)
        addColumn(model, PAD_DTA_TOFFSET, o.TimeOffsUnit, 0, o.TimeOffsPrec, saRight);
    // Counts recorded channels only: if channels 0 and 2 are recorded, they get the record
    // positions 0 and 1. The raw and value columns of a channel share one position, so it advances
    // after both.
    qint16 k = 0;
    for (int i = 0; i < qMin<int>(target.iNumOfSen, TARGET_MAX_SEN); ++i) {
        TSensor& s = target.SEN[size_t(i)];
        if (!s.bIsRec)
            continue;
        if (isAdmin)
            addColumn(model, PAD_DTA_SENDIG, 0, 0, 0, saLeft, QString(), qint16(i), k, &s);
        addColumn(model, PAD_DTA_SEN, GetUnitID(s.iSensorID, o), o.KRVLen, o.KRVPrec, saLeft, QString(),
                  qint16(i), k, &s, &s.READ.PARAM);
        ++k;
    }
    addColumn(model, PAD_DTA_USER, 0, 0, 0, saLeft, QString(), -1, 1);
    addColumn(model, PAD_DTA_LOG, 0, 0, 0, saLeft);
}

bool ViewerQDLHeaderClick(const TVLTarget& target, TVLGridDTAModel& model, int column)
{
    if (column < 0 || column >= int(model.PadList.size()))
        return false;
    TVLPadListItem& c = *model.PadList[size_t(column)];
    // Other columns, the raw digits included, ignore the click.
    if (c.iWhat != PAD_DTA_SEN || !c.pSensor || c.iSenChn < 0)
        return false;
    // The next mode depends on the channel and the column's present mode, so repeated clicks step
    // onwards.
    c.OUTPUT.iModeID = target.GetNextModeID(quint8(c.iSenChn), c.OUTPUT.iModeID);
    model.Repaint();
    return true;
}

bool ViewerQDLSelectLevelMode(const TVLTarget& target, TVLGridDTAModel& model, quint8 mode)
{
    // A pressure channel takes precedence; analog inputs are then left as they are.
    if (target.ExistPrsSensor()) {
        model.SetPrsModeID(mode);
    } else if ((mode == MODE_ID_NONE || mode == MODE_ID_ABSTICH_ROK) && target.IsAnyAI_asAbstich()) {
        model.SetAIModeID(mode);
    } else {
        return false;
    }
    model.Repaint();
    return true;
}
