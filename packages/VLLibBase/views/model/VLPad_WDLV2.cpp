/*
 * Lists the recorded channels of a logger with the position of each value in the unpacked record,
 * and turns them into formatted columns of a fixed-size layout. A builder takes a channel from one
 * of the lists, appends it with WDL_AppendChannel and then sets its format. The lists hold
 * pointers into the target's channel arrays, so they and the columns made from them must not
 * outlive the target.
 */
#include "VLPad_WDLV2.h"

#include "VLDecl.h"
#include "VLTarget_WDLV2.h"

void ClearPadItemWDL(TVLPadItemWDL& item)
{
    item.What = PAD_WDL_NONE;
    item.Sensor = nullptr;
    item.Group = 0;
    item.GroupIdx = -1;
    item.GroupSubIdx = -1;
    item.RecIdx = -1;
    item.Len = 10;
    item.Prec = 3;
    item.Alignment = saNone;
    item.FormatStr.clear();
    item.SenTypeIdx = 0;
}

TVLPadItemWDL* TVLPad_WDLV2::Append()
{
    if (NumOfItem < 0)
        NumOfItem = 0;
    if (IsFull())
        return nullptr;
    TVLPadItemWDL& item = Items[size_t(NumOfItem++)];
    // A slot used again after Clear() still holds its former column until it is overwritten here.
    item = TVLPadItemWDL();
    return &item;
}

const TVLPadItemWDL* TVLPad_WDLV2::Item(int index) const
{
    if (index < 0 || index >= NumOfItem || index >= MAX_PAD_ITEMS_WDL)
        return nullptr;
    return &Items[size_t(index)];
}

int WDL_NumOfRecDI(const TVLTarget_WDLV2& target)
{
    int n = 0;
    for (int i = 0; i < target.NumOfDI(); ++i)
        if (target.IsRecDI(i))
            ++n;
    return n;
}

int WDL_NumOfRecAI(const TVLTarget_WDLV2& target)
{
    int n = 0;
    for (int i = 0; i < target.NumOfAI(); ++i)
        if (target.IsRecAI(i))
            ++n;
    return n;
}

std::vector<TVLRecChannelWDL> WDL_RecordedDI(const TVLTarget_WDLV2& target)
{
    std::vector<TVLRecChannelWDL> list;
    // The list's size before the push is the next free position: recorded inputs 0, 2 and 5 get
    // positions 0, 1 and 2.
    for (int i = 0; i < target.NumOfDI(); ++i)
        if (target.IsRecDI(i))
            list.push_back({WDL_GROUP_DI, i, 0, int(list.size()), &target.DI[size_t(i)]});
    return list;
}

std::vector<TVLRecChannelWDL> WDL_RecordedAI(const TVLTarget_WDLV2& target)
{
    const int first = WDL_NumOfRecDI(target);
    std::vector<TVLRecChannelWDL> list;
    for (int i = 0; i < target.NumOfAI(); ++i)
        if (target.IsRecAI(i))
            list.push_back({WDL_GROUP_AI, i, 0, first + int(list.size()), &target.AI[size_t(i)]});
    return list;
}

std::vector<TVLRecChannelWDL> WDL_RecordedPB(const TVLTarget_WDLV2& target)
{
    // With 3 recorded digital and 2 recorded analog inputs the first probe channel gets position
    // 5.
    const int first = WDL_NumOfRecDI(target) + WDL_NumOfRecAI(target);
    std::vector<TVLRecChannelWDL> list;
    for (int p = 0; p < target.NumOfPB(); ++p) {
        if (!target.IsRecPB(p))
            continue;
        const TPbWDL& pb = target.PB[size_t(p)];
        // Only the used channels of a port take positions: a recorded port with 2 used channels
        // moves the next recorded port on by 2.
        for (int c = 0; c < pb.UsedSen(); ++c)
            list.push_back({WDL_GROUP_PB, p, c, first + int(list.size()), &pb.SEN[size_t(c)]});
    }
    return list;
}

TVLPadItemWDL* WDL_AppendChannel(TVLPad_WDLV2& pad, int what, const TVLRecChannelWDL& channel)
{
    TVLPadItemWDL* item = pad.Append();
    if (!item)
        return nullptr;
    item->What = what;
    item->Group = uint8_t(channel.Group);
    item->GroupIdx = channel.GroupIdx;
    item->GroupSubIdx = channel.GroupSubIdx;
    item->RecIdx = channel.RecIdx;
    item->Sensor = channel.Sensor;
    return item;
}

namespace {

uint8_t byteOf(int value)
{
    // A plain cast would wrap, turning 300 into 44; here 300 becomes 255 and -1 becomes 0.
    return uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

void WDL_SetFormat(TVLPadItemWDL& item, const TVLKindFormatWDL& format)
{
    item.ModeID = format.Mode;
    item.UnitID = format.Unit;
    item.Len = byteOf(format.Len);
    item.Prec = byteOf(format.Prec);
}

void WDL_SetProbeFormat(TVLPadItemWDL& item, const TSenWDL& sensor, const TVLProbeFormatsWDL& formats)
{
    TVLKindFormatWDL f;
    // Pressure channels are recognised by IsPrsSensor() before the switch looks at single sensor
    // IDs.
    if (sensor.IsPrsSensor()) {
        f = formats.Prs;
    } else {
        switch (sensor.SensorID) {
        case SENSOR_ID_TMP: f = formats.Tmp; break;
        case SENSOR_ID_CND: f = formats.Cnd; break;
        case SENSOR_ID_PHV: f = formats.Phv; break;
        case SENSOR_ID_RDX: f = formats.Rdx; break;
        default: f.Unit = sensor.UnitID; break;
        }
        // Clears a mode that the caller's format for another quantity may carry.
        f.Mode = 0;
    }
    WDL_SetFormat(item, f);
}
