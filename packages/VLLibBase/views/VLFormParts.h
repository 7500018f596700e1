// The few pieces the small fixed-layout dialogs of the suite are made of: the form's
// font, captions at their places, buttons that end the dialog with a modal result, and
// the warning picture.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <Qt>

#include "VLColor.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class TVLEdit;

// A small modal form of fixed layout: Escape and the close box end it as its cancel
// button does, with 2.
class TVLFixedForm : public QDialog {
    Q_OBJECT
public:
    TVLFixedForm(QWidget* owner, const char* name, const QString& caption);

public slots:
    void reject() override;
};

// The forms' face, "Segoe UI", through its stand-in, at the form's size.
void VLForm_SetFont(QWidget* form, int pointSize);

// A caption at its place. A text of several lines (parted by "\n") grows the label to
// as many lines as the font needs, so that no line is cut; an empty size is the text's.
QLabel* VLForm_Label(QWidget* parent, const char* name, const QString& text, QRect place,
                     Qt::Alignment alignment = Qt::AlignLeft);
// A caption that breaks its lines within place.
QLabel* VLForm_WrappedLabel(QWidget* parent, const char* name, const QString& text, QRect place);
// A bold caption.
QLabel* VLForm_BoldLabel(QWidget* parent, const char* name, const QString& text, QRect place,
                         Qt::Alignment alignment = Qt::AlignLeft);
// A push button that ends form with result when pressed.
QPushButton* VLForm_Button(QDialog* form, const char* name, const QString& caption, QRect place, int result);
// The row at the foot of a dialog laid out by layouts: "Abbruch" (BtnCancel, ends the
// form with 2) and "OK" (BtnOK, the default button; what its click does is the
// caller's), right-aligned.
QHBoxLayout* VLForm_CancelOKRow(QDialog* form, QPushButton*& cancel, QPushButton*& ok);
// The warning sign, centred in place at size pixels.
QLabel* VLForm_WarningPicture(QWidget* parent, const char* name, QRect place, int size);
void VLForm_SetTextColor(QWidget* w, TColor color);

// The colours of the reference dialogs' number fields: silver without the focus, white
// with it; red text, blue while overwriting, black without the focus.
void VLForm_ReferenceFieldColours(TVLEdit* edit);
