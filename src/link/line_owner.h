#pragma once
// Who has the serial line now, and who is given the next exchange: the one answer every activity
// asks before it sends a frame, and the one place that decides what comes next on the line.
//
// The owner, from the first rule that holds:
// - Nobody without a link or while the program closes;
// - the firmware loader while its lines and handshakes hold the link (Loader_Hold): every other
//   frame is refused;
// - Command while a command the user runs holds the line (Command_Hold: a transfer, a
//   step-keeper's read or write), while the module commands are disabled for one (the live
//   readings' share: ::Commands_Enabled false), and while a command of the RF display holds the
//   RF activity (its share: RF_Scan_Suspended, set through Hold_RF_Activity);
// - otherwise the screens' user, by the screens' rule (Screens_User, in every edition): the live
//   readings or the RF activity. The hand-over (link/line_hand_over.h) acts on the same rule, so
//   what a screen shows and who has the line cannot disagree.
//
// One exchange at a time, and the line gives the next one: the users stepped by the window loop
// (the live readings, the RF activity) register their step here. When an exchange ends (its
// answer, its time-out, a send refused) the link calls Give_Next(), and so does every change of
// the owner (a hold released, the commands enabled, the screens changed): from the window loop,
// once the line is free, the owner of that moment is stepped. No activity polls for a free line.
#include <cstdint>
#include <functional>

namespace ports {
template <class P>
class Slot;
}

enum class Line_User : uint8_t {
    Nobody,           // no link, or the program closes
    Firmware_Loader,  // the firmware loader's lines and handshakes: every other frame is refused
    Command,          // a command the user runs: a transfer, a step-keeper's read or write
    Live_Readings,    // the status poll of the page shown (or of the vehicle linked over the radio)
    RF_Activity,      // the RF activity (the wake-up scan, the idle read, the signal poll)
};

namespace modKestrelOn {
enum class Poll_End;
}

// The RF edition's share of the screens' rule, as a port: the facts the rule reads of the RF
// engine and panel, and what the hand-over asks of the RF engine. The RF engine implements it and
// registers it at start-up (the other editions never ask it).
class Line_Screens_Port {
public:
    virtual ~Line_Screens_Port() = default;
    // A vehicle is linked over the radio: its live readings have the line.
    virtual bool Vehicle_Linked() const = 0;
    // The RF activity's page is shown: the wireless tab of the configuration window, or the RF
    // display in its place.
    virtual bool RF_Page_Shown() const = 0;
    // Whether an RF activity runs (held or stepping).
    virtual bool RF_Activity_Running() const = 0;
    // The scan is started from the window loop, as the display's watchdog would start it (its
    // repeater check; a code it answers is left in Message_Status); nothing when the line is not
    // the RF activity's by then.
    virtual void Queue_RF_Scan_Start() = 0;
    // The scan is started now (the repeater check waits for its reply): its code, 0 when it
    // started or had nothing to say.
    virtual int16_t Start_RF_Scan_Now() = 0;
    // The live readings of the RF edition ended (the linked vehicle stopped answering, the line
    // handed on, the link closed): the RF engine hears how (a link to a vehicle lost closes).
    virtual void RF_Readings_Ended(modKestrelOn::Poll_End end) = 0;
    // What the RF engine has to tell of that end (a vehicle that no longer answers, the line
    // lost), told once the line has been handed on: what the line goes on with runs behind the box.
    virtual void Tell_RF_Readings_End() = 0;
};
Line_Screens_Port& Line_Screens();
void Register_Line_Screens_Port(Line_Screens_Port& port);
ports::Slot<Line_Screens_Port>& Line_Screens_Slot();

namespace line_owner {

// The owner of the line now (the rules above).
Line_User Owner();
// The screens' rule: the live readings while a vehicle is linked over the radio, or while the
// configuration window shows a page that reads the module (a parameter page or the charger
// screen); the RF activity while its page is shown (RF edition). The quick and standard editions:
// the live readings.
Line_User Screens_User();

// A seam for tests that run the readings or the RF activity without the window that would show
// their page: while one lives, the screens' rule answers `user` whatever the screens show (the
// newest one alive counts). The real rule otherwise.
class Screens_Rule_Override {
public:
    explicit Screens_Rule_Override(Line_User user);
    ~Screens_Rule_Override();
    Screens_Rule_Override(const Screens_Rule_Override&) = delete;
    Screens_Rule_Override& operator=(const Screens_Rule_Override&) = delete;
    Line_User user() const { return user_; }

private:
    Line_User user_;
    Screens_Rule_Override* before_;
};

// While one lives, a command the user runs holds the line (nested ones count once).
class Command_Hold {
public:
    Command_Hold();
    ~Command_Hold();
    Command_Hold(const Command_Hold&) = delete;
    Command_Hold& operator=(const Command_Hold&) = delete;
};

// While one lives, the firmware loader's lines and handshakes own the link: every other frame
// is refused.
class Loader_Hold {
public:
    Loader_Hold();
    ~Loader_Hold();
    Loader_Hold(const Loader_Hold&) = delete;
    Loader_Hold& operator=(const Loader_Hold&) = delete;
};
bool Loader_Holds();

// A command of the RF display holds the RF activity (a menu, a window it opened) or lets it go
// on (RF_Scan_Suspended). Let go, the line is given on at once.
void Hold_RF_Activity(bool held);
bool RF_Activity_Held();

// ---- The next exchange ---------------------------------------------------------------------------
// The step of a user stepped by the window loop: called when the line is free and that user has
// it. A step sends at most one frame (its answer comes as an event), or waits for a pause of its
// own; it never waits for the line. `waits_for_line` says whether the user runs and waits for the
// line alone: no step of its own under way or timed, no answer of its own owed. Returns what was
// registered before (tests put it back).
struct Stepped_User {
    std::function<void()> step;
    std::function<bool()> waits_for_line;
};
Stepped_User Set_Step(Line_User user, std::function<void()> step, std::function<bool()> waits_for_line);
// What the link tells of itself: the tick at which the next exchange could start (now when the
// line is free; INT64_MAX while it refuses frames or an answer is owed: the exchange's end, or
// the refusal's, calls Give_Next again). The transport sets it.
void Set_Line_Free_At(std::function<int64_t()> free_at);
// An exchange ended or the owner changed: once the line is free, the owner of that moment is
// stepped, from the window loop (never inside the caller).
void Give_Next();
// The same once `tick` has come (a late reply that the owner's frame could be taken for is due
// until then, or a line still arriving ends).
void Give_Next_At(int64_t tick);
// How many times Give_Next stepped an owner (for tests and the benchmarks).
uint64_t Steps_Given();

// ---- The line kept -------------------------------------------------------------------------------
// The line is never left to nobody: while its owner is a stepped user that runs (the live
// readings, the RF activity), something is always coming for it: an answer owed or frames refused
// (their end gives the line on), a Give_Next queued or timed, or a step of the user's own under way
// or timed. While the RF activity's idle files update refuses every frame, that update is what
// comes: the line steps the RF activity (its update goes on, or is put off once the line has
// left it), whoever has the line, and the update's end gives the line on.
// The line checks this after every step it gives and, for what happens between its steps, once
// every Watch_Ms. Found broken, it is traced ("Ligne laissée sans suite") and the owner is
// stepped again (after Recovery_Ms when the step the line had just given left nothing coming).
constexpr int Watch_Ms = 1000;
constexpr int Recovery_Ms = 100;
// Looks at the line now, as the line's own checks do (recovering it when broken); true when it held.
bool Check_Line_Kept();
// Times the line was found left to nobody and given on again.
uint64_t Recoveries();

}  // namespace line_owner
