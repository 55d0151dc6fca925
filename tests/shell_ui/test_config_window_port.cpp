// The configuration window's ports as the lower folders use them: the entries that place message
// boxes never make the window, the transfers' entries leave it alone once the program is closing,
// and the RF panel refuses to build without the host window the start-up gives it.
#include <QWidget>
#include "config/config_window_port.h"
#include "config/program_records.h"
#include "config_window/config_window_ports.h"
#include "config_window/frmConfig.h"
#include "link/transfer_progress_port.h"
#include "link/transfer_rf_port.h"
#include "platform/forms/forms.h"
#include "config_window/rf_panel.h"
#include "shell/message_box_placement_port.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ConfigWindowPort, MessagePlacementNeverMakesTheWindow) {
    ASSERT_FALSE(forms::instance_exists<frmConfig>());
    QRect strip;
    EXPECT_FALSE(Message_Box_Placement().Tab_Strip_Screen_Rect(strip));
    EXPECT_FALSE(Message_Box_Placement().Active_Window_Stands_In());
    EXPECT_FALSE(forms::instance_exists<frmConfig>());
}

TEST(ConfigWindowPort, TransfersLeaveTheWindowAloneOnceTheProgramCloses) {
    ASSERT_FALSE(forms::instance_exists<frmConfig>());
    Program_State.Closing = vb::True;
    Transfer_Progress_Port& p = Transfer_Progress();
    p.Begin(QStringLiteral("GEN"), 21);
    p.Step();
    p.End();
    Config_Window_Port& w = Config_Window();
    w.Show_Installation_Date({QStringLiteral("2024-01-02"), QStringLiteral("03:04:05")});
    EXPECT_FALSE(w.Resistor_Value_Shown());
    Transfer_RF().Show_Address_Form(RF_Block{});
    EXPECT_FALSE(forms::instance_exists<frmConfig>());
}

TEST(ConfigWindowPort, ProgressFillsTheTransferFrameUpToItsSteps) {
    Transfer_Progress_Port& w = Transfer_Progress();
    w.Begin(QStringLiteral("GEN"), 2);
    frmConfig& f = frmConfig_();
    EXPECT_EQ(f.fraDownUpload->Caption(), QStringLiteral("Téléchargement: GEN"));
    EXPECT_TRUE(f.fraDownUpload->Visible());
    EXPECT_EQ(f.prgLoadParam->Max(), 2);
    for (int i = 0; i < 3; ++i) w.Step();
    EXPECT_EQ(f.prgLoadParam->Value(), 2);
    w.End();
    EXPECT_FALSE(f.fraDownUpload->Visible());
    EXPECT_FALSE(f.prgLoadParam->Visible());
}

TEST(RFPanelHost, BuildingBeforeTheHostWindowIsGivenIsAStartUpFault) {
    struct Rewire {
        ~Rewire() { config_window_ports::Register(); }  // the wiring as the program has it
    } rewire;
    RFPanel::Set_Host_Form(nullptr);
    EXPECT_THROW(RFPanel::Init_Application(), std::logic_error);
}

}  // namespace
