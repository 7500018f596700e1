/*
 * Releases and deep-copies the owning lists of a format, so a copy shares no element with its
 * source and can be edited or freed apart from it.
 */
#include "VLCnvList.h"

void CNV_FreeList(TCnvElemList& AList)
{
    for (std::unique_ptr<TCnvElem>& e : AList)
        e.reset();
}

void CNV_ClearList(TCnvElemList& AList)
{
    AList.clear();
}

void CNV_ClearRows(TCnvRowList& ARows)
{
    ARows.clear();
}

TCnvElemList CNV_CopyList(const TCnvElemList& AList)
{
    TCnvElemList copy;
    copy.reserve(AList.size());
    for (const std::unique_ptr<TCnvElem>& e : AList)
        copy.push_back(e ? std::make_unique<TCnvElem>(*e) : nullptr);
    return copy;
}

TCnvRowList CNV_CopyRows(const TCnvRowList& ARows)
{
    TCnvRowList copy;
    copy.reserve(ARows.size());
    // An empty row entry is copied as an empty list, so a copied header has no null line, although
    // null elements inside a line stay null.
    for (const std::unique_ptr<TCnvElemList>& row : ARows)
        copy.push_back(std::make_unique<TCnvElemList>(row ? CNV_CopyList(*row) : TCnvElemList()));
    return copy;
}

TCnvElem& CNV_Append(TCnvElemList& AList, const TCnvElem& AElem)
{
    AList.push_back(std::make_unique<TCnvElem>(AElem));
    return *AList.back();
}
