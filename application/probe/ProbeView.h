// What the probe program's library asks of its window: captions and status texts, the
// panels and pages it shows or hides, the device panel built from its layout and
// refreshed by name, the well picture, the tables, the modal read dialogs and closing.
// The main window implements it; TProbeNullView serves programs and tests without one.
#pragma once

#include <QRgb>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "ProbeAlarmPage.h"
#include "ProbeGraph.h"
#include "ProbePageCtrl.h"
#include "ProbePanel.h"
#include "ProbeStatusText.h"
#include "ProbeValues.h"
#include "VLGraphDesktopVLL.h"

class TProbeReadOut;
class TProbeReadRange;

// The pages of the main window.
enum class TProbeTab { Probe, Recording, Location, Graph, Table, Report, Alarm, Admin };
// Panels shown and hidden as a whole.
enum class TProbePanelId { Attention, LowBatt, AlarmStatus, Intro, Activity, Pages, AdminBar, Water, ThresholdView,
                           MPData, GrpInfo };
// Labels of the status bar.
enum class TProbeStatusLabel { LocalTime, UserID, ProjectHeader, ProjectName, Device, Text };

class IProbeView {
public:
    virtual ~IProbeView() = default;

    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    virtual void ShowPanel(TProbePanelId panel, bool visible) = 0;
    // The panel is shown (not hidden by the program).
    virtual bool PanelVisible(TProbePanelId panel) const = 0;
    virtual void SetAttention(const QString& text, QRgb back, QRgb font) = 0;
    virtual void SetIntro(const QString& type, const QString& id, const QString& address, bool autoContactHint) = 0;
    virtual void SetStatusLabel(TProbeStatusLabel label, const QString& text) = 0;
    // The three panels of the admin bar.
    virtual void SetAdminBar(const QString& active, const QString& failed, const QString& resets) = 0;
    // The admin page's firmware, memory and alarm labels.
    virtual void SetAdminPage(const QString& version, const QString& memSize, const QString& alarm) = 0;
    virtual void ShowIndicator(bool on) = 0;
    virtual void SetBusyCursor(bool busy) = 0;

    virtual void SetTabVisible(TProbeTab tab, bool visible) = 0;
    virtual bool TabVisible(TProbeTab tab) const = 0;
    virtual void SetActiveTab(TProbeTab tab) = 0;
    virtual TProbeTab ActiveTab() const = 0;
    virtual void SetTabCaption(TProbeTab tab, const QString& caption) = 0;

    // Builds the device panel (after a clear), clears it (names not found are skipped).
    virtual void DrawPanel(const TProbePanelLayout& layout) = 0;
    virtual void ClearPanel() = 0;
    virtual void DrawPanelValues(const TProbeValueView& values) = 0;
    virtual void DrawPanelLabels(const std::vector<TPanelLabel>& labels) = 0;
    // Empties the three status labels (a device action runs).
    virtual void HidePanelStatus() = 0;
    // Sets the text of a picture label by name (an alias changed).
    virtual void SetPanelText(const QString& name, const QString& text) = 0;
    // Gives a panel button of that name another caption, hint and image ("set-toc-bl");
    // nothing when there is none.
    virtual void SetPanelButton(const QString& name, const QString& caption, const QString& hint,
                                const QString& image) = 0;
    // The font colour of a control by name: of the device panel, the recording page's
    // labels or "PanelWater" (the well picture's message line); names not found are
    // skipped.
    virtual void SetFontColor(const QString& name, QRgb color) { (void)name, (void)color; }
    virtual void DrawWell(const TProbeWaterView& water) = 0;
    // The well picture and the threshold picture paint their values greyed (stale).
    virtual void SetPicturesGhosted(bool on) { (void)on; }

    // ---- The recording, measuring-point, alarm and graph pages
    // Sets the named controls of the pages as given (what an entry leaves empty stays
    // as it is); names the window does not have are skipped.
    virtual void DrawPageControls(const TProbePageCtrls& controls) = 0;
    virtual bool HasPageControl(const QString& name) const = 0;
    virtual void DrawThreshold(const TProbeThresholdFields& fields) = 0;
    // The graph control of the graph page; nullptr: the program's own stand-in.
    virtual IProbeGraph* Graph() = 0;
    // The admin list of the graph's value axes.
    virtual void SetAdminGraphList(const QStringList& lines) = 0;
    // The modal element dialog on data; true in asDefault when its box "&Als Standard
    // ..." was ticked. Returns the modal result.
    virtual int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) = 0;

    // The value table's model changed (columns rebuilt or cells repainted); visible:
    // the grid itself is shown.
    virtual void TableChanged(bool gridVisible) = 0;
    virtual void ReportChanged(bool gridVisible) = 0;

    // Modal dialogs; they return the modal result (1 OK, 2 cancel).
    virtual int ExecReadRange(TProbeReadRange& range) = 0;
    virtual int ExecReadOut(TProbeReadOut& readOut) = 0;

    // Closes the main window; closing ends the program once the event loop runs.
    virtual void CloseWindow() = 0;
    // The application is the active one (graph hot keys).
    virtual bool IsApplicationActive() const = 0;
    virtual void SetGraphHotKeys(bool on) = 0;
};

// A window that shows nothing: pages and panels remember their state, the read range
// answers "new data" and a read-out runs to its end on the event loop.
class TProbeNullView : public IProbeView {
public:
    void SetCaption(const QString& c) override { Caption = c; }
    void SetWindowSize(int, int) override {}
    void ShowPanel(TProbePanelId p, bool v) override { fPanels[int(p)] = v; }
    void SetAttention(const QString& text, QRgb, QRgb) override { Attention = text; }
    void SetIntro(const QString&, const QString&, const QString&, bool) override {}
    void SetStatusLabel(TProbeStatusLabel l, const QString& t) override { fStatus[int(l)] = t; }
    void SetAdminBar(const QString&, const QString&, const QString&) override {}
    void SetAdminPage(const QString&, const QString&, const QString&) override {}
    void ShowIndicator(bool) override {}
    void SetBusyCursor(bool) override {}
    void SetTabVisible(TProbeTab t, bool v) override { fTabs[int(t)] = v; }
    bool TabVisible(TProbeTab t) const override { return fTabs[int(t)]; }
    void SetActiveTab(TProbeTab t) override { fActive = t; }
    TProbeTab ActiveTab() const override { return fActive; }
    void SetTabCaption(TProbeTab, const QString&) override {}
    void DrawPanel(const TProbePanelLayout& l) override { Panel = l; }
    void ClearPanel() override { Panel = {}; }
    void DrawPanelValues(const TProbeValueView& v) override { Values = v; }
    void DrawPanelLabels(const std::vector<TPanelLabel>& l) override { Labels = l; }
    void HidePanelStatus() override {}
    void SetPanelText(const QString& name, const QString& text) override { PanelTexts[name] = text; }
    void SetPanelButton(const QString& name, const QString& caption, const QString&, const QString& image) override
    {
        PanelButtons[name] = caption + u' ' + image;
    }
    void SetFontColor(const QString& name, QRgb color) override { FontColors[name] = color; }
    void DrawWell(const TProbeWaterView& w) override { Water = w; }
    void SetPicturesGhosted(bool on) override { PicturesGhosted = on; }
    void DrawPageControls(const TProbePageCtrls& controls) override;
    bool HasPageControl(const QString& name) const override { return !Missing.contains(name); }
    void DrawThreshold(const TProbeThresholdFields& f) override { Threshold = f; }
    IProbeGraph* Graph() override { return nullptr; }
    void SetAdminGraphList(const QStringList& lines) override { AdminGraphList = lines; }
    int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) override;
    void TableChanged(bool) override {}
    void ReportChanged(bool) override {}
    int ExecReadRange(TProbeReadRange& range) override;
    int ExecReadOut(TProbeReadOut& readOut) override;
    void CloseWindow() override { Closed = true; }
    bool IsApplicationActive() const override { return false; }
    void SetGraphHotKeys(bool) override {}

    bool PanelVisible(TProbePanelId p) const override { return fPanels[int(p)]; }
    QString StatusLabel(TProbeStatusLabel l) const { return fStatus[int(l)]; }

    QString Caption;
    QString Attention;
    TProbePanelLayout Panel;
    TProbeValueView Values;
    std::vector<TPanelLabel> Labels;
    std::map<QString, QRgb> FontColors;
    std::map<QString, QString> PanelTexts;
    // Caption and image of each restyled button, separated by a blank.
    std::map<QString, QString> PanelButtons;
    TProbeWaterView Water;
    bool PicturesGhosted = false;
    // The page controls as last set, each name's entries laid over each other.
    std::map<QString, TProbePageCtrl> Controls;
    const TProbePageCtrl* Control(const QString& name) const;
    // Names the window lacks.
    QSet<QString> Missing;
    TProbeThresholdFields Threshold;
    QStringList AdminGraphList;
    // The element dialog: edits data and answers; without it the dialog is cancelled.
    std::function<int(TVLGraphElemVLL&, bool&)> OnGraphEdit;
    bool Closed = false;
    // The choice the read range answers with.
    int RangeChoice = 0;

private:
    bool fPanels[11] = {};
    QString fStatus[6];
    bool fTabs[8] = {};
    TProbeTab fActive = TProbeTab::Probe;
};
