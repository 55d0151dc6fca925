#pragma once
// Behaviour of the configuration window's tabs and option frames (clscFormProcess, global
// cFormProcess()).
#include "link/line_hand_over.h"
#include "platform/runtime/vb.h"

#include <array>
#include <functional>
#include <initializer_list>

namespace forms {
class Control;
}
struct Description_Table;

class clscFormProcess {
public:
    // Enables or disables the idle-time frame, its six rows and the reset-all button.
    void Activate_Idle_Time_Show(vb::Integer enabled);
    // The key dependence box: the keyless climate rows shown, enabled and captioned with it;
    // without it they are cleared and hidden, and the heating mode's rule runs again.
    void Analyze_Climate_Keyless_Mode();
    // Shows or hides the second idle delay (its separator, unit and two boxes).
    void check_Enabling_Second_Delay(vb::Integer show);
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
    // Every option frame of the auxiliary tab hidden, nothing stored; the owners are cleared,
    // since the frames no longer hold the settings of the record just shown.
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

    // ---- Start and auxiliary output selections (clscFormProcess_rules_outputs.cpp) -----------
    // The start-enable box: the start page and the autonomous-mode label follow it; cleared, the
    // start-dependent functions are taken off the outputs.
    void Analyze_Start_Config_Selection();
    // The start output list: an output that serves to start cannot have an auxiliary function
    // (message 34); its function list is then masked by fraNone2.
    void Analyze_Start_Output_Selection();
    // Masks (MaskEN True) or unmasks the function list of main output aOiD with fraNone2.
    void Masking_cboOut(vb::Integer aOiD, vb::Integer MaskEN);
    // A function chosen for main output aOiD (0..3): refused for the start output (35), ALARM and
    // CLIMATE need the start box (40), BYPASS too (48); otherwise its option frame changes hands.
    void Analyzing_Auxiliary_Ouputs_Selection(vb::Integer aOiD);
    // A function chosen for extended output e (0, 1).
    void Analyzing_Extended_Auxiliary_Ouputs_Selection(vb::Integer e);
    // Every visible option frame hidden and stored for its owner.
    void Hide_Optional_Auxiliary_Frames();
    // The main output analysed last.
    vb::Integer Current_Aux_Output = 0;

    // ---- Relay roles, relay selection, multiplex (clscFormProcess_rules_relays.cpp) ----------
    void Analyzing_Relay_Selection(vb::Byte RelNo);
    void Analyzing_asAccessory_Selection(vb::Byte RelNo);
    void Analyzing_asStart_Selection(vb::Byte RelNo);
    // cboDevice: a single relay (independence mode) is confirmed once with message 37.
    void Analyze_cboDevice_Selection();
    // chkEnable: multiplex starting needs the start box (40) and two confirmations (45, 46).
    void Enabling_Multiplex_Config();
    // The value of two equal resistors of vRes ohms in parallel as the multiplex steps hold it.
    vb::Integer Update_Resistor_Value_In_Parallel(vb::Integer vRes);
    // True once the user has accepted the independence mode; False again with "ALL".
    vb::Boolean Independence_Confirmed = vb::False;

    // ---- Start-output conflict, climate and alarm options (clscFormProcess_rules_climate.cpp)
    // The start configuration switched off: ALARM and BYPASS outputs become NONE (message 51
    // once); the auxiliary block is stored and, with a link, sent. Nothing while a record is
    // being shown.
    void Release_Start_Dependent_Outputs();
    // Multiplex starting on: relays 3 and 4 active, free of other roles and locked.
    void Set_Multiplex_Relays(vb::Boolean on);
    void Enable_Climate_Row(vb::Integer row, vb::Boolean enabled);
    void Analyzing_Climate_Mode_Selection(vb::Integer row);
    void Analyzing_Climate_Trigger_Mode(vb::Integer row);
    // Without key dependence the keyless rows mirror the key-on rows.
    void Check_To_Copy_Climate_Controls(vb::Integer row);
    void Copy_Climate_Row(vb::Integer source, vb::Integer target);
    void Analyzing_Climate_Heating_Mode(vb::Integer mode);
    void Enable_Climate_Rows(vb::Boolean keyless);
    void Lock_Unselected_Climate_Rows();
    void Show_Keyless_Climate_Rows(vb::Boolean visible);
    // "Climate (OUT1)" renumbered for output index n.
    void Number_Climate_Frame_Caption(vb::Integer n);
    void Enable_Output_Combos();
    // The alarm's battery level box only in the low-voltage mode.
    void Analyzing_Alarm_Battery_Level_Checking();

    // ---- Tab pages, RF application view, scrolling, brake application (clscFormProcess_pages.cpp)
    // Empties the tab strip, then shows and places over it the frames of the selected tab
    // (curTabConfig); the transfer buttons are hidden on the wireless tab (6). RF edition,
    // connected without a relayed vehicle: the wireless tab keeps the serial line for RF
    // commands, any other tab gives it back to the module status loop (which runs inside this
    // call). Does nothing on the partner screen or while the program closes.
    void Analyze_Config_Selection();
    // The tab analysis without the hand-over of the serial line: the selected tab's frames only.
    // False when it did nothing (the partner screen, the program closing).
    bool Place_Selected_Tab();
    // The screen shown changed (a page, the charger screen, the window shown or hidden): the
    // serial line goes to the user it gives it to (link/line_hand_over.h): a parameter page
    // or the charger screen its live readings, the wireless tab and the RF display the RF
    // activity. Nothing waits but a scan started now (`start` Now), whose code it returns.
    int16_t Hand_Over_Line(line_hand_over::Scan_Start start = line_hand_over::Scan_Start::As_Watchdog);
    // Hides every page frame of the tab strip, the transfer buttons, the run-time option frames
    // and the RF panel's frames; stores nothing.
    void Hide_All_Config_Frames();
    // rf True: the RF menu and its separator shown. rf False: both hidden and the wireless tab
    // removed; the quick edition also removes the multiplex tab. The file transfer entry is
    // hidden in every edition, the View menu shown in the quick edition only.
    void Update_RF_Application_View(vb::Integer rf);
    // Records the standard screen's panel tops, window height and content bottom as the origin
    // from which the scroll bar moves the panels.
    void Update_STD_Scroll_Origin();
    // Where a page's first frame starts (twips): where the full view's general page, the
    // tallest column, starts when centred on the tab strip.
    double Page_Top() const;
    // Moves a column laid out on the page (its first member on top) up so that it starts at the
    // page's top, when it starts lower.
    void Lift_To_Page_Top(std::initializer_list<forms::Control*> column);
    // Moves the five panels up by the scroll bar's value and lays the current tab out again; the
    // status bars stay at the window's bottom, the page moving under them.
    void Arrange_All_Controls();
    // The standard screen scrolled (never back) as far as the page's buttons need to show above
    // the status bars, when the window is too short for the whole page.
    void Keep_Page_Buttons_In_View();
    // The brake application frame and its input list are shown for brake output entry 1 only.
    void Brake_Application_Selection(vb::Integer entry);
    // fraNone, laid over the start conditions, catches the clicks on them only while
    // fraStartConfig is disabled: run after enabling or disabling fraStartConfig.
    void Update_Start_Cover();
    // Re-shows, after the outputs page is placed, the option frame of the output analysed last
    // (outside the window's filling), once the window's rule events are bound
    // (Output_Reanalysis_Bound); before that the page is only placed.
    void Auxiliary_Output_Reanalysis();
    bool Output_Reanalysis_Bound = false;

    // Tops (twips) of the standard screen's scrolling panels.
    struct STD_Frame_Tops {
        float Info = 0, SystemError = 0, Version = 0, TabConfig = 0, AllReading = 0;
    };

private:
    void Place_General_Tab();
    void Place_Idle_Tab();
    void Place_Start_Tab();
    void Place_Auxiliary_Tab();
    void Place_Multiplex_Tab();
    void Place_Wireless_Tab();
    // cmdDownload under `above`, right edges aligned (gap 150); cmdUpload 200 left of it.
    void Place_Page_Buttons(forms::Control& above);

    // The compact view's help panel with the page's table in the current language.
    void Show_Help_Panel(const Description_Table& french_table, const Description_Table& english_table,
                         forms::Control& width_of);
    // A first origin while the class starts; the content bottom then starts at the window height.
    void Init_Scroll_Origin();
    void Set_STD_Frame_Tops(const STD_Frame_Tops& tops);

    STD_Frame_Tops STD_Scroll_Origin;
    float Scroll_Content_Bottom = 0;  // reading panel bottom + 1500 when the origin was recorded
    float Scroll_Window_Height = 0;   // the window's height then
    int Arranging = 0;                // the page laid out again because the user scrolled it

    // ---- Read accessors and inline members (of the sections above) -------------------------
public:
    const STD_Frame_Tops& Scroll_Origin() const { return STD_Scroll_Origin; }
private:
    STD_Frame_Tops Get_STD_Frame_Tops() const;
    STD_Frame_Tops Offset_STD_Frame_Tops(float offset) const;
    float Scroll_Step() const;
};

clscFormProcess& cFormProcess();
void Release_cFormProcess();
