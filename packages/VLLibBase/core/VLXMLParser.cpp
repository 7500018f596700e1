/*
 * Reads the XML dialect into a tree of items and writes it back. A load runs from the stream
 * through a tokenizer into LoadFromTokenizer, which replaces the item's content and undoes the
 * escapes with XMLToStr; a save collects the tree in one string through AppendTo, which sets them
 * with Escape. An item owns its sub-items and takes itself out of its parent's list when deleted.
 * The items share the parser's change handler, which is set aside during a load, and the parser's
 * Before... handlers can stop a load, save or clear before it touches anything.
 */
#include "VLXMLParser.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>

namespace {

// Empty counts as blank, as does every control character. The cast matters: where char is signed,
// characters from 0x80 up would be negative and pass as blank.
bool IsBlank(const AnsiString& s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) > 32)
            return false;
    return true;
}

// The sizes are compared first, so that names of different length cost no case conversion.
bool SameName(const AnsiString& a, const AnsiString& b)
{
    return a.size() == b.size() && CP_UpperCase(a) == CP_UpperCase(b);
}

void AppendRef(AnsiString& out, unsigned code)
{
    out += "&#";
    out += QByteArray::number(code);
    out += ';';
}

// Text is what stands between tags, Attribute what stands between quotes. They differ in how a
// line break is written and in whether blanks at the edges need protection.
enum class EscapeMode { Text, Attribute };

// The dialect's four entities and "<br/>", plus what its reader would otherwise lose:
// the file is declared ISO-8859-1, so the code page's 0x80-0x9F characters go out as
// numeric references; control characters likewise; and a blank that the tokenizer
// would drop or merge (at the edges of a text, beside a line break, after a blank) is
// written as "&#32;". Ordinary texts come out exactly as the dialect writes them.
AnsiString Escape(const AnsiString& s, EscapeMode mode)
{
    AnsiString out;
    out.reserve(s.size() + s.size() / 8);
    const qsizetype n = s.size();
    // Gives 0 outside the string, so the looks at neighbours below need no range checks of their
    // own.
    auto at = [&](qsizetype i) -> char { return (i >= 0 && i < n) ? s.at(i) : '\0'; };
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s.at(i));
        switch (c) {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        default: break;
        }
        // Only the pair is a line break; a lone CR or LF falls through to the control characters
        // and becomes "&#13;" or "&#10;". The extra step passes over the LF.
        if (c == '\r' && at(i + 1) == '\n') {
            out += mode == EscapeMode::Text ? "<br/>" : "&#13;&#10;";
            ++i;
            continue;
        }
        if (c < 32) {
            AppendRef(out, c);
            continue;
        }
        // The reference carries the Unicode number, not the byte; ParseCharRef maps it back to the
        // code page on reading.
        if (c >= 0x80 && c <= 0x9F) {
            AppendRef(out, CP_CharToUnicode(c));
            continue;
        }
        if (c == ' ') {
            // Looks at the source, not at what was written: of three blanks in a row inside a text
            // the first stays plain, the second and third become references.
            bool unsafe = at(i - 1) == ' ';
            if (mode == EscapeMode::Text)
                unsafe = unsafe || i == 0 || i == n - 1 || (at(i - 1) == '\n' && at(i - 2) == '\r') ||
                         (at(i + 1) == '\r' && at(i + 2) == '\n');
            if (unsafe) {
                AppendRef(out, 32);
                continue;
            }
        }
        out += char(c);
    }
    return out;
}

// "&#252;" or "&#xFC;" at s[i]; the length taken, 0 when it is no reference.
qsizetype ParseCharRef(const AnsiString& s, qsizetype i, char& result)
{
    // Starts behind "&#"; the caller has checked both characters.
    qsizetype j = i + 2;
    const bool hex = j < s.size() && (s.at(j) == 'x' || s.at(j) == 'X');
    if (hex)
        ++j;
    const qsizetype digitsFrom = j;
    quint32 code = 0;
    // Eight digits at most, so that the code cannot overflow 32 bits even in hex. A ninth digit
    // stands where the ';' is expected, and the whole is then no reference.
    while (j < s.size() && j - digitsFrom < 8) {
        const char c = s.at(j);
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            break;
        code = code * (hex ? 16 : 10) + quint32(d);
        ++j;
    }
    // Returning 0 leaves the characters in the text as they are. "&#xFC;" at 0 has its digits at 3
    // and 4, the ';' at 5, gives 15 × 16 + 12 = 252 and a length of 6.
    if (j == digitsFrom || j >= s.size() || s.at(j) != ';' || code > 0x10FFFF)
        return 0;
    // A valid number the code page has no character for is still consumed and reads as '?'. The
    // range test comes before the cast, which would cut a larger number down to some other
    // character.
    unsigned char c = '?';
    if (code > 0xFFFF || !CP_UnicodeToChar(char16_t(code), c))
        c = '?';
    result = char(c);
    return j + 1 - i;
}

}  // namespace

// ---------------------------------------------------------------------------- params

AnsiString TXMLParams::Strings(int i) const
{
    return FItems.at(i).first + '=' + FItems.at(i).second;
}

// The first match, upper and lower case being equal; -1 when there is none.
int TXMLParams::IndexOfName(const AnsiString& name) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (SameName(FItems.at(i).first, name))
            return i;
    return -1;
}

// An absent name and an empty value look the same here; IndexOfName tells them apart.
AnsiString TXMLParams::Values(const AnsiString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? AnsiString() : FItems.at(i).second;
}

// An existing entry keeps its place and its spelling of the name; a new one goes to the end, which
// is also the order in which AppendTo writes them.
void TXMLParams::SetValues(const AnsiString& name, const AnsiString& value)
{
    const int i = IndexOfName(name);
    if (i < 0)
        FItems.append({name, value});
    else
        FItems[i].second = value;
}

// ---------------------------------------------------------------------------- escaping

AnsiString StrToXML(const AnsiString& text)
{
    return Escape(text, EscapeMode::Text);
}

// One pass from left to right, so that what was decoded is not decoded again: "&amp;lt;" gives
// "&lt;", not "<". An '&' that begins no known entity or reference stays in the text.
AnsiString XMLToStr(const AnsiString& text)
{
    if (!text.contains('&'))
        return text;
    AnsiString out;
    out.reserve(text.size());
    static const struct {
        const char* name;
        char ch;
    } kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}, {"&apos;", '\''}};
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) != '&') {
            out += text.at(i++);
            continue;
        }
        bool done = false;
        for (const auto& e : kEntities) {
            const qsizetype len = qsizetype(qstrlen(e.name));
            if (text.mid(i, len) == e.name) {
                out += e.ch;
                i += len;
                done = true;
                break;
            }
        }
        if (!done && i + 1 < text.size() && text.at(i + 1) == '#') {
            char c = 0;
            if (const qsizetype len = ParseCharRef(text, i, c)) {
                out += c;
                i += len;
                done = true;
            }
        }
        if (!done)
            out += text.at(i++);
    }
    return out;
}

// Takes the tag with its brackets. "<a x="1">" ends its name at the blank, "<br/>" at the slash,
// and "<a>", having neither, loses its last character.
AnsiString GetXMLItemName(const AnsiString& tag)
{
    const AnsiString s = tag.mid(1);
    qsizetype p = s.indexOf(' ');
    if (p < 0)
        p = s.indexOf('/');
    if (p < 0)
        p = s.size() - 1;
    return s.left(std::max<qsizetype>(p, 0));
}

// Earlier entries of params are discarded, even when the tag has none. From <a x="1 2" y/> come x
// with the value 1 2 and y with an empty value.
void GetXMLItemParams(const AnsiString& tag, TXMLParams& params)
{
    params.Clear();
    const qsizetype blank = tag.indexOf(' ');
    if (blank < 0)
        return;
    qsizetype end = tag.indexOf('>', blank);
    if (end < 0)
        end = tag.size();
    AnsiString inner = tag.mid(blank + 1, end - blank - 1);
    if (inner.endsWith('/'))
        inner.chop(1);
    QList<AnsiString> entries;
    AnsiString entry;
    bool quoted = false;
    // Blanks separate entries only outside quotes. The quotes stay in the entry for now and are
    // taken off with the value below.
    for (char c : inner) {
        if (c == '"')
            quoted = !quoted;
        if (c == ' ' && !quoted) {
            entries.append(entry);
            entry.clear();
        } else {
            entry += c;
        }
    }
    entries.append(entry);
    // Several blanks in a row, or one before the closing slash, leave empty entries, which are
    // skipped.
    for (const AnsiString& e : entries) {
        if (e.isEmpty())
            continue;
        // The first '=' divides, so a value may contain further ones.
        const qsizetype eq = e.indexOf('=');
        const AnsiString name = eq < 0 ? e : e.left(eq);
        AnsiString value = eq < 0 ? AnsiString() : e.mid(eq + 1);
        // An empty value ("") loses its quotes as well; otherwise every load of a
        // saved file would add another pair.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // Decoded only after the splitting: a "&quot;" or "&#32;" inside a value must not act as a
        // quote or separator.
        params.Add(name, XMLToStr(value));
    }
}

// ---------------------------------------------------------------------------- item

TXMLItem::TXMLItem(TVLXMLParser* parser) : FParser(parser) {}

// Each child's parent is cleared before the delete; otherwise its own destructor would remove it
// from the list this loop is walking through.
TXMLItem::~TXMLItem()
{
    for (TXMLItem* child : std::as_const(FSubItems)) {
        child->FParent = nullptr;
        delete child;
    }
    FSubItems.clear();
    Detach();
}

void TXMLItem::Detach()
{
    if (FParent)
        FParent->FSubItems.removeOne(this);
    FParent = nullptr;
}

// Reports this item to the parser's handler. The setters call it without comparing, so assigning
// the same value is reported too.
void TXMLItem::Changed()
{
    if (bDoChanged && FParser && FParser->XMLItemChanged)
        FParser->XMLItemChanged(FParser, this);
}

// Deletes the whole subtree, so pointers to sub-items become invalid; the item itself keeps its
// parent and parser. Nothing is reported.
void TXMLItem::Clear()
{
    const bool was = bDoChanged;
    bDoChanged = false;
    for (TXMLItem* child : std::as_const(FSubItems)) {
        child->FParent = nullptr;
        delete child;
    }
    FSubItems.clear();
    FParams.Clear();
    FName.clear();
    FText.clear();
    bDoChanged = was;
}

// The new item belongs to this one. The report names the parent, not the child, and comes while
// the child still has no name.
TXMLItem* TXMLItem::New()
{
    auto* child = new TXMLItem(FParser);
    child->FParent = this;
    FSubItems.append(child);
    Changed();
    return child;
}

// An index out of range is ignored. The child leaves the list before it is deleted, so the handler
// finds the list already without it.
void TXMLItem::Delete(int index)
{
    if (index < 0 || index >= FSubItems.size())
        return;
    TXMLItem* child = FSubItems.takeAt(index);
    child->FParent = nullptr;
    delete child;
    Changed();
}

// An item that is no direct child is ignored, and the target is clamped: with three children,
// position 9 means 2. The move is not reported.
void TXMLItem::Move(TXMLItem* item, int toPos)
{
    const int from = IndexOf(item);
    if (from < 0 || FSubItems.isEmpty())
        return;
    FSubItems.move(from, std::clamp(toPos, 0, int(FSubItems.size()) - 1));
}

int TXMLItem::IndexOf(const TXMLItem* item) const
{
    return int(FSubItems.indexOf(const_cast<TXMLItem*>(item)));
}

// To visit all items of one name, call again with the last result plus 1; a negative start counts
// as 0.
int TXMLItem::IndexOfName(const AnsiString& name, int from) const
{
    for (int i = std::max(from, 0); i < FSubItems.size(); ++i)
        if (SameName(FSubItems.at(i)->FName, name))
            return i;
    return -1;
}

// Creates the item when it is missing, so asking for a name can change the tree and then reports
// twice, for the new item and for its name.
TXMLItem* TXMLItem::NamedItem(const AnsiString& name)
{
    const int i = IndexOfName(name);
    if (i >= 0)
        return FSubItems.at(i);
    TXMLItem* child = New();
    child->SetName(name);
    return child;
}

void TXMLItem::SetName(const AnsiString& name)
{
    FName = name;
    Changed();
}

void TXMLItem::SetText(const AnsiString& text)
{
    FText = text;
    Changed();
}

void TXMLItem::SetParams(const TXMLParams& params)
{
    FParams = params;
    Changed();
}

// The item goes to the end of the new parent's list. With a null parent it belongs to nobody, and
// the caller has to delete it. Its parser stays the same and no change is reported.
void TXMLItem::SetParent(TXMLItem* parent)
{
    if (parent == FParent)
        return;
    for (TXMLItem* p = parent; p; p = p->FParent)
        if (p == this)
            return;  // an item cannot become its own descendant
    Detach();
    FParent = parent;
    if (parent)
        parent->FSubItems.append(this);
}

void TXMLItem::SetParser(TVLXMLParser* parser)
{
    FParser = parser;
    for (TXMLItem* child : std::as_const(FSubItems))
        child->SetParser(parser);
}

// A full load, with the parser's load handlers, that replaces the item's content. The copy is
// there because QBuffer wants a byte array it may modify.
void TXMLItem::SetAsString(const AnsiString& text)
{
    AnsiString copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(&buffer);
}

AnsiString TXMLItem::XMLItemAsString(int indent) const
{
    AnsiString out;
    AppendTo(out, indent, FCrLfInAsString);
    return out;
}

// Without crlf everything goes out on one line, without padding. The text is written ahead of all
// sub-items, wherever its pieces stood between them in a loaded document.
void TXMLItem::AppendTo(AnsiString& out, int indent, bool crlf) const
{
    const AnsiString pad = crlf ? AnsiString(indent, ' ') : AnsiString();
    const char* eol = crlf ? "\r\n" : "";
    AnsiString head = FName;
    for (int i = 0; i < FParams.Count(); ++i) {
        head += ' ';
        head += FParams.Names(i);
        head += "=\"";
        head += Escape(FParams.ValueFromIndex(i), EscapeMode::Attribute);
        head += '"';
    }
    // A text of blanks alone is not written, so such an item without sub-items shrinks to the
    // short form "<a/>".
    const bool blank = IsBlank(FText);
    if (blank && FSubItems.isEmpty()) {
        out += pad + '<' + head + "/>" + eol;
        return;
    }
    out += pad + '<' + head + '>' + eol;
    if (!blank) {
        if (crlf)
            out += pad + "  ";
        out += StrToXML(FText);
        out += eol;
    }
    for (const TXMLItem* child : FSubItems)
        child->AppendTo(out, indent + 2, crlf);
    out += pad + "</" + FName + '>' + eol;
}

void TXMLItem::LoadFromStream(QIODevice* stream)
{
    LoadWith(stream, false);
}

void TXMLItem::LoadFromLargeStream(QIODevice* stream)
{
    LoadWith(stream, true);
}

// When BeforeLoad refuses, the old content stays and OnLoaded is not called. When the tokenizer or
// the loading throws, OnLoaded is not called either, and the item keeps what was read up to then.
void TXMLItem::LoadWith(QIODevice* stream, bool large)
{
    TVLXMLParser* parser = FParser;
    if (parser && parser->BeforeLoad) {
        bool cont = true;
        parser->BeforeLoad(parser, cont);
        if (!cont)
            return;
    }
    // No change reports for the items a load creates; the handler comes back whatever happens.
    struct Restore {
        TVLXMLParser* parser;
        TXMLItemChanged handler;
        ~Restore()
        {
            if (parser)
                parser->XMLItemChanged = std::move(handler);
        }
    } restore{parser, parser ? std::exchange(parser->XMLItemChanged, TXMLItemChanged()) : TXMLItemChanged()};
    const qint64 cap = parser ? parser->MaxDocumentSize : XML_MAX_DOCUMENT_SIZE;
    {
        std::unique_ptr<TVLXMLTokenizer> tokenizer;
        if (large)
            tokenizer = std::make_unique<TXMLLargeTokenizer>(stream, cap);
        else
            tokenizer = std::make_unique<TVLXMLTokenizer>(stream, cap);
        LoadFromTokenizer(*tokenizer);
    }
    // The handler is back before OnLoaded runs, so changes made there are reported. Clearing
    // restore.parser keeps the destructor from overwriting it with the emptied one.
    if (parser) {
        parser->XMLItemChanged = std::move(restore.handler);
        restore.parser = nullptr;
        if (parser->OnLoaded)
            parser->OnLoaded(parser);
    }
}

void TXMLItem::LoadFromTokenizer(TVLXMLTokenizer& tokenizer)
{
    // Leaves the item nameless, which is how the first start tag below recognises that it belongs
    // to this item and not to a new sub-item.
    Clear();
    TXMLItem* current = this;
    int depth = 0;
    // After a "<br/>" the next text continues the line it broke; a text after anything
    // else is a new line of the element's text.
    bool afterBreak = false;
    for (int token = tokenizer.Token(); token != toEOF; token = tokenizer.NextToken()) {
        const AnsiString t = tokenizer.TokenString();
        switch (token) {
        case toHeader: {
            const AnsiString upper = t.toUpper();
            if (FParser && upper.contains("XML-STYLESHEET")) {
                // Found in the upper-case copy but cut from the original, which has the same
                // positions; 6 is the length of HREF=" with its quote. Without a closing quote the
                // rest of the header is taken.
                const qsizetype href = upper.indexOf("HREF=\"");
                if (href >= 0) {
                    const qsizetype from = href + 6;
                    const qsizetype to = t.indexOf('"', from);
                    FParser->StyleSheet = t.mid(from, to < 0 ? -1 : to - from);
                }
            }
            break;
        }
        case toText: {
            // "a<br/>b" and "a<x/>b" both give a, line break, b. The break must be asked for
            // first: after a leading "<br/>" the text so far is only CR LF, counts as blank and
            // would be replaced.
            const AnsiString value = XMLToStr(t);
            if (afterBreak)
                current->FText += value;
            else if (!IsBlank(current->FText))
                current->FText += "\r\n" + value;
            else
                current->FText = value;
            afterBreak = false;
            break;
        }
        case toOpen:
            // A further element after the root's end tag also becomes a sub-item, as the root has
            // its name by then. The depth limit also bounds the recursion with which the tree is
            // later written and deleted.
            if (!IsBlank(current->FName)) {
                if (++depth > XML_MAX_DEPTH)
                    throw EParserError(
                        QStringLiteral("Verschachtelung zu tief in Zeile %1").arg(tokenizer.SourceLine()));
                current = current->New();
            }
            current->FName = GetXMLItemName(t);
            GetXMLItemParams(t, current->FParams);
            afterBreak = false;
            break;
        // The name in the end tag is not compared; it closes whatever element is current.
        case toClose:
            // More end tags than start tags: the loaded item stays current, so that
            // what follows still lands in it rather than above it.
            if (current != this) {
                current = current->FParent;
                --depth;
            }
            afterBreak = false;
            break;
        case toStandAlone: {
            const AnsiString name = GetXMLItemName(t);
            TXMLParams params;
            GetXMLItemParams(t, params);
            // A "br" with parameters is an ordinary item; without them it is a line break in the
            // current text, in upper or lower case.
            if (SameName(name, "br") && params.IsEmpty()) {
                current->FText += "\r\n";
                afterBreak = true;
                break;
            }
            // A document that is one empty element is that element, not a nameless
            // root holding it.
            TXMLItem* item = (current == this && IsBlank(FName) && FSubItems.isEmpty()) ? this : current->New();
            item->FName = name;
            item->FParams = params;
            afterBreak = false;
            break;
        }
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------------------- parser

TVLXMLParser::TVLXMLParser() : FRoot(new TXMLItem(this)) {}

TVLXMLParser::~TVLXMLParser()
{
    delete FRoot;
}

// The root object itself survives, so pointers to it stay valid, unlike those to its sub-items.
void TVLXMLParser::Clear()
{
    if (BeforeClear) {
        bool cont = true;
        BeforeClear(this, cont);
        if (!cont)
            return;
    }
    FRoot->Clear();
    if (OnCleared)
        OnCleared(this);
}

void TVLXMLParser::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLStreamError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden").arg(fileName));
    // A parser error leads to a second attempt with the large tokenizer, from the start of the
    // file, as the first has already read from it. BeforeLoad is then called again; an error in
    // the second attempt reaches the caller.
    try {
        LoadFromStream(&file);
    } catch (const EParserError&) {
        file.seek(0);
        FRoot->LoadFromLargeStream(&file);
    }
}

void TVLXMLParser::LoadFromStream(QIODevice* stream)
{
    FRoot->LoadFromStream(stream);
}

// QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed write,
// which leaves here as an exception, does not damage it. OnSaved follows the commit.
void TVLXMLParser::SaveToFile(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EXMLStreamError(QStringLiteral("Die Datei \"%1\" kann nicht erstellt werden").arg(fileName));
    if (!WriteTo(&file, QFileInfo(fileName).suffix().toUpper() == QLatin1String("XSL"))) {
        file.cancelWriting();  // cancelled by BeforeSave: the old file stays
        return;
    }
    if (!file.commit())
        throw EXMLStreamError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden").arg(fileName));
    if (OnSaved)
        OnSaved(this);
}

void TVLXMLParser::SaveToStream(QIODevice* stream, bool isStyleSheet)
{
    if (WriteTo(stream, isStyleSheet) && OnSaved)
        OnSaved(this);
}

// False means that BeforeSave refused and nothing was written; failures throw. A style sheet gets
// no reference to a style sheet of its own.
bool TVLXMLParser::WriteTo(QIODevice* stream, bool isStyleSheet)
{
    if (BeforeSave) {
        bool cont = true;
        BeforeSave(this, cont);
        if (!cont)
            return false;
    }
    AnsiString out = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n";
    if (!isStyleSheet && !IsBlank(StyleSheet))
        out += "<?xml-stylesheet type=\"text/xsl\" href=\"" + StyleSheet + "\"?>\r\n";
    out += FRoot->XMLItemAsString(2);
    // The whole document goes out in one write, so a smaller count than its size is an error.
    if (stream->write(out) != out.size())
        throw EXMLStreamError(QStringLiteral("Schreibfehler: %1").arg(stream->errorString()));
    return true;
}
