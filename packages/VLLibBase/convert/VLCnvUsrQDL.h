// The user-defined export of a probe recording: a text file laid out by a user format
// (VLCnvIniFile): one line per header line of the format, then one line per exported
// record built from the format's data-line elements, each element a fixed text, a value
// of the record converted into the element's unit, or a property of the recording,
// fitted to its width. Times are written as the device stored them.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>

#include "VLCnvList.h"
#include "VLCnvQDL.h"
#include "VLCnvText.h"
#include "VLOptCnvUsrQDL.h"
#include "VLValueEvalQDL.h"

// The n-th sensor of a kind: its index in the device model and the position of its value
// among the recorded channels of a record; -1 for none.
struct TCnvSenEntry {
    qint32 iSensor = -1;
    qint32 iRecPos = -1;
};
using TCnvSenArr = std::array<TCnvSenEntry, 8>;

class TVLCnvUsrQDL : public TVLCnvText, public TVLCnvQDL {
public:
    TVLCnvUsrQDL();
    ~TVLCnvUsrQDL() override;

    // ---- Set by the caller before Start ----
    TVLOptCnvUsrQDL fOptions;                        // this run's copy of the options
    qint32 fNameOptions = 3;                         // which automatic name (as NameOptions)
    bool fEditName = false;                          // the operator chooses the file
    QString fNameExt = QStringLiteral("TXT");        // export extension without the dot
    const TCnvElemList* fListOfListItems = nullptr;  // the data line; not owned
    const TCnvRowList* fListOfRows = nullptr;        // the header lines; not owned
    qint32 fComma = 0;                               // decimal-point switch: non-zero on

    // The job of a progress dialog or batch runner: the options of the run, the format
    // read from its file (the lists stay the caller's) and its switch.
    void SetJob(const TVLOptCnvUsrQDL& AOptions, const TCnvElemList* AListItems, const TCnvRowList* ARows,
                bool AComma);

    // The sensor tables, filled from the device model when the device file is read.
    TCnvSenArr fSenArr, fPrsArr, fTmpArr, fCndArr, fPhvArr, fRdxArr, fAmpArr, fAmpArr_420mA, fVltArr;
    void AssignTargetSensors();

    // The text of one line of elements: a data line for the record in fRecBuffer, or,
    // before any record (AWithRecord false), a header line.
    QString GetLine(const TCnvElemList& AList, bool AWithRecord = true);
    QString Comma(const QString& ANumber) const;

protected:
    bool ReadDevice() override;
    int RecSizeWithT() const override { return RecSizeQDL(); }
    QString DataFileName() const override { return DataFileNameQDL(fNameDEV); }
    QString AutoName() const override;
    bool DstOverwrite() const override { return fOptions.Overwrite || fOverwrite; }
    // Overwriting goes without the save dialog, whatever fEditName says.
    bool DstChosen() const override { return fEditName && !DstOverwrite(); }
    // An empty data file gives an export of the header lines.
    bool EmptyIsError() const override { return false; }
    bool BeginOutput() override;
    bool WriteHeader() override;
    void AppendRecordLine(std::string& ALine, const uchar* ARecord, quint32 ATime) override;

private:
    QString element(const TCnvElem& AElem, bool AWithRecord);
    QString value(const TCnvElem& AElem, const TCnvSenArr& ATable, int AEntry, const TVLValueAskQDL& AAsk,
                  bool AWithRecord);
    QString timeDiff(const TCnvElem& AElem, quint32 ASince, bool AWithRecord) const;
    QString date(const TCnvElem& AElem, qint64 ATime) const;
    QString range(const TCnvElem& AElem, const TCnvSenArr& ATable) const;
    QString number(const TCnvElem& AElem, double AValue) const;
    QString fit(const TCnvElem& AElem, const QString& AText) const;

    std::unique_ptr<TVLValueEvalQDL> fEval;
};
