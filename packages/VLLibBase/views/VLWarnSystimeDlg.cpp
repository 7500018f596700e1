/*
 * Builds the warning that the logger's clock will follow this computer, and keeps the times in it
 * running. VLSystimeTexts turns one local time and a zone into the three texts; FormShow fills all
 * of them when the dialog appears, and a one-second timer then renews the two times. Both read the
 * clock once per call, so local time and UTC belong to the same instant.
 */
#include "VLWarnSystimeDlg.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "VLDateFormat.h"
#include "VLFormParts.h"
#include "VLMessageService.h"
#include "VLNumConv.h"

namespace {

const QString kTimeFormat = QStringLiteral("dd.mm.yyyy  hh:nn:ss");

// The zone's offset from UTC at that local time, daylight saving included.
int offsetSeconds(TDateTime local, const QTimeZone& zone)
{
    // A local time that the change to daylight saving skips can be invalid in its zone; the
    // standard offset is then asked for instead.
    const QDateTime at(DateTimeToQDate(local), DateTimeToQTime(local), zone);
    return at.isValid() ? at.offsetFromUtc() : zone.standardTimeOffset(at);
}

// Makes one cell of the time table. The label's own font is copied and changed, so only size and
// weight differ from the dialog's.
QLabel* timeRow(QWidget* parent, const char* name, int left, int top, bool bold)
{
    QLabel* label = VLForm_Label(parent, name, QString(), QRect(left, top, 150, 16));
    QFont f = label->font();
    f.setPointSize(10);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

}  // namespace

TVLSystimeTexts VLSystimeTexts(TDateTime local, const QTimeZone& zone)
{
    const int offset = offsetSeconds(local, zone);
    TVLSystimeTexts t;
    t.Local = FormatDateTime(kTimeFormat, local);
    // UTC is local time minus the offset. With an offset of 7200 s, 14:00 local loses 7,200,000 ms
    // and gives 12:00, and the zone text is "UTC + 2"; with -18000 s five hours are added and the
    // text is "UTC - 5".
    t.UTC = FormatDateTime(kTimeFormat, IncMilliSecond(local, -qint64(offset) * 1000));
    const int hours = VL_RoundToInt<int>(offset / 3600.0);
    if (hours > 0)
        t.TimeZone = QStringLiteral("UTC + %1").arg(hours);
    else if (hours < 0)
        t.TimeZone = QStringLiteral("UTC - %1").arg(-hours);
    else
        t.TimeZone = QStringLiteral("UTC");
    return t;
}

TVLWarnSystimeDlgForm::TVLWarnSystimeDlgForm(QWidget* owner, const QTimeZone& zone)
    : TVLFixedForm(owner, "VLWarnSystimeDlgForm", QStringLiteral("Achtung")), fZone(zone)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no title-bar buttons
    VLForm_SetFont(this, 9);

    BtnYes = VLForm_Button(this, "BtnYes", QStringLiteral("&Ja"), QRect(31, 171, 75, 25), mrYes);
    // Carries mrCancel like the button beside it, so the caller cannot tell No from Cancel; only
    // Yes lets it go on.
    BtnNo = VLForm_Button(this, "BtnNo", QStringLiteral("&Nein"), QRect(145, 171, 75, 25), mrCancel);
    BtnCancel = VLForm_Button(this, "BtnCancel", QStringLiteral("Abbruch"), QRect(257, 171, 75, 25), mrCancel);
    BtnYes->setDefault(true);
    setTabOrder(BtnYes, BtnNo);
    setTabOrder(BtnNo, BtnCancel);

    Image1 = VLForm_WarningPicture(this, "Image1", QRect(31, 16, 32, 32), 32);
    Label1 = VLForm_WrappedLabel(this, "Label1",
                                 QString::fromUtf8("Bei der Programmierung wird die Uhr des Datenloggers an die "
                                                   "Systemzeit dieses PC´s angeglichen"),
                                 QRect(75, 16, 257, 55));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(30, 68, 302, 69);
    Label5 = timeRow(GroupBox1, "Label5", 8, 8, false);
    Label5->setText(QStringLiteral("Lokale Zeit"));
    LabelSystimeLocal = timeRow(GroupBox1, "LabelSystimeLocal", 145, 8, true);
    VLForm_SetTextColor(LabelSystimeLocal, clRed);
    Label2 = timeRow(GroupBox1, "Label2", 8, 24, false);
    Label2->setText(QStringLiteral("Zeitzone"));
    LabelTimezone = timeRow(GroupBox1, "LabelTimezone", 145, 24, true);
    LabelUTC = timeRow(GroupBox1, "LabelUTC", 8, 40, false);
    LabelUTC->setText(QStringLiteral("Universal Time (UTC)"));
    LabelSystimeUTC = timeRow(GroupBox1, "LabelSystimeUTC", 145, 40, true);
    VLForm_SetTextColor(LabelSystimeUTC, clRed);
    // timeRow makes every label 150 wide, which from x = 8 would reach 158 and overlap the values
    // starting at 145. At 135 the captions end at 143.
    for (QLabel* caption : {Label5, Label2, LabelUTC})
        caption->resize(135, caption->height());

    // The rectangle gives only the position. The size comes from adjustSize, which must follow the
    // change to the larger font.
    Label4 = VLForm_BoldLabel(this, "Label4", QStringLiteral("Sind diese Angaben richtig ?"), QRect(30, 146, 0, 0));
    QFont big = Label4->font();
    big.setPointSize(10);
    Label4->setFont(big);
    Label4->adjustSize();

    Label3 = VLForm_WrappedLabel(this, "Label3",
                                 QString::fromUtf8("Die Systemzeit des PC´s kann ggf. in der Windows "
                                                   "Systemsteuerung geändert werden."),
                                 QRect(31, 210, 301, 33));
    VLForm_SetTextColor(Label3, clTeal);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TVLWarnSystimeDlgForm::Timer1Timer);
    Timer1->start();

    setFixedSize(365, 254);
}

// Fills the labels at once; without this they would stay empty until the first tick, a second
// later.
void TVLWarnSystimeDlgForm::FormShow()
{
    const TVLSystimeTexts t = VLSystimeTexts(Now(), fZone);
    LabelSystimeLocal->setText(t.Local);
    LabelSystimeUTC->setText(t.UTC);
    LabelTimezone->setText(t.TimeZone);
    BtnYes->setFocus(Qt::OtherFocusReason);
}

// Leaves the focus alone, unlike FormShow: otherwise an operator moving to another button by
// keyboard would be put back on Yes every second.
void TVLWarnSystimeDlgForm::Timer1Timer()
{
    const TVLSystimeTexts t = VLSystimeTexts(Now(), fZone);
    LabelSystimeLocal->setText(t.Local);
    LabelSystimeUTC->setText(t.UTC);
}

void TVLWarnSystimeDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}
