#pragma once
// A user's journey through the whole program (the sweep's user, tests/sweep/sweep_support.h):
// steps run one after another from a timer. A step either acts (a click, keys) or waits for what
// the user would see or the frame log would hold. An act runs from a timer of its own, so an act
// whose handler keeps running (a tab click that runs the module status loop inside it) does not
// hold the journey: the next steps go on from inside that handler's loop, as a user's next clicks
// do. Every act's return is recorded, so a journey can tell whether a handler has ended.
//
// A journey that stops early (a wait that did not hold in time) says once where it stopped: the
// step, its place among the steps and how many were not run. What a test checks after run() that
// only the whole way can show is checked only when run() returned true, so that a journey cut
// short adds no lines that say false things (a frame "not sent" that no step came to send).
#include "sweep/sweep_support.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "rf/display/frmRFShow.h"
#include "server/frmPassword.h"
#include "server/server_settings.h"
#include "shell/modKestrelOn_exit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace journey {

class Journey {
public:
    // Runs `act` from its own timer; `name` (optional) lets the journey ask whether it returned.
    Journey& act(const QString& what, std::function<void()> act, const QString& name = {}) {
        steps_.push_back({what, nullptr, std::move(act), 0, name});
        return *this;
    }
    // Waits until `until` holds; a failure of the test when it does not within `ms`.
    Journey& wait(const QString& what, std::function<bool()> until, int ms) {
        steps_.push_back({what, std::move(until), nullptr, ms, {}});
        return *this;
    }
    // Runs `act`, then waits until `until` holds; when nothing came of it after `again_ms` the
    // user does it once more (a command the program turned down while it was busy), up to
    // `ms` in all.
    Journey& act_until(const QString& what, std::function<void()> act, std::function<bool()> until, int again_ms, int ms) {
        steps_.push_back({what, std::move(until), std::move(act), ms, {}, again_ms});
        return *this;
    }
    // Lets `ms` pass.
    Journey& pause(int ms) {
        auto start = std::make_shared<QElapsedTimer>();
        steps_.push_back({"pause", [start, ms] {
                              if (!start->isValid()) start->start();
                              return start->elapsed() >= ms;
                          }, nullptr, ms + 60000, {}});
        return *this;
    }
    // The act named `name` was started and has returned.
    bool returned(const QString& name) const {
        auto it = acts_.find(name);
        return it != acts_.end() && it->second == Act_State::Returned;
    }
    bool running(const QString& name) const {
        auto it = acts_.find(name);
        return it != acts_.end() && it->second == Act_State::Running;
    }

    // Runs the steps. When they are done, or one failed, `finally` runs (from a timer too): it
    // must end whatever still runs (quitting the program ends every loop). Returns true when
    // every step passed and every act returned within `limit_ms`.
    bool run(std::function<void()> finally, int limit_ms) {
        finally_ = std::move(finally);
        ticker_.setInterval(5);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { tick(); });
        ticker_.start();
        const bool ended = sweep::settle([this] { return finished_ && acts_running_ == 0; }, limit_ms);
        ticker_.stop();
        if (!ended) {
            if (failed_)  // where it stopped is said already: only what did not end follows
                ADD_FAILURE() << "after the journey stopped, its way out did not end within " << limit_ms << " ms ("
                              << acts_running_ << " act(s) still running)";
            else
                ADD_FAILURE() << "the journey did not end within " << limit_ms << " ms: "
                              << (at_ < steps_.size() ? where(at_) : std::string("its steps done, ")) << acts_running_
                              << " act(s) still running";
        }
        return ended && !failed_;
    }
    // Where the journey stopped: the step that did not hold, "" while none has failed.
    QString stopped_at() const { return stopped_at_; }

private:
    enum class Act_State { Running, Returned };
    struct Step {
        QString what;
        std::function<bool()> until;
        std::function<void()> act;
        int ms;
        QString name;
        int again_ms = 0;  // with both `act` and `until`: the act again after this long
    };

    void start_act(const QString& name, std::function<void()> act) {
        ++acts_running_;
        if (!name.isEmpty()) acts_[name] = Act_State::Running;
        QTimer::singleShot(0, &ticker_, [this, name, act = std::move(act)] {
            act();
            if (!name.isEmpty()) acts_[name] = Act_State::Returned;
            --acts_running_;
        });
    }

    void finish() {
        if (finishing_) return;
        finishing_ = true;
        if (finally_) {
            start_act({}, [this] {
                finally_();
                finished_ = true;
            });
        } else {
            finished_ = true;
        }
    }

    void tick() {
        if (finishing_) return;
        while (at_ < steps_.size()) {
            Step& s = steps_[at_];
            if (s.act && !s.until) {
                start_act(s.name, s.act);
                ++at_;
                return;  // the act runs first
            }
            if (!step_clock_.isValid()) {
                step_clock_.start();
                again_clock_.start();
                if (s.act) {
                    start_act(s.name, s.act);
                    return;
                }
            }
            if (s.until()) {
                step_clock_.invalidate();
                ++at_;
                continue;
            }
            if (s.act && s.again_ms > 0 && again_clock_.elapsed() > s.again_ms && step_clock_.elapsed() <= s.ms) {
                again_clock_.start();
                start_act(s.name, s.act);
                return;
            }
            if (step_clock_.elapsed() > s.ms) {
                ADD_FAILURE() << "the journey stopped at " << where(at_) << "not within " << s.ms << " ms; "
                              << steps_.size() - at_ - 1 << " later step(s) not run";
                stopped_at_ = s.what;
                failed_ = true;
                finish();
            }
            return;
        }
        finish();
    }

    // "step 3 of 12 (what it waits for or does): ".
    std::string where(size_t step) const {
        return "step " + std::to_string(step + 1) + " of " + std::to_string(steps_.size()) + " (" + steps_[step].what.toStdString() + "): ";
    }

    std::vector<Step> steps_;
    size_t at_ = 0;
    QString stopped_at_;
    QElapsedTimer step_clock_;
    QElapsedTimer again_clock_;
    QTimer ticker_;
    std::function<void()> finally_;
    std::map<QString, Act_State> acts_;
    int acts_running_ = 0;
    bool failed_ = false;
    bool finishing_ = false;
    bool finished_ = false;
};

// RF edition: the user's way into the configuration window from the RF display: "Programmation",
// the access code typed key by key, Enter.
inline void Open_Configuration(Journey& j) {
    // While the scan writes the idle files the display's menus do nothing: the user clicks again.
    j.act_until("the RF display's Programmation menu, until the access code panel opens",
                [] {
                    if (!sweep::form_shown("frmPassword")) sweep::click_menu(frmRFShow_().mnuRFShow(3));
                },
                [] { return sweep::form_shown("frmPassword") && frmPassword_().fraPWD(0).Visible(); }, 3000, 30000)
        .act("the access code typed, then Enter", [] {
            QWidget* w = frmPassword_().txtPassword(0).widget();
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
            QTest::keyClicks(w, server_settings::Load().RF_Access_Code);
            QTest::keyClick(w, Qt::Key_Return);
        })
        .wait("the configuration window", [] { return sweep::form_shown("frmConfig") && !sweep::form_shown("frmRFShow"); }, 5000);
}

// The frames of `frames` other than the live readings' ("DISP?").
inline QStringList Command_Frames(const QStringList& frames) {
    QStringList out;
    for (const QString& f : frames)
        if (!f.startsWith(QLatin1String("DISP?"))) out << f;
    return out;
}

// Quick and standard editions: "Connecter" (its message 12 answered as the session plans), as
// the act named "connect", then its live readings under way.
inline void Connect(Journey& j, sweep::Program& p) {
    j.act("Connecter", [] { sweep::click_menu(frmConfig_().mnuConnect.get()); }, "connect")
        .wait("the live readings", [&p] { return p.frames_since_mark().filter("DISP?").size() >= 17; }, 5000);
}

// Quick and standard editions: the live readings run inside the act named `connect` (the click
// on "Connecter"). "Déconnecter" ends them, and the journey waits for that act to return: an
// exit run inside it would end the program, and with it every event loop of the test program.
inline void Disconnect_And_Wait(Journey& j, const QString& connect) {
    j.act("Déconnecter", [] {
         if (Program_State.Connected != vb::False) sweep::click_menu(frmConfig_().mnuConnect.get());
     }).wait("Connect's live readings ended", [&j, connect] { return j.returned(connect); }, 10000);
}

// RF edition: the end of a journey. From the configuration window "Affichage RF", then "Quitter"
// on the RF display, as the user leaves; when neither can be reached the exit sequence runs as
// the window's close runs it. Either way every loop still running ends with the link.
inline void Quit_RF_Program() {
    if (sweep::form_shown("frmConfig") && sweep::reachable(frmConfig_().mnuShowFullVersion.get())) {
        sweep::click_menu(frmConfig_().mnuShowFullVersion.get());
        sweep::settle([] { return sweep::form_shown("frmRFShow"); }, 2000);
    }
    if (sweep::form_shown("frmRFShow")) {
        sweep::click_menu(frmRFShow_().mnuRFShow(0));
    } else {
        modKestrelOn::Exit_Application();
    }
}

}  // namespace journey
