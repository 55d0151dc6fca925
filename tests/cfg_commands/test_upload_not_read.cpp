// An upload of a configuration that was not read from the module now connected replaces the
// module's values, its vehicle number among them, with what the window shows (the defaults of a
// fresh start, or what a download cut off left). Until a whole download from that module, the
// user is told so before the upload (message 146, before message 13 for the whole upload, before
// a tab's upload too) and may decline: then nothing goes out. A new configuration or one opened
// from a file is not the module's either. Judged by the messages, the frames
// and what the module holds; the standard edition and the simulator over a real pseudo-terminal.
#include "commands_fixture.h"

#include "platform/clock.h"
#include "platform/serial/serial_control.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Config_Image Module_Image() {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.NSER = "V100";
    image.Config.Start.STDU = 33;
    return image;
}

bool Set_Frames_Sent(const QStringList& frames) {
    for (const QString& f : frames)
        if (Block_Of_Frame(f)) return true;
    return false;
}

}  // namespace

TEST_F(CommandsTest, AnUploadOfAConfigurationNotReadFromTheModuleAsksFirst) {
    frmConfig& f = Window(EditionKind::Standard);
    // As a fresh start shows it: the default configuration.
    Current_Config = modKestrelOn::Default_Config_Image();
    CollectProcess().Show_Configuration(Current_Config.Config);
    Module_Holds(Module_Image());
    const auto module_number = [&] {
        return run_.sim().with_lock([&] { return modsim::param_store(run_.sim())->vehicle_number(); });
    };

    // Connected without the download ("Annuler" to message 12): the window shows the defaults.
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    f.tabConfig->setSelectedIndex(1);  // the general tab, for its own upload
    const QString not_read = prompt(146);

    // "-->MODULE", "Annuler" to message 146: nothing goes out, the module keeps its number.
    answers_.msgboxes.clear();
    run_.sim().clear_frames();
    answers_.push_msgbox(forms::vbCancel);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), QStringList{not_read});
    EXPECT_FALSE(Set_Frames_Sent(command_frames())) << command_frames().join(' ').toStdString();
    EXPECT_EQ(module_number(), "V100");

    // A tab's upload asks the same, and declined sends nothing either.
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbCancel);
    f.cmdUpload_Click();
    EXPECT_EQ(prompts(), QStringList{not_read});
    EXPECT_FALSE(Set_Frames_Sent(command_frames())) << command_frames().join(' ').toStdString();

    // "OK" to 146, then message 13 as always: the window's configuration goes out.
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    answers_.push_msgbox(forms::vbOK);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), (QStringList{not_read, prompt(13)}));
    EXPECT_EQ(module_number(), Current_Config.Config.General.NSER.trimmed());

    // Written whole, the configuration is the module's: the next upload asks message 13 only.
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbCancel);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), QStringList{prompt(13)});

    // Another connection may be another module: asked again until a whole download.
    SetupComm().Close_Communication();
    Module_Holds(Module_Image());
    Connect(forms::vbCancel);
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbCancel);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), QStringList{not_read});

    // Read whole from the module: no message before 13, for the whole upload and a tab's.
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    f.mnuDowload_Click();
    ASSERT_EQ(Current_Config.Config.General.NSER, "V100");
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbCancel);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), QStringList{prompt(13)});
    answers_.msgboxes.clear();
    run_.sim().clear_frames();
    f.cmdUpload_Click();
    EXPECT_EQ(prompts(), QStringList{});
    EXPECT_TRUE(Set_Frames_Sent(command_frames()));
    EXPECT_EQ(module_number(), "V100");

    // "Nouveau": the defaults are no longer the module's configuration.
    f.mnuFileNew_Click();
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbCancel);
    f.mnuUpload_Click();
    EXPECT_EQ(prompts(), QStringList{not_read});
    EXPECT_EQ(module_number(), "V100");
}

// "Annuler" (or Escape) on message 146 before a tab's upload gives the tab its buttons back as the
// question closes: nothing went out, so there is no module's pause to wait for, and a click on
// "-->MODULE" right after it is a click like any other (its frames go out).
TEST_F(CommandsTest, AClickRightAfterDecliningTheUploadIsTaken) {
    frmConfig& f = Window(EditionKind::Standard);
    Module_Holds(Module_Image());
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    f.tabConfig->setSelectedIndex(1);
    answers_.msgboxes.clear();
    run_.sim().clear_frames();
    answers_.push_msgbox(forms::vbCancel);
    QElapsedTimer took;
    took.start();
    f.cmdUpload_Click();
    EXPECT_LT(took.elapsed(), 1500) << "the buttons stayed disabled past the question";
    EXPECT_EQ(prompts(), QStringList{prompt(146)});
    EXPECT_TRUE(f.cmdUpload->Enabled());
    EXPECT_FALSE(Set_Frames_Sent(command_frames()));
    // The next click, at once: asked again, "OK", and the tab's block goes out.
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
    kclock::wait_until([&] { return Set_Frames_Sent(command_frames()); }, 5000);
    EXPECT_EQ(prompts(), QStringList{prompt(146)});
    EXPECT_TRUE(Set_Frames_Sent(command_frames())) << command_frames().join(' ').toStdString();
}
