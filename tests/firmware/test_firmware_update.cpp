// The firmware update through the firmware window against the simulator's loader, with real HEX
// files made by objcopy.
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "firmware/hex_files.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsProcessFWLoad.h"
#include "link/clsSetupComm.h"
#include "link/transfer_result.h"
#include "link/frmFWLoad.h"
#include "link/link_captions.h"
#include "shell/modErrInfo.h"
#include "module_sim/firmware_loader.h"
#include "platform/forms/forms.h"
#include "platform/textfile.h"
#include "support/connected_module.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"
#include "forms/layout_check.h"
#include "link/module_serial.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWindow>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using testenv::prompt_of;

class FirmwareTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        Program_Settings.Comm_Port = 1;
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        binary_ = hexfiles::random_binary(5 * 1024 + 100);
        hex_ = hexfiles::objcopy_hex(binary_, "firmware", 0x800);
        ASSERT_FALSE(hex_.isEmpty());
    }
    void TearDown() override {
        if (frmFWLoad_().is_loaded()) frmFWLoad_().Unload();
        ConnectedModuleTest::TearDown();
    }

    // The configuration window's firmware command.
    frmFWLoad& open_window() {
        SetupComm().Close_Communication();
        frmConfig_().Hide();
        ProcessFWLoad().FirmWare_Page_Init();
        SetupComm_FW().Checking_FTDI_Port();
        frmFWLoad_().Show(forms::vbModeless, &frmConfig_());
        return frmFWLoad_();
    }
    frmFWLoad& open_with_file() {
        frmFWLoad& w = open_window();
        EXPECT_EQ(ProcessFWLoad().Read_Firmware_File(hex_), 0);
        run_.sim().clear_frames();
        return w;
    }
    template <class F>
    auto with_loader(F&& f) {
        return run_.sim().with_lock([&] { return f(*modsim::firmware_loader(run_.sim())); });
    }
    int hex_frames() {
        int n = 0;
        for (const QString& f : frames()) n += f.startsWith(':');
        return n;
    }
    QByteArray received_image() {
        return with_loader([](modsim::FirmwareLoader& l) { return l.image_bytes(0x800); });
    }

    QByteArray binary_;
    QString hex_;
};

}  // namespace

TEST_F(FirmwareTest, UpdateDeliversTheWholeImage) {
    frmFWLoad& w = open_with_file();
    const int lines = ProcessFWLoad().Line_Count;
    EXPECT_EQ(w.lblFWFile->Caption(), "firmware.hex");
    EXPECT_TRUE(w.cmdFWLoad->Enabled());

    w.cmdFWLoad_Click();

    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(52));
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 52);
    EXPECT_EQ(received_image(), binary_);
    EXPECT_TRUE(with_loader([](modsim::FirmwareLoader& l) { return l.end_seen; }));

    const QStringList f = frames();
    const int wfup = int(f.indexOf("WFUP?"));
    ASSERT_GE(wfup, 0);
    // The marker: "KRX" and 1, byte i sent as i * 256 + byte.
    EXPECT_EQ(f.mid(wfup + 1, 4), (QStringList{"CHPR75", "CHPR338", "CHPR600", "CHPR769"}));
    EXPECT_TRUE(f[wfup + 5].startsWith(':'));
    EXPECT_EQ(hex_frames(), lines);
    EXPECT_EQ(w.lblLines->Caption(), QString::number(lines));
    EXPECT_EQ(w.lblTotLines->Caption(), QString::number(lines));
    EXPECT_FALSE(Module_Serial_Control().PortOpen());  // closed at the end of every transfer
    EXPECT_FALSE(w.fraFWLoad->Visible());
    EXPECT_TRUE(w.cmdFWLoad->Enabled());           // the same file can be sent again
    // The port is closed: its settings and the connect command are the user's again.
    EXPECT_TRUE(w.mnuSettings->Enabled());
    EXPECT_TRUE(w.mnuConnect->Enabled());
}

// The firmware window's own set-up shows the link on that window only: it takes the link over
// from the configuration window's set-up, then disconnects, each on its own status bar and menus.
TEST_F(FirmwareTest, TheWindowShowsItsOwnLink) {
    LanguageProcess().Select_Language(0);
    frmFWLoad& w = open_window();
    frmConfig& config = frmConfig_();
    ASSERT_TRUE(SetupComm_FW().Link_Is_Connected());
    EXPECT_EQ(w.mnuSetCom(16).Caption(), "COM 16");
    EXPECT_TRUE(w.mnuSetCom(1).Checked());
    EXPECT_EQ(w.staKrx->Panels(1).Text(), "Connected");
    EXPECT_EQ(w.staKrx->Panels(2).Text(), "COM 1");
    EXPECT_EQ(w.staKrx->Panels(3).Text(), Module_Serial_Control().Settings());
    EXPECT_EQ(w.mnuConnect->Caption(), "Disconnect");
    EXPECT_FALSE(w.mnuSettings->Enabled());
    // The configuration window's set-up let go before: its window still says so.
    EXPECT_FALSE(SetupComm().Link_Is_Connected());
    EXPECT_EQ(config.staKrx->Panels(1).Text(), "Disconnected");
    EXPECT_EQ(config.mnuConnect->Caption(), "Connect");

    w.mnuConnect_Click();
    EXPECT_FALSE(SetupComm_FW().Link_Is_Connected());
    EXPECT_EQ(w.staKrx->Panels(1).Text(), "Disconnected");
    EXPECT_EQ(w.mnuConnect->Caption(), "Connect");
    EXPECT_TRUE(w.mnuSettings->Enabled());
}

// The firmware window opens centred on the configuration window it stands in for, and while it
// does, message boxes are centred on it rather than on the hidden window's tab strip.
TEST_F(FirmwareTest, WindowStandsInForTheConfigurationWindow) {
    frmConfig_().Show();
    QCoreApplication::processEvents();
    const QRect config = frmConfig_().window()->frameGeometry();
    frmFWLoad& w = open_window();
    QCoreApplication::processEvents();
    // Centred on the configuration window, as far as the screen's available area allows (the
    // window system's frame, known only once shown, may shift it by a few pixels).
    const QRect fw = w.window()->frameGeometry();
    const QRect avail = w.window()->screen()->availableGeometry();
    EXPECT_NEAR(fw.x(), std::clamp(config.center().x() - fw.width() / 2, avail.left(), avail.right() + 1 - fw.width()), 6);
    EXPECT_NEAR(fw.y(), std::clamp(config.center().y() - fw.height() / 2, avail.top(), avail.bottom() + 1 - fw.height()), 6);
    EXPECT_EQ(modErrInfo::Stand_In_Window(), &w);
    w.Unload();
    QCoreApplication::processEvents();
    EXPECT_EQ(modErrInfo::Stand_In_Window(), nullptr);  // the configuration window is back
}

TEST_F(FirmwareTest, FileChosenInTheDialogIsShown) {
    frmFWLoad& w = open_window();
    answers_.push_file(hex_);
    w.mnuFileOpen_Click();
    ASSERT_EQ(answers_.files.size(), 1u);
    EXPECT_EQ(answers_.files[0].filter, "Fichier de programmation (*.HEX)|*.hex");
    EXPECT_EQ(w.lblFWFile->Caption(), "firmware.hex");
    EXPECT_TRUE(w.cmdFWLoad->Enabled());
    EXPECT_TRUE(answers_.msgboxes.empty());

    // Cancel leaves everything as it was, silently; another extension is refused with 58 and
    // keeps the file read before.
    answers_.push_file_cancel();
    w.mnuFileOpen_Click();
    const QString other = hexfiles::write_lines("firmware.bin", {hexfiles::eof_record()});
    answers_.push_file(other);
    w.mnuFileOpen_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(58));
    EXPECT_EQ(w.lblFWFile->Caption(), "firmware.hex");
    EXPECT_GT(ProcessFWLoad().Line_Count, 0);
}

TEST_F(FirmwareTest, CorruptFileIsRefusedBeforeAnythingIsSent) {
    QStringList lines = *textfile::read_lines(hex_);
    QString& victim = lines[lines.size() / 2];
    victim[20] = victim[20] == 'A' ? 'B' : 'A';  // one data digit changed: checksum error
    const QString bad = hexfiles::write_lines("corrupt.hex", lines);

    frmFWLoad& w = open_window();
    run_.sim().clear_frames();
    answers_.push_file(bad);
    w.mnuFileOpen_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(59));
    EXPECT_EQ(ProcessFWLoad().Line_Count, 0);
    EXPECT_FALSE(w.cmdFWLoad->Enabled());
    EXPECT_TRUE(w.lblFWFile->Caption().isEmpty());

    w.cmdFWLoad_Click();  // even pressed from code, nothing goes out
    EXPECT_TRUE(frames().isEmpty());
    EXPECT_EQ(with_loader([](modsim::FirmwareLoader& l) { return l.lines_received; }), 0);
}

TEST_F(FirmwareTest, RefusedLineIsSentAgainAndAccepted) {
    frmFWLoad& w = open_with_file();
    const int lines = ProcessFWLoad().Line_Count;
    with_loader([](modsim::FirmwareLoader& l) {
        l.refuse_line(5, 2);
        return 0;
    });
    w.cmdFWLoad_Click();
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 52);
    EXPECT_EQ(ProcessFWLoad().Resends, 2);
    EXPECT_EQ(hex_frames(), lines + 2);
    const QStringList f = frames();
    int first = 0;
    while (first < f.size() && !f[first].startsWith(':')) ++first;
    ASSERT_LT(first + 7, f.size());
    EXPECT_EQ(f[first + 4], f[first + 5]);  // line 5 three times in a row
    EXPECT_EQ(f[first + 5], f[first + 6]);
    EXPECT_NE(f[first + 6], f[first + 7]);
    EXPECT_EQ(received_image(), binary_);
}

TEST_F(FirmwareTest, ResendsAreCappedAndTheUpdateFails) {
    frmFWLoad& w = open_with_file();
    with_loader([](modsim::FirmwareLoader& l) {
        l.refuse_line(3, 1000);
        return 0;
    });
    w.cmdFWLoad_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(53));
    EXPECT_EQ(hex_frames(), 2 + 1 + clsProcessFWLoad::Max_Line_Resends);
    EXPECT_FALSE(Module_Serial_Control().PortOpen());
}

TEST_F(FirmwareTest, SilentLoaderEndsInFailure) {
    frmFWLoad& w = open_with_file();
    with_loader([](modsim::FirmwareLoader& l) {
        l.silent_from_line = 4;
        return 0;
    });
    QElapsedTimer t;
    t.start();
    w.cmdFWLoad_Click();
    const qint64 ms = t.elapsed();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(53));
    EXPECT_EQ(ProcessFWLoad().Lines_Acknowledged, 3);
    EXPECT_EQ(hex_frames(), 4);
    EXPECT_GE(ms, 3000);   // given up between 3 and 4 s after the last handshake
    EXPECT_LT(ms, 15000);
    EXPECT_FALSE(Module_Serial_Control().PortOpen());
}

TEST_F(FirmwareTest, ModuleOfTheOtherFamilyRefuses) {
    frmFWLoad& w = open_with_file();
    with_loader([](modsim::FirmwareLoader& l) {
        l.wfup_reply = "1";
        return 0;
    });
    w.cmdFWLoad_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u);
    EXPECT_EQ(answers_.msgboxes[0].prompt, prompt_of(122));
    EXPECT_EQ(hex_frames(), 0);
    EXPECT_FALSE(frames().join(' ').contains("CHPR"));
    EXPECT_FALSE(Module_Serial_Control().PortOpen());

    // "ERRO" does not refuse.
    with_loader([](modsim::FirmwareLoader& l) {
        l.wfup_reply = "ERRO";
        return 0;
    });
    run_.sim().clear_frames();
    w.cmdFWLoad_Click();
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 52);
}

TEST_F(FirmwareTest, ModuleFailingTheBoardCheckGetsTheLinesWithoutCheck) {
    frmFWLoad& w = open_with_file();
    run_.sim().set_reply("TEST?", modsim::line("BUSY"));
    w.cmdFWLoad_Click();
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 52);
    const QString all = frames().join(' ');
    EXPECT_FALSE(all.contains("WFUP?"));
    EXPECT_FALSE(all.contains("CHPR"));
    EXPECT_EQ(received_image(), binary_);
}

TEST_F(FirmwareTest, ActivatingTheWindowDuringATransferKeepsThePort) {
    frmFWLoad& w = open_with_file();
    EXPECT_TRUE(w.Link_Taken_Over());
    EXPECT_EQ(Program_State.Connected, vb::False);  // the first activation took the link over
    int activations = 0;
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] {
        if (ProcessFWLoad().Transfer_Running()) {
            frmConfig_().raise_activate();  // another window of the program, then back
            w.raise_activate();
            ++activations;
        }
    });
    again.start(20);
    w.cmdFWLoad_Click();
    again.stop();
    EXPECT_GT(activations, 0);
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 52);
    EXPECT_EQ(received_image(), binary_);
}

TEST_F(FirmwareTest, ClosingDuringATransferStopsItFirst) {
    frmFWLoad& w = open_with_file();
    QTimer::singleShot(30, [&] { w.mnuFileQuit_Click(); });
    w.cmdFWLoad_Click();
    EXPECT_TRUE(w.is_loaded());  // the close was held back
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 53);
    EXPECT_FALSE(Module_Serial_Control().PortOpen());

    w.mnuFileQuit_Click();
    EXPECT_FALSE(w.is_loaded());
    EXPECT_FALSE(ProcessFWLoad_Exists());
    EXPECT_TRUE(frmConfig_().Visible());
}

TEST(FirmwareTimeLeft, NeverDividesByZero) {
    struct Case {
        int total, done;
        int64_t ms;
        std::optional<double> left;
    };
    const Case cases[] = {
        {100, 10, 0, std::nullopt},
        {100, 10, -5, std::nullopt},
        {100, 0, 1000, std::nullopt},
        {100, 10, 1000, 9.0},
        {100, 100, 5000, 0.0},
        {4096, 2048, 16000, 16.0},
    };
    for (const Case& c : cases) {
        const auto left = clsProcessFWLoad::Time_Left(c.total, c.done, c.ms);
        ASSERT_EQ(left.has_value(), c.left.has_value()) << c.total << " " << c.done << " " << c.ms;
        if (left) {
            EXPECT_DOUBLE_EQ(*left, *c.left);
        }
    }
}

// The two status bars: three titles above three values, each value under its own title; every
// text whole in both languages with the transfer frame shown; a dialog kept above its owner.
TEST_F(FirmwareTest, WindowShowsEachValueUnderItsTitleAndItsTextsWhole) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        LanguageProcess().LanguageID = static_cast<vb::Byte>(language);
        if (forms::instance_exists<frmFWLoad>() && frmFWLoad_().is_loaded())
            link_captions::Caption_Firmware_Window(frmFWLoad_());
        frmFWLoad& w = open_with_file();
        forms::StatusBar& titles = *w.staTitle;
        forms::StatusBar& values = *w.staKrx;
        ASSERT_EQ(titles.PanelCount(), 3);
        ASSERT_EQ(values.PanelCount(), 3);
        EXPECT_EQ(titles.Panels(1).Text(), "USB");
        EXPECT_EQ(titles.Panels(2).Text(), "Port");
        EXPECT_EQ(titles.Panels(3).Text(), "Configuration");
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(values.Panels(i).Left(), titles.Panels(i).Left()) << i;
        EXPECT_LT(titles.Top(), values.Top());            // titles above the values
        EXPECT_DOUBLE_EQ(titles.Top() + titles.Height(), values.Top());
        EXPECT_DOUBLE_EQ(values.Top() + values.Height(), w.ScaleHeight());
        w.fraFWLoad->setVisible(true);
        EXPECT_EQ(layoutcheck::report(w), "");
        EXPECT_EQ(w.window()->windowType(), Qt::Dialog);
        EXPECT_EQ(w.window()->windowHandle()->transientParent(), frmConfig_().window()->windowHandle());
        w.Unload();
    }
}

// The module's answer to "WFUP?" out of step (each reply followed by a line more: the next frame's
// answer could be taken for it, a "0" for a "1"): whether it takes the firmware is not known, so
// nothing is sent and the user is told why (message 149); the marker and the lines never go out.
// In step, the marker's four commands are sent through the same rule as every write.
TEST_F(FirmwareTest, ACompatibilityReadOutOfStepSendsNothing) {
    frmFWLoad& w = open_with_file();
    run_.sim().set_extra_line("WFUP?", "1", 5);
    w.cmdFWLoad_Click();
    ASSERT_EQ(answers_.msgboxes.size(), 1u) << answers_.prompts().join(" / ").toStdString();
    const Message_Info m = Transfer_Result::Out_Of_Step_Message_Info(Transfer_Result::Not_Done::Firmware, LanguageProcess().LanguageID);
    EXPECT_EQ(answers_.msgboxes[0].prompt, m.Prompt);
    EXPECT_EQ(hex_frames(), 0);
    EXPECT_FALSE(frames().join(' ').contains("CHPR")) << frames().join(' ').toStdString();
    EXPECT_FALSE(Module_Serial_Control().PortOpen());

    // Back in step, the transfer runs whole.
    run_.sim().clear_extra_line("WFUP?");
    run_.sim().clear_frames();
    answers_.msgboxes.clear();
    w.cmdFWLoad_Click();
    EXPECT_EQ(ProcessFWLoad().Last_Transfer_Message, 52);
    EXPECT_EQ(frames().filter("CHPR").size(), 4);
    EXPECT_EQ(received_image(), binary_);
}
