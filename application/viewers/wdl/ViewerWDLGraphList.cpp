#include "ViewerWDLGraphList.h"

#include <stdexcept>

#include "ProbeXmlSave.h"
#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLGraphDecl.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"
#include "VLXMLParser.h"

namespace {

// The curve colours ($00BBGGRR) of the automatic list, as the logger program gives them.
qint32 curveColor(int index)
{
    static constexpr qint32 colors[WDL_GRAPHIC_MAX_ELEMS] = {
        0xFF0000, 0x0000C0, 0x008000, 0xC000C0, 0x808080, 0x808000, 0x0080FF, 0x008080,
        0x00FF00, 0x0000FF, 0xC0C000, 0x00C0FF, 0x800080, 0x00C0C0, 0x00FFFF, 0xC0C0C0};
    return index >= 0 && index < WDL_GRAPHIC_MAX_ELEMS ? colors[index] : 0;
}

bool decimal(const AnsiString& text, qint32& value)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qint32 v = t.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

// The fields in the order the file holds them.
constexpr const char* kFields[9] = {"Group", "GroupIdx", "GroupSubIdx", "Options", "UnitID",
                                    "ModeID", "DotID",   "LineID",      "Color"};

int* field(TVLGraphElemWDL& e, int i)
{
    int* const f[9] = {&e.iGroup,  &e.iGroupIdx, &e.iGroupSubIdx, &e.iOptions, &e.iUnitID,
                       &e.iModeID, &e.iDotID,    &e.iLineID,      &e.iColor};
    return f[i];
}

// The channel when the logger has it: an input below its count, a channel in use on a
// port the logger has.
TSenWDL* channelOf(TVLTarget_WDLV2& target, const TVLGraphElemWDL& e)
{
    bool exists = false;
    if (e.iGroup == WDL_GROUP_AI)
        exists = e.iGroupIdx >= 0 && e.iGroupIdx < target.NumOfAI();
    else if (e.iGroup == WDL_GROUP_DI)
        exists = e.iGroupIdx >= 0 && e.iGroupIdx < target.NumOfDI();
    else if (e.iGroup == WDL_GROUP_PB)
        exists = e.iGroupIdx >= 0 && e.iGroupIdx < target.NumOfPB() && e.iGroupSubIdx >= 0 &&
                 e.iGroupSubIdx < target.PB[size_t(e.iGroupIdx)].UsedSen();
    return exists ? target.GetSensorByGroup(e.iGroup, e.iGroupIdx, e.iGroupSubIdx) : nullptr;
}

QString text(const AnsiString& a)
{
    return CP_ToUnicode(a);
}

QString inputNo(const char* kind, int n)
{
    return QLatin1String(kind) + u'[' + QString::number(n) + QStringLiteral("] ");
}

const QString kUnknown = QStringLiteral("unbekannter Sensor");

// Probe channels show their mode where they have one.
QString probeKind(const TSenWDL& s, int mode, bool longText)
{
    if (!s.IsPrsSensor())
        return STR_Sensor(quint8(s.SensorID));
    return longText ? STR_ModeLongSen(quint8(mode), quint8(s.SensorID)) : STR_ModeSen(quint8(mode), quint8(s.SensorID));
}

QString portPart(TVLTarget_WDLV2& target, const TVLGraphElemWDL& e)
{
    return e.iGroup == WDL_GROUP_PB ? QStringLiteral("Sonde") + target.GetNameOfPBi8144(e.iGroupIdx) +
                                          QStringLiteral(", ")
                                    : QString();
}

}  // namespace

QList<TVLGraphElemWDL> ViewerWDLGraphElemsOfXml(const TXMLItem& root)
{
    QList<TVLGraphElemWDL> list;
    for (int n = 0; n < root.SubItemCount(); ++n) {
        const TXMLItem& item = *root.SubItems(n);
        TVLGraphElemWDL e;
        bool ok = true;
        for (int i = 0; i < 9 && ok; ++i) {
            const int at = item.IndexOfName(kFields[i]);
            ok = at >= 0 && decimal(item.SubItems(at)->Text(), *field(e, i));
        }
        if (ok)
            list.append(e);
    }
    return list;
}

QList<TVLGraphElemWDL> ViewerWDLGraphReadXml(TVLXMLParser& parser, const QString& path)
{
    QList<TVLGraphElemWDL> list;
    parser.Clear();
    try {
        parser.LoadFromFile(path);
        list = ViewerWDLGraphElemsOfXml(*parser.GetRoot());
    } catch (const std::exception&) {
        // A file that is no list document leaves the graph without elements.
        list.clear();
    }
    parser.Clear();
    return list;
}

bool ViewerWDLGraphSaveToXml(TVLXMLParser& parser, const QString& path, const std::vector<TVLGraphElemWDL>& elems)
{
    if (path.isEmpty())
        return false;
    parser.Clear();
    TXMLItem& root = *parser.GetRoot();
    root.SetName("GRAPHIC");
    root.Params().Add("Num", QByteArray::number(qsizetype(elems.size())));
    for (size_t i = 0; i < elems.size(); ++i) {
        TVLGraphElemWDL e = elems[i];
        TXMLItem* item = root.New();
        item->SetName("ELEMENT");
        item->Params().Add("Index", QByteArray::number(qsizetype(i)));
        for (int f = 0; f < 9; ++f) {
            TXMLItem* c = item->New();
            c->SetName(kFields[f]);
            c->SetText(QByteArray::number(*field(e, f)));
        }
    }
    return ProbeXmlSaveAndClear(parser, path);
}

const TSenWDL* ViewerWDLGraphChannel(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem)
{
    const TSenWDL* s = channelOf(target, elem);
    return s && s->IsRec ? s : nullptr;
}

void CheckGraphicList(TVLTarget_WDLV2& target)
{
    target.GRAPHIC.ClearMainList();
    for (const TVLGraphElemWDL& e : target.GRAPHIC.InitList())
        if (ViewerWDLGraphChannel(target, e))
            target.GRAPHIC.Add(e);
    target.GRAPHIC.ClearInitList();
}

std::vector<TVLGraphElemWDL> CreateGraphicList(TVLTarget_WDLV2& target)
{
    std::vector<TVLGraphElemWDL> list;
    int c = 0;
    auto add = [&](int group, int index, int sub, int mode, int unit) {
        if (c < WDL_GRAPHIC_MAX_ELEMS) {
            TVLGraphElemWDL e;
            e.iGroup = group;
            e.iGroupIdx = index;
            e.iGroupSubIdx = sub;
            e.iModeID = mode;
            e.iUnitID = unit;
            e.iColor = curveColor(c);
            e.iLineID = 1;
            e.iDotID = 1;
            e.iOptions = GRAPH_OPT_LINES | GRAPH_OPT_CHECKED;
            list.push_back(e);
        }
        ++c;
    };
    for (int p = 0; p < target.NumOfPB(); ++p) {
        const TPbWDL& pb = target.PB[size_t(p)];
        for (int s = 0; s < pb.UsedSen(); ++s) {
            const TSenWDL& sen = pb.SEN[size_t(s)];
            if (!sen.IsRec)
                continue;
            const bool rok = sen.IsLevelSensor() && pb.CanDoROK(s);
            add(WDL_GROUP_PB, p, s, rok ? MODE_ID_ABSTICH_ROK : MODE_ID_NONE, sen.READ.iUnitID);
        }
    }
    for (int i = 0; i < target.NumOfAI(); ++i)
        if (target.AI[size_t(i)].IsRec)
            add(WDL_GROUP_AI, i, -1, MODE_ID_NONE, 0);
    for (int i = 0; i < target.NumOfDI(); ++i)
        if (target.DI[size_t(i)].IsRec)
            add(WDL_GROUP_DI, i, -1, MODE_ID_NONE, 0);
    return list;
}

QString GetGraphicListStr(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem)
{
    const TSenWDL* s = channelOf(target, elem);
    if (!s)
        return kUnknown;
    if (s->IsAI())
        return inputNo("Analog-IN", elem.iGroupIdx + 1);
    if (s->IsDI())
        return inputNo("Digital-IN", elem.iGroupIdx + 1);
    return portPart(target, elem);
}

QString GetGraphicAxisStr(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem)
{
    const TSenWDL* s = channelOf(target, elem);
    if (!s)
        return kUnknown;
    if (s->IsAI()) {
        const QString head = inputNo("Analog-IN", elem.iGroupIdx + 1);
        if (!s->READ.sAlias.isEmpty())
            return head + text(s->READ.sAlias) + QStringLiteral(" [") + text(s->READ.sAliasUnit) + u']';
        return head + STR_SensorAI(quint8(s->SensorID)) + QStringLiteral(" [") + STR_Unit(quint8(s->READ.iUnitID)) +
               u']';
    }
    if (s->IsDI())
        return inputNo("Digital-IN", elem.iGroupIdx + 1) +
               (s->READ.sAlias.isEmpty() ? STR_Sensor(quint8(s->SensorID)) : text(s->READ.sAlias));
    return portPart(target, elem) + probeKind(*s, elem.iModeID, false) + QStringLiteral(" [") +
           STR_Unit(quint8(elem.iUnitID)) + u']';
}

QString GetGraphicHintStr(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem)
{
    const TSenWDL* s = channelOf(target, elem);
    if (!s)
        return kUnknown;
    if (s->IsAI())
        return inputNo("Analog-IN", elem.iGroupIdx) + STR_SensorAI(quint8(s->SensorID)) + QStringLiteral(", ") +
               text(s->READ.sAlias) + QStringLiteral(" (") + text(s->READ.sAliasUnit) + u')';
    if (s->IsDI())
        return inputNo("Digital-IN", elem.iGroupIdx) + text(s->READ.sAlias) + QStringLiteral(" (") +
               text(s->READ.sAliasOFF) + u'/' + text(s->READ.sAliasON) + u')';
    const QString port = elem.iGroup == WDL_GROUP_PB ? target.GetNameOfPBi8144(elem.iGroupIdx) + QStringLiteral(", ")
                                                     : QString();
    return port + probeKind(*s, elem.iModeID, true);
}

QString GetGraphicListLine2(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem)
{
    if (elem.iGroup == WDL_GROUP_PB) {
        const TSenWDL* s = channelOf(target, elem);
        return s ? probeKind(*s, elem.iModeID, true) : QString();
    }
    const int n = elem.iGroupIdx;
    if (elem.iGroup == WDL_GROUP_AI) {
        if (n < 0 || n >= WDL_MAX_AI)
            return QString();
        const TSenWDL& s = target.AI[size_t(n)];
        return s.READ.sAlias.isEmpty() ? STR_SensorAI(quint8(s.SensorID)) : text(s.READ.sAlias);
    }
    if (n < 0 || n >= WDL_MAX_DI)
        return QString();
    const TSenWDL& s = target.DI[size_t(n)];
    return s.READ.sAlias.isEmpty() ? STR_Sensor(quint8(s.SensorID)) : text(s.READ.sAlias);
}
