#include "VLCnvQdlDlg.h"

#include "VLCnvQDL.h"
#include "VLFileTools.h"
#include "VLTimeUTC.h"

TVLCnvQdlDlg::TVLCnvQdlDlg(QWidget* owner) : TVLCnvProgressDlg(owner)
{
    QDL.SetFileDEV(&FileDEV);
    TOCSectionList.SetFileLOG(&FileLOG);
}

TVLCnvQdlDlg::~TVLCnvQdlDlg() = default;

void TVLCnvQdlDlg::StartQDL(TVLCnvQDL& ACnv, bool ATOCSection, const QString& ARootTXT)
{
    // Only the sections of this recording: the list keeps none of an earlier job.
    CNV_LoadTOCSections(TOCSectionList, FileLOG, fRootDTA, fNameDEV, ATOCSection);
    ACnv.fTOCSectionList = &TOCSectionList;
    ACnv.fTarget = &QDL;
    ACnv.fUseFDL = fUseFDL;
    // The labels show the range in local time from the start on where the device
    // records in UTC; the converter reads the device file again in its first step.
    QDL.Clear();
    if (IsDeviceFileName(fNameDEV))
        QDL.ReadFromFile(GetFullPathOfDEV(fRootDTA, fNameDEV));
    StartConverter(ARootTXT);
}

quint32 TVLCnvQdlDlg::ShownTime(quint32 ATime)
{
    return QDL.IsUTC() ? TIME_UTCToLocal(ATime) : ATime;
}
