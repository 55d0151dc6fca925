// The shared body of the three programs: picks the edition, runs the start-up (creating the
// configuration window runs it), then the window loop until the exit sequence has run.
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
// Exit status: 0 after the exit sequence, 1 when the program ended during its start-up
// (another copy running, client code prompt cancelled).
#include "apps/app_main.h"

#include "config_window/frmConfig.h"
#include "platform/forms/dialogs.h"
#include "platform/lifetime.h"
#include "rf/frmRFShow.h"
#include "shell/event_guard.h"
#include "shell/frmInfo2.h"
#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <deque>
#include <optional>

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

private:
    void append(const QString& line) {
        QFile f(log_);
        if (f.open(QIODevice::WriteOnly | QIODevice::Append)) f.write((line + QLatin1Char('\n')).toUtf8());
    }

    QString log_;
    std::deque<int> msg_answers_;
    std::deque<QString> input_answers_;
    forms::DialogAnswerer* previous_ = nullptr;
};

// The windows hold widgets: they go before the application object.
void release_windows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    lifetime::flush();  // what the exit released while a step of it was still running
    forms::release_instance<frmInfo2>();
    forms::release_instance<frmRFShow>();
    forms::release_instance<frmConfig>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes the program's main window the way a user would (its close request runs the exit).
void close_main_window() {
    if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded() && edition().RF_Display)
        frmRFShow_().Unload(forms::vbFormControlMenu);
    else if (forms::instance_exists<frmConfig>() && frmConfig_().is_loaded())
        frmConfig_().Unload(forms::vbFormControlMenu);
}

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
    modKestrelOn::Bind_Life_Cycle_Events();
    try {
        frmConfig_();
    } catch (const modKestrelOn::Program_End& end) {
        release_windows();
        return end.Exit_Code;
    }
    if (exit_done) {
        // A close request during the start-up has already run the exit sequence.
        release_windows();
        return 0;
    }

    if (args.contains(QStringLiteral("--quit-after-startup"))) {
        QTimer::singleShot(0, &app, close_main_window);
    } else if (args.contains(QStringLiteral("--quit-after"))) {
        QTimer::singleShot(option_value(args, QStringLiteral("--quit-after")).toInt(), &app, close_main_window);
    }
    const int status = app.exec();
    release_windows();
    return status;
}
