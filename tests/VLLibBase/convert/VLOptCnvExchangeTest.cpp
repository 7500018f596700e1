// The option records of the exchange-format exports: their defaults (the suite's export
// folder created), a load that keeps what is not stored or stored with the wrong type,
// and a round trip of every field under its own name.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "VLCnvDecl.h"
#include "VLOptCnvHpcQDL.h"
#include "VLOptCnvHpcWDL.h"
#include "VLOptCnvLmxQDL.h"
#include "VLSettings.h"
#include "VLTestHome.h"

namespace {

// Ties a record type to the two parts of its settings key and to two sample values. Both samples
// are filled by position, so their order must follow the record's field order.
struct THpcQDL {
    using Rec = TVLOptCnvHpcQDL;
    static constexpr const char* Kind = "HPC";
    static constexpr const char* Family = "QDL";
    static Rec Defaults(const QString& path) { return {true, false, path, false, 0, 0}; }
    // Differs from Defaults in every field, and the two numbers differ from each other, so a field
    // that is dropped or swapped on the way shows up.
    static Rec Changed() { return {false, true, QStringLiteral("/srv/Hydra Export/"), true, 5, 4}; }
};

struct TLmxQDL {
    using Rec = TVLOptCnvLmxQDL;
    static constexpr const char* Kind = "LMX";
    static constexpr const char* Family = "QDL";
    static Rec Defaults(const QString& path) { return {true, false, path, false, 0}; }
    // The escape puts a non-ASCII letter into the path, which must survive storing; the slash
    // after it ends the hex digits.
    static Rec Changed() { return {false, true, QStringLiteral("/srv/Transfer \xC4/"), true, 2}; }
};

struct THpcWDL {
    using Rec = TVLOptCnvHpcWDL;
    static constexpr const char* Kind = "HPC";
    static constexpr const char* Family = "WDL";
    static Rec Defaults(const QString& path) { return {true, false, path, 0}; }
    static Rec Changed() { return {false, true, QStringLiteral("/srv/Logger Hydra/"), 3}; }
};

template <class T>
class VLOptCnvExchange : public testing::Test {};

using TRecords = testing::Types<THpcQDL, TLmxQDL, THpcWDL>;
TYPED_TEST_SUITE(VLOptCnvExchange, TRecords);

TYPED_TEST(VLOptCnvExchange, DefaultsLoadAndRoundTrip)
{
    // Must exist before SetDefaults, which creates the export folder below this home's documents
    // folder.
    TVLTestHome home;
    const QString key = CNV_OptionsKey(QString::fromLatin1(TypeParam::Kind), QString::fromLatin1(TypeParam::Family));
    typename TypeParam::Rec d;
    SetDefaults(d);
    EXPECT_TRUE(d == TypeParam::Defaults(home.Documents() + QStringLiteral("/Velmora/Export/")));
    EXPECT_TRUE(QFileInfo(d.Path).isDir());

    TVLSettings s(key);
    s.WriteBool(QStringLiteral("Overwrite"), true);
    s.WriteString(QStringLiteral("FileAuto"), QStringLiteral("ja"));  // wrong type: absent
    // Starts from the defaults because the load only overwrites fields it finds stored with the
    // right type; here that leaves Overwrite alone to change.
    typename TypeParam::Rec loaded = d;
    LoadFromRegistry(key, loaded);
    typename TypeParam::Rec expected = d;
    expected.Overwrite = true;
    EXPECT_TRUE(loaded == expected);

    const typename TypeParam::Rec changed = TypeParam::Changed();
    ASSERT_TRUE(SaveToRegistry(key, changed));
    // Reads by literal name, since a wrong name used by both save and load would still pass the
    // round trip below.
    EXPECT_EQ(s.ReadString(QStringLiteral("Path"), QString()), changed.Path);
    EXPECT_EQ(s.ReadBool(QStringLiteral("FileAuto"), true), changed.FileAuto);
    typename TypeParam::Rec back;
    // Back to defaults first, so each changed value can only come from the store.
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_TRUE(back == changed);
}

}  // namespace
