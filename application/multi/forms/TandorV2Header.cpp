/*
 * Lays out the header as a two-row grid of captions and values and fills it from a THeaderView.
 * The constructor builds the labels with two helpers and names them after the prefix, so that
 * several panels can be told apart; Show then writes the texts and colours and can be called as
 * often as values change. The value labels have a minimum width, which keeps short values from
 * making the columns jump.
 */
#include "TandorV2Header.h"

#include <QGridLayout>
#include <QLabel>

namespace TandorV2 {

namespace {

QLabel* caption(const QString& AText, QWidget* AParent)
{
    auto* l = new QLabel(AText, AParent);
    l->setStyleSheet(QStringLiteral("color: #505050;"));
    return l;
}

// A value of the panel: at least 60 pixels (or its longest value) wide, and never
// squeezed below its text.
class TValueLabel : public QLabel {
public:
    TValueLabel(QWidget* AParent, const QString& ALongest) : QLabel(AParent), fLongest(ALongest) {}
    QSize minimumSizeHint() const override
    {
        // The font is measured at each call, so the bold set after construction counts. A text 40
        // wide with a longest value 130 wide gives 130; with no longest value it gives 60.
        QSize s = QLabel::minimumSizeHint();
        s.setWidth(qMax(s.width(), qMax(60, fontMetrics().horizontalAdvance(fLongest))));
        return s;
    }

private:
    QString fLongest;
};

QLabel* value(const QString& AName, QWidget* AParent, bool ABold = true, const QString& ALongest = QString())
{
    auto* l = new TValueLabel(AParent, ALongest);
    l->setObjectName(AName);
    // Only the weight is changed; the rest of the label's font is kept.
    QFont f = l->font();
    f.setBold(ABold);
    l->setFont(f);
    return l;
}

// The longest date and time the panel shows (the face's digits are all one width).
const QString kLongestTime = QStringLiteral("00.00.0000, 00:00:00");

}  // namespace

THeaderPanel::THeaderPanel(const QString& APrefix, QWidget* AParent) : QFrame(AParent)
{
    setObjectName(QStringLiteral("PanelHeader") + APrefix);
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    Status = value(QStringLiteral("PanelStatus") + APrefix, this);
    Status->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and the status colour set in Show
    // would not be seen.
    Status->setAutoFillBackground(true);
    Status->setMinimumSize(150, 36);
    QFont big = Status->font();
    big.setPointSize(11);
    Status->setFont(big);
    // Column 0, spanning both rows.
    g->addWidget(Status, 0, 0, 2, 1);

    NumOfRec = value(QStringLiteral("LabelNumOfRec") + APrefix, this);
    // The count sits between its two captions in a row of its own that spans columns 1 and 2. The
    // second grid row uses these columns separately for control kind and value, so placing the
    // parts directly would pull them apart.
    auto* rec = new QHBoxLayout;
    rec->setSpacing(4);
    rec->addWidget(caption(QStringLiteral("Enthalten"), this));
    rec->addWidget(NumOfRec);
    rec->addWidget(caption(QStringLiteral("Datensätze"), this));
    rec->addStretch();
    g->addLayout(rec, 0, 1, 1, 2);
    CtrlKind = value(QStringLiteral("LabelCtrlKind") + APrefix, this, false);
    CtrlValue = value(QStringLiteral("LabelCtrlValue") + APrefix, this);
    g->addWidget(CtrlKind, 1, 1);
    g->addWidget(CtrlValue, 1, 2);

    TSName = value(QStringLiteral("LabelTSName") + APrefix, this);
    MPName = value(QStringLiteral("LabelMPName") + APrefix, this);
    g->addWidget(caption(QStringLiteral("Messfeld:"), this), 0, 3);
    g->addWidget(TSName, 0, 4);
    g->addWidget(caption(QStringLiteral("Messstelle:"), this), 1, 3);
    g->addWidget(MPName, 1, 4);
    RecName = value(QStringLiteral("LabelRecName") + APrefix, this);
    RecNumber = value(QStringLiteral("LabelRecNumber") + APrefix, this, false);
    g->addWidget(caption(QStringLiteral("Aufzeichnung:"), this), 0, 5);
    g->addWidget(RecName, 0, 6);
    g->addWidget(RecNumber, 1, 5, 1, 2);

    // The sample text reserves the width of a full date and time, so the columns to the right stay
    // put when the value is first filled in.
    Next = value(QStringLiteral("LabelNext") + APrefix, this, true, kLongestTime);
    // Here the prefix stands in the middle: "TabWDL" gives "LabelTabWDLCountdown", whereas the
    // label before it is "LabelNextTabWDL". Systime follows the same pattern; code that looks
    // labels up by name must keep to it.
    Countdown = value(QStringLiteral("Label") + APrefix + QStringLiteral("Countdown"), this);
    g->addWidget(caption(QStringLiteral("Nächste Messung:"), this), 0, 7);
    g->addWidget(Next, 0, 8);
    g->addWidget(caption(QStringLiteral("Countdown:"), this), 1, 7);
    g->addWidget(Countdown, 1, 8);

    Systime = value(QStringLiteral("Label") + APrefix + QStringLiteral("Systime"), this, true, kLongestTime);
    NameID = value(QStringLiteral("LabelNameID") + APrefix, this);
    SerialID = value(QStringLiteral("LabelSerialID") + APrefix, this);
    g->addWidget(caption(QStringLiteral("Systemzeit:"), this), 0, 9);
    g->addWidget(Systime, 0, 10);
    auto* id = new QHBoxLayout;
    id->setSpacing(4);
    id->addWidget(NameID);
    id->addWidget(caption(QStringLiteral("#"), this));
    id->addWidget(SerialID);
    id->addStretch();
    g->addWidget(caption(QStringLiteral("WDL:"), this), 1, 9);
    g->addLayout(id, 1, 10);
    // The empty column 11 takes the spare width, so the values stay together on the left.
    g->setColumnStretch(11, 1);
}

void THeaderPanel::Show(const THeaderView& AHeader)
{
    // Starts from the label's present palette, so that only the two status roles change.
    QPalette pal = Status->palette();
    pal.setColor(QPalette::Window, VLColorToQColor(AHeader.StatusColor, pal));
    // Grey replaces the status font colour only; the background keeps StatusColor.
    pal.setColor(QPalette::WindowText, VLColorToQColor(AHeader.Grey ? clGray : AHeader.StatusFont, pal));
    Status->setPalette(pal);
    Status->setText(AHeader.Status);
    // The pairs point into AHeader and are used up within this call, so no text is copied for the
    // table.
    const std::pair<QLabel*, const QString*> texts[] = {
        {NumOfRec, &AHeader.NumOfRec}, {CtrlKind, &AHeader.CtrlKind},   {CtrlValue, &AHeader.CtrlValue},
        {TSName, &AHeader.TSName},     {MPName, &AHeader.MPName},       {RecName, &AHeader.RecName},
        {RecNumber, &AHeader.RecNumber}, {Next, &AHeader.Next},         {Countdown, &AHeader.Countdown},
        {Systime, &AHeader.Systime},   {NameID, &AHeader.NameID},       {SerialID, &AHeader.SerialID}};
    for (const auto& [label, text] : texts)
        label->setText(*text);
    // These two are greyed by style sheet; an empty sheet gives them back their normal colour once
    // Grey is off.
    for (QLabel* grey : {NumOfRec, Next})
        grey->setStyleSheet(AHeader.Grey ? QStringLiteral("color: #808080;") : QString());
}

}  // namespace TandorV2
