// The configuration window driven as a user does, with real clicks and real modal message
// boxes (answered by a click on their button), against the module simulator: on the general tab
// "-->MODULE" and "-->ORDI" send their frames, and after "No" to message 38 the page shows the
// tab that was clicked. In the RF edition the status loop that the general tab starts runs
// inside that tab's click; in the standard edition it runs inside Connect: every later click
// happens inside it, as for a user.
#include "editions_support.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "link/clsSetupComm.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "platform/globals.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/rf_server_port.h"
#include "server/clsPWDProcess.h"
#include "server/frmPassword.h"
#include "server/server_settings.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace editions_test;

namespace {

// Runs `action` from the window loop (also from inside a nested loop) once `ready` holds.
void when(std::function<bool()> ready, std::function<void()> action) {
    QTimer::singleShot(20, [ready, action] {
        if (ready())
            action();
        else
            when(ready, action);
    });
}

// The next real message box is answered by a click on `button`; its prompt is recorded.
void answer_next_box(QMessageBox::StandardButton button, QStringList* prompts) {
    when([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [button, prompts] {
             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
             if (prompts) *prompts << box->text();
             QAbstractButton* b = box->button(button);
             if (b) QTest::mouseClick(b, Qt::LeftButton);
         });
}

void click(forms::Control& c) {
    QTest::mouseClick(c.widget(), Qt::LeftButton, {}, c.widget()->rect().center());
}

void click_tab(frmConfig& f, int tab) {
    auto* bar = static_cast<QTabBar*>(f.tabConfig->widget());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
}

QString prompt_of(int number) { return modErrInfo::Message_For(number, LanguageProcess().LanguageID).Prompt; }

class TabClicks : public ::testing::TestWithParam<EditionKind> {
protected:
    void TearDown() override {
        if (Program_State.Connected != vb::False) SetupComm().Close_Communication();
        Flush_Events();
    }

    QStringList frames() {
        QStringList out;
        // The live status poll's frames are left out.
        for (const QByteArray& f : sim_.sim().frame_texts())
            if (!f.startsWith("DISP?")) out << QString::fromLatin1(f);
        return out;
    }
    bool commands_back(frmConfig& f) { return f.cmdUpload->Enabled() && ::Commands_Enabled != vb::False; }

    modsim::SimRunner sim_;
};

}  // namespace

TEST_P(TabClicks, GeneralTabTransfersAndNoToMessage38) {
    const EditionKind kind = GetParam();
    const bool rf = kind == EditionKind::RF;
    Edition_Scope scope(kind);
    ASSERT_TRUE(sim_.ok());
    General_Settings settings = modKestrelOn::Default_General_Settings();
    settings.Comm_Port = 1;
    settings.Current_Language = 1;
    QDir().mkpath(paths::app_folder());
    ASSERT_TRUE(modKRXFiling::Write_General_Settings(settings));
    {
        // Start-up's own questions (client code, the RF edition's master check).
        forms::ScriptedAnswerer startup;
        startup.push_input("ABC");
        ASSERT_TRUE(Start_Program());
    }
    frmConfig& f = frmConfig_();
    if (rf) {
        // The access code accepted: the RF display gives way to the configuration window, on
        // its wireless tab.
        ASSERT_EQ(Program_State.Connected, vb::True);
        // The access code entered on the panel of the RF display's configuration command.
        RF_Server().Open_Access_Code_Panel();
        PWDProcess().setPassword_Input(server_settings::Load().RF_Access_Code);
        frmPassword_().cmdOK_Click(0);
        ASSERT_FALSE(frmRFShow_().Visible());
        ASSERT_TRUE(f.Visible());
        ASSERT_EQ(f.tabConfig->SelectedIndex(), 6);
    }
    QApplication::setActiveWindow(f.window());
    Flush_Events();

    bool done = false, timed_out = false;
    QStringList prompts, upload, download;
    QString typed_back;
    bool idle_page = false, general_page_hidden = false;
    // Should a step never come, the link ends (which ends every loop) and the test fails.
    QTimer::singleShot(30000, [&] {
        if (done) return;
        timed_out = true;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
        SetupComm().Close_Communication();
    });

    // The steps, each once the previous one has finished.
    const QString nser_before = f.txtnewNserie->Text();
    auto end_steps = [&] {
        // The page as the click on the idle tab left it.
        idle_page = f.fraAllConfig->Visible();
        general_page_hidden = !f.fraGenConfig->Visible();
        typed_back = f.txtnewNserie->Text();
        done = true;
        if (rf)
            click_tab(f, 6);  // the wireless tab holds the line again: the status loops end
        else
            f.mnuConnect->action()->trigger();  // disconnect: Connect's status loop ends
    };
    auto leave_with_no = [&] {
        // An edit on the general tab, then the idle tab: message 38, answered No. (In the RF
        // edition the new tab's page hands the line to a status loop of its own, which runs
        // inside this click: the next step comes from there.)
        QLineEdit* edit = qobject_cast<QLineEdit*>(f.txtnewNserie->widget());
        edit->setFocus();
        edit->setCursorPosition(static_cast<int>(edit->text().size()));
        QTest::keyClick(edit, Qt::Key_Z);
        answer_next_box(QMessageBox::No, &prompts);
        when([&] { return f.tabConfig->SelectedIndex() == 2 && !QApplication::activeModalWidget() && commands_back(f); },
             end_steps);
        click_tab(f, 2);
    };
    auto to_computer = [&] {
        upload = frames();
        sim_.sim().clear_frames();
        click(f.cmdDownload);  // "-->ORDI"
        download = frames();
        when([&] { return commands_back(f); }, leave_with_no);
    };
    auto to_module = [&] {
        sim_.sim().clear_frames();
        // The RF edition's start connects without reading the module's configuration: the upload
        // first says the configuration shown was not read from it (message 146), answered OK.
        if (rf) answer_next_box(QMessageBox::Ok, &prompts);
        click(f.cmdUpload);  // "-->MODULE"
        when([&] { return commands_back(f); }, to_computer);
    };
    when([&] { return f.fraGenConfig->Visible() && commands_back(f); }, to_module);

    if (rf) {
        click_tab(f, 1);  // GENERAL: its status loop runs in here until the last step
    } else {
        ASSERT_EQ(f.tabConfig->SelectedIndex(), 1);
        answer_next_box(QMessageBox::Ok, &prompts);  // message 12: download
        f.mnuConnect->action()->trigger();           // Connect: its status loop runs in here
    }
    // Outside every nested loop again.
    for (int i = 0; i < 100 && !done; ++i) QTest::qWait(20);
    ASSERT_FALSE(timed_out) << (frames().join(" | ")).toStdString();
    ASSERT_TRUE(done);

    // "-->MODULE": the general block, the vehicle number last.
    ASSERT_FALSE(upload.isEmpty());
    EXPECT_EQ(upload.value(0), "WKUP");
    EXPECT_TRUE(upload.contains("DMAP" + QString::number(Current_Config.Config.General.DMAP))) << upload.join(" | ").toStdString();
    EXPECT_TRUE(upload.filter(QRegularExpression("^NSER[^?]")).size() == 1) << upload.join(" | ").toStdString();
    // "-->ORDI": the general block read back.
    for (const char* q : {"DMAP?", "NSER?", "EQRM?"}) EXPECT_TRUE(download.contains(q)) << q << " " << download.join(" | ").toStdString();
    EXPECT_EQ(prompts.contains(prompt_of(146).replace(QLatin1String("\r\n"), QLatin1String("\n"))), rf)
        << prompts.join(" | ").toStdString();
    // "No" to message 38: the edit is discarded and the page shows the idle tab.
    EXPECT_TRUE(prompts.contains(prompt_of(38))) << prompts.join(" | ").toStdString();
    EXPECT_EQ(typed_back, nser_before);
    EXPECT_EQ(f.tabConfig->SelectedIndex(), rf ? 6 : 2);
    EXPECT_TRUE(idle_page);
    EXPECT_TRUE(general_page_hidden);
}

INSTANTIATE_TEST_SUITE_P(RFAndStandard, TabClicks, ::testing::Values(EditionKind::RF, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) { return std::string(Edition_Name(info.param)); });
