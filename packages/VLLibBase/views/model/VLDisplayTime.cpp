/*
 * Clears bit 31 before any conversion, so flagged records convert like others.
 */
#include "VLDisplayTime.h"

#include "VLTime.h"

quint32 TVLDisplayTime::operator()(quint32 stored)
{
    const quint32 t = stored & TIME_MaxLimnTime;
    return fShift ? fLocal.Convert(t) : t;
}
