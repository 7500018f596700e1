#include "ManagerVkCnvFormats.h"

#include "VLCnvDecl.h"
#include "VLCnvHpcQDL.h"
#include "VLCnvHpcWDL.h"
#include "VLCnvIniFile.h"
#include "VLCnvLmxQDL.h"
#include "VLCnvQDL.h"
#include "VLCnvTxtQDL.h"
#include "VLCnvTxtWDL.h"
#include "VLCnvUsrQDL.h"
#include "VLCnvXls.h"
#include "VLCnvXlsQDL.h"
#include "VLCnvXlsWDL.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFiles.h"
#include "VLFiles_WDLV2.h"
#include "VLOptCnv.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"
#include "VLWorkbook.h"

TCnvBatchSlot::~TCnvBatchSlot() = default;

int TCnvBatchSlot::Prepare(const QString&, const QString&)
{
    return CNV_OK;
}

void TCnvBatchSlot::Finish() {}

namespace {

// The probe-family side of a slot: the device model read through its device-file
// component, and the recording's depth-to-water sections from its event log.
struct TQdlParts {
    TVLTarget QDL;
    TVLFileDEV FileDEV;
    TVLFileLOG FileLOG;
    TVLTOCSectionList TOCSectionList;

    explicit TQdlParts(TVLCnvQDL& ACnv)
    {
        QDL.SetFileDEV(&FileDEV);
        TOCSectionList.SetFileLOG(&FileLOG);
        ACnv.fTarget = &QDL;
        ACnv.fTOCSectionList = &TOCSectionList;
        ACnv.fUseFDL = false;
    }
    // Only this recording's sections: the list keeps none of the recording before.
    void Prepare(const QString& ARootDTA, const QString& ANameDEV, bool ATOCSection)
    {
        CNV_LoadTOCSections(TOCSectionList, FileLOG, ARootDTA, ANameDEV, ATOCSection);
    }
};

// A converter whose options follow the common naming fields (FileAuto, Overwrite, Path).
template <class TCnv, class TOpt>
class TSlotOf : public TCnvBatchSlot {
public:
    TCnv fCnv;
    TOpt fOptions{};

    TVLCnvBase& Cnv() override { return fCnv; }
    void LoadOptions(const QString& AKey, const QString&) override
    {
        fOptions = OPT_ForRun<TOpt>(AKey, false);
        fCnv.fOptions = fOptions;
        if constexpr (requires { fCnv.fNameExt = fOptions.Extension; })
            fCnv.fNameExt = fOptions.Extension;
    }
    QString OutputFolder() const override { return fOptions.Path; }
};

template <class TCnv, class TOpt>
class TQdlSlot : public TSlotOf<TCnv, TOpt> {
public:
    TQdlParts fParts{this->fCnv};

    int Prepare(const QString& ARootDTA, const QString& ANameDEV) override
    {
        fParts.Prepare(ARootDTA, ANameDEV, this->fOptions.TOCSection);
        return CNV_OK;
    }
};

template <class TCnv, class TOpt>
class TWdlSlot : public TSlotOf<TCnv, TOpt> {
public:
    TVLTarget_WDLV2 WDL;
    TVLFileDEV_WDLV2 FileDEV;

    TWdlSlot()
    {
        WDL.SetFileDEV(&FileDEV);
        this->fCnv.fTarget = &WDL;
    }
};

// The spreadsheet kinds: every recording gets a workbook of its own, with the sheets its
// options ask for. The converter saves it when the recording is complete; whatever it
// has not saved (an error, a cancel, a stop) is discarded, so a former file stays.
template <class TSlot>
class TXlsSlot : public TSlot {
public:
    TVLWorkbook fExcel;

    int Prepare(const QString& ARootDTA, const QString& ANameDEV) override
    {
        if (const int code = TSlot::Prepare(ARootDTA, ANameDEV))
            return code;
        this->fCnv.fExcel = &fExcel;
        if (CNV_CreateWorkbook(fExcel, this->fOptions.Header))
            return CNV_OK;
        fExcel.Discard();
        return CNV_ERR_WRITE;
    }
    void Finish() override { fExcel.Discard(); }
};

// The user-defined format: its options name the file their own way, and its format is
// read once a batch, for every recording of it.
class TUsrSlot : public TCnvBatchSlot {
public:
    TVLCnvUsrQDL fCnv;
    TVLOptCnvUsrQDL fOptions{};
    TQdlParts fParts{fCnv};
    TCnvElemList fListOfListItems;
    TCnvRowList fListOfRows;
    bool fFormatOK = false;

    TVLCnvBase& Cnv() override { return fCnv; }
    void LoadOptions(const QString& AKey, const QString& AFormatFile) override
    {
        fOptions = OPT_UsrQDLForRun(AKey, false);
        QString name;
        bool comma = false;
        TVLCnvIniFile format;
        format.ReadFromFile(AFormatFile, name, fListOfListItems, fListOfRows, comma);
        // A format that names no element writes files with nothing in them.
        fFormatOK = VL_IsFile(AFormatFile) && !(fListOfListItems.empty() && fListOfRows.empty());
        fCnv.SetJob(fOptions, &fListOfListItems, &fListOfRows, comma);
    }
    QString OutputFolder() const override { return fOptions.Path; }
    int Prepare(const QString& ARootDTA, const QString& ANameDEV) override
    {
        if (!fFormatOK)
            return CNV_ERR_FORMAT;
        fParts.Prepare(ARootDTA, ANameDEV, fOptions.TOCSection);
        return CNV_OK;
    }
};

template <class TSlot>
std::unique_ptr<TCnvBatchSlot> make()
{
    return std::make_unique<TSlot>();
}

const QList<quint8> PROBE_TYPES = {TYPE_ID_VLL10, TYPE_ID_VLL30, TYPE_ID_VLP00, TYPE_ID_VLP10};

const TCnvFormat FORMATS[] = {
    {TCnvTarget::Txt, "TXT", {}, "", true, "txt", "Konvertierte Daten", make<TQdlSlot<TVLCnvTxtQDL, TVLOptCnvTxtQDL>>,
     make<TWdlSlot<TVLCnvTxtWDL, TVLOptCnvTxtWDL>>},
    {TCnvTarget::Lmx, "LMX", PROBE_TYPES, "Daten von diesem Loggertyp können nicht nach Lamarix konvertiert werden.",
     true, "txt", "Konvertierte Daten", make<TQdlSlot<TVLCnvLmxQDL, TVLOptCnvLmxQDL>>, nullptr},
    {TCnvTarget::Xls, "XLS", {}, "", false, "xlsx", "Excel Dateien",
     make<TXlsSlot<TQdlSlot<TVLCnvXlsQDL, TVLOptCnvXlsQDL>>>, make<TXlsSlot<TWdlSlot<TVLCnvXlsWDL, TVLOptCnvXlsWDL>>>},
    {TCnvTarget::Usr, "USR", PROBE_TYPES, "Daten von diesem Loggertyp können nicht konvertiert werden.", true, "txt",
     "Konvertierte Daten", make<TUsrSlot>, nullptr},
    {TCnvTarget::Hpc, "HPC", {}, "", true, "txt", "Konvertierte Daten", make<TQdlSlot<TVLCnvHpcQDL, TVLOptCnvHpcQDL>>,
     make<TWdlSlot<TVLCnvHpcWDL, TVLOptCnvHpcWDL>>},
};

}  // namespace

const TCnvFormat& CnvFormatOf(TCnvTarget ATarget)
{
    for (const TCnvFormat& f : FORMATS)
        if (f.Target == ATarget)
            return f;
    return FORMATS[0];
}

TCnvFamily CnvFamilyOf(const TCnvFormat& AFormat, quint8 ATypeID)
{
    const bool wdl = ATypeID == TYPE_ID_WDL00 || ATypeID == TYPE_ID_WDL01;
    if (!AFormat.QDLTypes.isEmpty())
        return AFormat.QDLTypes.contains(ATypeID) ? TCnvFamily::QDL : TCnvFamily::Refused;
    if (wdl)
        return AFormat.MakeWDL ? TCnvFamily::WDL : TCnvFamily::Refused;
    return AFormat.MakeQDL ? TCnvFamily::QDL : TCnvFamily::Refused;
}
