// The simulated logger's state and the layout of its stored records.
#include "LoggerSimModel.h"

#include "LoggerSimBytes.h"

namespace LoggerSim {

namespace {

// Builds the demo logger and derives facts from its state. The TModel constructor fills channels,
// probes, settings and files and calls ComputeLayout last, since the layout depends on channel
// counts, recording masks and the sensors on each port. ComputeLayout only returns its result;
// until a caller stores it in Layout, changed masks or probes leave the record size as it was.
TProbeSensor MakeSensor(uint8_t ATypeID, int AIndex)
{
    TProbeSensor s;
    s.TypeID = ATypeID;
    switch (AIndex % 3) {
    case 0:  // pressure as level, 0.1 mm over 10 m
        s.SensorID = 16;
        s.UnitID = 32;
        s.Digits = 65000;
        s.RangeMin = 0;
        s.RangeMax = 100000;
        s.ViewUnitID = 36;
        s.ViewLen = 7;
        s.ViewPrec = 2;
        s.Value = 32000;
        break;
    case 1:  // temperature, 0.001 degrees from -5 to 45
        s.SensorID = 48;
        s.UnitID = 48;
        s.Digits = 50000;
        s.RangeMin = -5000;
        s.RangeMax = 45000;
        s.ViewUnitID = 51;
        s.ViewLen = 5;
        s.ViewPrec = 2;
        // 15000 of 50000 digits gives -5000 + 15000 = 10000 thousandths, or 10 degrees.
        s.Value = 15000;
        break;
    default:  // conductivity
        s.SensorID = 64;
        s.UnitID = 67;
        s.Digits = 20000;
        s.RangeMin = 0;
        s.RangeMax = 2000;
        s.ViewUnitID = 67;
        s.ViewLen = 6;
        s.ViewPrec = 0;
        s.Value = 4000;
        break;
    }
    return s;
}

// A page of the overview with a header element per analog input, so that a fresh
// logger has settings worth reading.
QByteArray DemoDesktopTab()
{
    TWriter w(DESKTOP_TAB_SIZE);
    for (int e = 0; e < 2; ++e) {
        const int at = e * DESKTOP_ELEM_SIZE;
        w.PutU8(at + 0, 1);           // analog input
        w.PutU8(at + 1, e);
        w.PutU16(at + 4, 10 + 60 * e);
        w.PutU16(at + 6, 10);
        w.PutU8(at + 8, 6);
        w.PutU8(at + 9, 2);
        w.PutU8(at + 10, 153);
        w.PutText(at + 12, 12, "AI " + QByteArray::number(e + 1));
    }
    return w.Data();
}

// Fills all DESKTOP_ELEMS slots alike, not just the two that DemoDesktopTab sets, so slots without
// an element have colours too.
QByteArray DemoColors()
{
    TWriter w(DESKTOP_TAB_SIZE);
    for (int e = 0; e < DESKTOP_ELEMS; ++e) {
        const int at = e * DESKTOP_ELEM_SIZE;
        w.PutU32(at + 0, 0x80FF);
        w.PutU32(at + 4, 0);
        w.PutU32(at + 8, 0xFFFFFF);
        w.PutU32(at + 12, 0);
        w.PutU32(at + 16, 0xFF0000);
        w.PutU32(at + 20, 0xFFFFFF);
    }
    return w.Data();
}

}  // namespace

TModel::TModel()
{
    AI.resize(4);
    // With the default 20000 digits over 0 to 20 mA these values read as 4, 5, 6 and 7 mA.
    for (int i = 0; i < int(AI.size()); ++i)
        AI[i].Value = uint32_t(4000 + 1000 * i);
    DI.resize(4);
    PB.resize(4);
    // Ports 1 and 3 keep probe type 0, so the model holds occupied and empty ports side by side.
    PB[0].Probe = MakeProbe(20, 1001, 2);
    PB[2].Probe = MakeProbe(21, 1002, 3);

    // Both elements drawn with lines (options 3), as the logger program writes a new one.
    Graphic = QByteArray::fromHex("0100ff0399000000ff000000" "040000032400010100800000");
    Desktop[0] = DemoDesktopTab();
    for (int t = 1; t < DESKTOP_TABS; ++t)
        Desktop[t] = QByteArray(DESKTOP_TAB_SIZE, '\0');
    for (int t = 0; t < DESKTOP_TABS; ++t)
        DesktopColor[t] = DemoColors();
    TWriter main(DESKTOPMAIN_SIZE);
    main.PutU8(0, 1);
    // The literal is split because a hex escape takes every hex digit that follows; in one piece
    // it would swallow the "be" as well.
    main.PutText(8, 24, "\xDC" "bersicht");  // Windows-1252, as the PC stores it
    DesktopMain = main.Data();

    // The key is folded to upper case, while Path keeps the spelling given here.
    const auto addFile = [this](const QByteArray& APath, const QByteArray& AData) {
        Files[FileKey(APath)] = TFile{APath, AData};
    };
    addFile("\\CompactFlash\\wdl.log", "01.03.24 10:00:00 INF WDL started\r\n"
                                       "01.03.24 10:00:05 INF Recording idle\r\n");
    addFile("\\CompactFlash\\record.xml",
            "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<record counter=\"0\"/>\r\n");
    addFile("\\CompactFlash\\wdl\\log\\system.log", "01.03.24 10:00:00 system up\r\n");
    addFile("\\CompactFlash\\wdl\\rec\\record.xml", "<record/>\r\n");

    // The recording masks are still 0 here, so no channel has an offset and SizeWithT is 4.
    Layout = ComputeLayout(*this);
}

void TModel::SetCtrlChanged(bool AOn)
{
    const uint8_t bit = uint8_t(1u << WDBB_FLAG_CTRL_CHANGED);
    Flags = AOn ? uint8_t(Flags | bit) : uint8_t(Flags & ~bit);
}

uint32_t TModel::DIStates() const
{
    uint32_t v = 0;
    // Input i becomes bit i: inputs 0 and 2 on give 5. Inputs from 32 on have no bit.
    for (int i = 0; i < int(DI.size()) && i < 32; ++i)
        if (DI[i].State)
            v |= 1u << i;
    return v;
}

// Lays out time, digital word, analog inputs and probe sensors in that order. With 4 digital
// inputs, MaskDI 3, MaskAI 5 and MaskPB 1 for a probe of 2 sensors, the digital inputs share
// offset 4, analog inputs 0 and 2 get 6 and 8, the sensors 10 and 12, and SizeWithT is 14.
TRecordLayout ComputeLayout(const TModel& AModel)
{
    TRecordLayout l;
    const int numDI = int(AModel.DI.size());
    const int numAI = int(AModel.AI.size());
    const int numPB = int(AModel.PB.size());
    l.OffsetDI.assign(numDI, NO_BYTE_OFFSET);
    l.OffsetAI.assign(numAI, NO_BYTE_OFFSET);
    l.OffsetPB.resize(numPB);
    for (int p = 0; p < numPB; ++p)
        l.OffsetPB[p].assign(AModel.PB[p].Probe.Sensors.size(), NO_BYTE_OFFSET);

    int at = 4;
    // Mask bits without an input are cut, so they cannot reserve a digital word. From 32 inputs on
    // the mask is used whole, because 1u << 32 is undefined.
    const uint32_t diMask = numDI >= 32 ? AModel.Rec.MaskDI : AModel.Rec.MaskDI & ((1u << numDI) - 1);
    if (numDI > 0 && diMask != 0) {
        l.DIBytes = numDI <= 16 ? 2 : 4;
        for (int i = 0; i < numDI; ++i)
            if ((diMask >> i) & 1)
                l.OffsetDI[i] = uint16_t(at);
        at += l.DIBytes;
    }
    for (int i = 0; i < numAI && i < 32; ++i)
        if ((AModel.Rec.MaskAI >> i) & 1) {
            l.AI.push_back(i);
            l.OffsetAI[i] = uint16_t(at);
            at += 2;
        }
    for (int p = 0; p < numPB && p < 32; ++p)
        if ((AModel.Rec.MaskPB >> p) & 1) {
            const int n = int(AModel.PB[p].Probe.Sensors.size());
            // A selected port without sensors is listed with count 0 and takes no bytes.
            l.PB.emplace_back(p, n);
            for (int k = 0; k < n; ++k) {
                l.OffsetPB[p][k] = uint16_t(at);
                at += 2;
            }
        }
    l.SizeWithT = at;
    return l;
}

TProbe MakeProbe(uint8_t ATypeID, uint16_t ASerialID, int ANumSensors)
{
    TProbe p;
    p.TypeID = ATypeID;
    p.SerialID = ASerialID;
    // A larger count is cut at SIM_MAX_PROBE_SENSORS without notice; the kinds of sensor repeat
    // after three.
    for (int k = 0; k < ANumSensors && k < SIM_MAX_PROBE_SENSORS; ++k)
        p.Sensors.push_back(MakeSensor(ATypeID, k));
    return p;
}

QByteArray FileKey(const QByteArray& APath)
{
    return APath.toUpper();
}

int32_t UnpackInterval(uint16_t APacked)
{
    // Up to 43200 (12 hours) the value is plain seconds; above, each step is a minute: 43260 gives
    // 60 * 60 + 43200 = 46800, or 13 hours.
    return APacked <= 43200 ? int32_t(APacked) : (int32_t(APacked) - 43200) * 60 + 43200;
}

}  // namespace LoggerSim
