// The fixed pages of the probe program's main window that the drawing routines fill by
// name: the recording page "Au&fzeichnung" with its sub-pages "&Daten", "S&ensoren"
// and "&Steuerung", the measuring-point page "&Messstelle/Pegel" with the well picture,
// the alarm page "A&larmfunktion" with one sub-page per channel, the output option and
// the threshold picture, and the admin labels; and how a named control takes what a
// routine set (TProbePageCtrl).
#pragma once

#include <QString>
#include <functional>

#include "ProbePageCtrl.h"

class QAction;
class QLabel;
class QListWidget;
class QTabWidget;
class QWidget;
class TVLGroundWater;
class TVLThresholdView;
class TVLTarget;
struct TProbeThresholdFields;
struct TProbeWellFields;

class TProbePagesForm {
public:
    using TActionOf = std::function<QAction*(const QString&)>;

    // Builds the pages' controls on the tab pages given; buttons stand for the actions.
    TProbePagesForm(QWidget* recording, QWidget* location, QWidget* alarm, QWidget* admin, TVLTarget& target,
                    TActionOf action);

    TVLGroundWater* Water() const { return fWater; }
    QLabel* PanelWater() const { return fPanelWater; }
    TVLThresholdView* ThresholdView() const { return fThreshold; }
    QTabWidget* PagesRec() const { return fPagesRec; }
    QTabWidget* PageControlAlarm() const { return fAlarmPages; }
    QListWidget* AdminListBoxGrp() const { return fAdminGrp; }

private:
    void BuildRecording(QWidget* page, TVLTarget& target);
    void BuildLocation(QWidget* page);
    void BuildAlarm(QWidget* page, const TActionOf& action);
    void BuildAdmin(QWidget* page);

    TVLGroundWater* fWater = nullptr;
    QLabel* fPanelWater = nullptr;
    TVLThresholdView* fThreshold = nullptr;
    QTabWidget* fPagesRec = nullptr;
    QTabWidget* fAlarmPages = nullptr;
    QListWidget* fAdminGrp = nullptr;
};

// One alarm sub-page: the crossing report, the header with "&Programmieren" (set), the
// thresholds, the value and the release mode, the activate and the erase panel; name
// gives each role's control its name. The sub-page's layout is a column ending in a
// stretch.
QWidget* ProbeAlarmSubPageForm(QWidget* parent, const std::function<QString(const char*)>& name, QAction* set,
                               QAction* activate, QAction* erase);
// The named control under root takes what c sets; false when root has none of that name.
bool ProbeApplyPageCtrl(QWidget* root, const TProbePageCtrl& c);
// The pictures take the fields of the routines.
void ProbeSetWellFields(TVLGroundWater& picture, const TProbeWellFields& f);
void ProbeSetThresholdFields(TVLThresholdView& picture, const TProbeThresholdFields& f);

// The pages' small controls, for a program's own pages in the same style: a plain-text
// label (named when a name is given), and a framed title panel in a larger bold font.
QLabel* ProbePageLabel(QWidget* parent, const QString& name, const QString& text = QString(), bool bold = false);
QLabel* ProbePageTitle(QWidget* parent, const QString& name);
