#include "TandorV2Tail.h"

#include <QFile>

#include "VLCodePage.h"

namespace TandorV2 {

QString Tail(const QString& AFileName, int ALinesCount)
{
    if (ALinesCount <= 0)
        return QString();
    QFile f(AFileName);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = f.size();
    // The line feed that ends the file ends the last line, so counting starts one byte
    // before it; the file is read backwards in blocks.
    constexpr qint64 Block = 4096;
    qint64 end = size - 1;
    int count = 0;
    qint64 start = 0;
    while (end > 0 && count < ALinesCount) {
        const qint64 from = qMax<qint64>(0, end - Block);
        if (!f.seek(from))
            return QString();
        const QByteArray chunk = f.read(end - from);
        if (chunk.size() != end - from)
            return QString();
        for (qint64 i = chunk.size() - 1; i >= 0; --i) {
            if (chunk[i] == '\n' && ++count == ALinesCount) {
                start = from + i + 1;
                break;
            }
        }
        end = from;
    }
    if (!f.seek(start))
        return QString();
    return CP_ToUnicode(f.readAll());
}

}  // namespace TandorV2
