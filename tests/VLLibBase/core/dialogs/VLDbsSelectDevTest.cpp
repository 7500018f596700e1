// The device selection dialogs on a real database in a temporary setup folder: what
// enables OK, what each button returns, what is written back, and that a multiple
// assignment is saved once and whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "VLDbsModule.h"
#include "VLDbsNavi.h"
#include "VLDbsSelectDev.h"
#include "VLDbsSelectDevDlg.h"
#include "VLDbsSelectDevSingle.h"
#include "VLMessageService.h"

namespace {

// Members are built in the order written and destroyed in reverse: the folder is there before the
// module loads from it and goes after the module does, and boxes outlives the scope that holds its
// address.
class VLDbsSelect : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is new and empty, so the load has to succeed without any files. It leaves one
        // preset device (serial 0, access point 1), which the row counts and orders below include.
        ASSERT_TRUE(dbs.LoadFromFile(dir.path() + "/"));
        // Connected after the load, so saved lists just the files written from here on.
        QObject::connect(&dbs, &TVLDbsModul::FileSaved, [this](const QString& f) { saved.append(f); });
    }
    // ASSERT_ leaves this helper alone when it fails; the calling test goes on. Without ap the
    // device goes to access point 1, the preset one.
    void AddDevice(int type, int serial, const char* desc, int ap = 1)
    {
        TVLClientDataSet* dev = dbs.DEVDataSet;
        ASSERT_TRUE(dev->Append());
        dev->FieldByName("TypeID").SetAsInteger(type);
        dev->FieldByName("SerialID").SetAsInteger(serial);
        dev->FieldByName("Description").SetAsString(desc);
        dev->FieldByName("AccessPoint").SetAsInteger(ap);
        ASSERT_TRUE(dev->Post());
    }
    // EXPECT_ is used because ASSERT_ returns without a value, which does not compile in a
    // function returning int. The returned Index is what a device stores in its AccessPoint field.
    int AddIPAccessPoint()
    {
        TVLClientDataSet* ap = dbs.APDataSet;
        EXPECT_TRUE(ap->Append());
        ap->FieldByName("AccessType").SetAsInteger(ACCESSTYPE_IP);
        ap->FieldByName("Information").SetAsString("Netz");
        ap->FieldByName("AccessIP").SetAsString("10.1.1.1");
        ap->FieldByName("AccessPort").SetAsInteger(502);
        EXPECT_TRUE(ap->Post());
        return ap->FieldByName("Index").AsInteger();
    }
    // Works on the dialog once Execute has shown it.
    static void OnDialog(std::function<void(TVLDbsSelectDevDlgForm&)> act)
    {
        // Must be called before Execute: the zero timer fires in the event loop the modal dialog
        // runs. The function is copied into the lambda because OnDialog has returned by then;
        // variables it captures by reference must live until Execute is back.
        QTimer::singleShot(0, [act] {
            auto* dlg = qobject_cast<TVLDbsSelectDevDlgForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            act(*dlg);
            // A failed ASSERT_ inside act leaves act alone, so control still gets here with the
            // dialog open.
            if (dlg->isVisible()) {  // never leave Execute waiting for a person
                ADD_FAILURE() << "the dialog is still open";
                dlg->done(mrCancel);
            }
        });
    }
    static void Mark(TVLDbsSelectDevDlgForm& dlg, int row)
    {
        // Select without Clear adds the row to those already marked, so repeated calls build a
        // multiple selection. The current row does not move.
        QAbstractItemModel* model = dlg.DBGridDev->model();
        dlg.DBGridDev->selectionModel()->select(model->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QTemporaryDir dir;
    TVLDbsModul dbs;
    QStringList saved;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
};

}  // namespace

TEST_F(VLDbsSelect, EmptyTableKeepsOkDisabledAndCancelKeepsTheOutputs)
{
    // Removes the preset device; without this the table would not be empty.
    dbs.DEVDataSet->Delete();
    ASSERT_TRUE(dbs.DEVDataSet->IsEmpty());
    // Values no device here has, so an output overwritten on Cancel would show.
    quint8 type = 77;
    quint16 serial = 777;
    int dev = -5, ap = -6;
    OnDialog([](TVLDbsSelectDevDlgForm& dlg) {
        EXPECT_FALSE(dlg.BtnOK->isEnabled());
        // Calls the timer's handler directly, so the test need not wait for the button to be
        // refreshed.
        dlg.SelectTimerTimer();
        EXPECT_FALSE(dlg.BtnOK->isEnabled());
        dlg.DBGridDevDblClick();  // nothing to choose: stays open
        EXPECT_TRUE(dlg.isVisible());
        dlg.BtnCancel->click();
    });
    TVLDbsSelectDevSingle single;
    EXPECT_EQ(single.Execute(&dbs, "Auswahl", "Kopf", "OK", false, type, serial, dev, ap), mrCancel);
    EXPECT_EQ(type, 77);
    EXPECT_EQ(serial, 777);
    EXPECT_EQ(dev, -5);
    EXPECT_EQ(ap, -6);
}

TEST_F(VLDbsSelect, SkipButtonAndDialogHeight)
{
    AddDevice(8, 1234, "Zweite");
    quint8 type = 1;
    quint16 serial = 2;
    int dev = 3, ap = 4;
    int withSkip = 0, without = 0;
    OnDialog([&withSkip](TVLDbsSelectDevDlgForm& dlg) {
        EXPECT_TRUE(dlg.BtnSkip->isVisible());
        EXPECT_EQ(dlg.BtnSkip->text(), "&Weiter ohne Auswahl");
        EXPECT_EQ(dlg.windowTitle(), "Sonde suchen");
        EXPECT_EQ(dlg.LabelHeader->text(), "Bitte eine Sonde");
        EXPECT_EQ(dlg.BtnOK->text(), "Verbinden");
        withSkip = dlg.height();
        dlg.BtnSkip->click();
    });
    TVLDbsSelectDevSingle single;
    EXPECT_EQ(single.Execute(&dbs, "Sonde suchen", "Bitte eine Sonde", "Verbinden", true, type, serial, dev, ap), mrYes);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(serial, 2);
    EXPECT_TRUE(saved.isEmpty());

    // The same TVLDbsSelectDevSingle runs a second time, so the skip button of the first run must
    // not carry over.
    OnDialog([&without](TVLDbsSelectDevDlgForm& dlg) {
        EXPECT_FALSE(dlg.BtnSkip->isVisible());
        without = dlg.height();
        dlg.reject();
    });
    EXPECT_EQ(single.Execute(&dbs, "x", "y", "OK", false, type, serial, dev, ap), mrCancel);
    // Leaving out the skip button makes the dialog 40 pixels lower: 468 - 428.
    EXPECT_EQ(withSkip, 468);
    EXPECT_EQ(without, 428);
}

TEST_F(VLDbsSelect, DoubleClickReturnsThatRow)
{
    const int net = AddIPAccessPoint();
    // Added before "Dritte" but shown after it, because its access point has the higher index.
    // Display order and device index therefore differ, and the test can tell them apart.
    AddDevice(8, 1234, "Zweite", net);
    AddDevice(3, 4321, "Dritte");
    TVLDbsModul* db = &dbs;
    quint8 type = 0;
    quint16 serial = 0;
    int dev = 0, ap = 0;
    OnDialog([db](TVLDbsSelectDevDlgForm& dlg) {
        // All devices, ordered by access point: the default, "Dritte", then "Zweite".
        QAbstractItemModel* model = dlg.DBGridDev->model();
        ASSERT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), "zugewiesene Verbindung");
        EXPECT_EQ(model->data(model->index(2, 4)).toString(), "Netz [IP] (10.1.1.1, Port 502)");
        EXPECT_EQ(model->data(model->index(2, 0)).toString(), "");  // a row typed in without its text
        EXPECT_EQ(dlg.DBGridDev->selectionMode(), QAbstractItemView::SingleSelection);
        dlg.DBGridDev->setCurrentIndex(model->index(2, 1));
        // Choosing a row in the grid moves the dataset too. Model rows count from 0 and RecNo from
        // 1, so row 2 is record 3.
        EXPECT_EQ(db->DEVDataSet->RecNo(), 3);
        dlg.SelectTimerTimer();
        EXPECT_TRUE(dlg.BtnOK->isEnabled());
        // OK is not clicked: the double click by itself has to end Execute with mrOk.
        emit dlg.DBGridDev->doubleClicked(model->index(2, 1));
    });
    TVLDbsSelectDevSingle single;
    // Without the master link the table shows the devices of both access points, which gives the
    // three rows counted above.
    dbs.DEVDataSet->RemoveMasterLink();
    EXPECT_EQ(single.Execute(&dbs, "c", "h", "OK", false, type, serial, dev, ap), mrOk);
    EXPECT_EQ(type, 8);
    EXPECT_EQ(serial, 1234);
    EXPECT_EQ(dev, 2);
    EXPECT_EQ(ap, net);
}

TEST_F(VLDbsSelect, TitleClicksSort)
{
    AddDevice(8, 300, "c");
    AddDevice(8, 100, "a");
    TVLDbsModul* db = &dbs;
    OnDialog([db](TVLDbsSelectDevDlgForm& dlg) {
        QAbstractItemModel* model = dlg.DBGridDev->model();
        // Reads the serial column from top to bottom as displayed, so each call sees the current
        // sort order.
        auto serials = [model] {
            QStringList s;
            for (int r = 0; r < model->rowCount(); ++r)
                s << model->data(model->index(r, 1)).toString();
            return s;
        };
        // The first click sorts upwards, the second on the same column downwards. One goes through
        // the handler and the other through the header's signal, so the connection is tested as
        // well.
        dlg.DBGridDevTitleClick(1);
        EXPECT_EQ(serials(), (QStringList{"0", "100", "300"}));
        emit dlg.DBGridDev->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(serials(), (QStringList{"300", "100", "0"}));
        dlg.DBGridDevTitleClick(4);  // the access-point column does not sort
        EXPECT_EQ(serials(), (QStringList{"300", "100", "0"}));
        EXPECT_EQ(db->DEVDataSet->IndexName(), "SerialID__IdxD");
        dlg.reject();
    });
    TVLDbsSelectDev multi;
    EXPECT_EQ(multi.Execute(&dbs, "c", false, "OK", "h"), mrCancel);
    EXPECT_TRUE(saved.isEmpty());
}

TEST_F(VLDbsSelect, AssigningThreeDevicesWritesTheFilesOnce)
{
    for (int s : {11, 12, 13, 14})
        AddDevice(8, s, "Sonde");
    const int net = AddIPAccessPoint();
    dbs.DEVDataSet->RemoveMasterLink();
    // Puts the access point table on the new row; the record that is current there is the target
    // of the assignment.
    ASSERT_EQ(DBSNAVI_SetFocus(dbs.APDataSet, net), 2);
    // Drops what the setup rows above may have saved, so the count below belongs to the
    // assignment.
    saved.clear();
    OnDialog([](TVLDbsSelectDevDlgForm& dlg) {
        EXPECT_EQ(dlg.DBGridDev->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Starts from no selection, whatever the dialog marked on opening, so that OK has to be
        // disabled.
        dlg.DBGridDev->selectionModel()->clearSelection();
        dlg.SelectTimerTimer();
        EXPECT_FALSE(dlg.BtnOK->isEnabled());
        for (int row : {1, 2, 4})  // serials 11, 12 and 14
            Mark(dlg, row);
        dlg.SelectTimerTimer();
        EXPECT_TRUE(dlg.BtnOK->isEnabled());
        EXPECT_EQ(dlg.SelectedRecords().size(), 3);
        dlg.BtnOK->click();
    });
    TVLDbsSelectDev multi;
    EXPECT_EQ(multi.Execute(&dbs, "Zuweisung an Netz", false, "Sonde/Datenlogger zuweisen", "Bitte"), mrOk);
    EXPECT_EQ(saved.size(), 2);  // the device file, then the access points, each once
    EXPECT_TRUE(saved.at(0).endsWith("dbs_DEV.xml"));
    EXPECT_TRUE(saved.at(1).endsWith("dbs_AP.xml"));
    EXPECT_TRUE(boxes.Shown.isEmpty());

    // A second module reads the same folder, so the check is on what the files hold and not on the
    // first module's memory.
    TVLDbsModul back;
    back.LoadFromFile(dir.path() + "/");
    back.DEVDataSet->RemoveMasterLink();
    QStringList assigned;
    for (int r = 0; r < back.DEVDataSet->RecordCount(); ++r) {
        back.DEVDataSet->SetRecNo(r + 1);
        assigned << QStringLiteral("%1:%2:%3")
                        .arg(back.DEVDataSet->FieldByName("SerialID").AsInteger())
                        .arg(back.DEVDataSet->FieldByName("AccessPoint").AsInteger())
                        .arg(back.DEVDataSet->FieldByName("AccessType").AsInteger());
    }
    // Each entry is serial:access point:access type. The unmarked 0 and 13 stay on access point 1
    // and sort first; the marked three move to 2, and their access type changes from 0 to 3 with
    // it.
    EXPECT_EQ(assigned, (QStringList{"0:1:0", "13:1:0", "11:2:3", "12:2:3", "14:2:3"}));
}

TEST_F(VLDbsSelect, AnAssignmentThatCannotBeMadeChangesNothing)
{
    AddDevice(8, 11, "Sonde");
    AddIPAccessPoint();
    dbs.DEVDataSet->RemoveMasterLink();
    // Moves to the IP access point just added, so a successful assignment would change the devices
    // from 1 to another value.
    dbs.APDataSet->Last();
    saved.clear();
    TVLDbsModul* db = &dbs;
    OnDialog([db](TVLDbsSelectDevDlgForm& dlg) {
        Mark(dlg, 0);
        Mark(dlg, 1);
        // Set while the dialog is open, after the devices were added, so it is the write following
        // OK that fails.
        db->DEVDataSet->ReadOnly = true;  // as after a device file that failed to load
        dlg.SelectTimerTimer();
        dlg.BtnOK->click();
    });
    TVLDbsSelectDev multi;
    // The result names the button pressed, not the success of the assignment; the failure shows in
    // the error box alone.
    EXPECT_EQ(multi.Execute(&dbs, "c", false, "OK", "h"), mrOk);
    EXPECT_TRUE(saved.isEmpty());
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown.first().Type, mtError);
    dbs.DEVDataSet->ReadOnly = false;
    dbs.DEVDataSet->First();
    EXPECT_EQ(dbs.DEVDataSet->FieldByName("AccessPoint").AsInteger(), 1);
    dbs.DEVDataSet->Next();
    EXPECT_EQ(dbs.DEVDataSet->FieldByName("AccessPoint").AsInteger(), 1);
}
