/*
 * Copies a list item and then cuts the copy's texts; a null pointer on either side leaves
 * everything untouched.
 */
#include "VLListDeclVk.h"

void CopyFileListItemVk(const TVLFileListItemVk* source, TVLFileListItemVk* dest)
{
    if (!source || !dest)
        return;
    *dest = *source;
    dest->sFileName.truncate(VLX_LIST_FILENAME_LEN);
    dest->sPrjName.truncate(VLX_LIST_PRJNAME_LEN);
    dest->sMesName.truncate(VLX_LIST_MESNAME_LEN);
    dest->sRecName.truncate(VLX_LIST_RECNAME_LEN);
}
