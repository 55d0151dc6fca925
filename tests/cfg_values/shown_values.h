#pragma once
// The configuration window of each edition's whole program against the module simulator, driven
// as its user drives it (status_poll/user_journey.h), for the tests of what its controls show and
// what the module then gets: a session's steps (tabs, menus, "-->MODULE" and "-->ORDI" waited for
// until the module has every frame), what the simulated module holds, a configuration file to
// open, and the values of the frames sent.
#include "status_poll/user_journey.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "link/default_image.h"
#include "config/modKestrelOn_units.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_commands.h"
#include "link/clsCommunicationProcess.h"
#include "link/command_catalogue.h"
#include "module_sim/param_store.h"
#include "platform/paths.h"
#include "shell/modKestrelOn_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace shown {

using journey::Journey;
using sweep::Program;

constexpr int General_Tab = 1;
constexpr int Idle_Tab = 2;
constexpr int Auxiliary_Tab = 4;

inline frmConfig& window() { return frmConfig_(); }

inline bool us_units() { return Program_Settings.Unit_System == 1; }

// The window waits for the user: no command running, the tab's page up.
inline bool ready_on(int tab) {
    frmConfig& f = window();
    return f.tabConfig->SelectedIndex() == tab && f.cmdUpload->Enabled() && f.cmdUpload->Visible() &&
           ::Commands_Enabled != vb::False && f.Enabled();
}

// The count the module keeps for `celsius` (the external sensor).
inline int16_t count_of(float celsius) { return modKestrelOn::Celsius_To_Count(celsius, 0); }

// The value of the first frame `prefix`<number> among `frames` (nullopt when none was sent).
inline std::optional<long long> sent_value(const QStringList& frames, const QString& prefix) {
    const QRegularExpression exact("^" + prefix + "(-?\\d+)$");
    for (const QString& f : frames)
        if (const auto m = exact.match(f); m.hasMatch()) return m.captured(1).toLongLong();
    return std::nullopt;
}

// The simulated module holds `value` in every slot of `mnemonic`.
inline void module_holds(Program& p, const char* mnemonic, long long value) {
    const command_catalogue::Row* row = command_catalogue::Find(QString::fromLatin1(mnemonic));
    ASSERT_NE(row, nullptr) << mnemonic;
    p.sim().with_lock([&] {
        for (int slot = 0; slot < row->slot_count; ++slot) modsim::param_store(p.sim())->set_value(*row, slot, 0, value);
    });
}

// A configuration file: temperature limits of 6 and 60 degrees C, the anti-theft push button on
// and its input the seventh.
inline QString configuration_file() {
    Config_Image image = modKestrelOn::Default_Config_Image();
    for (Idle_Block& b : image.Config.Idle) {
        b.TSET = count_of(6);
        b.Temperature_Limit_C = 6;
        b.RIHT = count_of(60);
        b.Hot_Temperature_Limit_C = 60;
    }
    image.Config.General.AVSW = 1;
    image.Config.General.ANTI = 1 << 6;
    const QString path = QDir(paths::sub_folder("ConfigData")).filePath("shown.krx");
    QDir().mkpath(paths::sub_folder("ConfigData"));
    modKRXFiling::Write_Config_File(path, image);
    return path;
}

// The steps of a session, added to its journey.
struct Session {
    Program& p;
    Journey& j;
    QString file = configuration_file();

    // `button` clicked; the journey goes on once its handler has returned with the window ready
    // and every frame it wrote has reached the module. A transfer the link cut off (message 19,
    // a reply that did not come in time on a loaded machine) is clicked again, as users do.
    void command(const QString& what, forms::CommandButton& (*button)(), int tab, bool mark) {
        struct Attempt {
            bool running = false, done = false;
        };
        auto attempt = std::make_shared<Attempt>();
        j.act_until(
            what,
            [this, button, mark, attempt] {
                if (attempt->running || attempt->done) return;
                attempt->running = true;
                const int failures_before = transfer_failures();
                // One act: a wait that turns the window loop between the mark and the click
                // could let the journey's next act in.
                if (mark) p.mark_frames();
                sweep::click(button());
                attempt->done = transfer_failures() == failures_before;
                attempt->running = false;
            },
            [this, attempt, tab] {
                return attempt->done && ready_on(tab) &&
                       static_cast<uint64_t>(p.sim().frame_count()) >= Transport_State.Frames_Written;
            },
            1000, 30000);
    }
    // The transfers the link cut off so far.
    int transfer_failures() const {
        int n = 0;
        for (const sweep::Box_Seen& b : p.boxes().seen) n += b.numbers.contains(19) ? 1 : 0;
        return n;
    }
    // "-->MODULE"; the frames it sends are those since the mark.
    void upload(int tab) {
        command("-->MODULE", []() -> forms::CommandButton& { return window().cmdUpload.get(); }, tab, true);
    }
    void download(int tab) {
        command("-->ORDI", []() -> forms::CommandButton& { return window().cmdDownload.get(); }, tab, false);
    }
    void menu(const QString& what, std::function<forms::MenuItem&()> item, std::function<bool()> done, int tab) {
        j.act(what, [item] { sweep::click_menu(item()); })
            .wait(what + " done", [done, tab] { return done() && ready_on(tab); }, 30000);
    }
    void tab(int index) {
        j.act(QStringLiteral("a click on tab %1").arg(index), [index] { sweep::click_tab(window().tabConfig, index); })
            .wait(QStringLiteral("tab %1 shown").arg(index), [index] { return ready_on(index); }, 30000);
    }
    void units(int system) {
        menu(system ? "Unité > US" : "Unité > Métrique",
             [system]() -> forms::MenuItem& { return window().mnuUnitSystem(system); },
             [system] { return Program_Settings.Unit_System == system; }, Idle_Tab);
    }
    void file_new(int tab, std::function<bool()> shown) {
        menu("Fichier > Nouveau", []() -> forms::MenuItem& { return window().mnuFileNew.get(); }, shown, tab);
    }
    // Fichier > Ouvrir, the file chosen in the file dialog.
    void file_open(int tab, std::function<bool()> shown) {
        j.act("the file to open planned", [this] { p.boxes().push_file(file); });
        menu("Fichier > Ouvrir", []() -> forms::MenuItem& { return window().mnuFileOpen.get(); }, shown, tab);
    }
    // Another tab, "Non" on message 38 (the edit given up), the tab again.
    void give_up(int tab, int other) {
        this->tab(other);
        this->tab(tab);
    }
};

// A session of the edition the test runs for: the program started, the configuration window
// reached and connected (the RF edition by its access code, the others by "Connecter" with the
// module's configuration read); the test adds its steps, then run() runs them and ends the
// program. Message 38 is answered "Non"; any box but it, message 12 and message 19 of a transfer
// clicked again fails the test.
class Session_Test : public ::testing::TestWithParam<EditionKind> {
protected:
    void SetUp() override {
        // The quick and standard editions end the program when their exit ran inside the live
        // readings of Connect: here the session ends, the test program goes on.
        frmConfig_commands::Program_Ender() = [] {};
        p_ = std::make_unique<Program>(GetParam());
        ASSERT_TRUE(p_->started());
        p_->boxes().answer(38, forms::vbNo);
        s_ = std::make_unique<Session>(Session{*p_, j_});
        if (GetParam() == EditionKind::RF) {
            journey::Open_Configuration(j_);
        } else {
            j_.act("Connecter", [] { sweep::click_menu(window().mnuConnect.get()); })
                .wait("connected", [] { return Program_State.Connected != vb::False; }, 30000);
        }
    }
    void TearDown() override {
        s_.reset();
        p_.reset();
        frmConfig_commands::Program_Ender() = [] { QCoreApplication::exit(0); };
    }
    void run(int limit_ms) {
        const EditionKind kind = GetParam();
        EXPECT_TRUE(j_.run(
            [kind] {
                if (kind == EditionKind::RF)
                    journey::Quit_RF_Program();
                else
                    modKestrelOn::Exit_Application();
            },
            limit_ms));
        // An upload of a configuration not read from the module (the RF edition opens the
        // configuration window without reading it; "Nouveau" and "Ouvrir" replace it) first says
        // so (146, answered OK).
        for (const sweep::Box_Seen& b : p_->boxes().seen)
            EXPECT_TRUE(b.numbers.contains(38) || b.numbers.contains(12) || b.numbers.contains(19) ||
                        sweep::shows_message(b, 146))
                << "unexpected box: " << b.text.toStdString();
    }
    Session& s() { return *s_; }
    Journey& j() { return j_; }

    Journey j_;
    std::unique_ptr<Program> p_;
    std::unique_ptr<Session> s_;
};

inline std::string Edition_Name(const ::testing::TestParamInfo<EditionKind>& info) {
    switch (info.param) {
    case EditionKind::RF: return "RF";
    case EditionKind::Quick: return "Quick";
    default: return "Standard";
    }
}

}  // namespace shown
