// The manual interface ("KestrelOn Interface") and the live readings, as a user meets them: the
// standard edition against the simulator over a real pseudo-terminal, connected with a click on
// "Connecter", Outils > "Interface Manuel", a command typed and "Envoyer" clicked (which holds the
// module commands and the status poll), the window closed with its "Fermer" menu, then the
// language switched. Judged by the simulator's frame log and the window's status bar.
#include "user_journey.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/frmInterface.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/forms.h"
#include "shell/modKestrelOn_commands.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using journey::Journey;
using status_decode::State_Text;

// The texts the state panel ("Étape") can show in the current language, one per state in a fixed
// order (the charging modes last).
QStringList state_texts() {
    QStringList out;
    for (State_Text s : {State_Text::Idle, State_Text::Alarm_Before_Starting, State_Text::Start_Delay, State_Text::Start,
                         State_Text::Monitoring, State_Text::Antivol, State_Text::Standby, State_Text::System_Error,
                         State_Text::Failed_Start})
        out << modKestrelOn::State_Panel_Text(s, 0);
    for (int mode = 0; mode < 16; ++mode) {
        try {
            out << modKestrelOn::State_Panel_Text(State_Text::Charging_Mode, mode);
        } catch (...) {
            break;  // past the last charging mode
        }
    }
    return out;
}

QString state_panel() { return frmConfig_().staKrx->Panels(4).Text(); }

}  // namespace

// Closing the manual interface gives back what its command held: the live readings run again
// and the module commands are usable; the state panel then follows a language switch at once.
TEST(ManualInterface, ClosingItGivesBackTheLiveReadings) {
    sweep::Program p(EditionKind::Standard);
    ASSERT_TRUE(p.started());
    p.boxes().answer(12, forms::vbCancel);
    int state = -1;  // the state the panel shows, in state_texts() order
    std::optional<QString> after_switch;
    QString expected;  // that state's text in the new language
    Journey j;
    journey::Connect(j, p);
    j.wait("the module state shown", [] { return !state_panel().isEmpty(); }, 5000)
        .act("Outils > Interface Manuel", [] { sweep::click_menu(frmConfig_().mnuInterface(0)); })
        .wait("the manual interface", [] { return sweep::form_shown("frmInterface"); }, 3000)
        .act("HVER? typed, then Envoyer", [&p] {
            sweep::type_into(frmInterface_().txtHdw.get(), "HVER?");
            p.mark_frames();
            sweep::click(frmInterface_().cmdSendText.get());
        })
        .wait("the command sent, the live readings held",
              [&p] { return p.frames_since_mark().contains("HVER?") && modKestrelOn::Commands_Enabled() == vb::False; }, 3000)
        .act("Fermer", [] { sweep::click_menu(frmInterface_().mnuClose.get()); })
        .wait("the manual interface closed", [] { return !sweep::form_shown("frmInterface"); }, 3000)
        .act("frames marked", [&p] { p.mark_frames(); })
        .wait("the live readings run again", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 17; }, 5000)
        .wait("the module commands usable",
              [] { return sweep::reachable(frmConfig_().mnuTools.get()) && frmConfig_().cmdUpload->Enabled(); }, 1000)
        .act("Language > English, the state panel read at once", [&] {
            state = static_cast<int>(state_texts().indexOf(state_panel()));
            sweep::click_menu(frmConfig_().mnuLangue(0));
            after_switch = state_panel();
            expected = state_texts().value(state);
        })
        .wait("the window in English", [] { return Program_Settings.Current_Language == 0; }, 2000);
    journey::Disconnect_And_Wait(j, "connect");
    EXPECT_TRUE(j.run(modKestrelOn::Exit_Application, 60000));
    ASSERT_GE(state, 0) << "the panel showed no module state";
    ASSERT_TRUE(after_switch.has_value());
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(*after_switch, expected) << "the state panel is not in the new language";
    for (const sweep::Box_Seen& b : p.boxes().seen)
        if (b.numbers != QList<int>{12}) ADD_FAILURE() << "unexpected box: " << b.text.toStdString();
}
