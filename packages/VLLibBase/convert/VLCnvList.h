// The element lists of a user-defined format: the data line is a list of elements, the
// header is a list of such lists (one a header line). A list owns its elements; the
// header owns its lines. CNV_FreeList releases the elements but keeps the entries, so
// a caller that walks a list never meets a dangling element.
#pragma once

#include <memory>
#include <vector>

#include "VLCnvElem.h"

using TCnvElemList = std::vector<std::unique_ptr<TCnvElem>>;
using TCnvRowList = std::vector<std::unique_ptr<TCnvElemList>>;

// Releases every element and leaves each entry empty; the list keeps its entries.
void CNV_FreeList(TCnvElemList& AList);
// Releases the elements and removes the entries.
void CNV_ClearList(TCnvElemList& AList);
// Releases every line with its elements.
void CNV_ClearRows(TCnvRowList& ARows);
// A copy of every element (an empty entry stays empty).
TCnvElemList CNV_CopyList(const TCnvElemList& AList);
TCnvRowList CNV_CopyRows(const TCnvRowList& ARows);
// Appends a copy of the element and returns it.
TCnvElem& CNV_Append(TCnvElemList& AList, const TCnvElem& AElem);
