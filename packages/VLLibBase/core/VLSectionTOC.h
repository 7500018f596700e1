// Depth-to-water sections of a recording: every depth-to-water reference the operator
// entered is an event in the event log and starts a section for which it holds. The
// list reads them from the log, finds the section of a time and the sections of the
// largest and smallest depth, and lists them as text.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class TVLFileLOG;

struct TTOCSectionItem {
    quint32 Time = 0;       // Limn time of the reference event: start of the section
    double ParamTOC = 0.0;  // depth to water below the top of the casing, 0.1 mm; 0 without a depth
    double ParamPUS = 0.0;  // level above the probe, 0.1 mm
};

class TVLTOCSectionList : public QObject {
public:
    explicit TVLTOCSectionList(QObject* owner = nullptr);
    ~TVLTOCSectionList() override;

    TVLFileLOG* FileLOG() const { return fFileLOG; }
    void SetFileLOG(TVLFileLOG* fileLOG) { fFileLOG = fileLOG; }

    // Creates the (empty) list when it does not exist yet.
    void Init();
    // Rebuilds the list from the event log of FileLOG in file order: one section per item
    // of What 1 and action code 67. A missing or empty log gives an empty list.
    void ReadFromFile(int recSize);
    // Appends a section; the list owns it.
    void AddSection(TTOCSectionItem* section);
    void FreeList();
    void Clear();

    int Count() const { return int(fList.size()); }
    const TTOCSectionItem* Items(int index) const;

    // The last section in list order that starts at or before time, or nullptr.
    const TTOCSectionItem* FindSection(quint32 time) const;
    // The sections of the largest and smallest ParamTOC (the highest index among equals;
    // the first section when none beats the start value), nullptr for an empty list.
    const TTOCSectionItem* FindMax() const;
    const TTOCSectionItem* FindMin() const;
    // One line per section: "dd.mm.yyyy, hh:mm:ss RWSp=1,23m PüS=4,56m".
    void ListToStrings(QStringList& strings) const;

private:
    TVLFileLOG* fFileLOG = nullptr;
    std::vector<std::unique_ptr<TTOCSectionItem>> fList;
};
