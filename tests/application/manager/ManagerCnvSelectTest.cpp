// The selection dialog of the batch conversion and its twelve stored values, and the
// value display options dialog that the manager keeps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "CnvSelectDlg.h"
#include "ManagerVkDecl.h"
#include "OptionsValDlg.h"
#include "VLCnvElem.h"
#include "VLCnvIniFile.h"
#include "VLEditComp.h"
#include "VLEnv.h"
#include "VLMessageService.h"
#include "VLOptionsParts.h"
#include "VLSettings.h"
#include "VLTestClock.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "VLTestPrint.h"
#include "VLTestQtMessages.h"
#include "VLTime.h"

namespace {

const QString KEY = QString(VLMng::KeyManager);
const QStringList STORED = {"CnvToTxtN",         "CnvToLmxN",     "CnvToXlsN",    "CnvToUsrN",
                            "CnvToHpcN",         "CnvFormatUsrIdxN", "CnvOverwriteFlagN", "CnvSkipFlagN",
                            "CnvViewFlagN",      "CnvAllFlagN",   "CnvFromDateN", "CnvToDateN"};

class CnvSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        TVLEnv env;
        env.FindAndSetSetupPath();
        setup = env.sPathSetup;
        dlg.SetupPath = setup;
        dlg.NumOfRecords = 2;
    }
    // Shows the dialog; act runs on it and must close it; the modal result.
    int Show(const std::function<void(TCnvSelectDlgForm&)>& act)
    {
        VLTest_OnModal<TCnvSelectDlgForm>(act);
        return dlg.ShowModal();
    }
    static QString Date(const QDateEdit* d) { return d->date().toString(QStringLiteral("dd.MM.yyyy")); }
    static QString Time(const QTimeEdit* t) { return t->time().toString(QStringLiteral("HH:mm:ss")); }
    void Format(const QString& file, const QString& name)
    {
        TCnvElemList line;
        TCnvElem e;
        e.iType = CNV_INDEX;
        CNV_Append(line, e);
        TVLCnvIniFile().SaveToFile(setup + file, name, line, {}, false);
    }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    QString setup;
    TCnvSelectDlgForm dlg;
};

}  // namespace

// First use: the text format, all data, the three boxes clear, the period from
// 01.01.1995 00:00:00 to the start of the clock's day; without a user format its button
// is off. The caption counts the recordings.
TEST_F(CnvSelect, FirstUse)
{
    TVLTestClock clock(EncodeDateTime(2023, 2, 3, 17, 45, 10));
    EXPECT_EQ(Show([](TCnvSelectDlgForm& d) {
                  EXPECT_EQ(d.windowTitle(), QStringLiteral("Messdaten-Konvertierung von 2 Aufzeichnungen"));
                  EXPECT_TRUE(d.RadioTxt->isChecked());
                  EXPECT_TRUE(d.RGroupAll->isChecked());
                  EXPECT_FALSE(d.GroupFromTo->isEnabled());
                  EXPECT_FALSE(d.CheckBoxOverwrite->isChecked());
                  EXPECT_FALSE(d.CheckBoxSkip->isChecked());
                  EXPECT_FALSE(d.CheckBoxViewAfterExec->isChecked());
                  EXPECT_EQ(Date(d.EditFromDate) + u' ' + Time(d.EditFromTime), QStringLiteral("01.01.1995 00:00:00"));
                  EXPECT_EQ(Date(d.EditToDate) + u' ' + Time(d.EditToTime), QStringLiteral("03.02.2023 00:00:00"));
                  EXPECT_FALSE(d.RadioUsr->isEnabled());
                  EXPECT_FALSE(d.FileBox->isEnabled());
                  // The suite ships no user formats: the empty choice says where one is made.
                  EXPECT_EQ(d.FileBox->placeholderText(), QStringLiteral("Kein eigenes Format vorhanden"));
                  EXPECT_TRUE(d.RadioUsr->toolTip().contains(QStringLiteral("Grundeinstellungen")));
                  EXPECT_TRUE(d.RadioUsr->toolTip().contains(QStringLiteral("Konvertierungs-Formate")));
                  d.BtnCancel->click();
              }),
              2);
}

// Stored targets: the last true one of text, transfer, spreadsheet, user, Hydra wins.
TEST_F(CnvSelect, OfSeveralStoredTargetsTheLastWins)
{
    TVLSettings s(KEY);
    s.WriteBool("CnvToTxtN", true);
    s.WriteBool("CnvToXlsN", true);
    Show([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioXls->isChecked());
        EXPECT_FALSE(d.RadioTxt->isChecked());
        d.BtnCancel->click();
    });
    s.WriteBool("CnvToXlsN", false);
    s.WriteBool("CnvToTxtN", false);
    Show([](TCnvSelectDlgForm& d) {
        for (QRadioButton* b : {d.RadioTxt, d.RadioLmx, d.RadioXls, d.RadioUsr, d.RadioHpc})
            EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
        d.BtnCancel->click();
    });
}

// The period: equal start and end are refused and the dialog stays open; a start before
// 1995 is stored as 0 and shown as 01.01.1995 00:00:00 next time; an inverted period
// under "Alle Daten" is taken. The pickers are yellow while the period applies.
TEST_F(CnvSelect, ThePeriod)
{
    Show([this](TCnvSelectDlgForm& d) {
        d.RGroupPeriod->setChecked(true);
        EXPECT_TRUE(d.GroupFromTo->isEnabled());
        EXPECT_EQ(d.EditFromDate->palette().color(QPalette::Base), QColor(255, 255, 0));
        d.EditFromDate->setDate(QDate(2022, 5, 1));
        d.EditFromTime->setTime(QTime(8, 0, 0));
        d.EditToDate->setDate(QDate(2022, 5, 1));
        d.EditToTime->setTime(QTime(8, 0, 0));
        d.BtnOK->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_EQ(messages.Shown[0].Text, QStringLiteral("Der angegebene Zeitraum ist ungültig !"));
        d.EditFromDate->setDate(QDate(1990, 7, 1));
        d.BtnOK->click();
    });
    TVLSettings s(KEY);
    EXPECT_EQ(s.ReadInteger("CnvFromDateN", -1), 0);
    EXPECT_EQ(s.ReadInteger("CnvToDateN", -1), qint32(TIME_GetLimnTime(EncodeDateTime(2022, 5, 1, 8, 0, 0))));
    EXPECT_FALSE(s.ReadBool("CnvAllFlagN", true));
    Show([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RGroupPeriod->isChecked());
        EXPECT_EQ(Date(d.EditFromDate) + u' ' + Time(d.EditFromTime), QStringLiteral("01.01.1995 00:00:00"));
        d.EditFromDate->setDate(QDate(2023, 1, 1));
        d.RGroupAll->setChecked(true);
        EXPECT_NE(d.EditFromDate->palette().color(QPalette::Base), QColor(255, 255, 0));
        d.BtnOK->click();
    });
    EXPECT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(dlg.AllFlag());
    // The period is stored from the pickers also with "Alle Daten".
    EXPECT_EQ(s.ReadInteger("CnvFromDateN", -1), qint32(TIME_GetLimnTime(EncodeDate(2023, 1, 1))));
}

// The user formats of the setup folder, named in upper case with their format names; a
// stored choice beyond the list picks the first; OK gives the chosen file's path as it
// lies on disk and stores its position.
TEST_F(CnvSelect, UserFormats)
{
    Format(QStringLiteral("brunnen.lfw"), QStringLiteral("Brunnen CSV"));
    Format(QStringLiteral("Pegel.LFW"), QStringLiteral("Nur Pegel"));
    TVLSettings(KEY).WriteInteger("CnvFormatUsrIdxN", 5);
    Show([](TCnvSelectDlgForm& d) {
        EXPECT_TRUE(d.RadioUsr->isEnabled());
        EXPECT_TRUE(d.RadioUsr->toolTip().isEmpty());
        ASSERT_EQ(d.FileBox->count(), 2);
        // In the order of the folder's listing.
        EXPECT_EQ(d.FileBox->itemText(0), QStringLiteral("PEGEL.LFW - Nur Pegel"));
        EXPECT_EQ(d.FileBox->itemText(1), QStringLiteral("BRUNNEN.LFW - Brunnen CSV"));
        EXPECT_EQ(d.FileBox->currentIndex(), 0);
        EXPECT_FALSE(d.FileBox->isEnabled());
        d.RadioUsr->setChecked(true);
        EXPECT_TRUE(d.FileBox->isEnabled());
        d.FileBox->setCurrentIndex(1);
        d.BtnOK->click();
    });
    EXPECT_EQ(dlg.LfwSelected, setup + QStringLiteral("brunnen.lfw"));
    EXPECT_EQ(TVLSettings(KEY).ReadInteger("CnvFormatUsrIdxN", -1), 1);
    EXPECT_TRUE(TVLSettings(KEY).ReadBool("CnvToUsrN", false));
}

// Abbruch stores nothing, however much was changed; OK stores all twelve values.
// Values of the wrong type read as their defaults.
TEST_F(CnvSelect, AbbruchStoresNothingOkStoresAll)
{
    Show([](TCnvSelectDlgForm& d) {
        d.RadioHpc->setChecked(true);
        d.CheckBoxSkip->setChecked(true);
        d.BtnCancel->click();
    });
    for (const QString& name : STORED)
        EXPECT_FALSE(TVLSettings(KEY).ValueExists(name)) << qPrintable(name);
    TVLSettings(KEY).WriteString("CnvSkipFlagN", "ja");
    TVLTestExpectQtMessage wrongType(QStringLiteral("CnvSkipFlagN"), QtWarningMsg, TVLTestExpectQtMessage::Optional);
    Show([](TCnvSelectDlgForm& d) {
        EXPECT_FALSE(d.CheckBoxSkip->isChecked());
        d.CheckBoxOverwrite->setChecked(true);
        d.BtnOK->click();
    });
    for (const QString& name : STORED)
        EXPECT_TRUE(TVLSettings(KEY).ValueExists(name)) << qPrintable(name);
    EXPECT_TRUE(TVLSettings(KEY).ReadBool("CnvOverwriteFlagN", false));
    EXPECT_FALSE(TVLSettings(KEY).ReadBool("CnvSkipFlagN", true));
}

// The value display dialog: made with every field 0 (the first unit of each list, 0
// decimals); OK writes fourteen integers, the pH pair as "UnitPhv" and "CommaPhv"; a
// unit outside a list is shown and saved as the list's first; Abbruch writes nothing.
TEST(OptionsVal, OkWritesFourteenIntegers)
{
    TVLTestHome home;
    TOptionsValDlgForm d;
    VLTest_OnModal<TOptionsValDlgForm>([](TOptionsValDlgForm& f) {
        EXPECT_EQ(f.UnitBoxPrs->currentIndex(), 0);
        EXPECT_EQ(f.EditPrsComma->text(), QStringLiteral("0"));
        f.BtnCancel->click();
    });
    EXPECT_EQ(d.ShowModal(), 2);
    EXPECT_FALSE(TVLSettings(KEY).ValueExists("UnitPrs"));

    d.SetDefaults();
    d.Data.UnitTmp = 99;  // not a temperature unit
    VLTest_OnModal<TOptionsValDlgForm>([](TOptionsValDlgForm& f) {
        EXPECT_EQ(f.UnitBoxPrs->UnitID(), 36);
        EXPECT_EQ(f.UnitBoxTmp->currentIndex(), 0);
        EXPECT_EQ(f.EditCndComma->text(), QStringLiteral("0"));
        f.UnitBoxPhv->setCurrentIndex(1);
        f.EditPhvComma->SetInteger(3);
        f.BtnOK->click();
    });
    EXPECT_EQ(d.ShowModal(), 1);
    const TVLSettings s(KEY);
    const std::pair<const char*, int> values[] = {
        {"UnitPrs", 36},  {"CommaPrs", 2}, {"UnitTmp", 48},  {"CommaTmp", 2}, {"UnitCnd", 67},
        {"CommaCnd", 0},  {"UnitPhv", 81}, {"CommaPhv", 3},  {"UnitRdx", 145}, {"CommaRdx", 0},
        {"UnitAmp", 153}, {"CommaAmp", 2}, {"UnitVlt", 148}, {"CommaVlt", 2},
    };
    for (const auto& [name, value] : values)
        EXPECT_EQ(s.ReadInteger(QLatin1String(name), -1), value) << name;
}
