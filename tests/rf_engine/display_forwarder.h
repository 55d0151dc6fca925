/*
 * Passes each display call straight on to another port held by reference, with the same arguments
 * and the same result, and keeps no state of its own.
 */
#pragma once
// A display port that hands every entry to the display as registered: a test's recorder derives
// from it and overrides only the entries it looks at.
#include "rf/engine/rf_display_port.h"

#include <QString>
#include <cstdint>

class Display_Forwarder : public RF_Display_Port {
public:
    // Takes no ownership, so the wrapped port must outlive this object. It must not lead back to
    // this forwarder, or a call would recurse without end.
    explicit Display_Forwarder(RF_Display_Port& real) : real_(real) {}

    void Show_Scan_Status(int state) override { real_.Show_Scan_Status(state); }
    void Show_Vehicle_Link(const QString& vehicle) override { real_.Show_Vehicle_Link(vehicle); }
    void Show_Elapsed(const QString& text) override { real_.Show_Elapsed(text); }
    void Show_Publishing_State() override { real_.Show_Publishing_State(); }
    void Show_Scan_Times() override { real_.Show_Scan_Times(); }
    void Make_Display() override { real_.Make_Display(); }
    void Enable_Scan_Watchdog(bool on) override { real_.Enable_Scan_Watchdog(on); }
    void Show_Repeater_State(int element, int state) override { real_.Show_Repeater_State(element, state); }
    bool Vehicle_Listed(const QString& vehicle) override { return real_.Vehicle_Listed(vehicle); }
    void Vehicle_Heard(const QString& vehicle, uint8_t status, bool joins) override {
        real_.Vehicle_Heard(vehicle, status, joins);
    }
    void Mark_All_Vehicles_Absent() override { real_.Mark_All_Vehicles_Absent(); }
    void Mark_Absent_Vehicles() override { real_.Mark_Absent_Vehicles(); }
    // The caller's own count variable goes through by reference, so whatever the wrapped port
    // writes there reaches the caller.
    QString Absent_Vehicles(int16_t& count) override { return real_.Absent_Vehicles(count); }
    void Rename_Vehicle(const QString& old_number, const QString& new_number) override {
        real_.Rename_Vehicle(old_number, new_number);
    }
    void Start_Cycle_Count() override { real_.Start_Cycle_Count(); }
    void Write_Status_List() override { real_.Write_Status_List(); }

protected:
    // Open to derived classes because an override replaces the forwarding: one that records a call
    // must still call real_ itself, or the wrapped display never gets it.
    RF_Display_Port& real_;
};
