// The calibration program's rules as tables: which sensors admit a probe and which get
// a button, what a panel shows, the status label, and what each state enables.
#include <gtest/gtest.h>

#include "Calib.h"
#include "CalibSensors.h"
#include "VLDecl.h"
#include "VLTarget.h"

// Admission and button are separate answers: modules 21, 25, 29 and 30 admit a probe without
// offering a button, and module 31 offers one without admitting. The kind counts as well, since
// module 20 passes with pressure but not with temperature.
TEST(CalibSensors, WhichModulesAdmitAndWhichGetAButton)
{
    struct Row {
        quint8 module;
        quint8 kind;
        bool admits;
        bool button;
    };
    const Row rows[] = {
        {20, SENSOR_ID_PRS, true, true},   {21, SENSOR_ID_PRS, true, false},  {22, SENSOR_ID_CND, true, true},
        {25, SENSOR_ID_PRS, true, false},  {26, SENSOR_ID_PHV, true, true},   {28, SENSOR_ID_RDX, true, true},
        {29, SENSOR_ID_PRS, true, false},  {30, SENSOR_ID_CND, true, false},  {31, SENSOR_ID_PRS, false, true},
        {19, SENSOR_ID_PRS, false, false}, {16, SENSOR_ID_PRS, false, false}, {20, SENSOR_ID_TMP, false, false},
        {31, SENSOR_ID_TMP, false, false}, {22, SENSOR_ID_TMP, false, false},
    };
    for (const Row& r : rows) {
        TSensor s;
        s.iTypeID = r.module;
        s.iSensorID = r.kind;
        // The casts make a failure print numbers; a quint8 would be streamed as a character.
        EXPECT_EQ(CalibAdmits(s), r.admits) << int(r.module) << "/" << int(r.kind);
        EXPECT_EQ(CalibHasButton(s), r.button) << int(r.module) << "/" << int(r.kind);
    }
}

TEST(CalibSensors, ThePanelTextAndTheStatusLabel)
{
    TVLTarget t;
    // 25000 of 50000 digits is half of the span from -200 to 800, so 300 tenths of a degree, shown
    // in whole degrees as "30,00".
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C10, 2, 1, 0, 0, 0, 0, 50000, -200, 800, false);
    t.InsertSenPrb(20, SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2, 2, 0, 0, 0, 0, 40000, -1000, 1000, false);
    ASSERT_EQ(t.iNumOfSen, 2);
    TSensor& tmp = t.SEN[0];
    tmp.iValueDig = 25000;
    EXPECT_EQ(CalibValueText(tmp), "30,00");
    EXPECT_EQ(CalibDisplayOf(tmp).UnitID, UNIT_ID_TMP_C);
    // 65520 and 65535 stand for no value, so the text is empty rather than a number beyond the
    // range.
    tmp.iValueDig = 65520;
    EXPECT_EQ(CalibValueText(tmp), "");
    tmp.iValueDig = 65535;
    EXPECT_EQ(CalibValueText(tmp), "");
    // A kind without a unit of the table shows its own default unit, not 0.
    TSensor& rdx = t.SEN[1];
    // 30000 of 40000 digits is three quarters of the way from -1000 to 1000, which gives 500 mV.
    rdx.iValueDig = 30000;
    EXPECT_EQ(CalibDisplayOf(rdx).UnitID, rdx.GetDefaultViewUnit());
    EXPECT_EQ(CalibValueText(rdx), "500,00");

    EXPECT_EQ(CalibStatusOf(t).Text, "");
    t.STATUS.iErrStatus = 0x01;
    EXPECT_EQ(CalibStatusOf(t).Text, QString::fromUtf8("Störung"));
    // With 0x01 and 0x10 both set, the text for 0x10 wins over "Störung".
    t.STATUS.iErrStatus = 0x11;
    EXPECT_EQ(CalibStatusOf(t).Text, QString::fromUtf8("Sonde geändert"));
    EXPECT_TRUE(CalibStatusOf(t).Red);
    // A target without sensors gets its own text, so it can be told apart from the empty label of
    // a probe without errors.
    TVLTarget none;
    EXPECT_EQ(CalibStatusOf(none).Text, "keine Sensoren");
}

TEST(CalibSensors, WhatEachStateEnables)
{
    using S = TCalib::TState;
    // EnablingOf needs no TCalib object, so the table is checked without a window or a port.
    // Without a port the connect action is hidden, but the options stay reachable so that another
    // port can be chosen.
    const TCalibEnabling noPort = TCalib::EnablingOf(S::NoPort);
    EXPECT_FALSE(noPort.ConnectVisible);
    EXPECT_TRUE(noPort.EndEnabled && noPort.OptionsComVisible && noPort.OptionsEnvEnabled);
    const TCalibEnabling connecting = TCalib::EnablingOf(S::Connecting);
    // One false result for the whole OR means that each of the four flags is off.
    EXPECT_FALSE(connecting.ConnectEnabled || connecting.EndEnabled || connecting.OptionsComEnabled ||
                 connecting.OptionsEnvEnabled);
    EXPECT_EQ(connecting.StatusText, " Verbindung wird hergestellt, bitte warten ..");
    const TCalibEnabling connected = TCalib::EnablingOf(S::Connected);
    EXPECT_TRUE(connected.ConnectEnabled && connected.EndEnabled && connected.OptionsEnvEnabled);
    EXPECT_FALSE(connected.OptionsComVisible);
    EXPECT_EQ(connected.StatusText, "");
    const TCalibEnabling unconnected = TCalib::EnablingOf(S::Unconnected);
    EXPECT_TRUE(unconnected.ConnectVisible && unconnected.ConnectEnabled && unconnected.OptionsComVisible);
}
