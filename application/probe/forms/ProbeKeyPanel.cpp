/*
 * Builds a key reference in two steps: ProbeGraphKeyEntries gives the pairs of key and meaning as
 * data, and ProbeKeyPanel turns a list of such pairs into labels. A caller can extend the list in
 * between, as the grid's columns follow from its length.
 */
#include "ProbeKeyPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

TProbeKeyEntries ProbeGraphKeyEntries()
{
    // The arrows are escapes in narrow strings that are read with fromUtf8 below, so the compiler
    // must store string literals as UTF-8.
    static const char* const entries[][2] = {
        {"F8", "X Zoom ein"},           {"UMSCH-F8", "X Zoom aus"},         {"STRG-F8", "X Zoom alles"},
        {"STRG-L", "X Logarithm."},     {"F9", "Y Zoom ein"},               {"UMSCH-F9", "Y Zoom aus"},
        {"STRG-F9", "Y Zoom alles"},    {"F10", "Zoom alles"},              {"UMSCH-F10", "Letzte Ansicht"},
        {"STRG-F10", "Alle Sen./ Einzeln"}, {"STRG-H", "Schwarzer HG"},     {"UMSCH-\u2190\u2192", "X links/rechts"},
        {"\u2190\u2192", "X schnell links/rechts"}, {"POS1", "X zum Anfang"}, {"ENDE", "X zum Ende"},
        {"UMSCH-\u2191\u2193", "Y auf/ab"}, {"\u2191\u2193", "Y schnell auf/ab"}, {"UMSCH-POS1", "Y zum Anfang"},
        {"UMSCH-ENDE", "Y zum Ende"},   {"STRG-\u2191\u2193", "Liste auf/ab"}, {"ALT-\u2191\u2193", "Element auf/ab"},
        {"STRG-Leer", "Element an/aus"}, {"STRG-B", "Bearbeiten"}};
    TProbeKeyEntries list;
    for (const auto& e : entries)
        list.emplace_back(QString::fromUtf8(e[0]), QString::fromUtf8(e[1]));
    return list;
}

QWidget* ProbeKeyPanel(QWidget* parent, const TProbeKeyEntries& entries)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("PanelGrpInfo"));
    panel->setFixedHeight(58);
    // A plain child widget does not paint its palette's background unless this is set.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    // The labels inherit this palette from the panel, which makes their text white.
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(0);
    constexpr int rows = 3;
    int n = 0;
    QFont small = panel->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    QFont bold = small;
    bold.setBold(true);
    for (const auto& [keyText, whatText] : entries) {
        auto* key = new QLabel(keyText, panel);
        key->setFont(bold);
        auto* what = new QLabel(whatText, panel);
        what->setFont(small);
        // Entries fill a column of three from top to bottom before the next starts. Entry 4 goes
        // to row 1 with its key in column 2 and its meaning in column 3.
        g->addWidget(key, n % rows, 2 * (n / rows));
        g->addWidget(what, n % rows, 2 * (n / rows) + 1);
        ++n;
    }
    // The stretch goes to the first column after the last pair, so the labels stay together at the
    // left. The 23 graph keys make 8 pairs in columns 0 to 15, and column 16 takes the spare
    // width.
    g->setColumnStretch(2 * ((n + rows - 1) / rows), 1);
    return panel;
}
