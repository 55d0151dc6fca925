// Errors that no handler trapped stop at the event loop's door: shown, traced, and the program
// goes on; a request to end the program ends the loop with its code.
#include "config/program_records.h"
#include "platform/forms/dialogs.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "shell/event_guard.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A log that cannot be read counts as having no lines and gives an empty string, so the caller's
// check fails with a message instead of reading past an empty list.
QString last_trace_line() {
    const QStringList lines = textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList());
    return lines.isEmpty() ? QString() : lines.last();
}

TEST(EventGuard, AnUntrappedErrorIsShownTracedAndTheEventLoopGoesOn) {
    struct Case {
        uint8_t language;
        // The raising handlers still end in return true because a lambda without it would deduce
        // void, which does not convert to this type.
        std::function<bool()> handler;
        QString prompt;
    };
    const Case cases[] = {
        {1, [] { vb::raise(6); return true; }, "Erreur d'exécution 6: Overflow"},
        {0, [] { vb::raise(7000, "Port gone"); return true; }, "Run-time error 7000: Port gone"},
        {0, [] { throw std::out_of_range("index 9"); return true; }, "Run-time error 0: index 9"},
    };
    QDir().mkpath(QFileInfo(modErrorLog::Scan_History_Log_Path()).path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        Program_Settings.Current_Language = c.language;
        // A new answerer for each case starts with no boxes, so the count of one below belongs to
        // this error alone.
        forms::ScriptedAnswerer answers;
        EXPECT_FALSE(event_guard::Deliver(c.handler));
        ASSERT_EQ(answers.msgboxes.size(), 1u);
        EXPECT_EQ(answers.msgboxes[0].prompt, c.prompt);
        EXPECT_TRUE(last_trace_line().endsWith(c.prompt)) << last_trace_line().toStdString();
    }
    forms::ScriptedAnswerer answers;
    EXPECT_TRUE(event_guard::Deliver([] { return true; }));  // a handler that returns normally
    EXPECT_TRUE(answers.msgboxes.empty());
}

TEST(EventGuard, ProgramEndEndsTheEventLoopWithItsCode) {
    // The zero timer fires only once exec() runs, so the exception is thrown inside the loop it
    // has to end. The lambda spells out bool because its body has no return to deduce it from.
    QTimer::singleShot(0, [] { event_guard::Deliver([]() -> bool { throw modKestrelOn::Program_End{3}; }); });
    EXPECT_EQ(QCoreApplication::exec(), 3);
}

}  // namespace
