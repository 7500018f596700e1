// The table options dialog of both families: record, controls and stored values agree
// for every field; what the controls cannot show is stored as they show it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "VLDecl.h"
#include "VLSetOfPrb.h"
#include "VLSettings.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "ViewerOptionsTabDlg.h"
#include <gtest/gtest.h>

namespace {

// A record whose every field differs from its default and from its neighbours.
template <class R>
void FillCommon(R& r)
{
    // These fields exist in both families' records, so one template serves both. The fields only
    // one family has are set by the test that uses them.
    r.WithIndex = true;
    r.WithDate = false;
    r.WithTime = true;
    r.DateFormat = QStringLiteral("yyyy/mm/dd");
    r.TimeFormat = QStringLiteral("hh.nn");
    r.WithTimeDiff = true;
    r.WithTimeOffs = false;
    // Unit fields hold unit ids, not list positions. The second entry of the time difference list,
    // for example, is stored as 246 further down.
    r.TimeDiffUnit = 247;
    r.TimeDiffPrec = 1;
    r.TimeOffsUnit = 248;
    r.TimeOffsPrec = 2;
    // The mode value is not the button id either: 3 checks button 2, and a later test shows that 1
    // checks button 0.
    r.PrsMode = 3;
    // Lengths count up from 11 and decimals from 4, one step per quantity, so two rows whose
    // controls were swapped give a mismatch instead of passing by chance.
    r.PrsLen = 11;
    r.PrsPrec = 4;
    r.TmpLen = 12;
    r.TmpPrec = 5;
    r.CndLen = 13;
    r.CndPrec = 6;
    r.PhvLen = 14;
    r.PhvPrec = 7;
    r.RdxLen = 15;
    r.RdxPrec = 8;
}

bool SameQDL(const TVLOptTabQDL& a, const TVLOptTabQDL& b)
{
    // std::tie builds tuples of references and compares them element by element without copying.
    // Both lists must name the same fields in the same order, and a new record field has to be
    // added to both or it goes unchecked. A false result does not tell which field differed.
    return std::tie(a.WithIndex, a.WithDate, a.WithTime, a.DateFormat, a.TimeFormat, a.WithTimeDiff, a.WithTimeOffs,
                    a.TimeDiffUnit, a.TimeDiffPrec, a.TimeOffsUnit, a.TimeOffsPrec, a.PrsUnit, a.PrsMode, a.PrsLen,
                    a.PrsPrec, a.TmpUnit, a.TmpLen, a.TmpPrec, a.CndUnit, a.CndLen, a.CndPrec, a.PhvUnit, a.PhvLen,
                    a.PhvPrec, a.RdxUnit, a.RdxLen, a.RdxPrec, a.ADIUnit, a.ADILen, a.ADIPrec, a.ADVUnit, a.ADVLen,
                    a.ADVPrec, a.KRVLen, a.KRVPrec) ==
           std::tie(b.WithIndex, b.WithDate, b.WithTime, b.DateFormat, b.TimeFormat, b.WithTimeDiff, b.WithTimeOffs,
                    b.TimeDiffUnit, b.TimeDiffPrec, b.TimeOffsUnit, b.TimeOffsPrec, b.PrsUnit, b.PrsMode, b.PrsLen,
                    b.PrsPrec, b.TmpUnit, b.TmpLen, b.TmpPrec, b.CndUnit, b.CndLen, b.CndPrec, b.PhvUnit, b.PhvLen,
                    b.PhvPrec, b.RdxUnit, b.RdxLen, b.RdxPrec, b.ADIUnit, b.ADILen, b.ADIPrec, b.ADVUnit, b.ADVLen,
                    b.ADVPrec, b.KRVLen, b.KRVPrec);
}

bool SameWDL(const TVLOptTab_WDLV2& a, const TVLOptTab_WDLV2& b)
{
    // This list ends with the logger's own AI and DI fields in place of the ADI, ADV and KRV ones.
    // The Rdx fields that FillCommon also sets are not listed, so the result speaks only for the
    // fields named here.
    return std::tie(a.WithIndex, a.WithDate, a.WithTime, a.DateFormat, a.TimeFormat, a.WithTimeDiff, a.WithTimeOffs,
                    a.TimeDiffUnit, a.TimeDiffPrec, a.TimeOffsUnit, a.TimeOffsPrec, a.PrsUnit, a.PrsMode, a.PrsLen,
                    a.PrsPrec, a.TmpUnit, a.TmpLen, a.TmpPrec, a.CndUnit, a.CndLen, a.CndPrec, a.PhvUnit, a.PhvLen,
                    a.PhvPrec, a.AILen, a.AIPrec, a.DILen, a.DIVal) ==
           std::tie(b.WithIndex, b.WithDate, b.WithTime, b.DateFormat, b.TimeFormat, b.WithTimeDiff, b.WithTimeOffs,
                    b.TimeDiffUnit, b.TimeDiffPrec, b.TimeOffsUnit, b.TimeOffsPrec, b.PrsUnit, b.PrsMode, b.PrsLen,
                    b.PrsPrec, b.TmpUnit, b.TmpLen, b.TmpPrec, b.CndUnit, b.CndLen, b.CndPrec, b.PhvUnit, b.PhvLen,
                    b.PhvPrec, b.AILen, b.AIPrec, b.DILen, b.DIVal);
}

// Units the lists hold at a position other than the first.
template <class R>
void PickUnits(R& r, const TViewerOptionsTabDlgForm& d)
{
    // Takes index 1 when the box has at least two entries and falls back to index 0 for a
    // single-entry list. A unit in first place could not be told from a box that was never set.
    // The box is looked up by object name, so the names below must match the form.
    const auto second = [&](const char* box, quint8 kind) {
        return d.Box(QLatin1String(box))->count() > 1 ? SET_UnitIDOfSensor(kind, 1) : SET_UnitIDOfSensor(kind, 0);
    };
    r.PrsUnit = second("BoxPrsUnit", SENSOR_ID_PRS);
    r.TmpUnit = second("BoxTmpUnit", SENSOR_ID_TMP);
    r.CndUnit = second("BoxCndUnit", SENSOR_ID_CND);
    r.PhvUnit = second("BoxPhvUnit", SENSOR_ID_PHV);
    r.RdxUnit = second("BoxRdxUnit", SENSOR_ID_RDX);
}

}  // namespace

TEST(ViewerOptionsTabDlg, EveryFieldGoesThroughControlsAndStoreUnchanged)
{
    // Declared ahead of the dialogs, so it exists before they are built and is destroyed after
    // them.
    TVLTestHome home;
    {
        TViewerOptionsTabDlgForm d(TViewerFamily::QDL);
        TVLOptTabQDL r{};
        // The defaults go in first and the test values over them, so no field is left merely
        // zeroed.
        SetDefaults(r);
        FillCommon(r);
        PickUnits(r, d);
        // Both input units use index 0, unlike the units from PickUnits, so for these two the
        // first list entry is the expected one.
        r.ADIUnit = SET_UnitIDOfSensor(SENSOR_ID_ADC_020MA, 0);
        r.ADVUnit = SET_UnitIDOfSensor(SENSOR_ID_ADC_05V, 0);
        r.ADILen = 16;
        r.ADIPrec = 9;
        r.ADVLen = 17;
        r.ADVPrec = 10;
        r.KRVLen = 18;
        r.KRVPrec = 3;
        d.DataQDL = r;
        d.SetData();
        EXPECT_EQ(d.PrsMode->checkedId(), 2);
        // Blanks the record between the two directions. Without this, GetData could do nothing and
        // the comparison would still pass on the values put in above.
        d.DataQDL = TVLOptTabQDL{};
        d.GetData();
        EXPECT_TRUE(SameQDL(d.DataQDL, r));
        ASSERT_TRUE(d.SaveToRegistry());
        // Starts zeroed, not from SetDefaults, so the non-zero values that match below must have
        // come from the store.
        TVLOptTabQDL stored{};
        LoadFromRegistry(d.Key(), stored);
        EXPECT_TRUE(SameQDL(stored, r));
        EXPECT_EQ(d.Key(), "SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\TAB\\QDL");
        EXPECT_FALSE(d.Spin("EditAILen")) << "the inputs' page is the logger family's";
    }
    {
        TViewerOptionsTabDlgForm d(TViewerFamily::WDL);
        TVLOptTab_WDLV2 r{};
        SetDefaults(r);
        FillCommon(r);
        PickUnits(r, d);
        r.AILen = 19;
        r.AIPrec = 2;
        r.DILen = 4;
        // Inverts whatever SetDefaults chose, so the field differs from its default without naming
        // it. This needs the SetDefaults call above.
        r.DIVal = !r.DIVal;
        d.DataWDL = r;
        d.SetData();
        d.DataWDL = TVLOptTab_WDLV2{};
        d.GetData();
        EXPECT_TRUE(SameWDL(d.DataWDL, r));
        ASSERT_TRUE(d.SaveToRegistry());
        TVLOptTab_WDLV2 stored{};
        LoadFromRegistry(d.Key(), stored);
        EXPECT_TRUE(SameWDL(stored, r));
        EXPECT_FALSE(d.Spin("EditKRVLen")) << "the Korvan rows are the probe family's";
    }
}

TEST(ViewerOptionsTabDlg, WhatTheControlsCannotShowIsStoredAsShown)
{
    TVLTestHome home;
    for (TViewerFamily family : {TViewerFamily::QDL, TViewerFamily::WDL}) {
        TViewerOptionsTabDlgForm d(family);
        // Fills the records with valid values first, so that the mode set next is the one
        // deliberate oddity.
        d.SetDefaults();
        // A relative level mode has no choice: it shows and saves as the first.
        if (family == TViewerFamily::QDL)
            d.DataQDL.PrsMode = 1;
        else
            d.DataWDL.PrsMode = 1;
        d.SetData();
        EXPECT_EQ(d.PrsMode->checkedId(), 0);
        // Selects by position: index 1 is the entry whose id 246 is expected in the store below.
        d.Box("UnitTimeDiff")->setCurrentIndex(1);
        // The arrows' range holds typed values too: no byte field wraps.
        d.Spin("EditPrsLen")->setValue(300);
        // GetData is not called here, so saving has to read the controls itself. The mode, unit
        // and length checked below were changed or corrected only there.
        ASSERT_TRUE(d.SaveToRegistry());
        // Reads the raw values instead of loading a record. The fallback of -1 tells a missing
        // value from a stored 0.
        const TVLSettings s(d.Key());
        EXPECT_EQ(s.ReadInteger("PrsMode", -1), 0);
        EXPECT_EQ(s.ReadInteger("TimeDiffUnit", -1), 246) << "Minuten";
        // QSpinBox limits 300 to its maximum of 100. Cut down to a byte, 300 would have become 44.
        EXPECT_EQ(s.ReadInteger("PrsLen", -1), 100);
    }
}

TEST(ViewerOptionsTabDlg, OkStoresCancelLeavesTheStoreAlone)
{
    TVLTestHome home;
    TViewerOptionsTabDlgForm d(TViewerFamily::QDL);
    // The handler must be registered before Execute, which does not return until the dialog is
    // closed. The handler is what closes it.
    VLTest_OnModal<TViewerOptionsTabDlgForm>([](TViewerOptionsTabDlgForm& dlg) {
        EXPECT_EQ(dlg.CnvPages->currentIndex(), 0);
        dlg.Check("WithDate")->setChecked(false);
        // Clearing the box disables the group, yet setText still works on a disabled edit. That is
        // how the mask gets its new text below.
        EXPECT_FALSE(dlg.GroupDate->isEnabled());
        dlg.EditDateMask->setText("dd/mm");
        dlg.BtnOK->click();
    });
    EXPECT_EQ(d.Execute(), QDialog::Accepted);
    TVLOptTabQDL stored{};
    SetDefaults(stored);
    LoadFromRegistry(d.Key(), stored);
    EXPECT_FALSE(stored.WithDate);
    EXPECT_EQ(stored.DateFormat, "dd/mm") << "a greyed mask is stored as it stands";
    // Keeps the whole settings file as bytes, so a write of any value during the cancelled run
    // would show, not just one of the two edited fields.
    const QByteArray before = TVLTestHome::ReadFile(home.SettingsFile());
    // The same dialog object runs a second time. Both edits are made so that Cancel has something
    // to discard.
    VLTest_OnModal<TViewerOptionsTabDlgForm>([](TViewerOptionsTabDlgForm& dlg) {
        EXPECT_FALSE(dlg.Check("WithDate")->isChecked()) << "the stored value is shown again";
        dlg.Check("WithDate")->setChecked(true);
        dlg.Spin("EditTmpLen")->setValue(42);
        dlg.BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(), QDialog::Rejected);
    EXPECT_EQ(TVLTestHome::ReadFile(home.SettingsFile()), before);
}

TEST(ViewerOptionsTabDlg, PagesOfBothFamiliesAsPictures)
{
    TVLTestHome home;
    for (TViewerFamily family : {TViewerFamily::QDL, TViewerFamily::WDL}) {
        TViewerOptionsTabDlgForm d(family);
        // The dialog is shown without Execute, so the test calls FormShow itself before rendering.
        d.FormShow();
        d.show();
        const QString tag = family == TViewerFamily::QDL ? QStringLiteral("qdl") : QStringLiteral("wdl");
        // Pages are counted at run time because the families differ in theirs. The names carry
        // family and page index, as in options_tab_qdl_0. Nothing is compared here; the pictures
        // are for viewing.
        for (int p = 0; p < d.CnvPages->count(); ++p) {
            d.CnvPages->setCurrentIndex(p);
            VLTest_SaveArtefact(VLTest_Render(d), QStringLiteral("options_tab_%1_%2").arg(tag).arg(p));
        }
        d.hide();
    }
}
