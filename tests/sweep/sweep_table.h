#pragma once
// The sweep's table: for every menu item, command button and commanding check box or option
// of every window an edition can show, what choosing it does, and how a user gets there. A
// command is reached as the user reaches it: through the menu bar, a pop-up menu the window
// opens itself, or a click on the control; an item that no screen of the edition offers is
// declared so, and the sweep checks that the user indeed cannot reach it.
//
// What a command does is checked after it ran: a window shown (and one hidden), the frames the
// module received (each expected frame a prefix, in order), the numbered messages that came up
// (in order; any other numbered message is a failure too), a file written, and a state of the
// program. A row of the table is one use of a command; a command may have several rows (connect,
// then disconnect).
#include "sweep/sweep_support.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace sweep {

enum Editions : unsigned { RF = 1, QK = 2, ST = 4, NO_RF = QK | ST, ALL = RF | QK | ST };
unsigned edition_bit(EditionKind kind);

enum class Reach {
    Click,         // chosen on the screen: its menu path or the control itself
    Popup,         // an item of a pop-up menu that the row's `open` step makes the window show
    Hidden,        // no screen of the edition shows it
    Disabled,      // shown, but never enabled
    Never_Shown,   // its window is never shown in this edition
};

// An array row for every element present.
constexpr int Every = -2;

struct Row {
    QString window, control;
    int index = -1;
    unsigned editions = ALL;
    QString effect;  // what the command does, in words (failure messages quote it)
    Reach reach = Reach::Click;

    // Expected effects.
    QString opens, hides;
    QStringList frames;
    bool no_frames = false;
    QList<int> messages;
    std::function<QString()> file;
    std::function<bool()> state;
    // The command keeps running (a status loop inside its handler): the next rows run while it
    // is still on the stack, once its effects are there.
    bool stays_running = false;
    // The command ends the program: it runs in a session of its own, just after the start.
    bool own_session = false;

    // Driving. The preparation (`before`) runs first. The command goes once the preparation
    // returned (or started, for one that keeps running: a tab it clicks runs a status loop
    // inside that click) and the state it leads to (`ready`, described by `ready_text`) holds.
    // `prepare_ms` is only a last guard: past it the row fails, saying what it waited for, and
    // its command is not used.
    std::function<void(Program&)> before, open, act, after;
    QString ready_text;
    std::function<bool()> ready;
    bool before_stays_running = false;
    int prepare_ms = 30000;
    std::map<int, int> answers;
    QStringList files, inputs;
    int wait_ms = 8000;

    // Builder.
    Row& on(unsigned e) { editions = e; return *this; }
    Row& does(const QString& text) { effect = text; return *this; }
    Row& hidden(const QString& why) { reach = Reach::Hidden; effect = why; return *this; }
    Row& disabled(const QString& why) { reach = Reach::Disabled; effect = why; return *this; }
    Row& never_shown(const QString& why) { reach = Reach::Never_Shown; effect = why; return *this; }
    Row& popup(std::function<void(Program&)> f) { reach = Reach::Popup; open = std::move(f); return *this; }
    Row& shows(const QString& w) { opens = w; return *this; }
    Row& hides_window(const QString& w) { hides = w; return *this; }
    Row& sends(const QStringList& f) { frames = f; return *this; }
    Row& sends_nothing() { no_frames = true; return *this; }
    Row& message(int n) { messages << n; return *this; }
    Row& messages_in_order(const QList<int>& n) { messages = n; return *this; }
    Row& writes(std::function<QString()> f) { file = std::move(f); return *this; }
    Row& holds(std::function<bool()> f) { state = std::move(f); return *this; }
    Row& keeps_running() { stays_running = true; return *this; }
    Row& alone() { own_session = true; return *this; }
    Row& first(std::function<void(Program&)> f) { before = std::move(f); return *this; }
    Row& leads_to(const QString& what, std::function<bool()> f) {
        ready_text = what;
        ready = std::move(f);
        return *this;
    }
    Row& preparation_keeps_running() { before_stays_running = true; return *this; }
    Row& by(std::function<void(Program&)> f) { act = std::move(f); return *this; }
    Row& then(std::function<void(Program&)> f) { after = std::move(f); return *this; }
    Row& answer(int message, int button) { answers[message] = button; return *this; }
    Row& choose_file(const QString& path) { files << path; return *this; }
    Row& type_input(const QString& text) { inputs << text; return *this; }
    Row& within(int ms) { wait_ms = ms; return *this; }

    QString label() const;
};

class Table {
public:
    Row& add(const QString& window, const QString& control, int index = -1);
    std::vector<Row> rows;
};

// The rows of each window, in the order a user session runs them.
void config_window_rows(Table& t);    // the configuration window, its tabs and its RF panel
void rf_display_rows(Table& t);       // the RF display, its search box and the notification menu
void idle_data_rows(Table& t);        // the idle data window and its chart
void link_window_rows(Table& t);      // calibration, firmware, terminals, status, preview
void account_window_rows(Table& t);   // the password dialog's partner panel
void server_rows(Table& t);           // RF edition: the Internet menu's windows against the FTP server
void rf_side_window_rows(Table& t);   // RF address window
void vehicle_admin_rows(Table& t);    // the vehicle administration window
void closing_rows(Table& t);          // partner screens, firmware window, quit
// The configuration window's check boxes and options whose clicks run the page's rules.
void general_box_rows(Table& t);
void antitheft_box_rows(Table& t);
void idle_box_rows(Table& t);
void start_box_rows(Table& t);
void aux_box_rows(Table& t);
void multiplex_box_rows(Table& t);

// Every menu item (a leaf, or a title whose opening is a command), command button, and check
// box or option button whose click runs a handler, of a loaded window: "name" or "name(i)".
QStringList commands_of(forms::Form& form);
// Whether a row of `t` for `kind` covers that command.
bool covered(const Table& t, EditionKind kind, const QString& window, forms::Control& c);

// Runs rows one after the other from a timer, so that a row may run while an earlier command
// is still on the stack (a status loop inside its handler), as a user's next click does.
class Runner {
public:
    Runner(Program& p, std::vector<const Row*> rows);
    ~Runner();
    void start();
    bool finished() const { return finished_; }
    // The acts still on the stack.
    int acts_running() const { return acts_running_; }
    QStringList exercised;

private:
    enum class Phase { Before, Prepared, Act, Wait, After };
    void tick();
    bool effects_hold(const Row& r) const;
    void verify(const Row& r);
    Program& p_;
    std::vector<const Row*> rows_;
    size_t at_ = 0;
    Phase phase_ = Phase::Before;
    bool in_step_ = false, finished_ = false;
    int acts_running_ = 0;
    // The rows whose preparation started, whose preparation returned, whose command returned.
    std::set<size_t> preparing_, prepared_, returned_;
    int64_t wait_start_ = 0;
    size_t boxes_before_ = 0;
    QString file_path_;
    QDateTime file_before_;
    bool file_existed_ = false;
    std::set<QString> never_shown_;
    QTimer timer_;
};

}  // namespace sweep
