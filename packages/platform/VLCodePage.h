// The one 8-bit code page of every device file, data file, packet, XML, INI and export
// file: Windows-1252. Nothing else in the system converts 8-bit text.
#pragma once

#include <QByteArray>
#include <QString>

// 8-bit text as stored in files and packets (the original's AnsiString).
using AnsiString = QByteArray;

// Decodes Windows-1252; the five unassigned bytes (81 8D 8F 90 9D) map to the C1
// control of the same number, so every byte round-trips.
QString CP_ToUnicode(const AnsiString& text);
QString CP_ToUnicode(const char* data, qsizetype len);
// Encodes to Windows-1252; a character the code page cannot hold becomes "?".
AnsiString CP_FromUnicode(const QString& text);
// Upper-casing of 8-bit text: decode, upper-case, encode.
AnsiString CP_UpperCase(const AnsiString& text);
// One character of the code page (a byte) as Unicode and back.
char16_t CP_CharToUnicode(unsigned char c);
bool CP_UnicodeToChar(char16_t u, unsigned char& c);
