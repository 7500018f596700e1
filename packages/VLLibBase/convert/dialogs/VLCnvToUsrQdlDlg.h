// The progress dialog of the user-defined export of probe recordings: it loads the
// export's options from its settings key, reads the chosen format file into its own
// lists, reads the recording's depth-to-water sections when they are asked for, and runs
// the user-defined converter in the frame of TVLCnvProgressDlg.
#pragma once

#include "VLCnvList.h"
#include "VLCnvProgressDlg.h"
#include "VLCnvUsrQDL.h"
#include "VLFiles.h"
#include "VLOptCnvUsrQDL.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"

class TVLCnvToUsrQdlDlgForm : public TVLCnvProgressDlg {
    Q_OBJECT
public:
    explicit TVLCnvToUsrQdlDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToUsrQdlDlgForm() override;

    // The job, with the full path of the format file in fourth place.
    void SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, const QString& ALfw,
                 bool AOnline, bool AUseFDL, qint32 AFrom, qint32 ATo);

    TVLCnvUsrQDL CnvUsrQDL;
    TVLTarget QDL;
    TVLFileDEV FileDEV;
    TVLFileLOG FileLOG;
    TVLTOCSectionList TOCSectionList;
    TVLOptCnvUsrQDL fOptions;
    QString fLFWSelected;
    // The format of the current job; each job replaces it.
    TCnvElemList fListOfListItems;
    TCnvRowList fListOfRows;

protected:
    TVLCnvBase& Converter() override { return CnvUsrQDL; }
    void FormShow() override;
    QString DstExtension() const override { return fOptions.Extension; }
};
