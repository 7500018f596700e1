/*
 * Builds and combines sparse control entries for the pages. The Page functions each start from an
 * empty entry and set the name plus the one or two values they stand for, so that Merge can later
 * lay one entry over another without disturbing values nobody set.
 */
#include "ProbePageCtrl.h"

void TProbePageCtrl::Merge(const TProbePageCtrl& o)
{
    // An empty string still counts as set and clears the text; only an absent value is passed
    // over.
    if (o.Text)
        Text = o.Text;
    if (o.FontColor)
        FontColor = o.FontColor;
    if (o.BackColor)
        BackColor = o.BackColor;
    if (o.Visible)
        Visible = o.Visible;
    if (o.Enabled)
        Enabled = o.Enabled;
    if (o.FontSize)
        FontSize = o.FontSize;
    if (o.Bold)
        Bold = o.Bold;
    // Checks has no unset state of its own, so it travels with Items.
    if (o.Items) {
        Items = o.Items;
        Checks = o.Checks;
    }
    if (o.Rows >= 0)
        Rows = o.Rows;
}

TProbePageCtrl PageText(const QString& name, const QString& text)
{
    TProbePageCtrl c;
    c.Name = name;
    c.Text = text;
    return c;
}

TProbePageCtrl PageText(const QString& name, const QString& text, QRgb fontColor)
{
    TProbePageCtrl c = PageText(name, text);
    c.FontColor = fontColor;
    return c;
}

TProbePageCtrl PageColor(const QString& name, QRgb fontColor)
{
    TProbePageCtrl c;
    c.Name = name;
    c.FontColor = fontColor;
    return c;
}

TProbePageCtrl PageShow(const QString& name, bool visible)
{
    TProbePageCtrl c;
    c.Name = name;
    c.Visible = visible;
    return c;
}

const TProbePageCtrl* PageFind(const TProbePageCtrls& controls, const QString& name)
{
    for (const TProbePageCtrl& c : controls)
        if (c.Name == name)
            return &c;
    return nullptr;
}
