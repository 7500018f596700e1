// What the tests of both viewers share: the message boxes a viewer showed (answered as
// a test asks) and the damaged copies of a good device file that a viewer refuses.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include "VLMessageService.h"

class TViewerBoxRecorder : public IVLMessageService {
public:
    int Show(const TVLMessageRequest& r) override
    {
        Texts << r.Text;
        return Answer;
    }
    QStringList Texts;
    int Answer = mrOk;
};

// A device file cut short, one without its magic, and one whose three version digits
// after the magic read oldVersion.
inline QList<QByteArray> ViewerDamagedDeviceFiles(const QByteArray& good, const char* oldVersion)
{
    QByteArray noMagic = good;
    noMagic[0] = 'X';
    QByteArray old = good;
    old.replace(3, 3, oldVersion);
    return {good.left(100), noMagic, old};
}
