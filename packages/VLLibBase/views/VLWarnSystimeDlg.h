// The warning before programming a logger: its clock is set to this computer's time.
// It shows local time, time zone and UTC, the times refreshed every second, and asks
// whether they are right ("&Ja" 6; "&Nein", "Abbruch" and Escape 2).
#pragma once

#include "VLFormParts.h"
#include <QTimeZone>

#include "VLDateTime.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

// The three time texts for a local time in a zone.
struct TVLSystimeTexts {
    QString Local;     // "dd.mm.yyyy  hh:nn:ss"
    QString TimeZone;  // "UTC + 1", "UTC - 5", "UTC"
    QString UTC;
};
TVLSystimeTexts VLSystimeTexts(TDateTime local, const QTimeZone& zone);

class TVLWarnSystimeDlgForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLWarnSystimeDlgForm(QWidget* owner = nullptr, const QTimeZone& zone = QTimeZone::systemTimeZone());

    void FormShow();
    // Every second: the local and UTC times again (the zone text stays).
    void Timer1Timer();

    QLabel* Image1;
    QLabel* Label1;
    QGroupBox* GroupBox1;
    QLabel* Label5;
    QLabel* LabelSystimeLocal;
    QLabel* Label2;
    QLabel* LabelTimezone;
    QLabel* LabelUTC;
    QLabel* LabelSystimeUTC;
    QLabel* Label4;
    QPushButton* BtnYes;
    QPushButton* BtnNo;
    QPushButton* BtnCancel;
    QLabel* Label3;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTimeZone fZone;
};
