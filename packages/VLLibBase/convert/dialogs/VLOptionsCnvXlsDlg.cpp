/*
 * Builds and runs the spreadsheet export dialogs for probes and loggers from one shared set of
 * controls with a live preview. Each dialog inherits the frame and TVLCnvXlsControls, and its
 * constructor calls BuildXlsPages, which must come before everything else because it creates the
 * widgets and stores the frame pointer. SetData and GetData move the common options through SetXls
 * and GetXls; the probe dialog adds its own fields. Changes to the date and time controls lead to
 * DrawDemo, which fills the grid with the cells from OPT_XlsDemoCells.
 */
#include "VLOptionsCnvXlsDlg.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "VLDateFormat.h"
#include "VLDateTime.h"
#include "VLString.h"
#include "VLTime.h"

namespace {

// The grid has ten columns, the first for the row number, which leaves nine for cells. Date, time
// and the four values need at most six of them.
constexpr int DEMO_ROWS = 10;
constexpr int DEMO_COLS = 10;
constexpr double DEMO_VALUES[] = {123.45, 10.0, 2500.0, 7.0};

QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A check box heading a group box that it enables, with one mask field in the group.
QGroupBox* maskGroup(QVBoxLayout* page, QWidget* parent, QCheckBox*& box, const char* boxName, const QString& text,
                     const char* groupName, TVLMaskEdit*& mask, const char* maskName, const QString& maskText,
                     const QString& allowed)
{
    // The check box is a child of the page and not of the group. Inside the group it would be
    // disabled together with it and could not be checked again.
    box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(boxName));
    auto* group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(groupName));
    // The mask field takes the allowed characters as its key filter; box and mask are handed back
    // through the reference parameters, so the caller's members are set on return.
    mask = new TVLMaskEdit(group, maskName, allowed);
    auto* row = new QHBoxLayout(group);
    row->addWidget(caption(group, maskText, mask));
    row->addWidget(mask, 1);
    page->addWidget(box);
    page->addWidget(group);
    return group;
}

QString demoTime(const QString& AMask, quint32 ATime)
{
    // An empty mask still yields a cell, an empty one, so the columns after it do not move while
    // the user clears the field.
    return AMask.isEmpty() ? QString() : FormatDateTime(AMask, TIME_GetWin32Time(ATime));
}

}  // namespace

QStringList OPT_XlsDemoCells(bool AWithDate, const QString& ADateMask, bool AWithTime, const QString& ATimeMask,
                             quint32 ATime)
{
    QStringList cells;
    if (AWithDate)
        cells << demoTime(ADateMask, ATime);
    if (AWithTime)
        cells << demoTime(ATimeMask, ATime);
    // The point of the C formatting, then the comma: the same cells in every locale.
    for (double v : DEMO_VALUES)
        cells << STR_PointToComma(STR_Expand(QString::number(v, 'f', 2), 8, saLeft, u' '));
    // Filling up to nine cells lets DrawDemo overwrite the whole row. With date and time there are
    // six cells and three blanks are added; with neither, five are added, which clears what the
    // date and time columns showed before.
    while (cells.size() < DEMO_COLS - 1)
        cells << QString();
    return cells;
}

void TVLCnvXlsControls::BuildXlsPages(TVLOptionsCnvDlg& dlg, const TVLCnvXlsLook& look)
{
    // SetXls, GetXls and ShowXls reach the folder field and the pages through this pointer without
    // a null check.
    fDlg = &dlg;
    // Redraws the whole preview. The connections below use the sending widget as context, because
    // TVLCnvXlsControls is no QObject; they end with that widget.
    auto redraw = [this] { DrawDemo(); };

    // ---- "&Allgemein"
    QWidget* common = dlg.AddPage("TabCommon", QStringLiteral("&Allgemein"));
    auto* commonColumn = new QVBoxLayout(common);
    commonColumn->addWidget(dlg.PathRow(common, QStringLiteral("&Verzeichnis für Ausgabe")));
    EditErrText = new QLineEdit(common);
    EditErrText->setObjectName(QStringLiteral("EditErrText"));
    EditErrText->setMaxLength(6);
    EditErrText->setFixedWidth(80);
    auto* errRow = new QHBoxLayout;
    errRow->addWidget(caption(common, QStringLiteral("Ersa&tztext bei Fehlwerten"), EditErrText));
    errRow->addWidget(EditErrText);
    errRow->addStretch(1);
    commonColumn->addLayout(errRow);
    fFileName = new QCheckBox(look.FileNameText, common);
    fFileName->setObjectName(QStringLiteral("CheckBoxFileName"));
    // One check box under two pointers: the frame knows it as CheckBoxFileName, while SetXls and
    // GetXls use fFileName.
    dlg.CheckBoxFileName = fFileName;
    commonColumn->addWidget(fFileName);
    CheckBoxHeader = new QCheckBox(QStringLiteral("Automatische &Infoseite erzeugen"), common);
    CheckBoxHeader->setObjectName(QStringLiteral("CheckBoxHeader"));
    commonColumn->addWidget(CheckBoxHeader);
    // The stored index is the position of the entry, 0 for the unique name up to 3 for the field
    // or project, so the order of the texts must stay.
    GroupFileAuto = OPT_RadioGroup(common, "GroupFileAuto", QStringLiteral("Dateiname erzeugen aus"),
                                   {QStringLiteral("Eindeutiger Name aus Sondendaten erzeugen"),
                                    QStringLiteral("Name der Aufzeichnung"), QStringLiteral("Name der Messtelle"),
                                    QStringLiteral("Name des Messfelds/Projekt")});
    commonColumn->addWidget(GroupFileAuto);
    commonColumn->addStretch(1);

    // ---- "&Datum/Uhrzeit"
    QWidget* times = dlg.AddPage("TabTime", QStringLiteral("&Datum/Uhrzeit"));
    auto* timeColumn = new QVBoxLayout(times);
    // maskGroup only creates the check box and its group; the enabling is done by
    // UpdateTimeGroups.
    GroupDate = maskGroup(timeColumn, times, WithDate, "WithDate", QStringLiteral("&Datum"), "GroupDate", EditDateMask,
                          "EditDateMask", QStringLiteral("&Format"), look.DateMask);
    EditDateMask->setToolTip(QStringLiteral("gültige Zeichen: d m y . / ,"));
    GroupTime = maskGroup(timeColumn, times, WithTime, "WithTime", QStringLiteral("&Uhrzeit"), "GroupTime",
                          EditTimeMask, "EditTimeMask", QStringLiteral("F&ormat"), look.TimeMask);
    EditTimeMask->setToolTip(QStringLiteral("gültige Zeichen: h n s : . , "));
    timeColumn->addStretch(1);
    // The signal clicked comes from the user and not from setChecked. Loading options therefore
    // does not run this handler, and SetXls calls UpdateTimeGroups itself.
    for (QCheckBox* box : {WithDate, WithTime})
        QObject::connect(box, &QCheckBox::clicked, box, [this] {
            UpdateTimeGroups();
            DrawDemo();
        });
    // textChanged also fires on setText, so SetXls can set off a redraw while it is still loading.
    // The grid has to exist by then, which holds once BuildXlsPages has returned.
    for (QLineEdit* mask : {static_cast<QLineEdit*>(EditDateMask), static_cast<QLineEdit*>(EditTimeMask)})
        QObject::connect(mask, &QLineEdit::textChanged, mask, redraw);

    // ---- "&Sonden" (probes) or "&Messwerte" (loggers)
    TabPB = look.Probes ? dlg.AddPage("TabPB", QStringLiteral("&Sonden"))
                        : dlg.AddPage("TabData", QStringLiteral("&Messwerte"));
    auto* pbColumn = new QVBoxLayout(TabPB);
    auto* prsPart = new QGroupBox(look.Probes ? QStringLiteral("Ausgabeformat: Pegel-/Drucksensoren")
                                              : QStringLiteral("Pegel-/Drucksensoren"),
                                  TabPB);
    prsPart->setObjectName(QStringLiteral("PartPrs"));
    auto* prsRow = new QHBoxLayout(prsPart);
    // The number is the sensor id that decides which units the box offers; 48, 64, 80 and 96 below
    // serve the same purpose.
    BoxPrsUnit = new TVLUnitBox(prsPart, "BoxPrsUnit", 16);
    prsRow->addWidget(caption(prsPart, QStringLiteral("&Einheit"), BoxPrsUnit));
    prsRow->addWidget(BoxPrsUnit);
    prsRow->addStretch(1);
    PrsMode = OPT_PrsModeGroup(prsPart);
    prsRow->addWidget(PrsMode);
    pbColumn->addWidget(prsPart);
    if (look.Probes) {
        // For loggers the pointer stays null, so only the probe dialog may use it. SetXls and
        // GetXls leave it out for that reason.
        CheckBoxTOCSection = OPT_TOCSectionBox(TabPB, pbColumn);
    }
    auto* senPart = new QGroupBox(look.Probes ? QStringLiteral("Ausgabeformat: Sensoren in Sonden")
                                              : QStringLiteral("Andere Sensoren in Sonden"),
                                  TabPB);
    senPart->setObjectName(QStringLiteral("PartSen"));
    auto* senGrid = new QGridLayout(senPart);
    senGrid->addWidget(caption(senPart, QStringLiteral("Einheiten")), 0, 1);
    // Adds one caption with its unit box to the grid and returns the box. Rows start at 1 because
    // row 0 holds the column heading.
    auto senRow = [&](int row, const QString& text, const char* name, quint8 kind) {
        auto* box = new TVLUnitBox(senPart, name, kind);
        senGrid->addWidget(caption(senPart, text, box), row, 0);
        senGrid->addWidget(box, row, 1);
        return box;
    };
    BoxTmpUnit = senRow(1, QStringLiteral("&Temperatur"), "BoxTmpUnit", 48);
    BoxCndUnit = senRow(2, QStringLiteral("&Leitfähigkeit"), "BoxCndUnit", 64);
    BoxPhvUnit = senRow(3, QStringLiteral("&PH-Wert"), "BoxPhvUnit", 80);
    BoxRdxUnit = senRow(4, QStringLiteral("&Redox"), "BoxRdxUnit", 96);
    senGrid->setColumnStretch(2, 1);
    pbColumn->addWidget(senPart);
    pbColumn->addStretch(1);
    // The connection is made after the box has been filled, so its first selection does not call
    // DrawDemo before the grid exists.
    QObject::connect(BoxRdxUnit, &QComboBox::currentIndexChanged, BoxRdxUnit, redraw);

    // ---- "&Korvan"
    if (look.Probes) {
        // TabKRV, BoxADIUnit, BoxAdvUnit and AIMode are created only here and remain null in the
        // logger dialog.
        TabKRV = dlg.AddPage("TabKRV", QStringLiteral("&Korvan"));
        auto* column = new QVBoxLayout(TabKRV);
        auto* part = new QGroupBox(QStringLiteral("Ausgabeformat: Analogeingänge"), TabKRV);
        part->setObjectName(QStringLiteral("PartAI"));
        auto* grid = new QGridLayout(part);
        BoxADIUnit = new TVLUnitBox(part, "BoxADIUnit", 224);
        BoxAdvUnit = new TVLUnitBox(part, "BoxAdvUnit", 232);
        grid->addWidget(caption(part, QStringLiteral("AI (Str&om)"), BoxADIUnit), 0, 0);
        grid->addWidget(BoxADIUnit, 0, 1);
        grid->addWidget(caption(part, QStringLiteral("AI (S&pannung)"), BoxAdvUnit), 1, 0);
        grid->addWidget(BoxAdvUnit, 1, 1);
        grid->setColumnStretch(2, 1);
        column->addWidget(part);
        AIMode = OPT_AIModeGroup(TabKRV);
        column->addWidget(AIMode);
        column->addStretch(1);
        for (TVLUnitBox* box : {BoxADIUnit, BoxAdvUnit})
            QObject::connect(box, &QComboBox::currentIndexChanged, box, redraw);
    }

    // ---- "Ergebnis"
    auto* result = new QGroupBox(QStringLiteral("Ergebnis"), &dlg);
    result->setObjectName(QStringLiteral("PartResult"));
    auto* resultColumn = new QVBoxLayout(result);
    Grid = new QTableWidget(DEMO_ROWS, DEMO_COLS, result);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    // The minimum comes down to 16 first, because a header keeps its sections at or above its
    // minimum size.
    Grid->verticalHeader()->setMinimumSectionSize(16);
    Grid->verticalHeader()->setDefaultSectionSize(16);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Grid->setWordWrap(false);
    // The preview takes the colours of a tool tip, which sets it apart from the fields that can be
    // edited.
    QPalette tip = Grid->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    tip.setColor(QPalette::Text, tip.color(QPalette::ToolTipText));
    Grid->setPalette(tip);
    Grid->setColumnWidth(0, 24);
    for (int c = 1; c < DEMO_COLS; ++c)
        Grid->setColumnWidth(c, 64);
    // Every cell gets its item once. DrawDemo and ShowXls call setText on the items without a null
    // check and depend on this loop.
    for (int r = 0; r < DEMO_ROWS; ++r)
        for (int c = 0; c < DEMO_COLS; ++c)
            Grid->setItem(r, c, new QTableWidgetItem);
    // Six of the ten rows are in view, 6 * 16 = 96 pixels plus the frame above and below; the
    // scroll bar leads to the others.
    Grid->setFixedHeight(6 * 16 + 2 * Grid->frameWidth());
    Grid->setMinimumWidth(520);
    resultColumn->addWidget(Grid);
    dlg.Body()->addWidget(result);
}

void TVLCnvXlsControls::UpdateTimeGroups()
{
    // A disabled group keeps its mask text, and GetXls stores it, so the format is still there
    // when the column is switched on again.
    GroupDate->setEnabled(WithDate->isChecked());
    GroupTime->setEnabled(WithTime->isChecked());
}

void TVLCnvXlsControls::DrawDemo()
{
    // Integer division cuts the seconds off: 12345 / 60 * 60 gives 12300. Each row then adds 60,
    // so the ten rows show ten successive minutes.
    const quint32 start = TIME_GetLimnTime(Now()) / 60 * 60;
    for (int r = 0; r < DEMO_ROWS; ++r) {
        const QStringList cells = OPT_XlsDemoCells(WithDate->isChecked(), EditDateMask->text(), WithTime->isChecked(),
                                                   EditTimeMask->text(), start + quint32(60 * r));
        // Cell k belongs in column k + 1, since column 0 holds the row number. Nine cells reach
        // column 9, the last one; a longer list would go past the items.
        for (int k = 0; k < cells.size(); ++k)
            Grid->item(r, k + 1)->setText(cells[k]);
    }
    // A date with its time takes more room than a value.
    for (int c = 1; c < DEMO_COLS; ++c) {
        // The width is fitted anew on every redraw and then raised to at least 64 pixels, so a
        // column also gets narrower again after a long mask has been shortened.
        Grid->resizeColumnToContents(c);
        Grid->setColumnWidth(c, std::max(64, Grid->columnWidth(c)));
    }
}

void TVLCnvXlsControls::ShowXls()
{
    // Brings the dialog into its starting state from the controls as they stand: groups enabled to
    // match their check boxes, first page in front, rows numbered from 1 to 10, preview drawn.
    UpdateTimeGroups();
    fDlg->Pages->setCurrentIndex(0);
    for (int r = 0; r < DEMO_ROWS; ++r)
        Grid->item(r, 0)->setText(QString::number(r + 1));
    Grid->setColumnWidth(0, 24);
    DrawDemo();
}

// ------------------------------------------------------------------ probes

TOptionsCnvXlsQdlDlgForm::TOptionsCnvXlsQdlDlgForm(QWidget* owner)
    : TVLOptionsCnvDlgOf(owner, "OptionsCnvXlsQdlDlgForm", QStringLiteral("Einstellungen Excel Konvertierung (Sonden-Daten)"))
{
    // The default look is that of the probe dialog, with the section check box and the page for
    // the analog inputs, both of which SetData and GetData below rely on.
    BuildXlsPages(*this, TVLCnvXlsLook{});
}

void TOptionsCnvXlsQdlDlgForm::SetData()
{
    // The common options go first through the template SetXls, which works for both record types;
    // the four fields after it exist in the probe dialog alone.
    SetXls(Data);
    CheckBoxTOCSection->setChecked(Data.TOCSection);
    BoxADIUnit->SetUnitID(Data.ADIUnit);
    BoxAdvUnit->SetUnitID(Data.ADVUnit);
    AIMode->SetValue(Data.AIMode);
}

void TOptionsCnvXlsQdlDlgForm::GetData()
{
    GetXls(Data);
    Data.TOCSection = CheckBoxTOCSection->isChecked();
    Data.ADIUnit = BoxADIUnit->UnitID();
    Data.ADVUnit = BoxAdvUnit->UnitID();
    Data.AIMode = AIMode->Value();
}

void TOptionsCnvXlsQdlDlgForm::FormShow()
{
    // The frame handles the showing first; ShowXls then selects the page and draws the preview.
    TVLOptionsCnvDlg::FormShow();
    ShowXls();
}

// ------------------------------------------------------------------ loggers

namespace {

TVLCnvXlsLook loggerLook(bool AViewer)
{
    TVLCnvXlsLook look;
    // Without Probes the analog input page and the section check box are left out, and the sensor
    // page gets its logger wording.
    look.Probes = false;
    // The viewer's variant words and filters as the probe dialog does.
    if (!AViewer) {
        look.FileNameText = QStringLiteral("Dateiname autom. erzeugen");
        look.DateMask = VLMask::DateComma;
        look.TimeMask = VLMask::Time;
    }
    return look;
}

}  // namespace

TOptionsCnvXlsWdlDlgForm::TOptionsCnvXlsWdlDlgForm(QWidget* owner, bool AViewer)
    : TVLOptionsCnvDlgOf(owner, "OptionsCnvXlsWdlDlgForm", QStringLiteral("Einstellungen Excel Konvertierung (WDL-Daten)"))
{
    BuildXlsPages(*this, loggerLook(AViewer));
}

void TOptionsCnvXlsWdlDlgForm::SetData()
{
    // The common options are all that this dialog edits, so nothing follows the call here or in
    // GetData.
    SetXls(Data);
}

void TOptionsCnvXlsWdlDlgForm::GetData()
{
    GetXls(Data);
}

void TOptionsCnvXlsWdlDlgForm::FormShow()
{
    TVLOptionsCnvDlg::FormShow();
    ShowXls();
}
