// The module simulator: framing, handlers, timing model, faults, frame log, the program.
#include "module_sim/install_all.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "serial/receiver.h"
#include "support/test_env.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The client end of the line. com is declared before rx because rx keeps a reference to it and
// sets it up in its constructor, so the receive handler is connected before the port opens. That
// handler captures the Receiver's address, so a Link must stay where it was built. The tests start
// the simulator first and create the Link after it.
struct Link {
    SerialControl com;
    Receiver rx{com};
    explicit Link(int port = 1) {
        com.setCommPort(port);
        com.setPortOpen(true);
    }
    // Sends the bytes and waits for the next CR; returns the reply line without it.
    QByteArray ask(const QByteArray& bytes, int ms = 3000) {
        // Without this, the CR of the previous reply would satisfy wait_for at once and the old
        // text would be returned.
        rx.text.clear();
        com.Output(bytes);
        // The marker for a timeout differs from an empty result, which means that a bare CR
        // arrived.
        if (!rx.wait_for("\r", ms)) return "<none>";
        return rx.text.chopped(1);
    }
};

TEST(ModuleSim, AnswersTheBoardCheckAndTheVersions) {
    modsim::Options o;
    o.hver = 2543;
    o.over = 7;
    o.vlir = 30001;
    modsim::SimRunner run(o);
    Link l;
    // The rows share one module and depend on their order: VLIR? answers 30001 before the set
    // command and 11000 after it, and ARTC? changes from 0 to 1.
    struct Case {
        QByteArray sent, reply;
    } cases[] = {
        {"TEST?\r", "DONE"}, {"HVER?\r", "2543"}, {"OVER?\r", "7"}, {"VLIR?\r", "30001"},
        {"VLIR11000\r", "OK"}, {"VLIR?\r", "11000"}, {"ARTC?\r", "0"}, {"ARTC1\r", "OK"},
        {"ARTC?\r", "1"}, {"FORT1\r", "OK"}, {"FORT?\r", "1"}, {"STFO?\r", "0"}, {"WKUP\r", "OK"},
        {"ZZZZ?\r", "ERRO"}, {"\nTEST?\r", "DONE"},  // LF dropped
    };
    for (const auto& c : cases) EXPECT_EQ(l.ask(c.sent), c.reply) << c.sent.constData();
    EXPECT_EQ(run.sim().options().artc, 1);
    EXPECT_EQ(run.sim().options().fort, 1);
    EXPECT_EQ(run.sim().frame_texts().last(), "TEST?");
}

TEST(ModuleSim, FramesByCarriageReturnAcrossWrites) {
    modsim::SimRunner run;
    Link l;
    l.com.Output("TE");
    kclock::wait_ms(30);
    // Two bytes without a CR are held and not counted as a frame. The next write completes them to
    // TEST? and brings a second whole frame, and both are answered in order.
    EXPECT_EQ(run.sim().frame_count(), 0);
    l.rx.text.clear();
    l.com.Output("ST?\rHVER?\r");
    // Waiting for the second reply in full, not just for a CR, keeps the comparison from running
    // after DONE alone.
    ASSERT_TRUE(l.rx.wait_for("2570\r"));
    EXPECT_EQ(l.rx.text, "DONE\r2570\r");
    EXPECT_EQ(run.sim().frame_texts(), (QList<QByteArray>{"TEST?", "HVER?"}));
}

TEST(ModuleSim, HandlersConfiguredRepliesAndTheRelayPrefix) {
    modsim::SimRunner run;
    auto& sim = run.sim();
    QList<QByteArray> seen, raw_seen;
    QList<bool> relayed;
    // Raw handlers get the frame with its RFTX prefix, the handlers added below get it without. In
    // both, nullopt passes the frame on, an empty array swallows it without a reply, and other
    // bytes are sent as they are.
    sim.add_raw_handler([&](const QByteArray& f) -> std::optional<QByteArray> {
        raw_seen << f;
        if (f == "RAW") return QByteArray("\x06\x11", 2);  // ACK XON, no CR
        return std::nullopt;
    });
    sim.add_handler([&](const QByteArray& f) -> std::optional<QByteArray> {
        seen << f;
        // The prefix is already gone from f here, so this flag is the only sign that the frame
        // came through the relay.
        relayed << sim.current_frame_relayed();
        if (f == "QUIET") return QByteArray();  // no reply
        if (f.startsWith("ECHO")) return modsim::line(f.mid(4));
        return std::nullopt;
    });
    Link l;
    EXPECT_EQ(l.ask("ECHOabc\r"), "abc");
    EXPECT_EQ(l.ask("RFTXECHOxyz\r"), "xyz");
    EXPECT_EQ(l.ask("RFTXTEST?\r"), "DONE");
    // Silence can only be shown by letting the wait run out, so the limit is short.
    EXPECT_EQ(l.ask("QUIET\r", 300), "<none>");
    sim.set_reply("TEST", modsim::line("FAIL"));       // by mnemonic
    sim.set_reply("HVER?", modsim::line("9999"));      // by whole frame, before handlers
    EXPECT_EQ(l.ask("TEST?\r"), "FAIL");
    EXPECT_EQ(l.ask("HVER?\r"), "9999");
    sim.set_reply("HVER?", modsim::line(""));          // a bare CR
    EXPECT_EQ(l.ask("HVER?\r"), "");
    sim.clear_reply("TEST");
    EXPECT_EQ(l.ask("TEST?\r"), "DONE");
    l.rx.text.clear();
    l.com.Output("RAW\r");
    // The reply has no CR, so ask would time out; the test waits for the two bytes by their
    // number.
    ASSERT_TRUE(kclock::wait_until([&] { return l.rx.text.size() == 2; }, 3000));
    EXPECT_EQ(l.rx.text, QByteArray("\x06\x11", 2));

    // The lists are filled by the handlers as frames arrive, so they are compared only after the
    // replies are in. Only the first frames are checked, and raw_seen skips ECHOabc at index 0.
    EXPECT_EQ(seen.mid(0, 3), (QList<QByteArray>{"ECHOabc", "ECHOxyz", "TEST?"}));
    EXPECT_EQ(relayed.mid(0, 3), (QList<bool>{false, true, true}));
    EXPECT_EQ(raw_seen.mid(1, 2), (QList<QByteArray>{"RFTXECHOxyz", "RFTXTEST?"}));
}

TEST(ModuleSim, ModelsLatencyAndLineRate) {
    modsim::Options o;
    o.baud = 1200;  // 8.33 ms per byte: large enough to measure
    o.latency_ms = 40;
    modsim::SimRunner run(o);
    Link l;
    const int64_t t0 = kclock::tick_count();
    EXPECT_EQ(l.ask("TEST?\r"), "DONE");
    const int64_t elapsed = kclock::tick_count() - t0;
    // 6 bytes out, 40 ms, 5 bytes back: 131.7 ms on the modeled wire.
    EXPECT_GE(elapsed, 130);
    EXPECT_LT(elapsed, 130 + 400);
    // Reply bytes come one by one, not in one burst.
    EXPECT_EQ(l.rx.events, 5);

    // Both settings are changed on the running simulator with the port still open. A rate of 0
    // switches the byte timing off, so the exchange must now take less than 100 ms.
    run.sim().set_baud(0);
    run.sim().set_latency_ms(0);
    const int64_t t1 = kclock::tick_count();
    EXPECT_EQ(l.ask("TEST?\r"), "DONE");
    EXPECT_LT(kclock::tick_count() - t1, 100);
}

TEST(ModuleSim, InjectsFaults) {
    modsim::SimRunner run;
    auto& sim = run.sim();
    Link l;
    sim.set_fault(modsim::Fault::NoReply, 1, 2);  // second and third frames unanswered
    EXPECT_EQ(l.ask("TEST?\r"), "DONE");
    EXPECT_EQ(l.ask("TEST?\r", 250), "<none>");
    EXPECT_EQ(l.ask("ARTC1\r", 250), "<none>");
    EXPECT_EQ(l.ask("ARTC?\r"), "0");  // the unanswered set never reached the module
    // Unanswered frames are counted too: two with replies and two without make 4.
    EXPECT_EQ(sim.frame_count(), 4);

    // The position counts from this call, not from the start of the run: four frames have already
    // passed, and 0 hits the very next one. A count of 1 leaves the following frame intact.
    sim.set_fault(modsim::Fault::Garbled, 0, 1);
    const QByteArray garbled = l.ask("TEST?\r");
    EXPECT_NE(garbled, "DONE");
    // The damaged reply must still end in CR, otherwise ask would report a timeout.
    EXPECT_NE(garbled, "<none>");
    EXPECT_EQ(l.ask("TEST?\r"), "DONE");

    // The device node itself is watched: once removed, its number may at once be given to a
    // pseudo-terminal of another program, under the same path.
    const int node = ::open(QFile::encodeName(run.path()).constData(), O_PATH | O_CLOEXEC);
    ASSERT_GE(node, 0);
    sim.set_fault(modsim::Fault::Disconnect, 1);
    EXPECT_EQ(l.ask("TEST?\r"), "DONE");
    EXPECT_FALSE(sim.disconnected());
    l.com.Output("TEST?\r");
    // The removal is checked from both ends: the client control notices that its port is gone, and
    // the simulator reports the disconnect.
    EXPECT_TRUE(kclock::wait_until([&] { return l.com.vanished(); }, 3000));
    EXPECT_TRUE(sim.disconnected());
    struct stat st {};
    ASSERT_EQ(::fstat(node, &st), 0);
    EXPECT_EQ(st.st_nlink, 0u) << "the device path is still there";
    ::close(node);
}

TEST(ModuleSim, LogsEveryFrameWithItsTime) {
    const QString log = testenv::root() + "/sim.log";
    qputenv("KESTRELON_SIM_LOG", log.toLocal8Bit());
    {
        modsim::SimRunner run;
        // The variable is needed only while the runner is constructed. Clearing it at once keeps
        // later simulators in this process from logging to the same file.
        qunsetenv("KESTRELON_SIM_LOG");
        Link l;
        l.ask("TEST?\r");
        kclock::wait_ms(60);
        l.ask("RFTXHVER?\r");
        // A lone CR is a frame with empty text, logged as a time and a space with nothing after
        // it. The closing brace then ends the Link and the simulator before the log is read.
        l.ask("\r");
    }
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);  // three frames and the final line end
    QList<QByteArray> frames;
    QList<long> times;
    for (int i = 0; i < 3; ++i) {
        // The first space separates the time from the frame. The relay prefix stays in the logged
        // text.
        const int sp = lines[i].indexOf(' ');
        ASSERT_GT(sp, 0) << lines[i].constData();
        bool ok = false;
        times << lines[i].left(sp).toLong(&ok);
        EXPECT_TRUE(ok);
        frames << lines[i].mid(sp + 1);
    }
    EXPECT_EQ(frames, (QList<QByteArray>{"TEST?", "RFTXHVER?", ""}));
    // The pause was 60 ms; 5 ms are allowed for coarse timing.
    EXPECT_GE(times[1] - times[0], 55);
    EXPECT_LE(times[1], times[2]);
}

TEST(ModuleSim, RunsOnItsOwnThreadWhileTheCallerBlocks) {
    modsim::SimRunner run;
    Link l;
    l.com.Output("TEST?\r");
    // The caller does not run any loop for a while: the simulator still takes the frame.
    const int64_t t0 = kclock::tick_count();
    while (run.sim().frame_count() == 0 && kclock::tick_count() - t0 < 3000) QThread::msleep(5);
    EXPECT_EQ(run.sim().frame_count(), 1);
    ASSERT_TRUE(l.rx.wait_for("\r"));
}

TEST(ModuleSim, OptionParsing) {
    modsim::Options o;
    QString err;
    bool help = false;
    ASSERT_TRUE(modsim::parse_options({"--hver", "2543", "--latency", "2.5", "--baud", "0", "--fault", "garbled",
                                       "--fault-after", "3", "--reply", "DISP=12", "--silent", "RFSR"},
                                      o, &err, &help))
        << err.toStdString();
    EXPECT_EQ(o.hver, 2543);
    EXPECT_DOUBLE_EQ(o.latency_ms, 2.5);
    EXPECT_EQ(o.baud, 0);
    EXPECT_EQ(o.fault, modsim::Fault::Garbled);
    EXPECT_EQ(o.fault_after, 3);
    // A configured reply gets its CR added by the parser, while --silent stores an empty reply,
    // meaning no answer.
    EXPECT_EQ(o.replies["DISP"], "12\r");
    EXPECT_EQ(o.replies["RFSR"], "");
    EXPECT_FALSE(help);
    // One row for each kind of refusal: missing value, text for a number, unknown option, unknown
    // fault name, reply without an equals sign, negative latency.
    for (const QStringList& bad : {QStringList{"--hver"}, QStringList{"--hver", "x"}, QStringList{"--nope", "1"},
                                   QStringList{"--fault", "smoke"}, QStringList{"--reply", "novalue"},
                                   QStringList{"--latency", "-1"}}) {
        modsim::Options p;
        EXPECT_FALSE(modsim::parse_options(bad, p, &err, &help)) << bad.join(' ').toStdString();
    }
}

TEST(ModuleSimProgram, PrintsItsPortFirstAndServesIt) {
    const QString log = testenv::root() + "/proc.log";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRELON_SIM_LOG", log);
    modsim::SimProcess proc;
    // The log path goes into the child's environment only, and must be set before start.
    proc.process().setProcessEnvironment(env);
    ASSERT_TRUE(proc.start(testenv::binary("kestrelon-modsim"), {"--hver", "2601", "--latency", "0"}));
    ASSERT_TRUE(proc.port_path().startsWith("/dev/"));
    // $KESTRELON_PORTS pointed at the program's port for the test only.
    struct PortsRestored {
        bool had = qEnvironmentVariableIsSet("KESTRELON_PORTS");
        QByteArray saved = qgetenv("KESTRELON_PORTS");
        ~PortsRestored() {
            if (had)
                qputenv("KESTRELON_PORTS", saved);
            else
                qunsetenv("KESTRELON_PORTS");
        }
    } restored;
    modsim::SimRunner::set_ports({proc.port_path()});
    {
        // The block closes the client port before the program is stopped.
        Link l;
        EXPECT_EQ(l.ask("TEST?\r"), "DONE");
        EXPECT_EQ(l.ask("HVER?\r"), "2601");
    }
    proc.stop();
    // The program must end by itself with code 0 when asked to stop, not be killed. Its log is
    // read only after that.
    EXPECT_EQ(proc.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proc.process().exitCode(), 0);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains(" TEST?\n"));
    EXPECT_TRUE(text.contains(" HVER?\n"));
}

TEST(ModuleSimProgram, HelpListsTheOptionsAndBadOptionsFail) {
    QProcess p;
    p.start(testenv::binary("kestrelon-modsim"), {"--help"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    for (const char* opt : {"--hver", "--over", "--vlir", "--latency", "--baud", "--fault", "--fault-after",
                            "--fault-count", "--reply", "--silent", "--log"})
        EXPECT_TRUE(out.contains(opt)) << opt;
    p.start(testenv::binary("kestrelon-modsim"), {"--baud", "fast"});
    ASSERT_TRUE(p.waitForFinished(10000));
    // Bad options end the program with code 2, distinct from the 0 that --help returns.
    EXPECT_EQ(p.exitCode(), 2);
}

}  // namespace
