/*
 * Builds the four pages the text export dialogs share and converts memo text between the controls'
 * line ends and the record's. BuildTextPages must run once before SetText, GetText or
 * UpdateTimeGroups, because most of the control pointers have no value until then. Each control
 * gets a Qt parent, which deletes it, so TVLCnvTextControls only points to the controls. Small
 * helpers make the repeated pieces and return their widgets through pointer references, which lets
 * the build fill the class's fields directly.
 */
#include "VLOptionsCnvTextParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "VLOptionsCnvDlg.h"

namespace {

// Agrees with the range in charField: 32 to 126 are the printable ASCII codes, and 31, just below
// them, is free to mean no character.
const QString CHAR_HINT = QStringLiteral("Ascii Code eingeben (31=kein Zeichen, 32=Leerzeichen)");

// An ampersand in the text becomes an access key only when a buddy is set; QLabel otherwise shows
// it as it stands. Captions made without a buddy therefore carry none.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// A character code field with its display beside it.
TVLEdit* charField(QGridLayout* grid, int row, QWidget* parent, const char* name, const char* panelName,
                   const QString& text, QLabel*& panel)
{
    // The limits 31 and 126 take in the code for no character; a lower limit of 32 would shut it
    // out.
    TVLEdit* edit = OPT_NumField(parent, name, 31, 126);
    edit->setToolTip(CHAR_HINT);
    panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(panelName));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumWidth(48);
    // textChanged also fires when SetText fills the field from the record, so the display follows
    // loaded values as well as typing; textEdited would miss them. The lambda copies both
    // pointers, as the references given to this function end with the call.
    QObject::connect(edit, &QLineEdit::textChanged, panel,
                     [edit, panel] { panel->setText(OPT_CharPanelText(edit->ValueInteger())); });
    grid->addWidget(caption(parent, text, edit), row, 0);
    // The layout takes the widget around the number field, not the field itself, which would
    // otherwise be pulled out of its holder. Each use of OPT_NumField here does the same.
    grid->addWidget(edit->parentWidget(), row, 1);
    grid->addWidget(panel, row, 2);
    return edit;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    // Without this the Tab key would write a tab into the text and keyboard users could not leave
    // the memo.
    m->setTabChangesFocus(true);
    m->setFixedHeight(64);
    return m;
}

// A check box heading a group box that it enables.
QGroupBox* timeGroup(QVBoxLayout* page, QWidget* parent, QCheckBox*& box, const char* boxName, const QString& text,
                     const char* groupName)
{
    // The box is a sibling of the group, not its child: a disabled group disables its children,
    // and the box could then never be checked again. The enabling itself is connected at the end
    // of the time page. The group comes back without a layout, which the caller must add.
    box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(boxName));
    auto* group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(groupName));
    page->addWidget(box);
    page->addWidget(group);
    return group;
}

}  // namespace

// toPlainText parts lines with a single LF, so no CR is doubled here: "A", LF, "B" (3 characters)
// becomes "A", CR, LF, "B" (4). No line end is added after the last line.
QString OPT_MemoText(const QPlainTextEdit* memo)
{
    QString text = memo->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Reverses OPT_MemoText, working on a copy because the record's text is const. A record text
// parted by LF alone is shown the same way, but OPT_MemoText gives it back with CR LF.
void OPT_SetMemoText(QPlainTextEdit* memo, const QString& text)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo->setPlainText(plain);
}

void OPT_UnitRow(QGridLayout* grid, int row, QWidget* parent, const QString& text, QWidget* unit, TVLEdit* len,
                 TVLEdit* prec)
{
    // Without a unit box the access key leads to the width field instead, and column 1 stays empty
    // so that width and decimals keep to columns 2 and 3.
    grid->addWidget(caption(parent, text, unit ? unit : len), row, 0);
    if (unit)
        grid->addWidget(unit, row, 1);
    grid->addWidget(len->parentWidget(), row, 2);
    grid->addWidget(prec->parentWidget(), row, 3);
}

// Pages appear in the order of the AddPage calls. A caption needs its buddy to exist, so each
// control is made before its caption, even where the caption stands above it. SetText and GetText
// do not move the folder, the extension or the section-wise check box; the dialog using these
// controls has to do that itself.
void TVLCnvTextControls::BuildTextPages(TVLOptionsCnvDlg& dlg, const TVLCnvTextLook& look)
{
    // ---- "&Allgemein"
    QWidget* common = dlg.AddPage("TabOptions", QStringLiteral("&Allgemein"));
    auto* commonColumn = new QVBoxLayout(common);
    auto* chars = new QGridLayout;
    EditSep = charField(chars, 0, common, "EditSep", "PanelSep", QStringLiteral("&Trennzeichen (ASCII-Wert)"), PanelSep);
    EditFill =
        charField(chars, 1, common, "EditFill", "PanelFill", QStringLiteral("&Füllzeichen (ASCII-Wert)"), PanelFill);
    EditErrText = new QLineEdit(common);
    EditErrText->setObjectName(QStringLiteral("EditErrText"));
    // A limit of 0 must not reach setMaxLength, which would then allow no input at all. With the
    // default of 6 a longer stored text is cut when shown: "ABCDEFGH" becomes "ABCDEF", and
    // GetText returns the short form.
    if (look.ErrTextMax > 0)
        EditErrText->setMaxLength(look.ErrTextMax);
    EditErrText->setFixedWidth(80);
    chars->addWidget(caption(common, QStringLiteral("Ersa&tztext bei Fehlwerten"), EditErrText), 2, 0);
    chars->addWidget(EditErrText, 2, 1);
    // The empty column 3 takes the spare width, so captions, fields and displays stay close
    // together.
    chars->setColumnStretch(3, 1);
    GroupELAlign = OPT_RadioGroup(common, "GroupELAlign", QStringLiteral("Ausrichtung"),
                                  {QStringLiteral("&Linksbündig"), QStringLiteral("&Rechtsbündig")});
    // Neither this layout nor chars has a parent when made; addLayout passes them on until the
    // page's column owns both.
    auto* top = new QHBoxLayout;
    top->addLayout(chars, 1);
    top->addWidget(GroupELAlign);
    commonColumn->addLayout(top);
    fFileName = new QCheckBox(QStringLiteral("Dateiname automatisch erzeugen"), common);
    fFileName->setObjectName(QStringLiteral("CheckBoxFileName"));
    // One check box behind two pointers: SetText and GetText use fFileName, while the frame
    // reaches it through its own field. Both must name the same box.
    dlg.CheckBoxFileName = fFileName;
    commonColumn->addWidget(fFileName);
    GroupFileAuto = OPT_RadioGroup(common, "GroupFileAuto", QStringLiteral("Dateiname erzeugen aus"),
                                   {QStringLiteral("Eindeutiger Name aus Sondendaten erzeugen"),
                                    QStringLiteral("Name der Aufzeichnung"), QStringLiteral("Name der Messtelle"),
                                    QStringLiteral("Name des Messfelds/Projekt")});
    commonColumn->addWidget(GroupFileAuto);
    auto* presets = new QGroupBox(QStringLiteral("Vorgaben"), common);
    presets->setObjectName(QStringLiteral("GroupPresets"));
    auto* presetColumn = new QVBoxLayout(presets);
    // Without the extension field EditAsciiExt stays null, so a dialog must test it or know its
    // own look before using it.
    if (look.WithExtension) {
        EditAsciiExt = new QLineEdit(presets);
        EditAsciiExt->setObjectName(QStringLiteral("EditAsciiExt"));
        EditAsciiExt->setMaxLength(3);
        EditAsciiExt->setFixedWidth(48);
        auto* ext = new QHBoxLayout;
        ext->addWidget(caption(presets, QStringLiteral("&Endung"), EditAsciiExt));
        ext->addWidget(EditAsciiExt);
        ext->addStretch(1);
        presetColumn->addLayout(ext);
    }
    presetColumn->addWidget(dlg.PathRow(presets, look.PathLabel));
    commonColumn->addWidget(presets);
    commonColumn->addStretch(1);

    // ---- "&Texte"
    QWidget* texts = dlg.AddPage("TabText", QStringLiteral("&Texte"));
    auto* textColumn = new QVBoxLayout(texts);
    // The memos and the check box are created from top to bottom because Qt's default tab order
    // follows creation, not the place in the layout.
    MemoHeaderTop = memo(texts, "MemoHeaderTop");
    CheckBoxHeader = new QCheckBox(QStringLiteral("&Automatischen Kopftext ausgeben"), texts);
    CheckBoxHeader->setObjectName(QStringLiteral("CheckBoxHeader"));
    MemoHeaderBtn = memo(texts, "MemoHeaderBtn");
    MemoFooter = memo(texts, "MemoFooter");
    textColumn->addWidget(caption(texts, QStringLiteral("&Kopftext oben"), MemoHeaderTop));
    textColumn->addWidget(MemoHeaderTop);
    textColumn->addWidget(CheckBoxHeader);
    textColumn->addWidget(caption(texts, QStringLiteral("&Kopftext unten"), MemoHeaderBtn));
    textColumn->addWidget(MemoHeaderBtn);
    textColumn->addWidget(caption(texts, QStringLiteral("&Fusstext"), MemoFooter));
    textColumn->addWidget(MemoFooter);
    textColumn->addStretch(1);

    // ---- "&Datum/Uhrzeit"
    QWidget* times = dlg.AddPage("TabTime", QStringLiteral("&Datum/Uhrzeit"));
    auto* timeColumn = new QVBoxLayout(times);
    GroupIndex = timeGroup(timeColumn, times, WithIndex, "WithIndex", QStringLiteral("Datensatz-&Nr"), "GroupIndex");
    EditIndexLen = OPT_NumField(GroupIndex, "EditIndexLen");
    auto* indexRow = new QHBoxLayout(GroupIndex);
    indexRow->addWidget(caption(GroupIndex, QStringLiteral("&Länge"), EditIndexLen));
    indexRow->addWidget(EditIndexLen->parentWidget());
    indexRow->addStretch(1);

    GroupDate = timeGroup(timeColumn, times, WithDate, "WithDate", QStringLiteral("&Datum"), "GroupDate");
    EditDateMask = new TVLMaskEdit(GroupDate, "EditDateMask", look.DateMask, look.LowByte);
    EditDateMask->setToolTip(QStringLiteral("gültige Zeichen: d m y . / ,"));
    auto* dateRow = new QHBoxLayout(GroupDate);
    dateRow->addWidget(caption(GroupDate, QStringLiteral("&Format"), EditDateMask));
    dateRow->addWidget(EditDateMask, 1);

    GroupTime = timeGroup(timeColumn, times, WithTime, "WithTime", QStringLiteral("&Uhrzeit"), "GroupTime");
    EditTimeMask = new TVLMaskEdit(GroupTime, "EditTimeMask", look.TimeMask, look.LowByte);
    EditTimeMask->setToolTip(QStringLiteral("gültige Zeichen: h n s : . , "));
    auto* timeRow = new QHBoxLayout(GroupTime);
    timeRow->addWidget(caption(GroupTime, QStringLiteral("F&ormat"), EditTimeMask));
    timeRow->addWidget(EditTimeMask, 1);

    // Both distance groups have the same row, so one lambda builds them and sets the fields
    // through its reference parameters. It runs only inside this method, which is why it may
    // capture the locals by reference.
    auto distanceGroup = [&](QCheckBox*& box, const char* boxName, const QString& text, const char* groupName,
                             TVLTimeUnitBox*& unit, const char* unitName, const QString& unitText, TVLEdit*& len,
                             const char* lenName, TVLEdit*& prec, const char* precName, const QString& precText) {
        QGroupBox* g = timeGroup(timeColumn, times, box, boxName, text, groupName);
        unit = new TVLTimeUnitBox(g, unitName);
        len = OPT_NumField(g, lenName);
        prec = OPT_NumField(g, precName);
        auto* row = new QHBoxLayout(g);
        row->addWidget(caption(g, unitText, unit));
        row->addWidget(unit);
        row->addWidget(caption(g, QStringLiteral("Länge"), len));
        row->addWidget(len->parentWidget());
        row->addWidget(caption(g, precText, prec));
        row->addWidget(prec->parentWidget());
        return g;
    };
    GroupTDiff = distanceGroup(WithTDiff, "WithTDiff", QStringLiteral("&Abstand zur vorherigen Messung"), "GroupTDiff",
                               UnitTDiff, "UnitTDiff", QStringLiteral("E&inheit"), EditTDiffLen, "EditTDiffLen",
                               EditTDiffPrec, "EditTDiffPrec", QStringLiteral("A&uflösung"));
    GroupTOffs = distanceGroup(WithTOffs, "WithTOffs", QStringLiteral("&Zeitabstand zur ersten Messung"), "GroupTOffs",
                               UnitTOffs, "UnitTOffs", QStringLiteral("&Einheit"), EditTOffsLen, "EditTOffsLen",
                               EditTOffsPrec, "EditTOffsPrec", QStringLiteral("Au&flösung"));
    timeColumn->addStretch(1);
    // Connected after all five groups exist, since any toggle updates all of them. The lambda
    // keeps this, so the object must stay at its address for as long as the boxes can be toggled;
    // it may not be copied or moved into place after the build.
    for (QCheckBox* box : {WithIndex, WithDate, WithTime, WithTDiff, WithTOffs})
        QObject::connect(box, &QCheckBox::toggled, box, [this] { UpdateTimeGroups(); });

    // ---- "&Sonden"
    TabPB = dlg.AddPage("TabPB", QStringLiteral("&Sonden"));
    auto* pbColumn = new QVBoxLayout(TabPB);
    auto* prsPart = new QGroupBox(look.PrsPart, TabPB);
    prsPart->setObjectName(QStringLiteral("PartPrs"));
    auto* prsRow = new QHBoxLayout(prsPart);
    auto* prsGrid = new QGridLayout;
    BoxPrsUnit = new TVLUnitBox(prsPart, "BoxPrsUnit", 16);
    EditPrsLen = OPT_NumField(prsPart, "EditPrsLen");
    EditPrsPrec = OPT_NumField(prsPart, "EditPrsPrec");
    prsGrid->addWidget(caption(prsPart, QStringLiteral("&Einheit"), BoxPrsUnit), 0, 0);
    prsGrid->addWidget(BoxPrsUnit, 0, 1);
    prsGrid->addWidget(caption(prsPart, QStringLiteral("&Länge"), EditPrsLen), 1, 0);
    prsGrid->addWidget(EditPrsLen->parentWidget(), 1, 1);
    // A plain note beside the field, with no buddy: the width counts the decimal separator too.
    prsGrid->addWidget(caption(prsPart, QStringLiteral("Stellen (inkl. Komma)")), 1, 2);
    prsGrid->addWidget(caption(prsPart, QStringLiteral("&Auflösung"), EditPrsPrec), 2, 0);
    prsGrid->addWidget(EditPrsPrec->parentWidget(), 2, 1);
    prsGrid->addWidget(caption(prsPart, QStringLiteral("Stellen")), 2, 2);
    prsRow->addLayout(prsGrid);
    PrsMode = OPT_PrsModeGroup(prsPart);
    prsRow->addWidget(PrsMode);
    pbColumn->addWidget(prsPart);
    // When the look leaves this box out, CheckBoxTOCSection stays null, as with the extension
    // field.
    if (look.WithTOCSection) {
        CheckBoxTOCSection = OPT_TOCSectionBox(TabPB, pbColumn);
    }
    auto* senPart = new QGroupBox(look.SenPart, TabPB);
    senPart->setObjectName(QStringLiteral("PartSen"));
    auto* senGrid = new QGridLayout(senPart);
    // The headings must match the columns OPT_UnitRow fills: unit in 1, width in 2, decimals in 3.
    // Row 0 is theirs, so the sensor rows start at 1.
    senGrid->addWidget(caption(senPart, QStringLiteral("Einheiten")), 0, 1);
    senGrid->addWidget(caption(senPart, QStringLiteral("Länge")), 0, 2);
    senGrid->addWidget(caption(senPart, QStringLiteral("Auflösung")), 0, 3);
    // Creates unit, width and decimals in that order, which makes Tab run along a row before it
    // goes to the next.
    auto senRow = [&](int row, const QString& text, TVLUnitBox*& unit, const char* unitName, quint8 kind,
                      TVLEdit*& len, const char* lenName, TVLEdit*& prec, const char* precName) {
        unit = new TVLUnitBox(senPart, unitName, kind);
        len = OPT_NumField(senPart, lenName);
        prec = OPT_NumField(senPart, precName);
        OPT_UnitRow(senGrid, row, senPart, text, unit, len, prec);
    };
    // Puts BoxTmpUnit in row 1, column 1, the holder of EditTmpLen in column 2 and that of
    // EditTmpPrec in column 3. A further sensor needs its own row number and its fields in SetText
    // and GetText.
    senRow(1, QStringLiteral("&Temperatur"), BoxTmpUnit, "BoxTmpUnit", 48, EditTmpLen, "EditTmpLen", EditTmpPrec,
           "EditTmpPrec");
    senRow(2, QStringLiteral("&Leitfähigkeit"), BoxCndUnit, "BoxCndUnit", 64, EditCndLen, "EditCndLen", EditCndPrec,
           "EditCndPrec");
    senRow(3, QStringLiteral("&PH-Wert"), BoxPhvUnit, "BoxPhvUnit", 80, EditPhvLen, "EditPhvLen", EditPhvPrec,
           "EditPhvPrec");
    senRow(4, QStringLiteral("&Redox"), BoxRdxUnit, "BoxRdxUnit", 96, EditRdxLen, "EditRdxLen", EditRdxPrec,
           "EditRdxPrec");
    pbColumn->addWidget(senPart);
    pbColumn->addStretch(1);
}

// SetText calls this itself after filling the boxes, because toggled fires only on a change: a new
// box is unchecked, so loading false sends no signal and its group would stay enabled. Disabling a
// group keeps its values, and GetText still reads them, so the settings of a switched-off column
// are not lost.
void TVLCnvTextControls::UpdateTimeGroups()
{
    GroupIndex->setEnabled(WithIndex->isChecked());
    GroupDate->setEnabled(WithDate->isChecked());
    GroupTime->setEnabled(WithTime->isChecked());
    GroupTDiff->setEnabled(WithTDiff->isChecked());
    GroupTOffs->setEnabled(WithTOffs->isChecked());
}
