#include "support/test_env.h"

#include <QWidget>  // complete type for the forms headers
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "platform/lifetime.h"
#if KR_PROGRAM_PORTS
#include "apps/modKestrelOn_ports.h"
#endif

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<QTemporaryDir> g_root;
// The parts of tests that could not be checked here (testenv::skipped_in_part).
std::vector<std::string> g_skipped_parts;

// The windows go as the program lets them go at its end, before the forms' objects are reset:
// the deletions still waiting (windows unloaded during the test, whose deferred deletion no
// event loop of the test ran), what a wait or a handler kept alive, then every window still
// loaded, released quietly, and deleted. A form is never destroyed while its window, and what
// the window carries (its timers), lives on without it.
void release_windows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    lifetime::flush();
    for (forms::Form* f : forms::Forms()) f->release_window();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PerTestRoot : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        g_root = std::make_unique<QTemporaryDir>();
        qputenv("KESTRELON_ROOT", g_root->path().toLocal8Bit());
        QDir::setCurrent(g_root->path());
        reset_globals_for_tests();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        release_windows();
        reset_globals_for_tests();
        QDir::setCurrent(QDir::tempPath());
        g_root.reset();
    }
};

// The tests that skipped, each with its reason, at the program's end: one line each,
// "Skipped test: <Suite.Name>: <reason>" (scripts/test.sh lists them from ctest's log), and, when
// every test the program ran skipped, a line that makes its ctest entry "Skipped" rather than
// "Passed" (SKIP_REGULAR_EXPRESSION in CMakeLists.txt).
class SkipReport : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ::testing::TestResult& result = *info.result();
        if (!result.Skipped()) {
            ++others_;
            return;
        }
        std::string reason;
        for (int i = 0; i < result.total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result.GetTestPartResult(i);
            if (!part.skipped()) continue;
            std::string message = part.message();
            for (char& c : message)
                if (c == '\n') c = ' ';
            if (!reason.empty()) reason += "; ";
            reason += message.empty() ? std::string("no reason given") : message;
        }
        skipped_.push_back(std::string(info.test_suite_name()) + "." + info.name() + ": " + reason);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        for (const std::string& s : g_skipped_parts) std::printf("Skipped test: %s\n", s.c_str());
        for (const std::string& s : skipped_) std::printf("Skipped test: %s\n", s.c_str());
        if (!skipped_.empty() && others_ == 0) std::printf("Every test run here was skipped.\n");
        std::fflush(stdout);
    }
    std::vector<std::string> skipped_;
    int others_ = 0;
};

}  // namespace

namespace testenv {
QString root() { return g_root ? g_root->path() : QString(); }
QString fixture(const QString& name) { return QString(KR_SOURCE_DIR "/tests/fixtures/") + name; }
QString binary(const QString& name) { return QString(KR_BINARY_DIR "/") + name; }
void skipped_in_part(const QString& reason) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("(no test)");
    g_skipped_parts.push_back(test + " (in part): " + reason.simplified().toStdString());
}
}  // namespace testenv

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTRELON_DATA", QByteArray(KR_BINARY_DIR "/data"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#if KR_PROGRAM_PORTS
    Register_Program_Ports();  // as the program does before its first window
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestRoot);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipReport);
    return RUN_ALL_TESTS();
}
