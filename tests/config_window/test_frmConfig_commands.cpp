// The configuration window's menu commands driven against the module simulator.
#include "config/config_image.h"
#include "config/modKestrelOn_defaults.h"
#include "config/frmPreview.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/frmInterface.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/forms.h"
#include "shell/modErrInfo.h"

#include <gtest/gtest.h>

namespace {

class WindowCommands : public ::testing::Test {
protected:
    void SetUp() override {
        frmConfig& f = frmConfig_();
        SetupComm().Initialize_General_Communication(&f, &f.comKRX, 16);
        CommunicationProcess().Load_MSComm(f.comKRX);
        SetupComm().Checking_Validate_COM_Ports();
        SetupComm().Menu_COM_Port_Input(1);
    }
    void TearDown() override {
        if (frmConfig_().comKRX.PortOpen()) SetupComm().Close_Communication();
    }
};

}  // namespace

TEST_F(WindowCommands, ConnectAsksThenStoresTheModulesImage) {
    modsim::SimRunner run;
    ASSERT_TRUE(run.ok());
    Config_Image module_image = modKestrelOn::Default_Config_Image();
    module_image.Config.General.NSER = "TRUCK 12";
    module_image.Config.Idle[2].TSET = 41;
    run.sim().with_lock([&] { modsim::param_store(run.sim())->load(module_image); });

    forms::ScriptedAnswerer answers;
    answers.push_msgbox(forms::vbCancel);  // message 12 refused: nothing downloaded
    frmConfig_().mnuConnect_Click();
    ASSERT_TRUE(Program_State.Connected);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].style % 16, forms::vbOKCancel);
    EXPECT_NE(Current_Config.Config.General.NSER.trimmed(), "TRUCK 12");

    // Connect again = disconnect, then connect and accept the download.
    frmConfig_().mnuConnect_Click();
    EXPECT_FALSE(Program_State.Connected);
    answers.push_msgbox(forms::vbOK);
    frmConfig_().mnuConnect_Click();
    ASSERT_TRUE(Program_State.Connected);
    EXPECT_EQ(Current_Config.Config.General.NSER.trimmed(), "TRUCK 12");
    EXPECT_EQ(Current_Config.Config.Idle[2].TSET, 41);
    EXPECT_EQ(answers.msgboxes.size(), 2u);  // no failure message
}

TEST_F(WindowCommands, ConnectWithoutModuleShowsTheFailure) {
    modsim::SimRunner::set_ports({"/dev/null-no-such-port"});
    forms::ScriptedAnswerer answers;
    frmConfig_().mnuConnect_Click();
    EXPECT_FALSE(Program_State.Connected);
    ASSERT_FALSE(answers.msgboxes.empty());
    Message_Info m21 = modErrInfo::Message_For(21, 0);
    Message_Info m21fr = modErrInfo::Message_For(21, 1);
    const QString shown = answers.msgboxes.back().prompt;
    EXPECT_TRUE(shown == m21.Prompt || shown == m21fr.Prompt) << shown.toStdString();
}

TEST_F(WindowCommands, ListAndTerminalMenusOpenTheirWindows) {
    frmConfig_().mnuList_Click();
    EXPECT_TRUE(frmPreview_().Visible());
    EXPECT_GT(frmPreview_().lstParams->ListCount(), 700);
    frmConfig_().mnuInterface_Click(0);
    EXPECT_TRUE(frmInterface_().Visible());
}
