// The device database program without its windows: the database of the setup folder
// and every change the manager window makes to it, each written to its file at once,
// with the rules that keep devices and access points consistent: access point 1 (the
// standard one) stays, its devices cannot be unassigned, and a device always carries
// the type of the access point it is assigned to.
#pragma once

#include <QString>

#include "DbsAPInput.h"
#include "DbsDevInput.h"
#include "ToolCore.h"
#include "VLDbsModule.h"

constexpr int DBS_STANDARD_AP = 1;

class TDevManager : public TToolCore {
public:
    explicit TDevManager(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication());

    static QString Title() { return QString::fromUtf8("Geräte und Verbindungen"); }

    TVLDbsModul DBS;

    // Data and setup folders, then the database of the setup folder (missing files are
    // created with their default rows; a file that cannot be read is reported and left
    // as it is). The device table then lists every device. False when a table could not
    // be loaded.
    bool Start();
    // Writes each table that holds changes not yet on disk, or whose file is missing.
    bool Close();

    // ---- The current rows
    // The device at the device table's cursor (its bookmark; 0 without devices).
    quint64 CurrentDevice() const;
    TDbsDev Device(quint64 id) const;
    // "Index" of the access point at the cursor; 0 without one.
    int CurrentAPIndex() const;
    TDbsAP CurrentAP() const;
    int DevicesOfAP(int apIndex) const;
    // The access point's text as the grids show it ("Lokale Schnittstelle [USB] (...)").
    QString AccessStrOf(int apIndex) const;

    // ---- What may be done
    bool DevicesEditable() const { return !DBS.DEVUnsavable(); }
    bool APsEditable() const { return !DBS.APUnsavable(); }
    bool CanDeleteAP() const;
    bool CanUnassign() const;

    // ---- Changes; each is on disk when it returns true. A table that could not be
    // read at start refuses every change (with a message).
    bool NewDevice(const TDbsDev& dev);
    bool EditDevice(quint64 id, const TDbsDev& dev);
    bool DeleteDevice(quint64 id);
    bool NewAP(const TDbsAP& ap);
    // The current access point; its devices take its new type.
    bool EditAP(const TDbsAP& ap);
    // The current access point (never the standard one); its devices go to the
    // standard access point.
    bool DeleteAP();
    // The device goes back to the standard access point.
    bool Unassign(quint64 id);

    // ---- Assignment: while it runs, the device table offers only devices of other
    // access points to the selection dialog, which assigns and writes them.
    void OfferOtherDevices();
    void OfferAllDevices();
    QString AssignCaption() const;

private:
    bool Refuse(bool editable) const;
    int AccessTypeOfAP(int apIndex) const;
    bool LocateAP(int apIndex) const;
    void MoveDevices(int fromAP, int toAP, int accessType);
    void WriteAPRow(const TDbsAP& ap);
};
