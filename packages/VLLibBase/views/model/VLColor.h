// The colour type of the stored settings and of every drawing routine: 0x00BBGGRR, or
// with the top byte 0xFF a system-colour index. Colours stay in this form wherever
// they are kept; they become QColors only where they are painted.
#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

using TColor = qint32;

constexpr TColor VLRGB(int r, int g, int b)
{
    return TColor(quint32(r & 0xFF) | quint32(g & 0xFF) << 8 | quint32(b & 0xFF) << 16);
}

// The named colours of the stored settings.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// Nothing painted (a transparent colour).
constexpr TColor clNone = 0x1FFFFFFF;

// System colours: 0xFF000000 plus the index of the system's colour table.
constexpr TColor VLSystemColor(int index)
{
    return TColor(0xFF000000u | quint32(index & 0xFF));
}
constexpr TColor clScrollBar = VLSystemColor(0);
constexpr TColor clBackground = VLSystemColor(1);
constexpr TColor clActiveCaption = VLSystemColor(2);
constexpr TColor clInactiveCaption = VLSystemColor(3);
constexpr TColor clMenu = VLSystemColor(4);
constexpr TColor clWindow = VLSystemColor(5);
constexpr TColor clWindowFrame = VLSystemColor(6);
constexpr TColor clMenuText = VLSystemColor(7);
constexpr TColor clWindowText = VLSystemColor(8);
constexpr TColor clCaptionText = VLSystemColor(9);
constexpr TColor clActiveBorder = VLSystemColor(10);
constexpr TColor clInactiveBorder = VLSystemColor(11);
constexpr TColor clAppWorkSpace = VLSystemColor(12);
constexpr TColor clHighlight = VLSystemColor(13);
constexpr TColor clHighlightText = VLSystemColor(14);
constexpr TColor clBtnFace = VLSystemColor(15);
constexpr TColor clBtnShadow = VLSystemColor(16);
constexpr TColor clGrayText = VLSystemColor(17);
constexpr TColor clBtnText = VLSystemColor(18);
constexpr TColor clInactiveCaptionText = VLSystemColor(19);
constexpr TColor clBtnHighlight = VLSystemColor(20);
constexpr TColor cl3DDkShadow = VLSystemColor(21);
constexpr TColor cl3DLight = VLSystemColor(22);
constexpr TColor clInfoText = VLSystemColor(23);
constexpr TColor clInfoBk = VLSystemColor(24);
constexpr TColor clHotLight = VLSystemColor(26);
constexpr TColor clGradientActiveCaption = VLSystemColor(27);
constexpr TColor clGradientInactiveCaption = VLSystemColor(28);
constexpr TColor clMenuHighlight = VLSystemColor(29);
constexpr TColor clMenuBar = VLSystemColor(30);

constexpr bool VLIsSystemColor(TColor c)
{
    return (quint32(c) & 0xFF000000u) == 0xFF000000u;
}

// The colour as painted: an RGB value as it is, a system colour from the palette.
QColor VLColorToQColor(TColor c, const QPalette& palette);
// The stored form of a painted colour (its alpha is dropped).
TColor VLColorFromQColor(const QColor& c);
// The RGB value of a colour with system colours taken from the palette, still as 0x00BBGGRR.
TColor VLColorToRGB(TColor c, const QPalette& palette);
