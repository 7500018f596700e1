/*
 * Checks the text helpers of VLString against tables of expected results, mostly German display
 * texts for one-byte device codes. A typical test declares a local Row, lists inputs beside
 * literal results and loops over them, passing each QString through S so that it is compared by
 * content. The tables mix known codes with codes outside the known ranges, because an unknown code
 * must give a fixed fallback text or an empty one. The address tests go further and feed cut and
 * random text to the splitter. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <climits>
#include <cmath>
#include <string>

#include "VLDecl.h"
#include "VLString.h"

namespace {

// toStdString yields UTF-8, so the umlauts in the expected literals match when the compiler stores
// those literals as UTF-8 too. With a std::string on one side, EXPECT_EQ compares characters
// instead of pointers and prints readable text on failure.
std::string S(const QString& s)
{
    return s.toStdString();
}

}  // namespace

// A unit code without a text gives an empty string from both functions, not a word such as
// "unbekannt" as the sensor functions do. The rows 252 and 255 check this at the upper end of the
// byte.
TEST(VLString, UnitTextsAndCodesWithoutText)
{
    // The code is held as an int so that a failure message prints it as a number; a quint8 would
    // be streamed as a character. The cast to quint8 happens at the call.
    struct Row { int unit; const char* shortText; const char* longText; };
    const Row rows[] = {
        {0, "", ""},
        {1, "", ""},      // plain factors are declared without text
        {5, "", ""},
        {6, "", ""},
        {16, "Pa", "Pascal"},
        {21, "bar", "Bar"},
        {32, "1/10 mm", "1/10 Millimeter"},
        {43, "mi", "mile"},
        {48, "x0.001 C", "1/1000 Grad Celsius"},
        {56, "x0.001 F", "0.001 Grad Fahrenheit"},
        {65, "x0.01 uS/cm", "1/100 Mykrosiemens"},
        {83, "pH", "pH"},
        {149, "KV", "Kilovolt"},
        {155, "KA", "Kiloampere"},
        {160, "", ""},    // density codes are declared without text
        {161, "", ""},
        {240, "ns", "Nanosekunden"},
        {245, "s", "Sekunden"},
        {246, "Min.", "Minuten"},
        {250, "Mon", "Monate"},
        {251, "Jahr", "Jahre"},
        {252, "", ""},
        {255, "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(S(STR_Unit(quint8(r.unit))), r.shortText) << "unit " << r.unit;
        EXPECT_EQ(S(STR_UnitLong(quint8(r.unit))), r.longText) << "unit " << r.unit;
    }
}

// Covers the whole byte range, so a unit that gains a short text but no long one, or the reverse,
// is found even if the sample table above does not list it.
TEST(VLString, EveryUnitHasBothTextsOrNeither)
{
    int withText = 0;
    // The counter has to be wider than the parameter: a quint8 would wrap from 255 to 0 and the
    // loop would not end.
    for (int u = 0; u < 256; ++u) {
        EXPECT_EQ(STR_Unit(quint8(u)).isEmpty(), STR_UnitLong(quint8(u)).isEmpty()) << "unit " << u;
        withText += STR_Unit(quint8(u)).isEmpty() ? 0 : 1;
    }
    // Pins the number of codes that have a text. Adding or removing a unit changes it, and this
    // number must then be changed along with the table.
    EXPECT_EQ(withText, 60);
}

// Four functions read the same kind code but fall back differently: outside the table the HPC text
// is "?" and the others give "unbekannt". The AI text depends on the exact code, so 224 and 225
// share a name and differ only in their current range.
TEST(VLString, SensorKindTexts)
{
    struct Row { int kind; const char* name; const char* shortName; const char* hpc; const char* ai; };
    const Row rows[] = {
        {0, "unbekannt", "unbek.", "?", "unbekannt"},
        {16, "Relativdruck", "Rel.druck", "DR", "unbekannt"},
        {17, "Absolutdruck", "Abs.druck", "DR", "unbekannt"},
        {32, "Pegel", "Pegel", "DR", "unbekannt"},
        {48, "Temperatur", "Temp.", "T", "unbekannt"},
        {64, "Leitfähigkeit", "Leitf.", "LF", "unbekannt"},
        {96, "Redoxpotential", "Redox", "RDX", "unbekannt"},
        {208, "Spannung", "Spg.", "U", "unbekannt"},
        {224, "Analogeingang", "AI", "AI", "0-20mA"},
        {225, "Analogeingang", "AI", "AI", "4-20mA"},
        {232, "Analogeingang", "AI", "AI", "0-10V"},
        {240, "Digitaleingang", "DI", "DI", "unbekannt"},
        // Outside the table the short text is the long word, unlike kind 0.
        {100, "unbekannt", "unbekannt", "?", "unbekannt"},
        {255, "unbekannt", "unbekannt", "?", "unbekannt"},
    };
    for (const Row& r : rows) {
        const quint8 k = quint8(r.kind);
        EXPECT_EQ(S(STR_Sensor(k)), r.name) << "kind " << r.kind;
        EXPECT_EQ(S(STR_SensorShort(k)), r.shortName) << "kind " << r.kind;
        EXPECT_EQ(S(STR_SensorHPC(k)), r.hpc) << "kind " << r.kind;
        EXPECT_EQ(S(STR_SensorAI(k)), r.ai) << "kind " << r.kind;
    }
}

// The alias replaces the sensor name when it is not empty. The range shows the minimum, maximum
// and unit when there is a unit; with an empty unit the two numbers are ignored and the plain text
// goes into the brackets, as in the first two rows.
TEST(VLString, SensorAliasAndRange)
{
    // Alias and unit are AnsiString because their bytes are Windows-1252, while plain is UTF-8 and
    // is converted in the loop. The degree sign is written as a separate literal from the C behind
    // it, since C is a hex digit and would otherwise be read as part of the escape.
    struct Row { int kind; AnsiString alias; AnsiString unit; double min, max; const char* plain;
                 const char* aliasText; const char* rangeText; };
    const Row rows[] = {
        {224, "", "", 0, 20, "0-20mA", "Analogeingang", " [0-20mA]"},
        {224, "Pumpe", "", 0, 20, "0-20mA", "Pumpe", " [0-20mA]"},
        {232, "Durchfluss", "l/s", 0, 100, "0-10V", "Durchfluss", " [0..100 l/s]"},
        // Halves round to even, as the run time did.
        {232, "", "m", 0.5, 2.5, "x", "Analogeingang", " [0..2 m]"},
        {232, "", "m", -1.5, 3.5, "x", "Analogeingang", " [-2..4 m]"},
        // Texts of device blocks are Windows-1252.
        {225, "Temp\xE9rature", "\xB0" "C", -10, 40, "", "Température", " [-10..40 °C]"},
        // A range that is no number or does not fit shows as 0, never as garbage.
        {232, "", "V", NAN, 1e300, "", "Analogeingang", " [0..0 V]"},
        {232, "", "V", -INFINITY, 2147483647.0, "", "Analogeingang", " [0..2147483647 V]"},
    };
    // Worked example for the rounding rows: 0.5 and 2.5 lie halfway and go to the even neighbours
    // 0 and 2, while -1.5 and 3.5 go to -2 and 4. Rounding halves away from zero would show 1 and
    // 3 in the first case.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rangeText);
        EXPECT_EQ(S(STR_SensorAI_Alias(quint8(r.kind), r.alias)), r.aliasText);
        const QString plain = QString::fromUtf8(r.plain);
        EXPECT_EQ(S(STR_SensorAI_Range(r.unit, r.min, r.max, plain)), r.rangeText);
        // The combined function must equal alias text plus range text. The range already starts
        // with its own blank, so nothing is inserted between the two.
        EXPECT_EQ(S(STR_SensorAI_AliasWithRange(quint8(r.kind), r.alias, r.unit, r.min, r.max, plain)),
                  std::string(r.aliasText) + r.rangeText);
    }
}

// The type numbers have gaps: 2, 25 and 60 lie next to or between known types and must give the
// fallback, not the text of a neighbour.
TEST(VLString, DeviceTypes)
{
    struct Row { int type; const char* text; };
    const Row rows[] = {
        {0, "Unbekannter Typ"}, {1, "VLL10"},  {2, "Unbekannter Typ"}, {9, "VLP10"},
        {25, "Unbekannter Typ"}, {31, "VLM50"}, {40, "PSION"},          {58, "WDL00"},
        {59, "WDL01"},           {60, "Unbekannter Typ"}, {255, "Unbekannter Typ"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_Type(quint8(r.type))), r.text) << "type " << r.type;
}

// Mode 0 means no conversion, so its text comes from the sensor kind: 16 and 32 read as level
// above sensor and 17 as absolute pressure. Kinds such as 48 stay empty except in STR_ModeSenFull,
// which falls back to the sensor name. From mode 5 on, STR_Mode gives "unbekannt" and the other
// four functions give an empty text.
TEST(VLString, LevelModeTexts)
{
    // The field mode_ holds the expected STR_Mode text; the underscore keeps it apart from the
    // numeric mode.
    struct Row { int mode, kind; const char* mode_; const char* sen; const char* longSen; const char* senFull;
                 const char* longIfNotNone; };
    const Row rows[] = {
        {0, 16, "", "Pegel ü.Sen.", "Pegel ueber Sensor", "Pegel ü.Sen.", ""},
        {0, 32, "", "Pegel ü.Sen.", "Pegel ueber Sensor", "Pegel ü.Sen.", ""},
        {0, 17, "", "Absolutdruck", "Absolutdruck", "Absolutdruck", ""},
        {0, 48, "", "", "", "Temperatur", ""},
        {0, 100, "", "", "", "unbekannt", ""},
        {1, 64, "normiert", "normiert", "Normierter Wert", "Leitf. norm.", "Normierter Wert"},
        {1, 0, "normiert", "normiert", "Normierter Wert", "unbek. norm.", "Normierter Wert"},
        {1, 100, "normiert", "normiert", "Normierter Wert", "unbekannt norm.", "Normierter Wert"},
        {2, 32, "Abstich ROK", "Abstich ROK", "Abstich bzgl. ROK", "Abstich ROK", "Abstich bzgl. ROK"},
        {3, 32, "Abstich GOK", "Abstich GOK", "Abstich bzgl. GOK", "Abstich GOK", "Abstich bzgl. GOK"},
        {4, 32, "Pegel NN.", "Pegel u.NN.", "Pegel ueber NN.", "Pegel u.NN.", "Pegel ueber NN."},
        {5, 32, "unbekannt", "", "", "", ""},
        {7, 16, "unbekannt", "", "", "", ""},
        {255, 48, "unbekannt", "", "", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " kind " << r.kind);
        const quint8 m = quint8(r.mode), k = quint8(r.kind);
        EXPECT_EQ(S(STR_Mode(m)), r.mode_);
        EXPECT_EQ(S(STR_ModeSen(m, k)), r.sen);
        EXPECT_EQ(S(STR_ModeLongSen(m, k)), r.longSen);
        // For mode 1 this text is the short sensor name plus "norm.", so kind 64 gives "Leitf.
        // norm.". Mode 0 with kind 48 uses the long name instead, "Temperatur" and not "Temp.".
        EXPECT_EQ(S(STR_ModeSenFull(m, k)), r.senFull);
        EXPECT_EQ(S(STR_ModeLongIfNotNone(m)), r.longIfNotNone);
    }
}

// These codes are a separate, shorter list than the level modes: 3 is unknown here, although it is
// a valid mode for STR_Mode.
TEST(VLString, AnalogConversionKinds)
{
    struct Row { int kind; const char* text; };
    const Row rows[] = {{0, ""}, {1, "Normierter Wert"}, {2, "Abstich bzgl. ROK"},
                        {3, "unbekannte Umrechnungsart"}, {255, "unbekannte Umrechnungsart"}};
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_ModeAI(quint8(r.kind))), r.text) << "kind " << r.kind;
}

// The status is a full 32-bit value. The row 256 + 5 would look like status 5 if the function
// narrowed it to a byte, and the negative rows must reach the fallback as well.
TEST(VLString, RecordingStatus)
{
    struct Row { qint32 status; const char* text; };
    const Row rows[] = {
        {0, "undefiniert"},        {1, "nicht programmiert"}, {3, "Strg. programmiert"},
        {5, "Aufzeichnung läuft"}, {7, "Aufzeichn. beendet"}, {8, "Status unbekannt"},
        {-1, "Status unbekannt"},  {INT_MIN, "Status unbekannt"}, {256 + 5, "Status unbekannt"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_RecStatus(r.status)), r.text) << "status " << r.status;
}

// Probes and loggers number their events differently, so a code must be read with the function for
// its device: 18 is the end of a recording for a probe but an interruption for a WDL, whose end is
// 19. Code 0 is no event and stays empty in both.
TEST(VLString, EventActions)
{
    struct Row { int code; const char* probe; const char* wdl; };
    const Row rows[] = {
        {0, "", ""},
        {16, "Aufzeichnung gestartet", "Aufzeichnung gestartet"},
        {17, "Aufzeichnung unterbrochen", "Neustart nach Systemausfall"},
        {18, "Aufzeichnung beendet", "Aufzeichnung unterbrochen"},
        {19, "unbekannte Aktion", "Aufzeichnung beendet"},
        {20, "unbekannte Aktion", "unbekannte Aktion"},
        // Templates come back unformatted.
        {67, "Abstich RWSp=%.2fm eingestellt", "unbekannte Aktion"},
        {113, "Alarmfunktion für %s gelöscht", "unbekannte Aktion"},
        {122, "Einstellung Alarmausgang: Pulsierend (Dauer: %dms)", "unbekannte Aktion"},
        {225, "Sonde: Modul-Zusammensetzung rekonstruiert", "unbekannte Aktion"},
        {226, "Sonde: Modul-Zusammensetzung rekonstruiert", "unbekannte Aktion"},
        {227, "unbekannte Aktion", "unbekannte Aktion"},
        {255, "unbekannte Aktion", "unbekannte Aktion"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(S(STR_Action(quint16(r.code))), r.probe) << "code " << r.code;
        EXPECT_EQ(S(STR_ActionWDL(quint8(r.code))), r.wdl) << "code " << r.code;
    }
    // The probe code is 16 bits wide: 256 + 16 is no start.
    EXPECT_EQ(S(STR_Action(256 + 16)), "unbekannte Aktion");
}

// A port index counts from 0 while the name counts from 1, so 9 gives "COM10". Only 0 to 15 have a
// name. INT_MAX would overflow if one were added before the range is checked.
TEST(VLString, PortsAndFileErrors)
{
    struct PortRow { int index; const char* text; };
    const PortRow ports[] = {{-1, ""}, {0, "COM1"}, {9, "COM10"}, {15, "COM16"}, {16, ""}, {INT_MAX, ""}};
    for (const PortRow& r : ports)
        EXPECT_EQ(S(STR_Port(r.index)), r.text) << "port " << r.index;

    struct IoRow { int error; const char* text; };
    // Errors 100 to 105 have their own text; 99 and 106 are the neighbours that must already fall
    // back to the general one, as must 0.
    const IoRow errors[] = {
        {100, "Lesefehler"}, {101, "Schreibfehler"}, {102, "Datei nicht zugewiesen"},
        {103, "Datei nicht geoeffnet"}, {104, "Datei nicht fuer Eingabe geoeffnet"},
        {105, "Datei nicht fuer Ausgabe geoeffnet"}, {0, "allgemeiner Ein/Ausgabe Fehler"},
        {99, "allgemeiner Ein/Ausgabe Fehler"}, {106, "allgemeiner Ein/Ausgabe Fehler"},
    };
    for (const IoRow& r : errors)
        EXPECT_EQ(S(STR_IOError(r.error)), r.text) << "error " << r.error;
}

// The width is a minimum that is filled with leading zeros. A value of 0 has no digits of its own,
// so width 0 leaves the text empty and width 3 gives "000". Width 40 puts eight zeros before the
// 32 digits, so the result may be longer than the type is wide.
TEST(VLString, BinaryDigits)
{
    struct Row { quint32 value; int width; const char* text; };
    const Row rows[] = {
        {5, 8, "00000101"},
        {0, 0, ""},
        {0, 3, "000"},
        {255, 4, "11111111"},  // never cut to the width
        {1, 1, "1"},
        {0x80000000u, 0, "10000000000000000000000000000000"},
        {0xFFFFFFFFu, 40, "0000000011111111111111111111111111111111"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_UInt32ToBin(r.value, quint8(r.width))), r.text) << r.value << "/" << r.width;
}

// Parts that are zero are left out, and days, hours and minutes each bring a trailing blank, so 60
// gives "1 Min. " with the blank at the end. For 90061 the split is 86400 + 3600 + 60 + 1, one of
// each unit. Zero and negative durations both give "0 s".
TEST(VLString, DurationTexts)
{
    struct Row { int seconds; const char* text; };
    const Row rows[] = {
        {0, "0 s"},
        {-5, "0 s"},
        {INT_MIN, "0 s"},
        {1, "1 s"},
        {59, "59 s"},
        {60, "1 Min. "},
        {61, "1 Min. 1 s"},
        {3600, "1 Std. "},
        {86400, "1 Tg. "},
        {86401, "1 Tg. 1 s"},
        {90061, "1 Tg. 1 Std. 1 Min. 1 s"},
        {1209600, "14 Tg. "},
        {INT_MAX, "24855 Tg. 3 Std. 14 Min. 7 s"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(GetDeltaStr(r.seconds)), r.text) << r.seconds;
}

// Each function replaces every occurrence of its character and leaves the other one alone. A text
// with a thousands separator therefore ends up with two equal marks, as "1.234,5" becoming
// "1,234,5" shows.
TEST(VLString, DecimalSeparatorSwaps)
{
    struct Row { const char* text; const char* pointToComma; const char* commaToPoint; };
    const Row rows[] = {{"", "", ""}, {"1.234,5", "1,234,5", "1.234.5"}, {"abc", "abc", "abc"}, {"..,", ",,,", "..."}};
    for (const Row& r : rows) {
        EXPECT_EQ(S(STR_PointToComma(QString::fromUtf8(r.text))), r.pointToComma) << r.text;
        EXPECT_EQ(S(STR_CommaToPoint(QString::fromUtf8(r.text))), r.commaToPoint) << r.text;
    }
}

// Alignment 0 puts the fill behind the text, 1 and 2 put it in front. Length 0 switches the
// function off, whereas a negative length gives an empty text. The fill is appended whole until
// the length is reached: "abc" grows by "xy" to 5, is still below 6, and ends at 7 characters.
TEST(VLString, AlignFields)
{
    struct Row { const char* text; int align; int length; const char* fill; const char* result; };
    const Row rows[] = {
        {"abc", 1, 5, "0", "00abc"},
        {"abc", 0, 5, "0", "abc00"},
        {"abc", 2, 5, " ", "  abc"},
        {"abcdef", 0, 4, "0", "abcd"},
        {"abcdef", 1, 4, "0", "abcd"},  // cut keeps the start whatever the alignment
        {"abcdef", 1, 0, "0", "abcdef"},
        {"abc", 1, 3, "0", "abc"},
        {"abc", 1, 5, "", "abc"},       // nothing to fill with
        {"abc", 0, 6, "xy", "abcxyxy"}, // a long fill overshoots
        {"", 1, 2, "0", "00"},
        {"abc", 1, -1, "0", ""},        // a negative length cuts everything
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_Align(QString::fromUtf8(r.text), r.align, r.length, QString::fromUtf8(r.fill))), r.result)
            << r.text << "/" << r.align << "/" << r.length << "/" << r.fill;
}

// The alignment names the side on which the text stands, so saRight fills in front and saLeft
// behind. Unlike STR_Align, a text longer than the field is returned unchanged, and so is one with
// a negative length.
TEST(VLString, ExpandFields)
{
    struct Row { const char* text; int length; TStrAlignment align; char fill; const char* result; };
    const Row rows[] = {
        {"7", 3, saRight, '0', "007"},
        {"7", 3, saLeft, '0', "700"},
        {"7", 3, saNone, '0', "7"},
        {"12345", 3, saLeft, '0', "12345"},  // never cut
        {"12345", 3, saRight, '0', "12345"},
        {"", 2, saLeft, '*', "**"},
        {"ab", -4, saRight, '0', "ab"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_Expand(QString::fromUtf8(r.text), r.length, r.align, QChar(r.fill))), r.result)
            << r.text << "/" << r.length << "/" << int(r.align);
}

// The second letter selects the family name and the hex digits behind it are the serial number: in
// "PP12AB01" the digits 12AB give 4779. The family M takes three digits, so "PM123400" uses 123
// and gives 291. Digits that cannot be read count as 0, and the number is shown even without a
// family.
TEST(VLString, ProbeDisplayNames)
{
    struct Row { const char* id; const char* name; };
    const Row rows[] = {
        {"PP12AB01", "VLP #4779"},
        {"PB00FF00", "KESTRO #255"},
        {"PIabcd00", "VLI #43981"},
        {"PL000100", "VLL #1"},
        {"PM123400", "WDL #291"},  // three digits for the logger
        {"PU0010", "KORVAN #16"},
        {"PX0010", "16"},          // no family, the serial alone
        {"Pp0010", "16"},          // the family letter is case-sensitive
        {"PP12G401", "VLP #0"},    // not hexadecimal
        {"PP-12301", "VLP #0"},
        {"PP 12301", "VLP #0"},
        {"PP12", "VLP #18"},       // short: what there is
        {"PP", "VLP #0"},
        {"P", "0"},
        {"", "0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(STR_Prb(QString::fromUtf8(r.id))), r.name) << r.id;
}

// The numbers are joined as they are, with no limit of 255 and with their sign, which matches what
// STR_SplitIP accepts.
TEST(VLString, JoinAddress)
{
    EXPECT_EQ(S(STR_IP(192, 168, 0, 1)), "192.168.0.1");
    EXPECT_EQ(S(STR_IP(300, 1, 2, 3)), "300.1.2.3");
    EXPECT_EQ(S(STR_IP(-1, 0, 0, INT_MIN)), "-1.0.0.-2147483648");
}

// The text is split at the first three dots and each part must be a whole decimal number that fits
// an int. The outputs are written only after all four parts are valid, so "1.2.3.x" leaves even
// the first three untouched. 4294967297 is 2^32 + 1 and would pass as 1 if it were allowed to
// wrap.
TEST(VLString, SplitAddressReportsMalformedText)
{
    struct Row { const char* text; bool ok; int a, b, c, d; };
    // A marker that none of the accepted rows produces, so an output that was written by mistake
    // shows up.
    constexpr int U = -77;  // outputs untouched
    const Row rows[] = {
        {"192.168.0.1", true, 192, 168, 0, 1},
        {"300.1.2.3", true, 300, 1, 2, 3},  // no range check
        {"-1.+2.3.4", true, -1, 2, 3, 4},
        {"10. 0.0.1", true, 10, 0, 0, 1},
        {"10.0.0", false, U, U, U, U},
        {"10.0.0.", false, U, U, U, U},
        {"1.2.3.4.5", false, U, U, U, U},  // the rest is the fourth number
        {"1..2.3", false, U, U, U, U},
        {"a.b.c.d", false, U, U, U, U},
        {"1.2.3.x", false, U, U, U, U},
        {"0x10.0.0.1", false, U, U, U, U},
        {"4294967297.0.0.1", false, U, U, U, U},
        {"", false, U, U, U, U},
        {"...", false, U, U, U, U},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        int a = U, b = U, c = U, d = U;
        EXPECT_EQ(STR_SplitIP(QString::fromUtf8(r.text), a, b, c, d), r.ok);
        EXPECT_EQ(a, r.a);
        EXPECT_EQ(b, r.b);
        EXPECT_EQ(c, r.c);
        EXPECT_EQ(d, r.d);
    }
}

TEST(VLString, SplitAddressOfRandomAndTruncatedText)
{
    const QString full = QStringLiteral("192.168.100.200");
    // The full address has 15 characters. The cut at 12 ends in a dot and leaves the fourth number
    // empty; the cut at 13 ends in its first digit and is complete.
    for (qsizetype n = 0; n <= full.size(); ++n) {
        int a = 0, b = 0, c = 0, d = 0;
        const bool ok = STR_SplitIP(full.left(n), a, b, c, d);
        // Only the whole address and the cuts inside its last number are addresses.
        EXPECT_EQ(ok, n > 12) << n;
    }
    // The fixed seed makes a failing text come back on the next run.
    QRandomGenerator rng(20240611);
    const char alphabet[] = "0123456789..-+ x";
    // Most random texts are refused, which is fine: the checks apply to the accepted ones, and the
    // rest only have to return.
    for (int i = 0; i < 5000; ++i) {
        QString text;
        const int len = rng.bounded(20);
        // The bound leaves out the terminating zero of the array, which sizeof counts.
        for (int k = 0; k < len; ++k)
            text += QChar(alphabet[rng.bounded(int(sizeof alphabet - 1))]);
        int a = 0, b = 0, c = 0, d = 0;
        if (STR_SplitIP(text, a, b, c, d)) {
            int a2 = 1, b2 = 1, c2 = 1, d2 = 1;
            ASSERT_TRUE(STR_SplitIP(STR_IP(a, b, c, d), a2, b2, c2, d2)) << S(text);
            EXPECT_EQ(STR_IP(a, b, c, d), STR_IP(a2, b2, c2, d2)) << S(text);
            EXPECT_EQ(text.count(u'.'), 3) << S(text);
        }
    }
}
