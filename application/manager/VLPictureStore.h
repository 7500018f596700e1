// A store of named pictures, found by name without regard to case, as the programs'
// picture containers are addressed ("PROBE_VLL_16x16" finds "PROBE_VLL_16X16").
#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

class TVLPictureStore {
public:
    void Add(const QString& name, const QImage& picture);
    bool Contains(const QString& name) const;
    // An empty icon for a name the store does not hold.
    QIcon Find(const QString& name) const;
    QImage Image(const QString& name) const;
    // The names as added, in the order added.
    const QStringList& Names() const { return fNames; }

private:
    QHash<QString, QImage> fPictures;  // by upper-cased name
    mutable QHash<QString, QIcon> fIcons;
    QStringList fNames;
};
