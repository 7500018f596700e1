// A multi-channel logger recording in a private project for the WDL viewer's tests: the
// logger (serial 0x1ABC) with probe ports, analog and digital inputs, its device, data
// and event-log files where the viewer looks for them, the viewer's core on the null
// view, and the message boxes it showed.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "RecordingFixture.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLFiles_WDLV2.h"
#include "VLMessageService.h"
#include "VLTarget_WDLV2.h"
#include "VLTestHome.h"
#include "ViewerWDL.h"
#include "../ViewerTestSupport.h"

// What the logger has: channels per probe port (a level channel first on each port, with
// its well heights and parameters), analog and digital inputs, all recorded.
struct TWDLLayout {
    std::vector<int> PortChannels = {2};
    int AI = 2;
    int DI = 2;
};

class ViewerWDLTest : public TViewerTest<TViewerWDL, TViewerWDLNullView> {
protected:
    ViewerWDLTest() : TViewerTest(QStringLiteral("AMABC001.DEV")) {}

    const QString DataPath = Folder + QStringLiteral("DMABC001.WDL");
    const QString LogPath = Folder + QStringLiteral("LMABC001.LOG");
    const QString GrpPath = Folder + QStringLiteral("GMABC001.JSON");
    const QString GrpMngPath = Folder + QStringLiteral("GMABC001_MNG.JSON");
    const QString LoggerLogPath = Root + QStringLiteral("WDLABC.LOG");
    int RecSize = 0;

    static void Build(TVLTarget_WDLV2& w, const TWDLLayout& l)
    {
        w.MAIN.iTypeID = TYPE_ID_WDL00;
        w.MAIN.iSerialID = 0x1ABC;
        w.MAIN.sNameID = "WDL-NORD";
        w.READ.TS_Name = "WASSERWERK";
        w.READ.MP_Name = "BRUNNEN 3";
        w.READ.Name = "HERBST";
        w.READ.iNumOfRec = 99;
        w.MAIN.iNumOfAI = l.AI;
        w.MAIN.iNumOfDI = l.DI;
        w.MAIN.iNumOfPB = int(l.PortChannels.size());
        for (int i = 0; i < l.AI; ++i) {
            TSenWDL& s = w.AI[size_t(i)];
            s.Init(TYPE_ID_WDL00, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i, 0, -1);
            s.READ.sAlias = i == 0 ? "Zufluss" : "";
            s.READ.sAliasUnit = "m3/h";
            s.READ.dRangeMin = 0;
            s.READ.dRangeMax = 10;
            w.READ.iMaskAI |= 1u << i;
        }
        for (int i = 0; i < l.DI; ++i) {
            TSenWDL& s = w.DI[size_t(i)];
            s.Init(TYPE_ID_WDL00, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
            s.READ.sAlias = "Pumpe";
            s.READ.sAliasOFF = "aus";
            s.READ.sAliasON = "an";
            w.READ.iMaskDI |= 1u << i;
        }
        for (int p = 0; p < int(l.PortChannels.size()); ++p) {
            TPbWDL& pb = w.PB[size_t(p)];
            pb.iTypeID = TYPE_ID_VLP10;
            pb.iSerialID = quint16(4700 + p);
            pb.READ.Name = "SONDE";
            pb.READ.ROKUnit = UNIT_ID_LVL_M;
            pb.READ.ROKInBaseUnit = 1000000;
            pb.READ.GOKUnit = UNIT_ID_LVL_M;
            pb.READ.GOKInBaseUnit = 995000;
            pb.NumOfSen = l.PortChannels[size_t(p)];
            for (int c = 0; c < pb.NumOfSen; ++c) {
                TSenWDL& s = pb.SEN[size_t(c)];
                const bool level = c == 0;
                s.Init(20, level ? SENSOR_ID_PRS : SENSOR_ID_TMP, level ? UNIT_ID_LVL_MM : UNIT_ID_TMP_C1000, 60000, 0,
                       60000, WDL_GROUP_PB, p, c, -1);
                s.READ.iUnitID = level ? UNIT_ID_LVL_M : UNIT_ID_TMP_C;
                if (level) {
                    s.READ.dParam1 = 50000;
                    s.READ.dParam2 = 20000;
                    s.READ.iParamUnitID = UNIT_ID_LVL_MM10;
                    s.READ.bParamExist = true;
                }
            }
            w.READ.iMaskPB |= 1u << p;
        }
        w.AssignRecStatusToSen();
        w.AssignValueOfsToSen();
        // Where the range search finds each value word in a stored record.
        auto place = [](TSenWDL& s) {
            if (s.IsRec && s.ValueOffset.IsValid())
                s.ByteOffset = 4 + 2 * s.ValueOffset.Get();
        };
        for (TSenWDL& s : w.AI)
            place(s);
        for (TPbWDL& pb : w.PB)
            for (TSenWDL& s : pb.SEN)
                place(s);
    }

    // The device file and records one hour apart from 2024-01-01, and one event-log item.
    void WriteRecording(const TWDLLayout& l = {}, int records = 10, bool withLog = true)
    {
        QDir().mkpath(QFileInfo(DevPath).absolutePath());
        QDir().mkpath(Folder);
        TVLFileDEV_WDLV2 file;
        TVLTarget_WDLV2 w;
        w.SetFileDEV(&file);
        Build(w, l);
        file.SetPath(DevPath);
        ASSERT_TRUE(w.SaveToFile());
        RecSize = 4 + w.CalcRecSize();
        QByteArray data(qsizetype(records) * RecSize, '\0');
        for (int r = 0; r < records; ++r) {
            char* p = data.data() + qsizetype(r) * RecSize;
            qToLittleEndian(vlrectest::Limn(2024, 1, 1) + quint32(3600 * r), p);
            for (int o = 4; o + 1 < RecSize; o += 2)
                qToLittleEndian(quint16(8000 + 100 * r + o), p + o);
        }
        TVLTestHome::WriteFile(DataPath, data);
        if (withLog)
            TVLTestHome::WriteFile(LogPath, vlrectest::LogItem(vlrectest::Limn(2024, 1, 1), 1));
    }
};
