// The in-memory model of one multi-channel logger: identity, versions and capabilities,
// times, status, the record programs as read and as edited, modem settings, 32 analog
// and 32 digital inputs, 8 probe ports, the overview and graph desktops, the diagnostics
// list and the change masks. It also stores itself as the logger's device file and ties
// its channels to the columns of the stored data records.
//
// Channel counts come from the logger and from files; every loop is bounded by the
// arrays whatever a count says.
#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "VLChangeStatus.h"
#include "VLCodePage.h"
#include "VLCtrl.h"
#include "VLDesktop_WDLV2.h"
#include "VLError_WDLV2.h"
#include "VLFileIO.h"
#include "VLPb_WDLV2.h"
#include "VLSen_WDLV2.h"

class TVLFileDEV_WDLV2;

constexpr int MAX_CONTROL_WDL = 32;
// Largest packet payloads in each direction until the logger says otherwise.
constexpr uint16_t WDL_DEFAULT_PKT_SIZE = 1000;
// Open end of a control program.
constexpr int WDL_CTRL_OPEN_END = 0x7FFFFFFF;
// Bit of the record-program options: time stamps in UTC.
constexpr uint32_t WDL_REC_OPT_UTC_BIT = 2;

struct TMainWDL {
    uint8_t iTypeID = 0;
    uint16_t iSerialID = 0;
    AnsiString sVersion;    // "Vx.yy.zz"
    AnsiString sOSVersion;  // "Vx.yy.zz"
    int64_t i64WinConID = 0;
    AnsiString sNameID;
    int iNumOfAI = 0;
    int iNumOfDI = 0;
    int iNumOfPB = 0;
    int iNumOfAO = 0;
    int iNumOfDO = 0;
    bool bCanDoXL = false;
    bool bCanDoFSP = false;
    bool bV3xx = false;
    bool bCanDoAO = false;
    bool bCanDoDO = false;
    uint16_t iMaxPCtoWDLPktSize = WDL_DEFAULT_PKT_SIZE;
    uint16_t iMaxWDLtoPCPktSize = WDL_DEFAULT_PKT_SIZE;
    // Folders of the logger's own file system, in its notation.
    AnsiString sFLASH;
    AnsiString sROOT;
    AnsiString sBIN;
    AnsiString sREC;
    AnsiString sLOG;
    AnsiString sUSR;
};

struct TTimesWDL {
    int First = 0;
    int Last = 0;
    int Access = 0;
    int Actual = 0;
    int Next = 0;
};

struct TStatusWDL {
    int iRecStatus = 0;
    int iErrStatus = 0;
    int iFlags = 0;
    int iOptions = 0;
    uint32_t iValueDI = 0;  // bit i = digital input i
};

struct TControlWDL {
    int iOptions = 0;
    int Priority = 0;
    int User = 0;
    AnsiString Name;
    int Start = 0;
    int Stop = 0;
    int StartIs = 0;
    int StopIs = 0;
    int DELTA = 0;
    TCtrlTab TABLE;
};

struct TRecordWDL {
    int iNumOfCtrl = 0;
    int iActiveCtrl = 0;
    int MaxCtrl = 0;
    std::array<TControlWDL, MAX_CONTROL_WDL> CTRL{};
    uint32_t iMaskAI = 0;
    uint32_t iMaskDI = 0;
    uint32_t iMaskPB = 0;
    uint32_t iOptions = 0;
    AnsiString Name;
    uint32_t User = 0;
    AnsiString TS_Name;
    AnsiString MP_Name;
    int iNumOfRec = 0;
    int iNumOfLog = 0;
    int iRecSizeWithT = 0;
    uint16_t iRecCounter = 0;
};

// The modem PIN is a secret: it has no conversion to text or bytes, so it cannot reach
// a log or trace line (or a hex dump of a model) by accident. The packet builder that
// sends it to the logger asks for it by name.
class TVLModemPIN {
public:
    TVLModemPIN() = default;
    explicit TVLModemPIN(const AnsiString& pin) : fPIN(pin) {}

    const AnsiString& RevealForPacket() const { return fPIN; }
    bool IsEmpty() const { return fPIN.isEmpty(); }
    void Clear() { fPIN.clear(); }
    // What a log line may show: "****" for a set PIN, the empty text otherwise.
    QString Masked() const { return fPIN.isEmpty() ? QString() : QStringLiteral("****"); }
    bool operator==(const TVLModemPIN&) const = default;

private:
    AnsiString fPIN;
};

struct TModemWDL {
    TVLModemPIN sPIN;
    bool bUseModem = false;
    bool bUsePIN = false;
};

class TVLTarget_WDLV2 : public QObject {
    Q_OBJECT
public:
    explicit TVLTarget_WDLV2(QObject* owner = nullptr);
    ~TVLTarget_WDLV2() override;

    TVLFileDEV_WDLV2* FileDEV() const { return fFileDEV; }
    void SetFileDEV(TVLFileDEV_WDLV2* file) { fFileDEV = file; }

    void InitWDL();

    // Port 0..7 (shown as [1]..[8]); the empty text for any other port.
    QString GetNameOfPBi8144(int port) const;
    QString GetFullNameOfPBi8144(int port) const;
    QString GetMainPageNameOfPBi8144(int port) const;

    // nullptr for an unknown group or an index outside the arrays.
    TSenWDL* GetSensorByGroup(int group, int groupIdx, int groupSubIdx);

    void CalculateCtrlTimes();

    // The counts as the arrays can hold them (0..32, 0..32, 0..8).
    int NumOfAI() const;
    int NumOfDI() const;
    int NumOfPB() const;

    // Bytes of a stored record without its time.
    int CalcRecSize() const;
    int CalcNumOfSen() const;
    int CalcNumOfUsedPB() const;
    int CalcNumOfSenPB() const;

    // x x 10000 + yy x 100 + zz of "Vx.yy.zz"; 0 for a text of any other form.
    static int GetVersionInt(const AnsiString& version);

    // The graph list packet of the main list, within the payload this logger takes.
    int GraphicListToPkt(TVLPktOUT& pkt) const { return GRAPHIC.ListToPkt(pkt, MAIN.iMaxPCtoWDLPktSize); }

    void AssignValueDI(uint32_t bits);
    bool IsUTC() const { return (READ.iOptions >> WDL_REC_OPT_UTC_BIT) & 1u; }

    // ---- Device file and records ----

    static constexpr int CalcDEVOffsetPB() { return 160; }
    int CalcDEVOffsetSenDI() const;
    int CalcOffsetSenAI() const;
    int CalcOffsetSenPB() const;
    // Offset of the first channel block of the port (0..7).
    int CalcOffsetOfSenOfPB(int port) const;

    // Writes the device file to the path already set on FileDEV; false when there is no
    // file component or the file could not be written (the old file then stays).
    bool SaveToFile();
    // True when the header was accepted and the blocks were read. A file whose channel
    // counts exceed the family's (32 analog, 32 digital inputs, 8 ports, 8 channels per
    // port) is refused.
    bool ReadFromFile(const QString& path);

    void AssignRecStatusToSen();
    void AssignValueOfsToSen();
    // Unpacks one stored record; false when the record is shorter than the layout (the
    // values read so far are kept, NumOfValues counts them).
    bool ByteArrToValueRec(QByteArrayView record, TValueRecWDL& rec) const;
    void ActualToValueRecPacked(TValueRecWDLPacked& rec) const;
    // The lowest and highest value of every recorded channel in the data file. A file
    // that is the same as at the last whole scan (path, stamp) with the same record
    // layout is not read again.
    void FindMinAndMaxValues(const QString& path);
    // ValidateFileV6 of the data file, then FindMinAndMaxValues of what it leaves: a file
    // that validation does not rewrite (the common case) gives its ranges from the same
    // read. Returns what ValidateFileV6 returns. With a record size that does not fit
    // the channels (RecSizeFits) the file is only scanned, never rewritten.
    qint32 ValidateAndFindMinAndMaxValues(const QString& path);
    // The record size read from the device file is one its recorded channels give: the
    // 4-byte time and one value per channel. True when no channel is marked recorded
    // (nothing to tell by).
    bool RecSizeFits() const;
    int FindNextRecAI(int n) const;
    int FindNextRecDI(int n) const;

    // The number of digital-input words in a stored record (0, 1 or 2).
    int NumOfDIWords() const;
    bool IsRecAI(int i) const;
    bool IsRecDI(int i) const;
    // A port is recorded when its bit is set and it has channels.
    bool IsRecPB(int port) const;

    TMainWDL MAIN;
    TTimesWDL TIME;
    TStatusWDL STATUS;
    TRecordWDL WRITE;
    TRecordWDL READ;
    TModemWDL MODEM;
    std::array<TSenWDL, WDL_MAX_AI> AI;
    std::array<TSenWDL, WDL_MAX_DI> DI;
    std::array<TPbWDL, WDL_MAX_PB> PB;
    std::array<bool, WDL_MAX_PB> PB_BAK{};
    TVLDesktopWDL DESK;
    TVLGraphDesktopWDL GRAPHIC;
    TVLErrorHandlerWDL FSP;
    TVLChangeStatus CHANGES;

private:
    // The channels the range scan takes, in scan order, their ranges cleared.
    std::vector<TSenWDL*> clearRanges();
    void setRanges(const std::vector<TSenWDL*>& sensors, const std::vector<int>& lo, const std::vector<int>& hi);

    TVLFileDEV_WDLV2* fFileDEV = nullptr;
    // What the last whole scan of FindMinAndMaxValues found, and for which file and
    // record layout; an empty path: nothing kept.
    struct TRangesFound {
        QString Path;
        TVLFileStamp Stamp;
        int RecSize = 0;
        std::vector<int> Offsets, Lo, Hi;
    } fRangesFound;
};
