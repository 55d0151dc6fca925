#pragma once
// The quick edition as its user meets it, against the module simulator over a pseudo-terminal:
// the whole start-up in French, the full view, then "Connecter" and "Oui" to the download. With
// the clicks a user makes (menu bar titles, tabs, boxes) and the frames the module received.
#include "editions/editions_support.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "link/clsSetupComm.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "support/connected_module.h"
#include "support/menu_click.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quick_session {

inline void click(forms::Control& c) {
    QWidget* w = c.widget();
    ASSERT_TRUE(w && w->isVisible() && w->isEnabled()) << c.Name().toStdString() << " cannot be clicked";
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A title of the menu bar that is a command itself.
inline void click_menu_title(forms::Form& form, forms::MenuItem& title) {
    QMenuBar* bar = form.menu_bar();
    ASSERT_NE(bar, nullptr);
    const QRect at = bar->actionGeometry(title.action());
    ASSERT_TRUE(at.isValid()) << title.Name().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
}

inline void click_tab(forms::TabStrip& strip, int index) {
    auto* bar = qobject_cast<QTabBar*>(strip.widget());
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index - 1).center());
}

// The ticked polarity boxes' captions ("INP2 INP3").
inline QString ticked(frmConfig& f) {
    QStringList out;
    for (int i = 0; i < 8; ++i)
        if (f.chkInpPolar(i).Value() == 1) out << f.chkInpPolar(i).Caption();
    return out.join(' ');
}

// The program's clock runs at real speed except that plain pauses (the command bracket, the
// settling time after an upload) pass at once; reply waits keep their real time.
class Pause_Skipper {
public:
    Pause_Skipper() {
        real_.start();
        kclock::set_clock_for_tests([this] { return real_.elapsed() + skipped_; });
        QObject::connect(&pump_, &QTimer::timeout, [this] {
            const int64_t end = kclock::pause_deadline();
            if (end < 0) return;
            const int64_t left = end - kclock::tick_count();
            if (left > 20) skipped_ += left;
        });
        pump_.start(2);
    }
    ~Pause_Skipper() {
        pump_.stop();
        kclock::set_clock_for_tests(nullptr);
    }

private:
    QElapsedTimer real_;
    int64_t skipped_ = 0;
    QTimer pump_;
};

inline QStringList frame_texts(modsim::SimRunner& sim) {
    QStringList out;
    for (const QByteArray& f : sim.sim().frame_texts()) out << QString::fromLatin1(f);
    return out;
}

// The quick edition started, in its full view, connected and its module's image downloaded.
class Session {
public:
    Session() : scope_(EditionKind::Quick), sim_(testenv::fast_sim_options()) {}
    ~Session() {
        if (started_) SetupComm().Close_Communication();
        editions_test::Flush_Events();
    }

    // Call with ASSERT_NO_FATAL_FAILURE.
    void Start() {
        ASSERT_TRUE(sim_.ok());
        // The module takes commands at once after its wake-up: the pauses that would give it its
        // time pass in no time here.
        sim_.sim().with_lock([&] { modsim::param_store(sim_.sim())->set_wake_time_ms(0); });
        General_Settings settings = modKestrelOn::Default_General_Settings();
        settings.Comm_Port = 1;
        settings.Current_Language = 1;
        QDir().mkpath(paths::sub_folder("ConfigData"));
        ASSERT_TRUE(modKRXFiling::Write_General_Settings(settings));
        answers.push_input("ABC");
        ASSERT_TRUE(editions_test::Start_Program());
        started_ = true;
        frmConfig& f = frmConfig_();
        if (Program_State.Compact_View != vb::False) testenv::click_menu(f, f.mnuView, f.mnuViewMode(0));
        ASSERT_EQ(Program_State.Compact_View, vb::False);
        {
            testenv::Poll_Stopper stop_poll;
            answers.push_msgbox(forms::vbOK);  // message 12: download
            click_menu_title(f, f.mnuConnect);
        }
        ASSERT_NE(Program_State.Connected, vb::False);
    }

    modsim::SimRunner& sim() { return sim_; }
    // The value the module holds for parameter `mnemonic` (its first element).
    long long module_value(const char* mnemonic, int slot = 0) {
        const command_catalogue::Row* row = command_catalogue::Find(QString::fromLatin1(mnemonic));
        if (!row) return -1;
        return sim_.sim().with_lock([&] { return modsim::param_store(sim_.sim())->value(*row, slot); });
    }

    forms::ScriptedAnswerer answers;

private:
    editions_test::Edition_Scope scope_;
    Pause_Skipper pauses_;
    modsim::SimRunner sim_;
    bool started_ = false;
};

}  // namespace quick_session
