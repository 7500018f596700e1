// The tree of the suite's XML settings files (graph settings, options, graph lists):
// elements with attributes and text, loaded through VLXMLTokenizer and written in the
// suite's own layout (fixed prolog, CR LF, two blanks of indentation per level).
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "VLCodePage.h"
#include "VLXMLTokenizer.h"

class QIODevice;
class TVLXMLParser;
class TVLXMLTokenizer;

// Declared for the token kinds; not used.
enum : int { xitText = 0, xitOpen = 1, xitClose = 2, xitStandAlone = 3, xitHeader = 4, xitComment = 5 };

// Nesting beyond this is refused while loading: no settings file comes near it, and the
// tree is walked recursively.
constexpr int XML_MAX_DEPTH = 512;

// The attributes of an element as ordered name=value lines; names compare without
// regard to case, as the string list of the original did.
class TXMLParams {
public:
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    void Clear() { FItems.clear(); }
    const AnsiString& Names(int i) const { return FItems.at(i).first; }
    const AnsiString& ValueFromIndex(int i) const { return FItems.at(i).second; }
    // "name=value"
    AnsiString Strings(int i) const;
    int IndexOfName(const AnsiString& name) const;
    // The value of the first entry of that name, empty when there is none.
    AnsiString Values(const AnsiString& name) const;
    // Replaces the value of the entry of that name or appends one.
    void SetValues(const AnsiString& name, const AnsiString& value);
    void Add(const AnsiString& name, const AnsiString& value) { FItems.append({name, value}); }
    void Delete(int i) { FItems.removeAt(i); }
    bool operator==(const TXMLParams& o) const { return FItems == o.FItems; }

private:
    QList<std::pair<AnsiString, AnsiString>> FItems;
};

class TXMLItem {
public:
    explicit TXMLItem(TVLXMLParser* parser = nullptr);
    ~TXMLItem();
    TXMLItem(const TXMLItem&) = delete;
    TXMLItem& operator=(const TXMLItem&) = delete;

    // Children, attributes, name and text go; no change is reported meanwhile.
    void Clear();
    // A new last child bound to the same parser.
    TXMLItem* New();
    void Delete(int index);
    void Move(TXMLItem* item, int toPos);
    int IndexOf(const TXMLItem* item) const;
    // First child at or after from whose name equals name without regard to case; -1 when none.
    int IndexOfName(const AnsiString& name, int from = 0) const;
    // The first child of that name, appended when there is none.
    TXMLItem* NamedItem(const AnsiString& name);

    const AnsiString& Name() const { return FName; }
    void SetName(const AnsiString& name);
    const AnsiString& Text() const { return FText; }
    void SetText(const AnsiString& text);
    // Editing the list in place reports no change; SetParams does.
    TXMLParams& Params() { return FParams; }
    const TXMLParams& Params() const { return FParams; }
    void SetParams(const TXMLParams& params);

    int SubItemCount() const { return int(FSubItems.size()); }
    int Count() const { return SubItemCount(); }
    TXMLItem* SubItems(int index) const { return FSubItems.value(index, nullptr); }
    TXMLItem* Parent() const { return FParent; }
    // Moves the item to the end of the new parent's children (it then owns the item).
    void SetParent(TXMLItem* parent);
    void* Data() const { return FData; }
    void SetData(void* data) { FData = data; }
    TVLXMLParser* Parser() const { return FParser; }
    void SetParser(TVLXMLParser* parser);
    bool CrLfInAsString() const { return FCrLfInAsString; }
    void SetCrLfInAsString(bool on) { FCrLfInAsString = on; }

    AnsiString AsString() const { return XMLItemAsString(0); }
    // Replaces this item by the element of the text.
    void SetAsString(const AnsiString& text);
    AnsiString XMLItemAsString(int indent) const;

    // Raise EParserError on malformed input; the tree then holds what was read before.
    void LoadFromStream(QIODevice* stream);
    void LoadFromLargeStream(QIODevice* stream);

    bool bDoChanged = true;

private:
    friend class TVLXMLParser;
    void Changed();
    void LoadWith(QIODevice* stream, bool large);
    void LoadFromTokenizer(TVLXMLTokenizer& tokenizer);
    void AppendTo(AnsiString& out, int indent, bool crlf) const;
    void Detach();

    AnsiString FText;
    AnsiString FName;
    TXMLParams FParams;
    QList<TXMLItem*> FSubItems;
    TXMLItem* FParent = nullptr;
    TVLXMLParser* FParser = nullptr;
    bool FCrLfInAsString = true;
    void* FData = nullptr;
};

// Cancelling events get continue = true and may set it false.
using TXMLLoadSaveEvent = std::function<void(TVLXMLParser* sender, bool& cont)>;
using TXMLNotifyEvent = std::function<void(TVLXMLParser* sender)>;
using TXMLItemChanged = std::function<void(TVLXMLParser* sender, TXMLItem* item)>;

class IVLXMLParser {
public:
    virtual ~IVLXMLParser() = default;
    virtual TXMLItem* GetRoot() = 0;
    virtual void Clear() = 0;
    virtual void LoadFromFile(const QString& fileName) = 0;
    virtual void SaveToFile(const QString& fileName) = 0;
    virtual void LoadFromStream(QIODevice* stream) = 0;
    virtual void SaveToStream(QIODevice* stream, bool isStyleSheet = false) = 0;
};

class TVLXMLParser : public IVLXMLParser {
public:
    TVLXMLParser();
    ~TVLXMLParser() override;
    TVLXMLParser(const TVLXMLParser&) = delete;
    TVLXMLParser& operator=(const TVLXMLParser&) = delete;

    TXMLItem* GetRoot() override { return FRoot; }
    TXMLItem* Root() const { return FRoot; }
    void Clear() override;
    // A parser error is answered by loading the file again at once as a whole; a second
    // failure, and a file that cannot be opened, raise to the caller.
    void LoadFromFile(const QString& fileName) override;
    // Written to a temporary file beside the target and renamed over it on success.
    void SaveToFile(const QString& fileName) override;
    void LoadFromStream(QIODevice* stream) override;
    void SaveToStream(QIODevice* stream, bool isStyleSheet = false) override;

    bool CrLfInAsString() const { return FRoot->CrLfInAsString(); }
    void SetCrLfInAsString(bool on) { FRoot->SetCrLfInAsString(on); }

    AnsiString StyleSheet;
    // Documents larger than this are refused by both tokenizers.
    qint64 MaxDocumentSize = XML_MAX_DOCUMENT_SIZE;

    TXMLLoadSaveEvent BeforeLoad;
    TXMLLoadSaveEvent BeforeSave;
    TXMLLoadSaveEvent BeforeClear;
    TXMLNotifyEvent OnLoaded;
    TXMLNotifyEvent OnSaved;
    TXMLNotifyEvent OnCleared;
    TXMLItemChanged XMLItemChanged;

private:
    bool WriteTo(QIODevice* stream, bool isStyleSheet);
    TXMLItem* FRoot;
};

// Text to the dialect's escaped form: the four entities, a line break as "<br/>" and
// characters outside ISO-8859-1 (0x80-0x9F of the code page) as numeric references.
AnsiString StrToXML(const AnsiString& text);
// The reverse: the four entities, "&apos;" and numeric references; a character the code
// page cannot hold becomes "?".
AnsiString XMLToStr(const AnsiString& text);
// Element name and attributes of a tag token.
AnsiString GetXMLItemName(const AnsiString& tag);
void GetXMLItemParams(const AnsiString& tag, TXMLParams& params);

// Reads the document at path into what read() makes of its root; a file that cannot be
// read or is no document gives an empty result. The parser is left cleared.
template <class F>
auto VLXML_ReadOrEmpty(TVLXMLParser& parser, const QString& path, F&& read) -> decltype(read(*parser.GetRoot()))
{
    decltype(read(*parser.GetRoot())) result{};
    parser.Clear();
    try {
        parser.LoadFromFile(path);
        result = read(*parser.GetRoot());
    } catch (const std::exception&) {
        result = {};
    }
    parser.Clear();
    return result;
}
