#include "VLCnvToTxtQDLDlg.h"

#include "VLFileTools.h"
#include "VLTimeUTC.h"

TVLCnvToTxtQDLDlgForm::TVLCnvToTxtQDLDlgForm(QWidget* owner) : TVLCnvProgressDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToTxtQDLDlgForm"));
    QDL.SetFileDEV(&FileDEV);
    TOCSectionList.SetFileLOG(&FileLOG);
    SetDefaults(fOptions);
}

TVLCnvToTxtQDLDlgForm::~TVLCnvToTxtQDLDlgForm() = default;

void TVLCnvToTxtQDLDlgForm::FormShow()
{
    LoadJobOptions(fOptions);
    // Only the sections of this recording: the list keeps none of an earlier job.
    CNV_LoadTOCSections(TOCSectionList, FileLOG, fRootDTA, fNameDEV, fOptions.TOCSection);
    CnvTxtQDL.fTOCSectionList = &TOCSectionList;
    CnvTxtQDL.fTarget = &QDL;
    CnvTxtQDL.fNameExt = fOptions.Extension;
    CnvTxtQDL.fUseFDL = fUseFDL;
    CnvTxtQDL.fOptions = fOptions;
    // The labels show the range in local time from the start on where the device
    // records in UTC; the converter reads the device file again in its first step.
    QDL.Clear();
    if (IsDeviceFileName(fNameDEV))
        QDL.ReadFromFile(GetFullPathOfDEV(fRootDTA, fNameDEV));
    StartConverter(fOptions.Path);
}

quint32 TVLCnvToTxtQDLDlgForm::ShownTime(quint32 ATime)
{
    return QDL.IsUTC() ? TIME_UTCToLocal(ATime) : ATime;
}
