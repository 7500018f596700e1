// TVLEdit, the single-line edit field of every dialog of the suite for typed input:
// plain text, whole numbers, decimal numbers, dates and times. It filters keys by type,
// reads the value while the user types, normalises the text when the focus leaves,
// shows focus and overwrite state by colours, and can be bound to a variable of its
// owner that it fills on entry and writes back on exit.
#pragma once

#include <QLineEdit>
#include <QString>
#include <variant>

#include "VLColor.h"
#include "VLDateTime.h"
#include "VLEditText.h"

class TVLEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVLEdit(QWidget* parent = nullptr);
    ~TVLEdit() override;

    // --- Settings (plain fields, read when they are needed) -------------------------
    int EditPrecision = 0;        // etFloat: decimals forced on exit (0 = as typed)
    int EditLengthAlign = 0;      // target length of the padding on exit (0 = none)
    QChar EditKeyByTab = u'\t';   // this key moves the focus on as Tab does (e.g. '\r')
    bool TimeSeconds = false;     // etTime with seconds
    bool FirstCharUpper = false;  // etString: capitalise the first letter and those after FirstCharUpList
    QString FirstCharUpList = QStringLiteral(" (");
    int WidthOnFocus = 0;  // width while focused (0 = unchanged)
    bool TextHint = true;  // in-place hint when the text is wider than the field
    TColor ColorOnFocus = clWhite;
    TColor ColorOnNotFocus = clWindow;
    TColor FontColorOnFocus = clRed;
    TColor FontColorOnNotFocus = clBlack;
    TColor FontColorOnOverWrite = clBlue;

    TEditTypes EditType() const { return fEditType; }
    // A binding that does not fit the new type is dropped.
    void SetEditType(TEditTypes type);
    TEditAlign EditAlign() const { return fEditAlign; }
    void SetEditAlign(TEditAlign align);

    // --- Values, following the text -------------------------------------------------
    int ValueInteger() const { return fValueInteger; }  // also for floats (truncated) and dates (day number)
    double ValueFloat() const { return fValueFloat; }   // also for integers, dates and times
    TDateTime ValueDate() const { return fValueDate; }  // etDate; today's date until one is read
    TDateTime ValueTime() const { return fValueTime; }  // etTime; the time of creation until one is read
    // False while the text holds no valid value of the field's type: a whole number out
    // of range, a text that is no number, or (after leaving the field) a date or time
    // that does not exist. An invalid field never writes its bound variable, and dialogs
    // refuse OK while one of their fields is invalid (VLEditsValid).
    bool IsValid() const { return fValid; }

    // Set the text (and through it the values) when the type fits; otherwise nothing.
    void SetInteger(int value);
    void SetFloat(double value);    // 15 significant digits, regional separator (EDIT_FloatText)
    void SetDate(TDateTime value);  // the short date
    void SetTime(TDateTime value);  // the long time

    // --- Binding ----------------------------------------------------------------------
    // The variable a field fills on entry (Update) and writes on exit. Each kind of field
    // takes only its own type: etString a QString, etInteger an int, etFloat a double,
    // etDate and etTime a TDateTime. A pointer that does not fit is refused (false) and
    // the former binding is kept; nullptr unbinds.
    using TBinding = std::variant<std::monostate, QString*, int*, double*>;
    bool SetPtrToData(QString* data);
    bool SetPtrToData(int* data);
    bool SetPtrToData(double* data);  // double for etFloat, TDateTime for etDate and etTime
    void SetPtrToData(std::nullptr_t);
    TBinding PtrToData() const { return fData; }
    // Sets the text from the bound variable and repaints.
    void Update();

    // --- Exit handling --------------------------------------------------------------
    // Normalises the text as leaving the field does and writes the bound variable when
    // the value is valid; returns IsValid. Called on focus loss, and by dialogs before
    // they close with OK, since Enter on the default button does not move the focus.
    bool FinishInput();
    void FormatDate();
    void FormatTime();

    // Overwrite state: X11 and Wayland keep no Insert-key state, so the program keeps
    // one, toggled by the Insert key in any field.
    static TInsertKeyStates GetInsertKeyState();
    static void SetInsertKeyState(TInsertKeyStates state);

    // The in-place hint: shows the whole text over the field when it is clipped.
    virtual bool HintProc(const QPoint& curPos);
    // Whether the text is wider than the room the field gives it.
    bool IsTextClipped() const;

signals:
    void OnEnter(TVLEdit* sender);
    void OnExit(TVLEdit* sender);
    void OnChange(TVLEdit* sender);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void DoEnter();
    void DoExit();
    void Change();
    // The typed character after the type's filter; a null QChar rejects it.
    QChar FilterKey(QChar key);
    void SetTextKeepingCursor(const QString& text);
    void ApplyColors(TColor background, TColor text);
    bool Bind(const TBinding& data);
    void WriteBinding();
    bool BindingFits(const TBinding& b) const;
    bool HasUnlimitedLength() const;
    void LimitLength(int length);
    void SetFieldText(const QString& text);
    void EndHint();

    TEditTypes fEditType = etString;
    TEditAlign fEditAlign = etAlignNone;
    int fValueInteger = 0;
    double fValueFloat = 0;
    TDateTime fValueDate = 0;
    TDateTime fValueTime = 0;
    bool fValid = true;
    TBinding fData;
    QString fEntryText;  // for Esc
    int fSavedWidth = 0;
    int fLimit = 0;         // the typing limit the field set itself (0 = none)
    bool fEntered = false;  // between focus entry and exit
    bool fInChange = false;
};

// Dialogs call this before they close with OK: the focused field of form finishes its
// input, then the first invalid field (if any) gets the focus and the result is false.
bool VLEditsValid(QWidget* form);
