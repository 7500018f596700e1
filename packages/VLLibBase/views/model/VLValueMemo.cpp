/*
 * Forgets all kept values when the key changes, leaving Get() to refill the emptied tables.
 */
#include "VLValueMemo.h"

void TVLValueMemo::Validate(const QByteArray& key)
{
    if (key == fKey)
        return;
    Clear();
    fKey = key;
}

void TVLValueMemo::Clear()
{
    fKey.clear();
    fState.clear();
    fValue.clear();
}
