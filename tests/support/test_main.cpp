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
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> g_root;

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

}  // namespace

namespace testenv {
QString root() { return g_root ? g_root->path() : QString(); }
QString fixture(const QString& name) { return QString(KR_SOURCE_DIR "/tests/fixtures/") + name; }
QString binary(const QString& name) { return QString(KR_BINARY_DIR "/") + name; }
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
    return RUN_ALL_TESTS();
}
