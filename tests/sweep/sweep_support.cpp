/*
 * Plays the user of a whole program that runs in the test process: mouse clicks and key presses go
 * to its real widgets, while a timer answers the modal boxes it waits in. A Program sets up the
 * simulator, the fleet, the box answerer and the replaced clock first and runs the start-up last;
 * tests then act through the free functions. Those look up a control's widget, wait until its
 * window is exposed, and report through gtest when a step cannot be done. Waiting goes through
 * settle(), which turns the event loop, so both timers keep working meanwhile. Frames are checked
 * by draining the line and comparing against a mark.
 */
#include "sweep/sweep_support.h"

#include "support/one_exchange_check.h"
#include "module_sim/param_store.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "module_sim/rf_master.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/singleton.h"
#include "platform/textfile.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "server/frmWEBLogin.h"
#include "server/ftp_server.h"
#include "server/server_settings.h"
#include "shell/modErrInfo.h"
#include "apps/modKestrelOn_startup.h"
#include "shell/modKestrelOn_startup.h"
#include "support/connected_module.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>

namespace sweep {

namespace {

// Makes box texts comparable whatever their line ends. The pair goes first: replacing the lone
// '\r' first would turn "a\r\nb" into "a\n\nb" and the texts would no longer match.
QString normalised(QString s) {
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s.trimmed();
}

// Gives 0 for a button without a VB code, the same value handle_message_box() records when it
// finds no button to click.
int vb_code(QMessageBox::StandardButton b) {
    switch (b) {
    case QMessageBox::Ok: return forms::vbOK;
    case QMessageBox::Cancel: return forms::vbCancel;
    case QMessageBox::Abort: return forms::vbAbort;
    case QMessageBox::Retry: return forms::vbRetry;
    case QMessageBox::Ignore: return forms::vbIgnore;
    case QMessageBox::Yes: return forms::vbYes;
    case QMessageBox::No: return forms::vbNo;
    default: return 0;
    }
}

// The inverse of vb_code(). An unknown code becomes NoButton, for which the box has no button, so
// handle_message_box() falls back to the default one.
QMessageBox::StandardButton qt_button(int code) {
    switch (code) {
    case forms::vbOK: return QMessageBox::Ok;
    case forms::vbCancel: return QMessageBox::Cancel;
    case forms::vbAbort: return QMessageBox::Abort;
    case forms::vbRetry: return QMessageBox::Retry;
    case forms::vbIgnore: return QMessageBox::Ignore;
    case forms::vbYes: return QMessageBox::Yes;
    case forms::vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// A steady clock, so a change of the system time cannot stretch or cut a wait. It is also
// independent of the clock Pause_Skipper installs: time-outs in settle() are real even while
// pauses are skipped.
int64_t real_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Looks the text up in a table built on the first call and kept for the process. The match is on
// the whole normalised text, so a box whose text differs from the stored prompt, for instance by a
// filled-in value, gives an empty list and gets no planned answer.
QList<int> message_numbers_of(const QString& text) {
    static std::map<QString, QList<int>> table;
    if (table.empty()) {
        for (int lang = 0; lang <= 1; ++lang)
            for (int n = 0; n < 255; ++n) {  // every numbered message (255: the caller's text)
                const QString t = normalised(modErrInfo::Message_For(n, lang).Prompt);
                // Such texts get no entry, so a box showing one is treated as having no number.
                if (t.startsWith("Message ")) continue;
                QList<int>& l = table[t];
                // A prompt that reads the same in both languages comes by twice with the same
                // number; different numbers sharing one text are all kept.
                if (!l.contains(n)) l << n;
            }
    }
    const auto it = table.find(normalised(text));
    return it == table.end() ? QList<int>{} : it->second;
}

// Compares with the prompts directly instead of through the table, so it also covers texts the
// table leaves out.
bool shows_message(const Box_Seen& box, int number) {
    for (int lang = 0; lang <= 1; ++lang)
        if (normalised(box.text) == normalised(modErrInfo::Message_For(number, lang).Prompt)) return true;
    return false;
}

// ---- Box_Clicker -----------------------------------------------------------------------------------

Box_Clicker::Box_Clicker() {
    // The timer also fires in the nested event loop of a modal box, which is how an answer arrives
    // while the program's own call is still waiting in that box.
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
}

Box_Clicker::~Box_Clicker() { timer_.stop(); }

namespace {

// A window takes the pointer and keys only once the window system shows it.
bool exposed(QWidget* w) { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

}  // namespace

void Box_Clicker::tick() {
    // The handlers call settle(), which turns the event loop and lets this timer fire again inside
    // a running tick. Without the guard the same dialog would be handled a second time while its
    // name is still being typed.
    if (busy_) return;
    busy_ = true;
    // The window manager's part: when the active window closes (a box, a dialog, a window),
    // the one active before it that is still shown becomes active again (the offscreen
    // platform leaves no window active).
    if (QWidget* active = QApplication::activeWindow()) {
        // Keeps each window once, the latest at the back: with A, B in the list and A active
        // again, it becomes B, A. Deleted windows, whose QPointer is null, are dropped on the way.
        if (active_history_.empty() || active_history_.back() != active) {
            std::erase_if(active_history_, [active](const QPointer<QWidget>& w) { return !w || w == active; });
            active_history_.push_back(active);
        }
    } else if (!QApplication::activePopupWidget()) {
        // Windows that are deleted or hidden come off the back until one that still shows is left;
        // that one is activated. A hidden window enters the list again only by becoming active.
        while (!active_history_.empty() && !(active_history_.back() && active_history_.back()->isVisible()))
            active_history_.pop_back();
        if (!active_history_.empty()) active_history_.back()->activateWindow();
    }
    // A pop-up menu goes before a modal window: while one is up, the box beneath it waits for a
    // later tick.
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        // Only a pop-up menu the row waits for: the menu bar's drop-downs are the user's own.
        if (exposed(popup) && !done_.count(popup) && !popups_.empty()) handle_popup(popup);
    } else if (QWidget* w = QApplication::activeModalWidget()) {
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG") && !done_.count(w))
            fprintf(stderr, "sweep: modal %s visible %d\n", w->metaObject()->className(), w->isVisible());
        // A window counts as done only when a handler returned true. One that nobody dealt with is
        // offered again on each tick, so `other` may return false until it is ready. `other` comes
        // last and sees only what the three built-in handlers declined.
        if (exposed(w) && !done_.count(w)) {
            if (handle_message_box(w) || handle_file_dialog(w) || handle_input_dialog(w) || (other && other(w)))
                done_.insert(w);
        }
    }
    // Forget boxes that are gone (their addresses may come back).
    for (auto it = done_.begin(); it != done_.end();) {
        // The stored pointer is only compared, not followed, since its widget may already be
        // deleted. A hidden box counts as gone too, so the same widget shown again is answered
        // again.
        bool alive = false;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t == *it && t->isVisible()) alive = true;
        it = alive ? std::next(it) : done_.erase(it);
    }
    busy_ = false;
}

// Chooses the button, records the box and clicks. Planned answers are not used up: unlike the
// queues for files, inputs and pop-ups, one serves each box with that number until
// clear_answers().
bool Box_Clicker::handle_message_box(QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return false;
    Box_Seen s;
    s.text = box->text();
    s.title = box->windowTitle();
    s.numbers = message_numbers_of(s.text);
    // If several numbers share the text and have plans, the last of them decides. A planned button
    // that the box does not have gives null, which leads on to the default button and then to the
    // first one.
    QAbstractButton* target = nullptr;
    for (int n : s.numbers)
        if (answers_.count(n)) target = box->button(qt_button(answers_[n]));
    if (!target) target = box->defaultButton();
    if (!target && !box->buttons().isEmpty()) target = box->buttons().first();
    s.answer = target ? vb_code(box->standardButton(target)) : 0;
    // Only one box is held at a time; while it is, further boxes are answered as usual. The answer
    // recorded here is the one release() will click later. Returning true puts the box into done_,
    // so the next ticks leave it alone, and on_box does not run for it.
    if (hold_open && held_.isNull() && hold_open(s)) {
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG")) fprintf(stderr, "sweep: message box \"%s\" held open\n", qPrintable(s.text));
        seen.push_back(s);
        held_ = box;
        held_answer_ = target;
        return true;
    }
    if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
        fprintf(stderr, "sweep: message box \"%s\" answered %d\n", qPrintable(s.text), s.answer);
    // The callback runs before the box is added to `seen`, so it finds only the earlier ones
    // there. The click comes last because it ends the box.
    if (on_box) on_box(s);
    seen.push_back(s);
    if (target) QTest::mouseClick(target, Qt::LeftButton);
    return true;
}

// Does nothing when no box is held or its button is already deleted. The fields are cleared before
// the click, so a box that comes up as a result can be held in its turn.
void Box_Clicker::release() {
    QPointer<QAbstractButton> answer = held_answer_;
    held_ = nullptr;
    held_answer_ = nullptr;
    if (answer) QTest::mouseClick(answer, Qt::LeftButton);
}

// Takes one planned path per dialog. An empty queue and a planned "" both cancel, and a cancelled
// dialog still counts in file_dialogs.
bool Box_Clicker::handle_file_dialog(QWidget* w) {
    auto* dlg = qobject_cast<QFileDialog*>(w);
    if (!dlg) return false;
    ++file_dialogs;
    const QString path = files_.empty() ? QString() : files_.front();
    if (!files_.empty()) files_.pop_front();
    auto* buttons = dlg->findChild<QDialogButtonBox*>();
    if (path.isEmpty() || !buttons) {
        dlg->reject();
        return true;
    }
    // The user goes to the file's folder first (the dialog may open on a folder of an
    // earlier session that is gone) and, once the dialog shows it, types the file's name. A
    // whole path typed instead makes the dialog go to each folder as its "/" is typed, which a
    // busy machine does after the keys that follow: the name box then held the name alone
    // while the dialog still looked elsewhere, and Open took nothing.
    const QFileInfo file(path);
    // For "/tmp/x/down.txt" the dialog is sent to "/tmp/x" and only "down.txt" is typed. When the
    // folder does not exist, the whole path is typed as it stands.
    const QString folder = file.absolutePath();
    const bool in_folder = QFileInfo(folder).isDir();
    if (in_folder) {
        dlg->setDirectory(folder);
        // Compares QFileInfo objects rather than strings, so another spelling of the same folder
        // still counts as having arrived.
        settle([dlg, folder] { return QFileInfo(dlg->directory().absolutePath()) == QFileInfo(folder); }, 10000);
    }
    auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
    if (name) {
        // The name box's completer would pop its list over the dialog while the name is typed.
        name->setCompleter(nullptr);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, in_folder ? file.fileName() : path);
    }
    // Qt labels the accepting button by the dialog's mode, so the lookup must follow it; the first
    // button of the box is the fallback when neither standard button is there.
    QPushButton* ok = buttons->button(dlg->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                    : QDialogButtonBox::Open);
    if (!ok) ok = qobject_cast<QPushButton*>(buttons->buttons().value(0));
    // The dialog reads the folder in the background: its button follows once the name is found.
    if (ok) settle([ok] { return ok->isEnabled(); }, 10000);
    if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
        fprintf(stderr, "sweep: file dialog path %s typed %s ok %p enabled %d\n", qPrintable(path),
                name ? qPrintable(name->text()) : "-", (void*)ok, ok ? ok->isEnabled() : -1);
    // A button still disabled after the wait means the dialog did not accept the name. The test is
    // failed and the dialog rejected, so the program does not stay blocked in it.
    if (ok && ok->isEnabled()) {
        QTest::mouseClick(ok, Qt::LeftButton);
        if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
            fprintf(stderr, "sweep: after click visible %d result %d modal now %s\n", dlg->isVisible(), dlg->result(),
                    QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "-");
    } else {
        ADD_FAILURE() << "the file dialog does not take " << path.toStdString();
        dlg->reject();
    }
    return true;
}

// Takes one planned text per box. Here only a null text cancels, unlike a file dialog's "": an
// empty but non-null text still ends in a click on OK.
bool Box_Clicker::handle_input_dialog(QWidget* w) {
    auto* dlg = qobject_cast<QInputDialog*>(w);
    if (!dlg) return false;
    ++input_boxes;
    const QString text = inputs_.empty() ? QString() : inputs_.front();
    if (!inputs_.empty()) inputs_.pop_front();
    auto* buttons = dlg->findChild<QDialogButtonBox*>();
    if (text.isNull() || !buttons) {
        if (buttons && buttons->button(QDialogButtonBox::Cancel))
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else
            dlg->reject();
        return true;
    }
    if (auto* edit = dlg->findChild<QLineEdit*>()) {
        // With the old text selected, the first typed key replaces it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return true;
}

// Enters the menu in done_ itself, before anything else, and uses up one planned caption. The
// caption must equal the action's text exactly, including any "&" in it.
bool Box_Clicker::handle_popup(QMenu* m) {
    done_.insert(m);
    ++popup_menus;
    const QString caption = popups_.empty() ? QString() : popups_.front();
    if (!popups_.empty()) popups_.pop_front();
    for (QAction* a : m->actions()) {
        if (!caption.isEmpty() && a->isVisible() && a->text() == caption) {
            // The point is worked out now and copied into the delayed click. The menu is the
            // timer's context object, so a menu deleted before then gets no click.
            const QRect r = m->actionGeometry(a);
            // A disabled item, or one without a place in the menu, ends the search and is reported
            // like a missing one.
            if (!a->isEnabled() || !r.isValid()) break;
            // The item's command runs inside the click and may raise a box of its own: the click
            // comes from the event loop, not from inside this watch, which must see that box.
            QTimer::singleShot(0, m, [m, at = r.center()] { QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, at); });
            return true;
        }
    }
    if (!caption.isEmpty()) ADD_FAILURE() << "no item \"" << caption.toStdString() << "\" to choose in the pop-up menu";
    // Closing the menu lets the program return from it even though nothing was chosen.
    m->close();
    return true;
}

// ---- Pause_Skipper --------------------------------------------------------------------------------

Pause_Skipper::Pause_Skipper() : real0_(real_ms()) {
    // The installed clock holds `this`, so it must be taken out again before this object goes; the
    // destructor does so.
    kclock::set_clock_for_tests([this] { return now(); });
    pump_.setInterval(2);
    QObject::connect(&pump_, &QTimer::timeout, [this] {
        // A negative deadline means no pause is running.
        const int64_t end = kclock::pause_deadline();
        if (end < 0) return;
        // Not while a frame's answer is owed: the module answers in real time, and a pause
        // skipped then would pass the frame's time-out before its answer could come.
        if (Singleton<clsCommunicationProcess>::exists() && CommunicationProcess().Exchange_Active()) return;
        // With a deadline of 5300 and a tick count of 5002, left is 298; adding it to offset_
        // moves now() to the deadline and the pause ends. With 20 or less left, nothing is added
        // and the rest passes in real time.
        const int64_t left = end - kclock::tick_count();
        // Short pauses (the transport's 1 ms polls) run as they are.
        if (left > 20) offset_ += left;
    });
    pump_.start();
}

// Starts near 0 and does not go back, because the real clock is steady and offset_ only grows.
// 1000 ms after the start with 298 skipped, it reads 1298.
int64_t Pause_Skipper::now() const { return real_ms() - real0_ + offset_.load(); }

// The pump stops first, so no tick adds to the offset once the clock is being taken out.
Pause_Skipper::~Pause_Skipper() {
    pump_.stop();
    kclock::set_clock_for_tests(nullptr);
}

// ---- Acting ------------------------------------------------------------------------------------------

bool settle(const std::function<bool()>& done, int ms) {
    // The condition is tested before the deadline, so one that already holds gives true even with
    // ms at 0. Without a condition the full time passes and the result is false. The deadline is
    // looked at only between rounds: an event handler that waits in a modal box can keep this call
    // longer than ms.
    const int64_t end = real_ms() + ms;
    while (!(done && done())) {
        if (real_ms() >= end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void settle_ms(int ms) { settle(nullptr, ms); }

// Takes the first match in the order of forms::Forms(), or null. A form that is loaded but hidden
// does not count.
forms::Form* shown_form(const QString& name) {
    for (forms::Form* f : forms::Forms())
        if (f->Name() == name && f->is_loaded() && f->window_if_loaded() && f->window_if_loaded()->isVisible())
            return f;
    return nullptr;
}

bool form_shown(const QString& name) { return shown_form(name) != nullptr; }

namespace {

// The menu bar's title is at the front and the item itself at the back: an Open entry under File
// gives {File, Open}. A path of one therefore means the item is a title on the bar.
std::vector<forms::MenuItem*> menu_path(forms::MenuItem& item) {
    std::vector<forms::MenuItem*> path;
    for (forms::MenuItem* m = &item; m; m = m->parent_item()) path.insert(path.begin(), m);
    return path;
}

}  // namespace

bool seen_on_screen(forms::Control& c) {
    forms::Form& f = c.Parent();
    QWidget* win = f.window_if_loaded();
    if (!win || !win->isVisible()) return false;
    // A closed drop-down has no visible widget to test, so a menu item is judged by the Visible
    // flags along its whole path.
    if (auto* m = dynamic_cast<forms::MenuItem*>(&c)) {
        for (forms::MenuItem* p : menu_path(*m))
            if (!p->Visible()) return false;
        return true;
    }
    QWidget* w = c.widget();
    // Being shown is not enough: a control clipped away or covered by others has an empty visible
    // region and counts as unseen.
    if (!w || !w->isVisibleTo(win)) return false;
    if (!w->visibleRegion().isEmpty()) return true;
    // A scroll area without a frame is all viewport: what shows of it is its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    return area && area->viewport() && !area->viewport()->visibleRegion().isEmpty();
}

// seen_on_screen() must come first, since it establishes that the window and, for anything but a
// menu item, the widget exist; both are used below without another check.
bool reachable(forms::Control& c) {
    if (!seen_on_screen(c)) return false;
    forms::Form& f = c.Parent();
    if (!f.window_if_loaded()->isEnabled()) return false;
    if (auto* m = dynamic_cast<forms::MenuItem*>(&c)) {
        for (forms::MenuItem* p : menu_path(*m))
            if (!p->Enabled()) return false;
        return true;
    }
    return c.widget()->isEnabled();
}

namespace {

// Whether the control's window is on the screen (the window system shows a window it was
// asked to show a moment later): the pointer and the keys reach it only then.
bool wait_exposed(QWidget* w) {
    // Exposure belongs to the native top-level window, not to the control, and that window's
    // handle may not exist yet, hence the null test.
    QWidget* top = w->window();
    return settle([top] { return top->windowHandle() && top->windowHandle()->isExposed(); }, 10000);
}

// Opens the drop-downs of `path` from the menu bar (`at`: its title's place) down to the one that
// shows the path's last item; true once it shows it.
bool open_drop_downs(QMenuBar* bar, const QRect& at, const std::vector<forms::MenuItem*>& path) {
    // Visible alone is not enough for a click: the menu's own native window must be exposed as
    // well.
    auto open = [](QMenu* m) { return m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed(); };
    // The path needs at least two items, because the title's drop-down is used at once.
    QMenu* top = path[0]->submenu();
    // A click on the title opens its drop-down (a second click would close one left open): the
    // user clicks once the drop-down that closed last is gone.
    settle([top] { return top->isVisible() || !QApplication::activePopupWidget(); }, 10000);
    QString tries;
    // A click that a loaded machine swallowed (the drop-down not even on its way) is made again.
    for (int attempt = 0; attempt < 3 && !top->isVisible(); ++attempt) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
        tries += QString(" [click: visible %1 active %2]").arg(top->isVisible()).arg(bar->activeAction() ? bar->activeAction()->text() : "-");
        settle([top] { return top->isVisible(); }, 2000);
        tries += QString(" [after: visible %1]").arg(top->isVisible());
    }
    if (!settle([&] { return open(top); }, 10000)) {
        ADD_FAILURE() << "the drop-down did not open:" << qPrintable(tries);
        return false;
    }
    // For File > Recent > One, round 1 waits for File's drop-down and rests the pointer on Recent;
    // round 2 waits for Recent's menu and finds the row of One. The last item is only located: its
    // click is left to click_open_menu_item().
    for (size_t i = 1; i < path.size(); ++i) {
        QMenu* menu = path[i - 1]->submenu();
        if (!settle([&] { return open(menu); }, 10000)) {
            ADD_FAILURE() << path[i - 1]->Name().toStdString() << ": the drop-down did not open (visible " << menu->isVisible()
                          << ", exposed " << (menu->windowHandle() && menu->windowHandle()->isExposed()) << ", active popup "
                          << (QApplication::activePopupWidget() ? QApplication::activePopupWidget()->metaObject()->className() : "none")
                          << ", bar active window " << bar->window()->isActiveWindow() << ", active "
                          << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->windowTitle()) : "none") << ")";
            return false;
        }
        const QRect row = menu->actionGeometry(path[i]->action());
        if (!row.isValid() || row.isEmpty()) {
            ADD_FAILURE() << path[i]->Name().toStdString() << " is not in its drop-down";
            return false;
        }
        if (i + 1 < path.size()) {
            // A sub-menu opens when the pointer rests on its entry.
            QTest::mouseMove(menu, row.center());
            QMenu* sub = path[i]->submenu();
            // If resting the pointer has not opened the sub-menu within a second, a click on its
            // entry does it. The next round then waits for it to be exposed.
            if (!settle([sub] { return sub->isVisible(); }, 1000))
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, row.center());
        }
    }
    return true;
}

}  // namespace

void click_menu(forms::MenuItem& item) {
    // A title on the bar has no drop-down above it to open, so it is clicked in the bar directly.
    if (menu_path(item).size() == 1) {
        forms::Form& form = item.Parent();
        QMenuBar* bar = form.menu_bar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(wait_exposed(bar)) << item.Name().toStdString() << ": its window is not on the screen";
        ASSERT_TRUE(reachable(item)) << item.Name().toStdString() << " cannot be chosen";
        const QRect at = bar->actionGeometry(item.action());
        ASSERT_TRUE(at.isValid() && !at.isEmpty()) << item.Name().toStdString() << " is not in the menu bar";
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
        return;
    }
    // The ASSERT macros leave only the function they stand in, so the returned bool is what keeps
    // the second click from following a failed opening.
    if (open_menu_to(item)) click_open_menu_item(item);
}

void click_open_menu_item(forms::MenuItem& item) {
    const auto path = menu_path(item);
    ASSERT_GE(path.size(), 2u) << item.Name().toStdString() << " is on the menu bar";
    // The menu that shows the item belongs to the last entry but one: index 0, File, for {File,
    // Open}. This is why a path of two is the least allowed.
    QMenu* menu = path[path.size() - 2]->submenu();
    const QRect row = menu->actionGeometry(item.action());
    ASSERT_TRUE(menu->isVisible() && row.isValid() && !row.isEmpty()) << item.Name().toStdString() << " is not in an open drop-down";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, row.center());
}

bool open_menu_to(forms::MenuItem& item) {
    const auto path = menu_path(item);
    forms::Form& form = item.Parent();
    QMenuBar* bar = form.menu_bar();
    bool opened = false;
    // The ASSERT macros return without a value and cannot stand in a function returning bool, so
    // they sit in a void lambda. Leaving it early keeps opened false.
    [&] {
        ASSERT_NE(bar, nullptr);
        ASSERT_GE(path.size(), 2u) << item.Name().toStdString() << " is on the menu bar";
        ASSERT_TRUE(wait_exposed(bar)) << item.Name().toStdString() << ": its window is not on the screen";
        ASSERT_TRUE(reachable(item)) << item.Name().toStdString() << " cannot be chosen";
        const QRect at = bar->actionGeometry(path.front()->action());
        ASSERT_TRUE(at.isValid() && !at.isEmpty()) << path.front()->Name().toStdString() << " is not in the menu bar";
        opened = open_drop_downs(bar, at, path);
    }();
    return opened;
}

// The caption is planned before open() runs, because tick() ignores pop-up menus while none is
// planned and open() may itself wait inside the menu.
void click_popup_item(Box_Clicker& clicker, forms::MenuItem& item, const std::function<void()>& open) {
    clicker.push_popup(item.Caption());
    const int before = clicker.popup_menus;
    open();
    settle([&] { return clicker.popup_menus > before; }, 10000);
    EXPECT_GT(clicker.popup_menus, before) << "no pop-up menu for " << item.Name().toStdString();
    // Empties all three queues, so files and inputs planned earlier but not yet used are gone
    // after this call. Plan them again afterwards if they are still needed.
    clicker.forget_plans();
}

namespace {

// Where a click lands on a control: a check box or an option takes clicks on its box and its
// caption only (a wide one is empty past its caption), anything else in its middle.
QPoint click_point(QWidget* w) {
    auto* toggle = qobject_cast<QAbstractButton*>(w);
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    if (!toggle || !(check || qobject_cast<QRadioButton*>(w))) return w->rect().center();
    // The widget's own initStyleOption() is protected, so the fields are filled by hand. Text and
    // icon matter: the style derives the width of the clickable area from them.
    QStyleOptionButton option;
    option.initFrom(toggle);
    option.text = toggle->text();
    option.icon = toggle->icon();
    option.iconSize = toggle->iconSize();
    const QRect r = w->style()->subElementRect(check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect,
                                               &option, w);
    // The area is cut to the widget first. For a widget 100 wide with a caption area of 260, the
    // centre would otherwise be at 130, outside it; cut, it is near 50.
    return r.isValid() ? r.intersected(w->rect()).center() : w->rect().center();
}

}  // namespace

void click(forms::Control& c, Qt::MouseButton button) {
    QWidget* w = c.widget();
    ASSERT_NE(w, nullptr) << c.Name().toStdString();
    ASSERT_TRUE(wait_exposed(w)) << c.Name().toStdString() << ": its window is not on the screen";
    // Only a left click demands a reachable control; other buttons are sent even to a disabled
    // one.
    ASSERT_TRUE(reachable(c) || button != Qt::LeftButton) << c.Name().toStdString() << " cannot be clicked";
    QTest::mouseClick(w, button, Qt::NoModifier, click_point(w));
}

void double_click(forms::Control& c) {
    QWidget* w = c.widget();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(wait_exposed(w)) << c.Name().toStdString() << ": its window is not on the screen";
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void click_tab(forms::TabStrip& strip, int index) {
    auto* bar = qobject_cast<QTabBar*>(strip.widget());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(wait_exposed(bar)) << "the tab strip's window is not on the screen";
    ASSERT_TRUE(bar->isVisible() && bar->isEnabled()) << "the tab strip cannot be clicked";
    // The caller counts from 1 and QTabBar from 0. An index outside the strip gives an invalid
    // rectangle, which the next check reports.
    const QRect r = bar->tabRect(index - 1);
    ASSERT_TRUE(r.isValid()) << "no tab " << index;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, r.center());
}

void type_into(forms::TextBox& box, const QString& text) {
    QWidget* w = box.widget();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(wait_exposed(w)) << box.Name().toStdString() << ": its window is not on the screen";
    ASSERT_TRUE(reachable(box)) << box.Name().toStdString() << " cannot be typed into";
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    // The old text is deleted as a step of its own, so typing an empty text leaves the box empty.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, text);
}

void press_key(forms::Form& form, int key, Qt::KeyboardModifiers mods, const QString& text) {
    QWidget* target = QApplication::focusWidget();
    // When the focus is nowhere or in another window, the key goes to the form's window itself,
    // not to that other window.
    if (!target || target->window() != form.window()) target = form.window();
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
    (void)text;
}

// ---- Program -------------------------------------------------------------------------------------

namespace {
// Does not own the session: the constructor sets it and the destructor clears it, unless a later
// Program has taken its place by then.
Program* running_program = nullptr;
}  // namespace

Program& Program::running() {
    if (!running_program) throw std::logic_error("no sweep session runs");
    return *running_program;
}

Program::Program(EditionKind kind) : kind_(kind) {
    running_program = this;
    set_edition(kind);
    modsim::Options options = testenv::fast_sim_options();
    // Must agree with master_block(2) in the PAN address file written below; change both together.
    if (rf()) options.rf_master_pans = 2;
    run_ = std::make_unique<modsim::SimRunner>(options);
    // Leaves started_ false and the fleet, boxes and clock unmade, so a test has to look at
    // started() before using them.
    if (!run_->ok()) {
        ADD_FAILURE() << "the simulator did not start";
        return;
    }
    // Frames_Written is a counter outside this object and may already hold an earlier session's
    // frames. With 120 written and none received yet, this is 120; at a later count of 125,
    // drain_frames() then expects 5.
    written_before_ = static_cast<int64_t>(Transport_State.Frames_Written) - sim().frame_count();
    fleet_ = std::make_unique<modsim::Fleet>(sim());
    // Both helpers must exist before Run_Startup(): a box raised during the start-up would
    // otherwise wait for an answer, and its pauses would run in full.
    boxes_ = std::make_unique<Box_Clicker>();
    time_ = std::make_unique<Pause_Skipper>();
    // The fleet lives in the program's time: a skipped pause is time the vehicles saw pass too
    // (they wake a set time after a wake-up and stay awake a set time).
    fleet_->set_clock([t = time_.get()] { return t->now(); });
    // The module refuses set commands during its wake-up time, which it counts in real time: the
    // program's wake-up pause, skipped here, would end before it does.
    sim().with_lock([this] { return modsim::param_store(sim())->set_wake_time_ms(0), 0; });
    QDir().mkpath(paths::sub_folder("Temp"));
    General_Settings settings = modKestrelOn::Default_General_Settings();
    settings.Comm_Port = 1;
    settings.Current_Language = 1;
    EXPECT_TRUE(modKRXFiling::Write_General_Settings(settings));
    EXPECT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    if (rf()) {
        modsim::Fleet_Vehicle a7;
        a7.number = "A7";
        a7.status = 1;
        modsim::Fleet_Vehicle b12;
        b12.number = "B12";
        b12.status = 0;
        // C3 belongs to the fleet but is out of range and is left out of the vehicle list written
        // below.
        modsim::Fleet_Vehicle c3;
        c3.number = "C3";
        c3.in_range = false;
        fleet().add_vehicle(a7);
        fleet().add_vehicle(b12);
        fleet().add_vehicle(c3);
        fleet().set_repeaters(1);
        EXPECT_TRUE(modRFProcess::Save_PAN_Address_File(modsim::master_block(2)));
        EXPECT_TRUE(textfile::write_lines(QDir(paths::sub_folder("Temp")).filePath("KRX_vehlist.cfg"),
                                          {"2", "A7", "B12"}));
        ftp_ = std::make_unique<LocalFtpServer>(QStringList{Server_Account + ":" + Server_Account_Password + ":" + Server_Account});
        if (!ftp_->started()) {
            ADD_FAILURE() << "the FTP server did not start";
            return;
        }
        for (const QString& folder : {Server_User, QStringLiteral("Tempkrx")}) QDir().mkpath(server_folder(folder));
        EXPECT_TRUE(textfile::write_bytes(server_folder("user.krxc"), (Server_User + "\t" + Server_User_Password + "\n").toUtf8()));
        EXPECT_TRUE(textfile::write_bytes(server_folder("down.txt"), "fetched by the manual FTP window\r\n"));
        // Written only after the server has started, because the host comes from it.
        EXPECT_TRUE(textfile::write_lines(server_settings::File_Path(),
                                          {"FTP_Host=" + ftp_->host(), "FTP_User=" + Server_Account,
                                           "FTP_Password=" + Server_Account_Password, "Web_Login_Page=" + Web_Login_Page}));
        // The previous opener is kept for the destructor. The replacement holds `this`, so it must
        // not outlive the session; it records the address and returns true without opening a
        // browser.
        desktop_browser_ = frmWEBLogin::Open_Url();
        frmWEBLogin::Open_Url() = [this](const QUrl& url) {
            browsed_ << url;
            return true;
        };
    }
    try {
        // started_ is set only if the start-up returns normally. A Program_End exception is
        // reported as a test failure and leaves it false.
        modKestrelOn::Run_Startup();
        started_ = true;
    } catch (const modKestrelOn::Program_End&) {
        ADD_FAILURE() << "the program ended during its start-up";
    }
}

Program::~Program() {
    if (running_program == this) running_program = nullptr;
    // Handling an event can post further ones, so the queue is worked off in several rounds while
    // the simulator and the clock still exist.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (run_) {
        // The simulator stops before its frames are read, so the list checked below is final.
        sim().stop();
        // Every run of the whole program keeps one exchange on the line at a time.
        const QStringList owed = testenv::Frames_Sent_While_Owed(sim().frames());
        EXPECT_TRUE(owed.isEmpty()) << owed.size() << " frame(s) sent while an answer was owed: "
                                    << owed.mid(0, 20).join(" | ").toStdString();
    }
    if (desktop_browser_) frmWEBLogin::Open_Url() = desktop_browser_;
    // The fleet goes before the clock it reads and before the simulator it was built on. Changing
    // this order would leave it calling into a destroyed object.
    ftp_.reset();
    fleet_.reset();
    time_.reset();
    boxes_.reset();
    run_.reset();
    // The edition is global state, so it is set back to RF whichever kind this session ran.
    set_edition(EditionKind::RF);
}

// Gives an empty string when there is no FTP server, and the account's home folder itself for an
// empty relative path.
QString Program::server_folder(const QString& relative) const {
    if (!ftp_) return QString();
    const QString home = ftp_->home(Server_Account);
    return relative.isEmpty() ? home : QDir(home).filePath(relative);
}

// Does not wait: frames still on their way are missing from the result. Call drain_frames() first,
// or use frames_since_mark_then_mark(), when the list must be complete.
QStringList Program::frames_since_mark() const {
    QStringList out;
    const QList<QByteArray> all = run_->sim().frame_texts();
    for (int i = mark_; i < all.size(); ++i) out << QString::fromLatin1(all[i]);
    return out;
}

void Program::drain_frames() {
    // The number of frames this session's simulator should have received. It is computed anew on
    // each call, so frames written during the wait are waited for as well.
    const auto written = [this] { return static_cast<int64_t>(Transport_State.Frames_Written) - written_before_; };
    EXPECT_TRUE(settle([&] { return sim().frame_count() >= written(); }, 10000))
        << "the program wrote " << written() << " frames, the module received " << sim().frame_count();
}

// Draining first keeps late frames of an earlier action from landing behind the new mark.
void Program::mark_frames() {
    drain_frames();
    mark_ = sim().frame_count();
}

QStringList Program::frames_since_mark_then_mark() {
    drain_frames();
    const QList<QByteArray> all = run_->sim().frame_texts();
    QStringList out;
    // With the mark at 4 and 7 frames in the copy, this returns frames 4, 5 and 6 and moves the
    // mark to 7. The mark must come from the copy's size, not from a new frame_count(), which
    // could already be higher.
    for (int i = mark_; i < all.size(); ++i) out << QString::fromLatin1(all[i]);
    mark_ = static_cast<int>(all.size());
    return out;
}

}  // namespace sweep
