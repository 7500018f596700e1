/*
 * Keeps pictures under upper-cased names and turns them into icons only when first asked for.
 */
#include "VLPictureStore.h"

#include <QPixmap>

void TVLPictureStore::Add(const QString& name, const QImage& picture)
{
    const QString key = name.toUpper();
    // Adding a name again replaces the picture but keeps the first spelling and its place in the
    // list.
    if (!fPictures.contains(key))
        fNames.append(name);
    fPictures.insert(key, picture);
    // Drops the icon made from the previous picture, or Find would go on returning it.
    fIcons.remove(key);
}

bool TVLPictureStore::Contains(const QString& name) const
{
    return fPictures.contains(name.toUpper());
}

QIcon TVLPictureStore::Find(const QString& name) const
{
    const QString key = name.toUpper();
    const auto it = fPictures.constFind(key);
    if (it == fPictures.constEnd())
        return QIcon();
    auto icon = fIcons.constFind(key);
    if (icon == fIcons.constEnd())
        icon = fIcons.insert(key, QIcon(QPixmap::fromImage(*it)));
    return *icon;
}

QImage TVLPictureStore::Image(const QString& name) const
{
    return fPictures.value(name.toUpper());
}
