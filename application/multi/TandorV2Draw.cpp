/*
 * Turns the logger model, the data files and the clock values of TMain into texts, colours and
 * grid rows for the view. Header and Page are kept between calls: the status, record, control and
 * clock methods change their own fields, and SendHeader then sends both structures whole. The
 * input grids work in two steps: DrawAI and DrawDI build the rows, and DrawAIValues and
 * DrawDIValues later fill the measured columns of those kept rows. The table and report pages are
 * set up from M.TableModel and M.ReportModel, and their tabs are hidden while no main data is
 * ready. Probe ports are left to PB.
 */
#include "TandorV2Draw.h"

#include <QFileInfo>

#include "TandorV2Decl.h"
#include "TandorV2Main.h"
#include "TandorV2ViewOptions.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLDateTime.h"
#include "VLFloatFormat.h"
#include "VLPad_WDLV2.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLTimeUTC.h"
#include "VLTools.h"

namespace TandorV2 {

namespace {

struct TStatusLook {
    TColor Back;
    TColor Font;
};

// AStatus is the logger's iRecStatus; DrawStatus puts the pair into the header's StatusColor and
// StatusFont.
TStatusLook statusLook(int AStatus)
{
    switch (AStatus) {
    case 0: return {clSilver, clGray};
    case 1: return {clRed, clBlack};
    case 2:
    case 3: return {clYellow, clBlack};
    case 4: return {clBlue, clWhite};
    case 5: return {clLime, clBlack};
    case 6: return {clYellow, clBlack};
    case 7: return {clRed, clBlack};
    default: return {clBlack, clBlack};
    }
}

QString ansi(const AnsiString& AText)
{
    return CP_ToUnicode(AText);
}

QString fixed2(double AValue)
{
    return FloatToStrF(AValue, ffFixed, 15, 2);
}

constexpr TColor clOrange = VLRGB(255, 128, 0);

}  // namespace

// Zero and negative times give an empty text. The test comes before the cast to quint32, which
// would turn a negative time into a very large one.
QString TDraw::LocalTimeText(int ALimnUTC)
{
    if (ALimnUTC <= 0)
        return QString();
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(TIME_UTCToLocal(quint32(ALimnUTC))));
}

// Length and decimals come from settings and are forced into 1..18 and 0..18: a length of 0
// becomes 1, while 6 and 2 pass unchanged. TDesktop formats its panel values with this method too.
QString TDraw::ValueText(double AValue, int ALen, int APrec)
{
    return FloatToStrF(AValue, ffFixed, qBound(1, ALen, 18), qBound(0, APrec, 18));
}

// Call this after the fields are set. A field the caller left alone is sent again with its last
// value.
void TDraw::SendHeader()
{
    M.View().DrawHeaders(Header);
    M.View().DrawRecordPage(Page);
}

// ---------------------------------------------------------------------- identity and status

void TDraw::DrawWDL()
{
    const TMainWDL& m = M.WDL.MAIN;
    TIdentityView id;
    id.Type = STR_Type(m.iTypeID);
    id.Serial = QString::number(m.iSerialID);
    // The ID is padded with zeros to 16 hexadecimal digits: 0x1A2B reads 0000000000001A2B.
    id.WinConID = QStringLiteral("%1").arg(quint64(m.i64WinConID), 16, 16, QLatin1Char('0')).toUpper();
    id.NameID = ansi(m.sNameID);
    id.Version = ansi(m.sVersion);
    id.OSVersion = ansi(m.sOSVersion);
    M.View().DrawIdentity(id);
    Header.SerialID = id.Serial;
    Header.NameID = id.NameID;
    SendHeader();
}

void TDraw::DrawStatus()
{
    const int status = M.WDL.STATUS.iRecStatus;
    const TStatusLook look = statusLook(status);
    Header.Status = STR_RecStatus(status);
    Header.StatusColor = look.Back;
    Header.StatusFont = look.Font;
    // Takes back the grey state that HideStatus sets.
    Header.Grey = false;
    // The first and last times show from WDDB_REC_PROGRAMMED up, while the next time and the
    // record count also need a waiting or running recording. Outside these states the fields are
    // emptied, so nothing of an earlier recording stays on show.
    const bool recording = status >= WDDB_REC_PROGRAMMED;
    M.View().ShowPanel(TPanel::RecData, recording);
    Page.First = recording ? LocalTimeText(M.WDL.TIME.First) : QString();
    Page.Last = recording ? LocalTimeText(M.WDL.TIME.Last) : QString();
    const bool running = status == WDDB_REC_WAITING || status == WDDB_REC_RUNNING;
    Page.Next = running ? LocalTimeText(M.WDL.TIME.Next) : QString();
    Page.NextCtrl = Page.Next;
    Header.Next = Page.Next;
    Page.NumOfRec = running ? QString::number(M.WDL.READ.iNumOfRec) : QString();
    Header.NumOfRec = Page.NumOfRec;
    SendHeader();
}

void TDraw::HideStatus()
{
    // Only the grey flag changes; the status text and colours remain until DrawStatus sets them
    // anew.
    Header.Grey = true;
    SendHeader();
}

void TDraw::DrawRecData()
{
    const TRecordWDL& r = M.WDL.READ;
    // This method hides the record panel but does not show it; showing it is left to DrawStatus,
    // so a change of state needs both calls.
    if (M.WDL.STATUS.iRecStatus < WDDB_REC_PROGRAMMED) {
        M.View().ShowPanel(TPanel::RecData, false);
        Page.User.clear();
        Header.TSName.clear();
        Header.MPName.clear();
        Header.RecName.clear();
        Header.RecNumber.clear();
    } else {
        Page.User = ansi(TOOL_UserStr(quint16(r.User)));
        Header.RecName = ansi(r.Name);
        Header.TSName = ansi(r.TS_Name);
        Header.MPName = ansi(r.MP_Name);
        Header.RecNumber = QStringLiteral("Interne Nummer: ") + QString::number(r.iRecCounter);
    }
    SendHeader();
}

// Below WDDB_REC_PROGRAMMED the control tab is hidden and the method ends early. From there up the
// tab and grid are shown in either case, but the header names a program only while the recording
// runs and the active index is valid.
void TDraw::DrawControl()
{
    TVLTarget_WDLV2& w = M.WDL;
    const TRecordWDL& r = w.READ;
    const int status = w.STATUS.iRecStatus;
    if (status < WDDB_REC_PROGRAMMED) {
        M.View().SetRecTabVisible(TRecTab::Ctrl, false);
        Header.CtrlKind.clear();
        Header.CtrlValue.clear();
        SendHeader();
        return;
    }
    // The active program is one of those the logger holds; 255 (none) or an index past
    // them leaves the labels empty.
    const bool active = r.iActiveCtrl != 255 && r.iActiveCtrl >= 0 && r.iActiveCtrl < r.iNumOfCtrl &&
                        r.iActiveCtrl < MAX_CONTROL_WDL;
    if (status == WDDB_REC_RUNNING && active) {
        // The index is in range here because active has tested it against the logger's count and
        // against MAX_CONTROL_WDL.
        const TControlWDL& c = r.CTRL[size_t(r.iActiveCtrl)];
        if (c.iOptions == WDDB_OPT_TABLE) {
            Header.CtrlKind = QStringLiteral("Messtabelle");
            Header.CtrlValue = ansi(c.Name);
        } else {
            Header.CtrlKind = QStringLiteral("Messtakt");
            Header.CtrlValue = GetDeltaStr(c.DELTA);
        }
    } else {
        Header.CtrlKind.clear();
        Header.CtrlValue.clear();
    }
    M.View().SetRecTabVisible(TRecTab::Ctrl, true);
    // The times are calculated before the view is asked to draw the grid, so it does not draw with
    // those of an earlier state.
    w.CalculateCtrlTimes();
    M.View().DrawControlGrid(r.iNumOfCtrl + 2);
    // Outside the programs the logger holds there is nothing to count against.
    if (active) {
        Page.MaxCtrl = QString::number(r.MaxCtrl);
        // With room for 20 programs and 3 in use, 17 are free.
        Page.FreeCtrl = QString::number(r.MaxCtrl - r.iNumOfCtrl);
    } else {
        Page.MaxCtrl.clear();
        Page.FreeCtrl.clear();
    }
    SendHeader();
}

void TDraw::DrawClocks(bool ACountdown, bool AConnected)
{
    // A countdown that has run past its end stays at "0 s"; without a countdown the text is empty.
    Header.Countdown = ACountdown ? QString::number(qMax<qint64>(0, M.CountdownValue)) + QStringLiteral(" s") : QString();
    // While unconnected, the system time is not touched and keeps its last text.
    if (AConnected) {
        Header.Systime = LocalTimeText(int(M.SystimeValue));
        Page.SysTimeCtrl = Header.Systime;
    }
    SendHeader();
}

// ---------------------------------------------------------------------- analog and digital inputs

QStringList TDraw::AIRow(int AInput) const
{
    const TSenWDL& s = M.WDL.AI[size_t(AInput)];
    QString median;
    // The median cell is filled only when bit 0 of iOptions is set, and a median of 0 then reads
    // "AUS".
    if (M.WDL.STATUS.iOptions & 1)
        median = s.READ.iMedian == 0 ? QStringLiteral("AUS") : QString::number(s.READ.iMedian);
    // The 15 cells must stay in step with Headers and Widths in DrawAI. Cells 3, 9 and 10 are left
    // empty for DrawAIValues, which addresses them by number.
    return {QString::number(AInput),
            s.IsRec ? QStringLiteral("JA") : QStringLiteral("NEIN"),
            ansi(s.READ.sAlias),
            QString(),
            ansi(s.READ.sAliasUnit),
            fixed2(s.READ.dRangeMin),
            fixed2(s.READ.dRangeMax),
            QString(),
            STR_SensorAI(quint8(s.SensorID)),
            QString(),
            QString(),
            QString::number(s.Digits),
            QString::number(s.RangeMin),
            QString::number(s.RangeMax),
            median};
}

void TDraw::DrawAI()
{
    fAI.Headers = {QStringLiteral("Kn."),      QStringLiteral("Aufz."),   QStringLiteral("Sensor"),
                   QStringLiteral("Messwert"), QStringLiteral("Einheit"), QStringLiteral("von"),
                   QStringLiteral("bis"),      QString(),                 QStringLiteral("Typ"),
                   QStringLiteral("Rohwert"),  QStringLiteral("Digital"), QStringLiteral("Digits"),
                   QStringLiteral("RangeMin"), QStringLiteral("RangeMax"), QStringLiteral("Median")};
    fAI.Widths = {30, 30, 150, 60, 60, 60, 60, 5, 50, 50, 50, 50, 55, 55, 55};
    fAI.Rows.clear();
    for (int i = 0; i < M.WDL.NumOfAI(); ++i)
        fAI.Rows.push_back(AIRow(i));
    M.View().DrawGrid(TGrid::AI, fAI);
}

void TDraw::DrawAIValues()
{
    // The rows date from the last DrawAI, so the loop stops at their number as well as at the
    // model's count.
    for (int i = 0; i < M.WDL.NumOfAI() && i < int(fAI.Rows.size()); ++i) {
        const TSenWDL& s = M.WDL.AI[size_t(i)];
        QStringList& row = fAI.Rows[size_t(i)];
        // 65519 is the last raw value that counts as a measurement; from 65520 on the three cells
        // show "-".
        if (s.ValueDig > NoValueDigits - 1) {
            row[3] = row[9] = row[10] = QStringLiteral("-");
            continue;
        }
        // Column 3 gets the end value, column 9 the sensor value before that conversion and column
        // 10 the raw digits. The first two share the channel's length and decimals.
        row[3] = ValueText(s.DigVal2EndVal(0, 0, s.ValueDig), s.READ.iLen, s.READ.iPrec);
        row[9] = ValueText(s.DigVal2SenVal(s.ValueDig), s.READ.iLen, s.READ.iPrec);
        row[10] = QString::number(s.ValueDig);
    }
    M.View().DrawGrid(TGrid::AI, fAI);
}

void TDraw::DrawDI()
{
    fDI.Headers = {QStringLiteral("Kn."), QStringLiteral("Aufz."), QStringLiteral("Bezeichnung"),
                   QStringLiteral("Zustand"), QString()};
    fDI.Widths = {30, 30, 150, 60, 60};
    fDI.Rows.clear();
    for (int i = 0; i < M.WDL.NumOfDI(); ++i) {
        const TSenWDL& s = M.WDL.DI[size_t(i)];
        fDI.Rows.push_back({QString::number(i + 1), s.IsRec ? QStringLiteral("JA") : QStringLiteral("NEIN"),
                            ansi(s.READ.sAlias), QString(), QString()});
    }
    M.View().DrawGrid(TGrid::DI, fDI);
}

void TDraw::DrawDIValues()
{
    for (int i = 0; i < M.WDL.NumOfDI() && i < int(fDI.Rows.size()); ++i) {
        const TSenWDL& s = M.WDL.DI[size_t(i)];
        // Only a raw value of 1 shows the ON text; any other shows the OFF text.
        fDI.Rows[size_t(i)][3] = ansi(s.ValueDig == 1 ? s.READ.sAliasON : s.READ.sAliasOFF);
    }
    M.View().DrawGrid(TGrid::DI, fDI);
}

void TDraw::DrawAIInitAuto()
{
    // The old controls are freed first, because the new ones are created under the same names.
    ClearAIAuto(AIAutoPrefix());
    DrawAIAuto(TOwner::PanelAutoAI, AIAutoPrefix());
}

void TDraw::DrawAIAuto(TOwner AOwner, const QString& APrefix)
{
    // Each channel takes 48 pixels, for at most eight channels. Channel 1 has its name at 148 and
    // its value from 163 to 191; the next name follows at 196.
    for (int i = 0; i < qMin(OverviewAI, M.WDL.NumOfAI()); ++i) {
        const TSenWDL& s = M.WDL.AI[size_t(i)];
        TRunControl name;
        name.Name = QStringLiteral("AI_NAME_") + APrefix + QString::number(i);
        name.Geometry = QRect(8, 100 + 48 * i, 160, 16);
        name.Back = clOrange;
        name.FontSize = 8;
        // Name and unit are written once, when the control is made. DrawAIAutoValues changes only
        // the value control, so new channel settings reach the caption through DrawAIInitAuto.
        name.Caption = s.GetSensorStr() + QStringLiteral(" [") + s.GetUnitStr() + u']';
        M.View().CreateControl(AOwner, name);
        TRunControl value;
        value.Name = QStringLiteral("AI_VAL_") + APrefix + QString::number(i);
        value.Geometry = QRect(8, 115 + 48 * i, 160, 28);
        value.Back = clWhite;
        value.FontName = QStringLiteral("Arial Narrow");
        value.FontSize = 20;
        value.Bold = true;
        M.View().CreateControl(AOwner, value);
    }
}

void TDraw::ClearAIAuto(const QString& APrefix)
{
    for (int i = 0; i < qMin(OverviewAI, M.WDL.NumOfAI()); ++i) {
        M.View().FreeControl(QStringLiteral("AI_VAL_") + APrefix + QString::number(i));
        M.View().FreeControl(QStringLiteral("AI_NAME_") + APrefix + QString::number(i));
    }
}

void TDraw::DrawAIAutoValues(const QString& APrefix)
{
    for (int i = 0; i < qMin(OverviewAI, M.WDL.NumOfAI()); ++i) {
        const QString name = QStringLiteral("AI_VAL_") + APrefix + QString::number(i);
        // A channel whose control was not made under this prefix is passed over.
        if (!M.View().ControlExists(name))
            continue;
        const TSenWDL& s = M.WDL.AI[size_t(i)];
        M.View().SetControlColors(name, clWhite, clBlack);
        // The text carries the channel's unit after the number, so 3.20 in metres reads as one
        // string; raw values from 65520 on show "ERROR" instead.
        if (s.ValueDig < NoValueDigits)
            M.View().SetControlText(name, ValueText(s.DigVal2EndVal(s.READ.iModeID, s.READ.iUnitID, s.ValueDig),
                                                    s.READ.iLen, s.READ.iPrec) +
                                              u' ' + STR_Unit(quint8(s.READ.iUnitID)));
        else
            M.View().SetControlText(name, QStringLiteral("ERROR"));
    }
}

// ---------------------------------------------------------------------- service page, tables

void TDraw::DrawAdmin()
{
    // The visibility is set on each call, so the tab also goes away once IsAdmin turns false; the
    // lines below are then not collected.
    M.View().SetTabVisible(TTab::Admin, M.IsAdmin());
    if (!M.IsAdmin())
        return;
    const TVLFileDTA& d = M.Files.MainDTA;
    const TVLTarget_WDLV2& w = M.WDL;
    const QFileInfo file(d.GetPath());
    // The time of the last record is formatted as it stands, without the conversion to local time
    // that LocalTimeText makes. A missing data file is given a size of 0.
    M.View().DrawAdminPage(
        {QStringLiteral("MainDTA.Path = ") + d.GetPath(), QStringLiteral("MainDTA.iNumOfRec = %1").arg(d.NumOfRec()),
         QStringLiteral("MainDTA.Size = %1").arg(file.exists() ? file.size() : 0),
         QStringLiteral("MainDTA.Last = ") +
             (d.Last() > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(d.Last()))
                           : QString()),
         QStringLiteral("RecCounter = %1").arg(w.READ.iRecCounter),
         QStringLiteral("iMaskAI = ") + STR_UInt32ToBin(w.READ.iMaskAI, 16),
         QStringLiteral("iMaskDI = ") + STR_UInt32ToBin(w.READ.iMaskDI, 16),
         QStringLiteral("iMaskPB = ") + STR_UInt32ToBin(w.READ.iMaskPB, 16),
         STR_UInt32ToBin(quint32(w.STATUS.iErrStatus), 8)});
}

// There are three outcomes: without main data the whole tab is hidden; with data but a status up
// to WDDB_REC_CONTROLLED the tab stays and only the grid is hidden; above that the columns are
// built anew.
void TDraw::DrawTable()
{
    if (!M.Files.MainDataReady()) {
        M.View().SetTabVisible(TTab::Table, false);
        return;
    }
    M.View().SetTabVisible(TTab::Table, true);
    M.View().ShowPanel(TPanel::TablePanel, M.IsAdmin());
    if (M.WDL.STATUS.iRecStatus <= WDDB_REC_CONTROLLED) {
        M.View().ShowPanel(TPanel::GridDTA, false);
        return;
    }
    M.View().ShowPanel(TPanel::GridDTA, true);
    M.TableModel.Init();
    M.TableModel.TimeAsUTC = false;
    TVLPad_WDLV2 pad;
    OptionsToPad(M.TableOptions, pad);
    // Adds one column for a recorded channel. With view set, the column takes mode, unit, length
    // and decimals from the channel's settings; digital inputs are added without them. When no
    // item can be appended, the channel is left out.
    auto append = [&](const TVLRecChannelWDL& ch, bool view) {
        TVLPadItemWDL* item = WDL_AppendChannel(pad, PAD_WDL_SEN, ch);
        if (!item)
            return;
        item->Alignment = saLeft;
        if (view && ch.Sensor) {
            item->ModeID = ch.Sensor->READ.iModeID;
            item->UnitID = ch.Sensor->READ.iUnitID;
            item->Len = quint8(ch.Sensor->READ.iLen);
            item->Prec = quint8(ch.Sensor->READ.iPrec);
        }
    };
    // The order of appending is the order of the pad's items: probe ports, analog inputs, digital
    // inputs, then marker and log. GridDTAMouseUp uses the clicked column directly as an index
    // into these items.
    for (const TVLRecChannelWDL& ch : WDL_RecordedPB(M.WDL))
        append(ch, true);
    for (const TVLRecChannelWDL& ch : WDL_RecordedAI(M.WDL))
        append(ch, true);
    for (const TVLRecChannelWDL& ch : WDL_RecordedDI(M.WDL))
        append(ch, false);
    for (int what : {PAD_WDL_MARKER, PAD_WDL_LOG})
        if (TVLPadItemWDL* item = pad.Append()) {
            item->What = what;
            item->Alignment = saLeft;
        }
    // The pad is local and is handed to the model only when complete; the view is told last, after
    // the model has been repainted.
    M.TableModel.AssignPad(pad);
    M.TableModel.Repaint();
    M.View().TableChanged();
}

void TDraw::DrawReport()
{
    if (!M.Files.MainDataReady()) {
        M.View().SetTabVisible(TTab::Report, false);
        return;
    }
    M.View().SetTabVisible(TTab::Report, true);
    // The grid and the FileLOG panel stand in for each other: each branch shows one and hides the
    // other, so both calls have to stay paired.
    if (M.WDL.STATUS.iRecStatus <= WDDB_REC_CONTROLLED || !M.Files.MainLogExists()) {
        M.View().ShowPanel(TPanel::GridLOG, false);
        M.View().ShowPanel(TPanel::FileLOG, true);
        return;
    }
    // The admin flag is set before the rows are read from the file, so that reading already works
    // with the current state.
    M.ReportModel.IsAdmin = M.IsAdmin();
    M.ReportModel.Init();
    M.ReportModel.TimeAsUTC = false;
    M.ReportModel.DrawValuesFromFile();
    M.View().ShowPanel(TPanel::GridLOG, true);
    M.View().ShowPanel(TPanel::FileLOG, false);
    M.View().ReportChanged();
}

// A left click on row 0 of a probe-port column switches that column to the channel's next mode.
// Clicks elsewhere and on other kinds of column do nothing.
void TDraw::GridDTAMouseUp(int AColumn, int ARow, bool ALeftButton)
{
    if (!ALeftButton || ARow != 0 || AColumn < 0 || AColumn >= M.TableModel.Pad.NumOfItem)
        return;
    TVLPadItemWDL& item = M.TableModel.Pad.Items[size_t(AColumn)];
    if (item.What != PAD_WDL_SEN || item.Group != WDL_GROUP_PB)
        return;
    // The pad keeps indexes from the time it was built, so port and channel are tested against the
    // present model before PB and SEN are indexed.
    if (item.GroupIdx < 0 || item.GroupIdx >= M.WDL.NumOfPB())
        return;
    TPbWDL& port = M.WDL.PB[size_t(item.GroupIdx)];
    if (item.GroupSubIdx < 0 || item.GroupSubIdx >= port.UsedSen())
        return;
    item.ModeID = port.GetNextModeID(item.GroupSubIdx, item.ModeID);
    // The mode is also stored in the channel's READ settings, the field from which DrawTable fills
    // new columns, so the choice is not confined to the present pad.
    port.SEN[size_t(item.GroupSubIdx)].READ.iModeID = item.ModeID;
    M.TableModel.Repaint();
    M.View().TableChanged();
}

// ---------------------------------------------------------------------- probe ports

void TDraw::DrawPortList()
{
    PB.BuildAll();
}

// AIndex goes straight to the list box's click handler, so a selection made by the program takes
// the same path as a click.
void TDraw::SelectPort(int AIndex)
{
    PB.ListBoxPBi8144Click(AIndex);
}

void TDraw::PortChanged(int APort)
{
    PB.PortChanged(APort);
}

void TDraw::ClearPorts()
{
    PB.ClearAll();
}

}  // namespace TandorV2
