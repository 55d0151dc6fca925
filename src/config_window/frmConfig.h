#pragma once
// The configuration window: the main window of the quick and standard editions. It owns the
// configuration tabs, the reading panel, the information labels, the transfer frame, the two
// status bars and the menus; it shows the state of the module link, whose serial control is the
// link's own (link/module_serial.h).
//
// Reached through frmConfig_() (created on first use, loaded hidden on the first reference to
// a control). Other subsystems read and write its controls by name:
//
//     frmConfig_().lblVoltage(0).setCaption("12.60");
//     frmConfig_().staKrx->Panels(6).setText(caption);
//     frmConfig_().fraDownUpload->setVisible(true);   frmConfig_().prgLoadParam->setMax(n);
//
// Every event handler returns at once while Program_State.Initialising is set, unless noted.
// Handlers are plain methods: pressing a control from code is calling its handler.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "config/config_image.h"
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"
#include "shell/modKestrelOn_time.h"

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class frmConfig : public forms::Form {
public:
    frmConfig();

    // ---- Start-up routines (frmConfig_lifecycle.cpp; the start-up runs them) --------------------
    // Clears the module's RF block and the vehicle link, then binds the RF panel's controls.
    void Bind_RF_Panel_Events();
    // The idle temperature boxes ("0" and "100"); the second idle delay hidden.
    void Arrange_Idle_Temperature_Controls();
    // The RF display's notification-area icon, with its data file "KRX_Systray.dat".
    void Create_Tray_Icon();

    // ---- Form variables ---------------------------------------------------------------------
    Config_Image Loaded_Config;            // the image as last loaded (start-up, File New/Open)
    vb::Integer Software_Version_Number = 0;
    QString Port_Check_Settings_Path;      // program folder + "LinkProbe.ini"
    vb::Boolean App_Mode_Panel_Shown = vb::False;
    // True while the application panel sends or reads: the receive events then go to the
    // manual-interface path (the link's routing flag itself).
    vb::Boolean& App_Mode_Transfer;
    vb::Byte Chosen_App_Mode = 0;          // entry of cboAppMode, kept by its Click
    vb::Boolean Brake_Frame_Shown = vb::False;
    vb::Boolean ReadStatus_Activated = vb::False;

    // ---- Routines -----------------------------------------------------------------------------
    // Ticks mnuUnitSystem(0) (metric) when us is False, mnuUnitSystem(1) (US) when True, unticks
    // the other, then sets the temperature limits of that unit system.
    void Check_Unit_System_Menu(vb::Integer us);
    // True when a configuration block shown in the window differs from Loaded_Config.
    vb::Boolean Config_Changed();
    // Called on every activation of the window; does nothing.
    void Empty_Activate_Step();
    // Sets the caption of mnuViewMode(0) to the full-view caption of the current language.
    void Set_Full_View_Menu_Caption();
    // Application-mode panel: sends mode 0..3 as ARTC/STFO/FORT commands (nothing while not
    // connected) / reads them back and selects the matching cboAppMode entry.
    void Send_App_Mode();
    void Read_App_Mode();
    // The ARTC/STFO/FORT commands of application mode 0..3 (empty for other modes).
    static QStringList App_Mode_Commands(int mode);
    // The mode whose commands carry these values (tested from 0 to 3); -1 when none does.
    static int App_Mode_From_Values(int artc, int stfo, int fort);
    // Per-tab transfer of the tab selected in tabConfig (1 general ... 5 multiplex); only while
    // connected. Download returns the tab number. The upload keeps the tab's block in
    // Current_Config once the module took all of it, and leaves it as it was otherwise.
    vb::Byte Download_Tab_Block();
    // True when the tab's block went out (not when the user declined message 146, or there was
    // nothing to send).
    bool Upload_Tab_Block(vb::Byte tab);
    // Writes the configuration file, then the settings file.
    void Save_Config_File();
    // The configuration file dialog: kind 1 open, 2 save. Empty on Cancel.
    QString Config_File_Dialog(int kind);
    // Panel 6 of staKrx shows the configuration file's caption.
    void Show_Config_File_Caption();

    // The tab strip's rectangle on the screen in pixels (its last known place, also while the
    // window is hidden); false when the window is not loaded.
    bool Tab_Strip_Screen_Rect(QRect& rect_px);

    // ---- Event handlers -------------------------------------------------------------------------
    void cmdAppMode_Click();
    void cboAppMode_Click();
    void cmdAPPUpload_Click(int Index);
    void mnuCOMDignostic_Click();
    void mnuConnect_Click();
    void mnuFTDIPort_Click(int Index);
    void mnuInterface_Click(int Index);
    void mnuList_Click();
    void mnuSetCom_Click(int Index);
    void mnuSettings_Click();
    void mnuTermCalib_Click(int Index);
    void mnuInstallDate_Click();
    void mnuFirmwareUpgrade_Click();
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuStatus_Click();
    // Backup (simulation) folder commands: create a tree under a chosen root / choose an
    // existing one (start-up runs the second when the user accepts message 128).
    void mnuCreateFdr_Click();
    void mnuSetFdr_Click();
    // Quit: the window is unloaded, its close request runs the exit sequence.
    void mnuFileQuit_Click();
    // Per-tab transfer of the selected tab while connected (the upload then waits 2 s, also
    // without a link or with message 146 declined); the module commands greyed meanwhile.
    void cmdDownload_Click();
    void cmdUpload_Click();
    // Fold and unfold: the advanced anti-theft controls, the fast-idling inputs, the keyless
    // stop inputs, the brake output frame.
    void cmdATVAdvanced_Click();
    void cmdShowFIDInputs_Click();
    void cmdShowKlessStopInput_Click();
    void cmdShowBrakeFrame_Click();
    // The anti-theft without input and its input list; the role boxes' lock.

    // Binds the handlers of the run-time controls (after FormCtrl1().Init_Application).
    void Bind_Runtime_Events();
    // The window's variable through which it receives cmdAntivolAdvanced's events (the run-time
    // button of FormCtrl1(), bound by Init_Parameters).
    forms::CommandButton* cmdATVAdvanced = nullptr;

    // ---- Window commands (frmConfig_commands*.cpp) ------------------------------------------
    // Whole-image transfers: the download offered after a connection, the menu download and
    // upload; message 67 (clsDULoad::Check_Firmware_Version) when the downloaded firmware is
    // older than the edition's minimum.
    void mnuDowload_Click();
    void mnuUpload_Click();
    // Leaving tab `tab` (1..6): when its controls differ from Current_Config, message 38 (link
    // up) or 39 asks; Yes stores the block (and uploads it while connected), No shows it again.
    // Any press on the strip tests the tab shown, the tab pressed again included.
    void Check_Tab_Change(vb::Byte tab);
    void tabConfig_MouseDown(int Button, int Shift, float X, float Y);
    void tabConfig_GotFocus();
    // Idle counter resets ("EIDL1".."EIDL6"), the total-time reset, the RF panel's buttons.
    void cmdResetIdl_Click(int Index);
    void cmdResetAll_Click();
    // Resets the idle counters `counters` (0 to 5) and shows what became of each: zero once the
    // module confirmed the reset in step; an outcome not confirmed, the counter read back (and
    // message 19 when it was not reset, as for a refusal); not read back either, message 150
    // names it (19 when the module stopped answering).
    void Reset_Idle_Counters(const std::vector<int>& counters);
    void cmdReset_Click();
    vb::Integer RF_Files_Busy_Code();
    void cmdRFConnect_Click();
    void cmdRFWakeupScan_Click();
    void cmdRFIdleScan_Click();
    void cmdRFSignal_Click();
    void cmdRFDiagnostic_Click();
    void cmdRFSpecificSave_Click();
    void cmdFTPSave_Click();
    void cmdRFStopReset_Click();
    void lstRFVehicles_Click();
    void lstRFSleepVehicles_Click();
    // The RF panel's controls as the window receives their events (bound by
    // Bind_RF_Command_Events once the panel exists).
    forms::Control* cmdRFConnect = nullptr;
    forms::Control* cmdRFWakeupScan = nullptr;
    forms::Control* cmdRFIdleScan = nullptr;
    forms::Control* cmdRFSignal = nullptr;
    forms::Control* cmdRFDiagnostic = nullptr;
    forms::Control* cmdRFSpecificSave = nullptr;
    forms::Control* cmdFTPSave = nullptr;
    forms::Control* cmdRFStopReset = nullptr;
    forms::Control* lstRFVehicles = nullptr;
    forms::Control* lstRFSleepVehicles = nullptr;
    // The decoded mode of the last application-mode read-back (kept when a read matches none).
    vb::Byte Read_Back_App_Mode = 0;
    void Bind_Command_Events();
    void Bind_RF_Command_Events();

    // ---- Menus ------------------------------------------------------------------------------
    FORM_CONTROL(MenuItem, mnuFile);
    FORM_CONTROL(MenuItem, mnuFileNew);
    FORM_CONTROL(MenuItem, mnuFileOpen);
    FORM_CONTROL(MenuItem, mnuList);
    FORM_CONTROL(MenuItem, mnuFileBar1);
    FORM_CONTROL(MenuItem, mnuFileSave);
    FORM_CONTROL(MenuItem, mnuFileSaveAs);
    FORM_CONTROL(MenuItem, mnuBar3);
    FORM_CONTROL(MenuItem, mnuCreateFdr);
    FORM_CONTROL(MenuItem, mnuSetFdr);
    FORM_CONTROL(MenuItem, mnuFileFTP);
    FORM_CONTROL(MenuItem, mnuFileBar3);
    FORM_CONTROL(MenuItem, mnupreView);
    FORM_CONTROL(MenuItem, mnuPrint);
    FORM_CONTROL(MenuItem, mnuFileBar2);
    FORM_CONTROL(MenuItem, mnuFileQuit);
    FORM_CONTROL(MenuItem, mnuSettings);
    FORM_CONTROL(MenuItem, mnuSettingsPorts);
    FORM_CONTROL_ARRAY(MenuItem, mnuSetCom);    // element 1 at design; one per port at start-up
    FORM_CONTROL_ARRAY(MenuItem, mnuFTDIPort);  // 0 "Chercher port"; 1 loaded at start-up
    FORM_CONTROL(MenuItem, mnuCOMDignostic);
    FORM_CONTROL(MenuItem, mnuConnect);
    FORM_CONTROL(MenuItem, mnuAnaIDLE);
    FORM_CONTROL(MenuItem, mnuUpDownload);
    FORM_CONTROL(MenuItem, mnuDowload);
    FORM_CONTROL(MenuItem, mnuUpload);
    FORM_CONTROL(MenuItem, mnuTools);
    FORM_CONTROL(MenuItem, mnuCalib);
    FORM_CONTROL_ARRAY(MenuItem, mnuTermCalib);  // 0 voltage ... 4 analog inputs (3 hidden)
    FORM_CONTROL(MenuItem, mnuInstallDate);
    FORM_CONTROL(MenuItem, mnuToolBar0);
    FORM_CONTROL_ARRAY(MenuItem, mnuInterface);  // 0 hardware terminal; 1 loaded at start-up
    FORM_CONTROL(MenuItem, mnuStatus);
    FORM_CONTROL(MenuItem, mnuToolBar1);
    FORM_CONTROL(MenuItem, mnuPriorityMode);
    FORM_CONTROL(MenuItem, mnuPartnerAccess);  // the partner panel of the password dialog
    FORM_CONTROL(MenuItem, mnuNserie);
    FORM_CONTROL(MenuItem, mnuRPMFilter);
    FORM_CONTROL(MenuItem, mnuProgramming);
    FORM_CONTROL(MenuItem, mnuFirmwareUpgrade);
    FORM_CONTROL(MenuItem, mnuRFApplicaton);
    FORM_CONTROL(MenuItem, mnuLanguageSelect);
    FORM_CONTROL_ARRAY(MenuItem, mnuLangue);       // 0 English, 1 French
    FORM_CONTROL(MenuItem, mnuUnit);
    FORM_CONTROL_ARRAY(MenuItem, mnuUnitSystem);   // 0 metric; 1 (US) loaded at start-up
    FORM_CONTROL(MenuItem, mnuView);
    FORM_CONTROL_ARRAY(MenuItem, mnuViewMode);     // 0 full view; 1 loaded at start-up
    FORM_CONTROL(MenuItem, mnuShowFullVersion);
    FORM_CONTROL(MenuItem, mnuChargerPartnerAccess);  // the partner panel, RF charger screen

    // ---- Tab strip, status bars, non-visual controls ---------------------------------------
    FORM_CONTROL(TabStrip, tabConfig);    // tabs 1..6: GEN, IDL, STA, OUT, MTPLX, WLESS
    FORM_CONTROL(StatusBar, staTitle);    // panel titles "USB" ... "Fichier", above staKrx
    FORM_CONTROL(StatusBar, staKrx);      // panels 1..6: the matching values, at the bottom
    FORM_CONTROL(Timer, tmrKeyReading);
    FORM_CONTROL(CommonDialog, dlgConfig);
    FORM_CONTROL(ScrollBar, fsbConfig);   // page area scroll bar (right edge)

    // ---- Design-time controls, by group in the form's order (frmConfig_form_*.cpp) --------
    // cmdAppMode
    FORM_CONTROL(CommandButton, cmdAppMode);
    // fraAppMode
    FORM_CONTROL(Frame, fraAppMode);
    FORM_CONTROL_ARRAY(CommandButton, cmdAPPUpload);
    FORM_CONTROL(ComboBox, cboAppMode);
    // fraVersion
    FORM_CONTROL(Frame, fraVersion);
    FORM_CONTROL_ARRAY(Label, lblVersion);
    // fraStartConfig
    FORM_CONTROL(Frame, fraStartConfig);
    FORM_CONTROL(Frame, fraStartConditions);
    FORM_CONTROL(TextBox, txtSTTemperatureMax);
    FORM_CONTROL(TextBox, txtSTTemperatureMin);
    FORM_CONTROL(TextBox, txtStartVoltage);
    FORM_CONTROL(TextBox, txtTminErr);
    FORM_CONTROL(TextBox, txtTmaxErr);
    FORM_CONTROL(CheckBox, chkUseWithExtSensor);
    FORM_CONTROL(TextBox, txtStartVoltage2);
    FORM_CONTROL(ComboBox, cboBAT2Channel);
    FORM_CONTROL(Label, lblSTTemperatureMax);
    FORM_CONTROL(Label, lblSTTemperatureMin);
    FORM_CONTROL(Label, lblStartVoltage);
    FORM_CONTROL(Label, lblTintHyste);
    FORM_CONTROL_ARRAY(Label, lblTSigne);
    FORM_CONTROL(Label, lblStartVoltage2);
    FORM_CONTROL(Label, lblBat2Channel);
    FORM_CONTROL(Frame, fraCompIGN);
    FORM_CONTROL(ComboBox, cboStartPort2);
    FORM_CONTROL(CheckBox, chkStartPort2Inversion);
    FORM_CONTROL(Frame, fraChargingDelay);
    FORM_CONTROL(TextBox, txtChargingDelay);
    FORM_CONTROL_ARRAY(Shape, shpSysInfo);
    FORM_CONTROL(Frame, fraStartDuration);
    FORM_CONTROL(TextBox, txtStartDelay);
    FORM_CONTROL(TextBox, txtTryPeriod);
    FORM_CONTROL(TextBox, txtNumTry);
    FORM_CONTROL(TextBox, txtStartDuration);
    FORM_CONTROL_ARRAY(Label, Label13);
    FORM_CONTROL(Frame, fraMotorRotation);
    FORM_CONTROL(TextBox, txtStartRotation);
    FORM_CONTROL(Frame, fraAntiStart);
    FORM_CONTROL(ComboBox, cboAntiStartPort);
    FORM_CONTROL(Frame, fraStartOutput2);
    FORM_CONTROL(ComboBox, cboStartOutput);
    FORM_CONTROL(Frame, fraStarterNO);
    FORM_CONTROL(CheckBox, chkInvStarterNO);
    FORM_CONTROL(TextBox, txtStarterLimit);
    FORM_CONTROL_ARRAY(Label, lblVAINP);
    FORM_CONTROL(Label, lblStarterLimit);
    // fraAllConfig
    FORM_CONTROL(Frame, fraAllConfig);
    FORM_CONTROL_ARRAY(Frame, fraCombinInputs);
    FORM_CONTROL_ARRAY(CheckBox, chkOrLogic);
    FORM_CONTROL(Frame, fraInputPos);
    FORM_CONTROL_ARRAY(CheckBox, chkStopInput);
    FORM_CONTROL_ARRAY(CheckBox, chkInpInvert);
    FORM_CONTROL_ARRAY(CheckBox, chkInput);
    FORM_CONTROL_ARRAY(Label, lblStopInput);
    FORM_CONTROL(Label, lblInpInvers);
    FORM_CONTROL(Label, lblInpSelect);
    FORM_CONTROL_ARRAY(Shape, shpPicInput);
    FORM_CONTROL(Label, lblInpSignal);
    FORM_CONTROL(Frame, fraPulse);
    FORM_CONTROL(ComboBox, cboPulse);
    FORM_CONTROL(TextBox, txtDutyIn);
    FORM_CONTROL(Label, lblDutyIn);
    FORM_CONTROL(Frame, fraTempC);
    FORM_CONTROL_ARRAY(TextBox, txtDIPSW);
    FORM_CONTROL_ARRAY(TextBox, txtColdTemp);
    FORM_CONTROL(CheckBox, chk2ndDelayEnable);
    FORM_CONTROL_ARRAY(Label, lblIdleTempC);
    FORM_CONTROL(Label, lblTimeSeparate);
    FORM_CONTROL(Label, lbl2ndDelayUnit);
    FORM_CONTROL(Frame, fraDevice);
    FORM_CONTROL(ComboBox, cboDevice);
    FORM_CONTROL(TextBox, txtIdleSpeed);
    FORM_CONTROL(Label, lblRPM);
    FORM_CONTROL(Label, lblIDleDelay);
    FORM_CONTROL(Frame, fraANInputs);
    FORM_CONTROL_ARRAY(CheckBox, chkStopANInput);
    FORM_CONTROL_ARRAY(CheckBox, chkANInp);
    FORM_CONTROL_ARRAY(CheckBox, chkAINPInvert);
    FORM_CONTROL_ARRAY(TextBox, txtAINPLimit);
    FORM_CONTROL(Label, lblAINPSignal);
    FORM_CONTROL(Label, lblAINPSelect);
    FORM_CONTROL(Label, lblAINPInvers);
    FORM_CONTROL(Label, lblAINPLimit);
    FORM_CONTROL(ComboBox, cboIdleInput);
    // fraAntivol
    FORM_CONTROL(Frame, fraAntivol);
    FORM_CONTROL(ComboBox, cboAntivolInput);
    FORM_CONTROL(CheckBox, chkANTVSwitch);
    // fraAllReading
    FORM_CONTROL(Frame, fraAllReading);
    FORM_CONTROL(CheckBox, chkShowIdle);
    FORM_CONTROL(Frame, fraRPMReading);
    FORM_CONTROL(Label, lblRPMReading);
    FORM_CONTROL(Label, lblIdlPulses);
    FORM_CONTROL_ARRAY(Frame, fraVoltage);
    FORM_CONTROL_ARRAY(Label, lblVoltage);
    FORM_CONTROL_ARRAY(Frame, fraTemperature);
    FORM_CONTROL_ARRAY(Label, lblTemperature);
    FORM_CONTROL(Frame, fraIdlTime);
    FORM_CONTROL_ARRAY(CommandButton, cmdResetIdl);
    FORM_CONTROL(CommandButton, cmdResetAll);
    FORM_CONTROL_ARRAY(Label, lblIdlTime);
    FORM_CONTROL_ARRAY(Label, lblIdleTotalTime);
    FORM_CONTROL(Label, lblDateFormat);
    // fraMultiplex
    FORM_CONTROL(Frame, fraMultiplex);
    FORM_CONTROL(Frame, fraMTPLex);
    FORM_CONTROL(CheckBox, chkShowResValue);
    FORM_CONTROL(CheckBox, chkEnable);
    FORM_CONTROL(TextBox, txtResistor);
    FORM_CONTROL(CheckBox, chkStarterNOActive);
    FORM_CONTROL(CommandButton, cmdMTPLValidate);
    FORM_CONTROL(Label, lblNResp);
    FORM_CONTROL(Label, lblResistor);
    FORM_CONTROL(Frame, fraNotes);
    FORM_CONTROL(Label, lblPullUpComment);
    // fraInpPolar
    FORM_CONTROL(Frame, fraInpPolar);
    FORM_CONTROL_ARRAY(CheckBox, chkInpPolar);
    FORM_CONTROL(Label, lblInpPolar);
    FORM_CONTROL(Label, lblInpPolComment);
    // fraAuxOutputs
    FORM_CONTROL(Frame, fraAuxOutputs);
    FORM_CONTROL_ARRAY(ComboBox, cboExtOUT);
    FORM_CONTROL_ARRAY(ComboBox, cboOUT);
    FORM_CONTROL(Frame, fraNone2);
    FORM_CONTROL_ARRAY(Label, lblAuxOut);
    FORM_CONTROL_ARRAY(Shape, shpAuxOutput2);
    // fraGenConfig
    FORM_CONTROL(Frame, fraGenConfig);
    FORM_CONTROL_ARRAY(CheckBox, chkRelActive);
    FORM_CONTROL_ARRAY(CheckBox, chkAsAccessory);
    FORM_CONTROL_ARRAY(CheckBox, chkStartRelay);
    FORM_CONTROL_ARRAY(Shape, shpRelState);
    FORM_CONTROL(Label, lblRelSelect);
    FORM_CONTROL(Label, lblAsAccessory);
    FORM_CONTROL(Label, lblRelSignal);
    FORM_CONTROL(Label, lblRelay);
    FORM_CONTROL_ARRAY(Label, lblRelayNo);
    FORM_CONTROL(Label, lblStartRelay);
    FORM_CONTROL(Label, lblWireColorTitle);
    FORM_CONTROL_ARRAY(Label, lblRelWireColor);
    // fraClimate
    FORM_CONTROL(Frame, fraClimate);
    FORM_CONTROL(ComboBox, cboCLIMInput);
    FORM_CONTROL(CheckBox, chkPlusKeyless);
    FORM_CONTROL(Label, lblClimOnInput);
    FORM_CONTROL(Frame, fraCLIMConfig);
    FORM_CONTROL_ARRAY(CheckBox, chkClimMode);
    FORM_CONTROL_ARRAY(CheckBox, chkClimTriggerOn);
    FORM_CONTROL_ARRAY(TextBox, txtClimSetDelay);
    FORM_CONTROL_ARRAY(TextBox, txtClimActiDelay);
    FORM_CONTROL_ARRAY(TextBox, txtClimDeactiDelay);
    FORM_CONTROL_ARRAY(CheckBox, chkImmediatOff);
    FORM_CONTROL(Label, lblClimSetDelay);
    FORM_CONTROL(Label, lblClimActiDelay);
    FORM_CONTROL(Label, lblClimTrigger);
    FORM_CONTROL(Label, lblClimDeactiDelay);
    FORM_CONTROL(Label, lblClimInstruct);
    FORM_CONTROL(Label, lblImmediatOff);
    FORM_CONTROL(Frame, fraHeatMode);
    FORM_CONTROL_ARRAY(OptionButton, optHeatMode);
    // chkStartVehEnable
    FORM_CONTROL(CheckBox, chkStartVehEnable);
    // fraInfo
    FORM_CONTROL(Frame, fraInfo);
    FORM_CONTROL(CommandButton, cmdReset);
    FORM_CONTROL(Label, lblStopSignal);
    FORM_CONTROL(Label, lblVehicleNumber);
    FORM_CONTROL(Label, lblVehNSerie);
    FORM_CONTROL(Label, lblAutonomeMode);
    FORM_CONTROL(Label, lblInstallDate);
    FORM_CONTROL(Label, lblInstallDateTitle);
    FORM_CONTROL(Label, lblInstallTime);
    FORM_CONTROL(Label, lblAutonomeComment);
    // fraAlarm
    FORM_CONTROL(Frame, fraAlarm);
    FORM_CONTROL_ARRAY(OptionButton, optAlarmMode);
    FORM_CONTROL(CommandButton, cmdAlarmSave);
    FORM_CONTROL(TextBox, txtAlarmNumPeriods);
    FORM_CONTROL(TextBox, txtAlarmDutyCycle);
    FORM_CONTROL(TextBox, txtAlarmPeriod);
    FORM_CONTROL(TextBox, txtAlarmBatteryLevel);
    FORM_CONTROL(Label, lblAlarmNumPeriods);
    FORM_CONTROL(Label, lblAlarmDutyCycle);
    FORM_CONTROL(Label, lblAlarmPeriod);
    // fraLEDOptions
    FORM_CONTROL(Frame, fraLEDOptions);
    FORM_CONTROL(CheckBox, chklLedConditionOff);
    FORM_CONTROL(CommandButton, cmdLEDSave);
    FORM_CONTROL_ARRAY(OptionButton, optLedActivity);
    // fraAutonomeDelay
    FORM_CONTROL(Frame, fraAutonomeDelay);
    FORM_CONTROL(TextBox, txtAutoHysteresis);
    FORM_CONTROL_ARRAY(TextBox, txtAutonomeDelay);
    FORM_CONTROL(Label, lblAutoHysteresis);
    FORM_CONTROL(Label, lblAutonomeDelayCount);
    FORM_CONTROL(Label, lblAutonomeDelayUnit);
    FORM_CONTROL(Label, lblAutoDelay);
    // fraDownUpload
    FORM_CONTROL(Frame, fraDownUpload);
    FORM_CONTROL(ProgressBar, prgLoadParam);
    // fraSystemError
    FORM_CONTROL(Frame, fraSystemError);
    FORM_CONTROL(Label, lblSysError);
    // fraNSerie
    FORM_CONTROL(Frame, fraNSerie);
    FORM_CONTROL(TextBox, txtnewNserie);
    // cmdUpload
    FORM_CONTROL(CommandButton, cmdUpload);
    // cmdDownload
    FORM_CONTROL(CommandButton, cmdDownload);
    // fraNone
    FORM_CONTROL(Frame, fraNone);
    // fraTime
    FORM_CONTROL(Frame, fraTime);
    FORM_CONTROL(TextBox, txtdDelay);
    FORM_CONTROL(TextBox, txtDutyOut);
    FORM_CONTROL(CommandButton, cmdDoorLockOK);

    // ---- Language, unit, view and priority menus, the remaining menus and the small handlers
    // of the window's controls (frmConfig_menus*.cpp) ------------------------------------------
    void mnuLangue_Click(int Index);
    void mnuUnitSystem_Click(int Index);
    // Writes the settings file with the settings as they stand now.
    void Save_Changed_Settings();
    void mnuViewMode_Click(int Index);
    void mnuShowFullVersion_Click();
    void mnuPriorityMode_Click();
    void mnuPartnerAccess_Click();
    // mnuViewMode(0) names the view the next click gives: "Full" in the compact view, else
    // "Compact".
    void Set_View_Menu_Caption();
    void mnuFileFTP_Click();
    void mnuRFApplicaton_Click();
    void cmdDoorLockOK_Click();
    void cmdLEDSave_Click();
    void cmdAlarmSave_Click();
    void optAlarmMode_Click(int Index);
    void optHeatMode_Click(int Index);
    void fraNone_MouseUp(int Button, int Shift, float X, float Y);
    void fraNone2_MouseUp(int Button, int Shift, float X, float Y);
    void fsbConfig_Change();
    void tmrKeyReading_Timer();
    void optKlessIGNActiveMode0_Click();
    void optKlessIGNActiveMode1_Click();
    void cmdQuitFIDDelay_Click();
    // The COM-port check tool (absolute path; "LinkProbe1" beside the program).
    QString Port_Check_Tool_Path;
    void Bind_Menu_Events();
    void Bind_Menu_Runtime_Events();

private:
    void Bind_Design_Events();

    // ---- Destructor and the form's events --------------------------------------------------------
public:
    ~frmConfig() override;
protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_GotFocus() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
};

// The window's global instance.
inline frmConfig& frmConfig_() { return forms::instance<frmConfig>(); }
