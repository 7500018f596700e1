// The export of recordings: which files go out, a zip archive that replaces the old
// one only when it is complete and reports every failure, a second folder export that
// asks before replacing a file that differs and passes over identical ones, and the
// dialog's destinations and caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>

#include "ExportForm.h"
#include "ManagerTestSupport.h"
#include "ManagerVkExport.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "VLTestZip.h"
#include "VLWarnOverwriteDlg.h"

namespace {

// The list expected in the first test shows how these values become file names: 'L', 0x1A2B and 3
// give AL1A2B03.DEV, with four hex digits for the second value and two digits for the third.
const TRealRecording kProbe{'L', 0x1A2B, 3, "MESSFELD NORD", "GWM 12", "BRUNNEN 7", 30, 5};
// The last value is 0 here, and no LP081501.LOG is expected in any list below, so this recording
// adds two files while the other two add three each. The totals of 8 rest on that.
const TRealRecording kCompact{'P', 0x0815, 1, "MESSFELD NORD", "GWM 14", "PEGEL", 25, 0};
// This family splits its six digits differently: 0x123 and 7 become 123 and 007, as in
// AM123007.DEV.
const TRealRecording kLogger{'M', 0x123, 7, "STATION OST", "PEGEL A", "LOGGER 1", 20, 4};

TVLFileListItemVk job(const TRealRecording& r)
{
    TVLFileListItemVk i;
    i.sFileName = RealDeviceName(r);
    i.sRecName = r.Name;
    return i;
}

class Export : public testing::Test {
protected:
    // The recordings are on disk and the paths in env are set before the form is made and given
    // its jobs. A fatal failure here makes googletest skip the test body.
    void SetUp() override
    {
        env.FindAndSetDataPath();
        env.FindAndSetExportPath();
        project = home.Documents() + "/Projekte/Quelle/";
        env.ActiveProject = {"Quelle", project, QString()};
        for (const TRealRecording& r : {kProbe, kCompact, kLogger})
            ASSERT_FALSE(WriteProjectRecording(project, r).isEmpty());
        jobs = {job(kProbe), job(kCompact), job(kLogger)};
        form = std::make_unique<TExportForm>(env);
        form->SetData(jobs);
    }
    // The form goes first, while the message service, the picker and the temporary folder it may
    // use still exist.
    void TearDown() override { form.reset(); }
    QString Box() const { return messages.Shown.isEmpty() ? QString() : messages.Shown.last().Text; }
    // Runs the export in zip mode onto the archive.
    void ExportZip(const QString& archive)
    {
        // The answer is queued before the click that uses it. The radio button also has to be
        // switched first, because BtnDstFile is disabled in folder mode and click() on a disabled
        // button does nothing.
        picker.FileAnswers = {{archive}};
        form->show();
        form->RadioExportToZIP->setChecked(true);
        form->BtnDstFile->click();
        form->BtnExport->click();
    }
    void ExportToFolder(const QString& folder)
    {
        // No radio button is touched, so this relies on the dialog being in folder mode, where
        // BtnDstPath is enabled. It can be called again on the same form, because show() brings
        // back the dialog that a finished export has closed.
        picker.FolderAnswers = {folder};
        form->show();
        form->BtnDstPath->click();
        form->BtnExport->click();
    }

    TVLTestHome home;
    TVLScriptedMessages messages;
    // Each scope is declared after the object it points to. Members are destroyed in reverse
    // order, so the scope ends before its object does.
    TVLMessageServiceScope scope{&messages};
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope{&picker};
    TVLEnv env;
    QString project;
    QList<TVLFileListItemVk> jobs;
    std::unique_ptr<TExportForm> form;
    QTemporaryDir outside;
};

}  // namespace

TEST_F(Export, EachRecordingGivesItsExistingFilesFlatInOrder)
{
    // A device file whose data file was copied in from Windows in small letters.
    QFile::rename(project + "P/P0815/01/DP081501.QDL", project + "P/P0815/01/dp081501.qdl");
    // Each name is checked with the index of its recording in front, so a file given to the wrong
    // recording fails as well as a wrong order.
    const QList<TManagerExportFile> files = ExportFilesOf(jobs, project);
    QStringList names;
    for (const TManagerExportFile& f : files)
        names << QString::number(f.Recording) + ":" + f.Name;
    EXPECT_EQ(names, QStringList({"0:AL1A2B03.DEV", "0:DL1A2B03.QDL", "0:LL1A2B03.LOG", "1:AP081501.DEV",
                                  "1:DP081501.QDL", "2:AM123007.DEV", "2:DM123007.WDL", "2:LM123007.LOG"}));
    // Index 4 is the renamed file, after three files of recording 0 and AP081501.DEV. It goes out
    // under the name in capitals, while Source keeps the spelling on disk, which a case-sensitive
    // file system needs to open it.
    EXPECT_EQ(files[4].Source, project + "P/P0815/01/dp081501.qdl");
}

TEST_F(Export, TheDialogOpensOnTheExportFolderWithItsCaption)
{
    form->show();
    EXPECT_EQ(form->windowTitle(), "Export von 3 Aufzeichnungen");
    EXPECT_TRUE(form->RadioExportToDir->isChecked());
    EXPECT_TRUE(form->BtnDstPath->isEnabled());
    EXPECT_FALSE(form->BtnDstFile->isEnabled());
    EXPECT_EQ(form->MemoPathDST->toPlainText(), env.sPathExport);
    EXPECT_EQ(form->MemoFileDst->toPlainText(), env.sPathExport + "export.zip");
    form->RadioExportToZIP->setChecked(true);
    EXPECT_FALSE(form->BtnDstPath->isEnabled());
    EXPECT_TRUE(form->BtnDstFile->isEnabled());
    // No answer has been queued, so the scripted picker records the request and returns without a
    // choice.
    form->BtnDstFile->click();
    ASSERT_EQ(picker.FileRequests.size(), 1);
    const TVLFileRequest& r = picker.FileRequests[0];
    EXPECT_EQ(r.Title, "Messdaten Export in ZIP Datei");
    EXPECT_EQ(r.FileName, env.sPathExport + "export.zip");
    EXPECT_EQ(r.Filters, QStringList({"ZIP Dateien (*.zip)"}));
    EXPECT_EQ(r.DefaultSuffix, "zip");
    EXPECT_TRUE(r.Save && r.OverwritePrompt);
    EXPECT_EQ(r.AcceptLabel, QString::fromUtf8("&Übernehmen"));
    // Cancelled: the archive shown stays.
    EXPECT_EQ(form->MemoFileDst->toPlainText(), env.sPathExport + "export.zip");
}

TEST_F(Export, WithoutChoosingAFolderTheExportGoesIntoTheExportFolderShown)
{
    form->show();
    form->BtnExport->click();
    EXPECT_EQ(Box(), "Export erfolgreich abgeschlossen.");
    // 3 files of the first recording, 2 of the second and 3 of the third.
    EXPECT_EQ(QDir(env.sPathExport).entryList(QDir::Files).size(), 8);
    EXPECT_FALSE(form->isVisible());
}

// ---- zip: the old archive stays until the new one is complete

class ExportZipOver : public Export {
protected:
    void SetUp() override
    {
        Export::SetUp();
        archive = outside.filePath("ziel/export.zip");
        TVLTestHome::WriteFile(archive, "das alte Archiv");
        old = TVLTestHome::ReadFile(archive);
    }
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after it. Box()
    // allows for that by returning an empty text when no message was shown.
    void ExpectOldArchive()
    {
        EXPECT_EQ(TVLTestHome::ReadFile(archive), old);
        // Hidden files are listed too, so a work file left beside the archive under a name with a
        // leading dot would fail the test.
        EXPECT_EQ(QDir(outside.filePath("ziel")).entryList(QDir::Files | QDir::Hidden), QStringList({"export.zip"}));
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_EQ(messages.Shown[0].Type, mtError);
        EXPECT_TRUE(Box().startsWith("Fehler beim Export.\r\n")) << Box().toStdString();
    }
    QString archive;
    QByteArray old;
};

TEST_F(ExportZipOver, ACompleteArchiveReplacesTheOldOneAndOnlyThenIsSuccessReported)
{
    ExportZip(archive);
    EXPECT_EQ(Box(), "Export erfolgreich abgeschlossen.");
    EXPECT_EQ(messages.Shown.size(), 1);
    // The old content was plain text, so eight readable member names also prove that it is gone.
    EXPECT_EQ(VLTest_ZipNames(archive).size(), 8);
    EXPECT_EQ(form->ProgressBar->maximum(), 100);
}

TEST_F(ExportZipOver, ASourceThatCannotBeReadKeepsTheOldArchiveAndNamesTheFile)
{
    const QString data = project + "L/L1A2B/03/DL1A2B03.QDL";
    // The fault function returns an errno value to make the operation fail, or 0 to let it
    // through. Only this one source fails. It is second in the export order, so the failure does
    // not hit the first file.
    TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) { return op == TVLFileOp::Read && path == data ? EIO : 0; });
    ExportZip(archive);
    ExpectOldArchive();
    EXPECT_TRUE(Box().startsWith("Fehler beim Export.\r\n" + data + "\r\n")) << Box().toStdString();
}

TEST_F(ExportZipOver, AReadOnlyFolderKeepsTheOldArchive)
{
    TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
        // The prefix covers every path in the target folder, whatever name the export opens there.
        // The message must still name the archive the user chose.
        return op == TVLFileOp::Open && path.startsWith(outside.filePath("ziel")) ? EROFS : 0;
    });
    ExportZip(archive);
    ExpectOldArchive();
    EXPECT_TRUE(Box().startsWith("Fehler beim Export.\r\n" + archive)) << Box().toStdString();
}

TEST_F(ExportZipOver, AFailingRenameKeepsTheOldArchive)
{
    // Reading and writing succeed, so the run gets as far as putting the new archive in place. The
    // helper then checks that the finished but unplaced archive was cleared away too.
    TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Rename ? EIO : 0; });
    ExportZip(archive);
    ExpectOldArchive();
}

// ---- folders: the second export asks

class ExportFolderAgain : public Export {
protected:
    void SetUp() override
    {
        Export::SetUp();
        folder = outside.filePath("Austausch/Messdaten");
        ExportToFolder(folder);  // the folder is created with its parents
        ASSERT_EQ(Box(), "Export erfolgreich abgeschlossen.");
        // Clearing the success message of the first export lets the tests judge the second one by
        // its own messages alone.
        messages.Shown.clear();
        // The snapshot is taken before the four files are changed, so it holds the exported
        // contents that a replaced file must get back.
        first = TVLTestHome::FilesBelow(folder);
        ASSERT_EQ(first.size(), 8);
        // Four files now differ from the project's; the other four are the same.
        for (const char* f : {"AL1A2B03.DEV", "LL1A2B03.LOG", "DP081501.QDL", "DM123007.WDL"})
            TVLTestHome::WriteFile(folder + "/" + f, "geaendert");
    }
    // Queues the answers of the overwrite question, and records what it asked about.
    void Answer(QList<int> answers)
    {
        // One handler is queued per answer, and each serves one dialog. 6 presses yes, 12 all, 7
        // no, and other values, such as the 2 used below, cancel.
        for (int a : answers)
            VLTest_OnModal<TVLWarnOverwriteDlgForm>([this, a](TVLWarnOverwriteDlgForm& d) {
                // The name is noted before the click, which may close the dialog.
                asked << QFileInfo(d.LabelDst->text()).fileName();
                QPushButton* b = a == 6 ? d.BtnYes : a == 12 ? d.BtnAll : a == 7 ? d.BtnNo : d.BtnCancel;
                b->click();
            });
    }
    QByteArray In(const char* name) const { return TVLTestHome::ReadFile(folder + "/" + name); }
    QString folder;
    QMap<QString, QByteArray> first;
    QStringList asked;
};

TEST_F(ExportFolderAgain, OnlyFilesThatDifferAreAskedForYesNoAndAll)
{
    Answer({6, 7, 12});
    ExportToFolder(folder);
    EXPECT_EQ(asked, QStringList({"AL1A2B03.DEV", "LL1A2B03.LOG", "DP081501.QDL"}));
    EXPECT_EQ(In("AL1A2B03.DEV"), first.value("AL1A2B03.DEV"));  // Ja
    EXPECT_EQ(In("LL1A2B03.LOG"), "geaendert");                   // Nein
    EXPECT_EQ(In("DP081501.QDL"), first.value("DP081501.QDL"));  // Alle
    EXPECT_EQ(In("DM123007.WDL"), first.value("DM123007.WDL"));  // no more questions
    EXPECT_EQ(Box(), "Export erfolgreich abgeschlossen.");
    // The counts add up to the 8 files: 4 were never changed, LL1A2B03.LOG was kept, and
    // AL1A2B03.DEV, DP081501.QDL and DM123007.WDL were copied, the last without a question of its
    // own.
    EXPECT_EQ(form->LastResult.Identical, 4);
    EXPECT_EQ(form->LastResult.Kept, 1);
    EXPECT_EQ(form->LastResult.Copied, 3);
}

TEST_F(ExportFolderAgain, AbbruchKeepsWhatWasCopiedAndReportsNoSuccess)
{
    Answer({6, 2});
    ExportToFolder(folder);
    EXPECT_EQ(asked, QStringList({"AL1A2B03.DEV", "LL1A2B03.LOG"}));
    EXPECT_EQ(In("AL1A2B03.DEV"), first.value("AL1A2B03.DEV"));
    EXPECT_EQ(In("LL1A2B03.LOG"), "geaendert");
    // The two files after the cancelled question were never reached, so they keep the changed
    // text.
    EXPECT_EQ(In("DP081501.QDL"), "geaendert");
    EXPECT_EQ(In("DM123007.WDL"), "geaendert");
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_EQ(form->LastResult.End, TExportEnd::Cancelled);
}

TEST_F(Export, AFolderThatCannotBeCreatedIsAnErrorAndNothingIsCopied)
{
    const QString folder = outside.filePath("gesperrt/ziel");
    // Every attempt to create a folder fails, so the missing parent "gesperrt" cannot be made
    // either.
    TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::MakeDir ? EACCES : 0; });
    ExportToFolder(folder);
    EXPECT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(Box().startsWith("Fehler beim Export.\r\n" + folder)) << Box().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(Export, AFileThatCannotBeWrittenIsNamedAndTheRestIsNotReportedAsDone)
{
    const QString folder = outside.filePath("ziel");
    TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
        // The data is written under a name with a leading dot in the target folder, so the fault
        // has to match that name. The message gives the final name instead.
        return op == TVLFileOp::Write && path.startsWith(folder + "/.DM123007") ? ENOSPC : 0;
    });
    ExportToFolder(folder);
    EXPECT_EQ(Box(), "Fehler beim Export.\r\n" + folder + "/DM123007.WDL");
    EXPECT_FALSE(QFileInfo::exists(folder + "/DM123007.WDL"));
    // AM123007.DEV comes just before the failing file in the export order, and a later failure
    // does not take it back.
    EXPECT_TRUE(QFileInfo::exists(folder + "/AM123007.DEV"));
}
