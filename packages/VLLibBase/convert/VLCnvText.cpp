/*
 * Frames a text export: BeginOutput prepares the run and writes the header, WriteRecord adds
 * lines, and EndOutput writes the footer and commits. A failed write returns false before the
 * commit is reached.
 */
#include "VLCnvText.h"

#include "VLCodePage.h"

bool TVLCnvText::BeginOutput()
{
    PrepareRun();
    fPrepared = true;
    if (!fFileTXT.Create(fPathTXT))
        return false;
    const QString top = HeaderTop();
    if (!top.isEmpty() && !WriteLine(top))
        return false;
    if (!WriteHeader())
        return false;
    const QString btn = HeaderBtn();
    return btn.isEmpty() || WriteLine(btn);
}

bool TVLCnvText::WriteRecord(const uchar* ARecord, quint32 ATime)
{
    if (!fFileTXT.IsOpen())
        return false;
    // The line is built directly in the file's buffer, behind lines already waiting there; EndLine
    // then completes it.
    AppendRecordLine(fFileTXT.LineBuffer(), ARecord, ATime);
    return fFileTXT.EndLine();
}

bool TVLCnvText::EndOutput()
{
    const QString footer = Footer();
    if (!footer.isEmpty() && !WriteLine(footer))
        return false;
    return fFileTXT.Commit();
}

bool TVLCnvText::WriteLines(const QStringList& ALines)
{
    for (const QString& l : ALines)
        if (!WriteLine(l))
            return false;
    return true;
}

QString TVLCnvText::SingleLine(const std::function<void(std::string&)>& ABuild)
{
    // Later single lines reuse the columns and texts of the first preparation.
    if (!fPrepared) {
        PrepareRun();
        fPrepared = true;
    }
    std::string line;
    ABuild(line);
    return CP_ToUnicode(line.data(), qsizetype(line.size()));
}
