// The RF display window's side of the engine's display port: the window (frmRFShow) with its
// status bars, scan watchdog and repeater lamps, and its vehicle page (clsRFShow).
#include "rf/rf_display_port_impl.h"

#include "rf/clsRFShow.h"
#include "rf/frmRFShow.h"
#include "rf/frmRFShow_lamps.h"
#include "rf/modRFProcess_visualisation.h"

namespace {

// Writes one panel text, or drops it when the display is not loaded or lacks that bar or panel. A
// dropped text is not kept for later: a display loaded afterwards shows it only when it is sent
// again.
void set_panel(int bar, int panel, const QString& text) {
    if (!forms::instance_exists<frmRFShow>()) return;
    frmRFShow& f = frmRFShow_();
    if (!f.is_loaded() || !f.staRFShow.exists(bar)) return;
    forms::StatusBar& s = f.staRFShow(bar);
    if (panel >= 1 && panel <= s.PanelCount()) s.Panels(panel).setText(text);
}

// Adapter without data of its own: the deferral and pending flags belong to the vehicle page, so
// code that uses the page directly sees the same values as the engine does through the port.
class RF_Display_Services final : public RF_Display_Port {
public:
    void Show_Scan_Status_Message(int index) override { set_panel(1, 1, modRFProcess::RF_Scan_Status_Message(index)); }
    void Show_Elapsed(const QString& text) override { set_panel(1, 4, text); }
    void Show_Source_Program_Status() override { modRFProcess::Show_Source_Program_Status(); }
    void Show_Scan_Times() override { modRFShow::Show_Scan_Times(); }

    // The call alone makes the window when there is none; the returned reference is not needed.
    void Create_Window() override { (void)frmRFShow_(); }
    void Enable_Scan_Watchdog(bool on) override {
        // Switching the watchdog must not create the window. A request that comes before the
        // window is loaded is lost, not remembered.
        if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded()) frmRFShow_().tmrMonitoring->setEnabled(on);
    }
    void Set_Repeater_Lamp(int element, int state) override { RFShow_Lamps::Set_Repeater_Lamp(element, state); }
    void Setup_Slave_PAN_Controls_on_RFShow_Form(int16_t n) override { RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(n); }
    void Remove_Slave_PAN_Controls(int16_t n) override { RFShow_Lamps::Remove_Slave_PAN_Controls(n); }
    void Show_Network_Folder_Name() override { modRFProcess::Show_Network_Folder_Name(); }

    void Tranfert_Vehicle_Number_nd_Status_V1(const QString& vehNam, uint8_t& vehSta) override {
        RFShow().Tranfert_Vehicle_Number_nd_Status_V1(vehNam, vehSta);
    }
    void Reset_Vehicle_Status() override { RFShow().Reset_Vehicle_Status(); }
    void Update_Vehicles_Status() override { RFShow().Update_Vehicles_Status(); }
    QString Vehicles_List_To_Rescan(int16_t& nVehs) override { return RFShow().Vehicles_List_To_Rescan(nVehs); }
    void Rename_Vehicle_Number(const QString& oldName, const QString& NewName) override {
        RFShow().Rename_Vehicle_Number(oldName, NewName);
    }
    void Clear_Scanned_Vehicles_Number() override { RFShow().Clear_Scanned_Vehicles_Number(); }

    // Sets the flag and nothing more: switching it off here does not write a list that is already
    // pending.
    void Defer_Status_List_Saves(bool on) override { RFShow().Defer_Status_List_Saves = on; }
    bool Status_List_Save_Pending() override { return RFShow().Status_List_Save_Pending; }
    void Write_Status_List() override {
        clsRFShow& page = RFShow();
        // The page would merely mark the list pending while deferral is on, so it is lifted for
        // this one save and then put back. During a deferred step the flag goes true, false, true,
        // and later changes are deferred again.
        const bool deferred = page.Defer_Status_List_Saves;
        page.Defer_Status_List_Saves = false;
        page.Save_Vehicle_Status_List(1);
        page.Defer_Status_List_Saves = deferred;
    }
    // Clears the mark only; the vehicles on the page stay as they are.
    void Drop_Pending_Status_List() override { RFShow().Status_List_Save_Pending = false; }
};

}  // namespace

// The object is built on the first call and is the same one on every later call, so a registered
// reference stays valid while the program runs.
RF_Display_Port& RF_Display_Window() {
    static RF_Display_Services port;
    return port;
}
