// One recording of the manager's recording list, as the project folder scan fills it
// from a device file and its data file.
#pragma once

#include <QList>
#include <QString>

#include "VLCodePage.h"

// The most characters each text field holds.
constexpr int VLX_LIST_FILENAME_LEN = 12;
constexpr int VLX_LIST_PRJNAME_LEN = 28;
constexpr int VLX_LIST_MESNAME_LEN = 28;
constexpr int VLX_LIST_RECNAME_LEN = 16;

struct TVLFileListItemVk {
    char16_t cDrive = 0;   // not set by the scan
    quint8 iStatus = 0;    // 0 after the scan
    QString sFileName;     // device file name, upper-cased, at most 12 characters
    qint32 iFileSize = 0;  // size of the device file (low 32 bits)
    AnsiString sPrjName;   // project (measuring field) text, upper-cased
    AnsiString sMesName;   // measuring point, upper-cased
    AnsiString sRecName;   // recording name, upper-cased
    qint32 iRecSizeWithT = 0;
    qint32 iNumOfRec = 0;  // records of the data file, 0 when none
    quint32 iFirst = 0;    // first record time, bit 31 cleared, 0 when none
    quint32 iLast = 0;     // last record time, bit 31 cleared, 0 when none
};

using PVLFileListItemVk = TVLFileListItemVk*;
// A list that owns its items; FreeList releases them.
using TVLFileListVk = QList<PVLFileListItemVk>;

// Copies every field, the texts cut to their field lengths.
void CopyFileListItemVk(const TVLFileListItemVk* source, TVLFileListItemVk* dest);
