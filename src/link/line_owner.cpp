#include "link/line_owner.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "editions/edition.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/port.h"
#include "platform/runtime/vb.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <limits>
#include <memory>
#include <utility>

namespace {
ports::Slot<Line_Screens_Port> slot("Line_Screens");
}

Line_Screens_Port& Line_Screens() { return slot(); }

void Register_Line_Screens_Port(Line_Screens_Port& port) { slot.Register(port); }

ports::Slot<Line_Screens_Port>& Line_Screens_Slot() { return slot; }

namespace line_owner {

namespace {

int command_holds = 0;
int loader_holds = 0;
Screens_Rule_Override* rule_override = nullptr;

// The users stepped by the window loop, by Line_User.
std::array<Stepped_User, 5>& steps() {
    static std::array<Stepped_User, 5> s;
    return s;
}
std::function<int64_t()>& line_free_at() {
    static std::function<int64_t()> f;
    return f;
}

// The one call of Give_Next waiting for the window loop, and the one waiting for a tick.
struct Next {
    std::unique_ptr<QObject> context;
    std::unique_ptr<QTimer> at;  // the line is free at a later tick (a pause of the link's own)
    std::unique_ptr<QTimer> watch;  // the line's look at itself between its steps
    bool queued = false;
    uint64_t given = 0;
    uint64_t recoveries = 0;
    bool broken = false;  // the last look found the line left to nobody (traced once a run)
};
Next& next() {
    static Next n;
    return n;
}

const GlobalReset reset_owner([] {
    command_holds = 0;
    loader_holds = 0;
    next().queued = false;
    next().broken = false;
    if (next().at) next().at->stop();
});

void give_now();
bool check_kept(bool after_step);

void commands_changed() { Give_Next(); }

// The module commands enabled or disabled change the live readings' share of the line.
[[maybe_unused]] const bool hooked = [] {
    modKestrelOn::Set_Commands_Changed_Hook(&commands_changed);
    return true;
}();

bool stepped_user(Line_User user) { return user == Line_User::Live_Readings || user == Line_User::RF_Activity; }

// The user the line steps now: the owner, or the RF activity while its idle files update refuses
// every frame (that update is what comes for the owner).
Line_User user_to_step() {
    const Line_User owner = Owner();
    if (owner == Line_User::Nobody && Program_State.Closing == vb::False) {
        // The link closed under a user that still runs and waits for the line (its answer ended
        // with the port): it is stepped once more, and ends there on the closed link.
        for (const Line_User user : {Line_User::Live_Readings, Line_User::RF_Activity}) {
            const Stepped_User& u = steps()[static_cast<size_t>(user)];
            if (u.waits_for_line && u.waits_for_line()) return user;
        }
        return owner;
    }
    if (!stepped_user(owner)) return owner;
    return RF_Files_Updating != vb::False ? Line_User::RF_Activity : owner;
}

void give_now() {
    Next& n = next();
    n.queued = false;
    if (n.at) n.at->stop();
    if (Program_State.Closing != vb::False) return;
    const Line_User user = user_to_step();
    if (!stepped_user(user)) return;
    // Nothing while the line is not free: an answer owed, or frames refused, and the exchange's
    // end (or the refusal's) gives the line on; a line free only later (a line still arriving, the
    // relay's pause) is given at that tick.
    const int64_t free_at = line_free_at() ? line_free_at()() : 0;
    if (free_at > kclock::tick_count()) {
        if (free_at != std::numeric_limits<int64_t>::max()) Give_Next_At(free_at);
        return;
    }
    const std::function<void()>& step = steps()[static_cast<size_t>(user)].step;
    if (!step) return;
    ++n.given;
    step();
    (void)check_kept(true);
}

const char* user_words(Line_User user) {
    return user == Line_User::Live_Readings ? "lectures d'état" : "activité RF";
}

// The line's invariant (line_owner.h): false, traced and given on again, when the user the line
// steps runs, waits for the line alone, and nothing is coming for it.
bool check_kept(bool after_step) {
    Next& n = next();
    if (Program_State.Closing != vb::False) return true;
    const Line_User user = user_to_step();
    if (!stepped_user(user)) return true;
    const Stepped_User& u = steps()[static_cast<size_t>(user)];
    const bool kept = n.queued || (n.at && n.at->isActive()) || !u.waits_for_line || !u.waits_for_line() ||
                      (line_free_at() && line_free_at()() == std::numeric_limits<int64_t>::max());
    if (kept) {
        n.broken = false;
        return true;
    }
    ++n.recoveries;
    if (!n.broken) {
        n.broken = true;
        modErrorLog::Write_Scan_History_Log(
            QString::fromUtf8("Ligne laissée sans suite (%1): elle lui est redonnée").arg(QString::fromUtf8(user_words(user))));
    }
    // A step that has just left nothing coming is not given again at once (it could leave nothing
    // again): the line comes back to it a little later.
    if (after_step) Give_Next_At(kclock::tick_count() + Recovery_Ms);
    else Give_Next();
    return false;
}

void watch_line() {
    Next& n = next();
    if (n.watch) return;
    n.watch = std::make_unique<QTimer>();
    n.watch->setInterval(Watch_Ms);
    QObject::connect(n.watch.get(), &QTimer::timeout, [] { (void)check_kept(false); });
    n.watch->start();
}

}  // namespace

Screens_Rule_Override::Screens_Rule_Override(Line_User user) : user_(user), before_(rule_override) {
    rule_override = this;
    Give_Next();
}

Screens_Rule_Override::~Screens_Rule_Override() {
    rule_override = before_;
    Give_Next();
}

Line_User Screens_User() {
    if (rule_override) return rule_override->user();
    if (!edition().RF_Display) return Line_User::Live_Readings;
    const Line_Screens_Port& rf = Line_Screens();
    if (rf.Vehicle_Linked()) return Line_User::Live_Readings;
    return rf.RF_Page_Shown() ? Line_User::RF_Activity : Line_User::Live_Readings;
}

Line_User Owner() {
    if (Program_State.Closing != vb::False || Program_State.Connected == vb::False) return Line_User::Nobody;
    if (loader_holds > 0) return Line_User::Firmware_Loader;
    if (command_holds > 0) return Line_User::Command;
    const Line_User user = Screens_User();
    // A command of the window holds the module commands (the readings' share), a command of the
    // RF display the RF activity (its share).
    if (user == Line_User::Live_Readings && ::Commands_Enabled == vb::False) return Line_User::Command;
    if (user == Line_User::RF_Activity && RF_Scan_Suspended != vb::False) return Line_User::Command;
    return user;
}

Command_Hold::Command_Hold() { ++command_holds; }

Command_Hold::~Command_Hold() {
    if (--command_holds == 0) Give_Next();
}

Loader_Hold::Loader_Hold() { ++loader_holds; }

Loader_Hold::~Loader_Hold() {
    if (--loader_holds == 0) Give_Next();
}

bool Loader_Holds() { return loader_holds > 0; }

void Hold_RF_Activity(bool held) {
    const bool was = RF_Scan_Suspended != vb::False;
    RF_Scan_Suspended = held ? vb::True : vb::False;
    if (was && !held) Give_Next();
}

bool RF_Activity_Held() { return RF_Scan_Suspended != vb::False; }

Stepped_User Set_Step(Line_User user, std::function<void()> step, std::function<bool()> waits_for_line) {
    return std::exchange(steps()[static_cast<size_t>(user)], Stepped_User{std::move(step), std::move(waits_for_line)});
}

void Set_Line_Free_At(std::function<int64_t()> free_at) { line_free_at() = std::move(free_at); }

void Give_Next() {
    Next& n = next();
    // A command or the firmware loader holding the line gives it on when its hold ends: nothing
    // to queue between its exchanges.
    if (n.queued || command_holds > 0 || loader_holds > 0) return;
    n.queued = true;
    if (!n.context) n.context = std::make_unique<QObject>();
    watch_line();
    QTimer::singleShot(0, n.context.get(), [] {
        if (next().queued) give_now();
    });
}

void Give_Next_At(int64_t tick) {
    Next& n = next();
    const int64_t now = kclock::tick_count();
    if (tick <= now) return Give_Next();
    if (!n.at) {
        n.at = std::make_unique<QTimer>();
        n.at->setSingleShot(true);
        n.at->setTimerType(Qt::PreciseTimer);
        QObject::connect(n.at.get(), &QTimer::timeout, [] { give_now(); });
    }
    const int ms = static_cast<int>(std::min<int64_t>(tick - now, 60000));
    // The earliest wanted wins.
    if (!n.at->isActive() || n.at->remainingTime() > ms) n.at->start(ms);
}

uint64_t Steps_Given() { return next().given; }

bool Check_Line_Kept() { return check_kept(false); }

uint64_t Recoveries() { return next().recoveries; }

}  // namespace line_owner
