/*
 * Switches the application between the look of a style file and the one it started with. The
 * constructor records the starting style, palette and sheet, so it needs a running QApplication
 * and must come before the first Apply.
 */
#include "VLStyleEngine.h"

#include <QApplication>
#include <QMetaEnum>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

TVLQtStyleEngine::TVLQtStyleEngine()
    : fInitialStyle(QApplication::style()->name()), fInitialPalette(QApplication::palette()), fInitialSheet(qApp->styleSheet())
{
}

bool TVLQtStyleEngine::Apply(const TVLStyleFile& style)
{
    std::unique_ptr<QStyle> base(QStyleFactory::create(style.Base));
    if (!base)
        return false;
    QPalette palette = base->standardPalette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (const TVLStyleColor& c : style.Colors) {
        bool ok = false;
        const int role = roles.keyToValue(c.Role.toLatin1().constData(), &ok);
        // One unknown role refuses the whole file; nothing has been changed yet, since the palette
        // is still a local copy.
        if (!ok || role == QPalette::NoRole || role >= QPalette::NColorRoles)
            return false;
        const QColor colour(QRgb(0xFF000000u | c.Rgb));
        if (c.Group == sgAll)
            palette.setColor(QPalette::ColorRole(role), colour);
        else
            palette.setColor(QPalette::ColorGroup(c.Group), QPalette::ColorRole(role), colour);
    }
    // QApplication takes ownership of the style. The palette is set afterwards because a style
    // change can bring its own.
    QApplication::setStyle(base.release());
    QApplication::setPalette(palette);
    qApp->setStyleSheet(style.StyleSheet);
    if (!fLoaded.contains(style.Name))
        fLoaded.append(style.Name);
    return true;
}

void TVLQtStyleEngine::ApplyDefault()
{
    // If the starting style cannot be created, the current one stays, but palette and sheet are
    // still restored.
    if (QStyle* s = QStyleFactory::create(fInitialStyle))
        QApplication::setStyle(s);
    QApplication::setPalette(fInitialPalette);
    qApp->setStyleSheet(fInitialSheet);
}
