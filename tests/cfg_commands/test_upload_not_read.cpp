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

#include <QTest>
#include <QTimer>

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

// "-->MODULE" keeps its 2 s pause whatever went out: after "Annuler" on message 146 too, the
// module commands stay greyed for the pause, so a click on "-->MODULE" inside it is not taken
// (the button is grey, nothing is asked or sent); once the pause is over the buttons are back
// and a click is taken (asked again, "OK", the tab's block goes out). Real clicks on the button;
// judged by what the button shows, the messages and the frames.
TEST_F(CommandsTest, AClickInsideThePauseAfterDecliningTheUploadIsNotTaken) {
    frmConfig& f = Window(EditionKind::Standard);
    Module_Holds(Module_Image());
    Connect(forms::vbCancel);
    ASSERT_NE(Program_State.Connected, vb::False);
    f.tabConfig->setSelectedIndex(1);
    cFormProcess().Analyze_Config_Selection();
    ASSERT_TRUE(f.cmdUpload->Enabled());
    answers_.msgboxes.clear();
    run_.sim().clear_frames();
    // "Annuler" to message 146.
    answers_.push_msgbox(forms::vbCancel);
    // A click 0.8 s after the first one, inside the pause.
    bool clicked = false, enabled_inside = true;
    QTimer::singleShot(800, [&] {
        enabled_inside = f.cmdUpload->Enabled();
        QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
        clicked = true;
    });
    const int64_t start = kclock::tick_count();
    QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
    const int64_t took = kclock::tick_count() - start;
    kclock::wait_until([&] { return clicked; }, 3000);
    ASSERT_TRUE(clicked);
    EXPECT_GE(took, 1900) << "the pause after the declined question";
    EXPECT_FALSE(enabled_inside) << "-->MODULE usable inside the pause";
    EXPECT_EQ(prompts(), QStringList{prompt(146)}) << "the click inside the pause was taken";
    EXPECT_FALSE(Set_Frames_Sent(command_frames())) << command_frames().join(' ').toStdString();
    // After the pause: the buttons are back, and a click is taken.
    EXPECT_TRUE(f.cmdUpload->Enabled());
    answers_.msgboxes.clear();
    answers_.push_msgbox(forms::vbOK);
    QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
    EXPECT_EQ(prompts(), QStringList{prompt(146)});
    EXPECT_TRUE(Set_Frames_Sent(command_frames())) << command_frames().join(' ').toStdString();
}

// "-->MODULE" without a link: nothing is sent, but the 2 s pause still runs before the commands
// are closed (greyed, the link being down). A real click on the button; judged by what the
// button shows during and after the pause, and the frames.
TEST_F(CommandsTest, ToModuleWithoutALinkKeepsItsPause) {
    frmConfig& f = Window(EditionKind::Standard);
    f.tabConfig->setSelectedIndex(1);
    cFormProcess().Analyze_Config_Selection();
    ASSERT_EQ(Program_State.Connected, vb::False);
    f.cmdUpload->setEnabled(true);  // as a link lost under the window leaves it
    run_.sim().clear_frames();
    bool enabled_inside = false, sampled = false;
    QTimer::singleShot(1000, [&] {
        enabled_inside = f.cmdUpload->Enabled();
        sampled = true;
    });
    const int64_t start = kclock::tick_count();
    QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
    const int64_t took = kclock::tick_count() - start;
    EXPECT_GE(took, 1900);
    EXPECT_TRUE(sampled) << "the window loop did not run inside the click";
    EXPECT_TRUE(enabled_inside) << "the commands closed before the pause was over";
    EXPECT_FALSE(f.cmdUpload->Enabled());  // closed after it: no link
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(frames().isEmpty()) << frames().join(' ').toStdString();
}
