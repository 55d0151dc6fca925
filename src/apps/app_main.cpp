// The shared body of the three programs: picks the edition, runs the start-up, then the window
// loop until the exit sequence has run.
//
// Options for scripted runs (tests, demonstrations); without them the program is interactive:
//   --auto-answer FILE   no dialog is shown: each message box, input box and file dialog is
//                        answered at once and appended to FILE as one line,
//                        "MSGBOX <style>|<title>|<prompt>", "INPUT <title>|<prompt>" or
//                        "FILE <title>" (line breaks of the texts written as \n).
//   --answers LIST       comma-separated answers for the message boxes, in order (1 OK, 2 Cancel,
//                        6 Yes, 7 No...); once used up, each box takes its default button.
//   --inputs LIST        comma-separated texts for the input boxes, in order; once used up,
//                        input boxes are cancelled. File dialogs are always cancelled.
//   --quit-after-startup the main window is closed as soon as the start-up has finished (the
//                        exit sequence then runs as for a user's close).
//   --quit-after MS      the main window is closed MS milliseconds after the start-up.
//   --clicks LIST        comma-separated menu items and buttons, written [FORM.]NAME[(INDEX)]
//                        (the form of the configuration window when none is named), clicked one
//                        after another as a user would once the start-up has finished, before
//                        the closing options apply; an item that is not loaded, hidden behind a
//                        disabled state or of another kind is reported on stderr and skipped.
//                        Each click waits for the one before it to return, except after an item
//                        written with a trailing "&": the next click comes while its handler
//                        still runs, once the module commands are enabled (the quick and
//                        standard editions' Connect runs the live readings until the link
//                        ends, and a user's next click comes during them).
// A termination signal (SIGTERM from a desktop logout or a service manager, SIGINT, SIGHUP) runs
// the exit sequence as a user's close does.
// Exit status: 0 after the exit sequence, 1 when the program ended during its start-up
// (another copy running, client code prompt cancelled), 3 when a line of the --auto-answer
// file could not be written (a script must not take an incomplete log for the whole run).
#include "apps/app_main.h"
#include "apps/modKestrelOn_exit.h"
#include "apps/modKestrelOn_ports.h"
#include "apps/modKestrelOn_startup.h"
#include "apps/program_windows.h"

#include "config_window/frmConfig.h"
#include "platform/forms/dialogs.h"
#include "platform/lifetime.h"
#include "rf/display/frmRFShow.h"
#include "shell/event_guard.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modKestrelOn_startup.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

QString option_value(const QStringList& args, const QString& name) {
    const auto i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

QString one_line(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

// Answers every dialog from scripted lists and records it in a log file.
class LoggingAnswerer : public forms::DialogAnswerer {
public:
    LoggingAnswerer(const QString& log_path, const QString& answers, const QString& inputs) : log_(log_path) {
        for (const QString& a : answers.split(',', Qt::SkipEmptyParts)) msg_answers_.push_back(a.trimmed().toInt());
        for (const QString& t : inputs.split(',', Qt::KeepEmptyParts))
            if (!inputs.isEmpty()) input_answers_.push_back(t);
        previous_ = forms::dialog_answerer();
        forms::set_dialog_answerer(this);
    }
    ~LoggingAnswerer() override { forms::set_dialog_answerer(previous_); }

    int msgbox(const forms::MsgBoxCall& call) override {
        append(QStringLiteral("MSGBOX %1|%2|%3").arg(call.style).arg(one_line(call.title), one_line(call.prompt)));
        if (msg_answers_.empty()) return forms::ScriptedAnswerer::default_answer(call.style);
        const int answer = msg_answers_.front();
        msg_answers_.pop_front();
        return answer;
    }
    std::optional<QString> inputbox(const forms::InputBoxCall& call) override {
        append(QStringLiteral("INPUT %1|%2").arg(one_line(call.title), one_line(call.prompt)));
        if (input_answers_.empty()) return std::nullopt;
        const QString text = input_answers_.front();
        input_answers_.pop_front();
        return text;
    }
    forms::FileDialogAnswer file_dialog(const forms::FileDialogCall& call) override {
        append(QStringLiteral("FILE %1").arg(one_line(call.title)));
        return forms::FileDialogAnswer{};
    }

    // True while every line reached the log.
    bool complete() const { return complete_; }

private:
    void append(const QString& line) {
        // The whole line or nothing; a line lost is said on the standard error output.
        if (textfile::append_bytes(log_, (line + QLatin1Char('\n')).toUtf8())) return;
        if (complete_) std::fprintf(stderr, "%s: answer log not written\n", qPrintable(log_));
        complete_ = false;
    }

    QString log_;
    bool complete_ = true;
    std::deque<int> msg_answers_;
    std::deque<QString> input_answers_;
    forms::DialogAnswerer* previous_ = nullptr;
};

// Clicks one named menu item or button, as a user's click does: a menu item through its action,
// a button through its widget (both do nothing while disabled).
void click_control(const QString& item) {
    const qsizetype dot = item.indexOf('.');
    const QString form_name = dot < 0 ? QStringLiteral("frmConfig") : item.left(dot);
    const QString control = dot < 0 ? item : item.mid(dot + 1);
    const qsizetype open = control.indexOf('(');
    const QString name = open < 0 ? control : control.left(open);
    const int index = open < 0 ? -1 : control.mid(open + 1).chopped(1).toInt();
    forms::Control* c = nullptr;
    for (forms::Form* f : forms::Forms())
        if (f->Name() == form_name && f->is_loaded()) c = f->find_control(name, index);
    bool clicked = false;
    if (auto* menu = dynamic_cast<forms::MenuItem*>(c); menu && menu->action() && menu->action()->isEnabled()) {
        menu->action()->trigger();
        clicked = true;
    } else if (auto* button = c ? qobject_cast<QAbstractButton*>(c->widget()) : nullptr;
               button && button->isEnabled() && button->isVisible()) {
        button->click();
        clicked = true;
    }
    if (!clicked) std::fprintf(stderr, "not clicked (not loaded, disabled or hidden): %s\n", qPrintable(item));
}

// Clicks the entries in turn, then runs `done`. After an entry that ends in "&" the rest goes on
// from a timer of the window loop once the module commands are enabled (inside that entry's
// handler while it runs) or once its handler has returned.
void click_in_turn(QStringList entries, std::function<void()> done) {
    if (entries.isEmpty()) {
        done();
        return;
    }
    QString item = entries.takeFirst().trimmed();
    const bool goes_on = item.endsWith(QLatin1Char('&'));
    if (!goes_on) {
        click_control(item);
        click_in_turn(std::move(entries), std::move(done));
        return;
    }
    item.chop(1);
    auto returned = std::make_shared<bool>(false);
    auto* wait = new QTimer(qApp);
    wait->setInterval(20);
    QObject::connect(wait, &QTimer::timeout, [wait, returned, entries, done] {
        if (!*returned && modKestrelOn::Commands_Enabled() == vb::False) return;
        wait->stop();
        wait->deleteLater();
        click_in_turn(entries, done);
    });
    wait->start();
    click_control(item.trimmed());
    *returned = true;
}

// Closes the program's main window the way a user would (its close request runs the exit).
// False when no main window is loaded yet.
bool close_main_window() {
    if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded() && edition().RF_Display) {
        frmRFShow_().Unload(forms::vbFormControlMenu);
        return true;
    }
    if (forms::instance_exists<frmConfig>() && frmConfig_().is_loaded()) {
        frmConfig_().Unload(forms::vbFormControlMenu);
        return true;
    }
    return false;
}

// The termination signals, turned into a close of the main window on the window thread: the
// handler only writes the signal's number into a pipe, whose reading end the window loop
// watches (nothing else may be done inside a signal handler).
class Termination_Signals {
public:
    explicit Termination_Signals(std::function<void()> on_signal) : on_signal_(std::move(on_signal)) {
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
            std::fprintf(stderr, "termination signals not watched: %s\n", std::strerror(errno));
            return;
        }
        write_end() = pipe_[1];
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { drain(); });
        struct sigaction sa{};
        sa.sa_handler = &Termination_Signals::handler;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : kSignals) ::sigaction(sig, &sa, &previous_[index(sig)]);
    }
    ~Termination_Signals() {
        if (pipe_[0] < 0) return;
        for (int sig : kSignals) ::sigaction(sig, &previous_[index(sig)], nullptr);
        write_end() = -1;
        notifier_.reset();
        ::close(pipe_[0]);
        ::close(pipe_[1]);
    }
    Termination_Signals(const Termination_Signals&) = delete;
    Termination_Signals& operator=(const Termination_Signals&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
    static size_t index(int sig) { return sig == SIGTERM ? 0 : sig == SIGINT ? 1 : 2; }
    static int& write_end() {
        static int fd = -1;
        return fd;
    }
    static void handler(int sig) {
        const int saved = errno;
        const char c = static_cast<char>(sig);
        if (write_end() >= 0) (void)!::write(write_end(), &c, 1);
        errno = saved;
    }
    void drain() {
        char buf[64];
        bool any = false;
        while (::read(pipe_[0], buf, sizeof buf) > 0) any = true;
        if (any) on_signal_();
    }

    std::function<void()> on_signal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3] {};
};

}  // namespace

int run_kestrelon(int argc, char** argv, EditionKind kind) {
    set_edition(kind);
    event_guard::Guarded_Application app(argc, argv);
    // The RF edition lives on in the notification area with no window shown; the program ends
    // when its exit sequence has run.
    QApplication::setQuitOnLastWindowClosed(false);
    forms::set_App_Title(edition().Product_Caption_Word);

    const QStringList args = app.arguments();
    std::optional<LoggingAnswerer> answerer;
    if (args.contains(QStringLiteral("--auto-answer")))
        answerer.emplace(option_value(args, QStringLiteral("--auto-answer")),
                         option_value(args, QStringLiteral("--answers")), option_value(args, QStringLiteral("--inputs")));

    bool exit_done = false;
    modKestrelOn::Set_Exit_Completed_Handler([&] {
        exit_done = true;
        QCoreApplication::exit(0);
    });
    // A termination signal closes the main window, once the start-up has armed the exit (a
    // signal before that is kept until then); once the exit has begun it has nothing to add.
    bool termination_pending = false;
    auto terminate = [&] {
        if (exit_done) return;
        if (Exit_Armed != vb::False && close_main_window()) return;
        termination_pending = true;
    };
    Termination_Signals signals_watch([&] { terminate(); });
    // Every port, the exit among them.
    Register_Program_Ports();
    // A scripted run whose answer log lost a line ends with status 3 whatever else happened.
    auto with_log = [&](int status) { return answerer && !answerer->complete() ? 3 : status; };
    try {
        modKestrelOn::Run_Startup();
    } catch (const modKestrelOn::Program_End& end) {
        program_windows::Release_All();
        return with_log(end.Exit_Code);
    }
    if (exit_done) {
        // A close request during the start-up has already run the exit sequence.
        program_windows::Release_All();
        return with_log(0);
    }
    if (termination_pending) QTimer::singleShot(0, &app, [&] {
            termination_pending = false;
            terminate();
        });

    // The closing options apply once the clicks are done (a click's handler may wait, turning
    // the event loop, and the window must not close under it).
    auto closing = [&app, args] {
        if (args.contains(QStringLiteral("--quit-after-startup"))) {
            QTimer::singleShot(0, &app, close_main_window);
        } else if (args.contains(QStringLiteral("--quit-after"))) {
            QTimer::singleShot(option_value(args, QStringLiteral("--quit-after")).toInt(), &app, close_main_window);
        }
    };
    if (args.contains(QStringLiteral("--clicks"))) {
        QTimer::singleShot(0, &app, [list = option_value(args, QStringLiteral("--clicks")), closing] {
            click_in_turn(list.split(',', Qt::SkipEmptyParts), closing);
        });
    } else {
        closing();
    }
    const int status = app.exec();
    if (exit_done) modKestrelOn::Withdraw_Status_Lists_Again();
    program_windows::Release_All();
    return with_log(status);
}
