// The format editor's file handling and closing: a new format refused under a taken
// file name, bound to the one chosen next and saved there again without asking; "OK"
// without a name; the three answers to the unsaved-changes question; a file that cannot
// be written; formats read and written again through the format-file service, including
// one written by someone else with absurd counts; and the preview tab as a picture.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "CnvEditDlg.h"
#include "VLCnvElem.h"
#include "VLCnvIniFile.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLTestHome.h"
#include "VLTestImages.h"

namespace {

// An empty output counts as omitted and falls back to the text, so make(CNV_TEXT, "Kopf") is
// listed as "Kopf". The fields not set here keep the defaults of TCnvElem.
TCnvElem make(int type, const QString& text = QString(), const QString& output = QString())
{
    TCnvElem e;
    e.iType = type;
    e.sText = text;
    e.sOutput = output.isEmpty() ? text : output;
    return e;
}

// Googletest builds a new fixture for each test, so bound file names, scripted answers and written
// files do not carry over from one test to the next.
class CnvEditDlg : public testing::Test {
protected:
    void SetUp() override
    {
        // The dialog is already constructed as a member when this runs, so its folder has to be
        // handed over here. The save dialog later starts in dlg.Path, which the first test
        // compares with this folder.
        folder = home.Documents() + "/setup/";
        QDir().mkpath(folder);
        dlg.Path = folder;
    }

    // A format file with one header line and a record line, written by the service.
    QString WriteFormat(const QString& fileName, const QString& name, bool point)
    {
        TCnvElemList line;
        CNV_Append(line, make(CNV_INDEX, QString(), "Nummer des Datensatzes"));
        CNV_Append(line, make(CNV_SEPARATOR, ";", "Trennzeichen ;"));
        TCnvRowList rows;
        rows.push_back(std::make_unique<TCnvElemList>());
        CNV_Append(*rows.back(), make(CNV_TEXT, "Kopf", "Text \"Kopf\""));
        const QString path = folder + fileName;
        // EXPECT and not ASSERT, because the function returns a value and a fatal assertion would
        // need a plain return.
        EXPECT_TRUE(TVLCnvIniFile().SaveToFile(path, name, line, rows, point));
        return path;
    }

    // Compared character by character with the box, so the line breaks and the umlaut have to
    // match the dialog's text exactly.
    QString ChangesQuestion() const
    {
        return QString::fromUtf8("Die Änderungen wurden noch nicht gespeichert.\r\nWollen Sie die Bearbeitung "
                                 "trotzdem abbrechen und\r\ndadurch alle Änderungen verwerfen ?");
    }

    // The member order matters. The scopes take the address of the scripts declared before them,
    // and destruction runs backwards: the dialog goes first, then the scopes, then the scripts
    // they point to.
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope{&picker};
    QString folder;
    TCnvEditDlgForm dlg;
};

}  // namespace

TEST_F(CnvEditDlg, ANewFormatIsRefusedUnderATakenNameThenBoundToTheNextOne)
{
    // The short content serves as a mark: read back after the refused save, it shows that the
    // existing file was not touched.
    const QString taken = folder + "vorhanden.lfw";
    TVLTestHome::WriteFile(taken, "[Main]\r\n");
    dlg.setWindowTitle("Neues Konvertierungsformat");
    dlg.show();
    // Without elements and header lines the preview consists of the ellipsis alone.
    EXPECT_EQ(dlg.MemoResult->toPlainText(), "...");
    EXPECT_FALSE(dlg.BtnRowErase->isEnabled());
    EXPECT_TRUE(dlg.BtnRowNew->isEnabled());
    EXPECT_TRUE(dlg.BtnListNew->isEnabled());
    dlg.EditName->setText("Pegelreihe");
    // Adds a header line without elements. It is listed as "<Kopfzeile>" and appears in the
    // preview as an empty line above the ellipsis.
    dlg.BtnRowNew->click();
    EXPECT_TRUE(dlg.IsChanged);
    EXPECT_EQ(dlg.ListBoxRows->item(0)->text(), "<Kopfzeile>");
    EXPECT_EQ(dlg.MemoResult->toPlainText(), "\n...");

    // The answer has to be scripted before the click, since the save dialog is asked for while
    // click() runs.
    picker.FileAnswers = {{taken}};
    dlg.BtnSave->click();
    // Fatal, because the next lines index the first request and would read past an empty list.
    ASSERT_EQ(picker.FileRequests.size(), 1);
    EXPECT_TRUE(picker.FileRequests[0].Save);
    EXPECT_EQ(picker.FileRequests[0].Folder, folder);
    EXPECT_EQ(picker.FileRequests[0].FileName, "");
    EXPECT_EQ(picker.FileRequests[0].DefaultSuffix, "LFW");
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown[0].Text, "Die Datei " + taken.toUpper() +
                                          " existiert bereits.\r\nBitte geben Sie einen anderen Dateinamen an.");
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgDlgButtons({mbOK}));
    EXPECT_EQ(TVLTestHome::ReadFile(taken), "[Main]\r\n");
    // After the refusal the format is still unbound and still changed, which is why the next
    // "Speichern" opens the save dialog again.
    EXPECT_FALSE(dlg.IsRead);
    EXPECT_TRUE(dlg.IsChanged);

    // This answer has no suffix. The file bound in the end is "pegel.LFW", with the default suffix
    // requested above.
    picker.FileAnswers = {{folder + "pegel"}};
    dlg.BtnSave->click();
    const QString bound = folder + "pegel.LFW";
    // Still the one box of the refusal: a free name is accepted without a message.
    EXPECT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(dlg.FileName, bound);
    EXPECT_EQ(dlg.Name, "Pegelreihe");
    EXPECT_TRUE(dlg.IsRead);
    EXPECT_FALSE(dlg.IsChanged);
    EXPECT_EQ(dlg.windowTitle(), "Konvertierungsformat bearbeiten [pegel.LFW]");
    EXPECT_EQ(TVLCnvIniFile(bound).GetName(), "Pegelreihe");

    // The second save goes to the bound file without the save dialog.
    dlg.BtnRowNew->click();
    dlg.EditName->setText("Pegelreihe 2");
    dlg.BtnSave->click();
    // Two requests in total, the refused one and the accepted one; the third "Speichern" added
    // none.
    EXPECT_EQ(picker.FileRequests.size(), 2);
    QString name;
    TCnvElemList line;
    TCnvRowList rows;
    // Starts as the opposite of what the file holds, so the false found below must have been read
    // from the file.
    bool point = true;
    TVLCnvIniFile().ReadFromFile(bound, name, line, rows, point);
    EXPECT_EQ(name, "Pegelreihe 2");
    // One header line from before the first save and one added after it.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_FALSE(point);

    // "Abbruch" after "Speichern" asks nothing.
    dlg.BtnCancel->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(messages.Shown.size(), 1);
    // Closing also empties the form: the binding flag and the header lines are gone, so a later
    // show() starts without leftovers.
    EXPECT_FALSE(dlg.IsRead);
    EXPECT_TRUE(dlg.ListOfRows.empty());
}

// Covers the two checks "OK" passes before it writes: the name first, then the file name.
TEST_F(CnvEditDlg, OKWithoutANameNeverClosesAndACancelledSaveStaysOpen)
{
    dlg.show();
    dlg.EditName->clear();
    dlg.BtnOK->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown[0].Text, "Bitte geben Sie eine Bezeichnung an.");
    EXPECT_EQ(messages.Shown[0].Type, mtInformation);
    // The missing name is reported before a file name is asked for.
    EXPECT_TRUE(picker.FileRequests.isEmpty());

    dlg.EditName->setText("Neu");
    dlg.BtnOK->click();  // the save dialog is cancelled
    EXPECT_EQ(picker.FileRequests.size(), 1);
    EXPECT_TRUE(dlg.isVisible());
    // Only the name changed: that is no change, so the dialog closes without asking.
    dlg.BtnCancel->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(messages.Shown.size(), 1);
}

// "Yes" means discarding the edit, so it is the one answer that closes the dialog; "No" and
// "Cancel" both return to it.
TEST_F(CnvEditDlg, TheThreeAnswersToTheUnsavedChanges)
{
    dlg.show();
    dlg.BtnRowNew->click();
    // The closing answer has to stay last, because the rounds share one open dialog and one added
    // header line.
    const struct {
        int Answer;
        bool Open;
    } answers[] = {{mrNo, true}, {mrCancel, true}, {mrYes, false}};
    for (const auto& a : answers) {
        messages.Answers = {a.Answer};
        dlg.BtnCancel->click();
        // The boxes pile up over the rounds, so the newest one is looked at.
        EXPECT_EQ(messages.Shown.last().Text, ChangesQuestion());
        EXPECT_EQ(messages.Shown.last().Buttons, TMsgDlgButtons({mbYes, mbNo, mbCancel}));
        EXPECT_EQ(dlg.isVisible(), a.Open) << a.Answer;
        if (a.Open) {
            // The header line added before the loop must survive each answer that keeps the dialog
            // open.
            EXPECT_EQ(dlg.ListOfRows.size(), 1u);
        }
    }
    EXPECT_TRUE(dlg.ListOfRows.empty());
    // The close box asks the same.
    dlg.show();
    dlg.BtnRowNew->click();
    messages.Answers = {mrNo};
    // Qt sends both Escape and the close box through reject(), so calling it stands for either of
    // them.
    dlg.reject();
    EXPECT_TRUE(dlg.isVisible());
    // Three questions from the loop and one from this reject().
    EXPECT_EQ(messages.Shown.size(), 4);
    messages.Answers = {mrYes};
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(CnvEditDlg, AFileThatCannotBeWrittenKeepsTheDialogOpenWithItsChanges)
{
    // The file brings one header line and two record elements; the numbers checked below build on
    // that.
    const QString path = WriteFormat("TEICH.LFW", "Teich", false);
    // Its place is taken by a file, so nothing can be written below it.
    TVLTestHome::WriteFile(folder + "besetzt", "x");
    // A path below a regular file cannot be created whatever rights the account has, so the
    // failure does not depend on who runs the test.
    const QString bad = folder + "besetzt/TEICH.LFW";
    dlg.ReadFromFile(path);
    // The content comes from one path and is written to another: "OK" and "Speichern" use
    // FileName, and the error box names it.
    dlg.FileName = bad;
    dlg.show();
    dlg.BtnRowNew->click();
    dlg.BtnOK->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown[0].Text, "Fehler beim Schreiben der Datei\r\n" + bad);
    EXPECT_EQ(messages.Shown[0].Type, mtError);
    EXPECT_TRUE(dlg.IsChanged);
    // The header line read from the file plus the one added here. A failed write must not clear
    // the lists the way a successful close does.
    EXPECT_EQ(dlg.ListOfRows.size(), 2u);
    EXPECT_EQ(dlg.ListOfListItems.size(), 2u);
    dlg.BtnSave->click();
    EXPECT_TRUE(dlg.IsChanged);
    // "Speichern" fails in the same way and shows a box of its own.
    EXPECT_EQ(messages.Shown.size(), 2);
    // Somewhere writable, the same content goes out.
    dlg.FileName = path;
    // The retry needs no new edit: the two header lines kept after the failure are what reaches
    // the file.
    dlg.BtnOK->click();
    EXPECT_FALSE(dlg.isVisible());
    QString name;
    TCnvElemList line;
    TCnvRowList rows;
    bool point = true;
    TVLCnvIniFile().ReadFromFile(path, name, line, rows, point);
    EXPECT_EQ(rows.size(), 2u);
}

// Takes elements through the service, the editor and the service again, once per decimal setting,
// and compares them field by field at the end.
TEST_F(CnvEditDlg, FormatsReadAndWrittenAgainUnchanged)
{
    TCnvElemList line;
    // Commas, quotes and outer blanks are also what the item lines of the file are built with, so
    // these texts come back intact only if quoting works in both directions.
    CNV_Append(line, make(CNV_SEPARATOR, ",", "Trennzeichen ,"));
    CNV_Append(line, make(CNV_SEPARATOR, "\"", "Trennzeichen \""));
    CNV_Append(line, make(CNV_SEPARATOR, " | ", "Trennzeichen  | "));
    CNV_Append(line, make(CNV_TEXT, "a, \"b\", c", "Text \"a, \"b\", c\""));
    // A type the preview does not know. Its fields get values that differ from one another, so a
    // dropped or swapped field would show in the comparison below.
    TCnvElem foreign = make(0x7E, "fremd", "Unbekannt");
    foreign.iLen = 7;
    foreign.iPrec = 3;
    foreign.iSensor = 2;
    foreign.iAlignment = 1;
    foreign.iUnit = 0x22;
    foreign.sAltText = "-";
    foreign.sFormat = "hh";
    foreign.sFill = "0";
    CNV_Append(line, foreign);
    TCnvRowList rows;
    rows.push_back(std::make_unique<TCnvElemList>());
    CNV_Append(*rows.back(), make(CNV_TEXT, "Messstelle, \"Nord\"", "Text"));
    // A header line without elements has to survive as an empty one. In the preview it is the
    // blank line after the first.
    rows.push_back(std::make_unique<TCnvElemList>());

    for (const bool point : {false, true}) {
        const QString path = folder + (point ? "PUNKT.LFW" : "KOMMA.LFW");
        ASSERT_TRUE(TVLCnvIniFile().SaveToFile(path, "Name, mit \"Zeichen\"", line, rows, point));
        dlg.ReadFromFile(path);
        dlg.FileName = path;
        dlg.show();
        // Button id 1 stands for the point and 0 for the comma; both groups have to follow the
        // file.
        EXPECT_EQ(dlg.GroupComma->checkedId(), point ? 1 : 0);
        EXPECT_EQ(dlg.GroupComma2->checkedId(), point ? 1 : 0);
        EXPECT_EQ(dlg.EditName->text(), "Name, mit \"Zeichen\"");
        // Three separators, one text and the foreign element, which is listed under its stored
        // name although its type is unknown.
        ASSERT_EQ(dlg.ListBoxList->count(), 5);
        EXPECT_EQ(dlg.ListBoxList->item(4)->text(), "Unbekannt");
        EXPECT_EQ(dlg.ListBoxRows->count(), 2);
        // The preview skips the foreign element.
        EXPECT_TRUE(dlg.MemoResult->toPlainText().startsWith("Messstelle, \"Nord\"\n\n,\" | a, \"b\", c\n"));
        // Without this, the read below could find the file SaveToFile left behind and pass even if
        // "OK" wrote nothing.
        QFile::remove(path);
        dlg.BtnOK->click();
        ASSERT_FALSE(dlg.isVisible());

        QString name;
        TCnvElemList readLine;
        TCnvRowList readRows;
        // Preset to the wrong value, so that a read which leaves it alone is noticed.
        bool readPoint = !point;
        TVLCnvIniFile().ReadFromFile(path, name, readLine, readRows, readPoint);
        EXPECT_EQ(name, "Name, mit \"Zeichen\"");
        EXPECT_EQ(readPoint, point);
        ASSERT_EQ(readLine.size(), line.size());
        // The lists hold pointers, so the elements behind them are compared, not the addresses.
        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ(*readLine[i], *line[i]) << i;
        ASSERT_EQ(readRows.size(), 2u);
        ASSERT_EQ(readRows[0]->size(), 1u);
        EXPECT_EQ(*(*readRows[0])[0], *(*rows[0])[0]);
        EXPECT_TRUE(readRows[1]->empty());
    }
}

// The counts and lengths of a file are limits to be cut, not reasons to refuse it: the dialog must
// open and still show the one item that is there.
TEST_F(CnvEditDlg, AFileWithAbsurdCountsAndLengthsOpens)
{
    const QString path = folder + "FREMD.LFW";
    // NumOfRows is the largest signed 32-bit number and NumOfItems does not fit into 32 bits at
    // all, while just Item0 exists.
    TVLTestHome::WriteFile(path, "[Main]\r\nName=\"Fremd\"\r\nComma=.\r\n[Header]\r\nNumOfRows=2147483647\r\n"
                                 "[List]\r\nNumOfItems=99999999999\r\n"
                                 "Item0=80,99999999,99999,0,1,0,\"\",\"\",\"\",\" \",\"Temperatur\"\r\n");
    dlg.ReadFromFile(path);
    dlg.FileName = path;
    dlg.show();
    EXPECT_EQ(dlg.EditName->text(), "Fremd");
    EXPECT_EQ(dlg.GroupComma->checkedId(), 1);
    // Only an upper bound is required of both counts; how many empty entries stand in for missing
    // ones is left open.
    EXPECT_LE(dlg.ListOfRows.size(), size_t(TVLCnvIniFile::MAX_COUNT));
    ASSERT_LE(dlg.ListOfListItems.size(), size_t(TVLCnvIniFile::MAX_COUNT));
    ASSERT_FALSE(dlg.ListOfListItems.empty());
    // Exact values, unlike the counts: a length of 99999999 and a precision of 99999 are cut to
    // the limits.
    EXPECT_EQ(dlg.ListOfListItems[0]->iLen, TVLCnvIniFile::MAX_LEN);
    EXPECT_EQ(dlg.ListOfListItems[0]->iPrec, TVLCnvIniFile::MAX_PREC);
    EXPECT_EQ(dlg.ListBoxList->item(0)->text(), "Temperatur");
    // Nothing was edited after loading, so the dialog closes although no answer is scripted.
    dlg.BtnCancel->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(CnvEditDlg, ThePreviewTabAsAPicture)
{
    const QString path = WriteFormat("BILD.LFW", "Bild", false);
    dlg.ReadFromFile(path);
    dlg.FileName = path;
    dlg.setWindowTitle("Konvertierungsformat bearbeiten [BILD.LFW]");
    dlg.show();
    // The tab has to be brought to the front before rendering, since the tab widget shows just its
    // current page.
    dlg.PageControl->setCurrentWidget(dlg.TabPreView);
    // The header line comes once, then five record lines. The index has no width set, so it stands
    // at its natural width directly before the ";".
    EXPECT_EQ(dlg.MemoResult->toPlainText(), "Kopf\n1;\n2;\n3;\n4;\n5;\n...");
    // The pictures are saved for looking at; the test itself compares none of them.
    VLTest_SaveArtefact(VLTest_Render(dlg), "cnv_edit_preview");
    dlg.PageControl->setCurrentWidget(dlg.TabHeader);
    VLTest_SaveArtefact(VLTest_Render(dlg), "cnv_edit_header");
    dlg.PageControl->setCurrentWidget(dlg.TabList);
    VLTest_SaveArtefact(VLTest_Render(dlg), "cnv_edit_list");
    dlg.BtnCancel->click();
}
