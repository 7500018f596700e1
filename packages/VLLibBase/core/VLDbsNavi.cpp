/*
 * Scans a table record by record for an Index value and leaves it on the hit; null Index fields
 * never match.
 */
#include "VLDbsNavi.h"

#include "VLClientDataSet.h"

int DBSNAVI_SetFocus(TVLClientDataSet* dataSet, int key)
{
    if (!dataSet)
        return -1;
    TVLField index = dataSet->FieldByName(QStringLiteral("Index"));
    dataSet->First();
    while (!dataSet->Eof()) {
        if (index.IsValid() && !index.IsNull() && index.AsLargeInt() == key)
            return dataSet->RecNo();
        dataSet->Next();
    }
    return -1;
}
