// The main windows' looks at start and exit: the RF display minimised without a notification
// area, and the title of the small notice window.
#include "startup_support.h"

#include "config/program_records.h"
#include "config/modKRXFiling.h"
#include "platform/forms/dialogs.h"
#include "rf/display/frmRFShow.h"
#include "shell/frmInfo2.h"
#include "shell/tray_icon.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

using namespace startup_test;

namespace {

class WindowLook : public Flushing_Test<> {
protected:
    Edition_Scope edition_scope{EditionKind::RF};
    forms::ScriptedAnswerer answers;
    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        ASSERT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    }
};

// With no notification area the RF display minimises as any window does: it stays a (minimised)
// visible window the user can bring back, and restores to its normal state.
TEST_F(WindowLook, RfDisplayMinimisesNormallyWithoutANotificationArea) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // offscreen: none
    Ports no_port({});
    answers.push_msgbox(forms::vbCancel);
    ASSERT_TRUE(Start_Program());
    frmRFShow& rf = frmRFShow_();
    ASSERT_TRUE(rf.is_loaded());
    rf.Show();
    EXPECT_EQ(tray::Shown_Icon(), nullptr);
    rf.setWindowState(forms::vbMinimized);
    EXPECT_TRUE(rf.Visible());
    EXPECT_TRUE(rf.window()->isVisible());
    EXPECT_EQ(rf.Saved_Window_State, forms::vbNormal);
    rf.setWindowState(forms::vbNormal);
    EXPECT_TRUE(rf.window()->isVisible());
    EXPECT_EQ(rf.WindowState(), forms::vbNormal);
}

// The notice window shows the product's caption as its title in every edition, never an empty
// title (which the window system replaces with the executable's name).
TEST(NoticeWindow, TitleIsTheProductCaption) {
    for (EditionKind kind : {EditionKind::RF, EditionKind::Quick, EditionKind::Standard}) {
        SCOPED_TRACE(Edition_Name(kind));
        Edition_Scope scope(kind);
        frmInfo2_().show_Closing_Message();
        EXPECT_FALSE(edition().Product_Caption_Word.isEmpty());
        EXPECT_EQ(frmInfo2_().Caption(), edition().Product_Caption_Word);
        EXPECT_EQ(frmInfo2_().window()->windowTitle(), edition().Product_Caption_Word);
        frmInfo2_().Unload();
    }
}

}  // namespace
