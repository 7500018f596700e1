/*
 * Cuts a byte stream into tags, comments and runs of text. NextToken skips blanks and hands over
 * to ScanTag or ScanText; all three call Fill when the scan reaches the end of the buffered bytes.
 * Positions are indexes into FBuffer, and Fill shifts them together, so a local copy of an index
 * is stale after it. The first token is read during construction, so a caller looks at the token
 * before its first call of NextToken.
 */
#include "VLXMLTokenizer.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>

EVLXMLError::EVLXMLError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString EVLXMLError::Message() const
{
    return QString::fromStdString(what());
}

TVLXMLTokenizer::TVLXMLTokenizer(QIODevice* stream, qint64 maxDocumentSize)
    : TVLXMLTokenizer(stream, XML_TOKENIZER_BUFFER, maxDocumentSize)
{
}

// The floor of 16 leaves room for the four bytes ScanTag looks ahead, even when TXMLLargeTokenizer
// passes 1 for an exhausted stream.
TVLXMLTokenizer::TVLXMLTokenizer(QIODevice* stream, qsizetype bufferSize, qint64 maxDocumentSize)
    : FStream(stream), FBufSize(std::max<qsizetype>(bufferSize, 16)), FMaxDocument(maxDocumentSize)
{
    FOrigin = (FStream && !FStream->isSequential()) ? FStream->pos() : 0;
    NextToken();
}

TVLXMLTokenizer::~TVLXMLTokenizer()
{
    // With FOrigin 4000 and FTokenPtr 10 the stream goes back to offset 4010. A sequential device
    // cannot seek and stays where reading stopped.
    if (FStream && FStream->isOpen() && !FStream->isSequential())
        FStream->seek(FOrigin + FTokenPtr);
}

// Names the line the scan has reached, so an unclosed tag is reported at the end of the document,
// not where it began.
void TVLXMLTokenizer::Error(const char* message) const
{
    throw EParserError(QStringLiteral("%1 in Zeile %2").arg(QString::fromUtf8(message)).arg(FSourceLine));
}

qint64 TVLXMLTokenizer::SourcePos() const
{
    return FOrigin + FTokenPtr;
}

// Moves the bytes from keepFrom on to the front and reads more behind them. A token
// never ends at a chunk border: the scan goes on in the refilled buffer, so the
// tokens are the same whatever the chunk size.
bool TVLXMLTokenizer::Fill()
{
    if (FStreamEnd || !FStream)
        return false;
    // If the token starts at 4000 of 4096 buffered bytes, 96 bytes move to the front, FOrigin
    // grows by 4000 and the next read uses the freed room.
    const qsizetype keepFrom = std::min(FTokenPtr, FSourcePtr);
    if (keepFrom > 0) {
        std::memmove(FBuffer.data(), FBuffer.constData() + keepFrom, size_t(FBufEnd - keepFrom));
        FBufEnd -= keepFrom;
        FSourcePtr -= keepFrom;
        FTokenPtr -= keepFrom;
        FTokenEnd = std::max<qsizetype>(0, FTokenEnd - keepFrom);
        FOrigin += keepFrom;
    }
    // Still full after the shift: one token takes up the whole buffer, which is an error only
    // while the stream has more to give.
    if (FBufEnd >= FBufSize) {
        if (FStream->atEnd()) {
            FStreamEnd = true;
            return false;
        }
        Error("Zeile zu lang");
    }
    if (FBufEnd >= FBuffer.size())
        FBuffer.resize(std::min(FBufSize, std::max<qsizetype>(FBufEnd + 4096, FBuffer.size() * 2)));
    const qint64 n = FStream->read(FBuffer.data() + FBufEnd, FBuffer.size() - FBufEnd);
    if (n < 0)
        throw EXMLStreamError(QStringLiteral("Lesefehler in Zeile %1").arg(FSourceLine));
    if (n == 0) {
        FStreamEnd = true;
        return false;
    }
    FConsumed += n;
    if (FConsumed > FMaxDocument)
        Error("Dokument zu groß");
    FBufEnd += qsizetype(n);
    return true;
}

int TVLXMLTokenizer::NextToken()
{
    for (;;) {
        if (FSourcePtr >= FBufEnd) {
            // No token is open here, so moving FTokenPtr up lets Fill drop the whole buffer.
            FTokenPtr = FSourcePtr;
            if (!Fill()) {
                FTokenPtr = FTokenEnd = FSourcePtr;
                return FToken = toEOF;
            }
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(At(FSourcePtr));
        if (c > 32)
            break;
        if (c == '\n')
            ++FSourceLine;
        ++FSourcePtr;
    }
    FTokenPtr = FSourcePtr;
    if (At(FSourcePtr) == '<')
        ScanTag();
    else
        ScanText();
    return FToken;
}

void TVLXMLTokenizer::ScanTag()
{
    // A chunk border may cut "<!--" apart, so four bytes are fetched first; at the end of the
    // stream fewer will do.
    while (FBufEnd - FTokenPtr < 4 && Fill()) {
    }
    auto startsWith = [this](const char* prefix, bool ignoreCase) {
        const qsizetype n = qsizetype(std::strlen(prefix));
        if (FBufEnd - FTokenPtr < n)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            char c = At(FTokenPtr + i);
            if (ignoreCase && c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != prefix[i])
                return false;
        }
        return true;
    };
    // A comment runs to "-->", so that a ">" inside it does not end it early.
    const bool comment = startsWith("<!--", false);
    FSourcePtr = FTokenPtr + (comment ? 4 : 1);
    for (;;) {
        if (FSourcePtr >= FBufEnd) {
            if (!Fill())
                Error("Tag nicht abgeschlossen");
            continue;
        }
        const char c = At(FSourcePtr++);
        if (c == '\n')
            ++FSourceLine;
        if (c != '>')
            continue;
        // FSourcePtr is already behind the ">". Seven is the length of "<!---->", so the dashes of
        // "<!-->" cannot both open and close a comment.
        if (!comment || (FSourcePtr - FTokenPtr >= 7 && At(FSourcePtr - 2) == '-' && At(FSourcePtr - 3) == '-'))
            break;
    }
    FTokenEnd = FSourcePtr;
    const qsizetype len = FTokenEnd - FTokenPtr;
    // The order decides: "<br/>" is known by the "/" before its last character, while "</a>" has
    // an "a" there and falls through to toClose.
    if (startsWith("<?", false))
        FToken = toHeader;  // the xml declaration, a style sheet or another instruction
    else if (comment || startsWith("<!", false))
        FToken = toComment;
    else if (len >= 3 && At(FTokenEnd - 2) == '/')
        FToken = toStandAlone;
    else if (startsWith("</", false))
        FToken = toClose;
    else
        FToken = toOpen;
}

void TVLXMLTokenizer::ScanText()
{
    for (;;) {
        if (FSourcePtr >= FBufEnd) {
            if (!Fill())
                break;
            continue;
        }
        const char c = At(FSourcePtr);
        if (c == '<')
            break;
        if (c == '\n')
            ++FSourceLine;
        ++FSourcePtr;
    }
    // Only the token loses its trailing blanks; FSourcePtr stays on the "<", where the next token
    // starts.
    FTokenEnd = FSourcePtr;
    while (FTokenEnd > FTokenPtr && static_cast<unsigned char>(At(FTokenEnd - 1)) < 33)
        --FTokenEnd;
    FToken = toText;
}

AnsiString TVLXMLTokenizer::TokenString() const
{
    AnsiString s = FBuffer.mid(FTokenPtr, FTokenEnd - FTokenPtr);
    s.replace("\r\n", "");
    s.replace("\n\r", "");
    AnsiString out;
    out.reserve(s.size());
    // The comparison is with s, not out, so a run of any length shrinks to its first blank. Tabs
    // and lone line feeds stay.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == ' ' && i > 0 && s.at(i - 1) == ' ')
            continue;
        out.append(s.at(i));
    }
    return out;
}

int TVLXMLTokenizer::TokenInt(bool* ok) const
{
    return TokenString().trimmed().toInt(ok, 10);
}

double TVLXMLTokenizer::TokenFloat(bool* ok) const
{
    return XML_StrToFloat(TokenString(), ok);
}

TXMLLargeTokenizer::TXMLLargeTokenizer(QIODevice* stream, qint64 maxDocumentSize)
    : TVLXMLTokenizer(stream,
                      [&]() -> qsizetype {
                          if (!stream || stream->isSequential())
                              return qsizetype(std::min<qint64>(maxDocumentSize, XML_MAX_DOCUMENT_SIZE)) + 1;
                          const qint64 rest = std::max<qint64>(0, stream->size() - stream->pos());
                          if (rest > maxDocumentSize)
                              throw EParserError(QStringLiteral("Dokument zu groß in Zeile 1"));
                          return qsizetype(rest) + 1;
                      }(),
                      maxDocumentSize)
{
}

double XML_StrToFloat(const AnsiString& text, bool* ok)
{
    AnsiString s = text.trimmed();
    const bool comma = s.contains(',');
    const bool point = s.contains('.');
    // "1,5" becomes 1.5, but "1.234,5" is refused because it holds both separators.
    bool good = !s.isEmpty() && !(comma && point);
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == 'e' || c == 'E'))
            good = false;
    double v = 0.0;
    if (good) {
        s.replace(',', '.');
        v = s.toDouble(&good);
        if (!std::isfinite(v))
            good = false;
    }
    if (ok)
        *ok = good;
    // Without ok, a failure cannot be told from a real zero.
    return good ? v : 0.0;
}
