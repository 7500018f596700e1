/*
 * Builds a message box from a request and returns the result of the button that ended it. The
 * constructor does all the work in one pass: it measures the texts and captions, derives the
 * client size from them, then creates the labels and buttons at fixed positions and places the
 * box. Each button with a result ends the dialog with it through done(), and Escape goes the same
 * way by clicking the cancel button. Show runs such a box modally and hands that result to the
 * caller.
 */
#include "VLMessageDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {
// Multiplication then division with the quotient rounded half away from zero, as the
// dialog-unit conversions have always been computed.
int mulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits so that it cannot overflow. Half the divisor is added away
    // from zero before the division cuts: 10 * 7 / 4 gives (70 + 2) / 4 = 18, and -10 * 7 / 4
    // gives -18. The divisor must be positive.
    const long long p = (long long)a * b;
    return int((p + (p >= 0 ? c / 2 : -c / 2)) / c);
}

QRect screenRect()
{
    // Without a screen an assumed size still gives a usable wrap width and centre.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry();
    return QRect(0, 0, 800, 600);
}

QString withoutAccelerator(QString caption)
{
    // A doubled "&" stands for a visible one, so it is set aside while the single ones go: "A &&
    // &B" becomes "A & B".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

QStyle::StandardPixmap iconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    // Confirmations come here; mtCustom does not, as the form makes no icon for it.
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

// Texts of the suite break lines with CR LF and, in some messages, LF CR; a label would
// show the stray CR, so every break of either order becomes one line feed.
QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    // A CR left on its own counts as a break too.
    text.replace(u'\r', u'\n');
    return text;
}

QSize measure(const QFont& font, const QString& text, int maxWidth)
{
    // The zero height is no limit: boundingRect returns the extent the wrapped text needs, and
    // only the width steers the wrapping.
    const QRect r = QFontMetrics(font).boundingRect(QRect(0, 0, maxWidth, 0),
                                                    Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, text);
    return r.size();
}
}  // namespace

TMessageForm::TMessageForm(const TVLMessageRequest& request, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(VLMsgTitle(request.Type));
    HelpContext = request.HelpContext;
    HelpFile = request.HelpFile;

    const QFontMetrics fm(font());
    // The sizes below are in dialog units: a quarter of the average letter width across, an eighth
    // of the font height down. With letters 6 wide and 13 high the margins are 12 and 13, a button
    // is 24 high and at least 108 wide, and the vertical spacing is 16.
    const int charW = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int charH = fm.height();
    const int hMargin = mulDiv(8, charW, 4);
    const int vMargin = mulDiv(8, charH, 8);
    const int hSpacing = mulDiv(10, charW, 4);
    const int vSpacing = mulDiv(10, charH, 8);
    const int buttonH = mulDiv(15, charH, 8);
    const int buttonSpacing = mulDiv(4, charW, 4);

    int buttonW = mulDiv(72, charW, 4);
    int buttonCount = 0;
    for (int b = 0; b < VLMsgButtonCount; ++b) {
        if (!request.Buttons.Contains(TMsgDlgBtn(b)))
            continue;
        ++buttonCount;
        // All buttons share the width of the widest caption plus 8 pixels. The accelerator mark is
        // left out because it takes no room on the button.
        buttonW = std::max(buttonW, fm.horizontalAdvance(withoutAccelerator(VLMsgButtonInfo(TMsgDlgBtn(b)).Caption)) + 8);
    }

    const int wrapWidth = screenRect().width() / 2;
    QFont instructionFont = font();
    instructionFont.setBold(true);
    const QString instructionText = displayText(request.Instruction);
    const QString messageText = displayText(request.Text);
    const QSize instructionSize =
        instructionText.isEmpty() ? QSize(0, 0) : measure(instructionFont, instructionText, wrapWidth);
    const QSize messageSize = measure(font(), messageText, wrapWidth);

    const bool withIcon = request.Type != mtCustom;
    const int iconSize = 32;
    int textW = std::max(instructionSize.width(), messageSize.width());
    int textH = messageSize.height() + (instructionText.isEmpty() ? 0 : instructionSize.height() + vSpacing);
    int textLeft = hMargin;
    if (withIcon) {
        // The icon counts as part of the text block: it widens the block, shifts the texts to the
        // right and keeps the block at least 32 high, so that a one-line message does not let the
        // buttons run into it.
        textW += iconSize + hSpacing;
        textH = std::max(textH, iconSize);
        textLeft += iconSize + hSpacing;
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        image->setPixmap(style()->standardIcon(iconOf(request.Type)).pixmap(iconSize, iconSize));
        image->setGeometry(hMargin, vMargin, iconSize, iconSize);
    }

    int top = vMargin;
    if (!instructionText.isEmpty()) {
        auto* instruction = new QLabel(instructionText, this);
        instruction->setObjectName(QStringLiteral("Instruction"));
        instruction->setTextFormat(Qt::PlainText);
        instruction->setFont(instructionFont);
        instruction->setWordWrap(true);
        instruction->setGeometry(textLeft, top, instructionSize.width(), instructionSize.height());
        top += instructionSize.height() + vSpacing;
    }
    auto* message = new QLabel(messageText, this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setGeometry(textLeft, top, messageSize.width(), messageSize.height());

    const int rowW = buttonCount * buttonW + std::max(0, buttonCount - 1) * buttonSpacing;
    // The title bar shows the whole title too: its text and the bar's icon and buttons,
    // which take about five title heights.
    const QFontMetrics title(font());
    const int titleW = title.horizontalAdvance(windowTitle()) + 5 * title.height();
    const int clientW = std::max(std::max(textW, rowW) + 2 * hMargin, titleW);
    // With a text block 32 high and the sizes above this gives 32 + 24 + 16 + 26 = 98. The buttons
    // start at 32 + 13 + 16 = 61 and end at 85, which leaves the bottom margin of 13.
    const int clientH = textH + buttonH + vSpacing + 2 * vMargin;
    setFixedSize(clientW, clientH);

    const std::optional<TMsgDlgBtn> defaultButton = VLMsgDefaultButton(request.Buttons);
    const std::optional<TMsgDlgBtn> cancelButton = VLMsgCancelButton(request.Buttons);
    int x = (clientW - rowW) / 2;
    const int y = textH + vMargin + vSpacing;
    // The buttons stand in the order of their numbers, whatever order the set was written in.
    for (int b = 0; b < VLMsgButtonCount; ++b) {
        if (!request.Buttons.Contains(TMsgDlgBtn(b)))
            continue;
        const TVLMsgButtonInfo& info = VLMsgButtonInfo(TMsgDlgBtn(b));
        auto* button = new QPushButton(info.Caption, this);
        button->setObjectName(QString::fromLatin1(info.Name));
        button->setGeometry(x, y, buttonW, buttonH);
        x += buttonW + buttonSpacing;
        // A button without a result gets no handler here, so clicking it leaves the box open.
        if (info.Result != mrNone) {
            const int result = info.Result;
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        // An empty optional equals no button, so a set without a default leaves fDefault null; the
        // same holds for fCancel below.
        if (defaultButton == TMsgDlgBtn(b)) {
            fDefault = button;
            button->setDefault(true);
        }
        if (cancelButton == TMsgDlgBtn(b))
            fCancel = button;
    }
    // Comes after setFixedSize, since centring reads the final width and height.
    PlaceAt(request.X, request.Y);
}

void TMessageForm::PlaceAt(int x, int y)
{
    const QRect screen = screenRect();
    // Each axis is decided by itself: on a 1920 x 1080 screen a 400 x 200 box goes to (760, 440),
    // and PlaceAt(-1, 50) puts it at (760, 50).
    QPoint p(screen.x() + screen.width() / 2 - width() / 2, screen.y() + screen.height() / 2 - height() / 2);
    if (x >= 0)
        p.setX(x);
    if (y >= 0)
        p.setY(y);
    // The move marks the box as placed, so VLPlaceDialog leaves it here instead of centring it on
    // its parent.
    move(p);
}

void TMessageForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (fDefault)
        fDefault->setFocus();
    else if (QPushButton* first = findChild<QPushButton*>())
        first->setFocus();
}

void TMessageForm::keyPressEvent(QKeyEvent* e)
{
    // Taken before QDialog sees it, which would call reject() and so end the box with mrCancel
    // even where no cancel button exists. The click yields the cancel button's own result.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Without a cancel button Escape does nothing; only the close box ends the box.
        if (fCancel)
            fCancel->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TMessageForm::reject()
{
    // QDialog's own version would end with QDialog::Rejected instead of a result the callers know.
    done(mrCancel);
}

std::unique_ptr<TMessageForm> CreateVLMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    TVLMessageRequest r;
    r.Text = text;
    r.Type = type;
    r.Buttons = buttons;
    // The form gets no parent, so the returned pointer is its only owner.
    return std::make_unique<TMessageForm>(r);
}

int TVLDialogMessages::Show(const TVLMessageRequest& request)
{
    TMessageForm form(request, QApplication::activeWindow());
    return form.exec();
}
