// Deleting recordings from the main window: two questions per recording, Cancel and No
// pass on to the next, a recording without its folder loses its device file, one that
// cannot be deleted is reported and the next follows, and the list is rebuilt in every
// case.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <cerrno>

#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVk.h"
#include "ManagerVkErase.h"
#include "ManagerVkGrid.h"
#include "VLFileIO.h"
#include "VLMessageService.h"
#include "VLTestHome.h"

namespace {

// The tests compare the files on disk, the messages shown and the number of list rebuilds. The
// entries of devices count from 0 while the names count from 1, so devices[0] belongs to "AUFZ 1".
class Erase : public testing::Test {
protected:
    void SetUp() override
    {
        project = MakeActiveProject(home.Documents(), "Brunnen");
        for (int n = 1; n <= 3; ++n) {
            TTestRecording r;
            // Serials 0x101 to 0x103 differ, so the recordings do not share a device file.
            r.Serial = 0x100 + n;
            r.Field = "FELD";
            r.Point = "GWM " + QByteArray::number(n);
            r.Name = "AUFZ " + QByteArray::number(n);
            r.Records = 5;
            r.First = 900000000;
            devices << WriteTestRecording(project, r);
        }
        form = MakeTestForm(TVLCommandLine(QStringList()));
        form->show();
        // The list is read before the spy is attached, so this first rebuild is not counted and a
        // later count of 1 comes from the deletion alone.
        form->RefreshExecute();
        ASSERT_EQ(form->Core().ListOfView.size(), 3);
        rebuilt = std::make_unique<QSignalSpy>(&form->Core(), &TManagerVk::ListRebuilt);
    }
    void CheckAll()
    {
        for (int row = 0; row < 3; ++row)
            form->GridModel->SetChecked(row, true);
    }
    bool Exists(int n) const { return QFileInfo::exists(devices[n]); }
    // The data folder "01" lies beside the device file. The two are checked separately because a
    // recording can have lost one and still have the other.
    bool FolderExists(int n) const { return QFileInfo::exists(QFileInfo(devices[n]).path() + "/01"); }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    QString project;
    QStringList devices;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<QSignalSpy> rebuilt;
};

}  // namespace

TEST_F(Erase, CancelForTheSecondOfThreeDeletesTheFirstAndTheThird)
{
    CheckAll();
    // The answers are used up in the order of the questions: two for the first recording, one for
    // the second, whose Cancel drops its second question, and two for the third. That makes the
    // five messages expected below.
    messages.Answers = {mrYes, mrYes, mrCancel, mrYes, mrYes};
    form->EraseNExecute();
    EXPECT_FALSE(Exists(0));
    EXPECT_FALSE(FolderExists(0));
    EXPECT_TRUE(Exists(1));
    EXPECT_TRUE(FolderExists(1));
    EXPECT_FALSE(Exists(2));
    ASSERT_EQ(messages.Shown.size(), 5);
    EXPECT_EQ(messages.Shown[0].Text,
              QString::fromUtf8("Die Daten der Aufzeichnung AUFZ 1 von\r\nMessstelle GWM 1 im Messfeld FELD werden "
                                "gelöscht.\r\n\r\nWollen Sie die Daten jetzt löschen ?"));
    EXPECT_EQ(messages.Shown[0].Type, mtConfirmation);
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgDlgButtons({mbYes, mbNo, mbCancel}));
    EXPECT_EQ(messages.Shown[1].Text,
              QString::fromUtf8("Die Daten der Aufzeichnung\r\nAUFZ 1\r\nwerden vollständig gelöscht und das "
                                "aktive\r\nFenster geschlossen. Gelöschte Daten\r\nkönnen nicht wieder hergestellt "
                                "werden !\r\n\r\nWollen Sie die Daten wirklich löschen ?"));
    EXPECT_EQ(messages.Shown[1].Type, mtWarning);
    // One rebuild follows the whole run, not one for each deleted recording.
    EXPECT_EQ(rebuilt->count(), 1);
    ASSERT_EQ(form->Core().ListOfView.size(), 1);
    EXPECT_EQ(form->iActualNumOfCheckedRows(), 0);
    const QString log = QString::fromUtf8(TVLTestHome::ReadFile(form->Core().LOG.GetFullPath()));
    EXPECT_TRUE(log.contains("Recording deleted: " + devices[0])) << log.toStdString();
}

TEST_F(Erase, NoAtTheSecondQuestionKeepsTheFilesAndTheListIsRebuiltAllTheSame)
{
    // The right click sets the row that EraseExecute works on. The checked rows play no part in
    // this path.
    form->GRIDRightClickCell(2, 3);
    messages.Answers = {mrYes, mrNo};
    form->EraseExecute();
    EXPECT_EQ(messages.Shown.size(), 2);
    EXPECT_TRUE(Exists(1));
    EXPECT_TRUE(FolderExists(1));
    // The rebuild comes although nothing was deleted, and it leaves iActualRow at -1, meaning no
    // row. The next call of EraseExecute relies on that to return without a question.
    EXPECT_EQ(rebuilt->count(), 1);
    EXPECT_EQ(form->iActualRow, -1);
    // Without a row under the pop-up menu nothing is asked.
    form->EraseExecute();
    EXPECT_EQ(messages.Shown.size(), 2);
    // Without checked rows neither.
    form->EraseNExecute();
    EXPECT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(rebuilt->count(), 1);
}

TEST_F(Erase, ARecordingWithoutItsFolderLosesItsDeviceFile)
{
    // The folder goes after the list was read, so the grid still shows the recording and the
    // deletion meets the missing folder itself.
    ASSERT_EQ(VL_RemoveTree(QFileInfo(devices[0]).path() + "/01"), 0);
    // Grid rows count from 1 here, unlike those of SetChecked: row 1 is devices[0].
    form->GRIDRightClickCell(1, 1);
    messages.Answers = {mrYes, mrYes};
    form->EraseExecute();
    EXPECT_FALSE(Exists(0));
    EXPECT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(form->Core().ListOfView.size(), 2);
}

TEST_F(Erase, ARecordingThatCannotBeDeletedIsReportedAndTheNextFollows)
{
    const QString stuck = QFileInfo(devices[1]).path() + "/01";
    // Only removals below the second recording's data folder fail, with EACCES. A result of 0 lets
    // other operations through, so the first and third recordings are deleted normally. The fault
    // lasts until the scope ends with the test.
    TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
        return op == TVLFileOp::Remove && path.startsWith(stuck) ? EACCES : 0;
    });
    CheckAll();
    // The mrOk in the middle answers the error report on the second recording. With two questions
    // for each of three recordings this makes 3 * 2 + 1 = 7 messages, and the report is the fifth,
    // Shown[4].
    messages.Answers = {mrYes, mrYes, mrYes, mrYes, mrOk, mrYes, mrYes};
    form->EraseNExecute();
    EXPECT_FALSE(Exists(0));
    // The device file outlives the failed removal of its folder, so the rebuilt list still finds
    // this recording: 3 - 2 = 1 entry.
    EXPECT_TRUE(Exists(1));
    EXPECT_FALSE(Exists(2));
    ASSERT_EQ(messages.Shown.size(), 7);
    EXPECT_EQ(messages.Shown[4].Text, QString::fromUtf8("Die Aufzeichnung AUFZ 2 konnte nicht gelöscht werden."));
    EXPECT_EQ(messages.Shown[4].Type, mtError);
    EXPECT_EQ(rebuilt->count(), 1);
    EXPECT_EQ(form->Core().ListOfView.size(), 1);
}
