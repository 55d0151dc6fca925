#pragma once
// Behaviour of the configuration window's tabs and option frames (clscFormProcess, global
// cFormProcess()).
#include "platform/runtime/vb.h"

#include <array>

namespace forms {
class Control;
}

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

    // ---- Option frame bookkeeping ------------------------------------------------------------
    clscFormProcess();
    // Start values of the state below; climate rows: mode boxes enabled, their other boxes not.
    void Init_Form_Process_State();
    // A frame caption ending in "<digit>)" renumbered for output index n ("(OUT1)" -> "(OUT3)").
    void Number_Frame_Caption(forms::Control& frame, vb::Integer n);
    void Number_LED_Frame_Caption(vb::Integer n);
    void Number_PO_Frame_Caption(vb::Integer n);
    void Number_Alarm_Frame_Caption(vb::Integer n);
    void Number_FID_Frame_Caption(vb::Integer n);
    void Number_STP_Frame_Caption(vb::Integer n);
    void Number_Timer_Frame_Caption(vb::Integer n);
    // Closes the door-unlock pulse frame and keeps its settings for the frame's owner.
    void Save_And_Quit_Door_LockOut();
    // Every option frame of the auxiliary tab hidden and left without owner.
    void Hiding_Auxiliary_Options_Frames();

    vb::Byte curTabConfig = 1;
    vb::Byte lastTabConfig = 0;
    vb::Integer rfScanRunning = vb::False;
    float fraAllReading_Height_Std = 0;
    // Owners of the shared option frames: main output 0 to 3, extended 0 to 1; above, none.
    vb::Byte PO_Frame_Output = 4;
    vb::Byte Alarm_Frame_Output = 4;
    vb::Byte LED_Frame_Output = 4;
    vb::Byte Climate_Frame_Output = 4;
    vb::Byte FID_Frame_Output = 4;
    vb::Byte STP_Frame_Output = 4;
    vb::Byte Keyless_Frame_Output = 4;
    vb::Byte Timer_Frame_Output = 4;
    vb::Byte Pulse_Input_Frame_Output = 4;
    vb::Byte Pulse_IGN_Frame_Output = 4;
    vb::Byte Ext_Keyless_Frame_Output = 2;
    vb::Byte Ext_Boost_Frame_Output = 2;
    std::array<vb::Byte, 4> Last_Output_Function{22, 22, 22, 22};
    vb::Byte Climate_Heat_Mode = 3;
    vb::Byte Climate_Key_Dependence = 1;
};

clscFormProcess& cFormProcess();
void Release_cFormProcess();
