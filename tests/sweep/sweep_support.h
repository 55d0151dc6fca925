#pragma once
// The sweep's user: the whole program of one edition started in this process against the
// module simulator on a real pseudo-terminal (the RF edition's module an RF master with a fleet
// behind it), driven through its windows as a person drives it. Menus are opened on the menu
// bar and their items clicked in the drop-down, buttons and tabs are clicked with the mouse,
// text is typed key by key, and every modal box the program raises (its numbered messages,
// input boxes, file dialogs, pop-up menus) is a real one, answered by clicking its buttons from
// a timer while the program waits in it.
//
// Time: the program's clock runs at real speed, except that a plain pause (the 300 ms of the
// command bracket, the 2 s after an upload, the exit's waits) is skipped at once; reply waits
// always run in real time.
#include <QWidget>  // complete type for the forms headers
#include "editions/edition.h"
#include "module_sim/rf_fleet.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/forms.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QAbstractButton;
class QMenu;
class LocalFtpServer;

namespace sweep {

// ---- Real modal boxes ---------------------------------------------------------------------------
// One box the program raised, as the user saw it.
struct Box_Seen {
    QList<int> numbers;  // the numbered messages whose text it shows (empty: not a numbered one)
    QString text;
    QString title;
    int answer = 0;      // the button clicked (VB code)
};

// Watches for the program's modal boxes and answers them by clicking, as planned:
//   - a numbered message: the answer planned for its number, else the box's default button;
//   - a file dialog: the next planned path (typed into its name box and accepted), or Cancel;
//   - an input box: the next planned text, or Cancel;
//   - a pop-up menu: the item planned by caption, or closed with Escape;
//   - any other box (the toolkit's own questions): its default button.
class Box_Clicker {
public:
    Box_Clicker();
    ~Box_Clicker();

    void answer(int message, int button) { answers_[message] = button; }
    void clear_answers() { answers_.clear(); }
    void push_file(const QString& path) { files_.push_back(path); }   // "" = Cancel
    void push_input(const QString& text) { inputs_.push_back(text); }  // null QString = Cancel
    void push_popup(const QString& caption) { popups_.push_back(caption); }
    // Runs for any other modal window (a form shown modally); true when it dealt with it.
    std::function<bool(QWidget*)> other;
    // Runs when a message box is up, before it is answered: what the user sees behind it.
    std::function<void(const Box_Seen&)> on_box;
    // A message box for which this answers true is left open, unanswered, until release(): a
    // user who leaves it open while the program goes on behind it. It is seen (in `seen`) when
    // it opens.
    std::function<bool(const Box_Seen&)> hold_open;
    // A box is held open now.
    bool holding() const { return !held_.isNull(); }
    // Answers the box held open, as planned.
    void release();

    std::vector<Box_Seen> seen;
    int file_dialogs = 0, input_boxes = 0, popup_menus = 0;
    bool idle() const { return files_.empty() && inputs_.empty() && popups_.empty(); }
    void forget_plans() {
        files_.clear();
        inputs_.clear();
        popups_.clear();
    }

private:
    void tick();
    bool handle_message_box(QWidget* w);
    bool handle_file_dialog(QWidget* w);
    bool handle_input_dialog(QWidget* w);
    bool handle_popup(QMenu* m);
    QTimer timer_;
    std::map<int, int> answers_;
    std::deque<QString> files_, inputs_, popups_;
    std::set<QWidget*> done_;
    std::vector<QPointer<QWidget>> active_history_;  // program windows in the order they were active
    QPointer<QWidget> held_;                 // the box held open
    QPointer<QAbstractButton> held_answer_;  // the button that answers it once released
    bool busy_ = false;
};

// The numbered messages whose text (in either language) is `text`.
QList<int> message_numbers_of(const QString& text);
// The box shows numbered message `number` (one without "%n" fills), in either language.
bool shows_message(const Box_Seen& box, int number);

// ---- Time ------------------------------------------------------------------------------------------
// The program's clock: real milliseconds plus what was skipped; a timer skips plain pauses.
class Pause_Skipper {
public:
    Pause_Skipper();
    ~Pause_Skipper();
    int64_t skipped() const { return offset_.load(); }
    // The program's tick count; safe from any thread (the simulated fleet reads it).
    int64_t now() const;

private:
    std::atomic<int64_t> offset_{0};
    int64_t real0_;
    QTimer pump_;
};

// ---- Acting as the user --------------------------------------------------------------------------
// Opens the menu path of `item` from the form's menu bar and clicks it. Fails (gtest) when an
// item of the path cannot be seen or chosen.
void click_menu(forms::MenuItem& item);
// The same in two moves: the drop-downs down to `item` opened (true once they show it), then the
// one click on the item (nothing else turns the window loop in between: the click lands at a
// moment of the test's choosing).
bool open_menu_to(forms::MenuItem& item);
void click_open_menu_item(forms::MenuItem& item);
// Clicks the item in the pop-up menu `item` belongs to, which `open` makes appear (the
// program's own way: a right click, the notification icon).
void click_popup_item(Box_Clicker& clicker, forms::MenuItem& item, const std::function<void()>& open);
// Clicks a control (a button, a check box, an option, a label) in its middle.
void click(forms::Control& c, Qt::MouseButton button = Qt::LeftButton);
void double_click(forms::Control& c);
// Clicks tab `index` (1-based) of a tab strip.
void click_tab(forms::TabStrip& strip, int index);
// Gives a text box the focus with a click, selects its text and types `text` key by key.
void type_into(forms::TextBox& box, const QString& text);
// Presses one key on the widget that has the focus in the form's window.
void press_key(forms::Form& form, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {});

// Whether the user can see and choose a control now: its window is shown and every menu of
// its path (or the control and its containers) is visible and enabled.
bool reachable(forms::Control& c);
// Whether the user can see it (enabled or not).
bool seen_on_screen(forms::Control& c);

// Runs the window loop until `done` or `ms` of real time passed.
bool settle(const std::function<bool()>& done, int ms);
void settle_ms(int ms);

// A loaded, shown window of that name.
forms::Form* shown_form(const QString& name);
bool form_shown(const QString& name);

// ---- The program under test ----------------------------------------------------------------------
// The RF edition's server: the account the settings name, and its user.
inline const QString Server_Account = QStringLiteral("maker");
inline const QString Server_User = QStringLiteral("alice");
inline const QString Server_User_Password = QStringLiteral("secret");
inline const QString Server_Account_Password = QStringLiteral("sweep-account-pw");
inline const QString Web_Login_Page = QStringLiteral("https://www.example.test/login");

// Starts the whole program of `kind` in this process against the simulator (COM1). The RF
// edition's module is an RF master of two PANs whose settings match the PAN address file, with
// a fleet of three vehicles (A7 key on, B12 key off, C3 out of range), a network folder set up
// and the vehicle list naming A7 and B12. Its settings name a real local FTP server: the
// account's login folder holds the registry (alice), alice's folder, the shared folder
// "Tempkrx" and a file "down.txt"; the web login page is handed to a stand-in for the
// desktop's browser.
class Program {
public:
    explicit Program(EditionKind kind);
    ~Program();
    // The program of the session that runs now.
    static Program& running();
    bool started() const { return started_; }
    EditionKind kind() const { return kind_; }
    bool rf() const { return kind_ == EditionKind::RF; }

    modsim::Simulator& sim() { return run_->sim(); }
    modsim::Fleet& fleet() { return *fleet_; }
    Box_Clicker& boxes() { return *boxes_; }

    // Frames the simulator received since the last mark.
    QStringList frames_since_mark() const;
    void mark_frames();
    // The frames since the mark, once every frame written has come, and the mark moved past them:
    // one look, so a frame arriving meanwhile is in this list or after the new mark, never lost.
    QStringList frames_since_mark_then_mark();
    // Waits until every frame the program wrote reached the simulator (a failure past a last
    // guard).
    void drain_frames();

    // The RF edition's FTP server (null in the other editions) and a folder of its account.
    LocalFtpServer* ftp() { return ftp_.get(); }
    QString server_folder(const QString& relative = {}) const;
    // The addresses the program handed to the desktop's browser.
    const QList<QUrl>& browsed() const { return browsed_; }

private:
    EditionKind kind_;
    std::unique_ptr<modsim::SimRunner> run_;
    std::unique_ptr<modsim::Fleet> fleet_;
    std::unique_ptr<Box_Clicker> boxes_;
    std::unique_ptr<Pause_Skipper> time_;
    std::unique_ptr<LocalFtpServer> ftp_;
    QList<QUrl> browsed_;
    std::function<bool(const QUrl&)> desktop_browser_;
    int mark_ = 0;
    int64_t written_before_ = 0;  // frames the program had written before this session's simulator
    bool started_ = false;
};

}  // namespace sweep
