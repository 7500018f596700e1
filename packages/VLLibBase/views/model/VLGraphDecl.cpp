/*
 * Picks channel colours and the graph font and draws turned text; the text routine puts the canvas
 * font back, while the font choice stays on the canvas.
 */
#include "VLGraphDecl.h"

TColor GetGraphColor(int index)
{
    static constexpr TColor colors[8] = {clBlue, clRed, clGreen, clPurple, clMaroon, clYellow, clAqua, clOlive};
    // Index 8 is blue again, like 0.
    return index >= 0 && index < MAX_SEN_IN_GRAPH ? colors[index % 8] : clBlue;
}

void GraphDCTextOut(TVLCanvas& canvas, int X, int Y, int Angle, double Height, const QString& Text)
{
    const TVLFont former = canvas.Font;
    // Starting from a fresh font, only the attributes copied here carry over. Orientation counts
    // tenths of a degree, so 90 becomes 900.
    TVLFont turned;
    turned.Name = former.Name;
    turned.Size = former.Size;
    turned.Height = Height;
    turned.Color = former.Color;
    turned.Orientation = Angle * 10;
    canvas.Font = turned;
    canvas.TextOut(X, Y, Text);
    canvas.Font = former;
}

void GraphSetFont(TVLCanvas& canvas, const QStringList& fonts)
{
    struct TChoice {
        const char* Name;
        int Size;
    };
    static constexpr TChoice choices[] = {{"Arial", 9}, {"Times New Roman", 9}, {"MS Sans Serif", 8}};
    for (const TChoice& c : choices) {
        const QString name = QString::fromLatin1(c.Name);
        if (fonts.contains(name, Qt::CaseInsensitive)) {
            canvas.Font.Name = name;
            canvas.Font.SetSize(c.Size);
            return;
        }
    }
}
