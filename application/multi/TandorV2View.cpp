/*
 * Keeps run-time controls in a map keyed by full name, each entry pairing the last told
 * description with a plain QObject that stands for the control. Creating, changing and freeing go
 * through that map, and unknown names are skipped or answered with an empty point or a null
 * pointer. Parents are linked by name only, so freeing one has to look up its children.
 */
#include "TandorV2View.h"

#include <QObject>

namespace TandorV2 {

TNullView::TNullView() = default;

TNullView::~TNullView()
{
    for (auto& [name, kept] : fControls)
        delete kept.Object;
}

QObject* TNullView::CreateControl(TOwner, const TRunControl& AControl)
{
    if (!AControl.Parent.isEmpty() && !ControlExists(AControl.Parent))
        return nullptr;
    // A name that is created again replaces the old control, and everything placed on the old one
    // is freed too.
    FreeControl(AControl.Name);
    auto* object = new QObject;
    // The object carries only the part after the last slash, so "A/B" becomes "B", while the map
    // keeps the full name.
    object->setObjectName(AControl.Name.section(u'/', -1));
    fControls[AControl.Name] = TKept{AControl, object};
    return object;
}

void TNullView::FreeControl(const QString& AName)
{
    const auto it = fControls.find(AName);
    if (it == fControls.end())
        return;
    delete it->second.Object;
    fControls.erase(it);
    // What was placed on it goes with it.
    QStringList children;
    // Names are collected first because the recursive calls erase entries from the map being
    // walked.
    for (const auto& [name, kept] : fControls)
        if (kept.Control.Parent == AName)
            children << name;
    for (const QString& c : children)
        FreeControl(c);
}

void TNullView::SetControlText(const QString& AName, const QString& AText)
{
    const auto it = fControls.find(AName);
    if (it != fControls.end())
        it->second.Control.Caption = AText;
}

void TNullView::SetControlColors(const QString& AName, TColor ABack, TColor AFont)
{
    const auto it = fControls.find(AName);
    if (it == fControls.end())
        return;
    it->second.Control.Back = ABack;
    it->second.Control.Font = AFont;
}

void TNullView::MoveControl(const QString& AName, const QPoint& APos)
{
    const auto it = fControls.find(AName);
    if (it != fControls.end())
        it->second.Control.Geometry.moveTopLeft(APos);
}

QPoint TNullView::ControlPos(const QString& AName) const
{
    const auto it = fControls.find(AName);
    return it == fControls.end() ? QPoint() : it->second.Control.Geometry.topLeft();
}

const TRunControl* TNullView::Control(const QString& AName) const
{
    const auto it = fControls.find(AName);
    return it == fControls.end() ? nullptr : &it->second.Control;
}

}  // namespace TandorV2
