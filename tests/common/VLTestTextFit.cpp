/*
 * Measures whether the texts of a window's controls fit the space they are drawn in. The window's
 * layouts are settled first, then each visible control is handed to a collector, which works out
 * by control type the pixels its text needs and the room the style leaves for it. That room is
 * usually cut down to what the parent widgets leave visible, and a shortfall is recorded as a
 * miss. The entry points at the end turn the misses into one test result and save a picture of the
 * window beside it.
 */
#include "VLTestTextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

#include "VLTestImages.h"
#include "VLTestPlace.h"

namespace {

// What a button or tab shows of a caption with an access key ("&Datei" shows "Datei").
QString shown(QString text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // Drops the ampersand and takes the next character as it is, so "A && B" gives "A & B". An
        // ampersand at the very end has nothing to mark and stays.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

int widthOf(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

bool oneLine(const QString& text)
{
    return !text.contains(u'\n') && !Qt::mightBeRichText(text);
}

// The name a miss is reported under: the named widgets from the form down to the control.
QString controlPath(const QWidget* w, const QWidget* root)
{
    QStringList names;
    // Unnamed parents and Qt's internal qt_ names are skipped, but the control itself falls back
    // to its class name, as in "page/group/QLabel". The root's own name is left out.
    for (const QWidget* p = w; p && p != root; p = p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            names.prepend(name);
        else if (p == w)
            names.prepend(QString::fromLatin1(p->metaObject()->className()));
    }
    return names.join(u'/');
}

// The part of r (in w's coordinates) that w's parents leave visible, up to the form or
// to the view of a scrolled area (whose content is meant to reach past it).
QRect visiblePart(const QWidget* w, QRect r, const QWidget* root)
{
    // Works in the root's coordinates and intersects with one parent after another. A text area
    // from x 80, 60 wide, in a parent 100 wide keeps 20.
    QRect vis = QRect(w->mapTo(root, r.topLeft()), r.size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QWidget* up = p->parentWidget();
        if (up) {
            // The walk ends before the viewport is applied, so content scrolled out of view is not
            // taken for cut off.
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(up); area && area->viewport() == p)
                break;
        }
        vis &= QRect(p == root ? QPoint(0, 0) : p->mapTo(root, QPoint(0, 0)), p->size());
        if (p == root)
            break;
    }
    return vis;
}

// Gathers the misses of one window. Text that a control can wrap, scroll or does not show is
// passed over, since lack of room is no fault there.
class TCollector {
public:
    TCollector(const QWidget* root) : fRoot(root) {}

    void Widget(QWidget* w)
    {
        if (auto* label = qobject_cast<QLabel*>(w))
            Label(label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            Button(button);
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            Group(box);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            Edit(edit);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            Combo(combo);
        else if (auto* bar = qobject_cast<QTabBar*>(w))
            Tabs(bar);
        else if (auto* header = qobject_cast<QHeaderView*>(w))
            Header(header);
    }

    std::vector<TVLTextMiss> Misses;

private:
    void Check(const QWidget* w, const QString& text, int need, QRect room, const QString& part = QString())
    {
        // An empty room is not mapped, it simply counts as width 0, so any text with a width is a
        // miss. A need equal to the width still fits.
        const QRect vis = room.isEmpty() ? room : visiblePart(w, room, fRoot);
        const int width = vis.isEmpty() ? 0 : vis.width();
        if (need > width) {
            QString name = controlPath(w, fRoot);
            if (!part.isEmpty())
                name += QStringLiteral(" [") + part + u']';
            Misses.push_back({name, text, need, width, false});
        }
    }

    void CheckHeight(const QWidget* w, const QString& text, int need, QRect room)
    {
        const QRect vis = visiblePart(w, room, fRoot);
        const int height = vis.isEmpty() ? 0 : vis.height();
        if (need > height)
            Misses.push_back({controlPath(w, fRoot), text, need, height, true});
    }

    void Label(QLabel* l)
    {
        const QString text = l->text();
        if (text.isEmpty() || l->wordWrap() || Qt::mightBeRichText(text) || l->textFormat() == Qt::RichText)
            return;
        // An ampersand marks an access key only in a label with a buddy; in others it is drawn and
        // has to be measured.
        const QString seen = l->buddy() ? shown(text) : text;
        const QFontMetrics fm(l->font());
        int indent = l->indent();
        // A negative indent means Qt chooses it: half the width of an x for a framed label, none
        // without a frame.
        if (indent < 0)
            indent = l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
        const QRect room = l->contentsRect().adjusted(l->margin() + indent, l->margin(), -l->margin(), -l->margin());
        const int width = widthOf(fm, seen);
        Check(l, seen, width, room);
        // In height the ink of the text itself counts, not the face's line height: a
        // value panel may be lower than a line of its large face and still show it whole.
        // Lines broken by the text itself each need a line of the face but the last.
        const QStringList lines = seen.split(u'\n');
        // A text wider than the label is already a miss in width, so its height is not reported as
        // well. Three lines with a line spacing of 20 and 14 pixels of ink in the last need 2 * 20
        // + 14 = 54.
        if (room.width() >= width)
            CheckHeight(l, seen, fm.lineSpacing() * int(lines.size() - 1) + fm.tightBoundingRect(lines.last()).height(),
                        room);
    }

    void Button(QAbstractButton* b)
    {
        const QString text = shown(b->text());
        if (text.isEmpty() || !oneLine(text))
            return;
        const QFontMetrics fm(b->font());
        int need = fm.horizontalAdvance(text);
        if (!b->icon().isNull())
            need += b->iconSize().width() + 4;
        QStyle* style = b->style();
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QRect room;
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            // A style may set aside space for the frame of a default button, so the option has to
            // carry this before the contents rectangle is asked for.
            if (push->autoDefault() || push->isDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->menu())
                need += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b);
            room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        } else if (qobject_cast<QCheckBox*>(b)) {
            room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
        } else if (qobject_cast<QRadioButton*>(b)) {
            room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        } else if (auto* tool = qobject_cast<QToolButton*>(b)) {
            // With only the icon shown, the text is never drawn on the button and needs no room.
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
                return;
            if (!b->isVisibleTo(fRoot) || qobject_cast<QTabBar*>(b->parentWidget()))
                return;
            room = b->rect().adjusted(3, 0, -3, 0);
        } else {
            room = b->rect();
        }
        Check(b, text, need, room);
    }

    void Group(QGroupBox* g)
    {
        const QString text = shown(g->title());
        if (text.isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = Qt::Alignment(g->alignment());
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The need is the width of the style's label rectangle, the room runs from its left edge
        // to 2 pixels before the box's right edge: left 8 in a box 100 wide leaves 90. The lower
        // bound of 0 keeps a very narrow box from giving a negative width.
        const QRect room(label.left(), label.top(), std::max(0, g->width() - label.left() - 2), label.height());
        Check(g, text, label.width(), room);
    }

    void Edit(QLineEdit* e)
    {
        // A value box shows a value; a field the user types into scrolls.
        if (!e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
            return;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QMargins m = e->textMargins();
        // The text margins and 2 more pixels on each side come off the style's contents: 100 wide
        // with margins of 5 leaves 86.
        const QRect room =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(m).adjusted(2, 0, -2, 0);
        Check(e, e->text(), QFontMetrics(e->font()).horizontalAdvance(e->text()), room);
    }

    void Combo(QComboBox* c)
    {
        // Only the current entry is measured; longer entries in the list do not count until they
        // are chosen.
        if (c->isEditable() || c->currentText().isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.frame = c->hasFrame();
        opt.currentText = c->currentText();
        opt.subControls = QStyle::SC_All;
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        int need = QFontMetrics(c->font()).horizontalAdvance(c->currentText());
        if (!c->itemIcon(c->currentIndex()).isNull())
            need += c->iconSize().width() + 4;
        Check(c, c->currentText(), need, field);
    }

    void Tabs(QTabBar* bar)
    {
        const QFontMetrics fm(bar->font());
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QString text = shown(bar->tabText(i));
            if (text.isEmpty())
                continue;
            // The tab's rectangle includes its padding, so the padding belongs to the need: a text
            // of 60, a space of 24 and an icon of 16 with its gap of 4 need 104.
            int need = fm.horizontalAdvance(text) + space;
            if (!bar->tabIcon(i).isNull())
                need += bar->iconSize().width() + 4;
            Check(bar, text, need, bar->tabRect(i), QStringLiteral("tab %1").arg(i));
        }
    }

    void Header(QHeaderView* h)
    {
        QAbstractItemModel* model = h->model();
        if (!model)
            return;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const int mark = h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h);
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
                continue;
            const QString text = model->headerData(i, h->orientation(), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = h->font();
            const QVariant role = model->headerData(i, h->orientation(), Qt::FontRole);
            // The model's font may set only some attributes, such as bold; resolving it fills in
            // the others from the header's font.
            if (role.canConvert<QFont>())
                font = qvariant_cast<QFont>(role).resolve(font);
            int need = widthOf(QFontMetrics(font), text) + 2 * margin;
            // The sorted section also has to hold the arrow: a text of 50 with margins of 4 needs
            // 58, and with a mark of 10 it needs 72.
            if (h->isSortIndicatorShown() && h->sortIndicatorSection() == i)
                need += mark + margin;
            // A header's sections scroll with the view: only the section's own size counts.
            const int room = h->orientation() == Qt::Horizontal ? h->sectionSize(i) : h->width();
            if (need > room)
                Misses.push_back({controlPath(h, fRoot) + QStringLiteral(" [section %1]").arg(i), text, need, room,
                                  false});
        }
    }

    const QWidget* fRoot;
};

// Layouts settle through posted events, each nesting level one round.
void settle(QWidget& window)
{
    // Polishing comes first because the style can change fonts, and with them the size hints the
    // layouts use. Handling events also runs the window's own pending slots and timers that are
    // due.
    window.ensurePolished();
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (QLayout* layout = window.layout())
        layout->activate();
}

}  // namespace

std::vector<TVLTextMiss> VLTest_TextMisses(QWidget& window)
{
    settle(window);
    TCollector collect(&window);
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(&window);
    for (QWidget* w : all) {
        // Visibility is asked relative to the window, so the window itself need not be on screen.
        // Hidden children, such as those on a tab page that is not current, are left out, as are
        // child dialogs, which are windows of their own.
        if (w != &window && (!w->isVisibleTo(&window) || w->window() != window.window()))
            continue;
        collect.Widget(w);
    }
    return collect.Misses;
}

::testing::AssertionResult VLTest_TextsFit(QWidget& window, const QString& form)
{
    const std::vector<TVLTextMiss> misses = VLTest_TextMisses(window);
    if (misses.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult r = ::testing::AssertionFailure();
    // All misses go into one failure, so a single run shows every text that has to be changed.
    r << form.toStdString() << ": " << misses.size() << " text(s) do not fit";
    for (const TVLTextMiss& m : misses)
        r << "\n  " << m.Control.toStdString() << ": \"" << m.Text.toStdString() << "\" needs " << m.Need
          << " px " << (m.Height ? "in height" : "in width") << ", has " << m.Room;
    return r;
}

void VLTest_LookAt(QWidget& window, const QString& program, const QString& name)
{
    settle(window);
    const QImage image = VLTest_Render(window);
    const QString dir = VLTest_Place().BinaryDir + QStringLiteral("/artefacts/") + program;
    QDir().mkpath(dir);
    // The picture is saved before the texts are checked, so it is there to look at when they do
    // not fit. A failed save is recorded and the check still runs.
    if (!image.save(dir + u'/' + name + QStringLiteral(".png"), "PNG"))
        ADD_FAILURE() << "cannot save the picture " << (dir + u'/' + name).toStdString();
    EXPECT_TRUE(VLTest_TextsFit(window, program + u'/' + name));
}

void VLTest_LookAtPages(QWidget& window, QTabWidget& pages, const QString& program, const QString& name)
{
    const int before = pages.currentIndex();
    for (int i = 0; i < pages.count(); ++i) {
        // Skipped pages keep their number: with the second of three pages disabled, the pictures
        // end in _0 and _2.
        if (!pages.isTabVisible(i) || !pages.isTabEnabled(i))
            continue;
        pages.setCurrentIndex(i);
        QCoreApplication::processEvents();
        VLTest_LookAt(window, program, name + QStringLiteral("_%1").arg(i));
    }
    // Puts back the page the caller had open, so the test can go on from the same state.
    pages.setCurrentIndex(before);
}
