// The value of one channel of one probe-family record in a level mode and unit, or the
// reason why there is none: the one value chain that every probe-family export and the
// probe-family value table compute through. Each caller maps the reasons to its own
// texts (TVLValueTextsQDL), so that no caller keeps a value chain of its own.
#pragma once

#include <QString>
#include <array>
#include <initializer_list>
#include <utility>

#include "VLDecl.h"

class TParamSet;
class TSensor;
class TVLTarget;
class TVLTOCSectionList;

enum class TVLValueStatusQDL : quint8 {
    Ok,             // a value
    RawError,       // no measurement: the no-value word (65520 and above) or a broken current loop
    NoReference,    // the mode needs a reference the device file does not define
    NoSection,      // depth-to-water sections are used and none is in force at the record's time
    ParamError,     // the parameters of the analog input are in error
    NotDepthInput,  // depth to water asked of an analog input that is not shown as depth to water
    NoOutput,       // the channel's kind, or the mode asked for, gives no value
    BadAngle,       // an inclination of 90 degrees or more: no length along the column to correct by
};
constexpr int VALUE_STATUS_COUNT_QDL = 8;

// The mode of an analog input that gives its electrical value (milliamperes, volts).
constexpr quint8 AI_MODE_ELECTRICAL = MODE_ID_BASE;
// A mode that asks for no value: kinds an export has no column value for.
constexpr quint8 VALUE_MODE_NO_OUTPUT = 0xFF;

// What a value is asked in. Every channel but an analog input: the level mode (0 plain,
// 1 relative to ONE, 2 depth below top of casing, 3 depth below ground, 4 level above sea
// datum) and the unit of the result. An analog input: 0 the end value (its base value
// scaled into the alias range), 1 the end value relative to ONE, 2 the end value as
// depth to water, 5 the electrical value in iUnitID; modes 0-2 do not use iUnitID.
struct TVLValueAskQDL {
    quint8 iMode = MODE_ID_NONE;
    quint8 iUnitID = 0;
};

struct TVLValueQDL {
    TVLValueStatusQDL Status = TVLValueStatusQDL::NoOutput;
    // The value when Status is Ok. With RawError it holds what the chain makes of a word
    // that carries no value (its sensor value read as 0), for a format that writes it.
    double dValue = 0;
    bool IsOk() const { return Status == TVLValueStatusQDL::Ok; }
};

// The per-kind choices of an export's options (the text, spreadsheet, Hydra and Lmx
// exports all have them): the mode and unit of pressure and level channels, the unit of
// each further kind, the mode of analog inputs and their electrical units.
struct TVLValueUnitsQDL {
    quint8 PrsMode = MODE_ID_NONE;
    quint8 PrsUnit = UNIT_ID_LVL_M;
    quint8 TmpUnit = UNIT_ID_TMP_C;
    quint8 CndUnit = UNIT_ID_CND_US;
    quint8 PhvUnit = UNIT_ID_PHV_PH;
    quint8 RdxUnit = UNIT_ID_VLT_MV;
    quint8 AIMode = MODE_ID_NONE;
    quint8 ADIUnit = UNIT_ID_AMP_MA;  // current inputs (0-20 mA, 4-20 mA)
    quint8 ADVUnit = UNIT_ID_VLT_V;   // the voltage input

    // The ask for a channel of the export. Pressure modes other than 0, 2, 3 and 4,
    // analog modes other than 0, 1, 2 and 5 (values the options dialogs never store)
    // and kinds without a value column (voltage, digital input, unknown) ask for none.
    TVLValueAskQDL Ask(const TSensor& sensor) const;
};

// Which channels an inclined installation corrects (value divided by the cosine of the
// angle, in every mode but the level above sea datum).
enum class TVLAngleRuleQDL {
    PrsSensors,    // pressure, absolute pressure and level channels: the exports
    LevelSensors,  // pressure and level channels, not absolute pressure: the value table
};

class TVLValueEvalQDL {
public:
    explicit TVLValueEvalQDL(const TVLTarget& target);

    // Modes 2 to 4 take ONE and TWO from the depth-to-water section in force at the
    // record's time instead of from the channel's parameters; nullptr (the default)
    // takes the parameters. The list is not owned.
    void SetSections(const TVLTOCSectionList* list) { fSections = list; }
    const TVLTOCSectionList* Sections() const { return fSections; }
    void SetAngleRule(TVLAngleRuleQDL rule) { fAngleRule = rule; }

    // The value of the channel for one raw word of a record of time (bit 31 is ignored).
    // The reference parameters are the channel's read-side parameters unless params is
    // given (base values and angle; a table column keeps its own): they are converted to
    // the unit asked for on a copy, so nothing of the channel's settings changes but its
    // error mark, which the sensor conversion sets as always.
    TVLValueQDL Value(TSensor& sensor, quint16 raw, quint32 time, const TVLValueAskQDL& ask,
                      const TParamSet* params = nullptr) const;

private:
    TVLValueQDL analogValue(TSensor& sensor, double base, const TVLValueAskQDL& ask, const TParamSet& params) const;
    TVLValueQDL levelValue(TSensor& sensor, double base, quint32 time, const TVLValueAskQDL& ask,
                           const TParamSet& params) const;
    bool angleApplies(const TSensor& sensor, quint8 mode) const;

    const TVLTarget& fTarget;
    const TVLTOCSectionList* fSections = nullptr;
    TVLAngleRuleQDL fAngleRule = TVLAngleRuleQDL::PrsSensors;
};

// The texts a caller writes in place of a value, one per status; a status without a
// text of its own gives the empty text.
class TVLValueTextsQDL {
public:
    TVLValueTextsQDL() = default;
    TVLValueTextsQDL(std::initializer_list<std::pair<TVLValueStatusQDL, QString>> texts);
    void Set(TVLValueStatusQDL status, const QString& text) { fTexts[size_t(status)] = text; }
    const QString& Text(TVLValueStatusQDL status) const { return fTexts[size_t(status)]; }

private:
    std::array<QString, VALUE_STATUS_COUNT_QDL> fTexts;
};
