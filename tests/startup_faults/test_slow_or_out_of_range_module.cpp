// The RF program started against a module that answers an RF setting out of its range, or that
// answers every command after its reply time-out (the simulator program with its --reply and
// --latency options): the program starts, says what its start check found (a radio address it
// could not read is told as such, never as a module that is no master), and closes cleanly;
// and no late reply is ever taken for the answer to the next command, which the simulator's
// frame log shows: no frame went out while the reply to the one before was still to come. (The
// other two programs do not talk to the module during their start-up; the transport they share
// is tested in every edition by tests/link.)
#include "link/transfer_result.h"
#include "module_sim/sim_runner.h"
#include "platform/textfile.h"
#include "shell/modAPIFunctions.h"
#include "shell/modErrInfo.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* program;
    const char* sim_args;  // options of kestrelon-modsim
    int latency_ms;        // the simulator's reply latency (1 unless given)
    int message;           // the start check's message, 0 when none is expected
};

QStringList dialogs(const QString& log) {
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The prompt of message `number` in `language`; the radio address not read, for the message of a
// read out of step.
QString prompt_of(int number, int language) {
    if (number == Transfer_Result::Out_Of_Step_Message)
        return Transfer_Result::Out_Of_Step_Message_Info(Transfer_Result::Not_Done::Radio_Address, language).Prompt;
    return modErrInfo::Message_For(number, language).Prompt;
}

bool shows_message(const QStringList& boxes, int number) {
    for (int language : {0, 1}) {
        // The dialog log writes a line break as "\n".
        const QString prompt = QString(prompt_of(number, language)).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        for (const QString& d : boxes)
            if (d.startsWith("MSGBOX ") && d.endsWith("|" + prompt)) return true;
    }
    return false;
}

// Running programs the single-instance check counts: another test's may still be ending.
void wait_for_no_product_process() {
    QElapsedTimer t;
    t.start();
    auto running = [] {
        int n = 0;
        for (const QString& name : modAPIFunctions::Running_Executable_Names())
            if (name.left(20).contains("kestrelon", Qt::CaseInsensitive) && !name.contains("modsim")) ++n;
        return n;
    };
    while (running() > 0 && t.elapsed() < 60000) QThread::msleep(100);
}

class SlowOrOutOfRangeModule : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(SlowOrOutOfRangeModule, StartsReportsAndClosesCleanly) {
    const Case c = GetParam();
    const QString frame_log = testenv::root() + "/frames.log";
    modsim::SimProcess sim;
    ASSERT_TRUE(sim.start(testenv::binary("kestrelon-modsim"),
                          QString::fromLatin1(c.sim_args).split(' ', Qt::SkipEmptyParts) + QStringList{"--log", frame_log}));
    wait_for_no_product_process();

    const QString root = testenv::root() + "/run";
    const QString answers = testenv::root() + "/dialogs.log";
    QDir().mkpath(root);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRELON_ROOT", root);
    env.insert("KESTRELON_PORTS", sim.port_path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProgram(testenv::binary(c.program));
    program.setArguments({"--auto-answer", answers, "--inputs", "ABC", "--quit-after-startup"});
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(program.waitForFinished(120000));
    const QStringList boxes = dialogs(answers);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed";
    EXPECT_EQ(program.exitCode(), 0) << boxes.join("\n").toStdString();
    if (c.message) {
        EXPECT_TRUE(shows_message(boxes, c.message)) << boxes.join("\n").toStdString();
    }
    // A block not read tells nothing of the module: neither a lost cable nor "not a master".
    if (c.message == Transfer_Result::Out_Of_Step_Message) {
        EXPECT_FALSE(shows_message(boxes, 21)) << boxes.join("\n").toStdString();
        EXPECT_FALSE(shows_message(boxes, 78)) << boxes.join("\n").toStdString();
    }
    for (const QString& d : boxes) EXPECT_FALSE(d.contains("Run-time error") || d.contains("Erreur d'exécution")) << d.toStdString();
    const QStringList trace = textfile::read_lines(QDir(root).filePath("Brenmore Technologie/KestrelOn/Temp/ScanHistoric.log")).value_or(QStringList());
    ASSERT_FALSE(trace.isEmpty());

    // Every frame waited for the reply to the one before (the module answers each after its
    // latency) or for that reply's time to have passed.
    const QStringList lines = textfile::read_lines(frame_log).value_or(QStringList());
    ASSERT_GE(lines.size(), 2);
    int64_t previous = -1;
    QString previous_frame;
    for (const QString& l : lines) {
        const int64_t ms = l.section(' ', 0, 0).toLongLong();
        const QString frame = l.section(' ', 1);
        if (previous >= 0) {
            EXPECT_GE(ms - previous, c.latency_ms - 1) << previous_frame.toStdString() << " -> " << frame.toStdString();
        }
        previous = ms;
        previous_frame = frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    RFProgram, SlowOrOutOfRangeModule,
    ::testing::Values(Case{"Kestrelon_II_RF", "--rf-master 2 --reply RFAD=300", 1, Transfer_Result::Out_Of_Step_Message},
                      Case{"Kestrelon_II_RF", "--rf-master 2 --reply RFNP=300", 1, Transfer_Result::Out_Of_Step_Message},
                      Case{"Kestrelon_II_RF", "--rf-master 2 --reply RFEN=300", 1, Transfer_Result::Out_Of_Step_Message},
                      Case{"Kestrelon_II_RF", "--rf-master 2 --reply RFPA=99999999999", 1, Transfer_Result::Out_Of_Step_Message},
                      Case{"Kestrelon_II_RF", "--rf-master 2 --latency 200", 200, 0},
                      Case{"Kestrelon_II_RF", "--rf-master 2 --latency 150", 150, 0}),
    [](const ::testing::TestParamInfo<Case>& info) {
        QString name = QString::fromLatin1(info.param.program) + "_" + QString::fromLatin1(info.param.sim_args);
        name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
        return name.toStdString();
    });
