/*
 * Computes the picture of the connected device and its row of values, modes and buttons for each
 * channel as a list of named controls with fixed pixel positions. A structure function draws the
 * device column first and leaves BattTop, LoggerTop and FirstSenTop in the layout; the row drawing
 * then places its controls from these tops. Rows are 48 pixels apart in both forms, so channel i
 * starts at FirstSenTop + 48 * i. The control names are the link to the rest of the program, and
 * the name lists at the end have to cover every name the drawing here can produce.
 */
#include "ProbePanel.h"

#include "ProbeSenOptions.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"

using namespace VLPanel;

namespace {

// Level modes of the four-value and two-value rows.
constexpr quint8 MODES_OF_LVL[4] = {0, 2, 3, 4};
// The index is the box's position in the row and the entry is the mode shown there. The same holds
// for the four-value row, where box 1 shows mode 2.
constexpr quint8 MODES_OF_SEN[2] = {0, 1};

const QString kSegoe = QStringLiteral("Segoe UI");

// The reference returned points into the list. Finish filling it before the next control is added,
// since appending may move the entries.
TPanelCtrl& add(TProbePanelLayout& l, TPanelCtrlKind kind, TPanelOwner owner, const QString& name, int x, int y, int w,
                int h)
{
    TPanelCtrl c;
    c.Kind = kind;
    c.Owner = owner;
    c.Name = name;
    c.Bounds = QRect(x, y, w, h);
    l.Controls.push_back(c);
    return l.Controls.back();
}

void image(TProbePanelLayout& l, const QString& name, int x, int y, int w, int h, const QString& picture)
{
    add(l, TPanelCtrlKind::Image, TPanelOwner::PanelProbe, name, x, y, w, h).Image = picture;
}

// The start of the name decides the font size, so TYPE_DL gets 8 points and NAME_DL gets 10. A
// renamed label can change its look.
void pictureLabel(TProbePanelLayout& l, const QString& name, int x, int y, int w, int h, const QString& text,
                  QRgb font = 0x000000)
{
    TPanelCtrl& c = add(l, TPanelCtrlKind::PictureLabel, TPanelOwner::PanelProbe, name, x, y, w, h);
    c.Text = text;
    c.FontName = kSegoe;
    // The model and serial beside a cell have 40 pixels: at 10 points "#4711" would be cut.
    c.FontSize = name.startsWith(QLatin1String("TYPE_")) ? 8 : 10;
    c.WordWrap = true;
    c.Color = LABEL_BACK;
    c.FontColor = font;
}

void bevel(TProbePanelLayout& l, const QString& name, int x, int y, int length)
{
    add(l, TPanelCtrlKind::Bevel, TPanelOwner::TabProbe, name, x, y, length, 1);
}

void statusLabel(TProbePanelLayout& l, const QString& name, int x, int y, QRgb font)
{
    // Wider than the 120 pixels of old: "Keine Daten ausgelesen" in bold would be cut.
    TPanelCtrl& c = add(l, TPanelCtrlKind::StatusLabel, TPanelOwner::TabProbe, name, x, y, 240, 16);
    c.FontSize = 10;
    c.Bold = true;
    c.FontColor = font;
}

QString typeText(quint8 type, quint16 serial)
{
    return STR_Type(type) + QStringLiteral(" #") + QString::number(serial);
}

// The alias, or the kind and the measuring range on two lines.
QString nameText(const TSensor& s)
{
    return ProbeSenLabelText(s, s.READ, 0, false);
}

// Divides by 1000.0 and not by 1000, which would drop the decimals: 2103 becomes 2.103 and not 2.
QString versionText(const TVLTarget& t)
{
    return VL_Format(QStringLiteral("V%4.3f"), t.MAIN.iVersion / 1000.0);
}

// Here and in the helpers below, r is the top of the channel's row. The mode caption takes the
// pixels r to r + 11 and the box r + 15 to r + 46, so both fit into the row height of 48. Without
// segoe the font name stays empty.
void valueBox(TProbePanelLayout& l, const QString& name, int x, int r, const QString& hint, bool segoe)
{
    TPanelCtrl& c = add(l, TPanelCtrlKind::ValueBox, TPanelOwner::TabProbe, name, x, r + 15, VAL_WIDTH, 32);
    c.Hint = hint;
    c.FontName = segoe ? kSegoe : QString();
    c.FontSize = 18;
    c.Bold = true;
    c.Color = 0xFFFFFF;
}

void modeCaption(TProbePanelLayout& l, const QString& name, int x, int r, const QString& text, bool segoe)
{
    TPanelCtrl& c = add(l, TPanelCtrlKind::ModeCaption, TPanelOwner::TabProbe, name, x, r, VAL_WIDTH, 12);
    c.Text = text;
    c.FontName = segoe ? kSegoe : QString();
    c.FontSize = 9;
}

// The width is passed in because the four-value rows leave less room for the unit than the
// two-value rows.
void unitBox(TProbePanelLayout& l, const QString& name, int x, int r, int w)
{
    TPanelCtrl& c = add(l, TPanelCtrlKind::UnitBox, TPanelOwner::TabProbe, name, x, r + 15, w, 32);
    c.FontName = kSegoe;
    c.FontSize = 18;
    c.Bold = true;
}

void button(TProbePanelLayout& l, const QString& name, int x, int r, const QString& action, const QString& caption,
            const QString& hint, const QString& picture, int index)
{
    TPanelCtrl& c = add(l, TPanelCtrlKind::Button, TPanelOwner::TabProbe, name, x, r + 15, BTN_WIDTH, 32);
    c.Action = action;
    c.Text = caption;
    c.Hint = hint;
    c.Image = picture;
    c.ImageIndex = index;
}

// The button starts out in its inactive look, with the picture and hint to match. The action is
// the same for every row, so only the number in the control's name tells the channel.
void alarmButton(TProbePanelLayout& l, int i, int x, int r)
{
    TPanelCtrl& c = add(l, TPanelCtrlKind::AlarmButton, TPanelOwner::TabProbe,
                        QStringLiteral("PROBE_ALARM_SPDBTN_%1").arg(i), x, r + 15, 32, 32);
    c.Action = QStringLiteral("GotoAlarm");
    c.Image = QStringLiteral("alarm-dis");
    c.ImageIndex = 3;
    c.Hint = QStringLiteral("Alarmfunktion nicht aktiv");
}

// The hint of the second box of a two-value row: the normalised value, or the depth to
// water for an analog input shown so.
QString secondHint(const TSensor& s)
{
    // Only the mode number differs, 2 in place of 1. The caption above the box is chosen
    // separately by the two drawing functions.
    return STR_ModeLongSen(s.IsAI_asAbstich() ? 2 : MODES_OF_SEN[1], s.iSensorID);
}

// Caps the model's count at the size of SEN. The loops rely on it to stay inside the array, and it
// keeps the control numbers within the range that the name lists cover.
int channels(const TVLTarget& t)
{
    return qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
}

}  // namespace

// This and the five functions after it pass on to the local helpers, so that callers outside this
// unit get the same fonts, colours and texts as the panels drawn here.
TPanelCtrl& ProbePanelAdd(TProbePanelLayout& l, TPanelCtrlKind kind, TPanelOwner owner, const QString& name,
                          const QRect& r)
{
    return add(l, kind, owner, name, r.x(), r.y(), r.width(), r.height());
}

// The size is fixed to that of a VLL cell; the smaller KDL cells are not available through this
// function.
void ProbePanelImage(TProbePanelLayout& l, const QString& name, int x, int y, const QString& picture)
{
    image(l, name, x, y, MODUL_W, MODUL_H, picture);
}

void ProbePanelPictureLabel(TProbePanelLayout& l, const QString& name, const QRect& r, const QString& text, QRgb font)
{
    pictureLabel(l, name, r.x(), r.y(), r.width(), r.height(), text, font);
}

QString ProbePanelTypeText(quint8 type, quint16 serial)
{
    return typeText(type, serial);
}

QString ProbePanelNameText(const TSensor& s)
{
    return nameText(s);
}

QString ProbePanelVersionText(const TVLTarget& t)
{
    return versionText(t);
}

// Searches from the front and returns the first match. The pointer refers to an entry of Controls
// and holds only while that list is unchanged.
const TPanelCtrl* TProbePanelLayout::Find(const QString& name) const
{
    for (const TPanelCtrl& c : Controls)
        if (c.Name == name)
            return &c;
    return nullptr;
}

// The suffix completes a picture name: group 2 turns "opt-val" into "opt-val-gn". Group 1 and any
// unexpected number fall to the default, so there is a suffix for every input.
QString ProbeColourSuffix(int colourGroup)
{
    switch (colourGroup) {
    case 0: return QStringLiteral("-or");
    case 2: return QStringLiteral("-gn");
    default: return QStringLiteral("-bl");
    }
}

// Draws the column from top to bottom in cells of 48 pixels: two top cells, the battery at Y + 96,
// the logger at Y + 144, a separator, and the channels from Y + 240. The three tops it stores are
// what ProbeDrawVLL aligns its lines and rows to.
void ProbeDrawStructureVLL(const TVLTarget& t, int X, int Y, TProbePanelLayout& l)
{
    l.PanelWidth = 220;
    l.BattTop = l.LoggerTop = l.FirstSenTop = 0;
    const int x = X + X_BMP;
    image(l, QStringLiteral("IMAGE_TOP_1"), x, Y, MODUL_W, MODUL_H, QStringLiteral("CABLE"));
    image(l, QStringLiteral("IMAGE_TOP_2"), x, Y + 48, MODUL_W, MODUL_H,
          t.IsSarvik() ? QStringLiteral("BUS_TOP") : QStringLiteral("TOP_UPDATE"));
    l.BattTop = Y + 96;
    image(l, QStringLiteral("IMAGE_BATT"), x, l.BattTop, MODUL_W, MODUL_H, QStringLiteral("MOD_SEP"));
    l.LoggerTop = Y + 144;
    image(l, QStringLiteral("IMAGE_DL_1"), x, l.LoggerTop, MODUL_W, MODUL_H, QStringLiteral("MOD_UPDATE"));
    pictureLabel(l, QStringLiteral("TYPE_DL"), X, Y + 146, 40, 32, typeText(t.MAIN.iTypeID, t.MAIN.iSerialID));
    image(l, QStringLiteral("IMAGE_DL_2"), x, Y + 192, MODUL_W, MODUL_H, QStringLiteral("MOD_SEP"));

    l.FirstSenTop = Y + 240;
    // Runs separately from the row position. It moves on only when a cell is drawn, so the
    // pictures stack without gaps, while the names keep to 48 * i: if channel 1 has no cell, the
    // picture of channel 2 sits at +48 and its name at +96.
    int top = l.FirstSenTop;
    const int n = channels(t);
    for (int i = 0; i < n; ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        QString cell;
        bool typeLabel = true;
        switch (s.iSensorID) {
        case SENSOR_ID_PHV:
        case SENSOR_ID_RDX: cell = QStringLiteral("MOD_PHV_UPDATE"); break;
        case SENSOR_ID_CND: cell = QStringLiteral("MOD_CND_WTW_UPDATE"); break;
        case SENSOR_ID_PRS:
        case SENSOR_ID_PRS_ABS:
        case SENSOR_ID_LVL:
            // Among the pressure and level kinds, types 20 and 21 get a module picture of their
            // own; the others share the plain separator cell.
            cell = s.iTypeID == 20 || s.iTypeID == 21 ? QStringLiteral("MOD_UPDATE") : QStringLiteral("MOD_SEP");
            break;
        case SENSOR_ID_TMP:
        case SENSOR_ID_VLT:
            cell = QStringLiteral("MOD_SEP");
            // Temperature and voltage channels get a type and serial label only for type 30; with
            // other types the cell stays unlabelled.
            typeLabel = s.iTypeID == 30;
            break;
        default: typeLabel = false; break;
        }
        // A kind not listed above leaves the cell empty and gets neither picture nor type label,
        // but its name is still written below.
        if (!cell.isEmpty()) {
            image(l, QStringLiteral("IMAGE_SEN_%1").arg(i), x, top, MODUL_W, MODUL_H, cell);
            if (typeLabel)
                pictureLabel(l, QStringLiteral("TYPE_SEN_%1").arg(i), X, top, 40, 32, typeText(s.iTypeID, s.iSerialID));
            top += 48;
        }
        pictureLabel(l, QStringLiteral("NAME_SEN_%1").arg(i), X + X_LBL, l.FirstSenTop + 48 * i, 100, 32, nameText(s));
    }
    // The last channel decides the shape of the tail: type 30 lies within 20 to 31 and gives the
    // rectangular one, type 32 the round one. The test n > 0 has to come before the access, as
    // without channels the index would be -1.
    const bool rect = t.IsSarvik() || (n > 0 && t.SEN[size_t(n - 1)].iTypeID >= 20 && t.SEN[size_t(n - 1)].iTypeID <= 31);
    image(l, QStringLiteral("IMAGE_TAIL"), x, top, MODUL_W, MODUL_H,
          rect ? QStringLiteral("MOD_TAIL_RECT_UPDATE") : QStringLiteral("MOD_TAIL_ROUND_WC_UPDATE"));

    pictureLabel(l, QStringLiteral("NAME_BATT"), X + 96, l.BattTop, 80, 32, QStringLiteral("Batterie"));
    pictureLabel(l, QStringLiteral("NAME_DL"), X + 96, l.LoggerTop, 80, 32,
                 t.MAIN.iTypeID == 6 ? QStringLiteral("Interface") : QStringLiteral("Datenlogger"));
    // Shares the column with NAME_DL and sits 15 pixels lower, as a second line in its own colour.
    pictureLabel(l, QStringLiteral("VERSION_DL"), X + 96, l.LoggerTop + 15, 80, 32, versionText(t), VERSION_FONT);
}

// The KDL column is built from lower cells, 24 pixels apart. Three of them form the logger, so the
// channels begin at Y + 72. There is no battery cell, and BattTop simply takes the value of
// LoggerTop.
void ProbeDrawStructureKDL(const TVLTarget& t, int X, int Y, TProbePanelLayout& l)
{
    l.PanelWidth = 258;
    l.BattTop = l.LoggerTop = Y;
    const int x = X + X_BMP;
    image(l, QStringLiteral("IMAGE_KDL_LOGGER_1"), x, Y, MODUL_W_KDL, MODUL_H_KDL, QStringLiteral("KDL_MOD"));
    pictureLabel(l, QStringLiteral("TYPE_DL"), X, Y, 40, 32, typeText(t.MAIN.iTypeID, t.MAIN.iSerialID));
    image(l, QStringLiteral("IMAGE_KDL_LOGGER_2"), x, Y + 24, MODUL_W_KDL, MODUL_H_KDL, QStringLiteral("KDL_LOG"));
    image(l, QStringLiteral("IMAGE_KDL_LOGGER_3"), x, Y + 48, MODUL_W_KDL, MODUL_H_KDL, QStringLiteral("KDL_MOD"));
    l.FirstSenTop = Y + 72;
    int top = l.FirstSenTop;
    for (int i = 0; i < channels(t); ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        // Only analog inputs have a picture and a name in this column. ProbeDrawKDL still draws a
        // row for a channel skipped here.
        if (!s.IsAI())
            continue;
        image(l, QStringLiteral("IMAGE_KDL_SENA_%1").arg(i), x, top, MODUL_W_KDL, MODUL_H_KDL, QStringLiteral("KDL_MOD"));
        image(l, QStringLiteral("IMAGE_KDL_SENB_%1").arg(i), x, top + 24, MODUL_W_KDL, MODUL_H_KDL,
              QStringLiteral("KDL_MOD"));
        // Two cells of 24 pixels make up one row height, so pictures and rows stay level as long
        // as no channel before them was skipped.
        top += 48;
        pictureLabel(l, QStringLiteral("NAME_SEN_%1").arg(i), X + X_LBL_KDL, l.FirstSenTop + 48 * i, 100, 32,
                     nameText(s));
    }
    pictureLabel(l, QStringLiteral("NAME_DL"), X + 144, l.LoggerTop, 80, 32, QStringLiteral("Datenlogger"));
    pictureLabel(l, QStringLiteral("VERSION_DL"), X + 144, l.LoggerTop + 15, 80, 32, versionText(t), VERSION_FONT);
}

TProbePanelLayout ProbeDrawVLL(const TVLTarget& t, int colourGroup)
{
    TProbePanelLayout l;
    // Has to come first, because every position below is derived from the tops it sets.
    ProbeDrawStructureVLL(t, ORIGIN_X, ORIGIN_Y, l);
    const QString sfx = ProbeColourSuffix(colourGroup);
    const bool alarm = t.UseAlarmOption();
    // The alarm option adds a button at the right end of each row, and the lines grow longer to
    // reach under it.
    const int len = alarm ? BEVEL_LEN_AL : BEVEL_LEN;
    bevel(l, QStringLiteral("BEVEL_BATT"), X_BEVEL, l.BattTop - 2, 292);
    statusLabel(l, QStringLiteral("LABEL_VAL_BATT"), X_VALUE, l.BattTop, 0x000000);
    bevel(l, QStringLiteral("BEVEL_LOG"), X_BEVEL, l.LoggerTop - 2, 292);
    statusLabel(l, QStringLiteral("LABEL_REC_STATUS"), X_VALUE, l.LoggerTop, 0x000000);
    statusLabel(l, QStringLiteral("LABEL_FLAG_STATUS"), X_VALUE, l.LoggerTop + 16, 0x000000);
    statusLabel(l, QStringLiteral("LABEL_ERR_STATUS"), X_VALUE, l.LoggerTop + 32, 0xFFFFFF);
    const int n = channels(t);
    for (int i = 0; i < n; ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        const int r = l.FirstSenTop + 48 * i;
        bevel(l, QStringLiteral("BEVEL_VAL_%1").arg(i), X_BEVEL, r - 2, len);
        // A pressure channel gets four boxes named LVL, any other kind two boxes named SEN. The
        // number after it is the position in the row, not the mode, so whoever fills in the values
        // has to map it in the same way.
        if (s.IsPrsSensor()) {
            for (int j = 0; j < 4; ++j) {
                const int vx = X_VALUE + VAL_DIST * j;
                valueBox(l, QStringLiteral("PROBE_VAL_%1_LVL_%2").arg(i).arg(j), vx, r,
                         STR_ModeLongSen(MODES_OF_LVL[j], s.iSensorID), true);
                modeCaption(l, QStringLiteral("PROBE_MODE_%1_LVL_%2").arg(i).arg(j), vx, r,
                            STR_ModeSen(MODES_OF_LVL[j], s.iSensorID), true);
            }
            // Stands behind four value boxes here, and at 424 behind two in the other branch.
            unitBox(l, QStringLiteral("PROBE_UNIT_%1").arg(i), 620, r, 75);
        } else {
            for (int j = 0; j < 2; ++j) {
                const int vx = X_VALUE + VAL_DIST * j;
                valueBox(l, QStringLiteral("PROBE_VAL_%1_SEN_%2").arg(i).arg(j), vx, r,
                         j == 0 ? STR_ModeLongSen(MODES_OF_SEN[0], s.iSensorID) : secondHint(s), true);
                modeCaption(l, QStringLiteral("PROBE_MODE_%1_SEN_%2").arg(i).arg(j), vx, r,
                            STR_ModeSen(MODES_OF_SEN[j], s.iSensorID), true);
            }
            unitBox(l, QStringLiteral("PROBE_UNIT_%1").arg(i), 424, r, 90);
        }
        button(l, QStringLiteral("BUTTON_OPTIONS_%1").arg(i), 819, r, QStringLiteral("OptionsSen%1").arg(i),
               QStringLiteral("Einstellung"), QStringLiteral("Sensor Einstellungen"), QStringLiteral("opt-val") + sfx, -1);
        // The pressure channel's action carries no channel number, unlike SetModeREL, which gets
        // the number appended: channel 2 calls "SetModeREL2". The button itself has the same name
        // in both cases.
        if (s.IsPrsSensor())
            button(l, QStringLiteral("BUTTON_MODE_%1").arg(i), 703, r, QStringLiteral("SetModeTOC"),
                   QStringLiteral("Abstich"), QStringLiteral("Abstich einstellen"), QStringLiteral("set-toc") + sfx, -1);
        else
            button(l, QStringLiteral("BUTTON_MODE_%1").arg(i), 703, r, QStringLiteral("SetModeREL%1").arg(i),
                   QStringLiteral("Normierung"), QStringLiteral("Normierung"), QStringLiteral("check-val") + sfx, -1);
        if (alarm)
            alarmButton(l, i, 935, r);
    }
    bevel(l, QStringLiteral("BEVEL_TAIL"), X_BEVEL, l.FirstSenTop + 48 * n, len);
    // The lower edge of the channel rows: with 5 channels FirstSenTop + 240, and FirstSenTop
    // itself when there are none. It counts rows, so it does not depend on how many pictures were
    // drawn.
    l.Bottom = l.FirstSenTop + 48 * n;
    return l;
}

TProbePanelLayout ProbeDrawKDL(const TVLTarget& t, int colourGroup)
{
    TProbePanelLayout l;
    // Marks the layout as the KDL form, so that a reader of it can tell the two forms apart
    // without the device model.
    l.Korvan = true;
    // Sets LoggerTop and FirstSenTop, which the status labels and rows below need.
    ProbeDrawStructureKDL(t, ORIGIN_X, ORIGIN_Y, l);
    const QString sfx = ProbeColourSuffix(colourGroup);
    const bool alarm = t.UseAlarmOption();
    statusLabel(l, QStringLiteral("LABEL_REC_STATUS"), X_VALUE_KDL, l.LoggerTop, 0x000000);
    statusLabel(l, QStringLiteral("LABEL_FLAG_STATUS"), X_VALUE_KDL, l.LoggerTop + 16, 0x000000);
    statusLabel(l, QStringLiteral("LABEL_ERR_STATUS"), X_VALUE_KDL, l.LoggerTop + 32, 0xFFFFFF);
    const int n = channels(t);
    for (int i = 0; i < n; ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        const int r = l.FirstSenTop + 48 * i;
        bevel(l, QStringLiteral("BEVEL_VAL_%1").arg(i), X_LBL_KDL, r - 1, BEVEL_LEN_KDL);
        // Every KDL row has two boxes, whatever the channel's kind, so no LVL names arise in this
        // layout.
        for (int j = 0; j < 2; ++j) {
            const int vx = X_VALUE_KDL + VAL_DIST * j;
            valueBox(l, QStringLiteral("PROBE_VAL_%1_SEN_%2").arg(i).arg(j), vx, r,
                     j == 0 ? STR_ModeLongSen(MODES_OF_SEN[0], s.iSensorID) : secondHint(s), false);
            // Captions use the long mode text here, where the VLL rows use the short one. An
            // analog input shown as depth to water has its second caption replaced, in keeping
            // with the hint from secondHint.
            const QString caption = j == 1 && s.IsAI_asAbstich() ? QStringLiteral("Abstich")
                                                                 : STR_ModeLongSen(MODES_OF_SEN[j], s.iSensorID);
            modeCaption(l, QStringLiteral("PROBE_MODE_%1_SEN_%2").arg(i).arg(j), vx, r, caption, false);
        }
        unitBox(l, QStringLiteral("PROBE_UNIT_%1").arg(i), 454, r, 75);
        // Both branches use the same control name and the same action. Only the caption, hint and
        // picture change, so the handler has to find out from the channel which of the two is
        // meant.
        if (s.IsAI_asAbstich())
            button(l, QStringLiteral("BUTTON_MODE_%1").arg(i), 537, r, QStringLiteral("SetModeREL%1").arg(i),
                   QStringLiteral("Abstich"), QStringLiteral("Abstich einstellen"), QStringLiteral("set-toc") + sfx, 86);
        else
            button(l, QStringLiteral("BUTTON_MODE_%1").arg(i), 537, r, QStringLiteral("SetModeREL%1").arg(i),
                   QStringLiteral("Normierung"), QStringLiteral("Normierung"), QStringLiteral("check-val") + sfx, 11);
        button(l, QStringLiteral("BUTTON_OPTIONS_%1").arg(i), 653, r, QStringLiteral("OptionsSen%1").arg(i),
               QStringLiteral("Einstellung"), QStringLiteral("Sensor Einstellungen"), QStringLiteral("opt-ai") + sfx, 59);
        if (alarm)
            alarmButton(l, i, 769, r);
    }
    bevel(l, QStringLiteral("BEVEL_TAIL"), X_LBL_KDL, l.FirstSenTop + 48 * n - 1, BEVEL_LEN_KDL);
    // As in the VLL form, this follows the number of rows, including those of channels without a
    // picture.
    l.Bottom = l.FirstSenTop + 48 * n;
    return l;
}

TProbePanelLayout ProbeDrawConnectedDevice(const TVLTarget& t, int colourGroup)
{
    return t.IsKorvan() ? ProbeDrawKDL(t, colourGroup) : ProbeDrawVLL(t, colourGroup);
}

namespace {

// Goes through all TARGET_MAX_SEN channels and not just those of the present device, since the
// panel may still hold the rows of one with more channels. The alarm buttons are listed whether or
// not the option is in use. Each channel yields 17 names with lvl and 9 without.
QStringList rowNames(bool lvl)
{
    QStringList names;
    for (int i = 0; i < TARGET_MAX_SEN; ++i) {
        names << QStringLiteral("BEVEL_VAL_%1").arg(i);
        // The two-value names follow in either case, because a channel number may stand for a
        // pressure sensor on one device and for another kind on the next.
        if (lvl)
            for (int j = 0; j < 4; ++j)
                names << QStringLiteral("PROBE_VAL_%1_LVL_%2").arg(i).arg(j)
                      << QStringLiteral("PROBE_MODE_%1_LVL_%2").arg(i).arg(j);
        for (int j = 0; j < 2; ++j)
            names << QStringLiteral("PROBE_VAL_%1_SEN_%2").arg(i).arg(j)
                  << QStringLiteral("PROBE_MODE_%1_SEN_%2").arg(i).arg(j);
        names << QStringLiteral("PROBE_UNIT_%1").arg(i) << QStringLiteral("PROBE_ALARM_SPDBTN_%1").arg(i)
              << QStringLiteral("BUTTON_MODE_%1").arg(i) << QStringLiteral("BUTTON_OPTIONS_%1").arg(i);
    }
    return names;
}

// Shared by both forms, so it also holds names that the KDL column does not draw, such as
// NAME_BATT and the TYPE_SEN labels. Whoever uses the list has to accept names without a control.
QStringList pictureLabels()
{
    QStringList names{QStringLiteral("TYPE_DL"), QStringLiteral("NAME_BATT"), QStringLiteral("NAME_DL"),
                      QStringLiteral("VERSION_DL")};
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        names << QStringLiteral("TYPE_SEN_%1").arg(i) << QStringLiteral("NAME_SEN_%1").arg(i);
    return names;
}

// These three labels appear in both forms; the battery label belongs to the VLL form alone and is
// added there.
const QStringList kStatusLabels{QStringLiteral("LABEL_REC_STATUS"), QStringLiteral("LABEL_FLAG_STATUS"),
                                QStringLiteral("LABEL_ERR_STATUS")};

}  // namespace

// Has to be kept in step with ProbeDrawVLL and ProbeDrawStructureVLL: a control added there under
// a new name is not covered until it is named here as well.
QStringList ProbeClearNamesVLL()
{
    QStringList names{QStringLiteral("IMAGE_TOP_1"), QStringLiteral("IMAGE_TOP_2"), QStringLiteral("IMAGE_BATT"),
                      QStringLiteral("IMAGE_DL_1"), QStringLiteral("IMAGE_DL_2"), QStringLiteral("IMAGE_TAIL")};
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        names << QStringLiteral("IMAGE_SEN_%1").arg(i);
    names << pictureLabels();
    names << QStringLiteral("BEVEL_BATT") << QStringLiteral("BEVEL_LOG") << QStringLiteral("BEVEL_TAIL")
          << QStringLiteral("LABEL_VAL_BATT") << kStatusLabels;
    // Asks for the LVL names too, as VLL rows can be of either kind.
    return names + rowNames(true);
}

// The counterpart for ProbeDrawKDL and its column. Each channel has two pictures here, SENA and
// SENB, and both need their own entry.
QStringList ProbeClearNamesKDL()
{
    QStringList names{QStringLiteral("IMAGE_KDL_LOGGER_1"), QStringLiteral("IMAGE_KDL_LOGGER_2"),
                      QStringLiteral("IMAGE_KDL_LOGGER_3")};
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        names << QStringLiteral("IMAGE_KDL_SENA_%1").arg(i) << QStringLiteral("IMAGE_KDL_SENB_%1").arg(i);
    names << pictureLabels();
    names << QStringLiteral("BEVEL_TAIL") << kStatusLabels;
    return names + rowNames(false);
}
