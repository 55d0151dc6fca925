#include "shell/clsStartupRun.h"
#include "shell/modAPIFunctions.h"
#include "shell/modShell.h"
#include "shell/tray_icon.h"
#include "support/test_env.h"

#include "platform/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include "platform/forms/dialogs.h"

#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// An environment variable set for the scope, its previous state restored afterwards (also when
// an assertion ends the test early).
class EnvScope {
public:
    EnvScope(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvScope() {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray saved_;
};

// Starts copies of /bin/sleep under the given executable names (in the test's root).
struct NamedSleepers {
    std::vector<std::unique_ptr<QProcess>> procs;
    void start(const QString& name) {
        const QString path = QDir(testenv::root()).filePath(name);
        if (!QFile::exists(path)) QFile::copy("/bin/sleep", path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        auto p = std::make_unique<QProcess>();
        p->start(path, {"30"});
        ASSERT_TRUE(p->waitForStarted(5000));
        procs.push_back(std::move(p));
    }
    ~NamedSleepers() {
        for (auto& p : procs) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
};

}  // namespace

TEST(SingleInstance, CountsNamesHoldingTheWordInTheirFirst20Characters) {
    // A scope of this test's own (inherited by the processes it starts): programs that other
    // tests run at the same time are not counted.
    EnvScope scope(modAPIFunctions::Instance_Scope_Variable, testenv::root().toLocal8Bit());
    // This test program's own name does not hold the word.
    EXPECT_FALSE(modAPIFunctions::Count_Running_Instances("Kestrelon"));
    EXPECT_EQ(Instance_Count, 0);

    NamedSleepers s;
    s.start("zzzzzzzzzzzzzzzzzzzzKestrelon");  // word only after the 20th character
    s.start("KrQuick");                         // the quick edition's name
    s.start("kestrelon-modsim");                // the module simulator is not a copy
    EXPECT_FALSE(modAPIFunctions::Count_Running_Instances("Kestrelon"));

    s.start("kESTRELON_II_RF");  // case ignored
    EXPECT_TRUE(modAPIFunctions::Count_Running_Instances("Kestrelon"));
    EXPECT_EQ(Instance_Count, 1);
    s.start("Kestrelon_II");
    EXPECT_TRUE(modAPIFunctions::Count_Running_Instances("Kestrelon"));
    EXPECT_EQ(Instance_Count, 2);
    EXPECT_TRUE(modAPIFunctions::Running_Executable_Names().contains("kESTRELON_II_RF"));
}

TEST(SingleInstance, ProgramsOfAnotherScopeAreNotCounted) {
    NamedSleepers s;
    {
        EnvScope other(modAPIFunctions::Instance_Scope_Variable, "other:" + testenv::root().toLocal8Bit());
        s.start("Kestrelon_II_RF");
        s.start("Kestrelon_II");
    }
    EnvScope scope(modAPIFunctions::Instance_Scope_Variable, testenv::root().toLocal8Bit());
    EXPECT_FALSE(modAPIFunctions::Count_Running_Instances("Kestrelon"));
    EXPECT_EQ(Instance_Count, 0);
    EXPECT_FALSE(modAPIFunctions::Running_Executable_Names().contains("Kestrelon_II_RF"));

    // The same names started in this scope are counted.
    s.start("Kestrelon_II_RF");
    EXPECT_TRUE(modAPIFunctions::Count_Running_Instances("Kestrelon"));
    EXPECT_EQ(Instance_Count, 1);
}

TEST(SingleInstance, CopiesOfAnotherDesktopLoginAreNotCounted) {
    EnvScope scope(modAPIFunctions::Instance_Scope_Variable, "login:" + testenv::root().toLocal8Bit());
    EnvScope display("DISPLAY", ":71");
    EnvScope wayland("WAYLAND_DISPLAY", "");
    EnvScope session("XDG_SESSION_ID", "41");
    struct Case {
        const char* display;
        const char* wayland;
        const char* session;
        bool counted;
    };
    // Our own login: X display :71, login session 41.
    const Case cases[] = {
        {":72", "", "41", false},          // a second desktop of the same person
        {"", "wayland-1", "41", false},    // a Wayland desktop
        {"", "", "41", false},             // a text console of the same session has no display
        {":71", "", "57", true},           // the same desktop, started through another session
        {":71", "", "41", true},           // the same desktop
    };
    for (const Case& c : cases) {
        NamedSleepers s;
        {
            EnvScope d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland), x("XDG_SESSION_ID", c.session);
            s.start("Kestrelon_II_RF");
        }
        EXPECT_EQ(modAPIFunctions::Count_Running_Instances("Kestrelon"), c.counted)
            << c.display << "|" << c.wayland << "|" << c.session;
    }
    // Without a display on either side the login session tells them apart.
    EnvScope no_display("DISPLAY", "");
    for (const auto& [other_session, counted] : {std::pair{"41", true}, std::pair{"42", false}}) {
        NamedSleepers s;
        {
            EnvScope x("XDG_SESSION_ID", other_session);
            s.start("Kestrelon_II");
        }
        EXPECT_EQ(modAPIFunctions::Count_Running_Instances("Kestrelon"), counted) << other_session;
    }
}

TEST(SingleInstance, AnotherUsersCopyIsNotCounted) {
    if (geteuid() != 0) GTEST_SKIP() << "starting a process as another user needs root";
    EnvScope scope(modAPIFunctions::Instance_Scope_Variable, "user:" + testenv::root().toLocal8Bit());
    // The program file must be reachable by the other user: a folder of its own under /tmp.
    char folder[] = "/tmp/kr-instance-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    ::chmod(folder, 0755);
    const QString path = QDir(QString::fromLocal8Bit(folder)).filePath("Kestrelon_II_RF");
    ASSERT_TRUE(QFile::copy("/bin/sleep", path));
    ::chmod(path.toLocal8Bit().constData(), 0755);
    const QByteArray program = path.toLocal8Bit();
    const uid_t nobody = 65534;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child: the same scope and login, another user.
        if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(127);
        execl(program.constData(), "Kestrelon_II_RF", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Wait until the child runs the program as the other user.
    bool started = false;
    for (int i = 0; i < 200 && !started; ++i) {
        started = QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget() == path &&
                  QFileInfo(QString("/proc/%1").arg(pid)).ownerId() == nobody;
        if (!started) usleep(10000);
    }
    const bool counted = modAPIFunctions::Count_Running_Instances("Kestrelon");
    const bool listed = modAPIFunctions::Running_Executable_Names().contains("Kestrelon_II_RF");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    QFile::remove(path);
    ::rmdir(folder);
    ASSERT_TRUE(started);
    EXPECT_FALSE(counted);
    EXPECT_FALSE(listed);

    // The same program started by this user in this login is counted.
    NamedSleepers s;
    s.start("Kestrelon_II_RF");
    EXPECT_TRUE(modAPIFunctions::Count_Running_Instances("Kestrelon"));
}

TEST(SingleInstance, EndedProgramsNotYetCollectedAreNotListed) {
    // The common scope, where an ended process (whose start-up environment can no longer be
    // read) would otherwise count; a name of this run's own marks the process.
    const bool had_scope = qEnvironmentVariableIsSet(modAPIFunctions::Instance_Scope_Variable);
    const QByteArray saved_scope = qgetenv(modAPIFunctions::Instance_Scope_Variable);
    qunsetenv(modAPIFunctions::Instance_Scope_Variable);
    const QString name = QString("Kestrelon_%1").arg(getpid() % 100000, 5, 10, QChar('0'));
    const QString path = QDir(testenv::root()).filePath(name);
    ASSERT_TRUE(QFile::copy("/bin/sleep", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    // Started without QProcess, which would collect it: once ended it stays in the process
    // list (a zombie) until waited for.
    const QByteArray program = path.toLocal8Bit();
    QByteArray arg0 = name.toLocal8Bit(), arg1 = "30";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ), 0);
    const bool listed_running = modAPIFunctions::Running_Executable_Names().contains(name);
    kill(pid, SIGKILL);
    siginfo_t info{};
    const int ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);  // kept
    const bool kept = QFile::exists(QString("/proc/%1").arg(pid));
    const bool listed_ended = modAPIFunctions::Running_Executable_Names().contains(name);
    waitpid(pid, nullptr, 0);
    if (had_scope) qputenv(modAPIFunctions::Instance_Scope_Variable, saved_scope);
    EXPECT_TRUE(listed_running);
    ASSERT_EQ(ended, 0);
    ASSERT_TRUE(kept);
    EXPECT_FALSE(listed_ended);
}

TEST(StartWithSession, OnQueryOffWithQuotedPath) {
    EnvScope config("XDG_CONFIG_HOME", QDir(testenv::root()).filePath("cfg").toLocal8Bit());
    clsStartupRun& run = StartupRun();
    EXPECT_FALSE(run.Applications_Init());
    run.Activate_Startup_Run(true);
    EXPECT_TRUE(run.Applications_Init());
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const auto lines = textfile::read_lines(clsStartupRun::Entry_Path(name));
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->contains("Exec=" + clsStartupRun::Exec_Value(
                                              QCoreApplication::applicationFilePath())));
    // Blocked while a query runs.
    run.Query_Active = true;
    run.Activate_Startup_Run(false);
    run.Query_Active = false;
    EXPECT_TRUE(run.Applications_Init());
    run.Activate_Startup_Run(false);
    EXPECT_FALSE(run.Applications_Init());
    run.Activate_Startup_Run(false);  // removing a missing entry is no error
}

TEST(StartWithSession, ExecValueQuotesThePathAsOneArgument) {
    struct Case { const char* path; const char* exec; };
    const Case cases[] = {
        {"/opt/kr/Kestrelon_II_RF", R"("/opt/kr/Kestrelon_II_RF")"},
        {"/home/a b/Kestrelon", R"("/home/a b/Kestrelon")"},
        {"/x/$HOME/`id`/k", R"("/x/\\$HOME/\\`id\\`/k")"},
        {"/x/\"q\"/k", R"("/x/\\"q\\"/k")"},
        {"/x/100%/k", R"("/x/100%%/k")"},
        {"/x/a\\b/k", R"("/x/a\\\\b/k")"},
    };
    for (const auto& c : cases) EXPECT_EQ(clsStartupRun::Exec_Value(c.path), c.exec) << c.path;
}

TEST(ShellAndWait, BlankMissingAndRealPrograms) {
    forms::ScriptedAnswerer answers;
    EXPECT_EQ(modShell::Shell_And_Wait("   "), 0);
    EXPECT_TRUE(answers.msgboxes.empty());

    EXPECT_EQ(modShell::Shell_And_Wait(QDir(testenv::root()).filePath("NoSuchTool")), 0);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_TRUE(answers.msgboxes[0].prompt.contains("NoSuchTool"));

    // Arguments are passed apart, never through a shell: the text stays one argument.
    const QString out = QDir(testenv::root()).filePath("out; touch pwned");
    EXPECT_EQ(modShell::Shell_And_Wait("/usr/bin/touch", {out}), 0);
    EXPECT_TRUE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(QDir(testenv::root()).filePath("pwned")));
}

TEST(TrayIcon, DataFileHasItsSevenLinesAndIsRemoved) {
    QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
    QWidget w;
    tray::Create_Tray_Icon(&w, QIcon());
    const auto lines = textfile::read_lines(tray::Tray_File_Path());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 7);
    EXPECT_EQ((*lines)[0], "88");
    EXPECT_EQ((*lines)[2], "");
    EXPECT_EQ((*lines)[3], "7");
    EXPECT_EQ((*lines)[4], "512");
    EXPECT_EQ((*lines)[6].size(), 64);
    EXPECT_TRUE((*lines)[6].startsWith(QString("Kestrelon II RF") + QChar(0)));
    tray::Remove_Tray_Icon();
    EXPECT_FALSE(QFile::exists(tray::Tray_File_Path()));
}
