#pragma once
// The RF display: the RF edition's main window. It shows the vehicle page above four status
// bars (0 headings and 1 values of the scanning program, 2 headings and 3 values of the
// visualisation mode), offers the fleet commands in its menus and runs the three RF timers:
// the 60 s scan watchdog tmrMonitoring and the two 2 s visualisation timers.
//
// Reached through frmRFShow_() (created on first use, loaded hidden on the first reference to
// a control). In the editions without RF the window exists, hidden and disabled, so that the
// shared start-up and exit code can reach its timers.
#include <QWidget>  // complete type for the forms headers
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"

class frmRFShow : public forms::Form {
public:
    frmRFShow();

    // Window state to restore from the notification area (normal or maximised).
    vb::Integer Saved_Window_State = forms::vbNormal;

    // Creates the menu elements made at run time, with their first states, and ticks the
    // start-with-the-session entry of the notification menu from the autostart entry.
    void Setup_RFShow_Menu();
    // Brings the window back from the notification area (its saved state, in front) and hides
    // the configuration window; then starts the wake-up scan when a module is connected and
    // no scan runs.
    void Restore_From_Tray();

    // ---- Handlers ----------------------------------------------------------------------------
    void mnuRFShow_Click(int Index);
    void mnuSysAction_Click(int Index);
    void tmrMonitoring_Timer();
    // Visualisation mode: the 2 s clock and monitor, the monitor menu, and the USB adapter
    // arriving (in the mode it stops the viewer's timers and enables Connect).
    void tmrSimulationClock_Timer();
    void tmrVehMonitor_Timer();
    void mnuSimAction_Click(int Index);
    void SysInfo1_DeviceArrival(const QString& device_name);

    // ---- Menus -------------------------------------------------------------------------------
    FORM_CONTROL_ARRAY(MenuItem, mnuRFShow);  // top level: 0 quit; 1..6 made at start-up
    FORM_CONTROL(MenuItem, mnuInternet);
    FORM_CONTROL_ARRAY(MenuItem, mnuNetLogin);
    FORM_CONTROL(MenuItem, mnuCompilation);
    FORM_CONTROL_ARRAY(MenuItem, mnuCompilFrom);
    FORM_CONTROL(MenuItem, mnuSorting);
    FORM_CONTROL_ARRAY(MenuItem, mnuSortMode);
    FORM_CONTROL(MenuItem, mnuSimulation);
    FORM_CONTROL_ARRAY(MenuItem, mnuSimAction);
    FORM_CONTROL(MenuItem, mnuVehProcess);     // pop-up only
    FORM_CONTROL(MenuItem, mnuVehDelete);
    FORM_CONTROL(MenuItem, mnuPopupSys);       // pop-up only: the notification menu
    FORM_CONTROL_ARRAY(MenuItem, mnuSysAction);  // 0 restore; 1 quit, 2 start-up made at start-up

    // ---- Status bars, lamps, timers --------------------------------------------------------
    FORM_CONTROL_ARRAY(StatusBar, staRFShow);  // 0..3, see above
    FORM_CONTROL(PictureBox, picNetFdrStat);
    FORM_CONTROL(Shape, shpNetFdr);            // network folder lamp
    FORM_CONTROL(Timer, tmrMonitoring);        // 60000 ms scan watchdog
    FORM_CONTROL(Timer, tmrSimulationClock);   // 2000 ms visualisation clock
    FORM_CONTROL(Timer, tmrVehMonitor);        // 2000 ms visualisation monitor
    FORM_CONTROL(CommonDialog, dlgCompile);

protected:
    void Form_Design() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
};

inline frmRFShow& frmRFShow_() { return forms::instance<frmRFShow>(); }
