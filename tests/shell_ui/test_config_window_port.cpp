// The configuration window's port as the lower folders use it: the entries that place message
// boxes never make the window, the transfers' entries leave it alone once the program is closing,
// and the RF panel refuses to build without the host window the start-up gives it.
#include <QWidget>
#include "config/config_window_port.h"
#include "config/program_records.h"
#include "config_window/config_window_ports.h"
#include "config_window/frmConfig.h"
#include "link/transfer_rf_port.h"
#include "platform/forms/forms.h"
#include "rf/clsRFControlsSetup_panel.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ConfigWindowPort, MessagePlacementNeverMakesTheWindow) {
    ASSERT_FALSE(forms::instance_exists<frmConfig>());
    QRect strip;
    EXPECT_FALSE(Config_Window().Tab_Strip_Screen_Rect(strip));
    EXPECT_FALSE(Config_Window().Active_Window_Stands_In());
    EXPECT_FALSE(forms::instance_exists<frmConfig>());
}

TEST(ConfigWindowPort, TransfersLeaveTheWindowAloneOnceTheProgramCloses) {
    ASSERT_FALSE(forms::instance_exists<frmConfig>());
    Program_State.Closing = vb::True;
    Config_Window_Port& w = Config_Window();
    w.Progress_Begin(QStringLiteral("GEN"), 21);
    w.Progress_Step();
    w.Progress_End();
    w.Show_Installation_Date({QStringLiteral("2024-01-02"), QStringLiteral("03:04:05")});
    w.Show_Configuration(Config_Record{});
    w.Show_Hardware_Version(2570);
    EXPECT_FALSE(w.Resistor_Value_Shown());
    Transfer_RF().Show_Address_Form(RF_Block{});
    EXPECT_FALSE(forms::instance_exists<frmConfig>());
}

TEST(ConfigWindowPort, ProgressFillsTheTransferFrameUpToItsSteps) {
    Config_Window_Port& w = Config_Window();
    w.Progress_Begin(QStringLiteral("GEN"), 2);
    frmConfig& f = frmConfig_();
    EXPECT_EQ(f.fraDownUpload->Caption(), QStringLiteral("Téléchargement: GEN"));
    EXPECT_TRUE(f.fraDownUpload->Visible());
    EXPECT_EQ(f.prgLoadParam->Max(), 2);
    for (int i = 0; i < 3; ++i) w.Progress_Step();
    EXPECT_EQ(f.prgLoadParam->Value(), 2);
    w.Progress_End();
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
