/*
 * Builds a device picture out of child widgets: DrawDevice takes the computed layout and turns
 * each of its items into a picture box or a text label on the owner. The object names are what
 * ties the widgets to the picture afterwards, and ClearPB finds them by those names. Drawing
 * removes nothing, so an owner that is drawn again needs ClearPB first, or the new widgets pile up
 * over the old ones.
 */
#include "VLImagePB.h"

#include <QPainter>

#include "VLFontSubst.h"
#include "VLPictures.h"

void TVLPaintBoxPB::paintEvent(QPaintEvent*)
{
    // The picture is looked up by name at each paint, so a new What shows at the next repaint; a
    // null image leaves the box unpainted.
    const QImage image = VLPicture(What);
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

QLabel* CreateLabel(QWidget* owner, const QString& name, int left, int top, int width, int height, TColor background,
                    const QString& fontName, double fontSize, TColor fontColor, int fontStyle, bool wordWrap,
                    Qt::Alignment alignment, const QString& caption)
{
    auto* label = new QLabel(owner);
    label->setObjectName(name);
    label->setGeometry(left, top, width, height);
    // Device texts (aliases) are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setWordWrap(wordWrap);
    label->setAlignment(alignment);
    // Without this the label would not fill its area, and the Window colour set below would not
    // show.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, VLColorToQColor(background, pal));
    pal.setColor(QPalette::WindowText, VLColorToQColor(fontColor, pal));
    label->setPalette(pal);
    QFont font(VLSubstituteFontFamily(fontName));
    font.setPointSizeF(fontSize);
    font.setBold(fontStyle & fsBold);
    font.setItalic(fontStyle & fsItalic);
    font.setUnderline(fontStyle & fsUnderline);
    font.setStrikeOut(fontStyle & fsStrikeOut);
    label->setFont(font);
    // A child added to an owner that is already visible stays hidden until it is shown explicitly.
    label->show();
    return label;
}

TVLPaintBoxPB* CreatePaintBox(QWidget* owner, const QString& name, int left, int top, int width, int height,
                              const QString& bitmapName)
{
    auto* box = new TVLPaintBoxPB(owner);
    box->setObjectName(name);
    box->setGeometry(left, top, width, height);
    box->What = bitmapName;
    box->show();
    return box;
}

TVLChainLayout DrawDevice(QWidget* owner, const TVLTarget& device, int left, int top, bool showChannelTypes,
                          bool showVersion)
{
    const TVLChainLayout layout = VLLayoutDevice(device, left, top, showChannelTypes, showVersion);
    for (const TVLChainItem& it : layout.Items) {
        const QRect& r = it.Bounds;
        if (it.Kind == TVLChainItem::ckPaintBox)
            CreatePaintBox(owner, it.Name, r.left(), r.top(), r.width(), r.height(), it.Bitmap);
        else
            CreateLabel(owner, it.Name, r.left(), r.top(), r.width(), r.height(), VL_CHAIN_LABEL_COLOR,
                        VL_CHAIN_LABEL_FONT, VL_CHAIN_LABEL_SIZE, it.FontColor, 0, true, Qt::AlignLeft | Qt::AlignTop,
                        it.Caption);
    }
    return layout;
}

void DrawDevice(QWidget* owner, const TVLTarget& device, int left, int top, int& battTop, int& loggerTop,
                int& firstSenTop, bool showChannelTypes, bool showVersion)
{
    const TVLChainLayout layout = DrawDevice(owner, device, left, top, showChannelTypes, showVersion);
    battTop = layout.BattTop;
    loggerTop = layout.LoggerTop;
    firstSenTop = layout.FirstSenTop;
}

void ClearPB(QWidget* owner)
{
    if (!owner)
        return;
    // Only direct children are listed: with nested ones in the list, deleting a parent would leave
    // dangling pointers to its children further on. The list is separate from the owner's own, so
    // deleting inside the loop is possible.
    const QList<QWidget*> children = owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children)
        if (VLIsChainComponentName(w->objectName()))
            delete w;
}
