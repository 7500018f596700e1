// The lowest and highest value of 16-bit columns of a record file in one pass: the scan
// the multi-channel logger family runs over a whole data file, after every query and
// read-out, before its graph can set up its axes.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// For each byte offset in AOffsets, the lowest (ALo) and highest (AHi) little-endian
// word at that offset of every record of ARecSize bytes whose time has no marker bit,
// words of AErrValue and above left out. A column without a value keeps AErrValue as
// its lowest and 0 as its highest, as does every column of a file that cannot be read;
// a read error ends the scan with what was found. Every offset must lie wholly inside a
// record behind its time (4 <= offset <= ARecSize - 2). True when the whole file was read.
bool VLScanWordExtremes(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, int AErrValue,
                        std::vector<int>& ALo, std::vector<int>& AHi);

// The same scan fed a block of records at a time, for a caller whose own read of the
// file passes the records anyway (validation at load).
class TVLWordExtremes {
public:
    TVLWordExtremes(int ARecSize, const std::vector<int>& AOffsets, int AErrValue);
    // ACount whole records from ARun, in file order.
    void Fold(const uchar* ARun, int ACount);
    // What another scan of the same columns folded (another piece of the file).
    void Join(const TVLWordExtremes& AOther);
    // The extremes of every record folded, which must be the whole file at APath: the
    // columns that held error words are read from it once more, value by value.
    void Finish(const QString& APath, std::vector<int>& ALo, std::vector<int>& AHi) const;

private:
    int fRecSize;
    std::vector<int> fOffsets;
    int fErr;
    bool fWords;                    // the columns an even number of bytes apart, as lanes
    int fFirst = 0;                 // offset of the first lane
    std::vector<qint16> fLo, fHi;   // per lane, top bit flipped (fWords)
    std::vector<int> fEachLo, fEachHi;  // per column (not fWords)
};
