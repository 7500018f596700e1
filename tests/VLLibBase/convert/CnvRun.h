// One run of a probe-family converter on the fixture's recording, headless, with the
// recording's depth-to-water sections loaded as its dialog loads them, and the bytes of
// an export as a standard string (so that a failure shows the text).
#pragma once

#include <initializer_list>
#include <string>

#include "CnvFixture.h"
#include "VLCnvQDL.h"
#include "VLCnvRun.h"
#include "VLFiles.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"

// Windows-1252 lines, each ending in CR LF.
inline std::string CnvGolden(std::initializer_list<const char*> ALines)
{
    std::string b;
    for (const char* l : ALines)
        b += std::string(l) + "\r\n";
    return b;
}

template <class TCnv>
struct TCnvRun {
    TCnvFixture& f;
    TVLTarget model;
    TCnv cnv;
    TVLFileLOG log;
    TVLTOCSectionList sections;

    explicit TCnvRun(TCnvFixture& AFixture) : f(AFixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
        cnv.fTOCSectionList = &sections;
    }
    // Exports the range (0 and 0x7FFFFFFF: the whole recording); the modal result.
    int Run(qint32 AFrom = 0, qint32 ATo = 0x7FFFFFFF)
    {
        cnv.fAll = AFrom == 0 && ATo == 0x7FFFFFFF;
        cnv.fFrom = AFrom;
        cnv.fTo = ATo;
        CNV_LoadTOCSections(sections, log, f.Root, f.NameDEV, cnv.fOptions.TOCSection);
        return CNV_RunHeadless(cnv);
    }
    std::string Bytes() const { return TCnvFixture::Read(cnv.fPathTXT).toStdString(); }
};
