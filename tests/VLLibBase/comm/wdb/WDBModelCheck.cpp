/*
 * Compares what a query has read into the target with the model of the simulated logger, and
 * builds a richly filled model for such tests. The expected values depend on the path the query
 * took, because the replies of the three paths differ in number format, in range and in what they
 * carry at all. WDB_PathOf derives that path from the profile, and WDB_ExpectQueryMatches passes
 * the caller's path on to the checks that need it. The raw graph and overview blocks are decoded
 * here from their byte offsets, independently of the code under test. The model must not change
 * between the query and the comparison.
 */
#include "WDBModelCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LoggerSimChannels.h"
#include "LoggerSimDecl.h"
#include "LoggerSimKrv.h"
#include "LoggerSimProfile.h"
#include "LoggerSimRecorder.h"
#include "LoggerSimStatus.h"
#include "VLCodePage.h"
#include "VLNumConv.h"

namespace LS = LoggerSim;

namespace {

// A position past the end reads as 0, so a block that is too short compares as if padded with
// zeros. APos must not be negative.
uint32_t U8(const QByteArray& AData, int APos)
{
    return APos < AData.size() ? uint8_t(AData.at(APos)) : 0;
}
uint32_t U16(const QByteArray& AData, int APos)
{
    // Low byte first: the bytes 39 30 give 0x3039, which is 12345.
    return U8(AData, APos) | (U8(AData, APos + 1) << 8);
}
int32_t I32(const QByteArray& AData, int APos)
{
    // The halves are joined as unsigned numbers and turned signed only at the end, so four bytes
    // of FF give -1.
    return int32_t(U16(AData, APos) | (U16(AData, APos + 2) << 16));
}
QByteArray Text(const QByteArray& AData, int APos, int ALen)
{
    QByteArray t = AData.mid(APos, ALen);
    // Takes out every zero byte, not just the padding at the end: text after an embedded zero
    // would move up and stay part of the result.
    t.replace('\0', QByteArray());
    return t;
}

// Thousandths as the older replies carry them.
double Milli(double AValue)
{
    // The value makes the same trip as in the reply, to a whole number of thousandths and back:
    // 1.23456 becomes 1235 and then 1.235, while -1.25 comes back unchanged.
    return VL_RoundToInt<int32_t>(AValue * 1000.0) / 1000.0;
}
double Single(double AValue)
{
    // Narrows to single precision and widens again, as a value sent as a float arrives. 10.5
    // survives exactly, but 0.1 does not, so a comparison with the unrounded model value would
    // fail.
    return double(float(AValue));
}

// The sensor and unit, digits and range that an analog input and a probe sensor share.
template <class TChannel>
void ExpectConversion(const TSenWDL& ASen, const TChannel& AModel)
{
    // TChannel is any model type with these five fields; here TAnalogInput and TProbeSensor are
    // used.
    EXPECT_EQ(ASen.SensorID, AModel.SensorID);
    EXPECT_EQ(ASen.UnitID, AModel.UnitID);
    EXPECT_EQ(ASen.Digits, AModel.Digits);
    EXPECT_EQ(ASen.RangeMin, AModel.RangeMin);
    EXPECT_EQ(ASen.RangeMax, AModel.RangeMax);
}

}  // namespace

TWDBPath WDB_PathOf(const LS::TModel& M)
{
    switch (M.Profile.Generation) {
    case LS::TGeneration::Third: return TWDBPath::Third;
    // A block logger whose reply packets are limited to 1024 bytes or less is read channel by
    // channel: 1024 gives Channel, 1025 gives Block.
    case LS::TGeneration::Block: return M.Profile.MaxWDLtoPCPktSize > 1024 ? TWDBPath::Block : TWDBPath::Channel;
    case LS::TGeneration::Channel: break;
    }
    return TWDBPath::Channel;
}

void WDB_ExpectIdentity(const TVLTarget_WDLV2& T, const LS::TModel& M)
{
    SCOPED_TRACE("identity");
    const TMainWDL& m = T.MAIN;
    EXPECT_EQ(m.iTypeID, M.TypeID);
    EXPECT_EQ(m.iSerialID, M.SerialID);
    EXPECT_EQ(m.i64WinConID, M.WinConID);
    EXPECT_EQ(m.sNameID, M.NameID);
    EXPECT_EQ(m.sVersion, M.Profile.VersionText);
    EXPECT_EQ(m.sOSVersion, M.OSVersion);
    EXPECT_EQ(m.iNumOfAI, int(M.AI.size()));
    EXPECT_EQ(m.iNumOfDI, int(M.DI.size()));
    EXPECT_EQ(m.iNumOfPB, int(M.PB.size()));
    const int v = LS::VersionNumber(M.Profile.VersionText);
    // The limits are strict, so the abilities begin at version numbers 21000, 21500 and 30000.
    EXPECT_EQ(m.bCanDoXL, v > 20999);
    EXPECT_EQ(m.bCanDoFSP, v > 21499);
    EXPECT_EQ(m.bV3xx, v > 29999);
    // A version reply shorter than 84 bytes carries neither packet sizes nor folders. The target
    // must then hold the default sizes, and the folders are not compared.
    if (M.Profile.VersionReplySize >= 84) {
        EXPECT_EQ(m.iMaxPCtoWDLPktSize, M.Profile.MaxPCtoWDLPktSize);
        EXPECT_EQ(m.iMaxWDLtoPCPktSize, M.Profile.MaxWDLtoPCPktSize);
        EXPECT_EQ(m.sFLASH, M.FolderFlash);
        EXPECT_EQ(m.sROOT, M.FolderRoot);
        EXPECT_EQ(m.sREC, M.FolderRec);
        EXPECT_EQ(m.sUSR, M.FolderUsr);
    } else {
        EXPECT_EQ(m.iMaxPCtoWDLPktSize, WDL_DEFAULT_PKT_SIZE);
        EXPECT_EQ(m.iMaxWDLtoPCPktSize, WDL_DEFAULT_PKT_SIZE);
    }
}

void WDB_ExpectStatus(const TVLTarget_WDLV2& T, const LS::TModel& M)
{
    SCOPED_TRACE("status");
    EXPECT_EQ(T.STATUS.iRecStatus, M.RecStatus);
    EXPECT_EQ(T.STATUS.iErrStatus, M.ErrStatus);
    EXPECT_EQ(T.STATUS.iOptions, M.Rec.Options);
    // Compared to the exact tick, so the simulated clock must not advance between the query and
    // this check.
    EXPECT_EQ(uint32_t(T.TIME.Actual), M.LoggerTime());
}

void WDB_ExpectAnalogInputs(const TVLTarget_WDLV2& T, const LS::TModel& M, TWDBPath APath)
{
    // Bounded by the model's count and by the target's array, so inputs beyond WDL_MAX_AI are not
    // compared. The loops over digital inputs, ports and sensors are limited in the same way.
    for (int i = 0; i < int(M.AI.size()) && i < WDL_MAX_AI; ++i) {
        SCOPED_TRACE("analog input " + std::to_string(i));
        const LS::TAnalogInput& a = M.AI[size_t(i)];
        const TSenWDL& s = T.AI[size_t(i)];
        ExpectConversion(s, a);
        EXPECT_EQ(s.Group, WDL_GROUP_AI);
        EXPECT_EQ(s.GroupIdx, i);
        // The offset within a record is computed from the model and depends on which channels
        // exist, so a wrong channel count shows up here as well.
        EXPECT_EQ(s.ByteOffset, int(LS::ByteOffsetAI(M, i)));
        EXPECT_EQ(s.READ.sAlias, a.Alias);
        EXPECT_EQ(s.READ.sAliasUnit, a.AliasUnit);
        EXPECT_EQ(s.READ.iMedian, a.Median);
        EXPECT_EQ(s.READ.iPrec, a.Prec);
        if (APath == TWDBPath::Third) {
            EXPECT_EQ(s.READ.iLen, a.Len);
            EXPECT_DOUBLE_EQ(s.READ.dRangeMin, Single(a.AliasMin));
            EXPECT_DOUBLE_EQ(s.READ.dRangeMax, Single(a.AliasMax));
        } else {
            EXPECT_EQ(s.READ.iLen, 10);  // the older records' stored length is not taken
            // The tolerance lets the two sides differ in the last bits of the division by 1000,
            // far below the step of one thousandth.
            EXPECT_NEAR(s.READ.dRangeMin, Milli(a.AliasMin), 1e-9);
            EXPECT_NEAR(s.READ.dRangeMax, Milli(a.AliasMax), 1e-9);
        }
        // The configuration keeps an analog value whole.
        EXPECT_EQ(s.ValueDig, int(a.Value));
    }
}

void WDB_ExpectDigitalInputs(const TVLTarget_WDLV2& T, const LS::TModel& M, TWDBPath APath)
{
    for (int i = 0; i < int(M.DI.size()) && i < WDL_MAX_DI; ++i) {
        SCOPED_TRACE("digital input " + std::to_string(i));
        const LS::TDigitalInput& d = M.DI[size_t(i)];
        const TSenWDL& s = T.DI[size_t(i)];
        EXPECT_EQ(s.SensorID, d.SensorID);
        EXPECT_EQ(s.Group, WDL_GROUP_DI);
        EXPECT_EQ(s.GroupIdx, i);
        EXPECT_EQ(s.ByteOffset, int(LS::ByteOffsetDI(M, i)));
        EXPECT_EQ(s.READ.sAlias, d.Alias);
        EXPECT_EQ(s.READ.sAliasOFF, d.AliasOff);
        EXPECT_EQ(s.READ.sAliasON, d.AliasOn);
        EXPECT_EQ(s.ValueDig, d.State ? 1 : 0);
    }
    // Only the channel path's state reply carries the states as one word; the block
    // replies hand them to the inputs alone.
    if (APath == TWDBPath::Channel) {
        EXPECT_EQ(T.STATUS.iValueDI, M.DIStates());
    }
}

void WDB_ExpectPort(const TVLTarget_WDLV2& T, const LS::TModel& M, int APort, TWDBPath APath)
{
    SCOPED_TRACE("probe port " + std::to_string(APort));
    const LS::TProbePort& mp = M.PB[size_t(APort)];
    const TPbWDL& p = T.PB[size_t(APort)];
    const bool third = APath == TWDBPath::Third;
    // The port's own settings are read whether or not a probe is on it.
    EXPECT_EQ(p.READ.Name, mp.Name);
    if (third) {
        // The third generation reports the references in metres; the model keeps mm.
        EXPECT_EQ(p.READ.ROKUnit, LS::UNIT_ID_LVL_MM);
        EXPECT_EQ(p.READ.GOKUnit, LS::UNIT_ID_LVL_MM);
        // Follows the reference through metres in single precision and back to millimetres. 12345
        // cm is 123.45 m, which a float holds as slightly less; only the rounding brings back
        // 123450.
        EXPECT_EQ(p.READ.ROK, VL_RoundToInt<int>(double(float(LS::ReferenceInMetres(mp.ROK, mp.ROKUnit))) * 1000.0));
        EXPECT_EQ(p.READ.GOK, VL_RoundToInt<int>(double(float(LS::ReferenceInMetres(mp.GOK, mp.GOKUnit))) * 1000.0));
        // The same trip for the density: 999500 becomes 999.5, which a float holds exactly, and
        // returns as 999500.
        EXPECT_EQ(p.READ.MediaDensity, VL_RoundToInt<int>(double(float(mp.MediaDensity / 1000.0)) * 1000.0));
    } else {
        EXPECT_EQ(p.READ.ROKUnit, mp.ROKUnit);
        EXPECT_EQ(p.READ.GOKUnit, mp.GOKUnit);
        EXPECT_EQ(p.READ.ROK, mp.ROK);
        EXPECT_EQ(p.READ.GOK, mp.GOK);
        EXPECT_EQ(p.READ.MediaDensity, mp.MediaDensity);
    }
    // With no probe on the port, type and sensor count must be 0, and the return skips the sensor
    // checks, for which there is nothing to compare.
    if (!mp.Probe.Present()) {
        EXPECT_EQ(p.iTypeID, 0);
        EXPECT_EQ(p.NumOfSen, 0);
        if (third) {
            EXPECT_TRUE(p.IsRemoved());
        }
        return;
    }
    const int n = int(mp.Probe.Sensors.size());
    EXPECT_EQ(p.iTypeID, mp.Probe.TypeID);
    EXPECT_EQ(p.iSerialID, mp.Probe.SerialID);
    EXPECT_EQ(p.NumOfSen, n);
    // The battery values are compared on the two older paths only.
    if (!third) {
        EXPECT_EQ(p.BatteryVolt, mp.Probe.BatteryVolt);
        EXPECT_EQ(p.Battery, mp.Probe.Battery);
    }
    for (int k = 0; k < n && k < WDL_MAX_SEN_PB; ++k) {
        SCOPED_TRACE("sensor " + std::to_string(k));
        const LS::TProbeSensor& ms = mp.Probe.Sensors[size_t(k)];
        const TSenWDL& s = p.SEN[size_t(k)];
        EXPECT_EQ(s.iTypeID, ms.TypeID);
        ExpectConversion(s, ms);
        EXPECT_EQ(s.Group, WDL_GROUP_PB);
        EXPECT_EQ(s.GroupIdx, APort);
        EXPECT_EQ(s.GroupSubIdx, k);
        EXPECT_EQ(s.ByteOffset, int(LS::ByteOffsetPB(M, APort, k)));
        EXPECT_EQ(s.READ.iParamUnitID, ms.ParamUnitID);
        // Whether a parameter exists follows from its unit alone; a unit of 0 means there is none,
        // whatever the two parameter values are.
        EXPECT_EQ(s.READ.bParamExist, ms.ParamUnitID != 0);
        if (third) {
            EXPECT_DOUBLE_EQ(s.READ.dParam1, Single(ms.Param1));
            EXPECT_DOUBLE_EQ(s.READ.dParam2, Single(ms.Param2));
            EXPECT_EQ(s.READ.iLen, ms.ViewLen);
            EXPECT_EQ(s.READ.iModeID, ms.ViewMode);
        } else {
            // The older replies carry the parameters as whole numbers, so a fraction in the model
            // is rounded away before the comparison.
            EXPECT_DOUBLE_EQ(s.READ.dParam1, VL_RoundToInt<int32_t>(ms.Param1));
            EXPECT_DOUBLE_EQ(s.READ.dParam2, VL_RoundToInt<int32_t>(ms.Param2));
            EXPECT_EQ(s.READ.iLen, 10);
        }
        EXPECT_EQ(s.READ.iUnitID, ms.ViewUnitID);
        EXPECT_EQ(s.READ.iPrec, ms.ViewPrec);
        if (ms.ParamUnitID != 0) {
            // The level parameter takes the port's references only where they are defined.
            if (p.IsROKDefined()) {
                // Compared with the target's own port, not with the model: the reference itself
                // was checked above, and what counts here is that the sensor took it over. An
                // undefined reference is not compared.
                EXPECT_DOUBLE_EQ(s.READ.dROK, p.READ.ROKInBaseUnit);
            }
            if (p.IsGOKDefined()) {
                EXPECT_DOUBLE_EQ(s.READ.dGOK, p.READ.GOKInBaseUnit);
            }
        }
        // The channel path limits a probe value to 16 bits; the block replies carry it whole.
        const int value = APath == TWDBPath::Channel ? int(std::min<uint32_t>(ms.Value, 65535)) : int(ms.Value);
        EXPECT_EQ(s.ValueDig, value);
    }
}

void WDB_ExpectRecording(const TVLTarget_WDLV2& T, const LS::TModel& M)
{
    SCOPED_TRACE("recording");
    // Without a recording in the model nothing here is compared, whatever the target holds.
    if (!M.RecordingExists())
        return;
    const TRecordWDL& r = T.READ;
    const int n = M.RecordCount();
    EXPECT_EQ(r.iNumOfRec, n);
    // An empty recording has no first or last record: the times must be 0, and RecordTime is not
    // called, since n - 1 would be -1.
    EXPECT_EQ(uint32_t(T.TIME.First), n > 0 ? LS::RecordTime(M, 0) : 0u);
    EXPECT_EQ(uint32_t(T.TIME.Last), n > 0 ? LS::RecordTime(M, n - 1) : 0u);
    // When no further sample is due the model gives no value, and the target shows 0 for it.
    EXPECT_EQ(uint32_t(T.TIME.Next), LS::NextSampleTime(M).value_or(0));
    EXPECT_EQ(r.User, M.Rec.User);
    EXPECT_EQ(r.iOptions, M.Rec.Options);
    EXPECT_EQ(r.iNumOfCtrl, int(M.Rec.Ctrl.size()));
    EXPECT_EQ(r.iActiveCtrl, M.ActiveCtrl);
    EXPECT_EQ(r.iRecSizeWithT, M.Layout.SizeWithT);
    EXPECT_EQ(r.iRecCounter, M.Rec.RecCounter);
    // A stored maximum of 0 stands for 16 programs; any other value is taken as it is.
    EXPECT_EQ(r.MaxCtrl, M.Rec.MaxCtrl == 0 ? 16 : M.Rec.MaxCtrl);
    EXPECT_EQ(r.iMaskDI, M.Rec.MaskDI);
    EXPECT_EQ(r.iMaskAI, M.Rec.MaskAI);
    EXPECT_EQ(r.iMaskPB, M.Rec.MaskPB);
    EXPECT_EQ(r.Name, M.Rec.Name);
    EXPECT_EQ(r.TS_Name, M.Rec.SiteName);
    EXPECT_EQ(r.MP_Name, M.Rec.PointName);
    for (int j = 0; j < int(M.Rec.Ctrl.size()) && j < MAX_CONTROL_WDL; ++j) {
        SCOPED_TRACE("control program " + std::to_string(j));
        const LS::TControlProgram& mc = M.Rec.Ctrl[size_t(j)];
        const TControlWDL& c = r.CTRL[size_t(j)];
        EXPECT_EQ(c.iOptions, mc.Kind);
        EXPECT_EQ(c.User, mc.User);
        EXPECT_EQ(c.Start, mc.Start);
        EXPECT_EQ(c.Stop, mc.Stop);
        EXPECT_EQ(c.Name, mc.Name);
        // A program has either one fixed interval or a table, depending on its kind; the part not
        // in use is not compared.
        if (mc.Kind == LS::WDDB_OPT_DELTA) {
            EXPECT_EQ(c.DELTA, mc.Delta);
        } else {
            // ASSERT, because the loop below indexes by the model's count. A mismatch leaves the
            // whole function, so later control programs are not checked either.
            ASSERT_EQ(c.TABLE.NumOfItem, int(mc.Table.size()));
            for (int i = 0; i < int(mc.Table.size()); ++i) {
                EXPECT_EQ(c.TABLE.Item[i].ui32Count, mc.Table[size_t(i)].Count);
                EXPECT_EQ(c.TABLE.Item[i].ui32Delta, mc.Table[size_t(i)].PackedInterval);
            }
        }
    }
}

void WDB_ExpectGraphList(const TVLTarget_WDLV2& T, const LS::TModel& M)
{
    SCOPED_TRACE("graph list");
    const auto& list = T.GRAPHIC.InitList();
    // The whole-number division drops an incomplete element at the end of the block, and elements
    // beyond the target's maximum are not expected.
    const int n = std::min<int>(int(M.Graphic.size()) / LS::GRAPHIC_ELEM_SIZE, WDL_GRAPHIC_MAX_ELEMS);
    ASSERT_EQ(int(list.size()), n);
    // The block stores an index in one byte, where 255 means none; the target keeps that as -1.
    const auto index = [](uint32_t b) { return b == 255 ? -1 : int(b); };
    for (int e = 0; e < n; ++e) {
        const int at = e * LS::GRAPHIC_ELEM_SIZE;
        const TVLGraphElemWDL& g = list[size_t(e)];
        EXPECT_EQ(g.iGroup, int(U8(M.Graphic, at)));
        EXPECT_EQ(g.iGroupIdx, index(U8(M.Graphic, at + 1)));
        EXPECT_EQ(g.iGroupSubIdx, index(U8(M.Graphic, at + 2)));
        EXPECT_EQ(g.iOptions, int(U8(M.Graphic, at + 3)));
        EXPECT_EQ(g.iUnitID, int(U8(M.Graphic, at + 4)));
        EXPECT_EQ(g.iModeID, int(U8(M.Graphic, at + 5)));
        EXPECT_EQ(g.iDotID, int(U8(M.Graphic, at + 6)));
        EXPECT_EQ(g.iLineID, int(U8(M.Graphic, at + 7)));
        // The first eight bytes of an element are single fields; the colour follows as four bytes,
        // read as a signed number.
        EXPECT_EQ(g.iColor, I32(M.Graphic, at + 8));
    }
}

void WDB_ExpectOverview(const TVLTarget_WDLV2& T, const LS::TModel& M)
{
    for (int t = 0; t < LS::DESKTOP_TABS; ++t) {
        SCOPED_TRACE("overview tab " + std::to_string(t));
        const TVLDesktopTabs& tab = T.DESK.Tabs[size_t(t)];
        if (!M.DesktopMain.isEmpty()) {
            // The block begins with one visibility byte per tab, and the names follow from offset
            // 8 in fields of 24 bytes: the name of tab 2 starts at 8 + 48 = 56.
            EXPECT_EQ(tab.IsVisible, U8(M.DesktopMain, t) != 0);
            EXPECT_EQ(tab.Name, CP_ToUnicode(Text(M.DesktopMain, 8 + 24 * t, 24)));
        }
        const QByteArray& d = M.Desktop[size_t(t)];
        const QByteArray& c = M.DesktopColor[size_t(t)];
        for (int e = 0; e < LS::DESKTOP_ELEMS; ++e) {
            SCOPED_TRACE("element " + std::to_string(e));
            const TVLDesktopElem& el = tab.Items[size_t(e)];
            const int at = e * LS::DESKTOP_ELEM_SIZE;
            if (d.isEmpty()) {
                // A tab the logger refused is cleared.
                EXPECT_EQ(el.Group, 0);
                EXPECT_FALSE(el.Reserved);
                continue;
            }
            EXPECT_EQ(el.Group, int(U8(d, at)));
            EXPECT_EQ(el.GroupIdx, int(U8(d, at + 1)));
            EXPECT_EQ(el.GroupSubIdx, int(U8(d, at + 2)));
            // Top and Left take two bytes each from offset 4 on. Byte 3 of the element is not
            // compared.
            EXPECT_EQ(el.Top, int(U16(d, at + 4)));
            EXPECT_EQ(el.Left, int(U16(d, at + 6)));
            EXPECT_EQ(el.Len, int(U8(d, at + 8)));
            EXPECT_EQ(el.Prec, int(U8(d, at + 9)));
            EXPECT_EQ(el.UnitID, int(U8(d, at + 10)));
            EXPECT_EQ(el.ModeID, int(U8(d, at + 11)));
            EXPECT_EQ(el.Header, CP_ToUnicode(Text(d, at + 12, 12)));
            // An element counts as reserved as soon as its group byte is not 0.
            EXPECT_EQ(el.Reserved, U8(d, at) != 0);
            // The query only stores the group and its indexes; it does not tie the element to a
            // sensor object.
            EXPECT_EQ(el.Sensor, nullptr);
            // Colours come from a block of their own with the same element size, so the offset
            // holds for both. Without that block the colours are left unchecked, while the rest of
            // the element has been compared.
            if (c.isEmpty())
                continue;
            EXPECT_EQ(el.ColorBG, I32(c, at));
            EXPECT_EQ(el.Color, I32(c, at + 4));
            EXPECT_EQ(el.ColorValBG, I32(c, at + 8));
            EXPECT_EQ(el.ColorVal, I32(c, at + 12));
            EXPECT_EQ(el.ColorHeaderBG, I32(c, at + 16));
            EXPECT_EQ(el.ColorHeader, I32(c, at + 20));
        }
    }
}

// APath must be the path the query really took: with the wrong one, rounded or limited values
// would be reported as errors.
void WDB_ExpectQueryMatches(const TVLTarget_WDLV2& T, const LS::TModel& M, TWDBPath APath)
{
    WDB_ExpectIdentity(T, M);
    WDB_ExpectStatus(T, M);
    {
        // The braces end the trace here, so that "modem" does not label the failures of the checks
        // that follow.
        SCOPED_TRACE("modem");
        EXPECT_EQ(T.MODEM.sPIN.RevealForPacket(), M.Modem.PIN);
        EXPECT_EQ(T.MODEM.bUseModem, M.Modem.UseModem);
        EXPECT_EQ(T.MODEM.bUsePIN, M.Modem.UsePIN);
    }
    WDB_ExpectAnalogInputs(T, M, APath);
    WDB_ExpectDigitalInputs(T, M, APath);
    for (int p = 0; p < int(M.PB.size()) && p < WDL_MAX_PB; ++p)
        WDB_ExpectPort(T, M, p, APath);
    WDB_ExpectRecording(T, M);
    WDB_ExpectGraphList(T, M);
    WDB_ExpectOverview(T, M);
}

LS::TModel WDB_RichLogger(const char* AProfile, const std::function<void(LS::TModel&)>& ABeforeRecording)
{
    LS::TModel m;
    // Only an EXPECT: the function returns a model, and ASSERT can only be used where nothing is
    // returned.
    EXPECT_TRUE(LS::ProfileByName(AProfile, m.Profile));
    m.Modem.PIN = "4711";
    m.Modem.UseModem = true;
    m.Modem.UsePIN = true;
    for (int i = 0; i < int(m.AI.size()); ++i) {
        LS::TAnalogInput& a = m.AI[size_t(i)];
        a.Alias = "Pegel " + QByteArray::number(i + 1);
        a.AliasUnit = "m";
        // Negative lower limits and fractions put sign and rounding to the test: inputs 1 and 2
        // get -1.25 and -2.5.
        a.AliasMin = -1.25 * i;
        a.AliasMax = 10.5 + i;
        a.Median = uint8_t(i % 3);
        // 5, 6, 7 and so on differ from 10 on the first five inputs, so a query that wrongly took
        // the stored length from the older records would be noticed.
        a.Len = uint8_t(5 + i);
        a.Prec = uint8_t(i % 4);
        a.Value = uint32_t(5000 + 1111 * i);
    }
    for (int i = 0; i < int(m.DI.size()); ++i) {
        LS::TDigitalInput& d = m.DI[size_t(i)];
        d.Alias = "Pumpe " + QByteArray::number(i + 1);
        d.AliasOff = "aus";
        d.AliasOn = "ein";
        // Every second input is on, so a state stored at a neighbouring input shows up.
        d.State = i % 2 == 1;
    }
    LS::TProbePort& port0 = m.PB[0];
    port0.Name = "Brunnen 1";
    port0.ROKUnit = 34;  // cm
    port0.ROK = 12345;
    port0.GOKUnit = 34;
    port0.GOK = 12000;
    port0.MediaDensity = 999500;
    // A parameter unit other than 0 gives the sensor its parameter, which also brings the checks
    // of the port's references into play. Port 0 must have a probe with at least two sensors, as
    // sensor 1 gets a value below.
    port0.Probe.Sensors[0].ParamUnitID = 36;
    port0.Probe.Sensors[0].Param1 = 2500;
    port0.Probe.Sensors[0].Param2 = 120;
    port0.Probe.Sensors[0].ViewMode = 2;
    m.PB[1].Name = "leer";
    m.PB[2].Name = "Brunnen 3";
    port0.Probe.Sensors[1].Value = 70000;  // beyond 16 bits

    // The caller's changes go in before the recorder starts, so that the recording is made with
    // the channels and probes as they will stay.
    if (ABeforeRecording)
        ABeforeRecording(m);
    // A recording that has been running for a while: two interval programs.
    LS::TRecorder rec(m);
    rec.Program(0x4142, 0x04, 0, 0x3, 0x5, 0x5, "Messung A");
    LS::TControlProgram c1;
    c1.Name = "schnell";
    c1.Delta = 60;
    // The first program ends 600 seconds from now, and the Advance below moves the clock by 600000
    // ms, the same span. The clock therefore reaches the end of the first program, with the second
    // still to follow.
    c1.Stop = int32_t(m.LoggerTime() + 600);
    LS::TControlProgram c2;
    c2.Name = "langsam";
    c2.Delta = 3600;
    EXPECT_TRUE(rec.AddControl(c1));
    EXPECT_TRUE(rec.AddControl(c2));
    EXPECT_TRUE(rec.Start(0x4142, 0));
    rec.Advance(10 * 60 * 1000);
    m.Rec.SiteName = "Wasserwerk Nord";
    m.Rec.PointName = "Messstelle 7";
    return m;
}
