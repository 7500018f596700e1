// The option dialogs of the probe program as their callers use them: the program
// options with the user formats of the setup folder, the display units and decimals,
// the table's leading columns, the channel list with its two channel dialogs, and the
// graph element dialog; what each writes to the settings (only on OK) and what the
// program reads back at its next start.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "GraphEditDlg.h"
#include "OptionsEnv.h"
#include "OptionsEnvDlg.h"
#include "OptionsSenAIDlg.h"
#include "OptionsSenDlg.h"
#include "OptionsSenSelectDlg.h"
#include "OptionsTabDlg.h"
#include "OptionsValDlg.h"
#include "ProbeDecl.h"
#include "ProbeGraphDefaults.h"
#include "ProbeMain.h"
#include "ProbeViewOptions.h"
#include "VLColorPickerButton.h"
#include "VLDecl.h"
#include "VLEditComp.h"
#include "VLGridDTAModel.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLTarget.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "VLSetOfPrb.h"
#include "VLString.h"
#include "VLCodePage.h"

namespace {

// The same key the program uses, so that what a dialog stores can be read back both directly and
// by the options' own LoadFromRegistry.
const QString kProbe = QString(VLPrb::KeyProbe);

// The path ends in a slash because callers append file names straight to it. mkpath creates the
// missing parents and also succeeds if the folder is already there.
QString setupFolder(const TVLTestHome& home)
{
    const QString f = home.Documents() + QStringLiteral("/Velmora/Setup/");
    QDir().mkpath(f);
    return f;
}

// Writes the few lines a format needs here; Name is the text the list shows behind the file name,
// as in "B.LFW - Brunnen B".
void writeFormat(const QString& path, const QByteArray& name)
{
    TVLTestHome::WriteFile(path, "[Main]\r\nName=" + name + "\r\nComma=0\r\n");
}

// Arms the handler first and then blocks in exec() until act has closed the dialog, so act must
// end in OK or Cancel. The dialog stays with the caller, who can inspect it afterwards or show it
// again. Callers name TDialog explicitly, because it cannot be deduced from a lambda passed as
// std::function.
template <class TDialog>
int run(TDialog& dialog, std::function<void(TDialog&)> act)
{
    VLTest_OnModal<TDialog>([act](TDialog& d) { act(d); });
    return dialog.exec();
}

// Finds the button by its object name, so it serves different dialogs. It is a real mouse click,
// to which a disabled button would not react.
void pressOK(QDialog& d)
{
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
}

void pressCancel(QDialog& d)
{
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("CancelButton")), Qt::LeftButton);
}

}  // namespace

// ---------------------------------------------------------------------- program options

TEST(ProbeOptionsEnv, WithoutUserFormatsOwnFormatIsOffAndNoFileIsChosen)
{
    // Declared first and therefore destroyed last: the dialog and the options below live entirely
    // within the test home.
    TVLTestHome home;
    TOptionsEnvDlgForm dlg;
    TOptionsEnv o;
    // Options left from earlier, asking for a user format, meet a folder that holds none.
    o.bCnvUsr = true;
    o.sCnvUsrSelected = QStringLiteral("/alt/FORMAT.LFW");
    dlg.SetData(o, setupFolder(home));
    // SetData itself takes the choice back, before the dialog is shown.
    EXPECT_FALSE(dlg.RadioUsr->isEnabled());
    EXPECT_FALSE(dlg.RadioUsr->isChecked());
    ASSERT_EQ(run<TOptionsEnvDlgForm>(dlg, [](TOptionsEnvDlgForm& d) {
                  EXPECT_EQ(d.PageControl->currentIndex(), 0);
                  EXPECT_FALSE(d.UsrFileBox->isEnabled());
                  pressOK(d);
              }),
              VLPrb::ResultOK);
    dlg.GetData(o);
    EXPECT_FALSE(o.bCnvUsr);
    // GetData overwrites the old path as well: no file means an empty path together with index -1,
    // so the former FORMAT.LFW does not survive the OK.
    EXPECT_TRUE(o.sCnvUsrSelected.isEmpty());
    EXPECT_EQ(o.iCnvUsrSelected, -1);
}

TEST(ProbeOptionsEnv, UserFormatsAreListedAndAStaleIndexSelectsTheFirst)
{
    TVLTestHome home;
    const QString setup = setupFolder(home);
    // The three files spell their extension .lfw, .LFW and .Lfw. They are found regardless of case
    // and listed in upper case.
    writeFormat(setup + QStringLiteral("a.lfw"), "Tabelle A");
    writeFormat(setup + QStringLiteral("B.LFW"), "Brunnen B");
    // A file that is no format: listed with what its reader gives (no name).
    TVLTestHome::WriteFile(setup + QStringLiteral("c.Lfw"), QByteArray("\x00\xff\x01 kaputt", 10));
    TOptionsEnvDlgForm dlg;
    TOptionsEnv o;
    o.bCnvTxt = false;
    o.bCnvUsr = true;
    // Index 7 is beyond the three files, so the dialog falls back to entry 0.
    o.iCnvUsrSelected = 7;
    dlg.SetData(o, setup);
    ASSERT_EQ(dlg.UsrFileBox->count(), 3);
    // In the folder's name order.
    EXPECT_EQ(dlg.UsrFileBox->itemText(0), QStringLiteral("B.LFW - Brunnen B"));
    // The order follows the character codes of the names on disk, B (66) before a (97) before c
    // (99), although the list shows them in upper case. The index kept in the options counts in
    // this order.
    EXPECT_EQ(dlg.UsrFileBox->itemText(1), QStringLiteral("A.LFW - Tabelle A"));
    EXPECT_EQ(dlg.UsrFileBox->itemText(2), QStringLiteral("C.LFW - "));
    EXPECT_EQ(dlg.UsrFileBox->currentIndex(), 0);
    EXPECT_TRUE(dlg.RadioUsr->isEnabled());
    EXPECT_TRUE(dlg.RadioUsr->isChecked());
    // Unlike an index that is too large, -1 is taken as it is and leaves nothing selected. SetData
    // may be called again on the same dialog.
    o.iCnvUsrSelected = -1;
    dlg.SetData(o, setup);
    EXPECT_EQ(dlg.UsrFileBox->currentIndex(), -1);
    o.iCnvUsrSelected = 1;
    dlg.SetData(o, setup);
    ASSERT_EQ(run<TOptionsEnvDlgForm>(dlg, [](TOptionsEnvDlgForm& d) {
                  EXPECT_TRUE(d.UsrFileBox->isEnabled());
                  // The detour over the text format switches the file box off and on again; the
                  // selected file, index 1, has to come through it.
                  d.RadioTxt->click();
                  EXPECT_FALSE(d.UsrFileBox->isEnabled());
                  d.RadioUsr->click();
                  pressOK(d);
              }),
              VLPrb::ResultOK);
    dlg.GetData(o);
    EXPECT_EQ(o.iCnvUsrSelected, 1);
    // The file as it lies in the folder.
    EXPECT_EQ(o.sCnvUsrSelected, setup + QStringLiteral("a.lfw"));
    // The format buttons exclude each other, so choosing the user format again has cleared the
    // text format clicked on the way.
    EXPECT_TRUE(o.bCnvUsr);
    EXPECT_FALSE(o.bCnvTxt);
}

TEST(ProbeOptionsEnv, TheOptionsRoundTripAndTheLmxNote)
{
    TVLTestHome home;
    TVLScriptedMessages boxes;
    // While the scope lives, messages go to boxes and are recorded in Shown instead of opening a
    // window that would block the test.
    TVLMessageServiceScope scope(&boxes);
    TOptionsEnvDlgForm dlg;
    TOptionsEnv o;
    o.bAutoContact = false;
    o.iReadInterval = 300;
    o.iPktsize = 2;
    o.iMaxBaud = 4;
    o.bAutoConvert = true;
    o.bCnvTxt = false;
    o.bCnvLmx = true;
    dlg.SetData(o, setupFolder(home));
    // Starts from the defaults rather than from o, so a value that GetData leaves out is not
    // hidden by the one put in.
    TOptionsEnv back;
    ASSERT_EQ(run<TOptionsEnvDlgForm>(dlg, [](TOptionsEnvDlgForm& d) { pressOK(d); }), VLPrb::ResultOK);
    dlg.GetData(back);
    EXPECT_FALSE(back.bAutoContact);
    EXPECT_EQ(back.iReadInterval, 300);
    EXPECT_EQ(back.iPktsize, 2);
    EXPECT_EQ(back.iMaxBaud, 4);
    EXPECT_TRUE(back.bAutoConvert);
    EXPECT_TRUE(back.bCnvLmx);
    EXPECT_FALSE(back.bCnvTxt);
    // The one message comes from confirming with the Lamarix format chosen.
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown.at(0).Text, QStringLiteral("Hinweis: Das Lamarix Format kann nur erzeugt werden,\r\n"
                                                     "wenn die Pegeldaten als Abstich vorliegen."));
    EXPECT_EQ(boxes.Shown.at(0).Type, mtInformation);
    // Cancelled: no note.
    ASSERT_EQ(run<TOptionsEnvDlgForm>(dlg, [](TOptionsEnvDlgForm& d) { pressCancel(d); }), VLPrb::ResultCancel);
    EXPECT_EQ(boxes.Shown.size(), 1);
}

// ---------------------------------------------------------------------- value and table options

TEST(ProbeOptionsVal, OKWithoutChangesStoresTheSameUnitsAndCancelStoresNothing)
{
    TVLTestHome home;
    TProbeValueOptions store;
    // The dialog works on the given store and key: OK changes both the options in memory and the
    // settings, as the checks below show.
    TOptionsValDlgForm dlg(store, kProbe);
    ASSERT_EQ(run<TOptionsValDlgForm>(dlg, [](TOptionsValDlgForm& d) { pressCancel(d); }), VLPrb::ResultCancel);
    // Asks whether the value exists instead of reading it, since a read could not tell a missing
    // value from a stored default.
    EXPECT_FALSE(TVLSettings(kProbe).ValueExists(QStringLiteral("ViewUnitPrs")));
    ASSERT_EQ(run<TOptionsValDlgForm>(dlg, [](TOptionsValDlgForm& d) { pressOK(d); }), VLPrb::ResultOK);
    const TVLSettings s(kProbe);
    // The units and decimals shown without a user's choice. OK writes them out even though nothing
    // was changed.
    const std::pair<const char*, int> stored[] = {{"ViewUnitPrs", 36},  {"ViewCommaPrs", 2}, {"ViewUnitTmp", 51},
                                                  {"ViewUnitCnd", 67},  {"ViewCommaCnd", 0}, {"ViewUnitPhv", 83},
                                                  {"ViewUnitRdx", 145}, {"ViewUnitAmp", 153}, {"ViewUnitVlt", 148},
                                                  {"ViewCommaVlt", 2}};
    // The default of -1 matches none of the expected numbers, so a name that was not stored fails,
    // and the message tells which one.
    for (const auto& [name, value] : stored)
        EXPECT_EQ(s.ReadInteger(QLatin1String(name), -1), value) << name;
    EXPECT_EQ(store.UnitPrs, 36);
}

TEST(ProbeOptionsVal, AChoiceIsStoredAndTakenByTheProgramAtItsNextStart)
{
    TVLTestHome home;
    {
        // The block ends the first program object. The options loaded after it start afresh, so
        // the choice can reach them only through the settings.
        TProbeMain m(TVLCommandLine(QStringList{}));
        // Loaded before the dialog is built, in the order the program needs: the dialog shows what
        // this store holds.
        m.ValueOptions.LoadFromRegistry(kProbe);
        TOptionsValDlgForm dlg(m.ValueOptions, kProbe);
        ASSERT_EQ(run<TOptionsValDlgForm>(dlg, [](TOptionsValDlgForm& d) {
                      EXPECT_EQ(d.UnitBox[0]->currentText(), QStringLiteral("m"));
                      EXPECT_EQ(d.focusWidget(), d.UnitBox[0]);
                      d.UnitBox[0]->setCurrentIndex(2);  // cm
                      // Position 1 is the temperature, so the 3 entered here returns as CommaTmp.
                      d.EditComma[1]->setValue(3);
                      pressOK(d);
                  }),
                  VLPrb::ResultOK);
        EXPECT_EQ(m.ValueOptions.UnitPrs, UNIT_ID_LVL_CM);
    }
    TProbeValueOptions next;
    next.LoadFromRegistry(kProbe);
    EXPECT_EQ(next.UnitPrs, UNIT_ID_LVL_CM);
    EXPECT_EQ(next.CommaTmp, 3);
    int unit = 0, comma = 0;
    // A level channel has no setting of its own and follows the pressure unit: cm chosen there is
    // what ForKind puts into unit. The result is asserted because unit and comma are filled by the
    // call.
    ASSERT_TRUE(next.ForKind(SENSOR_ID_LVL, unit, comma));
    EXPECT_EQ(unit, UNIT_ID_LVL_CM);
}

TEST(ProbeOptionsTab, TheLeadingColumnsAreStoredOnOKOnly)
{
    TVLTestHome home;
    TProbeTableOptions store;
    TOptionsTabDlgForm dlg(store, kProbe);
    ASSERT_EQ(run<TOptionsTabDlgForm>(dlg, [](TOptionsTabDlgForm& d) {
                  // Ticked and then cancelled, to prove that the tick reaches neither the settings
                  // nor the next showing of this same dialog.
                  d.InsIndex->setChecked(true);
                  pressCancel(d);
              }),
              VLPrb::ResultCancel);
    EXPECT_FALSE(TVLSettings(kProbe).ValueExists(QStringLiteral("TableDTAInsIndex")));
    // The dialog object is reused, so its controls have to be filled from the store again each
    // time it is shown; otherwise the cancelled tick would still be there.
    ASSERT_EQ(run<TOptionsTabDlgForm>(dlg, [](TOptionsTabDlgForm& d) {
                  // The defaults shown again.
                  EXPECT_FALSE(d.InsIndex->isChecked());
                  EXPECT_TRUE(d.InsDate->isChecked());
                  EXPECT_EQ(d.UnitTimeOffs->currentIndex(), 1);
                  EXPECT_EQ(d.DigitsTimeOffs->value(), 2);
                  d.InsDate->setChecked(false);
                  d.InsTime->setChecked(false);
                  d.InsTimeDiff->setChecked(true);
                  d.UnitTimeDiff->setCurrentIndex(2);
                  d.DigitsTimeDiff->setValue(1);
                  pressOK(d);
              }),
              VLPrb::ResultOK);
    // A new set of options read from the settings stands for the next start of the program.
    TProbeTableOptions next;
    next.LoadFromRegistry(kProbe);
    EXPECT_FALSE(next.InsDate);
    EXPECT_TRUE(next.InsTimeDiff);
    EXPECT_EQ(next.UnitTimeDiff, 2);
    EXPECT_EQ(TVLSettings(kProbe).ReadInteger(QStringLiteral("TableDTADigitsOfTimeDiff"), -1), 1);
    TVLGridDTAModel model;
    next.OptionsToPad(false, model);
    // One leading column is left: index is off, date and time were unticked, and the time
    // difference was ticked.
    EXPECT_EQ(int(model.PadList.size()), 1);
    // No box and no admin flag: no column.
    next.InsTimeDiff = false;
    TVLGridDTAModel none;
    next.OptionsToPad(false, none);
    EXPECT_EQ(int(none.PadList.size()), 0);
    // The same options gave no column a moment ago; the admin flag alone adds one.
    next.OptionsToPad(true, none);
    EXPECT_EQ(int(none.PadList.size()), 1);
}

// ---------------------------------------------------------------------- channels

namespace {

// A device with two channels and the dialogs that edit them: a temperature at index 0 and a 4-20
// mA input at index 1. List takes references to T, Sen and AI, and members are built in the order
// of their declaration, so it has to stay behind these three.
struct TChannels {
    TVLTarget T;
    TOptionsSenDlgForm Sen;
    TOptionsSenAIDlgForm AI;
    TOptionsSenSelectDlgForm List{T, Sen, AI};
    TChannels()
    {
        T.MAIN.iTypeID = 3;
        // With status 5 the list offers to save into the probe; the first test below later sets 2,
        // and the offer disappears.
        T.STATUS.iRecStatus = 5;
        T.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false);
        // The edit below moves away from these values, from unit 51 to 52 and from 2 to 4
        // decimals, so old and new can be told apart.
        T.SEN[0].READ.OUTPUT.iUnitID = 51;
        T.SEN[0].READ.OUTPUT.iPrec = 2;
        T.InsertSenPrb(31, SENSOR_ID_ADC_420MA, 152, 2, 102, 2, 0, 0, 0, 20000, 4000, 20000, false);
        TSensorAliasSet& a = T.SEN[1].READ.ALIAS;
        // With a name set, the list shows "Pumpe"; channel 0 has none and appears under its kind,
        // "Temperatur".
        a.sAlias = "Pumpe";
        a.sAliasUnit = "l/s";
        a.dAliasMin = 0;
        a.dAliasMax = 50;
        T.SEN[1].READ.OUTPUT.iPrec = 1;
    }
};

}  // namespace

// Follows a channel through its two sides. The list copies READ to WRITE when it is shown, the
// channel dialog edits WRITE, and opening it again shows WRITE. READ keeps the probe's state
// throughout.
TEST(ProbeOptionsSen, AChannelEditedTwiceOffersWhatWasEnteredFirst)
{
    TVLTestHome home;
    TChannels c;
    ASSERT_EQ(run<TOptionsSenSelectDlgForm>(c.List, [&c](TOptionsSenSelectDlgForm& d) {
                  ASSERT_EQ(d.ListOfSen->count(), 2);
                  EXPECT_EQ(d.ListOfSen->item(0)->text(), QStringLiteral("Temperatur"));
                  EXPECT_EQ(d.ListOfSen->item(1)->text(), QStringLiteral("Pumpe"));
                  // A recording runs: the settings may go into the probe.
                  EXPECT_TRUE(d.CheckSave->isVisible());
                  EXPECT_TRUE(d.CheckSave->isChecked());
                  d.ListOfSen->setCurrentRow(0);
                  // Armed before EditSelected, which runs the channel dialog modally and returns
                  // its result.
                  VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& s) {
                      EXPECT_EQ(s.windowTitle(), QStringLiteral("Einstellungen Temperatur"));
                      // Opened from the list, the channel dialog hides its own save box: the
                      // list's box decides for the channels together.
                      EXPECT_FALSE(s.CheckSave->isVisible());
                      EXPECT_EQ(s.ComboBoxUnit->currentText(), STR_Unit(51));
                      s.EditAlias->setText(QStringLiteral("Wasser"));
                      // The position is looked up from the unit ID, so the test does not depend on
                      // the order of the entries.
                      s.ComboBoxUnit->setCurrentIndex(SET_IndexOfUnitID(SENSOR_ID_TMP, 52));
                      s.EditComma->setValue(4);
                      pressOK(s);
                  });
                  EXPECT_EQ(d.EditSelected(), VLPrb::ResultOK);
                  VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& s) {
                      EXPECT_EQ(s.EditAlias->text(), QStringLiteral("Wasser"));
                      EXPECT_EQ(s.ComboBoxUnit->currentText(), STR_Unit(52));
                      EXPECT_EQ(s.EditComma->value(), 4);
                      pressCancel(s);
                  });
                  // Cancelling the second edit discards only that one. The values of the first,
                  // unit 52, "Wasser" and 4 decimals, are still checked in WRITE after the list's
                  // OK.
                  EXPECT_EQ(d.EditSelected(), VLPrb::ResultCancel);
                  pressOK(d);
              }),
              VLPrb::ResultOK);
    const TSensor& s = c.T.SEN[0];
    EXPECT_EQ(s.WRITE.OUTPUT.iUnitID, 52);
    EXPECT_EQ(s.WRITE.ALIAS.sAlias, AnsiString("Wasser"));
    EXPECT_EQ(s.WRITE.OUTPUT.iPrec, 4);
    EXPECT_TRUE(s.WRITE.ALIAS.bIsChanged);
    // The read side stays until the probe has the settings.
    EXPECT_EQ(s.READ.OUTPUT.iUnitID, 51);
    // Shown again, the list starts from the read side.
    c.T.STATUS.iRecStatus = 2;
    ASSERT_EQ(run<TOptionsSenSelectDlgForm>(c.List, [](TOptionsSenSelectDlgForm& d) {
                  EXPECT_FALSE(d.CheckSave->isVisible());
                  pressCancel(d);
              }),
              VLPrb::ResultCancel);
    // The earlier 52 is gone although this run was cancelled: showing the list already put READ
    // over WRITE and cleared the change mark with it.
    EXPECT_EQ(c.T.SEN[0].WRITE.OUTPUT.iUnitID, 51);
    EXPECT_FALSE(c.T.SEN[0].WRITE.ALIAS.bIsChanged);
}

// Unlike the temperature dialog under the list, which leaves READ alone, the analog dialog's OK
// sets the read side and the write side together.
TEST(ProbeOptionsSen, AnalogCancelChangesNeitherSideAndOKWritesBoth)
{
    TVLTestHome home;
    TChannels c;
    TSensor& s = c.T.SEN[1];
    // Does by hand what the list does when it is shown, because the dialog runs here without it.
    s.WRITE = s.READ;
    // A copy, not a reference, so that it keeps the state from before the dialog for comparison.
    const TSensorData read = s.READ;
    // Tells the dialog which channel to edit. It has to be set before exec() and stays in force
    // for the second run.
    c.AI.pSensor = &s;
    ASSERT_EQ(run<TOptionsSenAIDlgForm>(c.AI, [](TOptionsSenAIDlgForm& d) {
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("Einstellungen Analogeingang"));
                  EXPECT_EQ(d.EditAlias->text(), QStringLiteral("Pumpe"));
                  EXPECT_EQ(d.EditAliasUnit->text(), QStringLiteral("l/s"));
                  EXPECT_EQ(d.focusWidget(), d.EditComma);
                  d.EditAlias->setText(QStringLiteral("Neu"));
                  // The first click forces the unit to m and locks the field. The second brings
                  // back "l/s", so the dialog has to remember the unit it replaced.
                  QTest::mouseClick(d.CheckBoxAbstich, Qt::LeftButton);
                  EXPECT_EQ(d.EditAliasUnit->text(), QStringLiteral("m"));
                  EXPECT_FALSE(d.EditAliasUnit->isEnabled());
                  QTest::mouseClick(d.CheckBoxAbstich, Qt::LeftButton);
                  EXPECT_EQ(d.EditAliasUnit->text(), QStringLiteral("l/s"));
                  pressCancel(d);
              }),
              VLPrb::ResultCancel);
    EXPECT_EQ(s.READ.ALIAS.sAlias, read.ALIAS.sAlias);
    EXPECT_EQ(s.WRITE.ALIAS.sAlias, read.ALIAS.sAlias);
    EXPECT_EQ(s.WRITE.ALIAS.sAliasUnit, read.ALIAS.sAliasUnit);
    EXPECT_EQ(s.WRITE.OUTPUT.bIsAbstich, false);
    EXPECT_EQ(s.WRITE.ALIAS.dAliasMax, 50.0);
    // The name and the two clicks were real edits, yet Cancel leaves the channel unmarked.
    EXPECT_FALSE(s.WRITE.ALIAS.bIsChanged);

    ASSERT_EQ(run<TOptionsSenAIDlgForm>(c.AI, [](TOptionsSenAIDlgForm& d) {
                  d.EditAlias->setText(QStringLiteral("Brunnen Süd"));
                  d.EditRangeMax->SetFloat(12.3456);
                  d.EditComma->setValue(3);
                  QTest::mouseClick(d.CheckBoxAbstich, Qt::LeftButton);
                  pressOK(d);
              }),
              VLPrb::ResultOK);
    // The channel holds its name in the device's code page, so the expected text is converted
    // first; its "ü" would not compare as plain Unicode.
    EXPECT_EQ(s.READ.ALIAS.sAlias, CP_FromUnicode(QStringLiteral("Brunnen Süd")));
    EXPECT_EQ(s.WRITE.ALIAS.sAlias, s.READ.ALIAS.sAlias);
    EXPECT_EQ(s.WRITE.ALIAS.sAliasUnit, AnsiString("m"));
    EXPECT_EQ(s.READ.OUTPUT.iPrec, 3);
    EXPECT_TRUE(s.READ.OUTPUT.bIsAbstich);
    EXPECT_TRUE(s.WRITE.OUTPUT.bIsAbstich);
    // The upper limit is kept as a whole number with the chosen 3 decimals: 12.3456 times 1000 is
    // 12345.6, rounded to 12346. Cutting off would give 12345.
    EXPECT_EQ(s.WRITE.ALIAS.iAliasMax, 12346);
    EXPECT_TRUE(s.WRITE.ALIAS.bIsChanged);
}

// ---------------------------------------------------------------------- graph element

TEST(ProbeGraphEdit, ThePixelSymbolAlwaysJoinsItsPointsAndOtherBitsStay)
{
    TVLTestHome home;
    TVLTarget t;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 100, 2, 0, 0, 0, 50000, 0, 1000, false);
    TGraphEditDlgForm dlg(t);
    dlg.Data.iSensorIdx = 0;
    dlg.Data.iModeID = 2;
    dlg.Data.iUnitID = UNIT_ID_LVL_M;
    dlg.Data.iColor = 0x0000FF;
    dlg.Data.iLineID = 3;
    // Symbols count from 1 in the data and from 0 in the button group, so 4 appears as button 3,
    // and button 0 comes back as 1. The line width has no such shift: 3 is index 3.
    dlg.Data.iDotID = 4;
    // Two bits this test changes through no control. They must come out of OK as they went in,
    // joined by the lines and big symbol bits.
    dlg.Data.iOptions = 0x02 | 0x40;
    ASSERT_EQ(run<TGraphEditDlgForm>(dlg, [](TGraphEditDlgForm& d) {
                  EXPECT_EQ(d.LabelSensor->text(), QStringLiteral("Pegel"));
                  EXPECT_EQ(d.LabelMode->text(), QStringLiteral("Abstich ROK"));
                  EXPECT_EQ(d.ComboBoxWidth->currentIndex(), 3);
                  EXPECT_EQ(d.GroupDots->checkedId(), 3);
                  EXPECT_FALSE(d.CheckBoxLines->isChecked());
                  EXPECT_TRUE(d.ComboBoxPBUnit->isEnabled());
                  EXPECT_EQ(d.ComboBoxPBUnit->currentText(), QStringLiteral("m"));
                  EXPECT_EQ(d.ColorPicker->SelectionColor(), 0x0000FF);
                  // Button 0 is the pixel symbol. The lines box was unticked and is not touched
                  // here, yet GRP_OPT_LINES is set in the result: choosing this symbol turns the
                  // lines on.
                  d.GroupDots->button(0)->click();
                  d.CheckBoxBigSym->setChecked(true);
                  d.ComboBoxPBUnit->setCurrentIndex(2);
                  d.CheckBoxAsDefault->setChecked(true);
                  pressOK(d);
              }),
              VLPrb::ResultOK);
    EXPECT_EQ(dlg.Data.iDotID, 1);
    EXPECT_EQ(dlg.Data.iOptions, 0x02 | 0x40 | GRP_OPT_LINES | GRP_OPT_BIGSYM);
    EXPECT_EQ(dlg.Data.iUnitID, UNIT_ID_LVL_CM);
    // The tick can still be read after OK, so a caller can act on it once exec() has returned; the
    // next showing clears it.
    EXPECT_TRUE(dlg.CheckBoxAsDefault->isChecked());
    // Shown again, the box starts unticked.
    ASSERT_EQ(run<TGraphEditDlgForm>(dlg, [](TGraphEditDlgForm& d) {
                  EXPECT_FALSE(d.CheckBoxAsDefault->isChecked());
                  pressCancel(d);
              }),
              VLPrb::ResultCancel);
}

TEST(ProbeGraphEdit, AChannelIndexTheDeviceLacksIsNoChannel)
{
    TVLTestHome home;
    TVLTarget t;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 100, 2, 0, 0, 0, 50000, 0, 1000, false);
    TGraphEditDlgForm dlg(t);
    // One channel exists, at index 0. The values cover below the range, the first index past its
    // end, one further out, and the largest int, to which nothing could be added without overflow.
    for (int bad : {-1, 1, 9, 2147483647}) {
        // Starts each round from empty data, so nothing carries over from the index tried before.
        dlg.Data = {};
        dlg.Data.iSensorIdx = bad;
        // A recognisable number: the unit box is empty for a missing channel, so OK has nothing to
        // take from it and must leave the 77 alone.
        dlg.Data.iUnitID = 77;
        dlg.Data.iDotID = 0;
        ASSERT_EQ(run<TGraphEditDlgForm>(dlg, [](TGraphEditDlgForm& d) {
                      EXPECT_EQ(d.LabelSensor->text(), QString());
                      EXPECT_FALSE(d.ComboBoxPBUnit->isEnabled());
                      EXPECT_EQ(d.ComboBoxPBUnit->count(), 0);
                      // Symbol 0 lies below the first one and would be button -1 by the shift of
                      // one; the dialog checks button 0 instead of leaving the group without a
                      // choice.
                      EXPECT_EQ(d.GroupDots->checkedId(), 0);
                      pressOK(d);
                  }),
                  VLPrb::ResultOK)
            << bad;
        EXPECT_EQ(dlg.Data.iUnitID, 77) << bad;
    }
}
