/*
 * Drives a program through a table of commands, row by row, and checks with gtest what each one
 * leaves behind: windows, frames, message boxes, a file, a state. start() sets a timer going, and
 * each tick takes at most one step of the current row through the phases Before, Prepared, Act,
 * Wait and After, so the event loop keeps running between steps. Preparations and acts run from
 * zero-delay timers and report back through sets keyed by row index. effects_hold() decides when
 * the wait may end, and verify() then repeats the checks with messages. commands_of() and
 * covered() compare a form's commands with the table.
 */
#include "sweep/sweep_table.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

namespace sweep {

namespace {

// The steady clock does not jump when the system time is set, so differences of two readings are
// fit for timeouts; a single reading means nothing as a date.
int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A form that exists but is not loaded is passed over, so null covers both an unknown name and an
// unloaded window.
forms::Form* loaded_form(const QString& name) {
    for (forms::Form* f : forms::Forms())
        if (f->Name() == name && f->is_loaded()) return f;
    return nullptr;
}

// The frames `want` appear in `got` in this order, each as a prefix of a frame.
// A wanted frame starting with "^" is a regular expression matched from the frame's start.
bool frame_matches(const QString& frame, const QString& want) {
    // The "^" stays in the pattern and anchors it. The end is not anchored, so a pattern too may
    // match just the beginning of a frame.
    if (want.startsWith('^')) return QRegularExpression(want).match(frame).hasMatch();
    return frame.startsWith(want);
}

// `last`: the index in `got` of the last frame matched (-1: none).
bool frames_in_order(const QStringList& got, const QStringList& want, QString* missing = nullptr, int* last = nullptr) {
    // One greedy pass: `at` is the next wanted frame, and frames that do not match it are skipped.
    // With want = {A, B} and got = {A1, X, B2}, `at` goes 1, 1, 2 and `last` ends at 2. An empty
    // `want` is satisfied at once.
    int at = 0;
    if (last) *last = -1;
    for (int i = 0; i < got.size(); ++i)
        if (at < want.size() && frame_matches(got[i], want[at])) {
            ++at;
            if (last) *last = i;
        }
    // Only the first wanted frame not found is named; those after it were never looked for.
    if (at < want.size() && missing) *missing = want[at];
    return at == want.size();
}

// Boxes before `from` belong to earlier rows or to the preparation. One box advances `at` by one
// at most, so two wanted numbers need two boxes, even if a single box carries both.
bool messages_in_order(const std::vector<Box_Seen>& seen, size_t from, const QList<int>& want) {
    int at = 0;
    for (size_t i = from; i < seen.size(); ++i)
        if (at < want.size() && seen[i].numbers.contains(want[at])) ++at;
    return at == want.size();
}

// Numbers of one box are joined by "/", boxes by ", ", and a box without numbers appears as the
// first 60 characters of its text: for instance 12/13, "Ready".
QString shown_numbers(const std::vector<Box_Seen>& seen, size_t from) {
    QStringList out;
    for (size_t i = from; i < seen.size(); ++i) {
        QStringList n;
        for (int k : seen[i].numbers) n << QString::number(k);
        out << (n.isEmpty() ? "\"" + seen[i].text.left(60) + "\"" : n.join('/'));
    }
    return out.join(", ");
}

// Runs one step of a row; an exception (a control that is not there) fails the row, not the
// sweep.
template <class F>
auto guarded(const std::string& what, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << "\n  stopped by: " << e.what();
    }
    // After an exception the caller gets a value-initialized result: false for a bool check,
    // nothing for a void step. A check that throws therefore counts as not holding.
    return decltype(f())();
}

// A condition polled while the row waits: a control that is not there yet is only "not yet".
bool quietly(const std::function<bool()>& f) {
    try {
        return f();
    } catch (...) {
        return false;
    }
}

}  // namespace

unsigned edition_bit(EditionKind kind) {
    switch (kind) {
    case EditionKind::RF: return RF;
    case EditionKind::Quick: return QK;
    case EditionKind::Standard: return ST;
    }
    // A kind outside the switch has no bit, so covered() finds no row for it.
    return 0;
}

QString Row::label() const {
    QString c = control;
    if (index >= 0) c += QString("(%1)").arg(index);
    if (index == Every) c += "(*)";
    return window + "." + c + ": " + effect;
}

// The returned reference is to the row inside the table, so the caller fills in the remaining
// fields in place.
Row& Table::add(const QString& window, const QString& control, int index) {
    Row r;
    r.window = window;
    r.control = control;
    r.index = index;
    rows.push_back(std::move(r));
    return rows.back();
}

// Array elements are listed as name(index), the others by name alone, in the order of the form's
// controls.
QStringList commands_of(forms::Form& form) {
    QStringList out;
    for (forms::Control* c : form.Controls()) {
        bool command = false;
        if (auto* m = dynamic_cast<forms::MenuItem*>(c)) {
            // A caption of "-" is a separator line, not a command.
            if (m->Caption() == "-") continue;
            // An item with children merely opens its submenu, so it counts only when it has a
            // click handler of its own.
            command = !m->has_children() || m->Click.bound();
        } else if (c->kind() == "CheckBox" || c->kind() == "OptionButton") {
            // A box or an option whose click runs a handler of the window is a command too.
            command = c->Click.bound();
        } else {
            command = c->kind() == "CommandButton" || c->kind() == "Toolbar";
        }
        if (command) out << (c->Index() >= 0 ? QString("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name());
    }
    return out;
}

// A row covers a control when edition, window and name agree and its index is either the same or
// Every, which stands for the whole control array.
bool covered(const Table& t, EditionKind kind, const QString& window, forms::Control& c) {
    for (const Row& r : t.rows)
        if ((r.editions & edition_bit(kind)) && r.window == window && r.control == c.Name() &&
            (r.index == c.Index() || r.index == Every))
            return true;
    return false;
}

// ---- Runner ------------------------------------------------------------------------------------------

Runner::Runner(Program& p, std::vector<const Row*> rows) : p_(p), rows_(std::move(rows)) {
    // The rows are held by pointer and not owned: they must stay alive and in place until the
    // runner is done with them.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

Runner::~Runner() { timer_.stop(); }

void Runner::start() { timer_.start(); }

// Polled on each tick of the wait, so it answers without reporting which effect is lacking.
// Forbidden frames and unexpected boxes are not looked at here, since their absence can be judged
// only once the wait is over; verify() does that.
bool Runner::effects_hold(const Row& r) const {
    if (!r.opens.isEmpty() && !form_shown(r.opens)) return false;
    if (!r.hides.isEmpty() && form_shown(r.hides)) return false;
    if (!r.frames.isEmpty() && !frames_in_order(p_.frames_since_mark(), r.frames)) return false;
    if (!r.messages.isEmpty() && !messages_in_order(p_.boxes().seen, boxes_before_, r.messages)) return false;
    if (r.file) {
        const QFileInfo fi(file_path_);
        // A file that was there before must have a strictly later modification time; one that was
        // not there only has to exist.
        if (!fi.exists() || (file_existed_ && !(fi.lastModified() > file_before_))) return false;
    }
    // The state is asked last, only when the other effects hold already.
    if (r.state && !guarded(r.label().toStdString(), [&] { return r.state(); })) return false;
    return true;
}

// Uses EXPECT checks throughout, so one missing effect does not hide the others in the report.
void Runner::verify(const Row& r) {
    const std::string what = r.label().toStdString();
    if (!r.opens.isEmpty()) {
        EXPECT_TRUE(form_shown(r.opens)) << what << "\n  the window " << r.opens.toStdString() << " is not shown";
    }
    if (!r.hides.isEmpty()) {
        EXPECT_FALSE(form_shown(r.hides)) << what << "\n  the window " << r.hides.toStdString() << " is still shown";
    }
    const QStringList frames = p_.frames_since_mark();
    QString missing;
    int last = -1;
    if (!r.frames.isEmpty()) {
        EXPECT_TRUE(frames_in_order(frames, r.frames, &missing, &last))
            << what << "\n  no frame " << missing.toStdString() << " (in order " << r.frames.join(' ').toStdString()
            << "); the module received " << frames.size() << " frames: " << frames.mid(0, 30).join(' ').toStdString()
            << (last >= 0 ? "\n  from the last one expected (#" + std::to_string(last) + "): " +
                                frames.mid(last, 60).join(' ').toStdString()
                          : std::string());
    }
    if (r.no_frames) {
        QStringList own;
        for (const QString& f : frames)
            if (!f.startsWith("RF") && !f.startsWith("DISP?")) own << f;  // the RF scan and the status poll run on
        EXPECT_TRUE(own.isEmpty()) << what << "\n  the module received " << own.join(' ').toStdString();
    }
    const auto& seen = p_.boxes().seen;
    if (!r.messages.isEmpty()) {
        EXPECT_TRUE(messages_in_order(seen, boxes_before_, r.messages))
            << what << "\n  expected message(s) " << QStringList([&] {
                   QStringList l;
                   for (int n : r.messages) l << QString::number(n);
                   return l;
               }()).join(", ").toStdString()
            << "; shown: " << shown_numbers(seen, boxes_before_).toStdString();
    }
    // Each box since the act must carry at least one number the row expects. Boxes without numbers
    // are not held against the row.
    for (size_t i = boxes_before_; i < seen.size(); ++i) {
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            fprintf(stderr, "sweep: box \"%s\" answered %d\n", qPrintable(seen[i].text), seen[i].answer);
        bool expected = false;
        for (int n : seen[i].numbers) expected = expected || r.messages.contains(n);
        if (!seen[i].numbers.isEmpty()) {
            // shown_numbers() lists the boxes from i to the end; cutting at the first comma leaves
            // the numbers of box i alone.
            EXPECT_TRUE(expected) << what << "\n  unexpected message " << shown_numbers(seen, i).section(',', 0, 0).toStdString()
                                  << ": " << seen[i].text.toStdString();
        }
    }
    if (r.file) {
        const QFileInfo fi(file_path_);
        EXPECT_TRUE(fi.exists() && (!file_existed_ || fi.lastModified() > file_before_))
            << what << "\n  the file " << file_path_.toStdString() << " was not written";
    }
    if (r.state) {
        EXPECT_TRUE(guarded(what, [&] { return r.state(); })) << what << "\n  the state it leaves is not there";
    }
}

void Runner::tick() {
    // A tick entered while a step is still at work must not move the row on underneath it.
    if (in_step_ || finished_) return;
    // A window once declared never shown is checked again on each later tick, not just during its
    // own row.
    for (const QString& w : never_shown_) {
        EXPECT_FALSE(form_shown(w)) << w.toStdString() << " was shown";
    }
    // The sweep ends when the rows are used up, not when the commands have returned: an act that
    // stays running may still be counted in acts_running_.
    if (at_ >= rows_.size()) {
        finished_ = true;
        timer_.stop();
        return;
    }
    const Row& r = *rows_[at_];
    const std::string what = r.label().toStdString();
    switch (phase_) {
    case Phase::Before: {
        // The replies are planned before the preparation starts, so they are already in place for
        // a box that the preparation itself brings up.
        for (const auto& [n, b] : r.answers) p_.boxes().answer(n, b);
        for (const QString& f : r.files) p_.boxes().push_file(f);
        for (const QString& t : r.inputs) p_.boxes().push_input(t);
        phase_ = Phase::Prepared;
        wait_start_ = now_ms();
        if (!r.before) {
            prepared_.insert(at_);
            return;
        }
        // The preparation runs from a timer of its own too: a tab it clicks may keep a status
        // loop running inside that click.
        QTimer::singleShot(0, &timer_, [this, mine = at_, &r, what] {
            preparing_.insert(mine);
            guarded(what, [&] { r.before(p_); });
            prepared_.insert(mine);
        });
        return;
    }
    case Phase::Prepared: {
        const bool returned = prepared_.count(at_) > 0;
        // A preparation allowed to stay running counts as soon as it has started; any other must
        // have returned. `ready` is polled only after that.
        const bool went = returned || (r.before_stays_running && preparing_.count(at_) > 0);
        if (!(went && (!r.ready || quietly(r.ready)))) {
            // Exactly prepare_ms still waits: with 2000, the row is given up from 2001 ms on.
            if (now_ms() - wait_start_ <= r.prepare_ms) return;
            // The last guard: the command is not used on a preparation that did not get there.
            in_step_ = true;
            if (!went)
                ADD_FAILURE() << what << "\n  the preparation did not return within " << r.prepare_ms << " ms";
            else
                ADD_FAILURE() << what << "\n  the preparation did not lead, within " << r.prepare_ms
                              << " ms, to: " << r.ready_text.toStdString();
            p_.boxes().forget_plans();
            // Going to After instead of Act skips the command but still runs the row's own
            // clean-up.
            phase_ = Phase::After;
            in_step_ = false;
            return;
        }
        in_step_ = true;
        forms::Form* form = loaded_form(r.window);
        if (r.reach == Reach::Never_Shown) {
            EXPECT_FALSE(form_shown(r.window)) << what;
            never_shown_.insert(r.window);
            phase_ = Phase::After;
        } else if (r.reach == Reach::Hidden || r.reach == Reach::Disabled) {
            if (!form) {
                // A window that is not loaded shows nothing.
                if (r.reach == Reach::Disabled) ADD_FAILURE() << what << "\n  the window is not loaded";
            } else {
                std::vector<forms::Control*> controls;
                if (r.index == Every) {
                    for (int i : form->array_indexes(r.control)) controls.push_back(form->find_control(r.control, i));
                } else {
                    controls.push_back(form->find_control(r.control, r.index));
                }
                for (forms::Control* c : controls) {
                    if (!c) {
                        ADD_FAILURE() << what << "\n  no such control";
                        continue;
                    }
                    if (r.reach == Reach::Hidden) {
                        EXPECT_FALSE(seen_on_screen(*c)) << what << "\n  " << c->Name().toStdString() << " is on the screen";
                    } else {
                        // Disabled means visible and yet not to be chosen; a control that is
                        // merely hidden fails here.
                        EXPECT_TRUE(seen_on_screen(*c) && !reachable(*c))
                            << what << "\n  " << c->Name().toStdString() << (seen_on_screen(*c) ? " can be chosen" : " is not shown");
                    }
                }
            }
            phase_ = Phase::After;
        } else {
            // The marks are taken after the preparation, so its frames, boxes and file writes are
            // not credited to the command.
            p_.mark_frames();
            boxes_before_ = p_.boxes().seen.size();
            if (r.file) {
                file_path_ = r.file();
                const QFileInfo fi(file_path_);
                file_existed_ = fi.exists();
                file_before_ = file_existed_ ? fi.lastModified() : QDateTime();
            }
            phase_ = Phase::Act;
        }
        in_step_ = false;
        return;
    }
    case Phase::Act: {
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG")) fprintf(stderr, "sweep: %s\n", qPrintable(r.label()));
        const size_t mine = at_;
        // Phase and start time are set before the act is queued, so the wait covers the act's
        // whole run.
        phase_ = Phase::Wait;
        wait_start_ = now_ms();
        ++acts_running_;
        exercised << r.label();
        // The act runs from a timer of its own: a timer does not fire again while its own
        // handler is on the stack, and a command may keep running (a status loop inside its
        // handler) while the next rows go on from this one.
        QTimer::singleShot(0, &timer_, [this, mine, &r, what] {
            // A row with its own act replaces the click; otherwise the control is looked up now,
            // after the preparation, and used according to its kind.
            if (r.act) {
                guarded(what, [&] { r.act(p_); });
            } else {
                guarded(what, [&] {
                    forms::Form* form = loaded_form(r.window);
                    forms::Control* c = form ? form->find_control(r.control, r.index) : nullptr;
                    if (!c) {
                        ADD_FAILURE() << what << "\n  no such control (window loaded: " << (form != nullptr) << ")";
                    } else if (auto* m = dynamic_cast<forms::MenuItem*>(c); m && r.reach == Reach::Popup) {
                        click_popup_item(p_.boxes(), *m, [this, &r] { r.open(p_); });
                    } else if (m) {
                        click_menu(*m);
                    } else {
                        click(*c);
                    }
                });
            }
            // Reached also when the act threw a standard exception, since guarded() turns that
            // into a failure.
            --acts_running_;
            returned_.insert(mine);
        });
        return;
    }
    case Phase::Wait: {
        const bool returned = returned_.count(at_) > 0;
        const bool timed_out = now_ms() - wait_start_ > r.wait_ms;
        // The wait ends early only if the command has returned, or may stay running, and the
        // effects hold. At the timeout verify() runs anyway and names what is missing.
        if (!timed_out && !((returned || r.stays_running) && effects_hold(r))) return;
        in_step_ = true;
        if (!returned && !r.stays_running)
            ADD_FAILURE() << what << "\n  the command did not return within " << r.wait_ms << " ms";
        verify(r);
        in_step_ = false;
        phase_ = Phase::After;
        return;
    }
    case Phase::After: {
        in_step_ = true;
        if (qEnvironmentVariableIsSet("SWEEP_FRAMES"))
            fprintf(stderr, "sweep frames: %s: %s\n", qPrintable(r.label()), qPrintable(p_.frames_since_mark().mid(0, 400).join(' ')));
        // Runs for failed and skipped rows too, so it must not rely on the act having happened.
        if (r.after) guarded(what, [&] { r.after(p_); });
        p_.boxes().clear_answers();
        if (!p_.boxes().idle()) {
            ADD_FAILURE() << what << "\n  a planned dialog answer was not used";
            // Leftover plans are dropped so that they cannot answer a dialog of the next row.
            p_.boxes().forget_plans();
        }
        in_step_ = false;
        ++at_;
        phase_ = Phase::Before;
        return;
    }
    }
}

}  // namespace sweep
