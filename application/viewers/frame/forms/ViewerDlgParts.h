// Parts both viewers' option dialogs build from: the buttons of their button row, a
// titled group of radio buttons in columns, the "Zeitraum" group with its date and time
// pickers for "&von" and "&bis", the yellow of a field that applies, and the pickers
// read and set in Limn time.
#pragma once

#include <QString>
#include <QStringList>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTimeEdit;
class QWidget;

// A push button of the dialogs' button row by its object name; the default one is the
// one Return presses, the others are not pressed by Return.
QPushButton* ViewerDialogButton(QWidget* parent, const char* name, const QString& text, bool isDefault = false);

QGroupBox* ViewerRadioBox(QWidget* parent, const QString& title, const QStringList& items, int columns,
                          QButtonGroup*& group, const QString& hint = QString());

struct TViewerPeriodPickers {
    QGroupBox* Group = nullptr;
    QDateEdit* FromDate = nullptr;
    QTimeEdit* FromTime = nullptr;
    QDateEdit* ToDate = nullptr;
    QTimeEdit* ToTime = nullptr;
};
// "GroupFromTo" with "EditFromDate", "EditFromTime", "EditToDate", "EditToTime".
TViewerPeriodPickers ViewerPeriodGroup(QWidget* parent, const QString& hint = QString());
// Yellow while the period applies, the button face otherwise.
void ViewerPaintPeriod(const TViewerPeriodPickers& p, bool enabled);
void ViewerPaintField(QWidget* w, bool enabled);

// The pickers hold local civil time, as Limn times count it.
qint32 ViewerPickedLimn(const QDateEdit* date, const QTimeEdit* time);
void ViewerSetPickers(QDateEdit* date, QTimeEdit* time, qint32 limn);
