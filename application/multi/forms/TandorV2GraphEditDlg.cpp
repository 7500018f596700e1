/*
 * Shows the looks of one graph element in a dialog and writes them back after OK. Execute turns
 * the element's group and indexes into a probe port and channel, Show fills the controls from
 * EditGraphShow, and Values reads them again for EditGraphApply. The element is written only after
 * OK, so a cancelled dialog leaves it unchanged. The combo boxes hold no data of their own: a
 * choice is known by its line number, so the order of the lines must not change on its own.
 */
#include "TandorV2GraphEditDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLColorPickerButton.h"
#include "VLSen_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

static QIcon GraphWidthIcon(int width)
{
    // The line runs at y = 6, half the height, so a pen 7 wide covers about 2.5 to 9.5 and still
    // fits into 12 pixels.
    QPixmap pm(60, 12);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, width));
    p.drawLine(2, 6, 58, 6);
    return QIcon(pm);
}

void FillGraphWidthList(QComboBox& AList)
{
    // Matches the pixmap size; a smaller icon size would shrink the samples and falsify their
    // widths.
    AList.setIconSize(QSize(60, 12));
    // The lines have no text, so the index alone carries the choice: index 0 is one pixel wide,
    // index 6 seven.
    for (int i = 0; i < 7; ++i)
        AList.addItem(GraphWidthIcon(i + 1), QString());
}

TGraphEditDlgForm::TGraphEditDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("GraphEditDlgForm"));
    setWindowTitle(QStringLiteral("Grafik Einstellungen"));
    auto* v = new QVBoxLayout(this);
    SensorCaption = new QLabel(this);
    ModeCaption = new QLabel(this);
    v->addWidget(SensorCaption);
    v->addWidget(ModeCaption);
    auto* f = new QFormLayout;
    Color = new TVLColorPickerButton(this);
    f->addRow(QStringLiteral("&Farbe"), Color);
    Width = new QComboBox(this);
    FillGraphWidthList(*Width);
    f->addRow(QString::fromUtf8("&Stärke"), Width);
    Symbol = new QComboBox(this);
    // A list line has no accelerator: its marker is not shown.
    const QStringList symbols = {QStringLiteral("&1) Pixel"), QStringLiteral("&2) Punkt"), QStringLiteral("&3) Kreis"),
                      QStringLiteral("&4) Quadrat"), QStringLiteral("&5) Kreuz +"), QStringLiteral("&6) Kreuz X"),
                      QStringLiteral("&7) Dreieck oben"), QStringLiteral("&8) Dreieck unten"),
                      QStringLiteral("&9) Raute"), QStringLiteral("&0) Fadenkreuz")};
    for (const QString& text : symbols)
        Symbol->addItem(QString(text).remove(u'&'));
    f->addRow(QStringLiteral("&Werte anzeigen als"), Symbol);
    BigSymbols = new QCheckBox(QString::fromUtf8("&Große Symbole verwenden"), this);
    f->addRow(BigSymbols);
    Lines = new QCheckBox(QStringLiteral("mit Linien &verbinden"), this);
    f->addRow(Lines);
    Mode = new QComboBox(this);
    f->addRow(QStringLiteral("&Anzeige als"), Mode);
    Unit = new QComboBox(this);
    f->addRow(QStringLiteral("&Einheit"), Unit);
    v->addLayout(f);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
}

void TGraphEditDlgForm::Show(const TVLGraphElemWDL& AElem, const TPbWDL* APort, const TSenWDL* AChannel)
{
    const TGraphDlgValues v = EditGraphShow(AElem, AChannel);
    Color->SetSelectionColor(TColor(v.Color));
    Width->setCurrentIndex(v.WidthLine);
    Symbol->setCurrentIndex(v.SymbolLine);
    Lines->setChecked(v.Lines);
    BigSymbols->setChecked(v.BigSymbols);
    // Emptied first, as the same dialog can be shown again for another element and would otherwise
    // gather lines.
    Mode->clear();
    Unit->clear();
    // Units depend on the channel, modes on the port and the channel's index in it. Without both,
    // the two lists stay empty and disabled, which Values reads as "no choice".
    if (AChannel && APort) {
        Unit->addItems(GraphUnitLines(*AChannel));
        Unit->setEnabled(Unit->count() > 0);
        Unit->setCurrentIndex(v.UnitLine);
        Mode->addItems(GraphModeLines(*APort, AElem.iGroupSubIdx));
        Mode->setEnabled(Mode->count() > 0);
        Mode->setCurrentIndex(Mode->count() > 0 ? qMin(v.ModeLine, Mode->count() - 1) : -1);
    } else {
        Unit->setEnabled(false);
        Mode->setEnabled(false);
    }
    SensorCaption->clear();
    ModeCaption->clear();
    SensorCaption->hide();
    ModeCaption->hide();
}

TGraphDlgValues GraphLooksOf(const TVLColorPickerButton& AColor, const QComboBox& AWidth, const QComboBox& ASymbol,
                             const QCheckBox& ALines)
{
    TGraphDlgValues v;
    v.Color = int(AColor.SelectionColor());
    v.WidthLine = qMax(0, AWidth.currentIndex());
    v.SymbolLine = qMax(0, ASymbol.currentIndex());
    v.Lines = ALines.isChecked();
    return v;
}

TGraphDlgValues TGraphEditDlgForm::Values() const
{
    TGraphDlgValues v = GraphLooksOf(*Color, *Width, *Symbol, *Lines);
    v.BigSymbols = BigSymbols->isChecked();
    // A disabled unit list gives -1, but a disabled mode list gives 0. An enabled unit list
    // without a selection also gives -1.
    v.UnitLine = Unit->isEnabled() ? Unit->currentIndex() : -1;
    v.ModeLine = Mode->isEnabled() ? qMax(0, Mode->currentIndex()) : 0;
    return v;
}

int TGraphEditDlgForm::Execute(TVLTarget_WDLV2& ATarget, TVLGraphElemWDL& AElem)
{
    // The group and the range are checked before the index is cast to size_t; a negative index
    // would turn into a huge one.
    const bool probe = AElem.iGroup == WDL_GROUP_PB && AElem.iGroupIdx >= 0 && AElem.iGroupIdx < ATarget.NumOfPB();
    const TPbWDL* port = probe ? &ATarget.PB[size_t(AElem.iGroupIdx)] : nullptr;
    const TSenWDL* channel = port && AElem.iGroupSubIdx >= 0 && AElem.iGroupSubIdx < port->UsedSen()
                                 ? &port->SEN[size_t(AElem.iGroupSubIdx)]
                                 : nullptr;
    // The port is passed only together with a channel, so Show gets both or neither.
    Show(AElem, channel ? port : nullptr, channel);
    if (exec() != QDialog::Accepted)
        return 2;
    // For an element that is not a probe channel, the channel passed on is nullptr.
    EditGraphApply(Values(), channel, AElem);
    return 1;
}

}  // namespace TandorV2
