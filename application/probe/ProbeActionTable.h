// The operator actions of the probe program as a table of states: every action by its
// name with its caption, hint and key, and what the enabling rules set (enabled,
// visible, checked, caption, image). The program library decides on the table alone;
// the window's actions, menus, tool buttons and panel buttons follow it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// One action of the program.
struct TProbeActionDef {
    QString Name;
    QString Caption;
    QString Hint;
    QString Key;         // key sequence text, empty for none
    bool Checkable = false;
    bool InMenus = true;  // the numbered families stand only on the panel
};

struct TProbeActionState {
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    QString Caption;
    QString Hint;
    int ImageIndex = -1;
    bool operator==(const TProbeActionState&) const = default;
};

// Names of the two main-menu entries whose visibility the rules set.
inline const QString kMenuRecord = QStringLiteral("MenuRecord");  // "&Aufzeichnung"
inline const QString kMenuGraph = QStringLiteral("MenuGraph");    // "G&rafik"

class TProbeActionTable {
public:
    // familySize: the members 0 .. familySize-1 of each numbered family.
    explicit TProbeActionTable(int familySize = 8);
    // The actions of another device program: its definitions, and the named menus whose
    // visibility its rules set (name and caption), all enabled and visible.
    explicit TProbeActionTable(std::vector<TProbeActionDef> defs,
                               const std::vector<std::pair<QString, QString>>& menus = {});

    const std::vector<TProbeActionDef>& Definitions() const { return fDefs; }
    const TProbeActionDef* Definition(const QString& name) const;
    // Adds an action, or replaces the texts of one of that name.
    void Add(const TProbeActionDef& def);
    // Takes out an action the program does not have; nothing for a name that is none.
    void Remove(const QString& name);
    bool Has(const QString& name) const { return fStates.count(name) != 0; }
    // Nothing for a name that is no action (the rules skip names the program lacks).
    const TProbeActionState& State(const QString& name) const;

    bool Enabled(const QString& name) const { return State(name).Enabled; }
    bool Visible(const QString& name) const { return State(name).Visible; }
    bool Checked(const QString& name) const { return State(name).Checked; }

    void SetEnabled(const QString& name, bool on);
    void SetVisible(const QString& name, bool on);
    void SetChecked(const QString& name, bool on);
    void SetCaption(const QString& name, const QString& caption);
    void SetHint(const QString& name, const QString& hint);
    void SetImageIndex(const QString& name, int index);
    // Visible and enabled.
    void Show(const QString& name, bool on);

    // Called with the name of an action whose state changed.
    std::function<void(const QString& name)> OnChanged;

private:
    void Change(const QString& name, const std::function<void(TProbeActionState&)>& f);

    std::vector<TProbeActionDef> fDefs;
    std::map<QString, TProbeActionState> fStates;
};
