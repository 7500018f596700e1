// Window styles: the list of style files in the styles folder and the choice of one.
// A style file is a small text file of our own (see VLStyle_Parse); applying it needs
// the widget library and is done by the style engine the program hands in
// (TVLQtStyleEngine of core/dialogs). Errors are shown as German error boxes and leave
// the current style in force.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Colour groups as the widget library numbers them; sgAll sets all three.
enum TVLStyleGroup { sgAll = -1, sgActive = 0, sgDisabled = 1, sgInactive = 2 };

struct TVLStyleColor {
    TVLStyleGroup Group = sgAll;
    QString Role;    // a palette role name: "Window", "WindowText", "Base", ...
    quint32 Rgb = 0;  // 0xRRGGBB
    bool operator==(const TVLStyleColor&) const = default;
};

struct TVLStyleFile {
    QString Name;
    QString Base;  // the widget library's base style ("Fusion", "Windows")
    QString Author;
    QString Description;
    QList<TVLStyleColor> Colors;
    QString StyleSheet;
    bool operator==(const TVLStyleFile&) const = default;
};

// Style file, UTF-8, lines ended by LF or CR LF:
//   VLSTYLE 1                       first line, the format and its version
//   # comment                       blank lines and comments anywhere in the header
//   Name=Carbon                     required, the name shown in the list
//   Base=Fusion                     required, the base style
//   Author=...  Description=...     optional
//   Color.Window=#353535            a palette colour for all groups
//   Color.Disabled.Text=#7f7f7f     ... or for one group (Active, Inactive, Disabled)
//   StyleSheet:                     optional; everything after this line is a style sheet
// Any other line, a repeated key or a file above 1 MiB makes the file invalid.
bool VLStyle_Parse(const QByteArray& bytes, TVLStyleFile& style, QString* error = nullptr);
// True when the file can be read and is a valid style file.
bool VLStyle_IsValidFile(const QString& fileName);
// The palette role names a style file may use.
const QStringList& VLStyle_RoleNames();

// What applies a style to the running program.
class IVLStyleEngine {
public:
    virtual ~IVLStyleEngine() = default;
    // Makes the style the program's; false, with nothing changed, when it cannot.
    virtual bool Apply(const TVLStyleFile& style) = 0;
    // Back to the style the program started with.
    virtual void ApplyDefault() = 0;
    // Names of the styles loaded so far, the built-in one aside.
    virtual QStringList RegisteredStyles() const = 0;
};

class TVLStyles : public QObject {
    Q_OBJECT
public:
    // The engine is not owned; without one (a program without windows) styles are only
    // checked and remembered.
    explicit TVLStyles(IVLStyleEngine* engine = nullptr, QObject* owner = nullptr);

    static QString DefaultStyleName() { return QStringLiteral("Windows Standard"); }

    // "Windows Standard" without a file, then every valid "*.vsf" directly in the folder
    // (by file name, any case of the extension) whose style name is not listed yet.
    void LoadStylesFromFiles(const QString& folder);
    // Appends the names of styles the engine has loaded that are not listed yet (no file).
    void LoadRegisteredStyles();
    void SetStyleByIndex(int index);
    void SetStyleFromFile(const QString& fileName);
    void SetDefaultStyle();
    // "" for an index outside the list.
    QString GetStyleByIndex(int index) const;
    QString GetFileByIndex(int index) const;

    int Count() const { return int(fStyles.size()); }
    const QStringList& Styles() const { return fStyles; }
    const QStringList& Files() const { return fFiles; }
    const QString& ActiveFile() const { return fActiveFile; }
    const TVLStyleFile& ActiveStyle() const { return fActiveStyle; }

private:
    IVLStyleEngine* fEngine;
    QStringList fStyles;
    QStringList fFiles;
    QString fActiveFile;
    TVLStyleFile fActiveStyle;
};
