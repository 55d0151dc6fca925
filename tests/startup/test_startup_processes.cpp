// The three programs run as processes, each with its own program root and serial ports, scripted
// with --auto-answer (every dialog answered and logged) and --quit-after-startup.
#include "module_sim/sim_runner.h"
#include "platform/textfile.h"
#include "shell/modAPIFunctions.h"
#include "shell/modErrInfo.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

namespace {

const char* const kPrograms[] = {"Kestrelon_II_RF", "KrQuick", "Kestrelon_II"};

QString tree(const QString& root, const QString& relative) {
    return QDir(root).filePath("Brenmore Technologie/KestrelOn/" + relative);
}

// Running programs that the single-instance check counts (the product word in the first 20
// characters of their name; the module simulator is no copy).
int product_processes() {
    int n = 0;
    for (const QString& name : modAPIFunctions::Running_Executable_Names())
        if (name != "kestrelon-modsim" && name.left(20).contains("kestrelon", Qt::CaseInsensitive)) ++n;
    return n;
}

// A program of the previous test may still be ending, and run by hand (outside ctest, which
// gives each test program its own instance scope) other programs of that name count too: wait
// until only `expected` remain, so that the check sees this test's programs alone.
void wait_for_product_processes(int expected) {
    QElapsedTimer t;
    t.start();
    while (product_processes() > expected && t.elapsed() < 60000) QThread::msleep(100);
}

struct Program_Run {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString root;
    QString log;

    QStringList dialogs() const {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Message `number`, in French or English (before the saved language is applied the
    // messages are English).
    bool shows_message(int number) const {
        for (int language : {0, 1}) {
            // The log writes each line break as "\n".
            QString prompt = modErrInfo::Message_For(number, language).Prompt;
            prompt.replace("\r\n", "\\n").replace('\r', "\\n").replace('\n', "\\n");
            for (const QString& d : dialogs())
                if (d.startsWith("MSGBOX ") && d.endsWith("|" + prompt)) return true;
        }
        return false;
    }
    // Message `number` in the given language (1 French, 0 English).
    bool shows_message_in(int number, int language) const {
        const QString prompt = modErrInfo::Message_For(number, language).Prompt;
        for (const QString& d : dialogs())
            if (d.startsWith("MSGBOX ") && d.endsWith("|" + prompt)) return true;
        return false;
    }
    int message_count() const {
        int n = 0;
        for (const QString& d : dialogs()) n += d.startsWith("MSGBOX ");
        return n;
    }
};

// Starts `program` with its own root (created empty) and `ports` as its serial ports.
void start(Program_Run& run, const QString& program, const QString& root, const QString& ports,
           const QStringList& extra) {
    run.root = root;
    run.log = root + ".dialogs";
    QDir().mkpath(root);
    QFile::remove(run.log);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRELON_ROOT", root);
    env.insert("KESTRELON_PORTS", ports);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.process->setProcessEnvironment(env);
    run.process->setProgram(testenv::binary(program));
    run.process->setArguments(QStringList{"--auto-answer", run.log, "--inputs", "ABC"} + extra);
    run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.process->start();
    ASSERT_TRUE(run.process->waitForStarted(10000)) << program.toStdString();
}

void finish(Program_Run& run, int timeout_ms = 60000) {
    ASSERT_TRUE(run.process->waitForFinished(timeout_ms)) << run.process->program().toStdString();
}

}  // namespace

struct Process_Case {
    const char* program;
    bool simulator;
};

class ProgramRuns : public ::testing::TestWithParam<Process_Case> {};

// Each program starts and exits cleanly, with the simulator and without any port.
TEST_P(ProgramRuns, StartAndExitCleanly) {
    const Process_Case c = GetParam();
    std::unique_ptr<modsim::SimRunner> sim;
    QString ports;
    if (c.simulator) {
        sim = std::make_unique<modsim::SimRunner>();
        ASSERT_TRUE(sim->ok());
        ports = sim->path();
    }
    wait_for_product_processes(0);
    Program_Run run;
    start(run, c.program, testenv::root() + "/run", ports, {"--quit-after-startup"});
    finish(run);
    EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.process->exitCode(), 0) << run.dialogs().join("\n").toStdString();

    const QStringList trace = textfile::read_lines(tree(run.root, "Temp/ScanHistoric.log")).value_or(QStringList());
    ASSERT_GE(trace.size(), 3);
    EXPECT_EQ(trace[0].mid(25), "Ouverture du programme");
    EXPECT_TRUE(QFileInfo::exists(tree(run.root, "KRX_GENCONF.ini")));
    EXPECT_EQ(textfile::read_lines(tree(run.root, "KRX_CLIENT.CFG")).value_or(QStringList()).value(0), "ABC");
    EXPECT_FALSE(QFileInfo::exists(tree(run.root, "Temp/KRX_Systray.dat")));

    const bool rf = QString(c.program) == "Kestrelon_II_RF";
    if (rf && c.simulator) {
        // Connected automatically; the simulator is no master PAN.
        EXPECT_TRUE(run.shows_message(78)) << run.dialogs().join("\n").toStdString();
        EXPECT_FALSE(run.shows_message(128));
        bool board_checked = false;
        for (const QByteArray& f : sim->sim().frame_texts()) board_checked |= f == "TEST?";
        EXPECT_TRUE(board_checked);
    } else if (rf) {
        EXPECT_TRUE(run.shows_message(128));
    } else {
        EXPECT_EQ(run.message_count(), 0) << run.dialogs().join("\n").toStdString();
    }
    EXPECT_FALSE(run.shows_message(130));
}

INSTANTIATE_TEST_SUITE_P(
    ThreePrograms, ProgramRuns,
    ::testing::Values(Process_Case{"Kestrelon_II_RF", true}, Process_Case{"Kestrelon_II_RF", false},
                      Process_Case{"KrQuick", true}, Process_Case{"KrQuick", false},
                      Process_Case{"Kestrelon_II", true}, Process_Case{"Kestrelon_II", false}),
    [](const ::testing::TestParamInfo<Process_Case>& info) {
        return std::string(info.param.program) + (info.param.simulator ? "_WithSimulator" : "_NoPort");
    });

// With the RF program running, a second RF or standard program shows message 130 and ends
// before it touches its folders or the trace; the quick program does not count.
TEST(SingleInstance, SecondCopyEndsBeforeTouchingAnything) {
    wait_for_product_processes(0);
    Program_Run first;
    start(first, "Kestrelon_II_RF", testenv::root() + "/first", "", {"--answers", "2"});
    const QString trace_path = tree(first.root, "Temp/ScanHistoric.log");
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000 &&
           !textfile::read_lines(trace_path).value_or(QStringList()).join('\n').contains(
               QString::fromUtf8("Préparer l'affichage de la page principale")))
        QThread::msleep(50);
    ASSERT_EQ(first.process->state(), QProcess::Running);
    const QByteArray trace_before = textfile::read_bytes(trace_path).value_or(QByteArray());
    ASSERT_FALSE(trace_before.isEmpty());

    // A second RF program on the same folders.
    wait_for_product_processes(1);
    Program_Run second;
    start(second, "Kestrelon_II_RF", first.root, "", {"--quit-after-startup"});
    finish(second, 20000);
    EXPECT_EQ(second.process->exitCode(), 1);
    EXPECT_TRUE(second.shows_message(130)) << second.dialogs().join("\n").toStdString();
    // In the language of the saved settings (French, the first copy's default), although the
    // interface has no language yet when the check runs.
    EXPECT_TRUE(second.shows_message_in(130, 1)) << second.dialogs().join("\n").toStdString();
    EXPECT_EQ(second.message_count(), 1);
    EXPECT_EQ(textfile::read_bytes(trace_path).value_or(QByteArray()), trace_before);
    EXPECT_FALSE(QFileInfo::exists(tree(first.root, "Temp/ScanHistoric.bck")));

    // The standard program on fresh folders: nothing created.
    wait_for_product_processes(1);
    Program_Run standard;
    const QString standard_root = testenv::root() + "/standard";
    start(standard, "Kestrelon_II", standard_root, "", {"--quit-after-startup"});
    finish(standard, 20000);
    EXPECT_EQ(standard.process->exitCode(), 1);
    EXPECT_TRUE(standard.shows_message_in(130, 1));  // no settings yet: the default, French
    EXPECT_TRUE(QDir(standard_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // The quick program's name does not hold the product word: it starts.
    wait_for_product_processes(1);
    Program_Run quick;
    start(quick, "KrQuick", testenv::root() + "/quick", "", {"--quit-after-startup"});
    finish(quick);
    EXPECT_EQ(quick.process->exitCode(), 0);
    EXPECT_FALSE(quick.shows_message(130));
    EXPECT_TRUE(QFileInfo::exists(tree(quick.root, "Temp/ScanHistoric.log")));

    EXPECT_EQ(first.process->state(), QProcess::Running);
    first.process->kill();
    first.process->waitForFinished(10000);
}

// The quick program without its COM-port check tool beside it: a clear message, and the
// start-up goes on to its end.
TEST(SiblingTools, MissingPortCheckToolIsReportedAndStartupGoesOn) {
    const QString alone = testenv::root() + "/bin";
    QDir().mkpath(alone);
    ASSERT_TRUE(QFile::copy(testenv::binary("KrQuick"), alone + "/KrQuick"));
    QFile::setPermissions(alone + "/KrQuick", QFile::permissions(testenv::binary("KrQuick")));
    Program_Run run;
    run.root = testenv::root() + "/run";
    run.log = run.root + ".dialogs";
    QDir().mkpath(run.root);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRELON_ROOT", run.root);
    env.insert("KESTRELON_PORTS", "");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.process->setProcessEnvironment(env);
    run.process->setProgram(alone + "/KrQuick");
    run.process->setArguments({"--auto-answer", run.log, "--inputs", "ABC", "--quit-after-startup"});
    run.process->start();
    ASSERT_TRUE(run.process->waitForStarted(10000));
    finish(run);
    EXPECT_EQ(run.process->exitCode(), 0);
    ASSERT_EQ(run.message_count(), 1) << run.dialogs().join("\n").toStdString();
    QString box;
    for (const QString& d : run.dialogs())
        if (d.startsWith("MSGBOX ")) box = d;
    EXPECT_TRUE(box.contains("AutoLinkProbe1")) << box.toStdString();
    // The start-up went on: the language line was written, the settings file exists.
    EXPECT_EQ(textfile::read_lines(tree(run.root, "LinkProbe.ini")).value_or(QStringList()), QStringList{"1"});
    EXPECT_TRUE(QFileInfo::exists(tree(run.root, "KRX_GENCONF.ini")));
}

// A scripted run whose answer log cannot be written (a full disk: /dev/full takes no byte) says
// so and ends with status 3, never with the 0 of a complete run.
TEST(ScriptedRuns, AnAnswerLogThatCannotBeWrittenFailsTheRun) {
    wait_for_product_processes(0);
    QProcess run;
    const QString root = testenv::root() + "/full";
    QDir().mkpath(root);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRELON_ROOT", root);
    env.insert("KESTRELON_PORTS", "");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    run.setProcessEnvironment(env);
    run.setProgram(testenv::binary("Kestrelon_II_RF"));
    // Without a module the RF program asks message 128: one line for the log.
    run.setArguments({"--auto-answer", "/dev/full", "--inputs", "ABC", "--quit-after-startup"});
    run.start();
    ASSERT_TRUE(run.waitForStarted(10000));
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 3);
    EXPECT_TRUE(run.readAllStandardError().contains("answer log not written"));
}

// The language and unit a user picks while the program runs are in the settings file when a
// desktop logout ends the program with SIGTERM.
TEST(SettingsFile, ChoicesMadeWhileRunningSurviveSigterm) {
    wait_for_product_processes(0);
    Program_Run run;
    // A first start writes French and metric; then English and US are picked from the menus.
    start(run, "Kestrelon_II", testenv::root() + "/sigterm", "", {"--clicks", "mnuLangue(0),mnuUnitSystem(1)"});
    const QString settings = tree(run.root, "KRX_GENCONF.ini");
    // Lines 7 and 9: the language (English 0, French 1) and the unit system (metric 0, US 1).
    auto choices = [&] {
        const QStringList lines = textfile::read_lines(settings).value_or(QStringList());
        return lines.size() > 8 ? lines[6].trimmed() + "/" + lines[8].trimmed() : QString();
    };
    // The clicks follow the start-up.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 60000 && choices() != "0/1" && run.process->state() == QProcess::Running) QThread::msleep(50);
    ASSERT_EQ(run.process->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(run.process->processId()), SIGTERM);
    finish(run, 20000);
    EXPECT_EQ(choices().toStdString(), "0/1") << run.dialogs().join("\n").toStdString();
}

// What scripts/run.sh does for the RF edition on a fresh root: a scripted run presses Read and
// Write in the RF address window of the RF program, which saves the PAN address file equal to
// the master's block; the next start passes the start checks and starts the scan.
TEST(RunScript, AddressWindowReadAndWriteLetTheNextStartScan) {
    modsim::SimProcess sim;
    ASSERT_TRUE(sim.start(testenv::binary("kestrelon-modsim"), {"--fleet", "--rf-master", "1"}));
    sim.process().write("add 101 key=1\nadd 102 key=0\n");
    wait_for_product_processes(0);
    const QString root = testenv::root() + "/runscript";
    Program_Run setup;
    start(setup, "Kestrelon_II_RF", root, sim.port_path(),
          {"--answers", "1", "--clicks", "mnuRFApplicaton,frmAddressProg.cmdRead,frmAddressProg.cmdWrite",
           "--quit-after-startup"});
    finish(setup);
    EXPECT_EQ(setup.process->exitCode(), 0);
    EXPECT_TRUE(setup.shows_message(125));  // no PAN address file yet
    QStringList values;
    const QStringList lines = textfile::read_lines(tree(root, "Temp/KRX_PANadr.cfg")).value_or(QStringList());
    for (int i = 1; i < lines.size(); i += 2) values << lines[i];
    EXPECT_EQ(values, (QStringList{" 1 ", " 0 ", " 1 ", " 4660 ", " 1 ", " 5 ", " 7 ", " 65793 "}));

    wait_for_product_processes(0);
    Program_Run again;
    start(again, "Kestrelon_II_RF", root, sim.port_path(), {"--quit-after", "2000"});
    finish(again);
    EXPECT_EQ(again.process->exitCode(), 0);
    EXPECT_EQ(again.message_count(), 0) << again.dialogs().join("\n").toStdString();
    const QString trace = textfile::read_lines(tree(root, "Temp/ScanHistoric.log")).value_or(QStringList()).join('\n');
    EXPECT_TRUE(trace.contains("Do_RF_Wakeup_Scan")) << trace.toStdString();
}

// ---- A termination signal during an idle acquisition ---------------------------------------

namespace {

struct Signal_Case {
    const char* program;
    int signal;
};

const char* signal_name(int signal) { return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP"; }

// The frames of the simulator's log (one "ms frame" line each).
QStringList logged_frames(const QString& log) {
    QStringList frames;
    for (const QString& line : textfile::read_lines(log).value_or(QStringList())) frames << line.section(' ', 1);
    return frames;
}

// The boxes of a run whose title is the English title of a numbered message (one that reads
// otherwise in French).
QStringList english_boxes(const Program_Run& run) {
    QStringList out;
    for (const QString& d : run.dialogs()) {
        if (!d.startsWith("MSGBOX ")) continue;
        for (int n = 0; n <= 139; ++n) {
            const QString english = modErrInfo::Message_For(n, 0).Title, french = modErrInfo::Message_For(n, 1).Title;
            if (!english.isEmpty() && english != french && d.contains("|" + english + "|")) out << d;
        }
    }
    return out;
}

void PrintTo(const Signal_Case& c, std::ostream* os) { *os << c.program << " " << signal_name(c.signal); }

class SignalDuringAcquisition : public ::testing::TestWithParam<Signal_Case> {};

}  // namespace

// The quick and standard editions, in French, connected with "Connecter" and their idle data
// window's "Acquérir" clicked while the live readings run; the signal comes while the acquisition
// waits for the module's vehicle number. The exit sequence runs as for a user's close: the
// program ends with status 0 (the idle data window goes with the other windows), and the
// acquisition that the exit cut off shows no box, in English or any language.
TEST_P(SignalDuringAcquisition, EndsCleanlyInTheSessionsLanguage) {
    const Signal_Case c = GetParam();
    const QString frames_log = testenv::root() + "/acquisition.frames";
    QFile::remove(frames_log);
    modsim::SimProcess sim;
    ASSERT_TRUE(sim.start(testenv::binary("kestrelon-modsim"), {"--log", frames_log, "--latency-for", "NSER?=1500"}));
    wait_for_product_processes(0);
    Program_Run run;
    // Message 12 (read the module?) answered Cancel; the acquisition asks the vehicle number
    // again after the page did.
    start(run, c.program, testenv::root() + "/acquisition", sim.port_path(),
          {"--answers", "2", "--clicks", "mnuConnect&,mnuAnaIDLE,frmData.cmdAction(0)"});
    QElapsedTimer t;
    t.start();
    while (logged_frames(frames_log).count("NSER?") < 2 && run.process->state() == QProcess::Running && t.elapsed() < 60000)
        QThread::msleep(20);
    ASSERT_EQ(logged_frames(frames_log).count("NSER?"), 2) << run.dialogs().join("\n").toStdString();
    ASSERT_EQ(run.process->state(), QProcess::Running);
    ::kill(static_cast<pid_t>(run.process->processId()), c.signal);
    finish(run, 30000);
    EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit) << "the program crashed at its end";
    EXPECT_EQ(run.process->exitCode(), 0);
    EXPECT_TRUE(english_boxes(run).isEmpty()) << english_boxes(run).join("\n").toStdString();
    EXPECT_EQ(run.message_count(), 1) << run.dialogs().join("\n").toStdString();  // message 12 alone
    EXPECT_TRUE(run.shows_message_in(12, 1));
}

INSTANTIATE_TEST_SUITE_P(
    EverySignal, SignalDuringAcquisition,
    ::testing::Values(Signal_Case{"KrQuick", SIGTERM}, Signal_Case{"KrQuick", SIGINT}, Signal_Case{"KrQuick", SIGHUP},
                      Signal_Case{"Kestrelon_II", SIGTERM}, Signal_Case{"Kestrelon_II", SIGINT},
                      Signal_Case{"Kestrelon_II", SIGHUP}),
    [](const ::testing::TestParamInfo<Signal_Case>& info) {
        return std::string(info.param.program) + "_" + signal_name(info.param.signal);
    });
