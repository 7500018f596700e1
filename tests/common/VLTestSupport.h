// Small helpers shared by the tests: hex dumps of byte runs for readable failures.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// "02 10 00 ..." for a byte run.
std::string VLTest_Hex(const QByteArray& bytes);
std::string VLTest_Hex(const unsigned char* data, size_t len);
// Bytes from "02 10 00 ..." (blanks optional).
QByteArray VLTest_FromHex(const char* hex);
