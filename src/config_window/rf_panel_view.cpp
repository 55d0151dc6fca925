// The RF activities' view on the configuration window (rf/engine/rf_panel_view_port.h): the
// RF panel of the wireless tab, its vehicle lists and their counts, the link's state, the
// activity commands, the signal strength, the idle counters, the PAN indicators and the scan
// time boxes. Each entry shows on the panel's controls that exist and passes over the others
// (the editions without RF remove the panel).
#include "config_window/config_window_ports.h"
#include "config/program_records.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/runtime/vb.h"
#include "config_window/rf_panel.h"
#include "rf/engine/rf_panel_view_port.h"
#include "texts/clsLanguageProcess.h"

#include <initializer_list>

namespace {

using forms::Control;
using forms::ListControl;
using RFPanel::Panel_Controls;

// The set is asked for at each use and no control pointer is kept between calls. A member may be
// null, so code that dereferences one tests it first.
const Panel_Controls& panel() { return RFPanel::Controls(); }

// A dynamic_cast of null gives null, so an absent control and a control that is no list come out
// the same, and one null test covers both.
ListControl* list_of(Control* c) { return dynamic_cast<ListControl*>(c); }

ListControl* vehicle_list(RF_Vehicle_List list) {
    return list_of(list == RF_Vehicle_List::Key ? panel().lstVehicles : panel().lstSleepVehicles);
}

Control* count_label(RF_Vehicle_List list) { return list == RF_Vehicle_List::Key ? panel().lblListCount : panel().lblListCount2; }

Control* total_label(RF_Vehicle_List list) { return list == RF_Vehicle_List::Key ? panel().lblListCountTot : panel().lblListCount2Tot; }

// A value outside the four activities falls out of the switch to nullptr, which callers must
// handle just like a command that was removed from the panel.
Control* command_of(RF_Activity activity) {
    switch (activity) {
    case RF_Activity::Vehicle_Link: return panel().cmdConnectRF;
    case RF_Activity::Wakeup_Scan: return panel().cmdWakeupScan;
    case RF_Activity::Idle_Read: return panel().cmdDoScan;
    case RF_Activity::Signal_Poll: return panel().cmdGetSignal;
    }
    return nullptr;
}

// The caption of an activity's command: what a click does now.
QString command_caption(RF_Activity activity, bool running) {
    switch (activity) {
    case RF_Activity::Vehicle_Link: return running ? LanguageProcess().DisconnectCaption : LanguageProcess().ConnectCaption;
    case RF_Activity::Wakeup_Scan: return RFPanel::RF_Caption(running ? "RFStopWakeupScan" : "RFDoWakeupScan");
    case RF_Activity::Idle_Read: return RFPanel::RF_Caption(running ? "RFStopScan" : "RFDoScan");
    case RF_Activity::Signal_Poll: return RFPanel::RF_Caption(running ? "RFStopGetSignal" : "RFGetSignal");
    }
    return {};
}

// Set_Caption is handed the pointer untested, whereas setFontBold is called through it and so
// needs the test. The colour is left alone here; Show_Activity_Active is what changes it.
void show_running(RF_Activity activity, bool running) {
    Control* command = command_of(activity);
    RFPanel::Set_Caption(command, command_caption(activity, running));
    if (command) command->setFontBold(running);
}

// The selected entry of a list, trimmed; "" when none.
QString selected_entry(ListControl* l) {
    // The tests run in this order because the pointer must be known good before the list is asked,
    // and an index below 0 means no entry is selected, which List must not be given.
    if (!l || l->ListCount() == 0 || l->ListIndex() < 0) return {};
    return vb::Trim(l->List(l->ListIndex()));
}

// The scan time boxes: element 1 of a pair holds the minutes, element 0 the seconds.
Control* scan_time_box(RF_Scan_Time time, RF_Time_Part part) {
    const bool minutes = part == RF_Time_Part::Minutes;
    if (time == RF_Scan_Time::Period) return minutes ? panel().txtRFScanPeriod1 : panel().txtRFScanPeriod0;
    return minutes ? panel().txt0KeyDuration1 : panel().txt0KeyDuration0;
}

// The signal devices: the repeaters, the key list's vehicles and, when asked, the keyless list's.
void offer_signal_devices(int repeaters, bool with_keyless) {
    // The order built here (repeaters, key vehicles, keyless vehicles) is the one
    // offer_heard_vehicle computes positions from, so the two must change together. With 2
    // repeaters, key vehicles A and B and keyless C, the entries are PAN1, PAN2, A, B, C at
    // indexes 0 to 4.
    ListControl* combo = list_of(panel().cboSignalDevice);
    if (!combo) return;
    combo->Clear();
    for (int n = 1; n <= repeaters; ++n) combo->AddItem(QStringLiteral("PAN") + QString::number(n));
    if (ListControl* keyed = vehicle_list(RF_Vehicle_List::Key))
        for (int i = 0; i < keyed->ListCount(); ++i) combo->AddItem(keyed->List(i));
    if (!with_keyless) return;
    if (ListControl* keyless = vehicle_list(RF_Vehicle_List::Keyless))
        for (int i = 0; i < keyless->ListCount(); ++i) combo->AddItem(keyless->List(i));
}

// A vehicle just put at the end of `list`, offered among the signal devices. Rebuilding the
// device list for every vehicle heard costs a fleet of hundreds a pass over every entry per scan
// step: the new vehicle is put in its place instead, and the list is rebuilt whenever it does not
// hold what a rebuild would have given it.
void offer_heard_vehicle(ListControl* list, const QString& vehicle, int repeaters) {
    // Without all three lists, or with a `list` that is neither of the two vehicle lists, no
    // position can be worked out, so the full rebuild takes over and copes with whichever list is
    // absent.
    ListControl* combo = list_of(panel().cboSignalDevice);
    ListControl* keyed = vehicle_list(RF_Vehicle_List::Key);
    ListControl* keyless = vehicle_list(RF_Vehicle_List::Keyless);
    if (!combo || !keyed || !keyless || (list != keyed && list != keyless)) return offer_signal_devices(repeaters, true);
    // The vehicle is already in its own list when this runs, hence the subtractions of 1 below.
    // With 2 repeaters and key vehicles A, B and the new N, the place is 2 + 3 - 1 = 4, just
    // before the keyless ones. With key vehicles A, B and keyless C and the new N, it is 2 + 2 + 2
    // - 1 = 5, the end.
    const bool to_keyed = list == keyed;
    // Entries before the new vehicle's place, and the one expected just before and just after it.
    const int at = repeaters + keyed->ListCount() - (to_keyed ? 1 : 0) + (to_keyed ? 0 : keyless->ListCount() - 1);
    // Here `i` counts in the device list as it stands before the insertion, so the new vehicle has
    // to be stepped over. For a key vehicle the key part is one entry shorter than the list, and i
    // = at gives k = 0, the first keyless entry.
    auto expected = [&](int i) -> QString {
        if (i < repeaters) return QStringLiteral("PAN") + QString::number(i + 1);
        if (i < repeaters + keyed->ListCount() - (to_keyed ? 1 : 0)) return keyed->List(i - repeaters);
        const int k = i - repeaters - keyed->ListCount() + (to_keyed ? 1 : 0);
        return keyless->List(k);  // keyless entries before the new one (or after it, for a key vehicle)
    };
    // The device list should still be one entry short of the repeaters and both lists together.
    // Comparing the count and the two neighbours of the place keeps the cost the same for any list
    // length. A sorted combo picks its own order, so a computed index means nothing there and it
    // is rebuilt. At either end of the list there is no neighbour to compare, which the tests on
    // `at` allow for.
    const int total_before = repeaters + keyed->ListCount() + keyless->ListCount() - 1;
    const bool in_step = !combo->Sorted() && combo->ListCount() == total_before &&
                         (at == 0 || combo->List(at - 1) == expected(at - 1)) &&
                         (at >= total_before || combo->List(at) == expected(at));
    if (!in_step) return offer_signal_devices(repeaters, true);
    combo->AddItem(vehicle, at);
}

// Holds no state of its own: each call reads or sets the panel's controls directly, so what the
// lists show is also the record that the lookups and duplicate tests work from.
class RF_Panel_View_Services final : public RF_Panel_View_Port {
public:
    // Changes weight and colour but leaves the caption, while Show_Activity_Running changes
    // caption and weight but leaves the colour. An activity that needs all three changed takes
    // both calls.
    void Show_Activity_Active(RF_Activity activity, bool active) override {
        Control* command = command_of(activity);
        if (!command) return;
        command->setFontBold(active);
        command->setBackColor(active ? RFPanel::Active_Button_Color() : RFPanel::Normal_Button_Color());
    }
    void Show_Activity_Running(RF_Activity activity, bool running) override { show_running(activity, running); }
    // The vehicle, the link text and the command change together here and are reversed together in
    // Show_Vehicle_Link_Closed, so a control added to one belongs in the other too.
    void Show_Vehicle_Link_Open(const QString& vehicle) override {
        RFPanel::Set_Caption(panel().lblRFConnectVeh, vehicle);
        RFPanel::Set_Caption(panel().lblRFConnected, LanguageProcess().ConnectString);
        show_running(RF_Activity::Vehicle_Link, true);
    }
    void Show_Vehicle_Link_Closed() override {
        RFPanel::Set_Caption(panel().lblRFConnectVeh, QString());
        RFPanel::Set_Caption(panel().lblRFConnected, LanguageProcess().DisconnectString);
        show_running(RF_Activity::Vehicle_Link, false);
    }
    void Show_Scan_Elapsed(const QString& text) override { RFPanel::Set_Caption(panel().lblElapsed, text); }

    // The signal device list is not cleared here. If it still holds 2 repeaters and 5 vehicles
    // when the next vehicle is heard, offer_heard_vehicle expects 2 entries, finds 7 and rebuilds
    // it.
    void Clear_Vehicle_Lists() override {
        for (RF_Vehicle_List list : {RF_Vehicle_List::Key, RF_Vehicle_List::Keyless})
            if (ListControl* l = vehicle_list(list)) l->Clear();
        for (Control* l : {panel().lblListCount, panel().lblListCount2, panel().lblListCountTot, panel().lblListCount2Tot})
            RFPanel::Set_Caption(l, QStringLiteral("0"));
    }
    // Returns true just when the vehicle was added; a missing list and a vehicle already listed
    // both give false. The search covers the one list named, so a vehicle may stand in both lists.
    bool Show_Vehicle_Heard(RF_Vehicle_List list, const QString& vehicle, int repeaters) override {
        ListControl* l = vehicle_list(list);
        if (!l) return false;
        const QString wanted = vb::Trim(vehicle);
        for (int i = 0; i < l->ListCount(); ++i)
            if (vb::Trim(l->List(i)) == wanted) return false;
        // The entry goes in as received, untrimmed, which is why the comparisons in this class
        // trim what they read back. The add must come before the count label and
        // offer_heard_vehicle, since both rely on a list that already holds the vehicle.
        l->AddItem(vehicle);
        RFPanel::Set_Caption(count_label(list), vb::Str(l->ListCount()));
        offer_heard_vehicle(l, vehicle, repeaters);
        return true;
    }
    void Show_Reply_Total(RF_Vehicle_List list, int total) override { RFPanel::Set_Caption(total_label(list), vb::Str(total)); }
    QString Selected_Vehicle(RF_Vehicle_List list) const override { return selected_entry(vehicle_list(list)); }
    // The first matching entry is selected. When none matches, the selection stays as it was, so a
    // caller cannot take the call as proof that the vehicle is now selected.
    void Select_Vehicle(RF_Vehicle_List list, const QString& vehicle) override {
        ListControl* l = vehicle_list(list);
        if (!l) return;
        const QString wanted = vb::Trim(vehicle);
        for (int i = 0; i < l->ListCount(); ++i)
            if (vb::Trim(l->List(i)) == wanted) return l->setListIndex(i);
    }
    void Show_Vehicle_Renamed(const QString& old_number, const QString& new_number) override {
        // Trims the list entry but not the number it is compared with, so both numbers must arrive
        // without surrounding spaces to match.
        auto same = [](const QString& a, const QString& b) { return QString::compare(vb::Trim(a), b, Qt::CaseInsensitive) == 0; };
        for (Control* control : {panel().lstVehicles, panel().lstSleepVehicles, panel().cboSignalDevice}) {
            ListControl* list = list_of(control);
            if (!list) continue;
            int already = -1;
            for (int i = 0; i < list->ListCount(); ++i)
                if (same(list->List(i), new_number)) already = i;
            // Runs from the end so that RemoveItem shifts just entries that were already visited.
            for (int i = list->ListCount() - 1; i >= 0; --i) {
                if (!same(list->List(i), old_number)) continue;
                if (already < 0) {
                    // Once an entry has been renamed its index is kept in `already`, so a further
                    // entry with the old number nearer the top is removed instead of becoming a
                    // second copy.
                    list->setList(i, new_number);
                    already = i;
                    continue;
                }
                // The new number is listed already (heard since): one entry stays, selected when
                // the old one was.
                const bool selected = list->ListIndex() == i;
                list->RemoveItem(i);
                // Removing an entry above the kept one moves that one up. In the list A, B, C with
                // A renamed to C, `already` is 2; removing index 0 leaves C at index 1, and a
                // selection that was on A goes there.
                if (already > i) --already;
                if (selected) list->setListIndex(already);
            }
        }
        // A merge above can shorten a list, so both count labels are written again from the lists
        // themselves.
        for (RF_Vehicle_List list : {RF_Vehicle_List::Key, RF_Vehicle_List::Keyless})
            if (ListControl* l = vehicle_list(list)) RFPanel::Set_Caption(count_label(list), vb::Str(l->ListCount()));
    }

    void Offer_Signal_Devices(int repeaters, bool with_keyless) override { offer_signal_devices(repeaters, with_keyless); }
    // With nothing selected, the text in the combo's edit part is the answer, so a device can be
    // typed as well as picked. An empty list gives an empty string whatever was typed. Unlike
    // Selected_Vehicle, the result is not trimmed.
    QString Chosen_Signal_Device() const override {
        ListControl* combo = list_of(panel().cboSignalDevice);
        if (!combo || combo->ListCount() == 0) return {};
        return combo->ListIndex() >= 0 ? combo->List(combo->ListIndex()) : combo->Text();
    }
    void Show_Signal_Level(int value, const QString& percent) override {
        if (auto* bar = dynamic_cast<forms::ProgressBar*>(panel().prgSignal)) bar->setValue(value);
        RFPanel::Set_Caption(panel().lblSignal, percent);
    }

    // The loop is bounded by the six values, so lblRFIdleTimes must have at least as many
    // elements; the same holds for lblRFIdleName below.
    void Show_Idle_Counters(const std::array<QString, 6>& values) override {
        for (size_t i = 0; i < values.size(); ++i) RFPanel::Set_Caption(panel().lblRFIdleTimes[i], values[i]);
    }
    void Clear_Idle_Counters() override {
        for (Control* l : panel().lblRFIdleTimes) RFPanel::Set_Caption(l, QString());
    }
    void Show_Idle_Counter_Names(const std::array<QString, 6>& names) override {
        for (size_t i = 0; i < names.size(); ++i) RFPanel::Set_Caption(panel().lblRFIdleName[i], names[i]);
    }

    // The PAN box follows from the count: 3 ticks it and shows "3", 0 clears it and shows "0".
    // Clear_Master_PAN leaves the count label empty instead, which keeps no value apart from a
    // count of zero.
    void Show_Master_PAN(bool master, int pans) override {
        if (Control* c = panel().chkRFMasterPAN) c->setValue(master ? 1 : 0);
        if (Control* c = panel().chkRFPAN) c->setValue(pans > 0 ? 1 : 0);
        RFPanel::Set_Caption(panel().lblNumPANs, QString::number(pans));
    }
    void Clear_Master_PAN() override {
        if (Control* c = panel().chkRFMasterPAN) c->setValue(0);
        if (Control* c = panel().chkRFPAN) c->setValue(0);
        RFPanel::Set_Caption(panel().lblNumPANs, QString());
    }
    void Show_Repeater_Lamp(int element, int state) override { RFPanel::Set_Panel_Repeater_Lamp(element, state); }

    // An absent box gives nullopt and an empty box gives an empty string, so the caller can tell a
    // panel without scan times from a time left blank.
    std::optional<QString> Scan_Time_Text(RF_Scan_Time time, RF_Time_Part part) const override {
        Control* box = scan_time_box(time, part);
        if (!box) return std::nullopt;
        return RFPanel::Caption_Of(box);
    }
    void Show_Scan_Time_Text(RF_Scan_Time time, RF_Time_Part part, const QString& text) override {
        RFPanel::Set_Caption(scan_time_box(time, part), text);
    }
    bool Reactivate_Scan_Ticked() const override {
        const Control* c = panel().chkReactivateScan;
        return c && c->Value() == 1;
    }

    // A window that is not loaded or not visible counts as shown. Just a visible window can answer
    // false, when Priority_Mode is on or another tab than 6 is current.
    bool Scan_Page_Shown() const override {
        frmConfig* f = forms::loaded_instance<frmConfig>();
        if (!f || !f->Visible()) return true;
        return Program_State.Priority_Mode == vb::False && cFormProcess().curTabConfig == 6;
    }

    // Ignores case, unlike the duplicate test in Show_Vehicle_Heard: "ab12" is found here as
    // "AB12", yet would be added there as a new entry. `vehicle` itself is not trimmed and must
    // come without surrounding spaces.
    bool Vehicle_In_Lists(const QString& vehicle) const override {
        for (RF_Vehicle_List list : {RF_Vehicle_List::Key, RF_Vehicle_List::Keyless}) {
            ListControl* l = vehicle_list(list);
            if (!l) continue;
            for (int k = 0; k < l->ListCount(); ++k)
                if (QString::compare(vb::Trim(l->List(k)), vehicle, Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    }
    void Show_Repeaters(int16_t pans) override { RFPanel::Setup_Slave_PAN_Controls(pans); }
    void Remove_Repeaters(int16_t pans) override { RFPanel::Remove_Slave_PAN_Controls(pans); }
    void Show_Activity_Captions() override { RFPanel::Show_Activity_Captions(); }
};

}  // namespace

namespace config_window_ports {

// The object is built at the first call and lives until the program ends, so the reference may be
// kept, and every caller shares the same one.
RF_Panel_View_Port& RF_Panel_View() {
    static RF_Panel_View_Services port;
    return port;
}

}  // namespace config_window_ports
