// The frame of the progress dialogs of the probe-family exports that show their times
// as the exports write them (text, Hydra, transfer format): the device model read
// through its device-file component, the event log and this recording's depth-to-water
// sections, and the labels in local time where the device records in UTC. A kind's
// dialog loads its options and starts its converter through StartQDL.
#pragma once

#include "VLCnvProgressDlg.h"
#include "VLFiles.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"

class TVLCnvQDL;

class TVLCnvQdlDlg : public TVLCnvProgressDlg {
    Q_OBJECT
public:
    explicit TVLCnvQdlDlg(QWidget* owner = nullptr);
    ~TVLCnvQdlDlg() override;

    TVLTarget QDL;
    TVLFileDEV FileDEV;
    TVLFileLOG FileLOG;
    TVLTOCSectionList TOCSectionList;

protected:
    // Hands the probe-family part of the job to the converter (the sections of this
    // recording, read from its event log when ATOCSection is set; the device model; the
    // filtered data file) and starts it with the export folder.
    void StartQDL(TVLCnvQDL& ACnv, bool ATOCSection, const QString& ARootTXT);
    quint32 ShownTime(quint32 ATime) override;
};
