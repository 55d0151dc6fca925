#pragma once
// Behaviour of the configuration window's tabs and option frames (clscFormProcess, global
// cFormProcess()).
#include "platform/runtime/vb.h"

class clscFormProcess {
public:
    // Enables or disables the idle-time frame, its six rows and the reset-all button.
    void Activate_Idle_Time_Show(vb::Integer enabled);
    // Climate modes 0 and 2 enabled; 1 and 3 only with the plus-keyless option (cleared
    // otherwise).
    void Analyze_Climate_Keyless_Mode();
    // Lays the window out for the selected tab: the transfer buttons are hidden on the wireless
    // tab (6). Connected without a linked vehicle, RF traffic is held; back on another tab
    // with the link up, the live status poll runs. Nothing in the partner mode or while closing.
    void Analyze_Config_Selection();
    // Shows or hides the second idle delay (its separator, unit and two boxes).
    void check_Enabling_Second_Delay(vb::Integer show);
    // rf True: the RF menu and its separator shown; the file transfer entry and the View menu
    // hidden. rf False: RF menu hidden and the wireless tab removed; the quick edition also
    // removes the multiplex tab and shows the View menu.
    void Update_RF_Application_View(vb::Integer rf);
};

clscFormProcess& cFormProcess();
void Release_cFormProcess();
