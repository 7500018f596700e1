// The export options dialogs of every format and family, and their viewer variants, on
// their shared frame: each field goes from the stored record to the controls and back
// under the same names, Abbruch writes nothing, the coded radio groups, the separator
// display, the mask filters, the pages they open on, the folder check on OK.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>

#include "../XlsFixture.h"
#include "VLCnvDecl.h"
#include "VLDateTime.h"
#include "VLEditComp.h"
#include "VLMessageService.h"
#include "VLOptCnv.h"
#include "VLOptionsCnvExchangeDlg.h"
#include "VLOptionsCnvTxtQdlDlg.h"
#include "VLOptionsCnvTxtWdlDlg.h"
#include "VLOptionsCnvUsrQdlDlg.h"
#include "VLOptionsCnvXlsDlg.h"
#include "VLPicker.h"
#include "VLSettings.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestTextFit.h"
#include "VLTestPrint.h"
#include "VLTime.h"
#include "VLUpDown.h"

namespace {

using TValues = std::map<QString, QString>;

// One dialog of the table: how it is made, its key, and a record of its kind in which
// every field differs from its default (each a value the dialog offers).
struct TDlgRow {
    const char* Name;
    std::function<std::unique_ptr<TVLOptionsCnvDlg>()> Make;
    const char* Kind;
    const char* Family;
    std::function<void(const QString& AKey, const QString& AFolder)> StoreVaried;
    QString Key() const { return CNV_OptionsKey(QLatin1String(Kind), QLatin1String(Family)); }
};

template <class TDlg, class... A>
std::function<std::unique_ptr<TVLOptionsCnvDlg>()> make(A... args)
{
    return [=] { return std::unique_ptr<TVLOptionsCnvDlg>(std::make_unique<TDlg>(nullptr, args...)); };
}

template <class TRec>
std::function<void(const QString&, const QString&)> varied(std::function<void(TRec&)> AVary)
{
    return [AVary](const QString& AKey, const QString& AFolder) {
        TRec r;
        SetDefaults(r);
        AVary(r);
        r.Path = AFolder;
        SaveToRegistry(AKey, r);
    };
}

void varyText(auto& r)
{
    r.AlignIndex = 1;
    r.Header = false;
    r.FileAuto = false;
    r.FileAutoIdx = 2;
    r.Overwrite = true;
    r.SepChar = 59;
    r.FillChar = 48;
    r.ErrText = QStringLiteral("feh");
    r.WithIndex = true;
    r.IndexLen = 7;
    r.WithDate = false;
    r.WithTime = false;
    r.DateFormat = QStringLiteral("yyyy/mm/dd");
    r.TimeFormat = QStringLiteral("hh.nn");
    r.WithTDiff = true;
    r.WithTOffs = true;
    r.TDiffUnit = 247;
    r.TOffsUnit = 248;
    r.TDiffLen = 9;
    r.TOffsLen = 10;
    r.TDiffPrec = 3;
    r.TOffsPrec = 4;
    r.PrsUnit = 40;
    r.PrsMode = 3;
    r.PrsLen = 11;
    r.PrsPrec = 5;
    r.TmpUnit = 50;
    r.TmpLen = 12;
    r.TmpPrec = 1;
    r.CndUnit = 68;
    r.CndLen = 13;
    r.CndPrec = 2;
    r.PhvUnit = 81;
    r.PhvLen = 14;
    r.PhvPrec = 3;
    r.RdxUnit = 147;
    r.RdxLen = 15;
    r.RdxPrec = 1;
    r.AILen = 16;
    r.AIPrec = 4;
    r.HeaderTop = QStringLiteral("#Brunnen\r\n#Zweite Zeile");
    r.HeaderBtn = QStringLiteral("#Werte");
    r.Footer = QStringLiteral("#Ende");
}

void varyXls(auto& r)
{
    r.Header = false;
    r.FileAuto = false;
    r.FileAutoIdx = 2;
    r.Overwrite = true;
    r.ErrText = QStringLiteral("feh");
    r.WithDate = false;
    r.WithTime = true;
    r.DateFormat = QStringLiteral("yyyy/mm/dd");
    r.TimeFormat = QStringLiteral("hh.nn");
    r.PrsUnit = 40;
    r.PrsMode = 3;
    r.TmpUnit = 50;
    r.CndUnit = 68;
    r.PhvUnit = 81;
    r.RdxUnit = 147;
}

const std::vector<TDlgRow>& Dialogs()
{
    static const std::vector<TDlgRow> rows = {
        {"text, probes", make<TOptionsCnvTxtQdlDlgForm>(), "TXT", "QDL", varied<TVLOptCnvTxtQDL>([](auto& r) {
             varyText(r);
             r.Extension = QStringLiteral("dat");
             r.TOCSection = true;
             r.ADIUnit = 155;
             r.ADILen = 17;
             r.ADIPrec = 0;
             r.ADVUnit = 145;
             r.ADVLen = 18;
             r.ADVPrec = 1;
             r.AIMode = 5;
         })},
        {"text, loggers", make<TOptionsCnvTxtWdlDlgForm>(false), "TXT", "WDL", varied<TVLOptCnvTxtWDL>([](auto& r) {
             varyText(r);
             r.ErrText = QStringLiteral("kein Messwert");
             r.DI = false;
             r.DILen = 3;
             r.DIVal = true;
         })},
        {"text, loggers, viewer", make<TOptionsCnvTxtWdlDlgForm>(true), "TXT", "WDL",
         varied<TVLOptCnvTxtWDL>([](auto& r) {
             varyText(r);
             r.DIVal = true;
         })},
        {"spreadsheet, probes", make<TOptionsCnvXlsQdlDlgForm>(), "XLS", "QDL", varied<TVLOptCnvXlsQDL>([](auto& r) {
             varyXls(r);
             r.TOCSection = true;
             r.ADIUnit = 155;
             r.ADVUnit = 145;
             r.AIMode = 5;
         })},
        {"spreadsheet, loggers", make<TOptionsCnvXlsWdlDlgForm>(false), "XLS", "WDL",
         varied<TVLOptCnvXlsWDL>([](auto& r) { varyXls(r); })},
        {"spreadsheet, loggers, viewer", make<TOptionsCnvXlsWdlDlgForm>(true), "XLS", "WDL",
         varied<TVLOptCnvXlsWDL>([](auto& r) {
             varyXls(r);
             r.WithDate = true;
             r.PrsMode = 4;
         })},
        {"transfer format", make<TOptionsCnvLmxQdlDlgForm>(), "LMX", "QDL", varied<TVLOptCnvLmxQDL>([](auto& r) {
             r.FileAuto = false;
             r.Overwrite = true;
             r.TOCSection = true;
             r.AIMode = 2;
         })},
        {"Hydra, probes", make<TOptionsCnvHpcQdlDlgForm>(), "HPC", "QDL", varied<TVLOptCnvHpcQDL>([](auto& r) {
             r.FileAuto = false;
             r.Overwrite = true;
             r.TOCSection = true;
             r.AIMode = 1;
             r.PrsMode = 4;
         })},
        {"Hydra, loggers", make<TOptionsCnvHpcWdlDlgForm>(false), "HPC", "WDL", varied<TVLOptCnvHpcWDL>([](auto& r) {
             r.FileAuto = false;
             r.Overwrite = true;
             r.PrsMode = 2;
         })},
        {"Hydra, loggers, viewer", make<TOptionsCnvHpcWdlDlgForm>(true), "HPC", "WDL",
         varied<TVLOptCnvHpcWDL>([](auto& r) {
             r.FileAuto = false;
             r.PrsMode = 3;
         })},
        {"user format", make<TOptionsCnvUsrQdlDlgForm>(), "USR", "QDL", varied<TVLOptCnvUsrQDL>([](auto& r) {
             r.NameOptions = 1;
             r.NameInput = 0;
             r.Extension = QStringLiteral("csv");
             r.Overwrite = true;
             r.TOCSection = true;
         })},
    };
    return rows;
}

class OptionsCnvDlg : public ::testing::Test {
protected:
    // The values stored under the key, by name.
    TValues Stored(const QString& AKey) const
    {
        QSettings s(home.SettingsFile(), QSettings::IniFormat);
        s.beginGroup(TVLSettings::GroupOfKey(AKey));
        TValues v;
        for (const QString& k : s.childKeys())
            v[k] = s.value(k).toString();
        return v;
    }
    void Forget(const QString& AKey) const
    {
        QSettings s(home.SettingsFile(), QSettings::IniFormat);
        s.remove(TVLSettings::GroupOfKey(AKey));
    }
    // Shows the dialog on the key; act runs once it is up.
    int Show(TVLOptionsCnvDlg& ADlg, const QString& AKey, const std::function<void(TVLOptionsCnvDlg&)>& AAct)
    {
        VLTest_OnModal<TVLOptionsCnvDlg>(AAct);
        return ADlg.Execute(AKey);
    }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    QString folder = home.Root() + QStringLiteral("/Ausgabe Nord/");
    void SetUp() override { QDir().mkpath(folder); }
};

}  // namespace

// Every field of every dialog: what the key holds goes into the controls and comes back
// under the same names on OK, the value without a control (Overwrite) too; Abbruch
// after edits writes nothing.
TEST_F(OptionsCnvDlg, StoredRecordThroughTheControlsAndBack)
{
    for (const TDlgRow& row : Dialogs()) {
        SCOPED_TRACE(row.Name);
        const QString key = row.Key();
        Forget(key);
        row.StoreVaried(key, folder);
        const TValues before = Stored(key);
        ASSERT_FALSE(before.empty());
        auto dlg = row.Make();
        EXPECT_EQ(Show(*dlg, key, [&](TVLOptionsCnvDlg& d) {
                      EXPECT_EQ(d.EditPath->text(), folder);
                      Forget(key);
                      d.BtnOK->click();
                  }),
                  1);
        EXPECT_EQ(Stored(key), before);

        Forget(key);
        EXPECT_EQ(Show(*dlg, key, [&](TVLOptionsCnvDlg& d) {
                      d.EditPath->setText(folder + QStringLiteral("neu"));
                      d.BtnCancel->click();
                  }),
                  2);
        EXPECT_TRUE(Stored(key).empty());
        // Escape cancels as well.
        EXPECT_EQ(Show(*dlg, key, [&](TVLOptionsCnvDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }), 2);
        EXPECT_TRUE(Stored(key).empty());
    }
}

// The radio groups store codes: level modes 0, 2, 3, 4 and analog modes 0, 1, 2, 5 by
// position; a stored value the group does not offer shows the first position and is
// stored as 0. The user format stores its positions as they are.
TEST_F(OptionsCnvDlg, RadioGroupsStoreTheirCodes)
{
    struct TGroup {
        const char* Name;
        QList<int> Codes;
        int Unoffered;
    };
    const TGroup groups[] = {{"PrsMode", {0, 2, 3, 4}, 1},
                             {"AIMode", {0, 1, 2, 5}, 3},
                             {"RadioName", {0, 1, 2, 3}, 7},
                             {"RadioInput", {0, 1}, 4}};
    const char* fields[] = {"PrsMode", "AIMode", "NameOptions", "NameInput"};
    for (const TDlgRow& row : Dialogs()) {
        auto dlg = row.Make();
        for (int g = 0; g < 4; ++g) {
            auto* group = dlg->findChild<TVLCodedRadioGroup*>(QLatin1String(groups[g].Name));
            if (!group)
                continue;
            SCOPED_TRACE(std::string(row.Name) + ", " + groups[g].Name);
            const QString key = row.Key();
            const QString field = QLatin1String(fields[g]);
            for (int pos = 0; pos < groups[g].Codes.size(); ++pos) {
                Show(*dlg, key, [&](TVLOptionsCnvDlg&) {
                    group->Button(pos)->click();
                    dlg->BtnOK->click();
                });
                EXPECT_EQ(TVLSettings(key).ReadInteger(field, -1), groups[g].Codes[pos]);
            }
            TVLSettings(key).WriteInteger(field, groups[g].Unoffered);
            Show(*dlg, key, [&](TVLOptionsCnvDlg&) {
                EXPECT_TRUE(group->Button(0)->isChecked());
                dlg->BtnOK->click();
            });
            EXPECT_EQ(TVLSettings(key).ReadInteger(field, -1), 0);
        }
    }
}

// The separator and fill displays: "kein" for 31 and 127, "Leer" for 32, the character
// from 33 to 126; the number is stored as typed.
TEST_F(OptionsCnvDlg, SeparatorDisplay)
{
    TOptionsCnvTxtQdlDlgForm dlg;
    const QString key = CNV_OptionsKey("TXT", "QDL");
    Show(dlg, key, [&](TVLOptionsCnvDlg&) {
        EXPECT_EQ(dlg.PanelSep->text(), QStringLiteral("Leer"));
        EXPECT_EQ(dlg.PanelFill->text(), QStringLiteral("Leer"));
        const std::pair<int, const char*> rows[] = {{31, "kein"}, {32, "Leer"}, {59, ";"}, {126, "~"}, {127, "kein"}};
        for (const auto& [code, text] : rows) {
            dlg.EditSep->SetInteger(code);
            EXPECT_EQ(dlg.PanelSep->text(), QLatin1String(text)) << code;
        }
        // The arrows run from 31 to 126 and stop there.
        dlg.EditFill->SetInteger(125);
        OPT_UpDownOf(dlg.EditFill)->BtnUp->click();
        OPT_UpDownOf(dlg.EditFill)->BtnUp->click();
        EXPECT_EQ(dlg.EditFill->ValueInteger(), 126);
        EXPECT_EQ(dlg.PanelFill->text(), QStringLiteral("~"));
        dlg.BtnOK->click();
    });
    EXPECT_EQ(TVLSettings(key).ReadInteger("SepChar", -1), 127);
    EXPECT_EQ(TVLSettings(key).ReadInteger("FillChar", -1), 126);
}

// The mask fields take only their pattern's characters, backspace always; the probe
// dialog tests a character by its code's low byte. The manager's logger dialog takes a
// comma but no blank in the date; its viewer variant has the probe dialog's sets.
TEST_F(OptionsCnvDlg, MaskFilters)
{
    struct TRow {
        const char* Name;
        std::unique_ptr<TVLOptionsCnvDlg> Dlg;
        const char* Family;
        QString Date;  // what "dd,.mm x/yyyy" leaves
        QString Time;  // what "hh:nn,ss x" leaves
    };
    TRow rows[] = {
        {"probes", std::make_unique<TOptionsCnvTxtQdlDlgForm>(), "QDL", QStringLiteral("dd.mm /yyyy"),
         QStringLiteral("hh:nn,ss")},
        {"loggers", std::make_unique<TOptionsCnvTxtWdlDlgForm>(), "WDL", QStringLiteral("dd,.mmx/yyyy").remove(u'x'),
         QStringLiteral("hh:nn,ss")},
        {"loggers, viewer", std::make_unique<TOptionsCnvTxtWdlDlgForm>(nullptr, true), "WDL",
         QStringLiteral("dd.mm /yyyy"), QStringLiteral("hh:nn,ss")},
    };
    for (TRow& r : rows) {
        SCOPED_TRACE(r.Name);
        auto& text = dynamic_cast<TVLCnvTextControls&>(*r.Dlg);
        Show(*r.Dlg, CNV_OptionsKey("TXT", QLatin1String(r.Family)), [&](TVLOptionsCnvDlg& d) {
            text.WithDate->setChecked(true);
            text.WithTime->setChecked(true);
            text.EditDateMask->clear();
            QTest::keyClicks(text.EditDateMask, QStringLiteral("dd,.mm x/yyyy"));
            EXPECT_EQ(text.EditDateMask->text(), r.Date);
            QTest::keyClick(text.EditDateMask, Qt::Key_Backspace);
            EXPECT_EQ(text.EditDateMask->text(), r.Date.chopped(1));
            text.EditTimeMask->clear();
            QTest::keyClicks(text.EditTimeMask, QStringLiteral("hh:nn,ss x"));
            EXPECT_EQ(text.EditTimeMask->text(), r.Time);
            d.BtnCancel->click();
        });
    }
    // U+012E has the low byte of ".".
    EXPECT_TRUE(dynamic_cast<TVLCnvTextControls&>(*rows[0].Dlg).EditDateMask->Accepts(QChar(0x012E)));
    EXPECT_FALSE(dynamic_cast<TVLCnvTextControls&>(*rows[1].Dlg).EditDateMask->Accepts(QChar(0x012E)));
}

// The manager's logger text dialog keeps an error text of any length, its viewer variant
// six characters; the parts and the folder are worded for each.
TEST_F(OptionsCnvDlg, LoggerTextVariants)
{
    TOptionsCnvTxtWdlDlgForm manager;
    TOptionsCnvTxtWdlDlgForm viewer(nullptr, true);
    EXPECT_GT(manager.EditErrText->maxLength(), 1000);
    EXPECT_EQ(viewer.EditErrText->maxLength(), 6);
    EXPECT_EQ(manager.findChild<QLabel*>("LabelPath")->text(), QStringLiteral("&Verzeichnis für Ausgabe"));
    EXPECT_EQ(viewer.findChild<QLabel*>("LabelPath")->text(), QStringLiteral("&Verzeichnis"));
    EXPECT_EQ(manager.findChild<QGroupBox*>("PartPrs")->title(), QStringLiteral("Pegel-/Drucksensoren"));
    EXPECT_EQ(viewer.findChild<QGroupBox*>("PartSen")->title(), QStringLiteral("Ausgabeformat: Sensoren in Sonden"));
    EXPECT_EQ(manager.EditAsciiExt, nullptr);
    EXPECT_EQ(manager.CheckBoxTOCSection, nullptr);
    Show(manager, CNV_OptionsKey("TXT", "WDL"), [&](TVLOptionsCnvDlg& d) {
        EXPECT_TRUE(manager.CheckBoxDI->isChecked());
        EXPECT_FALSE(manager.CheckBoxDIVal->isChecked());
        EXPECT_EQ(manager.EditDILen->text(), QStringLiteral("6"));
        d.Pages->setCurrentWidget(manager.TabSen);
        VLTest_LookAt(manager, QStringLiteral("convert"), QStringLiteral("options_txt_wdl_eingaenge"));
        d.BtnCancel->click();
    });
}

// Pages: the text dialog opens on "&Allgemein" every time; the transfer format and
// Hydra dialogs open first on "&Korvan" (probes) or "&Sonden" (loggers), then on the
// page shown last; the loggers' viewer variant opens first on "&Allgemein" and has no
// default button. Time groups follow their check boxes; online hides the name choice.
TEST_F(OptionsCnvDlg, PagesEnablingAndOnline)
{
    struct TRow {
        const char* Name;
        std::unique_ptr<TVLOptionsCnvDlg> Dlg;
        const char* Key;
        QString First;
        bool Sticky;
    };
    TRow rows[] = {
        {"text", std::make_unique<TOptionsCnvTxtQdlDlgForm>(), "TXT", QStringLiteral("&Allgemein"), false},
        {"transfer", std::make_unique<TOptionsCnvLmxQdlDlgForm>(), "LMX", QStringLiteral("&Korvan"), true},
        {"Hydra probes", std::make_unique<TOptionsCnvHpcQdlDlgForm>(), "HPC", QStringLiteral("&Korvan"), true},
        {"Hydra loggers", std::make_unique<TOptionsCnvHpcWdlDlgForm>(), "HPC", QStringLiteral("&Sonden"), true},
        {"Hydra loggers viewer", std::make_unique<TOptionsCnvHpcWdlDlgForm>(nullptr, true), "HPC",
         QStringLiteral("&Allgemein"), true},
    };
    for (TRow& r : rows) {
        SCOPED_TRACE(r.Name);
        const QString key = CNV_OptionsKey(QLatin1String(r.Key), "QDL");
        Show(*r.Dlg, key, [&](TVLOptionsCnvDlg& d) {
            EXPECT_EQ(d.Pages->tabText(d.Pages->currentIndex()), r.First);
            d.Pages->setCurrentIndex(1);
            d.BtnCancel->click();
        });
        Show(*r.Dlg, key, [&](TVLOptionsCnvDlg& d) {
            EXPECT_EQ(d.Pages->currentIndex(), r.Sticky ? 1 : 0);
            d.BtnCancel->click();
        });
    }
    EXPECT_FALSE(rows[4].Dlg->BtnOK->isDefault());
    EXPECT_TRUE(rows[3].Dlg->BtnOK->isDefault());

    TOptionsCnvTxtQdlDlgForm text;
    Show(text, CNV_OptionsKey("TXT", "QDL"), [&](TVLOptionsCnvDlg&) {
        EXPECT_FALSE(text.GroupTDiff->isEnabled());
        text.WithTDiff->click();
        EXPECT_TRUE(text.GroupTDiff->isEnabled());
        EXPECT_TRUE(text.GroupDate->isEnabled());
        text.WithDate->click();
        EXPECT_FALSE(text.GroupDate->isEnabled());
        // No other control depends on another.
        text.CheckBoxFileName->click();
        EXPECT_TRUE(text.GroupFileAuto->isEnabled());
        text.BtnCancel->click();
    });
    TOptionsCnvUsrQdlDlgForm usr;
    usr.fKey = CNV_OptionsKey("USR", "QDL");
    usr.fOnline = true;
    VLTest_OnModal<TVLOptionsCnvDlg>([&](TVLOptionsCnvDlg&) {
        EXPECT_FALSE(usr.RadioName->isVisible());
        EXPECT_FALSE(usr.RadioInput->isVisible());
        usr.BtnCancel->click();
    });
    usr.ShowModal();
    text.fKey = CNV_OptionsKey("TXT", "QDL");
    text.fOnline = true;
    VLTest_OnModal<TVLOptionsCnvDlg>([&](TVLOptionsCnvDlg&) {
        EXPECT_FALSE(text.CheckBoxFileName->isVisible());
        text.BtnCancel->click();
    });
    text.ShowModal();
}

// First use: the record's defaults ("NV", "dd.mm.yy", "hh:nn:ss", blanks shown as
// "Leer") and the suite's export folder, which exists then.
TEST_F(OptionsCnvDlg, FirstUseShowsTheDefaults)
{
    TOptionsCnvTxtQdlDlgForm dlg;
    Show(dlg, CNV_OptionsKey("TXT", "QDL"), [&](TVLOptionsCnvDlg&) {
        EXPECT_EQ(dlg.EditErrText->text(), QStringLiteral("NV"));
        EXPECT_EQ(dlg.EditDateMask->text(), QStringLiteral("dd.mm.yy"));
        EXPECT_EQ(dlg.EditTimeMask->text(), QStringLiteral("hh:nn:ss"));
        EXPECT_EQ(dlg.EditAsciiExt->text(), QStringLiteral("TXT"));
        EXPECT_EQ(dlg.PanelSep->text(), QStringLiteral("Leer"));
        EXPECT_EQ(dlg.EditPath->text(), OPT_DefaultExportPath());
        EXPECT_TRUE(QDir(dlg.EditPath->text()).exists());
        EXPECT_TRUE(dlg.CheckBoxFileName->isChecked());
        EXPECT_TRUE(dlg.AIMode->Button(0)->isChecked());
        VLTest_LookAt(dlg, QStringLiteral("convert"), QStringLiteral("options_txt_qdl_allgemein"));
        for (int p = 1; p < dlg.Pages->count(); ++p) {
            dlg.Pages->setCurrentIndex(p);
            VLTest_LookAt(dlg, QStringLiteral("convert"), QStringLiteral("options_txt_qdl_page%1").arg(p));
        }
        dlg.BtnCancel->click();
    });
    TOptionsCnvUsrQdlDlgForm usr;
    Show(usr, CNV_OptionsKey("USR", "QDL"), [&](TVLOptionsCnvDlg&) {
        EXPECT_TRUE(usr.RadioName->Button(3)->isChecked());
        EXPECT_TRUE(usr.RadioInput->Button(1)->isChecked());
        EXPECT_EQ(usr.EditAsciiExt->text(), QStringLiteral("TXT"));
        VLTest_LookAt(usr, QStringLiteral("convert"), QStringLiteral("options_usr_qdl"));
        usr.BtnCancel->click();
    });
    TOptionsCnvLmxQdlDlgForm lmx;
    Show(lmx, CNV_OptionsKey("LMX", "QDL"), [&](TVLOptionsCnvDlg&) {
        EXPECT_TRUE(lmx.CheckBoxFileName->isChecked());
        EXPECT_FALSE(lmx.CheckBoxTOCSection->isChecked());
        EXPECT_TRUE(lmx.AIMode->Button(0)->isChecked());
        for (int p = 0; p < lmx.Pages->count(); ++p) {
            lmx.Pages->setCurrentIndex(p);
            VLTest_LookAt(lmx, QStringLiteral("convert"), QStringLiteral("options_lmx_qdl_page%1").arg(p));
        }
        lmx.BtnCancel->click();
    });
}

// OK with a folder that does not exist: the question names it as typed; No keeps the
// dialog open and writes nothing; Yes makes it and saves; a folder that cannot be made
// (or none) says so and keeps the dialog open. The folder button takes the picked one.
TEST_F(OptionsCnvDlg, FolderCheckOnOk)
{
    TOptionsCnvHpcQdlDlgForm dlg;
    const QString key = CNV_OptionsKey("HPC", "QDL");
    const QString missing = home.Root() + QStringLiteral("/Neue Messung/Export");
    TVLSettings(key).WriteString("Path", missing);
    messages.Answers = {mrNo, mrYes};
    const QString question = QStringLiteral("Das Verzeichnis\r\n") + missing +
                             QStringLiteral("\r\nexistiert nicht !\r\nVerzeichnis neu anlegen ?");
    Show(dlg, key, [&](TVLOptionsCnvDlg& d) {
        d.BtnOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(TVLSettings(key).ReadBool("FileAuto", false), false);
        d.BtnOK->click();
    });
    ASSERT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(messages.Shown[0].Text, question);
    EXPECT_EQ(messages.Shown[0].Type, mtWarning);
    EXPECT_TRUE(QDir(missing).exists());
    EXPECT_TRUE(TVLSettings(key).ReadBool("FileAuto", false));

    TVLTestHome::WriteFile(home.Root() + QStringLiteral("/blocked"), "a file");
    for (const QString& bad : {home.Root() + QStringLiteral("/blocked/Export"), QString()}) {
        SCOPED_TRACE(qPrintable(bad));
        messages.Shown.clear();
        messages.Answers = {mrYes};
        Show(dlg, key, [&](TVLOptionsCnvDlg& d) {
            d.EditPath->setText(bad);
            d.BtnOK->click();
            EXPECT_TRUE(d.isVisible());
            d.BtnCancel->click();
        });
        ASSERT_EQ(messages.Shown.size(), 2);
        EXPECT_EQ(messages.Shown[1].Text, QStringLiteral("Verzeichnis kann nicht erstellt werden"));
        EXPECT_EQ(TVLSettings(key).ReadString("Path", QString()), missing);
    }

    TVLScriptedPicker picker;
    TVLPickerScope pickerScope(&picker);
    picker.FolderAnswers = {QString(), folder};
    Show(dlg, key, [&](TVLOptionsCnvDlg& d) {
        d.BtnPath->click();
        EXPECT_EQ(d.EditPath->text(), missing);
        d.BtnPath->click();
        EXPECT_EQ(d.EditPath->text(), folder);
        d.BtnOK->click();
    });
    ASSERT_EQ(picker.FolderRequests.size(), 2);
    EXPECT_EQ(picker.FolderRequests[0].Title, QStringLiteral("Zielverzeichnis"));
    EXPECT_EQ(picker.FolderRequests[0].Folder, missing);
    EXPECT_EQ(TVLSettings(key).ReadString("Path", QString()), folder);
}

// The spreadsheet dialogs' mask fields: the probe dialog and the logger viewer's variant
// take a blank in both masks, the manager's logger dialog neither; the file name box is
// worded for each.
TEST_F(OptionsCnvDlg, SpreadsheetMasksAndWording)
{
    struct TRow {
        const char* Name;
        std::unique_ptr<TVLOptionsCnvDlg> Dlg;
        const char* Family;
        QString Date;  // what "dd,.mm x/yyyy" leaves
        QString Time;  // what "hh:nn,ss x" leaves
        QString FileName;
    };
    TRow rows[] = {
        {"probes", std::make_unique<TOptionsCnvXlsQdlDlgForm>(), "QDL", QStringLiteral("dd,.mm /yyyy"),
         QStringLiteral("hh:nn,ss "), QStringLiteral("Dateiname automatisch erzeugen")},
        {"loggers", std::make_unique<TOptionsCnvXlsWdlDlgForm>(), "WDL", QStringLiteral("dd,.mm/yyyy"),
         QStringLiteral("hh:nn,ss"), QStringLiteral("Dateiname autom. erzeugen")},
        {"loggers, viewer", std::make_unique<TOptionsCnvXlsWdlDlgForm>(nullptr, true), "WDL",
         QStringLiteral("dd,.mm /yyyy"), QStringLiteral("hh:nn,ss "), QStringLiteral("Dateiname automatisch erzeugen")},
    };
    for (TRow& r : rows) {
        SCOPED_TRACE(r.Name);
        auto& xls = dynamic_cast<TVLCnvXlsControls&>(*r.Dlg);
        EXPECT_EQ(r.Dlg->CheckBoxFileName->text(), r.FileName);
        Show(*r.Dlg, CNV_OptionsKey("XLS", QLatin1String(r.Family)), [&](TVLOptionsCnvDlg& d) {
            EXPECT_EQ(d.Pages->tabText(d.Pages->currentIndex()), QStringLiteral("&Allgemein"));
            xls.WithDate->setChecked(true);
            xls.WithTime->setChecked(true);
            xls.UpdateTimeGroups();
            xls.EditDateMask->clear();
            QTest::keyClicks(xls.EditDateMask, QStringLiteral("dd,.mm x/yyyy"));
            EXPECT_EQ(xls.EditDateMask->text(), r.Date);
            xls.EditTimeMask->clear();
            QTest::keyClicks(xls.EditTimeMask, QStringLiteral("hh:nn,ss x"));
            EXPECT_EQ(xls.EditTimeMask->text(), r.Time);
            d.BtnCancel->click();
        });
    }
    auto& probe = dynamic_cast<TVLCnvXlsControls&>(*rows[0].Dlg);
    auto& logger = dynamic_cast<TVLCnvXlsControls&>(*rows[1].Dlg);
    EXPECT_NE(probe.TabKRV, nullptr);
    EXPECT_NE(probe.CheckBoxTOCSection, nullptr);
    EXPECT_EQ(logger.TabKRV, nullptr);
    EXPECT_EQ(logger.CheckBoxTOCSection, nullptr);
    EXPECT_EQ(rows[1].Dlg->Pages->tabText(2), QStringLiteral("&Messwerte"));
    EXPECT_EQ(rows[1].Dlg->findChild<QGroupBox*>("PartSen")->title(), QStringLiteral("Andere Sensoren in Sonden"));
}

// The preview: row numbers 1 to 10, consecutive minutes from the current one (seconds
// 00), the date and time columns as their boxes and masks say, then the four values,
// each eight characters with a decimal comma, in an English locale and a German one.
TEST_F(OptionsCnvDlg, SpreadsheetPreview)
{
    TVLClockOverride clock([] { return EncodeDateTime(2026, 12, 27, 7, 31, 45); });
    const QStringList values = {QStringLiteral("123,45  "), QStringLiteral("10,00   "), QStringLiteral("2500,00 "),
                                QStringLiteral("7,00    ")};
    auto rowOf = [](QTableWidget* grid, int r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
        return cells;
    };
    auto expectRow = [&](const QStringList& head, int n) {
        QStringList cells = QStringList{QString::number(n)} + head + values;
        while (cells.size() < 10)
            cells << QString();
        return cells;
    };
    TOptionsCnvXlsQdlDlgForm qdl;
    Show(qdl, CNV_OptionsKey("XLS", "QDL"), [&](TVLOptionsCnvDlg& d) {
        EXPECT_EQ(qdl.Grid->rowCount(), 10);
        EXPECT_EQ(qdl.Grid->columnCount(), 10);
        EXPECT_EQ(qdl.Grid->columnWidth(0), 24);
        EXPECT_EQ(qdl.Grid->rowHeight(0), 16);
        EXPECT_EQ(rowOf(qdl.Grid, 0), expectRow({QStringLiteral("27.12.26 07:31:00")}, 1));
        EXPECT_EQ(rowOf(qdl.Grid, 9), expectRow({QStringLiteral("27.12.26 07:40:00")}, 10));
        for (int p = 0; p < d.Pages->count(); ++p) {
            d.Pages->setCurrentIndex(p);
            VLTest_LookAt(qdl, QStringLiteral("convert"), QStringLiteral("options_xls_qdl_page%1").arg(p));
        }
        d.Pages->setCurrentIndex(0);
        // Both columns off: the values from cell 1; a date with an empty mask: an empty cell.
        qdl.WithDate->click();
        EXPECT_FALSE(qdl.GroupDate->isEnabled());
        EXPECT_EQ(rowOf(qdl.Grid, 0), expectRow({}, 1));
        qdl.WithDate->click();
        qdl.EditDateMask->clear();
        EXPECT_EQ(rowOf(qdl.Grid, 0), expectRow({QString()}, 1));
        qdl.WithTime->click();
        EXPECT_TRUE(qdl.GroupTime->isEnabled());
        EXPECT_EQ(rowOf(qdl.Grid, 2), expectRow({QString(), QStringLiteral("07:33:00")}, 3));
        d.BtnCancel->click();
    });
    TOptionsCnvXlsWdlDlgForm wdl;
    Show(wdl, CNV_OptionsKey("XLS", "WDL"), [&](TVLOptionsCnvDlg& d) {
        EXPECT_EQ(rowOf(wdl.Grid, 1), expectRow({QStringLiteral("27.12.26"), QStringLiteral("07:32:00")}, 2));
        // A temperature unit leaves the preview as drawn, a redox unit redraws it.
        TVLClockOverride later([] { return EncodeDateTime(2026, 12, 27, 9, 5, 0); });
        wdl.BoxTmpUnit->setCurrentIndex(1);
        EXPECT_EQ(wdl.Grid->item(0, 2)->text(), QStringLiteral("07:31:00"));
        wdl.BoxRdxUnit->setCurrentIndex(wdl.BoxRdxUnit->count() - 1);
        EXPECT_EQ(rowOf(wdl.Grid, 0), expectRow({QStringLiteral("27.12.26"), QStringLiteral("09:05:00")}, 1));
        d.Pages->setCurrentIndex(2);
        VLTest_LookAt(wdl, QStringLiteral("convert"), QStringLiteral("options_xls_wdl_messwerte"));
        d.BtnCancel->click();
    });
    const quint32 t = TIME_GetLimnTime(EncodeDateTime(2026, 12, 27, 7, 31, 0));
    const QLocale former;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(OPT_XlsDemoCells(false, {}, false, {}, t).mid(0, 4), values);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TXlsCommaLocale comma;
        EXPECT_EQ(OPT_XlsDemoCells(false, {}, false, {}, t).mid(0, 4), values);
    }
    QLocale::setDefault(former);
}
