// The settings-file dialect: exact bytes written, what survives a round trip, and
// that no input, however broken, gets past the tokenizer's bounds.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "VLTestSupport.h"
#include "VLXMLParser.h"

namespace {

// The buffer writes straight into out, so the bytes are complete once SaveToStream returns,
// without closing it. A save that writes nothing gives an empty array, which the test of the
// cancelled save relies on.
AnsiString Save(TVLXMLParser& xml)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    xml.SaveToStream(&buffer);
    return out;
}

// QBuffer takes a pointer to a QByteArray it may change, hence the copy of the const text.
// Exceptions of the parser pass through to the caller, which the tests of malformed input expect.
void Load(TVLXMLParser& xml, const AnsiString& text)
{
    AnsiString copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    xml.LoadFromStream(&buffer);
}

// A failed ASSERT_TRUE returns from this function but not from the calling test, and gtest allows
// it only in a function returning void. The file is flushed and closed when f goes out of scope,
// so a caller can load it at once.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Opened without the Text flag, so CR LF reaches the comparison unchanged on each platform. A file
// that cannot be opened gives an empty array, which then fails against the expected prolog.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The line break at its end belongs to the prolog: it is written even after
// SetCrLfInAsString(false), when the elements follow without breaks or indentation.
const AnsiString kProlog = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n";

}  // namespace

TEST(VLXMLParser, OptionsDocumentIsWrittenByteForByte)
{
    TVLXMLParser xml;
    xml.Root()->SetName("OPTIONS");
    xml.Root()->New()->SetName("APPLICATION");
    xml.Root()->SubItems(0)->Params().SetValues("TOCSection", "1");
    EXPECT_EQ(Save(xml), kProlog +
                             "  <OPTIONS>\r\n"
                             "    <APPLICATION TOCSection=\"1\"/>\r\n"
                             "  </OPTIONS>\r\n");

    xml.SetCrLfInAsString(false);
    EXPECT_EQ(Save(xml), kProlog + "<OPTIONS><APPLICATION TOCSection=\"1\"/></OPTIONS>");

    // Reading the written file and writing it again gives the same bytes.
    xml.SetCrLfInAsString(true);
    // The indentation the writer adds must not come back as text of OPTIONS, or the second save
    // would differ from the first.
    const AnsiString first = Save(xml);
    TVLXMLParser again;
    Load(again, first);
    EXPECT_EQ(Save(again), first);
}

// An element's own text goes before its children, on a line of its own one level deeper. With a
// text the element takes a start and an end tag even when it has no children, where an empty one
// is closed with "/>".
TEST(VLXMLParser, TextAndElementWithTextAndChildren)
{
    TVLXMLParser xml;
    xml.Root()->SetName("GRAPHIC");
    xml.Root()->SetText("Titel");
    TXMLItem* e = xml.Root()->New();
    e->SetName("ELEMENT");
    e->SetText("x");
    EXPECT_EQ(Save(xml), kProlog +
                             "  <GRAPHIC>\r\n"
                             "    Titel\r\n"
                             "    <ELEMENT>\r\n"
                             "      x\r\n"
                             "    </ELEMENT>\r\n"
                             "  </GRAPHIC>\r\n");
}

// Each row: the text of an element, its escaped form in the file. The same value is
// also an attribute and must come back unchanged from both places.
TEST(VLXMLParser, EscapingRoundTrips)
{
    const struct {
        AnsiString text;
        AnsiString escaped;
    } rows[] = {
        {"a<b&\"c\"", "a&lt;b&amp;&quot;c&quot;"},
        {"zwei\r\nZeilen", "zwei<br/>Zeilen"},
        {"Ende\r\n", "Ende<br/>"},
        {"\r\nAnfang", "<br/>Anfang"},
        {"leer\r\n\r\nzeile", "leer<br/><br/>zeile"},
        {"M\xFC" "ller", "M\xFC" "ller"},          // ISO-8859-1 as it is
        {"10 \x80", "10 &#8364;"},                  // the euro sign is not ISO-8859-1
        {"\x84" "Zitat\x93", "&#8222;Zitat&#8220;"},
        {"a  b", "a &#32;b"},                       // the reader merges blanks
        {" rand ", "&#32;rand&#32;"},              // and drops them at the edges
        {"tab\there", "tab&#9;here"},
        {"&lt;", "&amp;lt;"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(VLTest_Hex(row.text));
        // The escaping is checked on its own first, then through a whole save and load, so a
        // failure here points at StrToXML and one further down at the writer or the reader.
        EXPECT_EQ(StrToXML(row.text), row.escaped);
        TVLXMLParser xml;
        xml.Root()->SetName("R");
        TXMLItem* item = xml.Root()->New();
        item->SetName("T");
        item->SetText(row.text);
        item->Params().SetValues("v", row.text);
        const AnsiString file = Save(xml);
        TVLXMLParser back;
        Load(back, file);
        ASSERT_EQ(back.Root()->Count(), 1);
        EXPECT_EQ(back.Root()->SubItems(0)->Text(), row.text);
        EXPECT_EQ(back.Root()->SubItems(0)->Count(), 0);  // no "br" child
        EXPECT_EQ(back.Root()->SubItems(0)->Params().Values("v"), row.text);
        // Saving what was read must not escape twice: "&lt;" is written as "&amp;lt;", read back
        // as "&lt;" and has to give "&amp;lt;" again, not "&amp;amp;lt;".
        EXPECT_EQ(Save(back), file);
        // Every byte of the file is ISO-8859-1 text without C1 controls.
        for (char c : file)
            EXPECT_FALSE(static_cast<unsigned char>(c) >= 0x80 && static_cast<unsigned char>(c) <= 0x9F);
    }
}

TEST(VLXMLParser, ReadsEntitiesReferencesAndWindowsBytes)
{
    // Decimal 8364 and hexadecimal 20AC are the same euro sign, byte 0x80 in the code page, and
    // 252 is byte 0xFC. References that are not well formed stay in the text as written, so
    // "&#12a;" is not cut after the digits. Decoding runs once: "&amp;lt;" ends as "&lt;", not as
    // "<".
    const struct {
        AnsiString file;
        AnsiString text;
    } rows[] = {
        {"<A>a&lt;b&gt;c&quot;d&amp;e&apos;f</A>", "a<b>c\"d&e'f"},
        {"<A>&#8364; &#x20AC; &#252;</A>", "\x80 \x80 \xFC"},
        {"<A>\x80 \x9F</A>", "\x80 \x9F"},  // older files hold the code page's bytes
        {"<A>&#x4E00;</A>", "?"},           // outside the code page
        {"<A>&#; &#x; &unknown; &#12a;</A>", "&#; &#x; &unknown; &#12a;"},
        {"<A>&amp;lt;</A>", "&lt;"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        TVLXMLParser xml;
        Load(xml, row.file);
        EXPECT_EQ(xml.Root()->Name(), "A");
        EXPECT_EQ(xml.Root()->Text(), row.text);
    }
}

TEST(VLXMLParser, AttributesAndTextAsTheDialectReadsThem)
{
    TVLXMLParser xml;
    // The attributes cover an empty value, a plain one, one with a blank and one without quotes.
    // The text of ROOT lies on both sides of CHILD, so it reaches the reader in separate pieces.
    Load(xml, "<ROOT a=\"\" b=\"x\" c=\"mit Blank\" d=y>\r\n"
              "  erste Zeile\r\n"
              "  zweite    Zeile\r\n"
              "  <CHILD/>\r\n"
              "  danach\r\n"
              "</ROOT>\r\n");
    const TXMLParams& p = xml.Root()->Params();
    ASSERT_EQ(p.Count(), 4);
    EXPECT_EQ(p.Values("a"), "");
    // Written as b and asked for as B: attribute names are found whatever their case.
    EXPECT_EQ(p.Values("B"), "x");
    EXPECT_EQ(p.Values("c"), "mit Blank");
    EXPECT_EQ(p.Values("d"), "y");
    // A text over two lines is joined without a separator and its blanks merged; a
    // text after a child is a new line.
    EXPECT_EQ(xml.Root()->Text(), "erste Zeile zweite Zeile\r\ndanach");
    EXPECT_EQ(xml.Root()->Count(), 1);
}

TEST(VLXMLParser, NamedItemAndIndexOfName)
{
    TVLXMLParser xml;
    int changes = 0;
    xml.XMLItemChanged = [&](TVLXMLParser*, TXMLItem*) { ++changes; };
    TXMLItem* root = xml.Root();
    root->SetName("R");
    // The first call finds no such child and creates it; the second, in other case, returns the
    // same pointer and adds nothing.
    TXMLItem* a = root->NamedItem("Alpha");
    EXPECT_EQ(root->Count(), 1);
    EXPECT_EQ(root->NamedItem("ALPHA"), a);
    EXPECT_EQ(root->IndexOfName("alpha"), 0);
    // With 1 as the second argument the only child, at index 0, is no longer found.
    EXPECT_EQ(root->IndexOfName("alpha", 1), -1);
    root->NamedItem("\xC4rger");  // upper-casing of the code page: "ä" matches "Ä"
    EXPECT_EQ(root->IndexOfName("\xE4rger"), 1);
    EXPECT_GT(changes, 0);

    // Loading reports no changes and leaves the handler in place.
    changes = 0;
    Load(xml, "<R><A/><B/></R>");
    EXPECT_EQ(changes, 0);
    root->New();
    // One New() gives exactly one event, which also shows that the handler survived the load. The
    // edits before it are checked just for some event, not for a number.
    EXPECT_EQ(changes, 1);
}

TEST(VLXMLParser, EventsCanCancel)
{
    TVLXMLParser xml;
    Load(xml, "<R/>");
    EXPECT_EQ(xml.Root()->Name(), "R");
    // A handler refuses by setting cont to false. The handlers stay set for the rest of the test,
    // so the document R has to be loaded before this one, and each later step still finds it.
    xml.BeforeLoad = [](TVLXMLParser*, bool& cont) { cont = false; };
    Load(xml, "<OTHER/>");
    EXPECT_EQ(xml.Root()->Name(), "R");
    xml.BeforeClear = [](TVLXMLParser*, bool& cont) { cont = false; };
    xml.Clear();
    EXPECT_EQ(xml.Root()->Name(), "R");
    xml.BeforeSave = [](TVLXMLParser*, bool& cont) { cont = false; };
    // A refused save writes no byte, not even the prolog.
    EXPECT_TRUE(Save(xml).isEmpty());
}

TEST(VLXMLParser, FilesStyleSheetsAndLongLines)
{
    QTemporaryDir dir;
    TVLXMLParser xml;
    xml.Root()->SetName("R");
    xml.StyleSheet = "view.xsl";
    const QString xmlPath = dir.filePath("a.xml");
    const QString xslPath = dir.filePath("b.XSL");
    xml.SaveToFile(xmlPath);
    xml.SaveToFile(xslPath);
    EXPECT_EQ(ReadFile(xmlPath), kProlog + "<?xml-stylesheet type=\"text/xsl\" href=\"view.xsl\"?>\r\n  <R/>\r\n");
    // The extension decides, whatever its case: a file ending in .XSL gets no style sheet
    // instruction although StyleSheet is set.
    EXPECT_EQ(ReadFile(xslPath), kProlog + "  <R/>\r\n");

    TVLXMLParser back;
    back.LoadFromFile(xmlPath);
    EXPECT_EQ(back.StyleSheet, "view.xsl");
    EXPECT_EQ(back.Root()->Name(), "R");

    // A text longer than the tokenizer's buffer loads through the whole-file tokenizer.
    const AnsiString longText(6000, 'x');
    xml.Root()->SetText(longText);
    xml.SaveToFile(xmlPath);
    {
        QFile f(xmlPath);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A bare item reads with the line tokenizer and throws on this file, while LoadFromFile of
        // the parser loads the same file below. The block closes f before the file is opened
        // again.
        TXMLItem item;
        EXPECT_THROW(item.LoadFromStream(&f), EParserError);
    }
    back.LoadFromFile(xmlPath);
    EXPECT_EQ(back.Root()->Text(), longText);

    // A file that cannot be opened gives EXMLStreamError, unlike the EParserError for bad content.
    EXPECT_THROW(back.LoadFromFile(dir.filePath("missing.xml")), EXMLStreamError);
}

TEST(VLXMLParser, DocumentOverTheSizeCapIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xml");
    // 10007 bytes in one line, against the cap of 8000 set below.
    AnsiString doc = "<R>" + AnsiString(10000, 'y') + "</R>";
    WriteFile(path, doc);
    TVLXMLParser xml;
    xml.MaxDocumentSize = 8000;
    // Caught by hand because the message is checked too. FAIL() ends the test if the load goes
    // through.
    try {
        xml.LoadFromFile(path);
        FAIL() << "loaded";
    } catch (const EParserError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Dokument zu groß"))) << e.what();
    }
    // Many short lines over the cap are refused by the line tokenizer as well.
    AnsiString lines = "<R>\r\n";
    while (lines.size() < 9000)
        lines += "  <E a=\"1\"/>\r\n";
    lines += "</R>\r\n";
    WriteFile(path, lines);
    EXPECT_THROW(xml.LoadFromFile(path), EParserError);
    xml.MaxDocumentSize = XML_MAX_DOCUMENT_SIZE;
    xml.LoadFromFile(path);
    EXPECT_GT(xml.Root()->Count(), 500);
}

TEST(VLXMLParser, TokensDoNotDependOnTheChunkBorder)
{
    // Tags and texts of every length straddle the 4096-byte border somewhere.
    AnsiString doc = "<R>\r\n";
    // The lengths of value and text run with periods 37 and 53, so their combinations do not
    // repeat within this document, and both start at 0, the empty case. An element line has at
    // most 110 bytes while its number has up to three digits, so 12288 bytes take more than 100
    // elements.
    for (int i = 0; doc.size() < 3 * 4096; ++i)
        doc += "  <E" + QByteArray::number(i) + " k=\"" + AnsiString(i % 37, 'v') + "\">" + AnsiString(i % 53, 't') +
               "</E" + QByteArray::number(i) + ">\r\n";
    doc += "</R>\r\n";
    TVLXMLParser line;
    Load(line, doc);
    TVLXMLParser whole;
    AnsiString copy = doc;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    whole.Root()->LoadFromLargeStream(&buffer);
    // Comparing the saved bytes compares names, attributes, texts and order of both trees in one
    // step.
    EXPECT_EQ(Save(line), Save(whole));
    EXPECT_GT(line.Root()->Count(), 100);
}

TEST(VLXMLParser, TokenizerNumbersAndPositions)
{
    AnsiString text = "<A>\r\n 3,25 </A>";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    {
        // The tokenizer lives in a block of its own because the position of the buffer is checked
        // after its destruction.
        TVLXMLTokenizer t(&buffer);
        // The first token is there right after construction, without a call of NextToken.
        EXPECT_EQ(t.Token(), toOpen);
        EXPECT_EQ(t.NextToken(), toText);
        EXPECT_EQ(t.SourceLine(), 2);
        // Counted from 0 over the whole text: "<A>" takes 0 to 2, CR LF 3 and 4, the blank 5, so
        // the digit 3 stands at 6. The "<" of the end tag stands at 11, the position checked after
        // the block.
        EXPECT_EQ(t.SourcePos(), 6);
        bool ok = false;
        EXPECT_DOUBLE_EQ(t.TokenFloat(&ok), 3.25);
        EXPECT_TRUE(ok);
        EXPECT_EQ(t.NextToken(), toClose);
    }
    EXPECT_EQ(buffer.pos(), 11);  // given back to the start of the current token

    // Either a dot or a comma is the decimal sign, but not both in one number: "1.000,5" is
    // refused, not read as 1000.5. Refused texts give 0 as the value.
    const struct {
        const char* text;
        bool ok;
        double value;
    } rows[] = {{"1.5", true, 1.5},   {"1,5", true, 1.5},  {"-0,25", true, -0.25}, {" 7 ", true, 7.0},
                {"1e3", true, 1000},  {"1.000,5", false, 0}, {"", false, 0},       {"abc", false, 0},
                {"nan", false, 0},    {"inf", false, 0}};
    for (const auto& row : rows) {
        // Starts as the opposite of what is expected, so a call that leaves ok untouched fails.
        bool ok = !row.ok;
        EXPECT_DOUBLE_EQ(XML_StrToFloat(row.text, &ok), row.value) << row.text;
        EXPECT_EQ(ok, row.ok) << row.text;
    }
}

TEST(VLXMLParser, MalformedStructure)
{
    TVLXMLParser xml;
    // More end tags than start tags: what follows stays inside the document element.
    Load(xml, "<R><A></A></R></R><B/>");
    EXPECT_EQ(xml.Root()->Name(), "R");
    // A and B: the second end tag of R finds nothing left to close, and B is added to R instead of
    // becoming a second document element.
    EXPECT_EQ(xml.Root()->Count(), 2);
    // A comment may hold ">"; declarations and instructions are skipped.
    Load(xml, "<?xml version=\"1.0\"?><!DOCTYPE x><!-- a > b --><R><?pi x?>t</R>");
    EXPECT_EQ(xml.Root()->Name(), "R");
    EXPECT_EQ(xml.Root()->Text(), "t");
    EXPECT_EQ(xml.Root()->Count(), 0);
    // The input ends inside a tag, which is an error in contrast to the surplus end tag above.
    EXPECT_THROW(Load(xml, "<R><A x=\"1\""), EParserError);
    AnsiString deep;
    // Runs from 0 to XML_MAX_DEPTH + 1, which gives XML_MAX_DEPTH + 2 open elements, each inside
    // the one before.
    for (int i = 0; i <= XML_MAX_DEPTH + 1; ++i)
        deep += "<a>";
    EXPECT_THROW(Load(xml, deep), EParserError);
}

TEST(VLXMLParser, TreeOperations)
{
    TXMLItem root;
    root.SetName("R");
    TXMLItem* a = root.New();
    a->SetName("A");
    TXMLItem* b = root.New();
    b->SetName("B");
    root.Move(b, 0);
    EXPECT_EQ(root.SubItems(0), b);
    // The item changes its place instead of being copied: a leaves root, so root keeps one child
    // and b gains one.
    a->SetParent(b);
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(b->Count(), 1);
    b->SetParent(a);  // would make a cycle: refused
    EXPECT_EQ(b->Parent(), &root);
    // An item on its own is written without prolog and from the first column, whereas a saved
    // document starts its root element two blanks in.
    EXPECT_EQ(root.AsString(), "<R>\r\n  <B>\r\n    <A/>\r\n  </B>\r\n</R>\r\n");
    // Replaces the name and the children of root, so a and b are not used after this.
    root.SetAsString("<X y=\"1\"><Z/></X>");
    EXPECT_EQ(root.Name(), "X");
    EXPECT_EQ(root.Count(), 1);
    root.Delete(0);
    // Index 5 on an item that is already empty is ignored.
    root.Delete(5);
    EXPECT_EQ(root.Count(), 0);
}

TEST(VLXMLParser, RandomAndTruncatedInputNeverCrash)
{
    TVLXMLParser xml;
    xml.Root()->SetName("OPTIONS");
    for (int i = 0; i < 40; ++i) {
        TXMLItem* e = xml.Root()->NamedItem("E" + QByteArray::number(i));
        // Name, value and text bring a byte above 0x7F, markup characters and a line break into
        // the file, so the cuts and edits below also fall into references and tags.
        e->Params().SetValues("a", "v\x80 <&>\"" + QByteArray::number(i));
        e->SetText("t\r\nx");
    }
    const AnsiString good = Save(xml);
    // Feeds the bytes to both tokenizers, each time with a fresh parser. Just EVLXMLError counts
    // as a proper refusal; another exception leaves the lambda and fails the test. AsString then
    // walks whatever tree was built.
    auto tryLoad = [](const AnsiString& bytes) {
        for (bool large : {false, true}) {
            AnsiString copy = bytes;
            QBuffer buffer(&copy);
            buffer.open(QIODevice::ReadOnly);
            TVLXMLParser p;
            try {
                if (large)
                    p.Root()->LoadFromLargeStream(&buffer);
                else
                    p.LoadFromStream(&buffer);
                (void)p.Root()->AsString();
            } catch (const EVLXMLError&) {
            }
        }
    };
    for (qsizetype n = 0; n < good.size(); n += 7)
        tryLoad(good.left(n));
    // The fixed seed gives the same inputs in each run, so a failing round can be repeated.
    QRandomGenerator rng(1234);
    const char alphabet[] = "<>/=\"& !?-#;x\r\n\x80\xFF";
    for (int round = 0; round < 120; ++round) {
        AnsiString bytes = good;
        // 1 to 20 edits, some of which may hit the same byte.
        const int edits = 1 + int(rng.bounded(20));
        for (int k = 0; k < edits; ++k)
            bytes[rng.bounded(int(bytes.size()))] = alphabet[rng.bounded(int(sizeof alphabet - 1))];
        tryLoad(bytes);
        // From 0 to 4999 bytes, so the noise can be empty or reach past the 4096-byte border.
        // About a third of the bytes come from the full range, the others from the markup
        // alphabet, without its terminating zero.
        AnsiString noise(int(rng.bounded(5000)), '\0');
        for (char& c : noise)
            c = (rng.bounded(3) == 0) ? char(rng.bounded(256)) : alphabet[rng.bounded(int(sizeof alphabet - 1))];
        tryLoad(noise);
    }
}
