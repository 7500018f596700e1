/*
 * Keeps a list of sections, each a time with a ParamTOC and a ParamPUS value, taken from matching
 * entries of a log file. ReadFromFile replaces the list with what one sequential pass finds,
 * converting the raw numbers to base units. The Find methods then search the list from its end,
 * and ListToStrings formats it for display. Pointers handed out by Items and the Find methods
 * belong to the list and end with FreeList, Clear or the next ReadFromFile.
 */
#include "VLSectionTOC.h"

#include <cstring>

#include "VLDateFormat.h"
#include "VLDecl.h"
#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLFloatFormat.h"
#include "VLRecordStream.h"
#include "VLTime.h"
#include "VLValue.h"

TVLTOCSectionList::TVLTOCSectionList(QObject* owner) : QObject(owner) {}

TVLTOCSectionList::~TVLTOCSectionList() = default;

void TVLTOCSectionList::Init() {}

// Takes ownership of section; a null pointer is ignored, so the list holds no null entries.
void TVLTOCSectionList::AddSection(TTOCSectionItem* section)
{
    if (section)
        fList.emplace_back(section);
}

void TVLTOCSectionList::FreeList()
{
    fList.clear();
}

void TVLTOCSectionList::Clear()
{
    FreeList();
}

const TTOCSectionItem* TVLTOCSectionList::Items(int index) const
{
    return index >= 0 && index < Count() ? fList[size_t(index)].get() : nullptr;
}

void TVLTOCSectionList::ReadFromFile(int recSize)
{
    FreeList();
    if (!fFileLOG)
        return;
    fFileLOG->Init(recSize);
    if (fFileLOG->Size() <= 0 || fFileLOG->NumOfRec() <= 0)
        return;
    // The items in one pass of large reads rather than one open per item.
    TVLRecordReader in;
    if (!in.Open(VL_ResolvePath(fFileLOG->Path()), VLX_LOG_SIZE)) {
        fFileLOG->IOErrorMessage(in.Error());
        return;
    }
    for (qint64 i = 0; i < fFileLOG->NumOfRec(); ++i) {
        const uchar* rec = in.Next();
        if (!rec)
            break;
        TVLFileLOGItem item;
        // Copied rather than cast, since a record in the byte buffer need not be aligned for the
        // struct.
        std::memcpy(&item, rec, sizeof item);
        if (item.What != 1 || item.ActionLong != ACTION_ID_VALUE_ABSTICH_EX)
            continue;
        auto section = new TTOCSectionItem;
        section->Time = item.Time;
        // The entry's ActionTime field carries a signed pressure in Pa here, not a time; the cast
        // restores the sign.
        section->ParamPUS = VALUE_SensorValToBaseVal(UNIT_ID_PRS_PA, double(qint32(item.ActionTime)));
        const quint32 depth = item.ActionParam;
        // A set marker bit means the field holds no depth, and 0.0 is stored; otherwise it is a
        // depth in cm.
        section->ParamTOC =
            (depth & VLX_TIME_MARKER_BIT) ? 0.0 : VALUE_SensorValToBaseVal(UNIT_ID_LVL_CM, double(depth));
        AddSection(section);
    }
    // Next also returns nullptr on a read error, so the cause is asked for afterwards. Sections
    // read before the error stay in the list.
    if (in.Failed())
        fFileLOG->IOErrorMessage(in.Error());
}

const TTOCSectionItem* TVLTOCSectionList::FindSection(quint32 time) const
{
    // Gives the last entry in list order that is not later than time. With times 100, 200 and 300,
    // a search for 250 finds 200 and one for 50 finds nothing.
    for (auto it = fList.rbegin(); it != fList.rend(); ++it)
        if ((*it)->Time <= time)
            return it->get();
    return nullptr;
}

const TTOCSectionItem* TVLTOCSectionList::FindMax() const
{
    if (fList.empty())
        return nullptr;
    double best = 0.0;
    size_t index = 0;
    // Going backwards with a strict comparison lets the later of equal values win: 3, 5, 5 gives
    // index 2. If no value is above 0, index keeps its start value and the first section is
    // returned.
    for (size_t i = fList.size(); i-- > 0;) {
        // Not "<=": a value that does not compare (not a number) counts as greater.
        if (!(fList[i]->ParamTOC <= best)) {
            best = fList[i]->ParamTOC;
            index = i;
        }
    }
    return fList[index].get();
}

const TTOCSectionItem* TVLTOCSectionList::FindMin() const
{
    if (fList.empty())
        return nullptr;
    // A start value above any expected depth, so the first comparable entry replaces it. Ties
    // again go to the later entry: 3, 5, 3 gives index 2.
    double best = 2147483647.0;
    size_t index = 0;
    for (size_t i = fList.size(); i-- > 0;) {
        if (!(fList[i]->ParamTOC >= best)) {
            best = fList[i]->ParamTOC;
            index = i;
        }
    }
    return fList[index].get();
}

void TVLTOCSectionList::ListToStrings(QStringList& strings) const
{
    strings.clear();
    // One line per section in list order; both values are converted from base units to metres.
    for (const auto& s : fList)
        strings.append(FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(s->Time)) +
                       VL_Format(QStringLiteral(" RWSp=%.2fm PüS=%.2fm"),
                                 VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, s->ParamTOC),
                                 VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, s->ParamPUS)));
}
