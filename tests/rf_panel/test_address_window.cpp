// The RF address window against the simulator: its field checks and clamps, Read and Write,
// a master's PAN file and repeater controls, and the transfers' use of the window.
#include "rf_panel_support.h"

#include "link/clsDULoad.h"
#include "link/transfer_rf_port.h"
#include "link/clsCommunicationProcess.h"
#include "shell/modKestrelOn_commands.h"
#include "module_sim/module_sim.h"
#include "rf/display/frmAddressProg.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFSubs.h"
#include "rf/display/rf_captions.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "../forms/layout_check.h"
#include "support/first_keys.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace rfpanel_test;

namespace {

class AddressWindow : public PanelModuleTest {
protected:
    void SetUp() override {
        PanelModuleTest::SetUp();
        if (HasFatalFailure()) return;
        w().Show();
    }
    void TearDown() override {
        if (forms::instance_exists<frmAddressProg>()) frmAddressProg_().Unload();
        PanelModuleTest::TearDown();
    }
    static frmAddressProg& w() { return frmAddressProg_(); }
    // Types `text` into an emptied box as a user does, key by key.
    static void type(forms::TextBox& box, const QString& text) {
        box.setText(QString());
        QWidget* edit = box.widget();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // What the user sees written in the window for `block`.
    static void fill(const RF_Block& b) { modRFSubs::Show_Address_Form(b); }
    static QString shown(forms::TextBox& box) { return box.Text(); }
};

}  // namespace

TEST_F(AddressWindow, ActivationShowsTheConfigurationsBlockAndCaptions) {
    w().Unload();
    EXPECT_EQ(Program_State.RF_Address_Window_Open, vb::False);
    LanguageProcess().LanguageID = 0;
    Current_Config.RF = modsim::master_block(3);
    w().Show();
    EXPECT_EQ(Program_State.RF_Address_Window_Open, vb::True);
    EXPECT_EQ(w().Caption(), "RF Application");
    EXPECT_EQ(w().cmdWrite->Caption(), "Program");
    EXPECT_EQ(shown(w().txtPANID), "4660");
    EXPECT_EQ(shown(w().txtVehNumber), "3");
    EXPECT_EQ(w().chkMasterPAN->Value(), 1);
    EXPECT_EQ(w().chkRFAmplified->Value(), 0);
    // IEEE 65793 = 1 + 1 * 256 + 1 * 65536, least significant box first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(w().txtIEEEAdr(i)), "1");
    EXPECT_EQ(w().fraADRProgramming->ForeColor(), forms::RGB(0, 0, 255));
    EXPECT_TRUE(layoutcheck::problems(w()).isEmpty()) << layoutcheck::problems(w()).join("\n").toStdString();
    w().cmdCancel_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Program_State.RF_Address_Window_Open, vb::False);
    EXPECT_FALSE(w().is_loaded());
}

// Coming back to the window from another one keeps what was typed and not yet written; a block
// the configuration took meanwhile (a file opened, a download) is shown.
TEST_F(AddressWindow, ReturningToTheWindowKeepsWhatWasTyped) {
    Current_Config.RF = modsim::master_block(3);
    w().Unload();
    w().Show();
    QApplication::setActiveWindow(w().window());
    QCoreApplication::processEvents();
    ASSERT_EQ(shown(w().txtVehNumber), "3");
    type(w().txtVehNumber, "77");
    ASSERT_EQ(shown(w().txtVehNumber), "77");
    frmConfig& other = frmConfig_();
    other.Show();
    auto activate = [](QWidget* window) {
        QApplication::setActiveWindow(window);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    activate(other.window());
    activate(w().window());
    EXPECT_EQ(shown(w().txtVehNumber), "77");
    // The configuration's block changed while the user was away: it is shown.
    Current_Config.RF = modsim::master_block(5);
    activate(other.window());
    activate(w().window());
    EXPECT_EQ(shown(w().txtVehNumber), "5");
    other.Hide();
}

TEST_F(AddressWindow, FrenchTextsFit) {
    LanguageProcess().LanguageID = 1;
    rf_captions::Caption_Address_Window(w());
    EXPECT_EQ(w().Caption(), "Application RF");
    EXPECT_TRUE(layoutcheck::problems(w()).isEmpty()) << layoutcheck::problems(w()).join("\n").toStdString();
}

// Each box keeps its field's limit as the user types; the PAN id is checked like the others
// (the module takes 0 to 65535).
TEST_F(AddressWindow, TypedValuesAreClampedOnKeyRelease) {
    struct Case {
        forms::TextBox* box;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {&w().txtVehNumber.get(), "20000", "16383"},  {&w().txtVehNumber.get(), "16383", "16383"},
        {&w().txtClientNumber.get(), "4096", "4095"}, {&w().txtNetworkNumber.get(), "99999", "16383"},
        {&w().txtIEEEAdr(0), "300", "255"},           {&w().txtIEEEAdr(2), "255", "255"},
        {&w().txtPANID.get(), "70000", "65535"},      {&w().txtPANID.get(), "65535", "65535"},
        {&w().txtClientNumber.get(), "12", "12"},
    };
    for (const Case& c : cases) {
        type(*c.box, c.typed);
        EXPECT_EQ(c.box->Text(), c.shown) << c.box->Name().toStdString() << " " << c.typed.toStdString();
        EXPECT_EQ(c.box->SelStart(), c.shown.size());
    }
    EXPECT_TRUE(answers_.msgboxes.empty());
}

TEST_F(AddressWindow, ANonNumberGivesMessage44AndZero) {
    for (forms::TextBox* box : {&w().txtVehNumber.get(), &w().txtPANID.get(), &w().txtIEEEAdr(1)}) {
        answers_.msgboxes.clear();
        type(*box, "1a");
        EXPECT_EQ(box->Text(), "0") << box->Name().toStdString();
        ASSERT_EQ(answers_.msgboxes.size(), 1u);
        EXPECT_EQ(answers_.msgboxes[0].prompt, testenv::prompt_of(44));
    }
    answers_.msgboxes.clear();
    type(w().txtNetworkNumber, "5-");  // the fields are unsigned
    EXPECT_EQ(w().txtNetworkNumber->Text(), "0");
    EXPECT_EQ(answers_.msgboxes.size(), 1u);
}

TEST_F(AddressWindow, ReadsTheBlockFromTheBoxes) {
    w().txtIEEEAdr(0).setText("255");
    w().txtIEEEAdr(1).setText("0");
    w().txtIEEEAdr(2).setText("1");
    w().txtVehNumber->setText("7");
    w().txtPANID->setText("1234");
    w().chkRFAmplified->setValue(1);
    const RF_Block b = modRFSubs::Read_Address_Form();
    EXPECT_EQ(b.RFAD.IEEE_Address, 255 + 65536);
    EXPECT_EQ(b.RFAD.Vehicle_Number, 7);
    EXPECT_EQ(b.RFPA, 1234);
    EXPECT_EQ(b.RFLA, 1);
    EXPECT_EQ(b.RFNP, 0);
    EXPECT_EQ(b.RFEN, 1);  // always on from this window
    // A number that passed no key release (pasted) is still kept within its field.
    w().txtVehNumber->setText("99999");
    w().txtPANID->setText("99999999999");
    EXPECT_EQ(modRFSubs::Read_Address_Numbers().Vehicle_Number, 16383);
    EXPECT_EQ(modRFSubs::Read_Address_Form().RFPA, 65535);
    // A flag byte other than 0 and 1 shows ticked.
    RF_Block odd;
    odd.RFNP = 7;
    fill(odd);
    EXPECT_EQ(w().chkMasterPAN->Value(), 1);
}

TEST_F(AddressWindow, ReadAndWriteWithoutAModuleGiveMessage21) {
    Program_State.Connected = vb::False;
    const RF_Block before = Module_RF_Block;
    Current_Config.RF.RFPA = 99;
    sim().clear_frames();
    w().cmdRead_Click();
    w().cmdWrite_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 2u);
    EXPECT_EQ(answers_.msgboxes[1].prompt, testenv::prompt_of(21));
    EXPECT_EQ(Module_RF_Block, before);
    EXPECT_EQ(Current_Config.RF.RFPA, 99);
    EXPECT_TRUE(frames().isEmpty());
}

TEST_F(AddressWindow, ReadShowsTheModulesBlock) {
    modsim::set_rf_block(sim(), modsim::master_block(5));
    modKestrelOn::Enable_Commands(vb::True);
    w().cmdRead_Click();
    EXPECT_EQ(Module_RF_Block, modsim::master_block(5));
    EXPECT_EQ(Current_Config.RF, modsim::master_block(5));
    EXPECT_EQ(shown(w().txtVehNumber), "5");
    EXPECT_EQ(Commands_Enabled, vb::True);  // given back as it was
}

// A master written with PAN counts 4, 4 and 2: controls for 4 PANs made, left alone, then
// made again for 2; the PAN file and the saved master follow each write.
TEST_F(AddressWindow, WritingAMasterKeepsItAndBuildsItsRepeaterControls) {
    const RFPanel::Panel_Controls& panel = RFPanel::Controls();
    forms::Form& display = frmRFShow_();
    RF_Block master = modsim::master_block(4);
    master.RFEN = 0;  // the window always writes the radio on
    fill(master);
    w().cmdWrite_Click();
    master.RFEN = 1;
    EXPECT_TRUE(answers_.msgboxes.empty()) << answers_.prompts().join(" / ").toStdString();
    EXPECT_EQ(modsim::rf_block(sim()), master);
    EXPECT_EQ(modRFSubs::Load_PAN_Address_File(), master);
    EXPECT_EQ(Saved_Master_RF_Block, master);
    EXPECT_EQ(Repeater_Controls_Loaded, vb::True);
    EXPECT_EQ(Repeater_Count, 3);
    forms::Control* label2 = frmConfig_().find_control("lblSlavePAN2");
    ASSERT_NE(label2, nullptr);
    EXPECT_NE(display.find_control("shpPanStatus", 2), nullptr);
    EXPECT_EQ(display.find_control("shpPanStatus", 3), nullptr);
    EXPECT_EQ(RFPanel::Caption_Of(panel.lblNumPANs), "4");
    EXPECT_EQ(Transport_State.PAN_Count, 4);

    w().cmdWrite_Click();  // the same count: nothing rebuilt
    EXPECT_EQ(frmConfig_().find_control("lblSlavePAN2"), label2);
    EXPECT_EQ(Repeater_Count, 3);

    master.RFAD.Vehicle_Number = 2;
    fill(master);
    w().cmdWrite_Click();
    EXPECT_EQ(Repeater_Count, 1);
    EXPECT_EQ(frmConfig_().find_control("lblSlavePAN1"), nullptr);
    EXPECT_EQ(frmConfig_().find_control("lblSlavePAN2"), nullptr);
    EXPECT_EQ(display.find_control("shpPanStatus", 1), nullptr);
    EXPECT_TRUE(panel.lblSlavePAN[0]->Visible());
    EXPECT_EQ(modRFSubs::Load_PAN_Address_File(), master);
    EXPECT_EQ(Transport_State.PAN_Count, 2);
}

TEST_F(AddressWindow, WritingAVehicleModuleLeavesTheMasterAlone) {
    RF_Block vehicle;
    vehicle.RFEN = 1;
    vehicle.RFAD.Vehicle_Number = 812;
    fill(vehicle);
    w().cmdWrite_Click();
    EXPECT_EQ(modsim::rf_block(sim()), vehicle);
    EXPECT_FALSE(QFileInfo::exists(modRFSubs::PAN_Address_File_Path()));
    EXPECT_EQ(Saved_Master_RF_Block, RF_Block{});
    EXPECT_EQ(Repeater_Controls_Loaded, vb::False);
    EXPECT_EQ(Transport_State.PAN_Count, 1);
}

// A module that does not take the write: no PAN file, no saved master, message 21.
TEST_F(AddressWindow, AFailedWriteSavesNothingAndSaysSo) {
    sim().set_reply("RFNP1", "");  // the module ignores the master flag
    fill(modsim::master_block(4));
    w().cmdWrite_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, testenv::prompt_of(21));
    EXPECT_FALSE(QFileInfo::exists(modRFSubs::PAN_Address_File_Path()));
    EXPECT_EQ(Saved_Master_RF_Block, RF_Block{});
    EXPECT_EQ(Repeater_Controls_Loaded, vb::False);
    EXPECT_EQ(Module_RF_Block.RFNP, 0);  // what the module holds
    EXPECT_EQ(w().chkMasterPAN->Value(), 0);
}

// While the window is open the whole-image transfers show and take the RF block through it.
TEST_F(AddressWindow, TransfersGoThroughTheOpenWindow) {
    ASSERT_EQ(Program_State.RF_Address_Window_Open, vb::True);
    modsim::set_rf_block(sim(), modsim::master_block(6));
    Transfer_RF().Show_Address_Form(DULoad().Download_RF_Block().value);
    EXPECT_EQ(shown(w().txtVehNumber), "6");
    w().txtVehNumber->setText("9");
    EXPECT_EQ(Transfer_RF().Read_Address_Form().RFAD.Vehicle_Number, 9);
}

// The user typed into a box, then the window showed a block holding 0 there (opened again on
// the configuration's block, or "Lire"): the user's first key or click works on the 0 shown, and
// "Écrire" writes what the box then shows, never the number typed before.
TEST_F(AddressWindow, TheFirstKeyAfterABlockShownWorksOnTheShownNumber) {
    RF_Block zero;
    zero.RFEN = 1;
    struct Field {
        const char* name;
        std::function<forms::TextBox&()> box;
        std::function<long(const RF_Block&)> value;
    };
    const Field fields[] = {
        {"vehicle", [] () -> forms::TextBox& { return w().txtVehNumber.get(); },
         [](const RF_Block& b) { return long(b.RFAD.Vehicle_Number); }},
        {"PAN id", [] () -> forms::TextBox& { return w().txtPANID.get(); }, [](const RF_Block& b) { return long(b.RFPA); }},
    };
    auto activate = [] {
        QApplication::setActiveWindow(w().window());
        QCoreApplication::processEvents();
    };
    struct Way {
        const char* what;
        std::function<void()> show;
    };
    const Way ways[] = {
        {"the window opened again",
         [&] {
             Current_Config.RF = zero;
             w().Unload();
             QCoreApplication::processEvents();
             w().Show();
             activate();
         }},
        {"Lire",
         [&] {
             modsim::set_rf_block(sim(), zero);
             QTest::mouseClick(w().cmdRead->widget(), Qt::LeftButton);
         }},
    };
    modKestrelOn::Enable_Commands(vb::True);
    activate();
    for (const Way& way : ways) {
        for (const Field& field : fields) {
            for (const testenv::First_Key& key : testenv::First_Keys) {
                SCOPED_TRACE(std::string(way.what) + ", " + field.name + ", " + key.what);
                testenv::type_value(field.box().widget(), "77");
                ASSERT_EQ(field.box().Text(), "77");
                way.show();
                ASSERT_EQ(field.box().Text(), "0");
                key.act(field.box().widget());
                const QString wanted = key.edit("0");
                EXPECT_EQ(field.box().Text().toStdString(), wanted.toStdString());
                QTest::mouseClick(w().cmdWrite->widget(), Qt::LeftButton);
                EXPECT_EQ(field.value(modsim::rf_block(sim())), long(vb::Val(wanted)));
            }
        }
    }
    EXPECT_TRUE(answers_.msgboxes.empty()) << answers_.prompts().join(" / ").toStdString();
}
