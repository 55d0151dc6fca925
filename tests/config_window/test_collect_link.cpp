// Showing a record while the module is connected sends it nothing and asks nothing.
#include "support/connected_module.h"

#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "support/config_window_support.h"

namespace {

class CollectLinkTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        Current_Config = modKestrelOn::Default_Config_Image();
        // Built before any module is connected, as at start-up.
        Startup_Window();
    }
};

TEST_F(CollectLinkTest, ShowSendsNoFrameAndAsksNothing) {
    Config_Record r = modKestrelOn::Default_Config_Record();
    r.Start.STEN = 1;
    r.Start.STOM = 1;
    r.Auxiliary.ALOM = 1;  // ALARM on OUT1, BYPASS on OUT2
    r.Auxiliary.KYOM = 2;
    r.Multiplex.MTPL = 1;
    sim().clear_frames();  // what the connection sent
    answers_.msgboxes.clear();
    CollectProcess().Show_Configuration(r);
    EXPECT_TRUE(frames().isEmpty()) << frames().join(' ').toStdString();
    EXPECT_TRUE(answers_.msgboxes.empty());
    const Config_Record got = CollectProcess().Collect_Configuration();
    EXPECT_EQ(got.Start.STEN, 1);
    EXPECT_EQ(got.Multiplex.MTPL, 1);
    Release_CollectProcess();
    Release_FormCtrl1();
}

}  // namespace
