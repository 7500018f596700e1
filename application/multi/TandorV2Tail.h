// The end of a text file as the admin window shows the trace: its last lines, read
// without keeping the file from its writer.
#pragma once

#include <QString>

namespace TandorV2 {

// The last ALinesCount lines of the file (the whole file when it has fewer), each with
// its line feed, as 8-bit text; empty for 0 lines and for a file that cannot be read.
QString Tail(const QString& AFileName, int ALinesCount);

}  // namespace TandorV2
