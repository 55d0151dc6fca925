// Port set-up: board check, version sequence, connection, automatic connection, FTDI search,
// the COM menu and the status bar, all against simulators on real ptys.
#include "link/clsCommAPI.h"
#include "link/clsSetupComm.h"
#include "link/transfer_result.h"
#include "link/link_fixture.h"
#include "link/modRegistry.h"
#include "link/owner_form.h"
#include "link/port_setup_view_port.h"
#include "platform/port.h"
#include "shell/modErrInfo.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFile>
#include <map>
#include <mutex>

namespace {

class SetupCommTest : public LinkFixture {
protected:
    std::unique_ptr<OwnerForm> form;
    std::unique_ptr<clsSetupComm> setup;
    forms::ScriptedAnswerer answers;

    void TearDown() override {
        setup.reset();
        if (form) form->Unload();
        form.reset();
        qunsetenv("KESTRELON_SYSFS_ROOT");
        LinkFixture::TearDown();
    }
    // Starts the simulators and a fresh port set-up on a window of its own with 16 ports.
    clsSetupComm& init(modsim::Options o = {}, int count = 1) {
        start(o, count);
        form = std::make_unique<OwnerForm>();
        form->Load();
        setup = std::make_unique<clsSetupComm>();
        setup->Initialize_General_Communication(form->view, com.get(), 16);
        return *setup;
    }
    QStringList prompts_of(int number) {
        QStringList out;
        const QString p = modErrInfo::Message_For(number, LanguageProcess().LanguageID).Prompt;
        for (const auto& m : answers.msgboxes)
            if (m.prompt == p) out << m.prompt;
        return out;
    }
    int test_frames(int i = 0) { return static_cast<int>(frames(i).count("TEST?")); }
    QString panel(int n) { return form->staKrx->Panels(n).Text(); }
};

TEST_F(SetupCommTest, BoardCheckCases) {
    struct Case {
        const char* name;
        QByteArray reply;  // to "TEST?"; "-" = the built-in answer
        bool connected;
        int tries;
    } cases[] = {
        {"DONE", "-", true, 1},           {"lower case", "done\r", true, 1},
        {"mixed case", "Done\r", true, 1}, {"blank before", " DONE\r", false, 3},
        {"blank after", "DONE \r", false, 3}, {"other text", "ERRO\r", false, 3},
        {"bare CR", "\r", false, 3},       {"silent", "", false, 3},
    };
    init();
    auto& s = sim();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsSetupComm fresh;
        fresh.Initialize_General_Communication(form->view, com.get(), 16);
        if (QByteArray(c.reply) == "-") s.clear_reply("TEST?");
        else s.set_reply("TEST?", c.reply);
        fresh.set_COMM_Port(1);
        ASSERT_TRUE(com->PortOpen());
        s.clear_frames();
        EXPECT_EQ(fresh.check_Board_Connection(), c.connected);
        EXPECT_EQ(test_frames(), c.tries);
        com->setPortOpen(false);
    }
    // A garbled first answer, then a good one.
    s.clear_reply("TEST?");
    s.set_fault(modsim::Fault::Garbled, 0, 1);
    clsSetupComm fresh;
    fresh.Initialize_General_Communication(form->view, com.get(), 16);
    fresh.set_COMM_Port(1);
    s.clear_frames();
    EXPECT_TRUE(fresh.check_Board_Connection());
    EXPECT_EQ(test_frames(), 2);
    // A send error stops at once: nothing reaches the module.
    com->setPortOpen(false);
    s.clear_frames();
    EXPECT_FALSE(fresh.check_Board_Connection());
    EXPECT_EQ(Transport_State.Error_Number, SerialControl::comPortNotOpen);
    kclock::wait_ms(30);
    EXPECT_EQ(s.frame_count(), 0);
}

// A version outside its field (a noisy line, another frame's reply) is a communication fault,
// where it once threw an overflow at the window: the module answered its board test, so
// connecting says its version could not be read in step (message 149, not the cable's 21) and
// leaves the link down. The sequence runs again at the next connection.
TEST_F(SetupCommTest, AVersionOutsideItsFieldIsACommunicationFault) {
    init();
    auto& s = sim();
    s.set_reply("HVER?", "70000\r");
    clsSetupComm fresh;
    fresh.Initialize_General_Communication(form->view, com.get(), 16);
    fresh.set_COMM_Port(1);
    EXPECT_NO_THROW(fresh.Setup_Communication(true));
    EXPECT_FALSE(fresh.Link_Is_Connected());
    EXPECT_FALSE(fresh.Version_Sequence_Has_Run());
    EXPECT_EQ(prompts_of(21).size(), 0);
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt,
              Transfer_Result::Out_Of_Step_Message_Info(Transfer_Result::Not_Done::Version, LanguageProcess().LanguageID).Prompt);
    s.clear_reply("HVER?");
    s.clear_frames();
    fresh.Setup_Communication(true);
    EXPECT_TRUE(fresh.Link_Is_Connected());
    EXPECT_EQ(fresh.Hardware_Version(), 2570);
    EXPECT_EQ(frames(), (QList<QByteArray>{"TEST?", "HVER?"}));
}

TEST_F(SetupCommTest, VersionSequenceRunsOncePerInstance) {
    struct Case {
        int hver, over;
        long vlir;
        QList<QByteArray> sent;
    } cases[] = {
        {2543, 5, 30001, {"TEST?", "HVER?", "OVER?", "VLIR?", "VLIR11000"}},
        {2543, 5, 30000, {"TEST?", "HVER?", "OVER?", "VLIR?"}},
        {2543, 4, 30001, {"TEST?", "HVER?", "OVER?"}},
        {2570, 5, 30001, {"TEST?", "HVER?"}},
    };
    init();
    auto& s = sim();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hver * 100 + c.over);
        s.with_lock([&] {
            s.options_locked().hver = c.hver;
            s.options_locked().over = c.over;
            s.options_locked().vlir = c.vlir;
        });
        clsSetupComm fresh;
        fresh.Initialize_General_Communication(form->view, com.get(), 16);
        fresh.set_COMM_Port(1);
        s.clear_frames();
        EXPECT_TRUE(fresh.check_Board_Connection());
        EXPECT_EQ(frames(), c.sent);
        EXPECT_EQ(fresh.Hardware_Version(), c.hver);
        EXPECT_TRUE(fresh.Version_Sequence_Has_Run());
        if (c.sent.contains("VLIR11000")) {
            EXPECT_EQ(s.options().vlir, 11000);
        }
        // A second good check of the same instance sends none of the queries.
        s.clear_frames();
        EXPECT_TRUE(fresh.check_Board_Connection());
        EXPECT_EQ(frames(), QList<QByteArray>{"TEST?"});
        com->setPortOpen(false);
    }
    // The firmware window's instance starts afresh after its release.
    SetupComm_FW().Initialize_General_Communication(form->view, com.get(), 16);
    SetupComm_FW().set_COMM_Port(1);
    s.clear_frames();
    SetupComm_FW().check_Board_Connection();
    EXPECT_EQ(frames().size(), 2);
    Release_SetupComm_FW();
    com->setPortOpen(false);
    SetupComm_FW().Initialize_General_Communication(form->view, com.get(), 16);
    SetupComm_FW().set_COMM_Port(1);
    s.clear_frames();
    SetupComm_FW().check_Board_Connection();
    EXPECT_EQ(frames().size(), 2);
    Release_SetupComm_FW();  // it shows on this test's window
}

TEST_F(SetupCommTest, ConnectAndDisconnectUpdateMenusStatusAndSettings) {
    auto& st = init({}, 2);
    ASSERT_TRUE(st.Is_Port_Usable(1));
    ASSERT_TRUE(st.Is_Port_Usable(2));
    EXPECT_FALSE(st.Is_Port_Usable(3));
    EXPECT_TRUE(form->mnuSetCom(2).Enabled());
    EXPECT_FALSE(form->mnuSetCom(3).Enabled());
    EXPECT_EQ(form->mnuSetCom(16).Caption(), "COM 16");
    st.Menu_COM_Port_Input(2);
    EXPECT_TRUE(form->mnuSetCom(2).Checked());
    EXPECT_TRUE(com->PortOpen());  // selected and open, not connected
    EXPECT_FALSE(st.Link_Is_Connected());

    st.Setup_Communication(true);
    EXPECT_TRUE(st.Link_Is_Connected());
    EXPECT_EQ(Program_State.Connected, -1);
    EXPECT_EQ(Program_Settings.Comm_Port, 2);
    EXPECT_EQ(st.COMM_ERROR_NUM, 0);
    EXPECT_EQ(CommAPI().Comm_Handle_HWnd(), com->CommID());
    EXPECT_EQ(panel(1), "Connected");
    EXPECT_EQ(panel(2), "COM 2");
    EXPECT_EQ(panel(3), "57600,N,8,1");
    EXPECT_EQ(form->mnuConnect->Caption(), "Disconnect");
    EXPECT_FALSE(form->mnuSettings->Enabled());
    EXPECT_EQ(frames(1).first(), "TEST?");
    // The COM menu ignores clicks while connected.
    st.Menu_COM_Port_Input(1);
    EXPECT_FALSE(form->mnuSetCom(1).Checked());
    EXPECT_TRUE(form->mnuSetCom(2).Checked());
    EXPECT_EQ(com->CommPort(), 2);

    st.Setup_Communication(true);  // the toggle disconnects
    EXPECT_FALSE(st.Link_Is_Connected());
    EXPECT_FALSE(com->PortOpen());
    EXPECT_EQ(Program_State.Connected, 0);
    EXPECT_EQ(panel(1), "Disconnected");
    EXPECT_EQ(form->mnuConnect->Caption(), "Connect");
    EXPECT_TRUE(form->mnuSettings->Enabled());
    EXPECT_TRUE(answers.msgboxes.empty());
}

TEST_F(SetupCommTest, AFailedCheckShowsMessage21AndClosesThePort) {
    init();
    auto& s = sim();
    auto& st = *setup;
    s.set_reply("TEST?", "NO\r");
    st.Set_Port_Settings({1, "57600,N,8,1"});
    st.Setup_Communication(false);
    EXPECT_FALSE(st.Link_Is_Connected());
    EXPECT_FALSE(com->PortOpen());
    EXPECT_TRUE(answers.msgboxes.empty());
    st.Setup_Communication(true);
    EXPECT_FALSE(com->PortOpen());
    EXPECT_EQ(prompts_of(21).size(), 1);
    EXPECT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(Program_State.Connected, 0);
    EXPECT_EQ(panel(1), "Disconnected");
}

TEST_F(SetupCommTest, ThePortVanishingDuringTheCheckTakesThe8021Path) {
    init();
    auto& s = sim();
    auto& st = *setup;
    st.Set_Port_Settings({1, "57600,N,8,1"});
    form->staKrx->Panels(1).setText("before");
    s.set_fault(modsim::Fault::Disconnect);  // the module goes with the first "TEST?"
    st.Setup_Communication(true);
    EXPECT_EQ(Transport_State.Error_Number, SerialControl::comDCB);
    EXPECT_FALSE(st.Link_Is_Connected());
    EXPECT_TRUE(answers.msgboxes.empty());  // no message 21: the caller shows 124
    EXPECT_TRUE(com->PortOpen());           // not closed
    EXPECT_EQ(panel(1), "before");          // no status update
    EXPECT_EQ(test_frames(), 1);
    st.Close_Communication();
    EXPECT_FALSE(com->PortOpen());
    EXPECT_EQ(panel(1), "Disconnected");
}

TEST_F(SetupCommTest, ALostLinkIsReleasedByTheDeviceEvent) {
    init();
    auto& s = sim();
    auto& st = *setup;
    st.Set_Port_Settings({1, "57600,N,8,1"});
    st.Setup_Communication(true);
    ASSERT_TRUE(st.Link_Is_Connected());
    EXPECT_TRUE(st.Is_Current_Port("com1"));
    EXPECT_FALSE(st.Is_Current_Port("COM2"));
    EXPECT_FALSE(st.Release_Port_If_Current("COM2"));
    QString removed;
    QObject::connect(com.get(), &SerialControl::device_removed, [&](const QString& n) { removed = n; });
    s.disconnect_now();
    ASSERT_TRUE(kclock::wait_until([&] { return !removed.isEmpty(); }, 3000));
    EXPECT_TRUE(st.Release_Port_If_Current(removed));
    EXPECT_FALSE(st.Link_Is_Connected());
    EXPECT_FALSE(com->PortOpen());
    EXPECT_EQ(Program_State.Connected, 0);
    EXPECT_FALSE(st.Release_Port_If_Current(removed));  // nothing left to release
}

TEST_F(SetupCommTest, AutoConnectionTriesTheLastGoodPortThenTwoUpwards) {
    modsim::Options o;
    o.latency_ms = 0;
    start(o, 7);
    // Every module records its "TEST?" in one shared order; only COM6 answers.
    std::mutex m;
    QList<int> order;
    for (int i = 0; i < 7; ++i) {
        sim(i).add_handler([&, i](const QByteArray& f) -> std::optional<QByteArray> {
            if (f != "TEST?") return std::nullopt;
            {
                std::lock_guard<std::mutex> g(m);
                order << i + 1;
            }
            return i + 1 == 6 ? std::optional<QByteArray>() : QByteArray();
        });
    }
    run->layout({0, 1, 2, 3, 4, 5, 6, -1});  // COM8 has no device
    form = std::make_unique<OwnerForm>();
    form->Load();
    setup = std::make_unique<clsSetupComm>();
    auto& st = *setup;
    st.Initialize_General_Communication(form->view, com.get(), 16);
    Program_Settings.Comm_Port = 5;
    st.Auto_Connection();
    EXPECT_TRUE(st.Link_Is_Connected());
    EXPECT_EQ(com->CommPort(), 6);
    EXPECT_EQ(Program_Settings.Comm_Port, 6);
    EXPECT_TRUE(form->mnuSetCom(6).Checked());
    EXPECT_FALSE(form->mnuSetCom(8).Enabled());
    std::lock_guard<std::mutex> g(m);
    EXPECT_EQ(order, (QList<int>{5, 5, 5, 2, 2, 2, 3, 3, 3, 4, 4, 4, 6}));
    EXPECT_TRUE(answers.msgboxes.empty());
}

TEST_F(SetupCommTest, AutoConnectionWithNoModuleStaysDisconnectedSilently) {
    modsim::Options o;
    o.replies["TEST?"] = "";
    init(o, 2);
    Program_Settings.Comm_Port = 1;
    setup->Auto_Connection();
    EXPECT_FALSE(setup->Link_Is_Connected());
    EXPECT_EQ(Program_State.Connected, 0);
    EXPECT_EQ(test_frames(0), 3);  // port 1 as the last good port
    EXPECT_EQ(test_frames(1), 3);
    EXPECT_EQ(panel(1), "Disconnected");
    EXPECT_TRUE(answers.msgboxes.empty());
}

// A sysfs tree holding one FTDI adapter named `tty`.
void fake_ftdi(const QString& sys, const QString& tty, const QByteArray& serial = "BRNKRXRFA") {
    const QString dev = sys + "/devices/usb1/1-1";
    QDir().mkpath(dev + "/1-1:1.0/" + tty);
    for (auto [file, text] : {std::pair{"idVendor", QByteArray("0403")}, std::pair{"idProduct", QByteArray("6001")},
                              std::pair{"serial", serial}}) {
        QFile f(dev + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text + "\n");
    }
    QDir().mkpath(sys + "/class/tty/" + tty);
    QFile::link(dev + "/1-1:1.0/" + tty, sys + "/class/tty/" + tty + "/device");
    qputenv("KESTRELON_SYSFS_ROOT", sys.toLocal8Bit());
}

TEST_F(SetupCommTest, TheFtdiAdapterIsFoundAndUsedAlone) {
    start({}, 3);
    const QString link = testenv::root() + "/ttyUSB7";  // the adapter's device is module 3
    ASSERT_TRUE(QFile::link(run->path(2), link));
    modsim::SimRunner::set_ports({run->path(0), run->path(1), link});
    fake_ftdi(testenv::root() + "/sys", "ttyUSB7");
    EXPECT_TRUE(modRegistry::Registry_Key_Exists(modRegistry::HKEY_LOCAL_MACHINE, FTDI_Device_Key));
    EXPECT_EQ(modRegistry::Registry_Value_By_Name(modRegistry::HKEY_LOCAL_MACHINE,
                                                  FTDI_Device_Key + "\\Device Parameters", "portname"),
              QString("COM3") + QChar(0));

    form = std::make_unique<OwnerForm>();
    form->Load();
    setup = std::make_unique<clsSetupComm>();
    auto& st = *setup;
    st.Initialize_General_Communication(form->view, com.get(), 16);
    EXPECT_EQ(st.COMM_ERROR_NUM, 0);
    EXPECT_TRUE(st.FTDI_Drivers_Exsisted());
    EXPECT_TRUE(st.FTDI_Port_Exsisted());
    EXPECT_EQ(st.Current_Port_Name(), "COM3");
    EXPECT_EQ(st.FTDI_ComPort_Number(), 3);
    st.Checking_Validate_COM_Ports();
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(form->mnuSetCom(i).Enabled(), i == 3) << i;
        EXPECT_EQ(form->mnuSetCom(i).Checked(), i == 3) << i;
    }
    st.Auto_Connection();
    EXPECT_TRUE(st.Link_Is_Connected());
    EXPECT_EQ(com->CommPort(), 3);
    EXPECT_EQ(test_frames(0), 0);
    EXPECT_EQ(test_frames(1), 0);
    EXPECT_EQ(test_frames(2), 1);

    st.Search_FTDI_Port();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(answers.msgboxes[0].prompt, "The Kestrelon port is found on COM3");
}

TEST_F(SetupCommTest, FtdiSearchResults) {
    start();
    const QString sys = testenv::root() + "/sys";
    form = std::make_unique<OwnerForm>();
    form->Load();
    // No adapter at all: 101.
    qputenv("KESTRELON_SYSFS_ROOT", sys.toLocal8Bit());
    clsSetupComm a;
    a.Initialize_General_Communication(form->view, com.get(), 16);
    EXPECT_EQ(a.COMM_ERROR_NUM, 101);
    EXPECT_EQ(a.Current_Port_Name(), "");
    a.Search_FTDI_Port();
    ASSERT_EQ(answers.msgboxes.size(), 1u);
    EXPECT_EQ(prompts_of(101).size(), 1);
    // The adapter is there but has no COM number here: the key exists, no port.
    fake_ftdi(sys, "ttyUSB9");
    clsSetupComm b;
    b.Initialize_General_Communication(form->view, com.get(), 16);
    EXPECT_EQ(b.COMM_ERROR_NUM, 0);
    EXPECT_TRUE(b.FTDI_Drivers_Exsisted());
    EXPECT_FALSE(b.FTDI_Port_Exsisted());
    EXPECT_EQ(b.FTDI_ComPort_Number(), 0);
    b.Search_FTDI_Port();
    ASSERT_EQ(answers.msgboxes.size(), 2u);
    EXPECT_TRUE(answers.msgboxes[1].prompt.startsWith("The FTDI driver was installed"));
    // Its port is COM17: above the 16 ports handled.
    QStringList ports;
    for (int i = 0; i < 16; ++i) ports << "";
    ports << testenv::root() + "/ttyUSB9";
    modsim::SimRunner::set_ports(ports);
    clsSetupComm c;
    c.Initialize_General_Communication(form->view, com.get(), 16);
    EXPECT_EQ(c.COMM_ERROR_NUM, 123);
    EXPECT_EQ(c.FTDI_ComPort_Number(), 17);
    // Another adapter's serial is not the module's.
    QDir(sys).removeRecursively();
    fake_ftdi(sys, "ttyUSB9", "A12345");
    clsSetupComm d;
    d.Initialize_General_Communication(form->view, com.get(), 16);
    EXPECT_EQ(d.COMM_ERROR_NUM, 101);
}

// The menu search that finds no adapter keeps the port the user selected: the next connect
// still reaches the module there.
TEST_F(SetupCommTest, FruitlessFtdiSearchKeepsTheSelectedPort) {
    start();
    qputenv("KESTRELON_SYSFS_ROOT", (testenv::root() + "/sys").toLocal8Bit());
    form = std::make_unique<OwnerForm>();
    form->Load();
    setup = std::make_unique<clsSetupComm>();
    setup->Initialize_General_Communication(form->view, com.get(), 16);
    setup->Restore_Port_Settings({1, "57600,N,8,1"});
    setup->Search_FTDI_Port();
    EXPECT_EQ(prompts_of(101).size(), 1);
    EXPECT_EQ(setup->Current_Port_Number(), 1);
    EXPECT_EQ(setup->Current_Port_Name(), "COM1");
    setup->Setup_Communication(true);
    EXPECT_TRUE(setup->Link_Is_Connected());
    EXPECT_EQ(test_frames(0), 1);
    EXPECT_TRUE(prompts_of(21).isEmpty());
}

TEST_F(SetupCommTest, RestoringTheSavedPortShowsIt) {
    init({}, 1);
    setup->Restore_Port_Settings({4, "57600,N,8,1"});
    EXPECT_EQ(setup->Current_Port_Number(), 4);
    EXPECT_EQ(setup->Current_Port_Name(), "COM4");
    EXPECT_TRUE(form->mnuSetCom(4).Checked());
    EXPECT_EQ(panel(1), "Disconnected");
    EXPECT_EQ(panel(2), "COM 4");
    EXPECT_EQ(panel(3), "57600,N,8,1");
    EXPECT_EQ(setup->Get_Port_Settings(), (Comm_Port_Settings{4, "57600,N,8,1"}));
    // A COM entry that is not usable ignores clicks.
    setup->Menu_COM_Port_Input(4);
    EXPECT_TRUE(form->mnuSetCom(4).Checked());
    EXPECT_FALSE(com->PortOpen());
    // Opening and closing for the firmware window.
    setup->set_COMM_Port(1);
    EXPECT_EQ(setup->Open_Communication_Port(false), 0);
    EXPECT_FALSE(com->PortOpen());
    EXPECT_EQ(setup->Open_Communication_Port(true), 0);
    EXPECT_TRUE(com->PortOpen());
    EXPECT_TRUE(setup->Link_Is_Connected());
    setup->Reactivate_Port_Connection();
    EXPECT_TRUE(com->PortOpen());
    EXPECT_EQ(setup->COMM_ERROR_NUM, 0);
    setup->Close_Communication();
    EXPECT_FALSE(com->PortOpen());
    // A port without a device: the control goes back to the current port, closed.
    setup->set_COMM_Port(9);
    EXPECT_EQ(setup->COMM_ERROR_NUM, SerialControl::comPortInvalid);
    EXPECT_EQ(com->CommPort(), 1);
    EXPECT_FALSE(com->PortOpen());
}

// What a set-up reports, as a view and as the windows that follow the link state see it: one
// line per report (the ports found usable and the ports ticked only; the ticks are kept).
class Recorder final : public Port_Setup_View_Port, public Link_State_View_Port {
public:
    QStringList seen;
    std::map<int, bool> ticks;
    int entries = 0;

    QStringList take() { return std::exchange(seen, {}); }
    QList<int> ticked() const {
        QList<int> out;
        for (auto [port, on] : ticks)
            if (on) out << port;
        return out;
    }
    void Show_Port_List(int count) override {
        entries = count;
        seen << QString("list %1").arg(count);
    }
    void Show_Port_Usable(int port, bool usable) override {
        if (usable) seen << QString("usable %1").arg(port);
    }
    void Show_Port_Ticked(int port, bool ticked) override {
        if (port < 1 || port > entries) return;
        ticks[port] = ticked;
        if (ticked) seen << QString("ticked %1").arg(port);
    }
    std::optional<bool> Port_Ticked(int port) const override {
        if (port < 1 || port > entries) return std::nullopt;
        auto it = ticks.find(port);
        return it != ticks.end() && it->second;
    }
    void Show_Link_Commands(bool connected) override { seen << QString("commands ") + up(connected); }
    void Show_Port_Status(const Port_Setup_Status& s) override { seen << "status " + status(s); }
    void Show_Link_State(const Port_Setup_Status& s) override { seen << "state " + status(s); }
    void Show_Link_Connected(bool connected) override { seen << QString("link ") + up(connected); }

private:
    static const char* up(bool on) { return on ? "up" : "down"; }
    static QString status(const Port_Setup_Status& s) {
        return QString("%1 %2 %3").arg(up(s.connected), COM_Port_Caption(s.port), s.settings);
    }
};

// The set-up of the configuration window shows on the registered view: the port list with the
// usable ports, the port chosen, the connection and the disconnection, each with the link state
// told to the other windows; a click on the chosen port takes the choice back.
TEST_F(SetupCommTest, TheRegisteredViewSeesWhatTheSetUpReports) {
    start({}, 2);
    Recorder r;
    ports::Slot<Port_Setup_View_Port>::Override view(Port_Setup_View_Slot(), r);
    ports::Slot<Link_State_View_Port>::Override elsewhere(Link_State_View_Slot(), r);
    clsSetupComm st;
    st.Initialize_General_Communication(com.get(), 16);
    EXPECT_EQ(r.take(), (QStringList{"list 16", "usable 1", "usable 2"}));

    st.Menu_COM_Port_Input(2);
    EXPECT_EQ(r.take(), (QStringList{"ticked 2", "state down COM 2 57600,N,8,1", "link down"}));
    EXPECT_EQ(r.ticked(), QList<int>{2});

    st.Setup_Communication(true);
    ASSERT_TRUE(st.Link_Is_Connected());
    EXPECT_EQ(r.take(), (QStringList{"commands up", "state up COM 2 57600,N,8,1", "link up"}));
    st.Menu_COM_Port_Input(1);  // no other port while connected
    EXPECT_EQ(r.take(), QStringList{});

    st.Setup_Communication(true);
    EXPECT_EQ(r.take(), (QStringList{"commands down", "state down COM 2 57600,N,8,1", "link down"}));
    st.Menu_COM_Port_Input(2);
    EXPECT_EQ(r.take(), QStringList{});
    EXPECT_EQ(r.ticked(), QList<int>{});

    st.Restore_Port_Settings({1, "9600,N,8,1"});
    EXPECT_EQ(r.take(), (QStringList{"ticked 1", "status down COM 1 9600,N,8,1"}));
    EXPECT_EQ(r.ticked(), QList<int>{1});
}

// A set-up given a view of its own (the firmware window's) leaves the registered view alone; the
// link state still reaches the other windows.
TEST_F(SetupCommTest, ASetUpWithItsOwnViewShowsOnlyThere) {
    init({}, 1);
    Recorder registered;
    ports::Slot<Port_Setup_View_Port>::Override view(Port_Setup_View_Slot(), registered);
    ports::Slot<Link_State_View_Port>::Override elsewhere(Link_State_View_Slot(), registered);
    clsSetupComm st;
    st.Initialize_General_Communication(form->view, com.get(), 16);
    st.Menu_COM_Port_Input(1);
    EXPECT_TRUE(form->mnuSetCom(1).Checked());
    st.Setup_Communication(true);
    ASSERT_TRUE(st.Link_Is_Connected());
    EXPECT_EQ(panel(1), "Connected");
    st.Close_Communication();
    EXPECT_EQ(panel(1), "Disconnected");
    EXPECT_EQ(registered.take(), (QStringList{"link down", "link up", "link down"}));
}

}  // namespace
