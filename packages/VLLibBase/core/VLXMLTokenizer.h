// Cuts the suite's XML settings dialect (one element per line, four entities, no DTD,
// no CDATA, no namespaces) into tokens for the tree of VLXMLParser.
#pragma once

#include <QString>
#include <stdexcept>

#include "VLCodePage.h"

class QIODevice;

// Token kinds; toToken is declared for completeness and never produced.
enum : int {
    toEOF = 0,
    toComment = 6,
    toToken = 7,
    toHeader = 8,
    toText = 9,
    toOpen = 10,
    toClose = 11,
    toStandAlone = 12,
};

// Buffer of the line-wise tokenizer; a token longer than this needs the whole-file one.
constexpr qsizetype XML_TOKENIZER_BUFFER = 4096;
// Settings files are a few kilobytes; a larger "document" is refused before it can
// exhaust memory (the whole-file tokenizer would otherwise allocate it at once).
constexpr qint64 XML_MAX_DOCUMENT_SIZE = 32 * 1024 * 1024;

// Every error of the XML layer; the message is German and ready to show.
class EVLXMLError : public std::runtime_error {
public:
    explicit EVLXMLError(const QString& message);
    QString Message() const;
};

// A malformed or oversized document: "%s in Zeile %d".
class EParserError : public EVLXMLError {
public:
    using EVLXMLError::EVLXMLError;
};

// A file that cannot be opened, created or written.
class EXMLStreamError : public EVLXMLError {
public:
    using EVLXMLError::EVLXMLError;
};

class TVLXMLTokenizer {
public:
    // Reads the first token at once; a malformed start raises EParserError.
    explicit TVLXMLTokenizer(QIODevice* stream, qint64 maxDocumentSize = XML_MAX_DOCUMENT_SIZE);
    // Gives back what was read ahead: the stream is left at the start of the current token.
    virtual ~TVLXMLTokenizer();
    TVLXMLTokenizer(const TVLXMLTokenizer&) = delete;
    TVLXMLTokenizer& operator=(const TVLXMLTokenizer&) = delete;

    int NextToken();
    int Token() const { return FToken; }
    int SourceLine() const { return FSourceLine; }
    // Stream offset of the current token.
    qint64 SourcePos() const;

    // The token with its CR LF and LF CR pairs removed and runs of blanks made one blank.
    AnsiString TokenString() const;
    int TokenInt(bool* ok = nullptr) const;
    // Either decimal separator is accepted, whatever the regional settings say.
    double TokenFloat(bool* ok = nullptr) const;

protected:
    TVLXMLTokenizer(QIODevice* stream, qsizetype bufferSize, qint64 maxDocumentSize);

private:
    [[noreturn]] void Error(const char* message) const;
    bool Fill();
    char At(qsizetype i) const { return FBuffer.at(i); }
    void ScanTag();
    void ScanText();
    void CountLines(qsizetype from, qsizetype to);

    QIODevice* FStream;
    qint64 FOrigin = 0;       // stream offset of FBuffer[0]
    QByteArray FBuffer;       // FBufEnd bytes of it are valid
    qsizetype FBufSize;
    qsizetype FBufEnd = 0;
    qsizetype FSourcePtr = 0; // next byte to scan
    qsizetype FTokenPtr = 0;  // current token [FTokenPtr, FTokenEnd)
    qsizetype FTokenEnd = 0;
    qint64 FMaxDocument;
    qint64 FConsumed = 0;     // bytes taken from the stream so far
    bool FStreamEnd = false;
    int FSourceLine = 1;
    int FToken = toEOF;
};

// The same tokenizer with one buffer as large as the whole stream.
class TXMLLargeTokenizer : public TVLXMLTokenizer {
public:
    explicit TXMLLargeTokenizer(QIODevice* stream, qint64 maxDocumentSize = XML_MAX_DOCUMENT_SIZE);
};

// A number written by any program of the suite, with "," or "." as decimal separator.
double XML_StrToFloat(const AnsiString& text, bool* ok = nullptr);
