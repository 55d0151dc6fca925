#pragma once
// The configuration window set up as start-up leaves it (run-time controls, RF panel, standard
// screen, the edition's tabs), with a module simulator on COM1 behind its port. Connect() runs
// the window's own connect command; every live status poll it starts ends at its next turn (the
// Poll_Stopper), so the handlers return with the link still up.
#include "../config_window/window_fixture.h"

#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clscFormProcess.h"
#include "editions/edition.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/command_catalogue.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "shell/modErrInfo.h"
#include "support/connected_module.h"
#include "texts/clsLanguageProcess.h"
#include "link/default_image.h"
#include "link/module_serial.h"

#include <QStringList>
#include <QTabBar>
#include <optional>

class CommandsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(run_.ok());
    }
    void TearDown() override {
        if (forms::instance_exists<frmConfig>() && Module_Serial_Control().PortOpen()) SetupComm().Close_Communication();
        WindowTest::TearDown();
        set_edition(EditionKind::RF);
    }

    // The window of `kind`'s edition with the module's port selected (not yet connected), on a
    // screen `screen_height` twips high.
    frmConfig& Window(EditionKind kind = EditionKind::RF, double screen_height = 20000) {
        set_edition(kind);
        frmConfig& f = Set_Up_Window(screen_height);
        f.Bind_RF_Command_Events();  // start-up binds them once the RF panel exists
        Program_State.Initialising = vb::True;
        LanguageProcess().Select_Language(0);  // fills the lists (relays, application modes)
        cFormProcess().Update_RF_Application_View(vb::B(edition().RF_Display));
        Program_State.Initialising = vb::False;
        CommunicationProcess().Load_MSComm(Module_Serial_Control());
        SetupComm().Initialize_General_Communication(&Module_Serial_Control(), 1);
        SetupComm().Menu_COM_Port_Input(1);
        return f;
    }
    // The module holds `image`.
    void Module_Holds(const Config_Image& image) {
        run_.sim().with_lock([&] { modsim::param_store(run_.sim())->load(image); });
    }
    // Connect with message 12 answered `answer` (OK downloads the module's image).
    void Connect(int answer) {
        answers_.push_msgbox(answer);
        frmConfig_().mnuConnect_Click();
    }
    QStringList frames() {
        QStringList out;
        for (const QByteArray& f : run_.sim().frame_texts()) out << QString::fromLatin1(f);
        return out;
    }
    // The frames other than the live status poll's.
    QStringList command_frames() {
        QStringList out;
        for (const QString& f : frames())
            if (!f.startsWith(QLatin1String("DISP?"))) out << f;
        return out;
    }
    QStringList prompts() const { return answers_.prompts(); }
    // The mouse pressed on a tab other than the one shown (the strip's MouseDown, as a user's
    // press raises it): the tab shown is being left.
    static void Press_Another_Tab() {
        frmConfig& f = frmConfig_();
        auto* bar = qobject_cast<QTabBar*>(f.tabConfig->widget());
        ASSERT_NE(bar, nullptr);
        const int other = f.tabConfig->SelectedIndex() == 1 ? 2 : 1;
        const QPoint at = bar->tabRect(other - 1).center();
        const float twips = static_cast<float>(forms::px_to_twips(1));
        f.tabConfig_MouseDown(1, 0, twips * at.x(), twips * at.y());
    }
    static QString prompt(int number) { return modErrInfo::Message_For(number, LanguageProcess().LanguageID).Prompt; }

    modsim::SimRunner run_{testenv::fast_sim_options()};
    forms::ScriptedAnswerer answers_;
    testenv::Poll_Stopper stop_polls_;
};

// The transfer block a set command belongs to (by its catalogue row); nullopt for commands that
// are not parameters ("WKUP", "SMTP").
inline std::optional<command_catalogue::Block> Block_Of_Frame(const QString& frame) {
    for (int n = 4; n >= 2; --n) {
        const command_catalogue::Row* r = command_catalogue::Find(frame.left(n));
        if (r && r->set && QString::fromLatin1(r->set) == frame.left(n)) return r->block;
    }
    return std::nullopt;
}
