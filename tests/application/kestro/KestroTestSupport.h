// What the tests of the two-channel probe's dialogs share: a device model of that probe
// (level and temperature channels, a firmware version, UTC or local times), the
// differences between two write records by field name, dialogs on a window of their
// own with scripted boxes and private settings, and screenshots kept as artefacts.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "EditValueDlg.h"
#include "ProbeDialogs.h"
#include "VLMessageService.h"
#include "VLTarget.h"
#include "VLTestHome.h"

class QButtonGroup;
class QLineEdit;
class TVLEdit;

inline const QString kKestroKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\KESTRO");
inline const QString kProbeKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE");

// A two-channel probe (type 9) with the firmware version; utc: it keeps UTC times. Its
// clock stands at the tests' present in its own time base, the level is shown in cm
// and the temperature in degrees.
void KestroModel(TVLTarget& t, quint16 version, bool utc);

// The fields in which two write records differ, by name ("CTRL[0].Start",
// "INFO.sTSName", "MASK", ...).
QStringList KestroRecordDiff(const TTargetData& a, const TTargetData& b);
// The same for alarm sets ("iLow", ...).
QStringList KestroAlarmDiff(const TSensorAlarmSet& a, const TSensorAlarmSet& b);

QString Utf8(const char* text);
void KestroType(QLineEdit* edit, const QString& value);

// The unit entries of an interval page: their texts, the chosen one's, and choosing
// the value with the entry of that text.
QStringList KestroEntries(const QButtonGroup* units);
QString KestroChosen(const QButtonGroup* units);
void KestroSetInterval(TVLEdit* edit, QButtonGroup* units, int value, const QString& unit);

// Dialogs on a window of their own, with boxes answered by the script and settings and
// folders private to the test.
struct TKestroRig {
    TKestroRig();
    ~TKestroRig();
    QStringList Errors() const { return Boxes.ShownTexts(); }
    // After "Weiter" on a page that checks: refused with error (a null error: none) on
    // page stay, or on to page next without a box.
    void ExpectStep(int page, int stay, int next, const char* error) const;
    // Whether the program's or the probe program's key holds any value.
    static bool KeyHasValues(const QString& key);

    TVLTestHome Home;
    QTemporaryDir Project, Setup;
    QWidget Owner;
    TVLScriptedMessages Boxes;
    TVLMessageServiceScope Scope;
    TProbeDialogPlace Place;
    TVLTarget Target;
    TProbeValueDialogs Values;
};

// The window as a picture once its layouts are done, kept as an artefact; the texts of
// its visible labels, buttons and group boxes, for checking what it shows.
QStringList KestroShot(QWidget& window, const QString& name);
