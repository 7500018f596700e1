/*
 * Converts between byte runs and hex text, with one blank between bytes when writing.
 */
#include "VLTestSupport.h"

std::string VLTest_Hex(const unsigned char* data, size_t len)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < len; ++i) {
        if (i)
            out += ' ';
        // The high half of the byte comes first: 0x2F gives 2, then F.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string VLTest_Hex(const QByteArray& bytes)
{
    return VLTest_Hex(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
}

QByteArray VLTest_FromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}
