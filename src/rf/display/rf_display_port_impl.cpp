// The RF display window's side of the engine's display port: the window (frmRFShow) with its
// status bars, scan watchdog and repeater lamps, and its vehicle page (clsRFShow).
#include "rf/display/rf_display_port_impl.h"

#include "rf/display/clsRFShow.h"
#include "rf/display/frmRFShow.h"
#include "rf/display/frmRFShow_lamps.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/display/rf_captions.h"

namespace {

// The text is shown only while the window is loaded: without a loaded instance the call does
// nothing, and the text is not kept here for a later load.
void set_panel(int bar, int panel, const QString& text) {
    if (frmRFShow* f = forms::loaded_instance<frmRFShow>()) f->Set_Panel_Text(bar, panel, text);
}

// Holds no state of its own and forwards each call at once. Scan state, link and elapsed time go
// through set_panel to status bar 1; the vehicle calls go to the page behind RFShow(), with no
// test here that the window is loaded.
class RF_Display_Services final : public RF_Display_Port {
public:
    void Show_Scan_Status(int state) override { set_panel(1, 1, modRFProcess::RF_Scan_Status_Message(state)); }
    void Show_Vehicle_Link(const QString& vehicle) override {
        // The link text and the scan state share panel 1, so the later call replaces the earlier
        // one. An empty vehicle means no link and shows state 0, the stop text.
        set_panel(1, 1, vehicle.isEmpty() ? modRFProcess::RF_Scan_Status_Message(0) : modRFProcess::Scan_Stopped_For_Link(vehicle));
    }
    void Show_Elapsed(const QString& text) override { set_panel(1, 4, text); }
    void Show_Publishing_State() override { modRFProcess::Show_Source_Program_Status(); }
    void Show_Scan_Times() override { modRFShow::Show_Scan_Times(); }

    void Make_Display() override { (void)frmRFShow_(); }
    void Enable_Scan_Watchdog(bool on) override {
        // Existence is tested before frmRFShow_() is called, so that switching the watchdog does
        // not bring the window into being; with no loaded display the request is dropped.
        if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().tmrMonitoring->setEnabled(on);
    }
    void Show_Repeater_State(int element, int state) override { RFShow_Lamps::Set_Repeater_Lamp(element, state); }

    bool Vehicle_Listed(const QString& vehicle) override { return RFShow().Lists_Vehicle(vehicle); }
    void Vehicle_Heard(const QString& vehicle, uint8_t status, bool joins) override {
        RFShow().Tranfert_Vehicle_Number_nd_Status_V1(vehicle, status, joins);
    }
    void Mark_All_Vehicles_Absent() override { RFShow().Reset_Vehicle_Status(); }
    void Mark_Absent_Vehicles() override { RFShow().Update_Vehicles_Status(); }
    QString Absent_Vehicles(int16_t& count) override { return RFShow().Vehicles_List_To_Rescan(count); }
    void Rename_Vehicle(const QString& old_number, const QString& new_number) override {
        RFShow().Rename_Vehicle_Number(old_number, new_number);
    }
    void Start_Cycle_Count() override { RFShow().Clear_Scanned_Vehicles_Number(); }

    void Write_Status_List() override { RFShow().Save_Vehicle_Status_List(1); }
};

}  // namespace

RF_Display_Port& RF_Display_Window() {
    static RF_Display_Services port;
    return port;
}
