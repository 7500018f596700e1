/*
 * Turns a panel layout into live widgets and keeps their contents current. Build() creates one
 * widget per layout entry, on the picture or on the page, and gives it the entry's name; the
 * setters later find their targets by that name alone. A name that is missing or belongs to
 * another widget type is skipped silently. Clear() belongs before another Build(), or old and new
 * widgets would share names.
 */
#include "ProbeDevicePanel.h"

#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "ProbeArtwork.h"
#include "ProbeFollow.h"

namespace {

// Takes the three colour parts and drops alpha, so 0x00FF0000 still gives an opaque red.
QColor rgb(QRgb c)
{
    return QColor(qRed(c), qGreen(c), qBlue(c));
}

// An empty face name or a size of 0 keeps the widget's own; bold is set either way.
void setFont(QWidget* w, const TPanelCtrl& c)
{
    QFont f = w->font();
    if (!c.FontName.isEmpty())
        f.setFamily(c.FontName);
    if (c.FontSize > 0)
        f.setPointSize(c.FontSize);
    f.setBold(c.Bold);
    w->setFont(f);
}

// The layouts give the value and unit boxes a fixed width for the probe's usual values;
// a long value or unit (a milli unit, a large conductivity) is set in a smaller size of
// its face rather than cut, and takes the layout's size again when it fits.
const char* const kLayoutPointSize = "layoutPointSize";

void fitText(QLabel* l)
{
    // Only value and unit boxes carry this property. For other labels it reads as 0 and they keep
    // their size.
    const int layoutSize = l->property(kLayoutPointSize).toInt();
    if (layoutSize <= 0)
        return;
    QFont f = l->font();
    // Starts from the layout's size and not the current one, which lets a shrunken text grow
    // again.
    f.setPointSize(layoutSize);
    const int room = l->contentsRect().width() - l->indent();
    // Tries one point less at a time and stops at 7, where a very long text may still be wider
    // than the room.
    while (f.pointSize() > 7 && QFontMetrics(f).horizontalAdvance(l->text()) > room)
        f.setPointSize(f.pointSize() - 1);
    if (f != l->font())
        l->setFont(f);
}

}  // namespace

// The page becomes the QObject parent, so this object is deleted with it.
TProbeDevicePanel::TProbeDevicePanel(QWidget* picture, QWidget* page, std::function<QAction*(const QString&)> action)
    : QObject(page), fPicture(picture), fPage(page), fAction(std::move(action))
{
}

QWidget* TProbeDevicePanel::Find(const QString& name) const
{
    // The picture is searched first and wins if both hold the name. Only direct children count, so
    // widgets nested deeper are not found.
    if (QWidget* w = fPicture->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly))
        return w;
    return fPage->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

QWidget* TProbeDevicePanel::Create(const TPanelCtrl& c)
{
    QWidget* parent = c.Owner == TPanelOwner::PanelProbe ? fPicture : fPage;
    QWidget* w = nullptr;
    switch (c.Kind) {
    case TPanelCtrlKind::Image: {
        auto* l = new QLabel(parent);
        l->setPixmap(ProbeModulePicture(c.Image, c.Bounds.size()));
        w = l;
        break;
    }
    case TPanelCtrlKind::PictureLabel:
    case TPanelCtrlKind::StatusLabel:
    case TPanelCtrlKind::ModeCaption:
    case TPanelCtrlKind::UnitBox:
    case TPanelCtrlKind::ValueBox: {
        auto* l = new QLabel(c.Text, parent);
        l->setWordWrap(c.WordWrap);
        l->setAlignment(Qt::AlignLeft | (c.Kind == TPanelCtrlKind::ValueBox || c.Kind == TPanelCtrlKind::UnitBox
                                             ? Qt::AlignVCenter
                                             : Qt::AlignTop));
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, rgb(c.FontColor));
        if (c.Kind == TPanelCtrlKind::PictureLabel || c.Kind == TPanelCtrlKind::ValueBox) {
            // Own colours whatever the style, so that the alarm colour shows.
            l->setAutoFillBackground(true);
            pal.setColor(QPalette::Window, rgb(c.Color));
        }
        l->setPalette(pal);
        if (c.Kind == TPanelCtrlKind::ValueBox) {
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
            l->setIndent(4);
        }
        l->setToolTip(c.Hint);
        setFont(l, c);
        // Must be set before fitText() runs below, which shrinks only labels that have it.
        if (c.Kind == TPanelCtrlKind::ValueBox || c.Kind == TPanelCtrlKind::UnitBox)
            l->setProperty(kLayoutPointSize, c.FontSize);
        w = l;
        break;
    }
    case TPanelCtrlKind::Bevel: {
        auto* f = new QFrame(parent);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
    }
    case TPanelCtrlKind::Button: {
        auto* b = new QPushButton(ProbeButtonIcon(c.Image), c.Text, parent);
        b->setToolTip(c.Hint);
        // A click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // Calling an empty std::function would throw, hence the test. Without an action the button
        // is still created but triggers nothing.
        QAction* a = fAction ? fAction(c.Action) : nullptr;
        if (a)
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
        ProbeFollowAction(b, a);
        w = b;
        break;
    }
    case TPanelCtrlKind::AlarmButton: {
        auto* b = new QToolButton(parent);
        b->setIcon(ProbeAlarmIcon(c.ImageIndex));
        b->setIconSize(QSize(28, 28));
        b->setAutoRaise(true);
        b->setToolTip(c.Hint);
        QAction* a = fAction ? fAction(c.Action) : nullptr;
        if (a)
            connect(b, &QToolButton::clicked, a, &QAction::trigger);
        w = b;
        break;
    }
    }
    w->setObjectName(c.Name);
    w->setGeometry(c.Bounds);
    // Needs the final geometry, since the room for the text comes from the label's width.
    if (auto* l = qobject_cast<QLabel*>(w))
        fitText(l);
    // Children added to a parent that is already visible stay hidden until shown.
    w->show();
    return w;
}

void TProbeDevicePanel::Build(const TProbePanelLayout& layout)
{
    fPicture->setFixedWidth(layout.PanelWidth);
    for (const TPanelCtrl& c : layout.Controls) {
        // Remembered so that Clear() also removes names outside its fixed lists.
        fBuilt << c.Name;
        QWidget* w = Create(c);
        // Puts the line behind its siblings, so it covers none of them.
        if (c.Kind == TPanelCtrlKind::Bevel)
            w->lower();
    }
    // Widgets just created on the page would otherwise lie above the picture.
    fPicture->raise();
}

void TProbeDevicePanel::Clear()
{
    QStringList names = ProbeClearNamesVLL();
    names += ProbeClearNamesKDL();
    names += fBuilt;
    fBuilt.clear();
    // Deletes at once, which frees the names for the next Build(). A name listed twice or not
    // present gives null, and deleting null does nothing.
    for (const QString& n : names)
        delete Find(n);
}

void TProbeDevicePanel::SetValues(const TProbeValueView& v)
{
    if (auto* batt = qobject_cast<QLabel*>(Find(v.Batt.Name))) {
        batt->setVisible(v.BattVisible);
        batt->setText(v.Batt.Text);
        QPalette pal = batt->palette();
        pal.setColor(QPalette::WindowText, rgb(v.Batt.Color));
        batt->setPalette(pal);
    }
    for (const TPanelText& t : v.Values)
        if (auto* l = qobject_cast<QLabel*>(Find(t.Name))) {
            l->setText(t.Text);
            fitText(l);
            QPalette pal = l->palette();
            // Value boxes fill their own background, so the Window role shows the alarm colour;
            // the battery label above changes its text colour instead.
            pal.setColor(QPalette::Window, rgb(t.Color));
            l->setPalette(pal);
        }
    for (const TPanelText& t : v.Units)
        SetText(t.Name, t.Text);
    for (const TPanelAlarmButton& a : v.Alarms)
        if (auto* b = qobject_cast<QToolButton*>(Find(a.Name))) {
            b->setIcon(ProbeAlarmIcon(a.ImageIndex));
            b->setToolTip(a.Hint);
        }
}

void TProbeDevicePanel::SetLabels(const std::vector<TPanelLabel>& labels)
{
    for (const TPanelLabel& t : labels)
        if (auto* l = qobject_cast<QLabel*>(Find(t.Name))) {
            l->setText(t.Text);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, rgb(t.FontColor));
            l->setPalette(pal);
            QFont f = l->font();
            // A size of 0 means 10 points here, whereas setFont() keeps the widget's size in that
            // case.
            f.setPointSize(t.FontSize > 0 ? t.FontSize : 10);
            f.setBold(t.Bold);
            l->setFont(f);
        }
}

// Only empties the texts; the labels stay in place and a later SetText() fills them again.
void TProbeDevicePanel::HideStatus()
{
    for (const char* n : {"LABEL_REC_STATUS", "LABEL_FLAG_STATUS", "LABEL_ERR_STATUS"})
        SetText(QLatin1String(n), QString());
}

void TProbeDevicePanel::SetText(const QString& name, const QString& text)
{
    if (auto* l = qobject_cast<QLabel*>(Find(name))) {
        l->setText(text);
        // Refitted after each change, because the new text may need a smaller size or allow the
        // full one again.
        fitText(l);
    }
}

// Changes the looks only; the action connected in Create() stays the same.
void TProbeDevicePanel::SetButton(const QString& name, const QString& caption, const QString& hint,
                                  const QString& image)
{
    if (auto* b = qobject_cast<QPushButton*>(Find(name))) {
        b->setText(caption);
        b->setToolTip(hint);
        b->setIcon(ProbeButtonIcon(image));
    }
}
