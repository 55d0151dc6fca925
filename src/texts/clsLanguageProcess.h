#pragma once
// Interface texts and languages: the bilingual text layer. Every text exists in French and in
// English as fixed pairs in the routines of this class. It keeps the current interface language,
// applies it to the windows it captions, and publishes texts that other parts read when they
// show them (connection state, module state names, calibration titles...). Language 1 is
// French, 0 English; for any other value the texts stay as they are. One global instance,
// reached through LanguageProcess().
//
// Until the first Select_Language every public text and every indexed text is empty.
#include "platform/runtime/vb.h"

#include <QString>
#include <array>

class clsLanguageProcess {
public:
    // Current interface language: 0 English, 1 French. Written by Select_Language only;
    // the numbered messages follow it too.
    vb::Byte LanguageID = 0;

    // ---- Shared texts --------------------------------------------------------------------------
    QString ConnectString;       // status panel 1 while connected
    QString DisconnectString;    // status panel 1 while not connected
    QString ConnectCaption;      // connect command while not connected
    QString DisconnectCaption;   // connect command while connected
    QString NewConfigString;     // caption of a configuration neither opened nor saved
    QString FullViewString;      // first view menu item in the compact view and at start-up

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

    // Applies `language` (0 English, 1 French): sets LanguageID, ticks the matching entry of the
    // configuration window's language menu (mnuLangue) and unticks the other, fills the texts
    // above and the indexed texts, re-captions the configuration window's File menu entries, the
    // calibration dialog and the firmware window (each only while loaded: none is loaded by
    // this), and, while Current_Config_File was neither opened nor saved (Saved = 0), gives it
    // the caption NewConfigString, shown in status panel 6. Re-applies everything even when
    // the language does not change.
    void Select_Language(vb::Byte language);

    // Indexed texts of the current language; an index outside the list raises error 9.
    // 0 FTP check in progress, 1 connection failure, 2 redirection to the login page,
    // 3 program-start notice, 4 empty.
    QString Server_Connection_Message(vb::Byte index) const;
    // 0 driver installed but no port found; 1 the port-found prefix (ends with a blank: the
    // caller appends the port's name).
    QString KRX_Port_Info(vb::Byte index) const;
    // 0 charging, 1 low temperature, 2 high temperature, 3 anti-theft.
    QString Charging_Mode_Info(vb::Byte index) const;

    // The firmware window's captions in the current language (title: the edition's product
    // word, "-", then the title text). Does nothing while that window is not loaded; the window
    // calls it when it loads.
    void Load_Firmware_Menu_Bar_Captions();
    // The calibration dialog's window titles above, and its fixed captions while the dialog is
    // loaded (the dialog calls it when it loads).
    void Load_Calibration_Captions();

private:
    void Load_Shared_Strings();
    void Load_Module_State_Names();
    void Load_Resistor_Calibration_Steps();
    void Load_Indexed_Messages();
    void Load_Menu_Captions();
    void Show_New_Config_Status();

    // Analog input names of the calibration dialog: "PARK", neutral, none.
    std::array<QString, 3> Gear_Names;
    std::array<QString, 5> Server_Connection_Messages;
    std::array<QString, 4> Charging_Mode_Names;
    std::array<QString, 2> Port_Info_Texts;
};

clsLanguageProcess& LanguageProcess();
