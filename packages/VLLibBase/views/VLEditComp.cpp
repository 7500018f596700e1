/*
 * An input field that filters keys as they are typed, reads numbers on each change and completes
 * dates and times when it is left. A key passes keyPressEvent and FilterKey to the line edit,
 * whose textChanged signal brings every new text, typed or set, to Change. Focus events lead to
 * DoEnter and DoExit, and fEntered keeps the two paired. FinishInput puts the text into its final
 * form and copies the value to the bound variable if fValid holds. Dialogs call VLEditsValid
 * before accepting, since the focused field may not have been left yet.
 */
#include "VLEditComp.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include "VLDateFormat.h"
#include "VLEditHint.h"
#include "VLMessageBox.h"
#include "VLNumConv.h"
#include "VLStrToValue.h"

namespace {

// One state shared by all fields: pressing Insert in one switches the others too.
TInsertKeyStates& insertKeyState()
{
    static TInsertKeyStates state = iksInsert;
    return state;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Keys the number and date filters let through besides the digits. The last four are
// the key codes of End, Home, Left and Right, which the filter has always passed.
bool isPassedControlKey(QChar c)
{
    return c == u'\b' || c == u'\r' || c == u'#' || c == u'$' || c == u'%' || c == u'\'';
}

void showMessage(const char* text)
{
    VLMessageDlg(QString::fromLatin1(text), mtCustom, {mbOK}, 0);
}

}  // namespace

TVLEdit::TVLEdit(QWidget* parent) : QLineEdit(parent)
{
    fValueDate = Today();
    fValueTime = TimeOf(Now());
    // Without tracking, moves with no button pressed would not arrive, and those are the ones that
    // start the hint.
    setMouseTracking(true);
    ApplyColors(ColorOnNotFocus, FontColorOnNotFocus);
    connect(this, &QLineEdit::textChanged, this, &TVLEdit::Change);
    VLHintController().AddControl(this, [this](const QPoint& p) { return HintProc(p); });
}

TVLEdit::~TVLEdit()
{
    // The controller holds a callback that captures this field, so it has to be removed before the
    // field goes away. The lookup may return null.
    if (THintController* c = VLHintControllerIfAny())
        c->RemoveControl(this);
}

void TVLEdit::SetEditType(TEditTypes type)
{
    fEditType = type;
    // A pointer that no longer fits is dropped. A double pointer survives a change between float,
    // date and time, but not one to integer.
    if (!BindingFits(fData))
        fData = std::monostate{};
}

void TVLEdit::SetEditAlign(TEditAlign align)
{
    if (align == fEditAlign)
        return;
    fEditAlign = align;
    // etAlignNone and etAlignValue both end up left aligned.
    Qt::Alignment a = Qt::AlignLeft;
    if (align == etAlignRight)
        a = Qt::AlignRight;
    else if (align == etAlignCenter)
        a = Qt::AlignHCenter;
    setAlignment(a | Qt::AlignVCenter);
}

void TVLEdit::SetInteger(int value)
{
    if (fEditType == etInteger)
        SetFieldText(QString::number(value));
}

void TVLEdit::SetFloat(double value)
{
    if (fEditType == etFloat)
        SetFieldText(EDIT_FloatText(value, VLFormatSettings()));
}

void TVLEdit::SetDate(TDateTime value)
{
    if (fEditType != etDate)
        return;
    SetFieldText(DateToStr(value));
    // Change does not read dates, so the value fields are set here; the integer value is the whole
    // days.
    fValueDate = fValueFloat = value;
    fValueInteger = VL_TruncToInt<int>(value);
}

void TVLEdit::SetTime(TDateTime value)
{
    if (fEditType != etTime)
        return;
    SetFieldText(TimeToStr(value));
    fValueTime = fValueFloat = value;
}

// Decides which pointer type goes with which edit type; dates and times are kept as double. The
// empty binding fits every type.
bool TVLEdit::BindingFits(const TBinding& b) const
{
    if (std::holds_alternative<QString*>(b))
        return fEditType == etString;
    if (std::holds_alternative<int*>(b))
        return fEditType == etInteger;
    if (std::holds_alternative<double*>(b))
        return fEditType == etFloat || fEditType == etDate || fEditType == etTime;
    return true;
}

bool TVLEdit::Bind(const TBinding& data)
{
    // A pointer of the wrong type is refused and the existing binding stays.
    if (!BindingFits(data))
        return false;
    // The pointer is dereferenced again on entry and whenever valid input is finished, so the
    // variable must outlive the binding.
    fData = data;
    if (!std::holds_alternative<std::monostate>(fData))
        Update();
    return true;
}

bool TVLEdit::SetPtrToData(QString* data)
{
    // A null pointer clears the binding and counts as success.
    return Bind(data ? TBinding(data) : TBinding());
}

bool TVLEdit::SetPtrToData(int* data)
{
    return Bind(data ? TBinding(data) : TBinding());
}

bool TVLEdit::SetPtrToData(double* data)
{
    return Bind(data ? TBinding(data) : TBinding());
}

void TVLEdit::SetPtrToData(std::nullptr_t)
{
    fData = std::monostate{};
}

void TVLEdit::Update()
{
    if (auto* s = std::get_if<QString*>(&fData)) {
        SetFieldText(**s);
    } else if (auto* i = std::get_if<int*>(&fData)) {
        SetFieldText(QString::number(**i));
    } else if (auto* d = std::get_if<double*>(&fData)) {
        // SetDate and SetTime also store the value; for a number, Change reads it back from the
        // text.
        if (fEditType == etDate)
            SetDate(**d);
        else if (fEditType == etTime)
            SetTime(**d);
        else
            SetFieldText(EDIT_FloatText(**d, VLFormatSettings()));
    }
    repaint();
}

void TVLEdit::WriteBinding()
{
    if (auto* s = std::get_if<QString*>(&fData))
        **s = text();
    else if (auto* i = std::get_if<int*>(&fData))
        **i = fValueInteger;
    else if (auto* d = std::get_if<double*>(&fData))
        **d = fEditType == etDate ? fValueDate : fEditType == etTime ? fValueTime : fValueFloat;
}

TInsertKeyStates TVLEdit::GetInsertKeyState()
{
    return insertKeyState();
}

void TVLEdit::SetInsertKeyState(TInsertKeyStates state)
{
    insertKeyState() = state;
}

void TVLEdit::ApplyColors(TColor background, TColor text)
{
    // Colours are resolved against the application's palette because earlier calls have already
    // overwritten Base and Text in the field's own.
    QPalette p = palette();
    p.setColor(QPalette::Base, VLColorToQColor(background, QApplication::palette()));
    p.setColor(QPalette::Text, VLColorToQColor(text, QApplication::palette()));
    setPalette(p);
}

bool TVLEdit::HasUnlimitedLength() const
{
    // 32767 is QLineEdit's default maximum, so reaching it means that no limit has been set.
    return maxLength() >= 32767;
}

void TVLEdit::LimitLength(int length)
{
    // Change applies fLimit again as the text shrinks: with limit 5 and 8 characters the maximum
    // is 8, at 6 characters it becomes 6, and from 5 downwards it stays 5.
    fLimit = length;
    // A limit below the text would cut what is there; the limit only stops typing.
    setMaxLength(std::max<int>(length, int(text().size())));
}

void TVLEdit::SetFieldText(const QString& newText)
{
    // The field's own texts (completed times, padding) may be longer than what may be
    // typed; the line edit would cut them to its maximum length.
    if (newText.size() > maxLength())
        setMaxLength(int(newText.size()));
    QLineEdit::setText(newText);
}

void TVLEdit::SetTextKeepingCursor(const QString& newText)
{
    const QString old = text();
    const int pos = cursorPosition();
    // Where the caret stood among the characters that stay.
    int kept = 0;
    // Walks the old text up to the caret and counts the characters found again in the new one.
    // Going from "12a3" with the caret after the "a" to "123", the "1" and "2" match and the "a"
    // does not, so the caret lands after the "2".
    for (int i = 0, j = 0; i < pos && i < old.size(); ++i)
        if (j < newText.size() && old[i] == newText[j]) {
            ++j;
            ++kept;
        }
    SetFieldText(newText);
    // Must follow SetFieldText, because setting the text moves the caret.
    setCursorPosition(kept);
}

// ---- Typing --------------------------------------------------------------------------

QChar TVLEdit::FilterKey(QChar key)
{
    // Returns the key to insert, possibly changed, or a null QChar to refuse it.
    const QString t = text();
    switch (fEditType) {
    case etString:
        // A capital is due when the text is empty, is about to be replaced whole, or ends in a
        // character of FirstCharUpList. Testing for empty first keeps back() valid.
        if (FirstCharUpper &&
            (t.isEmpty() || (hasSelectedText() && selectedText() == t) || FirstCharUpList.contains(t.back())))
            return key.toUpper();
        return key;
    case etInteger:
    case etFloat: {
        // A key typed over a selection from the first character passes; the change
        // handling removes what does not belong.
        if (hasSelectedText() && selectionStart() == 0)
            return key;
        // A minus limits the field to 11 characters if it has no limit yet. A float field entered
        // by focus already has its 16 from DoEnter and keeps them.
        if ((t.contains(u'-') || key == u'-') && HasUnlimitedLength())
            LimitLength(11);
        if (isDigit(key) || isPassedControlKey(key))
            return key;
        if (key == u'-')
            return t.contains(u'-') ? QChar() : key;
        // Comma and point both become the separator of the format settings. A second one is
        // refused: with "1,5" in the field, neither gets through.
        if (fEditType == etFloat && (key == u',' || key == u'.')) {
            if (t.contains(u',') || t.contains(u'.'))
                return QChar();
            return VLFormatSettings().DecimalSeparator;
        }
        return QChar();
    }
    // Separators such as "." or ":" are dropped while typing; FormatDate and FormatTime complete
    // the text when input is finished.
    case etDate:
    case etTime: return isDigit(key) || isPassedControlKey(key) ? key : QChar();
    }
    return key;
}

void TVLEdit::keyPressEvent(QKeyEvent* e)
{
    // The hint lies over the text and would hide what is being typed.
    EndHint();
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier)
        SetInsertKeyState(GetInsertKeyState() == iksInsert ? iksOverWrite : iksInsert);

    const QString typed = e->text();
    const bool character =
        typed.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Arrows, function keys and shortcuts go to the line edit unfiltered. Backspace carries the
    // text "\b" and counts as a character, which is why the filter has to let it pass.
    if (!character) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar key = typed.at(0);
    // Tested before the filter, so this key moves the focus whatever the edit type and is not
    // inserted.
    if (key == EditKeyByTab) {
        focusNextPrevChild(true);
        e->accept();
        return;
    }
    const bool overwrite = GetInsertKeyState() == iksOverWrite;
    // Set again at each character, since the insert state may have been switched since the field
    // was entered.
    ApplyColors(ColorOnFocus, overwrite ? FontColorOnOverWrite : FontColorOnFocus);
    if (key == u'\x1b') {
        // In a dialog Escape is the dialog's, as its Cancel button takes it first;
        // elsewhere it takes the field back to the text it had on entry.
        if (qobject_cast<QDialog*>(window())) {
            // An ignored key event travels on to the parent widgets and so reaches the dialog.
            e->ignore();
            return;
        }
        SetFieldText(fEntryText);
        e->accept();
        return;
    }
    key = FilterKey(key);
    if (key.isNull()) {
        // Accepting a refused key keeps it from travelling on to the parent.
        e->accept();
        return;
    }
    // Selecting the next character makes the line edit replace it: "1234" with the caret after the
    // "1" and key "9" becomes "1934", even at full length. At the end of the text the key is
    // appended. Control characters are left out, or Backspace would delete the selected character
    // instead of the one before the caret.
    if (overwrite && key >= u' ' && !hasSelectedText() && cursorPosition() < text().size())
        setSelection(cursorPosition(), 1);
    // A key event's text is fixed once built, so a changed key needs a new event, whose accepted
    // state is copied back.
    if (key != typed.at(0)) {
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(key), e->isAutoRepeat(), quint16(e->count()));
        QLineEdit::keyPressEvent(&changed);
        e->setAccepted(changed.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TVLEdit::Change()
{
    const QString t = text();
    // The maximum follows the text down to fLimit; fLimit 0 leaves it alone.
    if (fLimit > 0 && maxLength() != std::max<int>(fLimit, int(t.size())))
        setMaxLength(std::max<int>(fLimit, int(t.size())));
    // A text set while the field is not being edited shows from its beginning.
    if (!hasFocus())
        setCursorPosition(0);
    const bool number = fEditType == etInteger || fEditType == etFloat;
    if (number && !t.isEmpty()) {
        const QString kept = EDIT_KeepAllowed(t, fEditType);
        // Setting the cleaned text calls Change again from inside this call. That inner call reads
        // the value and reports, so this one returns and OnChange is not sent twice.
        if (kept != t) {
            SetTextKeepingCursor(kept);  // the change this makes reads the value
            return;
        }
        // Cleared first, so a sign alone, an invalid text or one out of range leaves 0 and not the
        // previous number.
        fValueFloat = 0;
        fValueInteger = 0;
        const TEditNumber n = EDIT_ParseNumber(kept, fEditType, VLFormatSettings());
        switch (n.Status) {
        case TEditNumber::Empty:
            fValid = true;
            if (QString(kept).remove(u'+') == u"-")
                return;  // a sign alone: no value yet, and no change to report
            break;
        case TEditNumber::Ok:
            fValid = true;
            fValueInteger = n.Integer;
            fValueFloat = n.Float;
            break;
        case TEditNumber::OutOfRange:
            // The value stays 0, and fValid keeps FinishInput from writing it to the bound
            // variable until a later change can be read.
            fValid = false;
            showMessage(EDIT_MSG_RANGE_INT);
            break;
        case TEditNumber::Invalid:
            fValid = false;
            showMessage(EDIT_MSG_RANGE_ALL);
            break;
        }
    } else {
        // An emptied number field holds 0, not the last number it read (which, after
        // deleting "123" from the right, would be 1). Dates and times are read on exit.
        if (number) {
            fValueFloat = 0;
            fValueInteger = 0;
        }
        // A new text clears an earlier error; for dates and times, FinishInput then decides again.
        fValid = true;
    }
    emit OnChange(this);
}

// ---- Entry and exit ------------------------------------------------------------------

void TVLEdit::focusInEvent(QFocusEvent* e)
{
    setReadOnly(false);
    QLineEdit::focusInEvent(e);
    // When the focus returns from another window or a menu the field was not left. Entering again
    // would replace the text kept for Escape and save the widened size as the normal one.
    if (!fEntered)
        DoEnter();
}

void TVLEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Another window coming to the front, or a context menu, takes the focus only for a
    // while: the field is not left.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    // Already false if hideEvent ended the editing; DoExit would then finish the input after all.
    if (fEntered)
        DoExit();
}

void TVLEdit::hideEvent(QHideEvent* e)
{
    QLineEdit::hideEvent(e);
    // A window closing with the focus here (Enter on the default button, Escape) leaves
    // the field quietly: only OK's check (VLEditsValid) finishes its input.
    if (fEntered) {
        // Cleared so that a focus-out following the hide does not run DoExit.
        fEntered = false;
        ApplyColors(ColorOnNotFocus, FontColorOnNotFocus);
        if (WidthOnFocus > 0)
            resize(fSavedWidth, height());
    }
    EndHint();
}

void TVLEdit::showEvent(QShowEvent* e)
{
    QLineEdit::showEvent(e);
    // Takes up colours assigned since the constructor applied them.
    if (!fEntered)
        ApplyColors(ColorOnNotFocus, FontColorOnNotFocus);
}

void TVLEdit::DoEnter()
{
    fEntered = true;
    if (fEditType == etFloat && HasUnlimitedLength())
        LimitLength(16);
    ApplyColors(ColorOnFocus, FontColorOnFocus);
    fEntryText = text();
    if (WidthOnFocus > 0) {
        // Kept for DoExit or hideEvent, whichever ends the editing.
        fSavedWidth = width();
        resize(WidthOnFocus, height());
    }
    // The variable may have changed since it was last shown.
    if (!std::holds_alternative<std::monostate>(fData))
        Update();
    // Follows Update, because LimitLength looks at the current text: 8 characters under a limit of
    // 5 stay whole, and the maximum shrinks as they are deleted.
    if (fEditType == etDate)
        LimitLength(10);
    else if (fEditType == etTime)
        LimitLength(TimeSeconds ? 8 : 5);
    emit OnEnter(this);
}

void TVLEdit::DoExit()
{
    // Falls before FinishInput, which may open a message; a focus-out arriving meanwhile then
    // finds the field already left.
    fEntered = false;
    ApplyColors(ColorOnNotFocus, FontColorOnNotFocus);
    if (WidthOnFocus > 0)
        resize(fSavedWidth, height());
    FinishInput();
    EndHint();
    emit OnExit(this);
}

// Also called by VLEditsValid while the field still has the focus. If it returns false, the bound
// variable keeps its earlier value.
bool TVLEdit::FinishInput()
{
    switch (fEditType) {
    case etString:
        if (!text().isEmpty()) {
            QString t = text();
            if (FirstCharUpper)
                t[0] = t[0].toUpper();
            // etAlignNone and etAlignValue add no padding to a string.
            if (fEditAlign != etAlignNone && fEditAlign != etAlignValue)
                t = EDIT_AlignText(t, fEditAlign, EditLengthAlign);
            if (t != text())
                SetFieldText(t);
        }
        break;
    // In both number cases each changed text runs through Change, so the value written below is
    // read from the text as finally shown, for a float after its precision has been fixed.
    case etInteger:
        if (fEditAlign == etAlignValue)
            SetFieldText(EDIT_ZeroPad(text(), EditLengthAlign));
        SetFieldText(EDIT_MoveSign(text()));
        break;
    case etFloat:
        SetFieldText(EDIT_MoveSign(text()));
        if (EditPrecision > 0)
            SetFieldText(EDIT_FixPrecision(text(), EditPrecision, VLFormatSettings().DecimalSeparator));
        if (fEditAlign == etAlignValue)
            SetFieldText(EDIT_ZeroPad(text(), EditLengthAlign));
        break;
    case etDate: FormatDate(); break;
    case etTime: FormatTime(); break;
    }
    if (fValid)
        WriteBinding();
    return fValid;
}

void TVLEdit::FormatDate()
{
    const TDateTime today = Today();
    // Today goes in along with the typed text, as the basis for completing it.
    const QString composed = EDIT_CompleteDate(text(), today, VLFormatSettings());
    TDateTime date = 0;
    if (TryStrToDate(composed, date)) {
        SetFieldText(composed);
        fValueDate = fValueFloat = date;
        fValueInteger = VL_TruncToInt<int>(date);
        fValid = true;
        return;
    }
    // The typed digits stay for the operator to mend; nothing is written meanwhile.
    showMessage(EDIT_MSG_DATE);
    // The value falls back to today while the typed text stays; with fValid false this substitute
    // is not written to the variable.
    fValueDate = fValueFloat = today;
    fValueInteger = VL_TruncToInt<int>(today);
    fValid = false;
}

void TVLEdit::FormatTime()
{
    const TDateTime now = Now();
    const QString composed = EDIT_CompleteTime(text(), now, TimeSeconds, VLFormatSettings());
    TDateTime time = 0;
    if (TryStrToTime(composed, time)) {
        SetFieldText(composed);
        fValueTime = fValueFloat = time;
        fValid = true;
        return;
    }
    showMessage(EDIT_MSG_TIME);
    // Composed with seconds in either case and cut if they are not wanted: "14:05:09" becomes
    // "14:05". Unlike a wrong date, a wrong time is replaced in the field.
    const QString nowText = EDIT_CompleteTime(QString(), now, true, VLFormatSettings());
    SetFieldText(TimeSeconds ? nowText : nowText.left(5));
    fValueTime = fValueFloat = TimeOf(now);
    // Must come after SetFieldText, because the Change it sets off makes fValid true.
    fValid = false;
}

// ---- In-place hint -------------------------------------------------------------------

namespace {
// Where QLineEdit writes its text: the contents rectangle inside the frame, less the
// two-pixel margin it keeps on either side.
QRect textRect(const QLineEdit& edit)
{
    // Rebuilds the style option a line edit uses for itself, since initStyleOption is protected
    // and out of reach for a free function.
    QStyleOptionFrame opt;
    opt.initFrom(&edit);
    opt.rect = edit.contentsRect();
    opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit);
    const QMargins m = edit.textMargins();
    r = r.marginsRemoved(m);
    return r.adjusted(2, 0, -2, 0);
}
}  // namespace

bool TVLEdit::IsTextClipped() const
{
    return fontMetrics().horizontalAdvance(text()) > textRect(*this).width();
}

bool TVLEdit::HintProc(const QPoint&)
{
    // Returning false tells the caller that no hint was shown; a text that fits needs none.
    if (!IsTextClipped())
        return false;
    THintController& c = VLHintController();
    // The same font as the field, or the hint's letters would not cover the field's own.
    c.setFont(font());
    const QRect area = textRect(*this);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // The hint's text lies exactly over the field's own, and reaches 5 pixels past it.
    const int left = area.left() - THintController::TextInset;
    const QPoint origin = mapToGlobal(QPoint(left, 0));
    // For a text starting at x = 6 and 200 pixels wide, the window begins TextInset left of 6 and
    // ends at 6 + 200 + 5 = 211.
    c.ActivateHint(QRect(origin, QSize(THintController::TextInset + textWidth + 5, height())), text());
    return true;
}

void TVLEdit::EndHint()
{
    // The hint is shared between fields, so one belonging to another field is left alone.
    if (THintController* c = VLHintControllerIfAny(); c && c->Captive == this)
        c->ResetCaptive();
}

void TVLEdit::mousePressEvent(QMouseEvent* e)
{
    EndHint();
    QLineEdit::mousePressEvent(e);
}

void TVLEdit::mouseMoveEvent(QMouseEvent* e)
{
    // No hint starts while a button or Shift is held, or while the field has the focus and is
    // being edited.
    if (TextHint && e->buttons() == Qt::NoButton && !(e->modifiers() & Qt::ShiftModifier) && !hasFocus())
        VLHintController().CheckMouseMove(this);
    QLineEdit::mouseMoveEvent(e);
}

void TVLEdit::leaveEvent(QEvent* e)
{
    EndHint();
    QLineEdit::leaveEvent(e);
}

// ---- Dialogs -------------------------------------------------------------------------

bool VLEditsValid(QWidget* form)
{
    // Without a form there is nothing to check, which counts as valid.
    if (!form)
        return true;
    // Enter on a default button does not move the focus, so the field being edited has not been
    // finished. Its result is picked up by the loop below.
    if (auto* focused = qobject_cast<TVLEdit*>(form->focusWidget()); focused && form->isAncestorOf(focused))
        focused->FinishInput();
    for (TVLEdit* edit : form->findChildren<TVLEdit*>()) {
        // Hidden and disabled fields are passed over, as the user could not correct them.
        // isVisibleTo asks relative to the form, so a field on a hidden page is skipped too. The
        // first invalid field found gets the focus.
        if (!edit->IsValid() && edit->isVisibleTo(form) && edit->isEnabled()) {
            edit->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}
