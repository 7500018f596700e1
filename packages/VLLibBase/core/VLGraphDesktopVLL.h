// The graph desktop of a probe-family device: the curves its graph shows now (main
// list) and the defaults they start from (init list), each naming a channel, a display
// mode and unit, a colour and line and dot styles.
#pragma once

#include <QList>
#include <QtGlobal>

struct TVLGraphElemVLL {
    qint32 iSensorIdx = 0;  // channel slot 0..7
    quint8 iModeID = 0;
    quint8 iUnitID = 0;
    qint32 iColor = 0;  // 0x00BBGGRR or a system-colour index, as stored
    quint8 iLineID = 0;
    quint8 iDotID = 0;
    qint32 iOptions = 0;

    friend bool operator==(const TVLGraphElemVLL&, const TVLGraphElemVLL&) = default;
};

class TVLGraphDesktopVLL {
public:
    // The lists hold copies; what the caller passes in stays the caller's.
    void ClearMainList() { fMainList.clear(); }
    void ClearInitList() { fInitList.clear(); }
    int GetNumOfItems() const { return int(fMainList.size()); }

    void AddToMainList(const TVLGraphElemVLL& elem) { fMainList.append(elem); }
    void AddToInitList(const TVLGraphElemVLL& elem) { fInitList.append(elem); }
    // Removes element index of the main list; an index outside the list is ignored.
    void Delete(int index);
    // True when the main list holds a curve of that channel in that mode.
    bool FindInMainList(int sensorIdx, int modeID) const;

    const QList<TVLGraphElemVLL>& MainList() const { return fMainList; }
    const QList<TVLGraphElemVLL>& InitList() const { return fInitList; }
    QList<TVLGraphElemVLL>& MainList() { return fMainList; }
    QList<TVLGraphElemVLL>& InitList() { return fInitList; }

private:
    QList<TVLGraphElemVLL> fMainList;
    QList<TVLGraphElemVLL> fInitList;
};
