/*
 * Tests the parser for style files and the TVLStyles list that loads, selects and applies them.
 * The parser tests work on byte arrays alone and cover valid, broken, cut and random input. The
 * StylesTest fixture writes real files into a test home, scripts the message service and gives
 * TVLStyles a fake engine, so a test can compare the list, the applied styles and the shown error
 * boxes. A choice runs from index to file, parser and engine, and a failure on that path must keep
 * the current style.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "VLMessageService.h"
#include "VLStyles.h"
#include "VLTestHome.h"

namespace {
// Holds one example of each kind of line: comment, header field, colour with and without a group,
// blank line and style sheet. The mixed case in 7F7f7f and the CRLF line ends are intended. The
// truncation test relies on Name standing before Base.
const QByteArray kCarbon =
    "VLSTYLE 1\r\n"
    "# dark theme for the field laptop\r\n"
    "Name=Carbon\r\n"
    "Base=Fusion\r\n"
    "Author=Velmora\r\n"
    "Color.Window=#353535\r\n"
    "Color.Disabled.WindowText=#7F7f7f\r\n"
    "\r\n"
    "StyleSheet:\r\n"
    "QToolTip { color: #ffffff; }\r\n";

// Builds the smallest valid style, with plain LF line ends in contrast to kCarbon. The first
// literal is wrapped in QByteArray because two char pointers cannot be added.
QByteArray styleNamed(const char* name, const char* base = "Fusion")
{
    return QByteArray("VLSTYLE 1\nName=") + name + "\nBase=" + base + "\n";
}

// Stands in for the real engine and records the name of each applied style in order, with
// "<default>" for the built-in one.
class FakeEngine : public IVLStyleEngine {
public:
    bool Apply(const TVLStyleFile& s) override
    {
        // Returns before recording, so a refused style leaves no trace in applied. The base name
        // is valid for the parser, which lets a test reach a failure in the engine itself.
        if (s.Base == u"Broken")
            return false;
        applied.append(s.Name);
        return true;
    }
    void ApplyDefault() override { applied.append(QStringLiteral("<default>")); }
    // Carbon is also the name used for style files in the tests, so this list overlaps with them
    // on purpose; Harbour is the one that is new.
    QStringList RegisteredStyles() const override { return {QStringLiteral("Carbon"), QStringLiteral("Harbour")}; }
    QStringList applied;
};

class StylesTest : public ::testing::Test {
protected:
    StylesTest() : scope(&messages) {}
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = home.Root() + QStringLiteral("/styles/") + name;
        TVLTestHome::WriteFile(path, bytes);
        return path;
    }
    QString folder() const { return home.Root() + QStringLiteral("/styles"); }

    // The order of these members matters. The scope takes the address of messages and styles takes
    // the address of engine, so each must be declared after the object it points to; destruction
    // in reverse order then removes the user before the object.
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope;
    FakeEngine engine;
    TVLStyles styles{&engine};
};
}  // namespace

// A colour without a group applies to sgAll. Line ends are stripped from the header values but
// kept in the style sheet, which is taken over as it stands after its heading.
TEST(VLStyleParse, ReadsEveryPartOfAStyleFile)
{
    TVLStyleFile s;
    QString error;
    ASSERT_TRUE(VLStyle_Parse(kCarbon, s, &error)) << qPrintable(error);
    EXPECT_EQ(s.Name, QStringLiteral("Carbon"));
    EXPECT_EQ(s.Base, QStringLiteral("Fusion"));
    EXPECT_EQ(s.Author, QStringLiteral("Velmora"));
    ASSERT_EQ(s.Colors.size(), 2);
    // The outer parentheses are needed because the preprocessor would split the braced list at its
    // commas into several macro arguments.
    EXPECT_EQ(s.Colors.at(0), (TVLStyleColor{sgAll, QStringLiteral("Window"), 0x353535}));
    EXPECT_EQ(s.Colors.at(1), (TVLStyleColor{sgDisabled, QStringLiteral("WindowText"), 0x7F7F7F}));
    EXPECT_EQ(s.StyleSheet, QStringLiteral("QToolTip { color: #ffffff; }\r\n"));
}

// Each row breaks one rule, among them a wrong or absent version line, a doubled or empty name, an
// unknown key, a malformed colour, an unknown role or group, and bytes that are not UTF-8.
TEST(VLStyleParse, BrokenFilesAreRefused)
{
    const char* rows[] = {
        "",
        "VLSTYLE 2\nName=a\nBase=Fusion\n",
        "Name=a\nBase=Fusion\n",
        "VLSTYLE 1\nBase=Fusion\n",
        "VLSTYLE 1\nName=\nBase=Fusion\n",
        "VLSTYLE 1\nName=a\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nName=b\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColour=#000000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColor.Window=#00000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColor.Window=#GG0000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColor.Window=000000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColor.NoRole=#000000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColor.Normal.Window=#000000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\nColor.Active.Window.x=#000000\n",
        "VLSTYLE 1\nName=a\nBase=Fusion\njust text\n",
        "VLSTYLE 1\nName=\xFF\xFE\nBase=Fusion\n",
    };
    for (const char* r : rows) {
        TVLStyleFile s;
        // The old name proves that a failed parse also clears the result, so a caller cannot go on
        // with values from an earlier file.
        s.Name = QStringLiteral("stale");
        EXPECT_FALSE(VLStyle_Parse(QByteArray(r), s)) << r;
        EXPECT_TRUE(s.Name.isEmpty()) << r;
    }
    TVLStyleFile big;
    // The header is complete, so what is left to refuse is the size: the style sheet alone has
    // 1048576 bytes.
    EXPECT_FALSE(VLStyle_Parse(styleNamed("big") + QByteArray("StyleSheet:\n") + QByteArray(1 << 20, 'x'), big));
}

TEST(VLStyleParse, TruncatedAndRandomInputNeverReadsOutOfBounds)
{
    for (qsizetype n = 0; n <= kCarbon.size(); ++n) {
        TVLStyleFile s;
        const bool ok = VLStyle_Parse(kCarbon.left(n), s);
        // A cut before the base style has a value is broken; later cuts may still be a
        // (different) style, or a broken colour, but always one of the two.
        if (n < kCarbon.indexOf("Base=") + 6) {
            EXPECT_FALSE(ok) << n;
        }
        if (ok) {
            // The name stands before the base in kCarbon, so a cut that is long enough to be
            // accepted already contains it in full.
            EXPECT_EQ(s.Name, QStringLiteral("Carbon")) << n;
        }
    }
    QRandomGenerator rng(20240305);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes = kCarbon;
        for (int k = 0; k < 4; ++k)
            bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
        TVLStyleFile s;
        // The result is ignored because a changed byte may or may not spoil the file. What counts
        // is that the call returns without a crash.
        VLStyle_Parse(bytes, s);
        QByteArray noise(int(rng.bounded(200)), '\0');
        for (char& c : noise)
            c = char(rng.bounded(256));
        // The valid first line takes the noise past the version check and into the line parser.
        // The noise may be empty.
        VLStyle_Parse("VLSTYLE 1\n" + noise, s);
    }
    TVLStyleFile whole;
    // Without this check, a parser that refused everything would pass the loops above.
    EXPECT_TRUE(VLStyle_Parse(kCarbon, whole));
}

// The file names start with letters so that their order is known and a_carbon.vsf is the first
// Carbon. The broken file, the other extension and the subfolder are skipped without a message.
// Index 0 is the built-in style, whose file entry is an empty string, so names and files share
// their indexes.
TEST_F(StylesTest, OneNameIsListedOnceWithTheFirstFile)
{
    const QString a = file(QStringLiteral("a_carbon.vsf"), styleNamed("Carbon"));
    file(QStringLiteral("b_carbon_again.VSF"), styleNamed("Carbon", "Windows"));
    const QString harbour = file(QStringLiteral("c_harbour.vsf"), styleNamed("Harbour"));
    file(QStringLiteral("d_broken.vsf"), "VLSTYLE 1\nName=Broken\n");
    file(QStringLiteral("e_other.txt"), styleNamed("Text"));
    file(QStringLiteral("sub/f_nested.vsf"), styleNamed("Nested"));
    styles.LoadStylesFromFiles(folder());
    EXPECT_EQ(styles.Styles(), (QStringList{QStringLiteral("Windows Standard"), QStringLiteral("Carbon"), QStringLiteral("Harbour")}));
    EXPECT_EQ(styles.Files(), (QStringList{QString(), a, harbour}));
    EXPECT_TRUE(messages.Shown.isEmpty());
}

// A folder that does not exist is no error. An index outside the list gives an empty string from
// both getters.
TEST_F(StylesTest, MissingFolderLeavesTheBuiltInStyleOnly)
{
    styles.LoadStylesFromFiles(home.Root() + QStringLiteral("/no/such/folder"));
    EXPECT_EQ(styles.Count(), 1);
    EXPECT_EQ(styles.GetStyleByIndex(0), QStringLiteral("Windows Standard"));
    EXPECT_EQ(styles.GetFileByIndex(0), QString());
    EXPECT_EQ(styles.GetStyleByIndex(1), QString());
    EXPECT_EQ(styles.GetFileByIndex(-1), QString());
}

TEST_F(StylesTest, SetStyleByIndexOutsideTheListDoesNothing)
{
    file(QStringLiteral("carbon.vsf"), styleNamed("Carbon"));
    styles.LoadStylesFromFiles(folder());
    styles.SetStyleByIndex(-1);
    // Count() is the first index past the end, the nearest value that must be ignored.
    styles.SetStyleByIndex(styles.Count());
    EXPECT_TRUE(engine.applied.isEmpty());
    styles.SetStyleByIndex(1);
    EXPECT_EQ(styles.ActiveStyle().Name, QStringLiteral("Carbon"));
    styles.SetStyleByIndex(0);
    EXPECT_EQ(engine.applied, (QStringList{QStringLiteral("Carbon"), QStringLiteral("<default>")}));
    EXPECT_EQ(styles.ActiveStyle().Name, QStringLiteral("Windows Standard"));
    EXPECT_TRUE(styles.ActiveFile().isEmpty());
}

// Registered styles extend the list of names but not the list of files, so from here on Files is
// shorter than Styles. Carbon is already known from its file and is not added twice.
TEST_F(StylesTest, RegisteredStylesAreAppendedWithoutFiles)
{
    file(QStringLiteral("carbon.vsf"), styleNamed("Carbon"));
    styles.LoadStylesFromFiles(folder());
    styles.LoadRegisteredStyles();
    EXPECT_EQ(styles.Styles(), (QStringList{QStringLiteral("Windows Standard"), QStringLiteral("Carbon"), QStringLiteral("Harbour")}));
    EXPECT_EQ(styles.Files().size(), 2);
    styles.SetStyleByIndex(2);  // no file: the built-in style
    EXPECT_EQ(engine.applied, QStringList{QStringLiteral("<default>")});
}

// The three rows fail at different stages: the file is absent, its text is invalid, or the engine
// refuses it. Only the first two add a reason to the message. Each must show exactly one error box
// and leave the active file and style as they were.
TEST_F(StylesTest, ErrorsShowTheGermanBoxAndKeepTheCurrentStyle)
{
    const QString good = file(QStringLiteral("carbon.vsf"), styleNamed("Carbon"));
    styles.SetStyleFromFile(good);
    // The loop compares against this state, so going on without it would make its checks
    // meaningless.
    ASSERT_EQ(styles.ActiveFile(), good);

    const QString missing = home.Root() + QStringLiteral("/styles/gone.vsf");
    const QString broken = file(QStringLiteral("broken.vsf"), "VLSTYLE 1\nName=Broken\nBase=Fusion\nColor.Window=red\n");
    const QString refused = file(QStringLiteral("refused.vsf"), styleNamed("Refused", "Broken"));
    struct Row { QString file; QString text; };
    const Row rows[] = {
        {missing, QStringLiteral("Fehler bei Setzen von Style\n\r") + missing + QStringLiteral("\r\nDatei nicht gefunden !")},
        {broken, QStringLiteral("Fehler bei Setzen von Style\n\r") + broken + QString::fromUtf8("\r\nDie Datei ist ungültig !")},
        {refused, QStringLiteral("Fehler bei Setzen von Style\n\r") + refused},
    };
    for (const Row& r : rows) {
        messages.Shown.clear();
        styles.SetStyleFromFile(r.file);
        // Stops the test here because first() must not be called on an empty list.
        ASSERT_EQ(messages.Shown.size(), 1) << qPrintable(r.file);
        EXPECT_EQ(messages.Shown.first().Text, r.text);
        EXPECT_EQ(messages.Shown.first().Type, mtError);
        EXPECT_EQ(messages.Shown.first().Buttons, TMsgDlgButtons{mbOK});
        EXPECT_EQ(styles.ActiveFile(), good);
        EXPECT_EQ(styles.ActiveStyle().Name, QStringLiteral("Carbon"));
    }
    // Holds only the first successful style: nothing was applied again to restore it after a
    // failure.
    EXPECT_EQ(engine.applied, QStringList{QStringLiteral("Carbon")});

    messages.Shown.clear();
    // An empty file name selects the built-in style and is not treated as a missing file.
    styles.SetStyleFromFile(QString());
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_EQ(styles.ActiveStyle().Name, QStringLiteral("Windows Standard"));
}
