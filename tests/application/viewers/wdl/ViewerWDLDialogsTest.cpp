// The WDL viewer's element dialogs: the wizard's lists of recorded channels, its page
// flow and the element it makes; the options dialog's width and symbol mapping.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "OptionsGrpDlg.h"
#include "SelectGraphDlg.h"
#include "VLGraphDecl.h"
#include "ViewerWDLFixture.h"
#include "VLColorPickerButton.h"
#include "VLTestTextFit.h"

TEST_F(ViewerWDLTest, TheWizardListsRecordedChannelsAndMakesTheElement)
{
    TVLTarget_WDLV2 w;
    Build(w, {{2, 1}, 3, 2});
    // Only analog inputs 0 and 2 are recorded; the second port's probe records nothing.
    w.READ.iMaskAI = 0b101;
    w.READ.iMaskPB = 0b01;
    w.AssignRecStatusToSen();
    w.PB[0].READ.GOKUnit = 0;
    TSelectGraphDlgForm d(w);
    // Shown as the program shows it, so the picture has the dialog's own size.
    d.show();
    VLTest_LookAt(d, QStringLiteral("viewer_wdl"), QStringLiteral("dialog_select_graph_0"));
    EXPECT_EQ(d.ColorPicker->DefaultText(), QStringLiteral("Standardfarben"));
    EXPECT_EQ(d.ColorPicker->CustomText(), QStringLiteral("weitere Farben"));
    EXPECT_TRUE(d.RadioAI->isChecked());
    EXPECT_FALSE(d.BtnPrev->isEnabled());
    EXPECT_FALSE(d.BtnOK->isVisibleTo(&d));
    ASSERT_EQ(d.ListBoxAI->count(), 2);
    EXPECT_TRUE(d.ListBoxAI->item(0)->text().startsWith("(1) "));
    EXPECT_TRUE(d.ListBoxAI->item(1)->text().startsWith("(3) "));

    // The probe first: a pressure channel without ground level offers no depth below it.
    d.RadioPB->setChecked(true);
    d.BtnNextClick();
    ASSERT_EQ(d.Pages->currentIndex(), TSelectGraphDlgForm::pgPB);
    EXPECT_EQ(d.ListBoxPBSen->count(), 2);
    VLTest_LookAt(d, QStringLiteral("viewer_wdl"), QStringLiteral("dialog_select_graph_1"));
    d.ListBoxPBi8144->setCurrentRow(1);
    EXPECT_EQ(d.ListBoxPBSen->count(), 0);
    EXPECT_FALSE(d.BtnNext->isEnabled()) << "a port without recorded channels";
    d.ListBoxPBi8144->setCurrentRow(0);
    EXPECT_TRUE(d.BtnNext->isEnabled());
    d.BtnNextClick();
    ASSERT_EQ(d.Pages->currentIndex(), TSelectGraphDlgForm::pgOptions);
    VLTest_LookAt(d, QStringLiteral("viewer_wdl"), QStringLiteral("dialog_select_graph_2"));
    QStringList modes;
    for (int i = 0; i < d.ComboBoxMode->count(); ++i)
        modes << d.ComboBoxMode->itemText(i);
    EXPECT_EQ(modes, QStringList({QString::fromUtf8("Pegel über Sensor"), QString::fromUtf8("Abstich über ROK"),
                                  QString::fromUtf8("Pegel über NN")}));
    // The third entry is level above datum, not depth below ground.
    d.ComboBoxMode->setCurrentIndex(2);
    d.GetData();
    EXPECT_EQ(d.Data.iGroup, WDL_GROUP_PB);
    EXPECT_EQ(d.Data.iGroupSubIdx, 0);
    EXPECT_EQ(d.Data.iModeID, MODE_ID_NN);
    EXPECT_EQ(d.Data.iLineID, 1) << "the first width entry";
    EXPECT_EQ(d.Data.iDotID, 1);
    EXPECT_EQ(d.Data.iOptions, GRAPH_OPT_LINES | GRAPH_OPT_CHECKED);

    // Without its depth below top of casing (the channel's parameters) only the plain
    // level is offered.
    w.PB[0].SEN[0].READ.bParamExist = false;
    d.BtnPrevClick();
    d.BtnNextClick();
    EXPECT_EQ(d.ComboBoxMode->count(), 1);

    // Then an analog input: no mode, unit or channel of a probe stays behind.
    d.FormShow();
    d.RadioAI->setChecked(true);
    d.BtnNextClick();
    d.ListBoxAI->setCurrentRow(1);
    d.BtnNextClick();
    EXPECT_FALSE(d.ComboBoxMode->isVisibleTo(&d));
    // Single pixels are always joined.
    d.CheckBoxLines->setChecked(false);
    d.RadioGroupDots->button(0)->setChecked(true);
    d.GetData();
    EXPECT_EQ(d.Data.iGroup, WDL_GROUP_AI);
    EXPECT_EQ(d.Data.iGroupIdx, 2);
    EXPECT_EQ(d.Data.iGroupSubIdx, -1);
    EXPECT_EQ(d.Data.iModeID, 0);
    EXPECT_EQ(d.Data.iUnitID, 0);
    EXPECT_EQ(d.Data.iOptions, GRAPH_OPT_LINES | GRAPH_OPT_CHECKED);
    d.RadioGroupDots->button(2)->setChecked(true);
    d.GetData();
    EXPECT_EQ(d.Data.iOptions, GRAPH_OPT_CHECKED);
    EXPECT_EQ(d.Data.iDotID, 3);
}

TEST_F(ViewerWDLTest, TheOptionsDialogKeepsWidthChannelAndCheckMark)
{
    TOptionsGrpDlgForm d;
    EXPECT_EQ(d.ColorPicker->DefaultText(), QStringLiteral("Standardfarben"));
    EXPECT_EQ(d.ColorPicker->CustomText(), QStringLiteral("weitere Farben"));
    TVLGraphElemWDL e;
    e.iGroup = WDL_GROUP_PB;
    e.iGroupIdx = 1;
    e.iGroupSubIdx = 2;
    e.iModeID = MODE_ID_ABSTICH_ROK;
    e.iUnitID = 7;
    e.iColor = 0x00FF00;
    e.iLineID = 1;
    e.iDotID = 1;
    e.iOptions = GRAPH_OPT_CHECKED;
    d.Data = e;
    d.FormShow();
    EXPECT_EQ(d.ComboBoxWidth->currentIndex(), 1) << "width 1 is the second entry";
    EXPECT_EQ(d.RadioGroupDots->checkedId(), 0);
    d.GetData();
    // "&1) Pixel" joins the points whatever the box says.
    EXPECT_EQ(d.Data.iOptions, GRAPH_OPT_CHECKED | GRAPH_OPT_LINES);
    EXPECT_EQ(d.Data.iLineID, 1);
    EXPECT_EQ(d.Data.iColor, 0x00FF00);
    EXPECT_EQ(d.Data.iGroupSubIdx, 2);
    EXPECT_EQ(d.Data.iModeID, MODE_ID_ABSTICH_ROK);
    EXPECT_EQ(d.Data.iUnitID, 7);

    d.Data = e;
    d.Data.iDotID = 10;
    d.Data.iOptions = GRAPH_OPT_BIGSYM;
    d.FormShow();
    EXPECT_EQ(d.RadioGroupDots->checkedId(), 9);
    EXPECT_TRUE(d.CheckBoxBigSym->isChecked());
    d.CheckBoxLines->setChecked(false);
    d.GetData();
    EXPECT_EQ(d.Data.iDotID, 10);
    EXPECT_EQ(d.Data.iOptions, GRAPH_OPT_BIGSYM);
    // Cancel leaves Data as the caller filled it.
    d.Data = e;
    d.show();
    d.reject();
    EXPECT_EQ(d.Data, e);
}
