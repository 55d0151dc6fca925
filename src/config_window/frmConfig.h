#pragma once
// The configuration window: the program's start-up object and main window of the quick and
// standard editions. It owns the configuration tabs, the reading panel, the information labels,
// the transfer frame, the two status bars, the menus and the serial control comKRX.
//
// Reached through frmConfig_() (created on first use, loaded hidden on the first reference to
// a control). Other subsystems read and write its controls by name:
//
//     frmConfig_().lblVoltage(0).setCaption("12.60");
//     frmConfig_().staKrx->Panels(6).setText(caption);
//     frmConfig_().fraDownUpload->setVisible(true);   frmConfig_().prgLoadParam->setMax(n);
//     frmConfig_().comKRX.setCommPort(3);
//
// Every event handler returns at once while Program_State.Initialising is set, unless noted.
// Handlers are plain methods: pressing a control from code is calling its handler.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "config/config_image.h"
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"
#include "platform/serial/serial_control.h"
#include "shell/modKestrelOn_time.h"

#include <QRect>
#include <QString>
#include <functional>

class frmConfig : public forms::Form {
public:
    frmConfig();
    ~frmConfig() override;

    // ---- Life-cycle events bound by the shell's start-up and exit code ------------------------
    // Each runs after the window's own part of that event (when bound).
    struct Life_Cycle_Hooks {
        std::function<void(frmConfig&)> Initialize;  // the start-up sequence
        std::function<void(frmConfig&)> Load;
        std::function<void(frmConfig&)> GotFocus;
        std::function<void(frmConfig&, int& Cancel, int UnloadMode)> QueryUnload;
        std::function<void(frmConfig&, int& Cancel)> Unload;
    };
    static Life_Cycle_Hooks& Hooks();

    // ---- Start-up and life-cycle bodies (frmConfig_lifecycle.cpp) ----------------------------
    // modKestrelOn::Bind_Life_Cycle_Events() binds the hooks above to the *_Event bodies.
    void Initialize_Event();  // the program's whole start-up
    void Load_Event();
    void GotFocus_Event();
    void QueryUnload_Event(int& Cancel, int UnloadMode);
    void Unload_Event(int& Cancel);
    // The window's share of the start-up: records, run-time controls, settings and client
    // files, language, port set-up, default image, event bindings.
    void Init_Parameters();
    // Clears the module's RF block and the vehicle link, then binds the RF panel's controls.
    void Bind_RF_Panel_Events();
    // The idle temperature boxes ("0" and "100"); the second idle delay hidden.
    void Arrange_Idle_Temperature_Controls();
    // The RF display's notification-area icon, with its data file "KRX_Systray.dat".
    void Create_Tray_Icon();

    // ---- The serial control of the module link -------------------------------------------------
    // One per window object (it lives as long as the object, across Unload/Load). The link binds
    // its receive event (OnComm) when it attaches the control.
    SerialControl comKRX;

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
    Tick_Deadline Tmin_Error_Deadline;     // set by txtTminErr's Change, awaited by its KeyUp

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
    // connected. Download returns the tab number.
    vb::Byte Download_Tab_Block();
    void Upload_Tab_Block(vb::Byte tab);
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
    void txtTminErr_Change();
    void txtTminErr_KeyUp(int& KeyCode, int Shift);
    void txtStartVoltage_KeyUp(int& KeyCode, int Shift);
    void txtStartVoltage2_KeyUp(int& KeyCode, int Shift);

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

    // ---- Tab strip, status bars, non-visual controls ---------------------------------------
    FORM_CONTROL(TabStrip, tabConfig);    // tabs 1..6: GEN, IDL, STA, OUT, MTPLX, WLESS
    FORM_CONTROL(StatusBar, staTitle);    // panel titles "USB" ... "Fichier"
    FORM_CONTROL(StatusBar, staKrx);      // panels 1..6: the matching values
    FORM_CONTROL(Timer, tmrKeyReading);
    FORM_CONTROL(CommonDialog, dlgConfig);

    // ---- Transfer commands and application-mode panel -------------------------------------
    FORM_CONTROL(CommandButton, cmdDownload);
    FORM_CONTROL(CommandButton, cmdUpload);
    FORM_CONTROL(CommandButton, cmdAppMode);
    FORM_CONTROL(Frame, fraAppMode);
    FORM_CONTROL_ARRAY(CommandButton, cmdAPPUpload);  // 0 "--> MODULE"; 1 loaded at start-up
    FORM_CONTROL(ComboBox, cboAppMode);
    FORM_CONTROL(Frame, fraDownUpload);   // "Téléchargement: " + block name during a transfer
    FORM_CONTROL(ProgressBar, prgLoadParam);

    // ---- Information panel and versions ---------------------------------------------------
    FORM_CONTROL(Frame, fraInfo);
    FORM_CONTROL(CommandButton, cmdReset);
    FORM_CONTROL(Label, lblInstallDateTitle);
    FORM_CONTROL(Label, lblInstallDate);
    FORM_CONTROL(Label, lblInstallTime);
    FORM_CONTROL(Frame, fraVersion);
    FORM_CONTROL_ARRAY(Label, lblVersion);  // 0 hardware, 1 software

    // ---- Reading panel ----------------------------------------------------------------------
    FORM_CONTROL(Frame, fraAllReading);
    FORM_CONTROL(CheckBox, chkShowIdle);
    FORM_CONTROL(Frame, fraIdlTime);
    FORM_CONTROL_ARRAY(Label, lblIdleTotalTime);     // 0..5
    FORM_CONTROL_ARRAY(Label, lblIdlTime);           // 0..5
    FORM_CONTROL_ARRAY(CommandButton, cmdResetIdl);  // 0..5
    FORM_CONTROL(CommandButton, cmdResetAll);
    FORM_CONTROL(Label, lblDateFormat);
    FORM_CONTROL(Frame, fraRPMReading);
    FORM_CONTROL(Label, lblRPMReading);
    FORM_CONTROL(Label, lblIdlPulses);
    FORM_CONTROL_ARRAY(Frame, fraTemperature);       // 0 outside, 1 inside
    FORM_CONTROL_ARRAY(Label, lblTemperature);
    FORM_CONTROL_ARRAY(Frame, fraVoltage);           // 0 battery 1, 1 battery 2
    FORM_CONTROL_ARRAY(Label, lblVoltage);

    // ---- Configuration frames named by the shell and the link --------------------------------
    FORM_CONTROL(Frame, fraAllConfig);
    FORM_CONTROL(Frame, fraDevice);
    FORM_CONTROL(Frame, fraTempC);
    FORM_CONTROL_ARRAY(TextBox, txtDIPSW);   // 0, 1 idle delay; 2, 3 second delay (hidden)
    FORM_CONTROL(Label, lblTimeSeparate);
    FORM_CONTROL(Label, lbl2ndDelayUnit);
    FORM_CONTROL(Frame, fraANInputs);
    FORM_CONTROL_ARRAY(Label, lblVAINP);     // analog input voltages (0 here, 3 in fraStarterNO)
    FORM_CONTROL(Frame, fraInpPolar);
    FORM_CONTROL(Frame, fraStartConfig);
    FORM_CONTROL(Frame, fraStartConditions);
    FORM_CONTROL(TextBox, txtStartVoltage);
    FORM_CONTROL(TextBox, txtTminErr);
    FORM_CONTROL(TextBox, txtStartVoltage2);
    FORM_CONTROL(Frame, fraStarterNO);
    FORM_CONTROL(Frame, fraMultiplex);
    FORM_CONTROL(Frame, fraMTPLex);
    FORM_CONTROL(CheckBox, chkShowResValue);  // no handler; ticked only around a resistor upload
    FORM_CONTROL(Frame, fraClimate);
    FORM_CONTROL(Frame, fraCLIMConfig);
    FORM_CONTROL_ARRAY(CheckBox, chkClimMode);  // 0..3

protected:
    void Form_Design() override;
    void Form_Initialize() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_GotFocus() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void Bind_Design_Events();
};

// The window's global instance.
inline frmConfig& frmConfig_() { return forms::instance<frmConfig>(); }
