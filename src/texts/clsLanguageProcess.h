#pragma once
// Interface texts and languages: the bilingual text layer. Every text exists in French and in
// English as fixed pairs in the tables of this folder (text_tables.h). The class keeps the
// current interface language, applies it to every loaded window, and publishes texts that other
// parts read when they show them (connection state, module state names, RF command captions,
// report and grid titles). Language 1 is French, 0 English; for any other value the texts stay
// as they are. One global instance, reached through LanguageProcess().
//
// Windows are reached by name among the loaded windows: a window that is not loaded is skipped
// (never loaded by a language switch) and applies its texts itself when it loads.
//
// Until the first Select_Language every public text and every indexed text is empty.
#include "platform/runtime/vb.h"
#include "texts/text_globals.h"

#include <QString>
#include <QStringList>
#include <array>

namespace forms {
class ComboBox;
class Form;
}  // namespace forms

class clsLanguageProcess {
public:
    clsLanguageProcess();

    // Current interface language: 0 English, 1 French. Written by Select_Language only; the
    // numbered messages follow it too.
    vb::Byte LanguageID = 0;

    // ---- Shared texts --------------------------------------------------------------------------
    QString ConnectString;       // status panel 1 while connected
    QString DisconnectString;    // status panel 1 while not connected
    QString ConnectCaption;      // connect command while not connected
    QString DisconnectCaption;   // connect command while connected
    QString OpenedCaption;       // RF display status texts
    QString ClosedCaption;
    QString NewConfigString;     // caption of a configuration neither opened nor saved
    QString ActivateString;      // RF display: visualisation running / stopped
    QString DisableString;

    // ---- Module state names (status panel 4) and error frame texts ----------------------------
    QString AlarmBeforeStartingString;
    QString StartDelayString;
    QString StartString;
    QString MonitoringString;
    QString AntivolString;
    QString IdleString;
    QString StandbyString;
    QString ErrorString;         // shown with Start_Input_error
    QString StartStatusString;   // shown with StartFailedString
    QString Start_Input_error;   // begins with a blank
    QString StartFailedString;

    // ---- RF commands and view menu ------------------------------------------------------------
    QString RFDoScan;
    QString RFStopScan;
    QString RFDoWakeupScan;
    QString RFStopWakeupScan;
    QString CompactViewString;   // first view menu item in the full view
    QString FullViewString;      // first view menu item in the compact view and at start-up

    // ---- Calibration dialog ------------------------------------------------------------------
    QString RPMCalibTitles;
    QString VoltCalibTitles;
    QString TempCalibTitles;
    QString InstallDateTitle;
    QString ANINputCalibTitle;
    QString MTPLCalibTitles;
    // Multiplex resistor calibration: instructions and step titles.
    QString ResCalibStep1;
    QString ResCalibStep2;       // two lines joined by CR LF
    QString ResCalibStep3;
    QString ResCalibStep1Title;
    QString ResCalibStep2Title;
    QString ResCalibStep3Title;

    // ---- Idle data, charts and reports --------------------------------------------------------
    QString TimeString;          // chart value axis title, before the time unit ("TIME ")
    QString TotalAccumString;    // title cell of the totals grids
    QString DaysString;          // before the number of days of the period
    QString ReportString;        // workbook report title (ends with the product word)

    // ---- RF edition --------------------------------------------------------------------------
    QString RFGetSignal;
    QString RFStopGetSignal;
    QString NetConnected;        // "Internet: On"
    QString NetDisconnected;     // "Internet : Off"
    QString FTPFIlesSelection;   // title of the remote file chooser
    QString VehList_ColTitle;    // tooltip of the vehicle administration's consumption column
    // The RF panel's six idle-time names: the configuration window's five counter names as
    // they stood at the last language selection, then the vehicle.
    QStringList RF_Idle_Time_Names;

    // Applies `language` (0 English, 1 French) to every text and every loaded window, in a
    // fixed order (list refills raise their Click handlers in that order); the RF windows only in
    // the RF edition. Re-applies everything even when the language does not change.
    void Select_Language(vb::Byte language);

    // ---- Routines that other windows and the window logic call --------------------------------
    // The firmware window's captions (it calls this when it loads; not on a language switch).
    void Load_Firmware_Menu_Bar_Captions();
    // The calibration dialog's window titles, and its fixed captions while it is loaded.
    void Load_Calibration_Captions();
    // The manual interface windows' captions (each loaded one).
    void Load_Interface_Captions();
    // The password window's captions and titles.
    void Update_Controls_of_frmPassword_Captions();
    // The idle data window's captions (it calls this each time it is activated).
    void Update_Controls_of_frmData_Captions();
    // The chart window's captions and the chart title lists.
    void Load_Chart_Captions();
    // The RF address window's and the vehicle administration window's captions (each calls
    // its routine when activated).
    void Update_Controls_of_frmAddressProg_Captions();
    void Update_Vehicle_Management_Captions();
    // The RF display's captions and the remote file chooser's title; the vehicle search box.
    void Load_RF_Display_Captions();
    void Load_Vehicle_Search_Captions();
    // The unit-dependent report titles and the vehicle administration's unit captions, for the
    // current language and Program_Settings.Unit_System (1 US, any other value metric).
    void Update_Measuring_Unit_Titles();
    // "°C" or "°F" in the temperature captions of the configuration and calibration windows.
    void Update_Measuring_Temperature_Unit();
    // The four climate mode boxes: with key dependence (UseKless) or without.
    void Load_Climate_Mode_Name(bool UseKless);
    // The connect command and connection panels of the configuration window and RF display.
    void Load_Connection_State_Texts(vb::Integer Connected);

    // The four idle grid heading rows in the current language (7, 6, 7 and 6 titles).
    Grid_Title_Row Get_Idle_Grid_Counter_Titles() const;
    Grid_Title_Row Get_Idle_Grid_Counter_Formats() const;
    Grid_Title_Row Get_Idle_Grid_Time_Titles() const;
    Grid_Title_Row Get_Idle_Grid_Time_Formats() const;

    // ---- Indexed texts of the current language; an index outside the list raises error 9 ----
    // 0 password creation, 1 user folder creation, 2 internet access, 3 configuration page.
    QString PWD_Form_Caption(vb::Byte index) const;
    // 0 FTP check in progress, 1 connection failure, 2 redirection to the login page,
    // 3 program-start notice, 4 empty.
    QString Server_Connection_Message(vb::Byte index) const;
    // 0 stop, 1 scanning, 2 waiting, 3 uploading, 4 in break.
    QString RF_Scan_Status_Message(vb::Byte index) const;
    // 0 charging, 1 low temperature, 2 high temperature, 3 anti-theft.
    QString Charging_Mode_Info(vb::Byte index) const;
    // 0 login, 1 logout.
    QString FTP_Login_Command(vb::Byte index) const;
    // 0 driver installed but no port found; 1 the port-found prefix (ends with a blank: the
    // caller appends the port's name).
    QString KRX_Port_Info(vb::Byte index) const;

    // Private lists, readable for the windows that show them.
    const QStringList& Input_List() const { return Input_Names; }
    const QStringList& Gear_List() const { return Gear_Names; }

private:
    void Size_Text_Lists();
    bool language_known() const { return LanguageID == 0 || LanguageID == 1; }
    bool french() const { return LanguageID == 1; }

    void Load_Shared_Strings();
    void Load_Module_State_Names();
    void Load_Resistor_Calibration_Steps();
    void Show_New_Config_Status();
    void Refill_Relay_List();
    void Refill_Input_List(forms::ComboBox& list);
    void Refill_Gear_List(forms::ComboBox& list);
    void Refill_Input_Gear_List(forms::ComboBox& list);
    void Refill_Start_Output_List();
    void Load_Config_Captions();
    void Load_Idle_Counter_Tooltips();
    void Load_Menu_Captions();
    void Load_Idle_Report_Strings();
    void Load_Report_Titles();
    void Load_Autonomous_Alarm_Captions();
    void Load_Run_Time_Control_Captions();
    void Load_RF_Panel_Captions();
    void Load_Auxiliary_Output_Captions();
    void Load_Indexed_Messages();
    void Load_Winter_Antitheft_Captions();
    void Update_Vehicle_Management_Unit_Captions();

    QStringList Relay_Names;              // 5
    QStringList Output_Names;             // 5
    QStringList Input_Names;              // 9
    QStringList Gear_Names;               // 3
    QStringList Climate_Key_Mode_Names;   // 4
    QStringList Climate_Plain_Mode_Names; // 4

    QStringList Password_Window_Titles;     // 4
    QStringList Server_Connection_Messages; // 5
    QStringList RF_Scan_Status_Names;       // 5
    QStringList Charging_Mode_Names;        // 4
    QStringList FTP_Login_Captions;         // 2
    QStringList Port_Info_Texts;            // 2
};

clsLanguageProcess& LanguageProcess();
