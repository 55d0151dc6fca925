// What the RF engine tells the RF panel's view, recorded beside what it tells the RF display:
// the scan empties the lists at a cycle's start, and puts each vehicle in its list only after
// the display was told it was heard, its list's reply total following; the display marks absent
// the vehicles in neither list only once the lists hold what the cycle heard. The remote link
// follows a renamed vehicle by the number the engine showed, not by what a label holds.
#include "rf_engine/display_forwarder.h"
#include "rf_engine/rf_engine_support.h"

#include "platform/forms/controls.h"
#include "platform/port.h"
#include "rf/display/clsRFShow.h"
#include "rf/engine/rf_display_port.h"
#include "rf/engine/rf_panel_view_port.h"

#include <gtest/gtest.h>

using namespace rftest;

namespace {

QString list_name(RF_Vehicle_List list) { return list == RF_Vehicle_List::Key ? "key" : "keyless"; }

// The panel's view as registered, each notice written to the journal before it is shown.
class Panel_Recorder final : public RF_Panel_View_Port {
public:
    Panel_Recorder(RF_Panel_View_Port& real, QStringList& journal) : real_(real), journal_(journal) {}

    void Show_Activity_Active(RF_Activity a, bool active) override { real_.Show_Activity_Active(a, active); }
    void Show_Activity_Running(RF_Activity a, bool running) override { real_.Show_Activity_Running(a, running); }
    void Show_Vehicle_Link_Open(const QString& vehicle) override {
        journal_ << "panel link open " + vehicle;
        real_.Show_Vehicle_Link_Open(vehicle);
    }
    void Show_Vehicle_Link_Closed() override {
        journal_ << "panel link closed";
        real_.Show_Vehicle_Link_Closed();
    }
    void Show_Scan_Elapsed(const QString& text) override { real_.Show_Scan_Elapsed(text); }
    void Clear_Vehicle_Lists() override {
        journal_ << "panel lists cleared";
        real_.Clear_Vehicle_Lists();
    }
    bool Show_Vehicle_Heard(RF_Vehicle_List list, const QString& vehicle, int repeaters) override {
        const bool added = real_.Show_Vehicle_Heard(list, vehicle, repeaters);
        journal_ << QString("panel %1 %2%3").arg(list_name(list), vehicle.trimmed(), added ? "" : " again");
        return added;
    }
    void Show_Reply_Total(RF_Vehicle_List list, int total) override {
        journal_ << QString("panel %1 total %2").arg(list_name(list)).arg(total);
        real_.Show_Reply_Total(list, total);
    }
    QString Selected_Vehicle(RF_Vehicle_List list) const override { return real_.Selected_Vehicle(list); }
    void Select_Vehicle(RF_Vehicle_List list, const QString& vehicle) override { real_.Select_Vehicle(list, vehicle); }
    void Show_Vehicle_Renamed(const QString& old_number, const QString& new_number) override {
        journal_ << "panel renamed " + old_number + " " + new_number;
        real_.Show_Vehicle_Renamed(old_number, new_number);
    }
    void Offer_Signal_Devices(int repeaters, bool with_keyless) override { real_.Offer_Signal_Devices(repeaters, with_keyless); }
    QString Chosen_Signal_Device() const override { return real_.Chosen_Signal_Device(); }
    void Show_Signal_Level(int value, const QString& percent) override { real_.Show_Signal_Level(value, percent); }
    void Show_Idle_Counters(const std::array<QString, 6>& values) override { real_.Show_Idle_Counters(values); }
    void Clear_Idle_Counters() override { real_.Clear_Idle_Counters(); }
    void Show_Idle_Counter_Names(const std::array<QString, 6>& names) override { real_.Show_Idle_Counter_Names(names); }
    void Show_Master_PAN(bool master, int pans) override { real_.Show_Master_PAN(master, pans); }
    void Clear_Master_PAN() override { real_.Clear_Master_PAN(); }
    void Show_Repeater_Lamp(int element, int state) override { real_.Show_Repeater_Lamp(element, state); }
    std::optional<QString> Scan_Time_Text(RF_Scan_Time time, RF_Time_Part part) const override {
        return real_.Scan_Time_Text(time, part);
    }
    void Show_Scan_Time_Text(RF_Scan_Time time, RF_Time_Part part, const QString& text) override {
        real_.Show_Scan_Time_Text(time, part, text);
    }
    bool Reactivate_Scan_Ticked() const override { return real_.Reactivate_Scan_Ticked(); }
    bool Vehicle_In_Lists(const QString& vehicle) const override { return real_.Vehicle_In_Lists(vehicle); }
    void Show_Repeaters(int16_t pans) override { real_.Show_Repeaters(pans); }
    void Remove_Repeaters(int16_t pans) override { real_.Remove_Repeaters(pans); }
    void Show_Activity_Captions() override { real_.Show_Activity_Captions(); }
    bool Scan_Page_Shown() const override { return real_.Scan_Page_Shown(); }

private:
    RF_Panel_View_Port& real_;
    QStringList& journal_;
};

// The display as registered, the fleet notices written to the same journal.
class Display_Recorder final : public Display_Forwarder {
public:
    Display_Recorder(RF_Display_Port& real, QStringList& journal) : Display_Forwarder(real), journal_(journal) {}

    void Vehicle_Heard(const QString& vehicle, uint8_t status, bool joins) override {
        journal_ << "display heard " + vehicle.trimmed();
        real_.Vehicle_Heard(vehicle, status, joins);
    }
    void Mark_Absent_Vehicles() override {
        journal_ << "display marks the unlisted absent";
        real_.Mark_Absent_Vehicles();
    }

private:
    QStringList& journal_;
};

QStringList only(const QStringList& journal, const QString& prefix) {
    QStringList out;
    for (const QString& line : journal)
        if (line.startsWith(prefix)) out << line;
    return out;
}

class PanelView : public RFEngineTest {
protected:
    QStringList journal;
};

}  // namespace

// Two listed vehicles, K1 awake with its key and S2 keyless, heard through a whole cycle and
// into the next one: each cycle begins with the lists emptied; a vehicle heard is put in its
// list right after the display's notice, its list's reply total following. The vehicles in
// neither list are marked absent only after both were listed.
TEST_F(PanelView, TheScanListsEachVehicleHeardAfterTheDisplayWasTold) {
    use_fake_time();
    set_scan_times(60, 30);
    fleet().add_vehicle(vehicle("K1", 1));
    fleet().add_vehicle(vehicle("S2", 0));
    Vehicle_Page& page = RFShow().Listed_Page;
    page.Names = {"K1", "S2"};
    page.Statuses = {255, 255};
    page.Count = 2;
    Panel_Recorder panel(RF_Panel_Display(), journal);
    Display_Recorder display(RF_Display(), journal);
    const ports::Slot<RF_Panel_View_Port>::Override use_panel(RF_Panel_View_Slot(), panel);
    const ports::Slot<RF_Display_Port>::Override use_display(RF_Display_Slot(), display);

    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([&] { return journal.count("panel lists cleared") >= 2; }, 60000)) << journal.join(" | ").toStdString();
    RFControlsSetup().Stop_Current_RF_Activity();
    const std::string text = journal.join(" | ").toStdString();

    // The first cycle, from its start to the next one's.
    const qsizetype first = journal.indexOf("panel lists cleared");
    const qsizetype second = journal.indexOf("panel lists cleared", first + 1);
    ASSERT_GE(first, 0) << text;
    const QStringList cycle = journal.mid(first + 1, second - first - 1);
    for (const QString& vehicle : {QString("K1"), QString("S2")}) {
        const QString list = vehicle == "K1" ? "key" : "keyless";
        const qsizetype told = cycle.indexOf("display heard " + vehicle);
        ASSERT_GE(told, 0) << vehicle.toStdString() << ": " << text;
        EXPECT_EQ(cycle.value(told + 1), "panel " + list + " " + vehicle) << text;
        EXPECT_EQ(cycle.value(told + 2), "panel " + list + " total 1") << text;
        EXPECT_EQ(only(cycle, "panel " + list + " ").size(), 2) << "listed once, one reply: " << text;
    }
    const qsizetype absent = cycle.indexOf("display marks the unlisted absent");
    ASSERT_GE(absent, 0) << text;
    EXPECT_GT(absent, cycle.indexOf("panel key K1")) << text;
    EXPECT_GT(absent, cycle.indexOf("panel keyless S2")) << text;
    EXPECT_EQ(page.Statuses.value(0), 1) << "K1 was listed: not absent";
    EXPECT_EQ(page.Statuses.value(1), 0) << "S2 was listed: not absent";
}

// The link's vehicle is the engine's own: renamed while a view that shows nothing stands in
// for the panel (no label holds the number), the link still moves from the number it opened
// with to the new one, and a link closed forgets it. The link opens once the vehicle answered
// its check, however late within the latest a reply is taken.
TEST_F(PanelView, TheLinkFollowsARenameByTheNumberItShowed) {
    class Silent_View final : public RF_Panel_View_Port {
    public:
        explicit Silent_View(QStringList& journal) : journal_(journal) {}
        void Show_Activity_Active(RF_Activity, bool) override {}
        void Show_Activity_Running(RF_Activity, bool) override {}
        void Show_Vehicle_Link_Open(const QString& vehicle) override { journal_ << "link open " + vehicle; }
        void Show_Vehicle_Link_Closed() override { journal_ << "link closed"; }
        void Show_Scan_Elapsed(const QString&) override {}
        void Clear_Vehicle_Lists() override {}
        bool Show_Vehicle_Heard(RF_Vehicle_List, const QString&, int) override { return true; }
        void Show_Reply_Total(RF_Vehicle_List, int) override {}
        QString Selected_Vehicle(RF_Vehicle_List list) const override { return list == RF_Vehicle_List::Key ? "12" : ""; }
        void Select_Vehicle(RF_Vehicle_List, const QString&) override {}
        void Show_Vehicle_Renamed(const QString& old_number, const QString& new_number) override {
            journal_ << "renamed " + old_number + " " + new_number;
        }
        void Offer_Signal_Devices(int, bool) override {}
        QString Chosen_Signal_Device() const override { return {}; }
        void Show_Signal_Level(int, const QString&) override {}
        void Show_Idle_Counters(const std::array<QString, 6>&) override {}
        void Clear_Idle_Counters() override {}
        void Show_Idle_Counter_Names(const std::array<QString, 6>&) override {}
        void Show_Master_PAN(bool, int) override {}
        void Clear_Master_PAN() override {}
        void Show_Repeater_Lamp(int, int) override {}
        std::optional<QString> Scan_Time_Text(RF_Scan_Time, RF_Time_Part) const override { return std::nullopt; }
        void Show_Scan_Time_Text(RF_Scan_Time, RF_Time_Part, const QString&) override {}
        bool Reactivate_Scan_Ticked() const override { return false; }
        bool Vehicle_In_Lists(const QString&) const override { return false; }
        void Show_Repeaters(int16_t) override {}
        void Remove_Repeaters(int16_t) override {}
        void Show_Activity_Captions() override {}
        bool Scan_Page_Shown() const override { return true; }

    private:
        QStringList& journal_;
    };
    fleet().add_vehicle(vehicle("12"));
    fleet().add_vehicle(vehicle("55"));
    ASSERT_TRUE(RFControlsSetup().Wakeing_Up_RF_Device("12"));
    Silent_View view(journal);
    const ports::Slot<RF_Panel_View_Port>::Override use(RF_Panel_View_Slot(), view);

    // The link opens on the vehicle's answer to its check, not on a time-out: the answer comes
    // later than its time-out here, as a busy machine's does, and names the vehicle asked.
    sim().set_command_latency_ms("RFSR12", 1.5 * clsCommunicationProcess::Reply_Timeout("RFSR12"), 1);
    ASSERT_EQ(RFControlsSetup().Activating_RF_Communication(), 0);
    // The link's status loop starts from the window loop only while connected: kept out.
    Program_State.Connected = vb::False;
    QCoreApplication::processEvents();
    Program_State.Connected = vb::True;
    ASSERT_EQ(RF_Vehicle_Link.Connected, vb::True);
    RFControlsSetup().Changing_Vehicle_Number_Alarm("NSER55");
    Program_State.Connected = vb::False;
    QCoreApplication::processEvents();
    Program_State.Connected = vb::True;
    EXPECT_EQ(RF_Vehicle_Link.Connected, vb::True);
    // The rename stops the link first: the number it had is the one the engine kept.
    EXPECT_EQ(journal.join(" | "), "link open 12 | link closed | renamed 12 55 | link open 55");
    RFControlsSetup().Close_RF_Communication();
    EXPECT_EQ(journal.value(4), "link closed");
}
