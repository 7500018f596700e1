// The lowest and highest value of 16-bit columns of a record file in one pass: the scan
// the multi-channel logger family runs over a whole data file, after every query and
// read-out, before its graph can set up its axes.
#pragma once

#include <QString>
#include <vector>

// For each byte offset in AOffsets, the lowest (ALo) and highest (AHi) little-endian
// word at that offset of every record of ARecSize bytes whose time has no marker bit,
// words of AErrValue and above left out. A column without a value keeps AErrValue as
// its lowest and 0 as its highest, as does every column of a file that cannot be read;
// a read error ends the scan with what was found. Every offset must lie wholly inside a
// record behind its time (4 <= offset <= ARecSize - 2).
void VLScanWordExtremes(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, int AErrValue,
                        std::vector<int>& ALo, std::vector<int>& AHi);
