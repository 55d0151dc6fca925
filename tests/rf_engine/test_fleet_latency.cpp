// One answer per frame for every fleet command, whatever the master radio's reply latency (½, 1,
// 1½, 2 and 3 reply time-outs): a reply is the answer of a frame that asked its question or of
// none. A reply naming its vehicle may answer a later frame asking for that vehicle (or, for the
// list turn, for any vehicle): such a frame goes out at once. A frame a late reply could be
// taken for goes out only once that reply came. Judged on the frames the master received and
// on the replies the program took.
#include "rf_engine/rf_engine_support.h"

#include "link/command_catalogue.h"
#include "link/modCommunication.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace rftest;

namespace {

namespace cc = command_catalogue;

constexpr double Latencies[] = {0.5, 1, 1.5, 2, 3};
// The most a reply may take on its way back to the program once the master sent it.
constexpr double Line_Ms = 15;

// One frame of a fleet command and the replies it may take: its own answer, or nothing.
struct Ask {
    QString frame;
    std::function<bool(const QString& reply)> fits;
};

class FleetLatency : public RFEngineTest {
protected:
    void SetUp() override {
        RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        make_master(3);  // two repeaters: "RFDT" answers "1 2"
        modCommunication::Update_PAN_Hops();
        modsim::Fleet_Vehicle k1 = vehicle("K1", 1), k2 = vehicle("K2", 1);
        k2.signal = "150";
        fleet().add_vehicle(k1);
        fleet().add_vehicle(k2);
    }
    void TearDown() override {
        RF_Vehicle_Link = {};
        RFEngineTest::TearDown();
    }
    void Settle() {
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        kclock::wait_ms(10);
    }
    // Wakes the fleet at a prompt latency: a new listing round, every vehicle awake.
    void Wake_Fleet() {
        sim().set_latency_ms(0.2);
        Settle();
        ASSERT_TRUE(CommunicationProcess().Send_TX("RFRW1"));
        ASSERT_TRUE(run_until_fleet_awake());
    }
    // The frames of `asks` at `factor` reply time-outs of latency: the replies taken, checked.
    void Run(double factor, const std::vector<Ask>& asks, bool relayed = false) {
        Settle();
        sim().clear_frames();
        const double timeout = clsCommunicationProcess::Reply_Timeout(relayed ? "RFTX" + asks[0].frame : asks[0].frame);
        const double ms = factor * timeout;
        sim().set_latency_ms(ms);
        QStringList replies;
        // When the program asked for each frame and when it wrote its last one, on its own clock.
        std::vector<int64_t> asked, written;
        std::vector<size_t> unanswered;
        for (const Ask& a : asks) {
            asked.push_back(kclock::tick_count());
            const QString r = relayed ? CommunicationProcess().Send_nd_Get(a.frame)
                                      : vb::Trim(CommunicationProcess().Send_Command(a.frame));
            written.push_back(Transport_State.Send_Tick);
            replies << r;
            EXPECT_TRUE(r.isEmpty() || a.fits(r)) << a.frame.toStdString() << " took \"" << r.toStdString() << '"';
            if (factor < 1 && !a.fits(QString()) && r.isEmpty()) unanswered.push_back(asked.size() - 1);
        }
        const auto f = sim().frames();
        const int64_t sim_to_tick = kclock::tick_count() - sim().elapsed_ms();
        // An ask left unanswered though its reply was due within the time-out is the program's
        // fault; unless the line's own delays kept the reply from coming in time (the frame
        // reached the master late, or the master's thread answered late, on a busy machine).
        for (size_t k : unanswered) {
            const QString frame = asks[k].frame;
            const double t = clsCommunicationProcess::Reply_Timeout(relayed ? "RFTX" + frame : frame);
            QString line_late;
            size_t ask_of = 0;
            for (size_t i = 0; i < f.size(); ++i) {
                if (i > 0 && !(relayed && f[i - 1].frame == f[i].frame)) ++ask_of;
                if (ask_of != k) continue;
                const double out_ms = std::max<double>(0, double(f[i].ms + sim_to_tick - written[k]));
                const double reply_ms = std::max(0.0, f[i].reply_late_ms);
                if (out_ms + reply_ms > t * (1 - factor) - Line_Ms)
                    line_late = QStringLiteral("reached the master %1 ms after it was written, answered %2 ms late").arg(out_ms).arg(reply_ms);
            }
            if (line_late.isEmpty()) ADD_FAILURE() << frame.toStdString() << " unanswered";
            else std::printf("%s unanswered: the line was late (%s)\n", qPrintable(frame), qPrintable(line_late));
        }
        sim().set_latency_ms(0.2);
        Settle();
        // The frame log.
        size_t ask = 0;  // the ask that f[i] went out for
        for (size_t i = 1; i < f.size(); ++i) {
            const QString a = QString::fromLatin1(f[i - 1].frame), b = QString::fromLatin1(f[i].frame);
            // A relayed frame sent again belongs to the same ask.
            const bool next_ask = !(relayed && a == b);
            if (next_ask) ++ask;
            const auto first = clsCommunicationProcess::Reply_Shape_Of(a);
            const int64_t gap = f[i].ms - f[i - 1].ms;
            const int t = clsCommunicationProcess::Reply_Timeout(a);
            if (cc::Could_Be_Mistaken(first, clsCommunicationProcess::Reply_Shape_Of(b))) {
                EXPECT_GE(gap, ms - 1) << a.toStdString() << " -> " << b.toStdString() << ": before the late reply";
            } else if (first.shape != cc::Reply_Shape::None && ms >= 1.5 * t) {
                if (next_ask && ask < asked.size()) {
                    // Out at once once asked for, on the program's own clock: from the moment it
                    // could send (asked for, the first frame's time-out over) to its write, far
                    // less than the wait for the late reply. (The master's clock would count its
                    // own thread kept from running on a busy machine.)
                    const int64_t could_send = std::max<int64_t>(asked[ask], written[ask - 1] + t);
                    EXPECT_LT(written[ask] - could_send, ms - t - 5)
                        << a.toStdString() << " -> " << b.toStdString() << ": waited for a reply it could not take";
                } else {
                    EXPECT_LT(gap, ms) << a.toStdString() << " -> " << b.toStdString() << ": waited for a reply it could not take";
                }
            }
        }
        last_replies_ = replies;
    }
    static std::function<bool(const QString&)> is(const QString& expected) {
        return [expected](const QString& r) { return r == expected; };
    }
    static std::function<bool(const QString&)> silence_or(const QStringList& expected) {
        return [expected](const QString& r) { return r.isEmpty() || expected.contains(r); };
    }
    QStringList last_replies_;
};

TEST_F(FleetLatency, EveryFleetCommand) {
    for (double t : Latencies) {
        SCOPED_TRACE("latency " + std::to_string(t) + " time-outs");
        Wake_Fleet();
        if (HasFatalFailure()) return;
        // The status of a vehicle: another's never answers it; the same vehicle's may.
        Run(t, {{"RFSRK1", is("K1 1")}, {"RFSRK2", is("K2 1")}, {"RFSRK2", is("K2 1")}});
        // Its reading names it.
        auto reading_of = [](const QString& v) {
            return [v](const QString& r) { return r.startsWith(v + " ") && r.split(' ').size() == 8; };
        };
        Run(t, {{"RFILK1", reading_of("K1")}, {"RFILK2", reading_of("K2")}});
        // The list turn: each awake vehicle once, whichever turn takes it; then silence.
        Run(t, {{"RFLS0", silence_or({"K1 1", "K2 1"})},
                {"RFLS1", silence_or({"K1 1", "K2 1"})},
                {"RFLS0", silence_or({"K1 1", "K2 1"})},
                {"RFLS1", silence_or({"K1 1", "K2 1"})}});
        QStringList listed = last_replies_;
        listed.removeAll(QString());
        EXPECT_EQ(listed.removeDuplicates(), 0) << last_replies_.join(" | ").toStdString();
        if (t < 1) {
            EXPECT_EQ(last_replies_, (QStringList{"K1 1", "K2 1", "", ""}));
        }
        // Signal levels of two vehicles, of two repeaters.
        Run(t, {{"RFGSK1", is("200")}, {"RFGSK2", is("150")}});
        Run(t, {{"RFPS1", is("180")}, {"RFPS2", is("180")}});
        // The repeater chain, then each repeater.
        Run(t, {{"RFDT", is("1 2")}, {"RFDT", is("1 2")}});
        Run(t, {{"RFPC1", is("1")}, {"RFPC2", is("2")}});
        // A wake-up awaits nothing.
        Settle();
        sim().clear_frames();
        sim().set_latency_ms(t * 144);
        ASSERT_TRUE(CommunicationProcess().Send_TX("RFRW1"));
        ASSERT_TRUE(run_until([this] { return sim().frame_count() > 0; }, 10000));
        EXPECT_EQ(sim().frame_texts(), QList<QByteArray>{"RFRW1"});
        // A command relayed to the vehicle checked last: resent once when unanswered.
        sim().set_latency_ms(0.2);
        ASSERT_EQ(vb::Trim(CommunicationProcess().Send_Command("RFSRK1")), "K1 1");
        RF_Vehicle_Link.Connected = vb::True;
        RF_Vehicle_Link.Relay_Count = 1;
        const QString version = CommunicationProcess().Send_nd_Get("HVER?");
        ASSERT_FALSE(version.isEmpty());
        Run(t, {{"HVER?", is(version)}, {"NSER?", is("K1")}}, true);
        RF_Vehicle_Link = {};
    }
}

}  // namespace
