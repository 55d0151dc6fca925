// One exchange at a time on the link: whatever the user clicks while a command waits for its
// reply (a turn of the status poll, a step of the wake-up scan, a whole-image transfer), the
// click's command goes out only once that exchange has ended, and each side gets its own reply.
// Checked on the simulator's frame log ($KESTRELON_SIM_LOG): the module answers every frame
// after Latency_Ms, so a frame that follows an answered one sooner was sent into a pending
// exchange.
#include "rf_engine/rf_engine_support.h"

#include "config_window/frmConfig.h"
#include "link/clsDULoad.h"
#include "link/frmCommInterface.h"
#include "link/modCommunication.h"
#include "link/modKestrelOn_status.h"
#include "platform/textfile.h"
#include "shell/modKestrelOn_commands.h"
#include "link/module_serial.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace rftest;

namespace {

constexpr int Latency_Ms = 25;

struct Logged_Frame {
    int64_t ms;
    QString text;
};

// The frame log must name its file before the simulator starts.
struct Frame_Log_File {
    Frame_Log_File() : path(testenv::root() + "/frames.log") { qputenv("KESTRELON_SIM_LOG", path.toLocal8Bit()); }
    ~Frame_Log_File() { qunsetenv("KESTRELON_SIM_LOG"); }
    QString path;
};

class OneExchange : public Frame_Log_File, public RFEngineTest {
protected:
    void SetUp() override {
        RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        sim().set_latency_ms(Latency_Ms);
        kclock::wait_ms(50);  // what the connection left on the way
        from_ = logged().size();
        modCommunication::Attach_Comm_Control(Module_Serial_Control());
        frmCommInterface_().Show();
        frmCommInterface_().txtCommand->setText("HVER?");
        modKestrelOn::Enable_Commands(vb::True);
    }
    void TearDown() override {
        if (forms::instance_exists<frmCommInterface>()) frmCommInterface_().Unload();
        RFEngineTest::TearDown();
    }

    std::vector<Logged_Frame> logged() {
        std::vector<Logged_Frame> out;
        for (const QString& line : textfile::read_lines(path).value_or(QStringList())) {
            const int blank = line.indexOf(' ');
            if (blank > 0) out.push_back({line.left(blank).toLongLong(), line.mid(blank + 1)});
        }
        return out;
    }
    // Pairs of frames where the second reached the module before the first one's reply could
    // have left it. "RFRW1" awaits no reply.
    QStringList interleaved() {
        QStringList bad;
        const auto f = logged();
        for (size_t i = from_ + 1; i < f.size(); ++i)
            if (f[i - 1].text != "RFRW1" && f[i].ms - f[i - 1].ms < Latency_Ms - 1)
                bad << f[i - 1].text + " @" + QString::number(f[i - 1].ms) + " -> " + f[i].text + " @" +
                           QString::number(f[i].ms);
        return bad;
    }
    // The terminal's rows: each click's command and the reply it got.
    QList<QStringList> rows() {
        QList<QStringList> out;
        auto& lv = frmCommInterface_().lvCommStatus.get();
        for (int i = 1; i <= lv.ItemCount(); ++i)
            out << QStringList{lv.ListItems(i).Text(), lv.ListItems(i).SubItems(1)};
        return out;
    }

    // Clicks the terminal's Send button from inside the reply wait of `clicks` exchanges whose
    // frame begins with `prefix` (a timer of interval 0 looks at every turn of the window loop).
    void Click_Send_During(const QString& prefix, int clicks) {
        clicker_.setInterval(0);
        QObject::connect(&clicker_, &QTimer::timeout, [this, prefix, clicks] {
            const Transport_State_Info& t = Transport_State;
            const bool waiting = t.Reply_Timeout_Ms > 0 && t.Reply_Done == vb::False && t.Last_Frame != "1" &&
                                 kclock::tick_count() < t.Send_Tick + t.Reply_Timeout_Ms;
            if (!waiting || t.Frames_Written == last_clicked_ || !vb::Trim(t.Last_Frame).startsWith(prefix)) return;
            last_clicked_ = t.Frames_Written;
            if (++clicked_ >= clicks) clicker_.stop();
            QTest::mouseClick(frmCommInterface_().cmdSend->widget(), Qt::LeftButton);
        });
        clicker_.start();
    }
    void Expect_One_Exchange_At_A_Time(int clicks) {
        EXPECT_EQ(clicked_, clicks);
        const QStringList bad = interleaved();
        EXPECT_TRUE(bad.isEmpty()) << bad.join(" | ").toStdString();
        // Every click's command went out.
        int sent = 0;
        for (const Logged_Frame& f : logged()) sent += f.text == "HVER?";
        EXPECT_GE(sent, clicks);
    }

    size_t from_ = 0;  // frames of the connection, made before the module was slowed down
    QTimer clicker_;
    uint64_t last_clicked_ = UINT64_MAX;
    int clicked_ = 0;
};

}  // namespace

TEST_F(OneExchange, ClicksDuringTheStatusPoll) {
    const int clicks = 6;
    Click_Send_During("DISP?", clicks);
    const testenv::Screens_Give_Line line(Line_User::Live_Readings);
    testenv::Run_Live_Readings([&] { return clicked_ >= clicks; });
    kclock::wait_until([] { return !CommunicationProcess().Exchange_Active(); }, 2000);
    Expect_One_Exchange_At_A_Time(clicks);
    int polled = 0;
    for (const Logged_Frame& f : logged()) polled += f.text.startsWith("DISP?");
    EXPECT_GE(polled, clicks);
}

TEST_F(OneExchange, ClicksDuringScanSteps) {
    for (int i = 1; i <= 6; ++i) fleet().add_vehicle(vehicle("K" + QByteArray::number(i), 1));
    set_scan_times(60, 20);
    const int clicks = 6;
    Click_Send_During("RF", clicks);
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([&] { return clicked_ >= clicks; }, 20000));
    RFControlsSetup().Stop_Current_RF_Activity();
    Expect_One_Exchange_At_A_Time(clicks);
}

// The transfer also reads exactly what it reads without clicks: no reply went to the wrong side.
TEST_F(OneExchange, ClicksDuringATransfer) {
    modKestrelOn::Enable_Commands(vb::False);
    const auto quiet = DULoad().Download_All_ID_Blocks();
    ASSERT_EQ(DULoad().Last_Transfer().failures, 0);
    const int clicks = 8;
    Click_Send_During("", clicks);
    const auto clicked = DULoad().Download_All_ID_Blocks();
    EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
    EXPECT_TRUE(clicked == quiet);
    Expect_One_Exchange_At_A_Time(clicks);
}
