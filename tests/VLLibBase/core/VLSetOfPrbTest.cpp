/*
 * Checks the tables behind the unit selection lists. For each sensor kind one function appends the
 * unit names, a second turns a list position into a unit code and a third turns the code back into
 * a position. The three must stay in step, since a name picked from the list is stored by its
 * position; a sweep over the full 8-bit range of kinds and positions compares them.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <string>

#include "VLSetOfPrb.h"
#include "VLString.h"

TEST(VLSetOfPrb, UnitListsOfEachKindAreAppended)
{
    struct Row { int kind; int size; const char* first; const char* last; };
    const Row rows[] = {
        {16, 18, "Pa", "mi"}, {17, 18, "Pa", "mi"}, {32, 12, "1/10 mm", "mi"}, {48, 12, "x0.001 C", "F"},
        {64, 5, "nS/cm", "mS/cm"}, {80, 4, "x0.001 pH", "pH"}, {96, 5, "mV", "KV"}, {208, 5, "mV", "KV"},
        {232, 5, "mV", "KV"}, {224, 4, "uA", "KA"}, {225, 4, "uA", "KA"}, {240, 0, "", ""}, {0, 0, "", ""},
        {255, 0, "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind);
        QStringList list{QStringLiteral("kept")};
        SET_UnitOfSensor(quint8(r.kind), list);
        // The extra one is the entry already in the list, which must survive. The assertion is
        // fatal, so a list that came out too short is not indexed below.
        ASSERT_EQ(list.size(), r.size + 1);
        EXPECT_EQ(list.first().toStdString(), "kept");
        if (r.size > 0) {
            EXPECT_EQ(list.at(1).toStdString(), r.first);
            EXPECT_EQ(list.last().toStdString(), r.last);
        }
    }
}

TEST(VLSetOfPrb, PositionsAndUnitCodes)
{
    // The fields are int and are cast at the call, because a quint8 streamed into a failure
    // message would print as a character.
    struct Row { int kind; int position; int unit; };
    // Position -> unit.
    const Row toUnit[] = {
        {16, 0, 16}, {16, 5, 21}, {16, 6, 32}, {17, 17, 43},
        {16, 18, 0}, {32, 12, 0}, {16, 255, 0},  // beyond the list: no unit, not an invented code
        {32, 0, 32}, {48, 11, 59}, {64, 4, 68}, {80, 3, 83}, {96, 4, 149}, {225, 3, 155},
        {240, 0, 0}, {0, 0, 0},
    };
    for (const Row& r : toUnit)
        EXPECT_EQ(SET_UnitIDOfSensor(quint8(r.kind), quint8(r.position)), r.unit)
            << "kind " << r.kind << " position " << r.position;
    // Unit -> position.
    const Row toPosition[] = {
        {16, 0, 16}, {16, 5, 21}, {16, 6, 32}, {17, 17, 43},
        {48, 0, 80},  // not a temperature
        {32, 0, 16},  // a level list offers no pressure
        {48, 11, 59}, {208, 2, 147}, {224, 1, 153}, {240, 0, 245}, {0, 0, 0},
    };
    for (const Row& r : toPosition)
        EXPECT_EQ(SET_IndexOfUnitID(quint8(r.kind), quint8(r.unit)), r.position)
            << "kind " << r.kind << " unit " << r.unit;
}

TEST(VLSetOfPrb, ListPositionsAndUnitCodesAgreeForEveryKind)
{
    for (int kind = 0; kind < 256; ++kind) {
        QStringList list;
        SET_UnitOfSensor(quint8(kind), list);
        for (int pos = 0; pos < 256; ++pos) {
            const quint8 unit = SET_UnitIDOfSensor(quint8(kind), quint8(pos));
            // Position 0 also serves as the answer for a foreign unit, so only positions inside
            // the list can be checked for the way back.
            if (pos < list.size()) {
                EXPECT_EQ(STR_Unit(unit), list.at(pos)) << "kind " << kind << " position " << pos;
                EXPECT_EQ(SET_IndexOfUnitID(quint8(kind), unit), pos) << "kind " << kind << " position " << pos;
            } else {
                EXPECT_EQ(unit, 0) << "kind " << kind << " position " << pos;
            }
        }
    }
}

TEST(VLSetOfPrb, TimeUnits)
{
    QStringList list{QStringLiteral("kept")};
    SET_UnitOfTimeLong(list);
    EXPECT_EQ(list.join(u'|').toStdString(), "kept|Sekunden|Minuten|Stunden|Tage");

    struct Row { int in; int out; };
    // The code is 245 plus the position in 8 bits, so 11 wraps to 0 and 255 to 244.
    const Row ids[] = {{0, 245}, {1, 246}, {3, 248}, {10, 255}, {11, 0}, {255, 244}};
    for (const Row& r : ids)
        EXPECT_EQ(SET_UnitIDOfTime(quint8(r.in)), r.out) << r.in;
    // Codes below the seconds give a position outside the list, so nothing is selected.
    const Row positions[] = {{245, 0}, {246, 1}, {248, 3}, {255, 10}, {244, 245}, {0, 245}, {36, 245}};
    for (const Row& r : positions)
        EXPECT_EQ(SET_IndexOfTimeUnitID(quint8(r.in)), r.out) << r.in;
}
