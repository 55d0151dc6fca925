#pragma once
// Interface texts and languages: the bilingual text layer. Every text exists in French and in
// English as fixed pairs in the tables of this folder (text_tables.h). The class keeps the
// current interface language, fills the texts that other parts read when they show them
// (connection state, module state names, RF command captions, list names, grid and chart
// titles), then tells the subsystems (texts/text_change.h), each of which recaptions its own
// loaded windows; a window that is not loaded stays unloaded and applies its texts itself when
// it loads. Language 1 is French, 0 English; for any other value the texts stay as they are.
// One global instance, reached through LanguageProcess().
//
// Until the first Select_Language every public text and every indexed text is empty.
#include "platform/runtime/vb.h"
#include "texts/text_change.h"
#include "texts/text_globals.h"

#include <QString>
#include <QStringList>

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

    // Applies `language` (0 English, 1 French) to every text, then tells the subscribed
    // subsystems, in their order, to recaption their loaded windows. Re-applies everything even
    // when the language does not change.
    void Select_Language(vb::Byte language);
    // Tells the subscribed subsystems that the unit system (Program_Settings.Unit_System)
    // changed: the unit-dependent captions and report titles follow it.
    void Update_Measuring_Units();

    // The calibration dialog's titles and the gear names for the current language; the dialog
    // fills them when it loads.
    void Load_Calibration_Texts();
    // The RF display's texts (login commands, scan states, internet state) for the current
    // language; the RF display fills them when it loads, before the first selection too.
    void Load_RF_Display_Texts();

    // The four idle grid heading rows in the current language (7, 6, 7 and 6 titles).
    Grid_Title_Row Get_Idle_Grid_Counter_Titles() const;
    Grid_Title_Row Get_Idle_Grid_Counter_Formats() const;
    Grid_Title_Row Get_Idle_Grid_Time_Titles() const;
    Grid_Title_Row Get_Idle_Grid_Time_Formats() const;

    // ---- Indexed texts of the current language; an index outside the list raises error 9 ----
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
    const QStringList& Input_List() const { return Input_Names; }     // 9: INP0..INP7, none
    const QStringList& Gear_List() const { return Gear_Names; }       // 3: park, neutral, none
    const QStringList& Relay_List() const { return Relay_Names; }     // 5: four relays, all
    const QStringList& Output_List() const { return Output_Names; }   // 5: four outputs, none
    // The four climate modes, with key dependence or without.
    const QStringList& Climate_Mode_List(bool keyless) const {
        return keyless ? Climate_Key_Mode_Names : Climate_Plain_Mode_Names;
    }

private:
    void Size_Text_Lists();
    bool language_known() const { return LanguageID == 0 || LanguageID == 1; }
    bool french() const { return LanguageID == 1; }

    void Load_Shared_Strings();
    void Load_Module_State_Names();
    void Load_Resistor_Calibration_Steps();
    void Load_List_Names();
    void Load_New_Config_Caption();
    void Load_Chart_Texts();
    void Load_Idle_Report_Strings();
    void Load_RF_Panel_Texts();
    void Load_Indexed_Messages();
    void Notify(texts::Text_Change::Kind kind);

    QStringList Relay_Names;              // 5
    QStringList Output_Names;             // 5
    QStringList Input_Names;              // 9
    QStringList Gear_Names;               // 3
    QStringList Climate_Key_Mode_Names;   // 4
    QStringList Climate_Plain_Mode_Names; // 4

    QStringList Server_Connection_Messages; // 5
    QStringList RF_Scan_Status_Names;       // 5
    QStringList Charging_Mode_Names;        // 4
    QStringList FTP_Login_Captions;         // 2
    QStringList Port_Info_Texts;            // 2
};

clsLanguageProcess& LanguageProcess();
