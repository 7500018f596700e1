// The project folder scan: one list item per device file found below a folder, with the
// texts of its header and the time span and size of its data file.
#pragma once

#include <QString>

#include "VLListDeclVk.h"

class TVLTrace;

// Appends one item per device file (extension ".DEV" in any case, at least one byte) of
// the folder and, recursively, of its subfolders after its own files; folders named
// "NEW" (where read-outs wait to be merged) are skipped. Links are never followed, so a
// link loop ends nowhere; a device file or folder that cannot be read is skipped and
// traced, and the scan goes on.
void DirectoriesToListVk(const QString& folder, TVLFileListVk& list, TVLTrace* trace = nullptr);

// Releases every item of the list (empty entries are skipped) and empties it; the list
// itself stays for its owner. An empty reference is ignored.
void FreeList(TVLFileListVk* list);
