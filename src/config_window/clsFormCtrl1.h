#pragma once
// The configuration window's run-time controls and screens (clsFormCtrl1, global FormCtrl1()).
//
// Init_Application creates, once at start-up, every control that the window's form does not
// hold (the factory Create_Form_Controls, in a fixed order: a placement reads the controls
// placed before it), loads the extra elements of the form's control arrays and menu arrays,
// and gives the window its first layout. Each run-time control is held by the member named
// like it (the frame named "fraNonRPMInputt" by fraNonRPMInput, "fraVdrStartConfig" by
// fraVDNStartConfig); numbered families ("chkKlessStopInput0".."7") by private arrays. The
// window's control collection finds every one of them by its run-time name too.
#include "platform/runtime/vb.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace forms {
class CheckBox;
class ComboBox;
class CommandButton;
class Control;
class Frame;
class Label;
class OptionButton;
class Shape;
class TextBox;
}  // namespace forms
class frmConfig;
class frmRFShow;
struct Description_Table;

// Left, Top, Width and Height of a control (twips).
struct Control_Rect {
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

class clsFormCtrl1 {
public:
    // ---- Information panel -------------------------------------------------------------------
    forms::Label* lblVDNAntitheftStatus = nullptr;
    forms::Shape* shpVDNAntitheftStatus = nullptr;
    // ---- General page ------------------------------------------------------------------------
    forms::CheckBox* chkKeylessUseTime = nullptr;
    forms::CheckBox* chkAcquiMode = nullptr;
    forms::Label* lblANTVElapsedTitle = nullptr;
    forms::Label* lblAntivolDelay = nullptr;
    forms::TextBox* txtAntivolDelayHour = nullptr;
    forms::Label* lblTwoPoints = nullptr;
    forms::TextBox* txtAntivolDelayMinute = nullptr;
    forms::Label* lblAntivolDelayElapsed = nullptr;
    forms::Label* lblMultiplexRelays = nullptr;
    forms::Label* lblAsIGNREL = nullptr;
    forms::Label* lblEquipmentREL = nullptr;
    forms::CommandButton* cmdShowKlessStopInput = nullptr;
    forms::Frame* fraKlessStopInput = nullptr;
    forms::Label* lblKlessStopInput = nullptr;
    // ---- Help panel of the compact view ------------------------------------------------------
    forms::Frame* fraControlsInfo = nullptr;
    forms::Frame* fraInvisibleBox = nullptr;
    // ---- Idle page and reading panel ---------------------------------------------------------
    forms::Frame* fraNonRPMInput = nullptr;  // "fraNonRPMInputt"
    forms::ComboBox* cboNonRPMInput = nullptr;
    forms::CheckBox* chkNonRPMMomSwitch = nullptr;
    forms::Shape* shpNonRPMStat = nullptr;
    forms::Label* lblStopHint = nullptr;
    forms::CommandButton* cmdShowFIDInputs = nullptr;
    forms::CheckBox* chkPulseInpStart = nullptr;
    forms::CheckBox* chkPulseInpStop = nullptr;
    forms::Shape* shpKeylessSwitch = nullptr;
    forms::Frame* fraVDNIdlingReset = nullptr;
    forms::Label* lblEnginePulses = nullptr;
    // ---- Start page --------------------------------------------------------------------------
    forms::CheckBox* chkHoodInversion = nullptr;
    forms::CheckBox* chkAntiStartReset = nullptr;
    forms::Shape* shpHoodSignal = nullptr;
    forms::Frame* fraStartInput = nullptr;
    forms::ComboBox* cboStartInput = nullptr;
    forms::CheckBox* chkWithStartOffInput = nullptr;
    forms::ComboBox* cboStartOffInput = nullptr;
    forms::Frame* fraVDNStartConfig = nullptr;  // "fraVdrStartConfig"
    forms::Frame* fraACStarting = nullptr;
    forms::Frame* fraBATStarting = nullptr;
    forms::Label* lblVDNChargingTime = nullptr;
    forms::Label* lblVDNChargingStatus = nullptr;
    forms::Label* lblVDNCoolingStatus = nullptr;
    forms::Shape* shpVDNCoolingStatus = nullptr;
    forms::CheckBox* chkHotStartByText = nullptr;
    forms::CheckBox* chkVDNCoolingStart = nullptr;
    forms::Label* lblStartWithText = nullptr;
    forms::Label* lblColdStartCaption = nullptr;
    forms::Label* lblHotStartCaption = nullptr;
    forms::TextBox* txtColdStartText = nullptr;
    forms::TextBox* txtHotStartText = nullptr;
    forms::Label* lblloBATDelay = nullptr;
    forms::TextBox* txtloBATDelay = nullptr;
    forms::Label* lblStartTemp = nullptr;
    forms::TextBox* txtVDNStopTin = nullptr;
    forms::CheckBox* chkQuickStart = nullptr;
    // ---- Auxiliary page ----------------------------------------------------------------------
    forms::Frame* fraClimStart = nullptr;
    forms::Label* lblClimTCold = nullptr;
    forms::TextBox* txtClimTCold = nullptr;
    forms::TextBox* txtClimTminPlus = nullptr;
    forms::Label* lblClimTHot = nullptr;
    forms::TextBox* txtClimTHot = nullptr;
    forms::TextBox* txtClimTMaxMinus = nullptr;
    forms::CheckBox* chkClimUseText = nullptr;
    forms::Label* lblClimVreadDisablingTime = nullptr;
    forms::TextBox* txtClimVreadDisablingTime = nullptr;
    forms::CommandButton* cmdShowBrakeFrame = nullptr;
    forms::Frame* fraBRAKEOutput = nullptr;
    forms::ComboBox* cboBRAKEOutput = nullptr;
    forms::Shape* shpBRAKEOutput = nullptr;
    forms::Frame* fraBRAKEApp = nullptr;
    forms::ComboBox* cboBRAKEInput = nullptr;
    // ---- Option frames of output OUT1 --------------------------------------------------------
    forms::Frame* fraFIDDelay = nullptr;
    forms::Label* lblFIDDelay = nullptr;
    forms::TextBox* txtFIDDelay = nullptr;
    forms::Frame* fraSTPDelay = nullptr;
    forms::Label* lblSTPDelay = nullptr;
    forms::TextBox* txtSTPDelay = nullptr;
    forms::Frame* fraKeylessAntivol = nullptr;
    forms::Frame* fraKeylessConf = nullptr;
    forms::CheckBox* chkKeylessBlinking = nullptr;
    forms::CheckBox* chkKeylessOption0 = nullptr;
    forms::CheckBox* chkKeylessOption1 = nullptr;
    forms::Frame* fraSTPULSE = nullptr;
    forms::ComboBox* cboSTPUSEInput = nullptr;
    forms::Frame* fraPulseKlessIGN = nullptr;
    forms::OptionButton* optKlessIGNActiveMode0 = nullptr;
    forms::OptionButton* optKlessIGNActiveMode1 = nullptr;
    forms::Label* lblPulseKlessIGNDelay = nullptr;
    forms::TextBox* txtPulseKlessIGNDelay = nullptr;
    forms::Frame* fraRelayBoost = nullptr;
    forms::Label* lblRelayBoostDelay = nullptr;
    forms::TextBox* txtRelayBoostDelay = nullptr;
    // ---- Fast-idling inputs, advanced anti-theft, deactivation timer ------------------------
    forms::Frame* fraFIDInputs = nullptr;
    forms::Label* lblFIDInputs = nullptr;
    forms::CommandButton* cmdAntivolAdvanced = nullptr;
    forms::CheckBox* chkAntvDelay2MMode = nullptr;
    forms::TextBox* txtAntvDelay2MSecs = nullptr;
    forms::CheckBox* chkQuickAntivol = nullptr;
    forms::CheckBox* chkAntivolNoInput = nullptr;
    forms::CheckBox* chkAntvResetIdle = nullptr;
    forms::Label* lblAntvWinterTitle = nullptr;
    forms::Label* lblAntvWinterTemp = nullptr;
    forms::TextBox* txtAntvWinterTemp = nullptr;
    forms::Label* lblAntvWinterDelay = nullptr;
    forms::TextBox* txtAntvWinterDelayHrs = nullptr;
    forms::TextBox* txtAntvWinterDelayMins = nullptr;
    forms::Frame* fraTMRDelay = nullptr;
    forms::Label* lblTMRDelay = nullptr;
    forms::TextBox* txtTMRDelay = nullptr;

    // ---- View state ----------------------------------------------------------------------------
    vb::Boolean ShowFID_Enabled = vb::False;          // the fast-idling inputs are shown
    vb::Boolean ShowKeylessStop_Enabled = vb::False;  // the keyless stop inputs are shown
    vb::Boolean Compact_Shown = vb::False;            // last Setup_Controls_KRXCHR

    // The height of the screen's available area in twips, asked when the window is fitted to it
    // (tests replace it).
    std::function<double()> Screen_Height;

    clsFormCtrl1();

    // ---- Start-up ------------------------------------------------------------------------------
    // References taken, arrays sized, the factory, the first layout, frame colours, the second
    // view-mode item, the hidden port renumbering item, the view state.
    void Init_Application();
    // The standard screen, then the compact view when Program_State.Compact_View is set.
    void Setup_Application();
    // The run-time controls in their fixed order (once, from Init_Application).
    void Create_Form_Controls();
    void Create_OUT1_Option_Frames();

    // ---- Screens (clsFormCtrl1_screens.cpp) ------------------------------------------------------
    // The standard screen: relay frames restored, window geometry, every page frame hidden, the
    // standard page set-up, tab 1 selected and analysed, the tab strip shown and enabled, rated
    // output captions, the standard menus, the standard frame widths, the scroll origin.
    void Show_Standard_Config();
    // The partner charger screen: no tab strip, the partner frames in one column, the window
    // height from the partner start frame, plain output captions, the partner menus.
    void Show_Valdrin_Config_Charger();
    // The partner screen without the charger arrangement of the outputs frame (not used by any
    // command of the window).
    void Show_Valdrin_Config();
    // Outputs page: the outputs frame, then the climate start frame (standard: on the window;
    // partner: inside the outputs frame under the fixed output labels 2 and 3).
    void Setup_AUXOutputs_Page_Control_Standard();
    void Setup_AUXOutputs_Page_Control_Valdrin();
    // Start page (standard tab) and the partner start frame.
    void Setup_StartConfig_Page_Control_Standard();
    void Setup_StartConfig_Page_Control_Valdrin();
    // Menus of the standard screen (True) and of the partner screens (False).
    void Show_Config_Menus(vb::Boolean visible);
    void Set_Menu_Visibility(vb::Boolean visible);
    // The partner screens' window height for frames ending at `content_bottom` (twips): the
    // status bars and an empty band below them, the band smaller on a screen short of room.
    double Partner_Screen_Height(double content_bottom) const;
    // Frame widths of the partner screens and of the standard screen.
    void Size_Valdrin_Screen_Frames();
    void Set_Standard_Frame_Widths();
    // The window geometry of the standard screen (the reading panel, the scroll bar, the fit).
    void Arrange_Main_Frames();
    void Place_Reading_Panel();
    // Shortens the window to the room the screen gives it (its height less the room of the title
    // bar, Screen::TitleRoomHeight) when it is taller (the scroll bar and both status bars then
    // shown), else hides the scroll bar. Returns the scroll bar's height: ScaleHeight less the
    // room of the status bars below it (702).
    double Fit_Window_To_Screen();
    // The fit, then the scroll bar made that high at the window's ScaleTop.
    void Update_Scrollbar_Show();
    // Keeps the rectangles of the four frames that the compact view moves.
    void Keep_Compact_View_Rects();
    // The keyless stop-input and brake fold states cleared (a screen build folds both frames).
    void Clear_Fold_States();

    // ---- Start page arrangements (clsFormCtrl1_screens_start.cpp) -------------------------------
    void Arrange_StartConfig_Page_Standard();
    void Arrange_StartConfig_Page_Valdrin();
    void Arrange_Start_Voltage_Frame();
    void Arrange_Battery2_Frame();
    void Arrange_Start_Temperature_Frame();

    // ---- Information, auto-start delay and anti-theft frames (clsFormCtrl1_screens_frames.cpp) ---
    void Arrange_Info_Frame_Standard();
    void Arrange_Info_Frame_Valdrin();
    void Arrange_AutoStart_Delay_Standard();
    void Arrange_AutoStart_Delay_Valdrin();
    void Arrange_Antitheft_Frame_Standard();
    void Arrange_Antitheft_Advanced_Controls();
    void Arrange_Antitheft_Frame_Valdrin();
    // The same arrangements under the names the page set-ups use.
    void Setup_Info_Frame_Control_Standard();
    void Setup_Info_Frame_Control_Valdrin();
    void Setup_AutonomeDelay_Frame_Control_Standard();
    void Setup_AutonomeDelay_Frame_Control_Valdrin();
    void Setup_Antivol_Frame_Control_Standard();
    void Setup_Antivol_Frame_Control_Valdrin();

    // ---- Frame arrangements and fixed captions (clsFormCtrl1_screens_frames.cpp) --------------
    // Start-up layouts of the factory.
    void Size_Temperature_Boxes();
    void Arrange_AntiStart_Frame();
    void Arrange_Input_Polarity_Frame();
    void Arrange_Keyless_StopInput_Frame();
    void Set_Input_Name_Captions();
    void Size_Start_Temperature_Fields();
    void Place_AntiStart_Controls();
    void Place_Input_Polarity_Row();
    void Place_Keyless_Stop_Row();
    // The partner frame "Stop Engine Conditions" gathers the relay selector and the idle
    // temperature frame; the standard screen puts them back into the relay configuration frame.
    void Arrange_VDN_Idling_Reset_Frame();
    void Restore_Standard_Relay_Frames();
    // Gives the top row's frames back the heights they had on the standard screen.
    void Restore_Standard_Top_Row();
    // Output captions with every rating ("OUT1- (200 mA)") / without the 200 mA ratings.
    void Set_Rated_Output_Captions();
    void Set_Plain_Output_Captions();
    // The partner idle-speed label shows the idle-speed box's trimmed text.
    void VDN_Idle_Limit_Caption();
    // The brake output frame shown (True) or folded away (False): the outputs frame sized round
    // it or round the first extended output, the transfer buttons under it.
    void Show_Brake_Output_Frame(vb::Boolean show);
    // Shows the keyless stop-input frame over the relay frame (True), or the relay frame again.
    void Show_Keyless_StopInputs(vb::Boolean show);
    // Drops the references to the windows.
    void Class_Terminate();

    // ---- Relay roles (clsFormCtrl1_screens_roles.cpp) -------------------------------------------
    // Checking relay n's as-IGN (equipment) box clears its active, equipment (as-IGN), accessory
    // and start boxes, in that order; a clear box changes nothing.
    void Selecting_asIGN_Relay_Warning(vb::Integer relay);
    void Selecting_EquipmentRelay_Warning(vb::Integer relay);
    // Clears relay n's as-IGN (equipment) box when it is checked.
    void UnSelecting_asIGN_Relay(vb::Integer relay);
    void UnSelecting_EquipmentRelay(vb::Integer relay);
    void set_KeylesOption_Caption(int index, const QString& caption);

    // ---- Compact view and help panel (clsFormCtrl1_screens_view.cpp) ----------------------------
    // Full view (False) or compact view (True) of the standard screen.
    void Setup_Controls_KRXCHR(vb::Integer compact);
    void Arrange_Relay_Page_View(vb::Integer compact);
    void Arrange_Start_Page_View(vb::Integer compact);
    // Fills the help panel with a description table (six rows at most), `width` twips wide.
    void Show_Controls_Info(const Description_Table& table, float width);
    void Size_Controls_Info(float width);
    // Lines that `text` takes in the label's width, measured in the window's font as one line.
    vb::Integer Caption_Line_Count(const forms::Control& label, const QString& text);
    // Width in twips of a text in the window's font (tests may replace the measure).
    float Caption_Text_Width(const QString& text);
    std::function<float(const QString&)> Measure_Text;
    // The rectangles kept by the last standard build.
    Control_Rect Compact_Idle_Rect, Full_Idle_Rect, Compact_Start_Rect, Full_Start_Rect;

    // ---- Input and anti-theft options ---------------------------------------------------------
    // Locks (acquisition mode checked) or frees the role boxes of the relays; relays 3 and 4
    // only while multiplex is off.
    void Enabling_Selection_Devices();
    // The fast-idling inputs in place of the analog and combination frames.
    void Show_Idle_Inputs(vb::Boolean show);
    void set_FID_Input_Configuration(vb::Byte mask);
    // Folds or unfolds the anti-theft frame.
    void Adjust_Antivol_Frame();
    // The anti-theft without input: the input list's "none" entry and the idle reset box.
    void Update_Antitheft_Input();
    void Clear_Antitheft_Without_Input();

    // ---- Properties over the role and option boxes ---------------------------------------------
    void set_AsIGN_Config(vb::Byte mask);
    void set_EquipmentRelay_Config(vb::Byte mask);
    void set_Keyless_StopInputs_Configuration(vb::Byte mask);
    void set_KeylessOption_Input(vb::Byte value);
    void set_DisableTimer_Mode(vb::Byte value);
    void set_PulseKlessIGN_ActiveMode(vb::Byte value);
    void Timer_Delay_Mode(int index, const QString& caption);

    // ---- Helpers -------------------------------------------------------------------------------
    // FontBold, FontItalic, then Caption.
    void Set_Object_Caption(forms::Control& c, vb::Boolean bold, vb::Boolean italic, const QString& caption);
    // Width in twips of `text` in the window's font.
    void Get_Text_Width(const QString& text, float& width);
    float TW(const QString& text);

    // The as-ignition and equipment-relay boxes of relay 1, 2 or 3 (nullptr otherwise): the
    // ones whose events the window handles.
    forms::CheckBox* Set_asIGN_Event(vb::Byte relay);
    forms::CheckBox* Set_EquipmentRelay(vb::Byte relay);

    // ---- Page set-ups and page layouts (clsFormCtrl1_pages.cpp) ----------------------------------
    // Each screen runs its page set-up when it is shown: the standard one lays out the general,
    // idle and auxiliary pages for the tab strip, the partner one the reduced frames of the
    // partner charger screen. Running the standard set-up after the partner one restores every
    // control that the partner layouts moved, hid or re-aligned.
    void Setup_All_Pages_Control_Standard();
    void Setup_All_Pages_Control_Valdrin();
    // General page: the relay frame, then the top row (serial number, auto-start delay,
    // anti-theft) and the column serial number / relays / input polarity over the tab strip.
    void Setup_General_Page_Control_Standard();
    void Setup_General_Page_Control_Valdrin();
    // Relay frame: caption column and four relay columns 1800 apart (standard), or relay numbers,
    // lamps and connector pins 1200 apart (partner).
    void Setup_Relays_Frame_Control_Standard();
    void Setup_Relays_Frame_Control_Valdrin();
    // Idle page: a grid with margins of 150 in fraAllConfig (standard), or the relay choice, the
    // cold limit and the six named partner inputs (partner).
    void Setup_IdleConfig_Page_Control_Standard();
    void Setup_IdleConfig_Page_Control_Valdrin();
    void Setup_Inputs_Frame_Control_Standard();
    void Setup_Inputs_Frame_Control_Valdrin();
    void Setup_ANInputs_Frame_Control_Standard();
    // Width left for a frame in `container`: margins of 150 each side (and between it and
    // `neighbour` when one is given).
    float Available_Frame_Width(forms::Control& container, forms::Control* neighbour);
    // The idle temperature fields for the compact view (one row) or the full view (two rows and
    // the second idle delay, whose box is shown in the full view only).
    void Setup_IdleTemp_Controls(vb::Integer compact);
    // Auxiliary outputs: four columns 1800 apart with the extended outputs and the brake
    // controls (standard), or two rows of fixed partner functions (partner).
    void Setup_AUXOutputs_Frame_Control_Standard();
    void Setup_AUXOutputs_Frame_Control_Valdrin();
    // Climate start frame: on the window with its full row (standard), or inside the outputs
    // frame with the heater's cold limit only (partner).
    void Setup_ClimStart_Frame_Control_Standard();
    void Setup_ClimStart_Frame_Control_Valdrin();

private:
    // The relay selector's width on the standard screen, kept while a partner screen narrows it.
    double Standard_Device_Width = 0;
    // The heights of the top row's frames (information, system error, version, transfer) on the
    // standard screen, kept while a partner screen gives them the height of its information frame.
    std::optional<std::array<double, 4>> Standard_Top_Row_Heights;
    // The anti-theft frame's caption while a partner screen shows its own.
    QString Standard_Antivol_Caption;
    frmConfig* form_ = nullptr;
    frmRFShow* rf_show_ = nullptr;
    float Antivol_Frame_Height = 0;
    vb::Boolean Antivol_Advanced_Shown = vb::False;
    float Status_Bar_Allowance = 504;  // counted three times in the standard window height
    bool created_ = false;

    // Private single controls.
    forms::Label* lblVDNSerialNumber = nullptr;
    forms::Label* lblVDNIdleMode = nullptr;
    forms::Label* lblVDNKeylessMode = nullptr;
    forms::Label* lblVDNAntitheftDelayUnit = nullptr;
    forms::Label* lblVDNRelConnectionTitle = nullptr;
    forms::Label* lblVDNIdleLimit = nullptr;
    forms::Label* lblGreaterSign = nullptr;
    forms::Frame* fraStartVolt1 = nullptr;
    forms::Frame* fraStartVolt2 = nullptr;
    forms::Frame* fraStartTemp = nullptr;
    forms::Frame* fraVDNACStartCondition = nullptr;
    forms::Label* lblVDNStartT = nullptr;
    forms::Label* lblVDNHystT = nullptr;
    forms::Label* lblVDNHotStartText = nullptr;
    forms::Label* lblVDNStartCaption = nullptr;
    forms::Label* lblVDNStopCaption = nullptr;
    forms::Label* lblClimTminPlus = nullptr;
    forms::Label* lblClimTMaxMinus = nullptr;
    forms::Label* lblVDNTColdLim = nullptr;

    // Numbered families (element n named stem + n).
    std::array<forms::Label*, 4> lblVDNOut{};
    std::array<forms::CheckBox*, 4> chkAsIGNREL{};
    std::array<forms::OptionButton*, 2> optTMRDelay{};
    std::array<forms::Label*, 4> lblVDNRelConnection{};
    std::array<forms::CheckBox*, 2> chkKeylessOption{};
    std::array<forms::CheckBox*, 8> chkKlessStopInput{};
    std::array<forms::CheckBox*, 4> chkEquipmentREL{};
    std::array<forms::Label*, 6> lblControlsHeader{};
    std::array<forms::Label*, 6> lblControlsInfo{};
    std::array<forms::Label*, 6> lblInputName{};
    std::array<forms::Label*, 6> lblInputHint{};
    std::array<forms::CheckBox*, 8> chkFIDInputs{};

    // Creation groups of the factory.
    void Create_Info_Controls();
    void Create_Relay_Rows();
    void Create_Antivol_Delay_Controls();
    void Create_Antivol_Advanced_Controls();
    void Create_Relay_Columns();
    void Load_Input_Arrays();
    void Create_Idle_Input_Controls();
    void Create_FID_Input_Controls();
    void Create_Door_And_Partner_Idle_Controls();
    void Create_Hood_Controls();
    void Create_Start_Frames();
    void Create_Start_Input_Frame();
    void Create_Partner_Start_Frames();
    void Create_Hot_Start_Box();
    void Create_Start_Condition_Frames();
    void Create_Partner_AC_Captions();
    void Load_Output_Arrays();
    void Create_Climate_Start_Frame();
    void Create_OUT1_Frames_Step12();
    void Create_TMR_Delay_Frame();
    void Create_Partner_Captions();
    void Create_Keyless_Stop_Controls();
    void Create_Quick_Start_And_Menus();
    void Create_Brake_Controls();
    void Create_Help_Panel();

    // Set-up steps.
    void Setup_Initial_Layout();
    void Set_Frame_Colors();
    void Load_View_Mode_Menu();
    void Init_View_State();
    // The second idle temperature limit (one row in the compact view, below the first in the
    // full view, with the second idle delay box below it) and the second idle delay row.
    void Place_Second_Temperature_Row(bool compact);
    void Place_Second_Delay_Row();
    // The climate start frame's standard caption while the partner screen shows its own.
    QString Standard_ClimStart_Caption;

    // ---- Read accessors and inline members (of the sections above) -------------------------
public:
    // The cooling-start box has nothing to enable.
    void Activate_VDN_Cooling_Start_Inputs() {}
    // Caption of keyless option box 0 or 1.
    QString KeylesOption_Caption(int index) const;
    vb::Byte FID_Input_Configuration() const;
    vb::Boolean Antivol_Unfolded() const { return Antivol_Advanced_Shown; }
    float Antivol_Folded_Height() const { return Antivol_Frame_Height; }
    vb::Byte AsIGN_Config() const;
    vb::Byte EquipmentRelay_Config() const;
    vb::Byte Keyless_StopInputs_Configuration() const;
    vb::Byte KeylessOption_Input() const;
    vb::Byte DisableTimer_Mode() const;
    vb::Byte PulseKlessIGN_ActiveMode() const;
};

clsFormCtrl1& FormCtrl1();
void Release_FormCtrl1();
