// What a program of the probe family decides for its own graph list, apart from the
// routines it shares: which curves a recorded channel offers (in order), which of them
// a fresh list leaves out, what a new curve looks like, and the texts of its list row,
// its axis and its hint. The probe program's rules are TProbeGraphRules; the
// two-channel probe's program and the data viewer give their own.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "VLGraphDesktopVLL.h"

class TSensor;
class TVLTarget;

class IProbeGraphRules {
public:
    virtual ~IProbeGraphRules() = default;

    // The display modes channel i offers, in list order (mode 0 first); none for a
    // channel that is not recorded or not there.
    virtual QList<quint8> Candidates(const TVLTarget& target, int i) const = 0;
    // A fresh list (no settings file) leaves the candidate out.
    virtual bool SkipOnInit(const TVLTarget& target, int i, quint8 modeID) const = 0;
    // The look of a new curve before the stored defaults: unit, mode, colour, line,
    // dot and options.
    virtual void DefaultElem(const TSensor& sensor, quint8 modeID, TVLGraphElemVLL& elem) const = 0;
    // The texts of a curve of channel index (sensor nullptr: no such channel).
    virtual QString GetGraphicListStr(int index, quint8 modeID, const TSensor* sensor) const = 0;
    virtual QString GetGraphicAxisStr(int index, const TSensor* sensor, quint8 unitID, quint8 modeID) const = 0;
    virtual QString GetGraphicHintStr(int index, const TSensor* sensor, quint8 unitID, quint8 modeID) const = 0;
};

class TProbeGraphRules : public IProbeGraphRules {
public:
    // Pressure and level: 0, 2, 3, 4 as far as the references go; analog inputs 0, 2
    // (shown as depth) and 1 (with a reference); every other kind 0 and 1.
    QList<quint8> Candidates(const TVLTarget& target, int i) const override;
    // The depth and relative curves of an analog input that the list holds already.
    bool SkipOnInit(const TVLTarget& target, int i, quint8 modeID) const override;
    // The built-in element with the channel's default display unit.
    void DefaultElem(const TSensor& sensor, quint8 modeID, TVLGraphElemVLL& elem) const override;
    // Inputs by their alias or "Analog-IN[n]"/"Digital-IN[n]", every other channel by
    // its mode text; "unbekannter Sensor" without a channel.
    QString GetGraphicListStr(int index, quint8 modeID, const TSensor* sensor) const override;
    QString GetGraphicAxisStr(int index, const TSensor* sensor, quint8 unitID, quint8 modeID) const override;
    QString GetGraphicHintStr(int index, const TSensor* sensor, quint8 unitID, quint8 modeID) const override;
};
