/*
 * Runs one user-defined export. SetData keeps the job and the path of the format file; once the
 * dialog is shown, FormShow fills the options, the format lists and the sections, then starts the
 * converter. The converter is handed pointers to members of this dialog, so the dialog has to live
 * as long as the run.
 */
#include "VLCnvToUsrQdlDlg.h"

#include "VLCnvIniFile.h"

TVLCnvToUsrQdlDlgForm::TVLCnvToUsrQdlDlgForm(QWidget* owner) : TVLCnvProgressDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToUsrQdlDlgForm"));
    QDL.SetFileDEV(&FileDEV);
    TOCSectionList.SetFileLOG(&FileLOG);
    SetDefaults(fOptions);
}

TVLCnvToUsrQdlDlgForm::~TVLCnvToUsrQdlDlgForm() = default;

void TVLCnvToUsrQdlDlgForm::SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey,
                                    const QString& ALfw, bool AOnline, bool AUseFDL, qint32 AFrom, qint32 ATo)
{
    fLFWSelected = ALfw;
    TVLCnvProgressDlg::SetData(ANameDEV, ARootDTA, AKey, AOnline, AUseFDL, AFrom, ATo);
}

void TVLCnvToUsrQdlDlgForm::FormShow()
{
    // After a read-out the export takes the device-based name and is replaced without a
    // question; the stored options stay as they are.
    fOptions = OPT_UsrQDLForRun(fKey, fOnline);
    QString name;
    bool comma = false;
    TVLCnvIniFile format;
    format.ReadFromFile(fLFWSelected, name, fListOfListItems, fListOfRows, comma);
    CNV_LoadTOCSections(TOCSectionList, FileLOG, fRootDTA, fNameDEV, fOptions.TOCSection);
    CnvUsrQDL.fTOCSectionList = &TOCSectionList;
    CnvUsrQDL.fTarget = &QDL;
    CnvUsrQDL.fUseFDL = fUseFDL;
    // The lists go over by address, so they are members and not locals, and ReadFromFile has to
    // fill them first.
    CnvUsrQDL.SetJob(fOptions, &fListOfListItems, &fListOfRows, comma);
    StartConverter(fOptions.Path);
}
