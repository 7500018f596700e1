// The device database program's manager window on the offscreen platform: its pages on
// a first start and on a database of three access points, the dialogs it opens, the
// question and messages they ask, and the pictures of both pages.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "DbsLinksModel.h"
#include "VLUpDown.h"
#include "DevManagerTestSupport.h"
#include "MainUnit.h"
#include "VLClientDataSet.h"
#include "VLDbsEditAPDlgUnit.h"
#include "VLDbsEditDevDlgUnit.h"
#include "VLDbsGrid.h"
#include "VLDbsManager.h"
#include "VLDbsSelectDevDlg.h"
#include "VLEditComp.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestTextFit.h"

namespace {

// Runs the whole program inside the test. The window is modal and blocks, so a test hands over its
// steps as a function that is called once the window is up; checks placed after Run look at what
// the closed program left on disk.
class DevManagerWindow : public ::testing::Test, public TDevManagerTest {
protected:
    // Runs the program; act works on its manager window, which is then closed.
    void Run(std::function<void(TVLDbsManagerForm&, TDevManager&)> act)
    {
        // A second Run in the same test builds a new program, which has to read its data from disk
        // like a restart.
        program = std::make_unique<TMainForm>(TVLCommandLine());
        TDevManager& core = program->Core();
        // This has to be set up before program->Run(), which does not return until the window has
        // closed.
        VLTest_OnModal<TVLDbsManagerForm>([act, &core](TVLDbsManagerForm& m) {
            // A failed ASSERT inside act leaves only act, so the click below still closes the
            // window and the test does not hang.
            act(m, core);
            m.BtnClose->click();
        });
        EXPECT_EQ(program->Run(), 0);
    }
    // Reads the texts through the model in the order the grid shows them, so the tests can check
    // sorting and filtering as well as content.
    static QStringList Column(const QAbstractItemModel* model, int column)
    {
        QStringList s;
        for (int r = 0; r < model->rowCount(); ++r)
            s << model->data(model->index(r, column)).toString();
        return s;
    }
    static void Shot(QWidget& w, const QString& name)
    {
        // Lets pending layout and paint events run first, so that the picture shows the finished
        // state.
        QCoreApplication::processEvents();
        VLTest_SaveArtefact(VLTest_Render(w), name);
    }
    std::unique_ptr<TMainForm> program;
};

}  // namespace

// The buttons must follow the rules of the manager: the single device may be edited and deleted,
// while the standard access point can be neither deleted nor stripped of its devices.
TEST_F(DevManagerWindow, AFirstStartShowsTheStandardDeviceAndAccessPoint)
{
    Run([this](TVLDbsManagerForm& m, TDevManager&) {
        EXPECT_EQ(m.windowTitle(), QString::fromUtf8("Geräte und Verbindungen"));
        EXPECT_EQ(m.PageControl->currentWidget(), m.TabDevice);
        EXPECT_EQ(Column(m.DBGridDev->model(), 2), QStringList{"Standard Sonde"});
        EXPECT_TRUE(m.BtnEditDev->isEnabled());
        EXPECT_TRUE(m.BtnDeleteDev->isEnabled());
        m.PageControl->setCurrentWidget(m.TabAP);
        EXPECT_EQ(Column(m.DBGridAP->model(), 0), QStringList{"1"});
        EXPECT_FALSE(m.BtnDeleteAP->isEnabled());
        EXPECT_FALSE(m.BtnUnassign->isEnabled()) << "the standard access point's devices stay";
        // isVisibleTo asks whether the widget would show if the window did, so the answer depends
        // on the hidden flags up to the window and not on the window's own state.
        EXPECT_TRUE(m.DBGridLinks->isVisibleTo(&m));
        EXPECT_FALSE(m.LabelNoLinks->isVisibleTo(&m));
        EXPECT_TRUE(m.PanelCOM->isVisibleTo(&m));
        EXPECT_EQ(m.LabelCOM->text(), "Standard COM");
        EXPECT_EQ(m.LabelAPInfo->text(), "Lokale Schnittstelle");
    });
    // Looking at the pages and closing the window must add nothing to the default rows.
    EXPECT_EQ(DevicesOnDisk().size(), 1);
    EXPECT_EQ(AccessPointsOnDisk().size(), 1);
}

TEST_F(DevManagerWindow, BothPagesOnADatabaseOfThreeAccessPoints)
{
    WriteTwoPlusDatabase();
    Run([](TVLDbsManagerForm& m, TDevManager& core) {
        // Before any title click the devices stand in the order of their access points: 11 at 1,
        // 21 and 22 at 2, 31 at 3.
        EXPECT_EQ(Column(m.DBGridDev->model(), 1), (QStringList{"11", "21", "22", "31"}));
        // Column 4 is looked up from the access point table; row 1 is device 21, which belongs to
        // access point 2.
        EXPECT_EQ(Column(m.DBGridDev->model(), 4)[1], "Netz [IP] (10.0.0.5, Port 5000)");
        // Title clicks sort, ascending first, then the other way.
        m.DBGridDev->TitleClick(1);
        // The first click sorted ascending, which looks the same as the opening order; only this
        // second click makes the sorting visible.
        m.DBGridDev->TitleClick(1);
        EXPECT_EQ(Column(m.DBGridDev->model(), 1), (QStringList{"31", "22", "21", "11"}));
        m.DBGridDev->TitleClick(4);  // a lookup column does not sort
        EXPECT_EQ(Column(m.DBGridDev->model(), 1), (QStringList{"31", "22", "21", "11"}));
        Shot(m, "devmanager_devices");

        m.PageControl->setCurrentWidget(m.TabAP);
        // Rows count from 0, so row 1 is access point 2. Selecting it in the grid must also move
        // the dataset, because the manager takes its current access point from there.
        m.DBGridAP->setCurrentIndex(m.DBGridAP->model()->index(1, 0));
        EXPECT_EQ(core.CurrentAPIndex(), 2);
        // The links come from the device model, so the descending order chosen on the other page
        // holds here too: 22 before 21.
        EXPECT_EQ(Column(m.LinksModel, 1), (QStringList{"22", "21"}));
        EXPECT_TRUE(m.PanelIP->isVisibleTo(&m));
        EXPECT_FALSE(m.PanelCOM->isVisibleTo(&m));
        EXPECT_EQ(m.LabelIP->text(), "10.0.0.5");
        EXPECT_EQ(m.LabelPort->text(), "5000");
        EXPECT_TRUE(m.BtnDeleteAP->isEnabled());
        EXPECT_TRUE(m.BtnUnassign->isEnabled());
        Shot(m, "devmanager_accesspoints");

        // The navigator moves the dataset without a click in the grid; the panel and the links
        // have to follow this way as well.
        m.DBNavigatorAP->NavLast->click();
        EXPECT_EQ(core.CurrentAPIndex(), 3);
        EXPECT_EQ(m.LabelCOM->text(), "COM3");
        EXPECT_EQ(Column(m.LinksModel, 1), QStringList{"31"});
    });
}

TEST_F(DevManagerWindow, TheAssignDialogOffersOnlyOtherAccessPointsDevices)
{
    WriteTwoPlusDatabase();
    Run([this](TVLDbsManagerForm& m, TDevManager& core) {
        m.PageControl->setCurrentWidget(m.TabAP);
        // Moves the dataset directly, since the dialog's caption and offer depend on the current
        // access point.
        core.DBS.APDataSet->Locate("Index", 2);
        QStringList offered;
        // Registered before the click on BtnAssign, because that click does not return until the
        // dialog has closed.
        VLTest_OnModal<TVLDbsSelectDevDlgForm>([&offered](TVLDbsSelectDevDlgForm& d) {
            EXPECT_EQ(d.windowTitle(), "Zuweisung an Netz [IP] (10.0.0.5, Port 5000)");
            EXPECT_EQ(d.BtnOK->text(), "Sonde/Datenlogger zuweisen");
            EXPECT_FALSE(d.BtnSkip->isVisible());
            offered = Column(d.DBGridDev->model(), 1);
            // The row is looked up in the offered list and not in the full one: 31 is at row 1 of
            // 11 and 31, but at row 3 of all four devices.
            const int row = int(offered.indexOf("31"));
            d.DBGridDev->selectionModel()->select(d.DBGridDev->model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Calls the timer's handler by hand, so the test need not wait for the timer to fire
            // after the selection.
            d.SelectTimerTimer();
            d.BtnOK->click();
        });
        m.BtnAssign->click();
        EXPECT_EQ(offered, (QStringList{"11", "31"}));
        // Devices 21 and 22 were there before, and 31 has joined them.
        EXPECT_EQ(Column(m.LinksModel, 1).size(), 3);
        EXPECT_EQ(Column(m.DBGridDev->model(), 1).size(), 4) << "the device page lists all again";
        EXPECT_TRUE(m.DBGridLinks->isVisibleTo(&m));
    });
    // Read after the program has ended. The number and the type have both changed, from 3 and USB
    // to 2 and TCP/IP.
    EXPECT_EQ(DeviceOnDisk(31).AccessPoint, 2);
    EXPECT_EQ(DeviceOnDisk(31).AccessType, ACCESSTYPE_IP);
}

TEST_F(DevManagerWindow, ADeletionAsksAndIsWrittenAtOnce)
{
    WriteTwoPlusDatabase();
    Run([this](TVLDbsManagerForm& m, TDevManager& core) {
        core.DBS.DEVDataSet->Locate("SerialID", 22);
        // One answer is used up by each question, so the three clicks below get No, Cancel and Yes
        // in this order.
        Boxes.Answers = {mrNo, mrCancel, mrYes};
        m.BtnDeleteDev->click();
        m.BtnDeleteDev->click();
        // No and Cancel must both leave the file with its four devices.
        EXPECT_EQ(DevicesOnDisk().size(), 4);
        m.BtnDeleteDev->click();
        ASSERT_EQ(Boxes.Shown.size(), 3);
        EXPECT_EQ(Boxes.Shown[0].Text, QString::fromUtf8("Wollen Sie die Sonde / Datenlogger wirklich löschen ?"));
        EXPECT_EQ(Boxes.Shown[0].Type, mtWarning);
        // Before the window closes, as after a kill.
        EXPECT_EQ(DeviceOnDisk(22).Index, 0);

        m.PageControl->setCurrentWidget(m.TabAP);
        core.DBS.APDataSet->Locate("Index", 3);
        Boxes.Answers = {mrYes};
        // Deleting access point 3 leaves two of three, and its device 31 moves to the standard
        // access point, as the checks below show.
        m.BtnDeleteAP->click();
        EXPECT_EQ(Boxes.Shown.last().Text, QString::fromUtf8("Wollen Sie die Verbindung wirklich löschen ?"));
        EXPECT_EQ(AccessPointsOnDisk().size(), 2);
        EXPECT_EQ(DeviceOnDisk(31).AccessPoint, 1);
    });
    // A second start shows them gone (in the order of their access points).
    Run([](TVLDbsManagerForm& m, TDevManager&) {
        // Device 22 was deleted, and 31 now stands before 21 because it belongs to access point 1.
        EXPECT_EQ(Column(m.DBGridDev->model(), 1), (QStringList{"11", "31", "21"}));
    });
}

// Goes through three openings of the same dialog: a new access point with several refused
// attempts, a stored one without an address, and a serial one that is cancelled.
TEST_F(DevManagerWindow, TheAccessPointDialog)
{
    WriteTwoPlusDatabase();
    Run([this](TVLDbsManagerForm& m, TDevManager& core) {
        m.PageControl->setCurrentWidget(m.TabAP);

        // A new access point: serial and "Standard COM" first; TCP/IP with a bad address field,
        // then a bad port, then good values.
        VLTest_OnModal<TVLDbsEditAPDlgForm>([this](TVLDbsEditAPDlgForm& d) {
            EXPECT_EQ(d.windowTitle(), "Neue Verbindung anlegen");
            EXPECT_TRUE(d.RadioCOM->isChecked());
            EXPECT_EQ(d.ComboCOM->currentText(), "Standard COM");
            EXPECT_EQ(d.ComboCOM->count(), 17);
            // The fields of the mode that is not chosen are locked; the click on the radio button
            // below swaps the two groups.
            EXPECT_FALSE(d.EditIP[0]->isEnabled());
            EXPECT_EQ(d.EditPort->text(), "4040");
            d.RadioTCPIP->click();
            EXPECT_TRUE(d.EditIP[0]->isEnabled());
            EXPECT_FALSE(d.ComboCOM->isEnabled());
            d.EditIP[0]->setText("10");
            d.EditIP[2]->setText("256");
            // A refused OK leaves the dialog open with its contents, so one dialog can serve all
            // the attempts below.
            d.BtnOKClick();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(Boxes.Shown.last().Text, QString::fromUtf8("Die IP-Adresse ist ungültig !"));
            // The message would read the same as before, so the count of shown messages proves
            // that this attempt was refused too.
            d.EditIP[2]->setText("");
            d.BtnOKClick();
            EXPECT_EQ(Boxes.Shown.size(), 2) << "an empty field is no number";
            d.EditIP[2]->setText("2");
            d.EditPort->setText("");
            d.BtnOKClick();
            EXPECT_TRUE(Boxes.Shown.last().Text.startsWith(QString::fromUtf8("Die Port-Nummer ist ungültig !")));
            d.EditPort->setText("502");
            d.EditInformation->setText("Brunnenfeld");
            Shot(d, "devmanager_accesspoint_dialog");
            d.BtnOK->click();
        });
        // The steps above run inside this click; the checks after it see the dialog already
        // closed.
        m.BtnNewAP->click();
        // Three refusals were told: 256, the empty part and the empty port. The accepted OK added
        // no message.
        EXPECT_EQ(Boxes.Shown.size(), 3);
        ASSERT_EQ(AccessPointsOnDisk().size(), 4);
        EXPECT_EQ(AccessPointsOnDisk().last().Text, "Brunnenfeld");
        EXPECT_EQ(AccessPointsOnDisk().last().AccessType, ACCESSTYPE_IP);

        // A stored TCP/IP access point without an address opens at "0" and "4040".
        TVLClientDataSet* ap = core.DBS.APDataSet;
        ap->Locate("Index", 2);
        // Writes the empty address straight into the dataset, because the dialog refuses an empty
        // part.
        ap->Edit();
        ap->FieldByName("AccessIP").SetValue(QString());
        ap->Post();
        VLTest_OnModal<TVLDbsEditAPDlgForm>([](TVLDbsEditAPDlgForm& d) {
            EXPECT_EQ(d.windowTitle(), "Verbindung ansehen/bearbeiten");
            EXPECT_TRUE(d.RadioTCPIP->isChecked());
            for (TVLEdit* e : d.EditIP)
                EXPECT_EQ(e->text(), "0");
            // The record still holds port 5000 from the sample database; without an address the
            // dialog drops it and offers 4040.
            EXPECT_EQ(d.EditPort->text(), "4040");
            d.BtnOK->click();
        });
        m.BtnEditAP->click();
        EXPECT_EQ(ap->FieldByName("AccessIP").AsString(), "0.0.0.0");
        EXPECT_EQ(ap->FieldByName("AccessPort").AsInteger(), 4040);

        // A serial one on COM12 selects that entry; the spin buttons step the address.
        ap->Locate("Index", 3);
        ap->Edit();
        ap->FieldByName("AccessCOMPort").SetValue(12);
        ap->Post();
        VLTest_OnModal<TVLDbsEditAPDlgForm>([](TVLDbsEditAPDlgForm& d) {
            EXPECT_EQ(d.ComboCOM->currentText(), "COM12");
            d.RadioTCPIP->click();
            auto* spin = d.findChild<TVLUpDown*>("EditIP3Spin");
            ASSERT_NE(spin, nullptr);
            // Begins one below the limit: the first step reaches 255, and the second has to stay
            // there instead of going on to 256 or wrapping round to 0.
            d.EditIP[3]->setText("254");
            spin->BtnUp->click();
            spin->BtnUp->click();
            EXPECT_EQ(d.EditIP[3]->text(), "255");
            // The mode and an address part have been changed by now, so cancelling has something
            // to discard.
            d.BtnCancel->click();
        });
        m.BtnEditAP->click();
        EXPECT_EQ(ap->FieldByName("AccessType").AsInteger(), ACCESSTYPE_USB) << "cancel changes nothing";
    });
}

// Works on the default database of a first start. A changed device is stored only after a
// question, and each of its three answers leaves dialog and file in a different state.
TEST_F(DevManagerWindow, TheDeviceDialogAndItsQuestion)
{
    Run([this](TVLDbsManagerForm& m, TDevManager& core) {
        // A new multi-channel logger: its serial numbers end at 4095.
        VLTest_OnModal<TVLDbsEditDevDlgForm>([this](TVLDbsEditDevDlgForm& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Neues Gerät anlegen"));
            EXPECT_EQ(d.ComboTypeID->currentIndex(), 0);
            EXPECT_EQ(d.EditSerialID->text(), "0");
            EXPECT_EQ(d.EditDescription->maxLength(), 32);
            EXPECT_EQ(d.ComboTypeID->count(), 9);
            EXPECT_EQ(d.ComboTypeID->itemText(7), "WDL00  Multi-Datenlogger WinCON");
            // The upper limit of the serial depends on the chosen type, so the type is selected
            // before the number is tried; 4096 is the first value beyond this type's range.
            d.ComboTypeID->setCurrentIndex(7);
            d.EditSerialID->setText("4096");
            d.BtnOKClick();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(Boxes.Shown.last().Text,
                      QString::fromUtf8("Eingabe ungültig !\r\nGeben Sie einen Werte zwischen 1 und 4095 ein."));
            d.EditSerialID->setText("4095");
            d.EditDescription->setText("Pegelmessstelle Nord");
            Shot(d, "devmanager_device_dialog");
            // The answer is set only now, because the refused serial above ended in a plain
            // message before any question was asked.
            Boxes.Answers = {mrYes};
            d.BtnOK->click();
        });
        m.BtnNewDev->click();
        EXPECT_EQ(Boxes.Shown.last().Type, mtConfirmation);
        EXPECT_EQ(DeviceOnDisk(4095).Text, "Pegelmessstelle Nord");
        EXPECT_EQ(DeviceOnDisk(4095).AccessPoint, 1);

        // The three answers of the question.
        core.DBS.DEVDataSet->Locate("SerialID", 4095);
        // Types a new description, presses OK and gives the question the passed answer. Whether
        // the dialog stayed open is noted inside the handler, since the dialog is finished once
        // the click on BtnEditDev returns.
        const auto edit = [&](int answer, const char* text, bool staysOpen) {
            bool open = false;
            VLTest_OnModal<TVLDbsEditDevDlgForm>([&](TVLDbsEditDevDlgForm& d) {
                EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Gerätedaten ansehen/bearbeiten"));
                d.EditDescription->setText(text);
                Boxes.Answers = {answer};
                d.BtnOKClick();
                open = d.isVisible();
                // A dialog that is still open must be cancelled here, or the click on BtnEditDev
                // would not return.
                if (open)
                    d.BtnCancel->click();
            });
            m.BtnEditDev->click();
            EXPECT_EQ(open, staysOpen) << text;
        };
        // No closes the dialog and drops the text, so the file keeps the old description.
        edit(mrNo, "Nein", false);
        EXPECT_EQ(DeviceOnDisk(4095).Text, "Pegelmessstelle Nord");
        // Cancel takes back only the OK: the dialog stays open with the typed text and nothing is
        // written.
        edit(mrCancel, "Abbruch", true);
        EXPECT_EQ(DeviceOnDisk(4095).Text, "Pegelmessstelle Nord");
        // Yes is the one answer that writes the text and closes the dialog.
        edit(mrYes, "Ja", false);
        EXPECT_EQ(DeviceOnDisk(4095).Text, "Ja");

        // Nothing changed: OK closes without asking.
        const int asked = int(Boxes.Shown.size());
        VLTest_OnModal<TVLDbsEditDevDlgForm>([](TVLDbsEditDevDlgForm& d) { d.BtnOK->click(); });
        m.BtnEditDev->click();
        EXPECT_EQ(Boxes.Shown.size(), asked);
    });
}

// Shows both pages and the three dialogs one after the other and has each examined while it is on
// screen.
TEST_F(DevManagerWindow, EveryTextFitsOnBothPagesAndInTheDialogs)
{
    WriteTwoPlusDatabase();
    Run([](TVLDbsManagerForm& m, TDevManager& core) {
        VLTest_LookAt(m, "devmanager", "devices");
        m.PageControl->setCurrentWidget(m.TabAP);
        // Access point 2 has an address and a port, so its page shows the TCP/IP panel and the
        // assign dialog carries the long caption with both.
        core.DBS.APDataSet->Locate("Index", 2);
        VLTest_LookAt(m, "devmanager", "access_points");
        VLTest_OnModal<TVLDbsSelectDevDlgForm>([](TVLDbsSelectDevDlgForm& d) {
            VLTest_LookAt(d, "devmanager", "assign");
            // The dialogs are rejected after the look, so no device is assigned and no record is
            // created on the way to the next one.
            d.reject();
        });
        m.BtnAssign->click();
        VLTest_OnModal<TVLDbsEditAPDlgForm>([](TVLDbsEditAPDlgForm& d) {
            VLTest_LookAt(d, "devmanager", "access_point_dialog");
            d.reject();
        });
        m.BtnNewAP->click();
        m.PageControl->setCurrentWidget(m.TabDevice);
        VLTest_OnModal<TVLDbsEditDevDlgForm>([](TVLDbsEditDevDlgForm& d) {
            VLTest_LookAt(d, "devmanager", "device_dialog");
            d.reject();
        });
        m.BtnNewDev->click();
    });
}
