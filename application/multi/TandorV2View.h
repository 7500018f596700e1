// What the multi-channel logger program's library asks of its window: captions, status
// texts and panels, the pages and sub-pages it shows, the page headers, the grids, the
// controls it creates at run time and finds again by name, the tables, the admin bar
// and window, and the keys. Colours are the system's stored form (0x00BBGGRR or a system
// colour). The main window implements it; TNullView keeps what it is
// told, for programs and tests without a window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "VLColor.h"
#include "VLWellPicture.h"

class QObject;

namespace TandorV2 {

// Pages of PagesWDL.
enum class TTab { HPC, Main, Record, AI, DI, PBi8144, Table, Graph, Report, Admin };
constexpr int TabCount = 10;
// Sub-pages of the logger page "W&DL".
enum class TRecTab { All, Ctrl, WDLLog };

// Panels shown and hidden as a whole.
enum class TPanel {
    Attention,
    Activity,
    Pages,
    MemoStatus,
    TablePanel,  // the admin strip of the value table
    GridDTA,
    GridLOG,
    FileLOG,     // "Keine Einträge" in place of the event-log table
    LabelWDLLog,
    RecData,     // the group "Aufzeichnung" of the status sub-page
    AdminPage,   // the labels of the service page
    // The help panels of the pages.
    HpcInfo, WDLInfo, AIInfo, DIInfo, PBInfo, GrpInfo, TABInfo, LOGInfo, SENInfo,
};
constexpr int PanelCount = int(TPanel::SENInfo) + 1;

// Labels of the status bar.
enum class TStatusLabel { LocalTime, UserID, ProjectHeader, ProjectName, TargetIP, TargetIPHeader, Text };
constexpr int StatusLabelCount = 7;

// The values of the three page headers (overview, desktop and logger page), each
// written to all three copies; and what the status sub-page shows of the recording.
struct THeaderView {
    QString NumOfRec;    // "Enthalten" n "Datensätze"
    QString CtrlKind;    // "Messtakt", "Messtabelle" or empty
    QString CtrlValue;
    QString Status;
    TColor StatusColor = clSilver;
    TColor StatusFont = clGray;
    QString TSName;      // measuring field
    QString MPName;      // measuring point
    QString RecName;
    QString RecNumber;   // "Interne Nummer: " n
    QString Next;        // next measurement
    QString Countdown;
    QString Systime;
    QString NameID;
    QString SerialID;
    // HideStatus: the status texts are grey until the next DrawStatus.
    bool Grey = false;
    bool operator==(const THeaderView&) const = default;
};

struct TIdentityView {
    QString Type, Serial, WinConID, NameID, Version, OSVersion;
    bool operator==(const TIdentityView&) const = default;
};

struct TRecordPageView {
    QString First, Last, Next, NumOfRec, User, SysTimeCtrl, MaxCtrl, FreeCtrl, NextCtrl;
    bool operator==(const TRecordPageView&) const = default;
};

// A grid of texts with its column headers and widths; row 0 of the window's grid is
// the header row.
struct TTextGrid {
    QStringList Headers;
    std::vector<int> Widths;
    std::vector<QStringList> Rows;
};
enum class TGrid { AI, DI };

// Owners of controls created at run time.
enum class TOwner { PanelAutoAI, PanelAutoPB0, PanelAutoPB1, PanelAutoPB2, PanelAutoPB3, PanelPBi8144, PBi8144Values,
                    PBi8144Parent, MainTab0 };
inline TOwner MainTabOwner(int APage) { return TOwner(int(TOwner::MainTab0) + APage); }

// One control made at run time: a panel, a label or a one-pixel line, placed on its
// owner or on a parent control of that owner.
struct TRunControl {
    enum TKind { Panel, Label, Bevel, Image };
    TKind Kind = Panel;
    QString Name;
    QString Parent;            // another run-time control as parent; empty: the owner
    QRect Geometry;
    enum TAlign { None, Left, Bottom, Client };
    TAlign Align = None;       // placement inside the parent instead of Geometry
    TColor Back = clWhite;
    TColor Font = clBlack;
    bool Transparent = false;
    QString FontName;          // empty: the window's font
    int FontSize = 8;
    bool Bold = false;
    int TextAlign = 0;         // 0 left, 1 right, 2 centre
    bool WordWrap = false;
    QString Caption;
    QString Hint;
    QString ImageName;         // Image: the module picture by name, scaled to Geometry
    // The value panels of the overview desktop: left press drags them, a menu of
    // per-panel actions opens on the right button.
    bool Draggable = false;
    QStringList MenuActions;   // names of the per-panel actions, "" a separator
    QStringList MenuCaptions;
};

// The texts of a probe port's header: the probe-port page's (panel -1) or one of the
// overview's probe panels (0..3).
struct TPortHeaderView {
    QString Name, Abstich, GOK, ROK, Density;
    bool operator==(const TPortHeaderView&) const = default;
};

// The well picture of the probe-port page and the message under it.
struct TPortWaterView {
    bool Visible = false;
    TVLWellProps Props;
    QString Message;
};

// The keys registered on the window.
enum class TKeySet { None, Small, Graph };

class IView {
public:
    virtual ~IView() = default;

    virtual void SetCaption(const QString& ACaption) = 0;
    virtual void SetWindowSize(int AWidth, int AHeight) = 0;
    virtual QRect WindowGeometry() const = 0;
    virtual void ShowPanel(TPanel APanel, bool AVisible) = 0;
    virtual bool PanelVisible(TPanel APanel) const = 0;
    virtual void SetAttention(const QString& AText, TColor ABack, TColor AFont) = 0;
    virtual void SetStatusLabel(TStatusLabel ALabel, const QString& AText) = 0;
    // A line of the connection memo (only while it is visible).
    virtual void AddStatusLine(const QString& AText) = 0;
    virtual void SetBusyCursor(bool ABusy) = 0;
    virtual void ShowIndicator(bool AOn) = 0;

    virtual void SetTabVisible(TTab ATab, bool AVisible) = 0;
    virtual bool TabVisible(TTab ATab) const = 0;
    virtual void SetActiveTab(TTab ATab) = 0;
    virtual TTab ActiveTab() const = 0;
    virtual void SetRecTabVisible(TRecTab ATab, bool AVisible) = 0;
    virtual void SetActiveRecTab(TRecTab ATab) = 0;

    virtual void DrawHeaders(const THeaderView& AHeader) = 0;
    virtual void DrawIdentity(const TIdentityView& AIdentity) = 0;
    virtual void DrawRecordPage(const TRecordPageView& APage) = 0;
    // The control grid has ARows rows (header included) and draws itself from the model.
    virtual void DrawControlGrid(int ARows) = 0;
    virtual void DrawGrid(TGrid AGrid, const TTextGrid& ATable) = 0;
    virtual int SelectedGridRow(TGrid AGrid) const = 0;
    // The nine labels of the service page.
    virtual void DrawAdminPage(const QStringList& ALabels) = 0;
    // The list of probe ports and its selected line.
    virtual void DrawPortList(const QStringList& ALines, int ASelected) = 0;
    // The device log: its text (empty: cleared), and whether the view is outdated.
    virtual void SetLogFileText(const QString& AText) = 0;
    virtual void SetLogFileOutdated(bool AOutdated) = 0;

    // ---- Controls made at run time, found again by name (a missing one is skipped).
    // The control, or nullptr when its owner or parent does not exist.
    virtual QObject* CreateControl(TOwner AOwner, const TRunControl& AControl) = 0;
    virtual bool ControlExists(const QString& AName) const = 0;
    virtual void FreeControl(const QString& AName) = 0;
    virtual void SetControlText(const QString& AName, const QString& AText) = 0;
    virtual void SetControlColors(const QString& AName, TColor ABack, TColor AFont) = 0;
    virtual void MoveControl(const QString& AName, const QPoint& APos) = 0;
    virtual QPoint ControlPos(const QString& AName) const = 0;
    virtual QSize OwnerSize(TOwner AOwner) const = 0;
    // An owner's width (0 keeps it), the height its content needs (0 keeps it) and its
    // colour (clNone keeps it).
    virtual void SetOwnerLook(TOwner, int /*AWidth*/, int /*AMinHeight*/, TColor /*AColor*/) {}

    // ---- The probe ports: a header (-1 the probe-port page, 0..3 the overview's
    // panels) and the well picture of the probe-port page.
    virtual void DrawPortHeader(int /*APanel*/, const TPortHeaderView&) {}
    virtual void DrawPortWater(const TPortWaterView&) {}

    // ---- The sub-pages of the overview desktop.
    virtual void SetMainTabCaption(int APage, const QString& ACaption) = 0;
    virtual QString MainTabCaption(int APage) const = 0;
    virtual void SetMainTabVisible(int APage, bool AVisible) = 0;
    virtual bool MainTabVisible(int APage) const = 0;
    // The active sub-page, -1 when none.
    virtual int ActiveMainTab() const = 0;

    // The value table's and the event log's models changed; gridVisible: the grid is shown.
    virtual void TableChanged() = 0;
    virtual void ReportChanged() = 0;

    // ---- The admin window and its bar.
    virtual void ShowAdminWindow(const QRect& AGeometry) = 0;
    virtual void AdminBarWrite(int APanel, const QString& AText) = 0;

    virtual void SetKeys(TKeySet ASet) = 0;
    virtual bool IsApplicationActive() const = 0;
    // Closes the main window once the event loop runs.
    virtual void CloseWindow() = 0;
};

// A window that shows nothing and remembers what it was told.
class TNullView : public IView {
public:
    TNullView();
    ~TNullView() override;

    void SetCaption(const QString& ACaption) override { Caption = ACaption; }
    void SetWindowSize(int AWidth, int AHeight) override { fGeometry.setSize({AWidth, AHeight}); }
    QRect WindowGeometry() const override { return fGeometry; }
    void ShowPanel(TPanel APanel, bool AVisible) override { fPanels[int(APanel)] = AVisible; }
    bool PanelVisible(TPanel APanel) const override { return fPanels[int(APanel)]; }
    void SetAttention(const QString& AText, TColor, TColor) override { Attention = AText; }
    void SetStatusLabel(TStatusLabel ALabel, const QString& AText) override { fStatus[int(ALabel)] = AText; }
    void AddStatusLine(const QString& AText) override { StatusLines << AText; }
    void SetBusyCursor(bool ABusy) override { Busy = ABusy; }
    void ShowIndicator(bool AOn) override { Indicator = AOn; }
    void SetTabVisible(TTab ATab, bool AVisible) override { fTabs[int(ATab)] = AVisible; }
    bool TabVisible(TTab ATab) const override { return fTabs[int(ATab)]; }
    void SetActiveTab(TTab ATab) override { fActive = ATab; }
    TTab ActiveTab() const override { return fActive; }
    void SetRecTabVisible(TRecTab ATab, bool AVisible) override { fRecTabs[int(ATab)] = AVisible; }
    void SetActiveRecTab(TRecTab ATab) override { ActiveRecTab = ATab; }
    void DrawHeaders(const THeaderView& AHeader) override { Header = AHeader; }
    void DrawIdentity(const TIdentityView& AIdentity) override { Identity = AIdentity; }
    void DrawRecordPage(const TRecordPageView& APage) override { RecordPage = APage; }
    void DrawControlGrid(int ARows) override { ControlRows = ARows; }
    void DrawGrid(TGrid AGrid, const TTextGrid& ATable) override { fGrids[int(AGrid)] = ATable; }
    int SelectedGridRow(TGrid AGrid) const override { return SelectedRow[int(AGrid)]; }
    void DrawAdminPage(const QStringList& ALabels) override { AdminPage = ALabels; }
    void DrawPortList(const QStringList& ALines, int ASelected) override
    {
        PortList = ALines;
        PortSelected = ASelected;
    }
    void SetLogFileText(const QString& AText) override { LogFileText = AText; }
    void SetLogFileOutdated(bool AOutdated) override { LogFileOutdated = AOutdated; }
    QObject* CreateControl(TOwner AOwner, const TRunControl& AControl) override;
    bool ControlExists(const QString& AName) const override { return fControls.count(AName) != 0; }
    void FreeControl(const QString& AName) override;
    void SetControlText(const QString& AName, const QString& AText) override;
    void SetControlColors(const QString& AName, TColor ABack, TColor AFont) override;
    void MoveControl(const QString& AName, const QPoint& APos) override;
    QPoint ControlPos(const QString& AName) const override;
    QSize OwnerSize(TOwner) const override { return OwnerSizes; }
    void SetOwnerLook(TOwner AOwner, int AWidth, int AMinHeight, TColor AColor) override
    {
        OwnerLooks[AOwner] = {AWidth, AMinHeight, AColor};
    }
    void DrawPortHeader(int APanel, const TPortHeaderView& AHeader) override
    {
        PortHeaders[(APanel + 1) & 7] = AHeader;
    }
    void DrawPortWater(const TPortWaterView& AWater) override
    {
        PortWater = AWater;
        ++PortWaterDraws;
    }
    void SetMainTabCaption(int APage, const QString& ACaption) override { fMainCaptions[APage & 7] = ACaption; }
    QString MainTabCaption(int APage) const override { return fMainCaptions[APage & 7]; }
    void SetMainTabVisible(int APage, bool AVisible) override { fMainVisible[APage & 7] = AVisible; }
    bool MainTabVisible(int APage) const override { return fMainVisible[APage & 7]; }
    int ActiveMainTab() const override { return ActiveMain; }
    void TableChanged() override { ++TableChanges; }
    void ReportChanged() override { ++ReportChanges; }
    void ShowAdminWindow(const QRect& AGeometry) override { AdminGeometry = AGeometry; }
    void AdminBarWrite(int APanel, const QString& AText) override { AdminBar[APanel & 7] = AText; }
    void SetKeys(TKeySet ASet) override { Keys = ASet; }
    bool IsApplicationActive() const override { return Active; }
    void CloseWindow() override { Closed = true; }

    QString StatusLabel(TStatusLabel ALabel) const { return fStatus[int(ALabel)]; }
    const TTextGrid& Grid(TGrid AGrid) const { return fGrids[int(AGrid)]; }
    bool RecTabVisible(TRecTab ATab) const { return fRecTabs[int(ATab)]; }
    // A control made at run time, or nullptr.
    const TRunControl* Control(const QString& AName) const;

    QString Caption;
    QString Attention;
    QStringList StatusLines;
    bool Busy = false;
    bool Indicator = false;
    TRecTab ActiveRecTab = TRecTab::All;
    THeaderView Header;
    TIdentityView Identity;
    TRecordPageView RecordPage;
    int ControlRows = 0;
    int SelectedRow[2] = {1, 1};
    QStringList AdminPage;
    QStringList PortList;
    int PortSelected = -1;
    QString LogFileText;
    bool LogFileOutdated = false;
    struct TOwnerLook {
        int Width = 0, MinHeight = 0;
        TColor Color = clNone;
    };
    std::map<TOwner, TOwnerLook> OwnerLooks;
    // [0] the probe-port page's, [1..4] the overview panels'.
    TPortHeaderView PortHeaders[8];
    TPortWaterView PortWater;
    int PortWaterDraws = 0;
    QSize OwnerSizes{990, 560};
    int ActiveMain = 0;
    int TableChanges = 0;
    int ReportChanges = 0;
    QRect AdminGeometry;
    QString AdminBar[8];
    TKeySet Keys = TKeySet::None;
    bool Active = false;
    bool Closed = false;

private:
    struct TKept {
        TRunControl Control;
        QObject* Object = nullptr;
    };
    QRect fGeometry{0, 0, 1000, 800};
    bool fPanels[PanelCount] = {};
    QString fStatus[StatusLabelCount];
    bool fTabs[TabCount] = {};
    TTab fActive = TTab::HPC;
    bool fRecTabs[3] = {true, true, true};
    TTextGrid fGrids[2];
    std::map<QString, TKept> fControls;
    QString fMainCaptions[8];
    bool fMainVisible[8] = {true, false, false, false, false, false, false, false};
};

}  // namespace TandorV2
