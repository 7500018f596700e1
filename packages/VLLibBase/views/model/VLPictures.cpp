/*
 * Loads pictures from the Qt resources on first request into a static hash, which also supplies
 * the grid symbol list.
 */
#include "VLPictures.h"

#include <QHash>

QImage VLPicture(const QString& name)
{
    static QHash<QString, QImage> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    // Names are looked up as given; one that could leave the folder finds nothing.
    QImage image;
    if (!name.isEmpty() && !name.contains(u'/'))
        image = QImage(QStringLiteral(":/vl/pictures/%1.xpm").arg(name));
    // Misses are stored too, as null images, so an unknown name costs one resource lookup.
    cache.insert(name, image);
    return image;
}

const QList<QImage>& VLCtrlGridImages()
{
    static const QList<QImage> images = [] {
        QImage empty(16, 16, QImage::Format_ARGB32);
        // A QImage made from a size starts with uninitialised pixels.
        empty.fill(Qt::transparent);
        return QList<QImage>{VLPicture(QStringLiteral("CTRL_DELTA")), VLPicture(QStringLiteral("CTRL_TABLE")), empty,
                             empty, VLPicture(QStringLiteral("CTRL_ACTIVE"))};
    }();
    return images;
}
