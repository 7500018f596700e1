// The probe-family side of a converter, shared by every QDL export: the device model it
// fills from the device file, the data file or filtered data file of the recording, the
// automatic export names from the device file's texts, the depth-to-water sections, the
// unpacked record and its time as shown (local time for a device that records in UTC).
// A QDL converter derives from its framework base and from this class.
#pragma once

#include <QString>
#include <QStringList>

#include "VLTarget.h"
#include "VLTimeUTC.h"

class TVLFileLOG;
class TVLTOCSectionList;
struct TVLValueUnitsQDL;

// The text of a recorded channel in the column list of a descriptive header, after its
// number: the kind with its level mode and unit, the kind with its unit, or an analog
// input's alias with its range; the empty text for a kind without a value column.
QString CNV_ColumnTextQDL(const TSensor& ASensor, const TVLValueUnitsQDL& AUnits);
// Appends the column-list lines of the recorded channels in channel order, numbered on
// from ANumber: "%d: " and the channel's text, or "unbekannt" alone for a kind without
// values, whose number is used up all the same.
void CNV_AppendChannelColumnsQDL(QStringList& ALines, int& ANumber, const TVLTarget& ATarget,
                                 const TVLValueUnitsQDL& AUnits);

// The depth-to-water sections of one recording, for a converter's fTOCSectionList: the
// list is emptied, and when AUse is set and the recording's event log exists it is read
// from that log (bound to ALog). A list never keeps the sections of an earlier job.
void CNV_LoadTOCSections(TVLTOCSectionList& AList, TVLFileLOG& ALog, const QString& ARootDTA,
                         const QString& ANameDEV, bool AUse);

class TVLCnvQDL {
public:
    TVLTarget* fTarget = nullptr;                   // not owned
    bool fUseFDL = false;                           // read the filtered data file
    TVLTOCSectionList* fTOCSectionList = nullptr;   // the dialog's sections; not owned
    TRecBuffer fRecBuffer;

protected:
    bool ReadDeviceQDL(const QString& APathDEV);
    int RecSizeQDL() const;
    QString DataFileNameQDL(const QString& ANameDEV) const;
    // By AIndex: 0 (and any value outside 0-3) the device-based name, 1 the recording
    // name, 2 the measuring-point name, 3 the test-site name; each + "." + AExt.
    QString AutoNameQDL(int AIndex, const QString& AExt) const;
    // Unpacks a stored record into fRecBuffer.
    void UnpackQDL(const uchar* ARecord);
    // A record time (bit 31 cleared) as the exports show it.
    quint32 ShownTime(quint32 ATime);

    // Lines of the descriptive headers of the text and transfer exports.
    // "Abstich     : " and the text of the depth-to-water reference: section by section,
    // the reference of the first pressure channel in metres, or "nicht definiert".
    QString AbstichLineQDL(bool ATOCSection) const;
    // "Sonde       : " with the device type and serial number.
    QString ProbeLineQDL() const;
    // One line per channel, recorded or not, with its kind and measuring range.
    QStringList SensorLinesQDL() const;
    // A time of the range lines, "dd.mm.yyyy, hh:mm:ss" as shown.
    QString RangeTimeQDL(qint32 ATime);

private:
    TVLUTCToLocal fLocal;
};
