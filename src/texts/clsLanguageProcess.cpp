/*
 * Holds the interface texts in French and English and switches between them. Select_Language
 * stores the language, refills the text members and the global grid and chart titles, and only
 * then tells the subscribers, so they find the new texts in place. For a language other than 0 or
 * 1 the text members keep their content, although LanguageID takes the value and the subscribers
 * are still told. The constructor gives the lists their sizes, which the loaders that write by
 * index rely on.
 */
#include "texts/clsLanguageProcess.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "platform/singleton.h"
#include "texts/message_table.h"
#include "texts/text_tables.h"

clsLanguageProcess& LanguageProcess() { return Singleton<clsLanguageProcess>::get(); }

using texts::pick_list;

namespace {

// The literals hold accented letters as UTF-8 bytes, so they are decoded as such.
QString u(const char* s) { return QString::fromUtf8(s); }
QString pick(bool french, const char* fr, const char* en) { return QString::fromUtf8(french ? fr : en); }
QString lines(const QStringList& parts) { return parts.join(QStringLiteral("\r\n")); }

// A list of n empty texts, so that every index below n can be read or assigned before a language
// is loaded.
QStringList sized(int n) { return QStringList(n, QString()); }

// The global title tables, empty and sized.
void Size_Globals() {
    Idle_Grid_Counter_Titles = {};
    Idle_Grid_Counter_Formats = {};
    Idle_Grid_Time_Titles = {};
    Idle_Grid_Time_Formats = {};
    Chart_Idle_Mode_Names = sized(6);
    Chart_Time_Unit_Names = sized(4);
}

// The reset and the constructor share Size_Globals, so both leave the title tables in the same
// empty state.
const GlobalReset reset_title_globals{[] { Size_Globals(); }};


}  // namespace

// Select_Language fills these four rows from the Get_ methods, and Load_Chart_Texts fills the two
// lists below them. They are copies, so a change to the tables' language shows here only after the
// next selection.
Grid_Title_Row Idle_Grid_Counter_Titles;
Grid_Title_Row Idle_Grid_Counter_Formats;
Grid_Title_Row Idle_Grid_Time_Titles;
Grid_Title_Row Idle_Grid_Time_Formats;
QStringList Chart_Idle_Mode_Names;
QStringList Chart_Time_Unit_Names;

// Building an object also empties the global title tables, so a second instance would wipe titles
// already in use.
clsLanguageProcess::clsLanguageProcess() { Size_Text_Lists(); }

// The sizes must cover the highest index a loader writes: 4 in Relay_Names, 8 in Input_Names, 3 in
// Server_Connection_Messages and 1 in Port_Info_Texts. The other lists are replaced whole when
// they are loaded.
void clsLanguageProcess::Size_Text_Lists() {
    Relay_Names = sized(5);
    Output_Names = sized(5);
    Input_Names = sized(9);
    Gear_Names = sized(3);
    Climate_Key_Mode_Names = sized(4);
    Climate_Plain_Mode_Names = sized(4);
    Server_Connection_Messages = sized(5);
    RF_Scan_Status_Names = sized(5);
    Charging_Mode_Names = sized(4);
    FTP_Login_Captions = sized(2);
    Port_Info_Texts = sized(2);
    Size_Globals();
}

// ---- Language switch --------------------------------------------------------------------------

// The text layer's own texts first, then every subscribed subsystem recaptions its windows.
void clsLanguageProcess::Select_Language(vb::Byte language) {
    // Must come first: language_known() and french(), which the loaders ask, read this member and
    // not the parameter.
    LanguageID = language;
    Load_Shared_Strings();
    Load_List_Names();
    // Needs Load_Shared_Strings to have run, since it copies NewConfigString into the caption.
    Load_New_Config_Caption();
    Load_Chart_Texts();
    Load_Idle_Report_Strings();
    Load_Calibration_Texts();
    // The Get_ methods do not test the language themselves and would give English for an unknown
    // one, so the test is made here to keep the former titles.
    if (language_known()) {
        Idle_Grid_Counter_Titles = Get_Idle_Grid_Counter_Titles();
        Idle_Grid_Counter_Formats = Get_Idle_Grid_Counter_Formats();
        Idle_Grid_Time_Titles = Get_Idle_Grid_Time_Titles();
        Idle_Grid_Time_Formats = Get_Idle_Grid_Time_Formats();
    }
    // Editions without the RF display skip both loaders, so this switch leaves their RF texts as
    // they were.
    if (edition().RF_Display) {
        Load_RF_Panel_Texts();
        Load_RF_Display_Texts();
    }
    Load_Indexed_Messages();
    // Stays behind all the loaders: a subscriber that recaptions its windows during this call
    // reads the members and global titles filled above.
    Notify(texts::Text_Change::Kind::Language);
    if (language_known()) forms::Use_Dialog_Language(language == 1);
}

// None of the texts loaded here depends on the units, so nothing is reloaded.
// Program_Settings.Unit_System must hold the new value before the call, because Notify reads it
// from there.
void clsLanguageProcess::Update_Measuring_Units() { Notify(texts::Text_Change::Kind::Unit_System); }

// Either kind of change carries both the language and the unit system, so a subscriber can
// recaption from the one record.
void clsLanguageProcess::Notify(texts::Text_Change::Kind kind) {
    texts::Text_Change change;
    change.kind = kind;
    change.language = LanguageID;
    change.unit_system = Program_Settings.Unit_System;
    texts::Notify_Recaption(change);
}

void clsLanguageProcess::Load_Shared_Strings() {
    if (language_known()) {
        const bool fr = french();
        // The index counts from 0 and the name from 1: Relay_Names[0] is "RELAY1" and
        // Relay_Names[3] is "RELAY4". Index 4 stands for all relays.
        for (int i = 0; i < 4; ++i) Relay_Names[i] = (fr ? u("RELAIS") : u("RELAY")) + QString::number(i + 1);
        Relay_Names[4] = pick(fr, "TOUS", "ALL");
        Output_Names = {u("OUT1-"), u("OUT2-"), u("OUT3+"), u("OUT4+"), pick(fr, "AUCUNE", "NONE")};
        ConnectString = pick(fr, "Connecté", "Connected");
        DisconnectString = pick(fr, "Déconnecté", "Disconnected");
        ConnectCaption = pick(fr, "Connecter", "Connect");
        DisconnectCaption = pick(fr, "Déconnecter", "Disconnect");
        OpenedCaption = pick(fr, "Ouvert", "Opened");
        ClosedCaption = pick(fr, "Fermé", "Closed");
        NewConfigString = pick(fr, "Nouvelle configuration", "New configuration");
        ActivateString = pick(fr, "Activé", "Activated");
        DisableString = pick(fr, "Désactivé", "Deactivated");
        RFDoScan = pick(fr, "Activer temps ralenti", "Do IDLE scan");
        RFStopScan = pick(fr, "Déactiver temps ralenti", "Stop IDLE scan");
        RFDoWakeupScan = pick(fr, "Activer", "Do scan");
        RFStopWakeupScan = pick(fr, "Déactiver", "Stop scan");
        CompactViewString = pick(fr, "Compacte", "Compact");
        FullViewString = pick(fr, "Complet", "Full");
    }
    // These two test the language themselves, so they can stand outside the block above.
    Load_Module_State_Names();
    Load_Resistor_Calibration_Steps();
}

void clsLanguageProcess::Load_Module_State_Names() {
    if (!language_known()) return;
    const bool fr = french();
    AlarmBeforeStartingString = pick(fr, "ALARME", "ALARM");
    StartDelayString = pick(fr, "DÉLAI-DÉMARRAGE", "STARTING TRY");
    StartString = pick(fr, "DÉMARRAGE", "STARTING");
    MonitoringString = pick(fr, "SURVEILLANCE", "MONITORING");
    AntivolString = pick(fr, "ANTIVOL", "ANTI-THEFT");
    IdleString = pick(fr, "CONTRÔLE-RALENTI", "IDLE CONTROL");
    StandbyString = pick(fr, "VEILLE", "STANDBY");
    ErrorString = pick(fr, "ERREUR-SYSTÈME", "SYSTEM ERROR");
    StartStatusString = pick(fr, "ÉCHEC-DÉMARRAGE", "FAILED TO START");
    Start_Input_error = pick(fr, " Le signal de démarrage est trop long!", " The start signal is too long!");
    StartFailedString = pick(fr, "Le vehicule ne peut pas être démarré par le module!",
                             "The vehicle can not not be started by module!");
}

void clsLanguageProcess::Load_Resistor_Calibration_Steps() {
    if (!language_known()) return;
    const bool fr = french();
    ResCalibStep1 = pick(fr, "1) Presser le bouton Programmer pour programmer",
                         "1) Press on the button Program for programming.");
    // The three blanks that open the second line set it under the text after "2) ".
    ResCalibStep2 = lines({pick(fr, "2) Mesurer la valeur de résistance par ohmmètre et ",
                                "2) Measure the resistor value by an ohmmeter and"),
                           pick(fr, "   Entrer la valeur mesuré en Ohms dans la boîte de donnée.",
                                "   Enter the measured value in the textbox.")});
    ResCalibStep3 = pick(fr, "3) Appuyer sur le bouton Mise à jour",
                         "3) Press on the button Update for updating and calculating.");
    ResCalibStep1Title = pick(fr, "Étape 1: Acquisition de la résistance Min.",
                              "Stepe 1: Acquisition of Min. Resistor.");
    ResCalibStep2Title = pick(fr, "Étape 2: Acquisition de la résistance Max.",
                              "Étape 2: Acquisition of Max. Resistor");
    ResCalibStep3Title = pick(fr, "Normalisation du potentiomètre terminée!", "Potentiometer calibration done!");
}

// A configuration neither opened nor saved takes the new-configuration caption of the language;
// once a file was opened or saved its caption stays.
void clsLanguageProcess::Load_New_Config_Caption() {
    if (Current_Config_File.Saved != 0) return;
    // With an unknown language NewConfigString still has its former content, which is empty if no
    // known language was ever loaded.
    Current_Config_File.Caption = NewConfigString;
}

// The names the configuration window's lists show.
void clsLanguageProcess::Load_List_Names() {
    if (!language_known()) return;
    const bool fr = french();
    // Inputs are numbered from 0, unlike the relays: index 0 is "INP0" and index 7 is "INP7".
    // Index 8 means no input.
    for (int i = 0; i < 8; ++i) Input_Names[i] = u("INP") + QString::number(i);
    Input_Names[8] = pick(fr, "AUCUN", "NONE");
    Gear_Names = {u("PARK"), pick(fr, "NEUTRE", "NEUTRAL"), pick(fr, "AUCUNE", "NONE")};
    Climate_Key_Mode_Names = pick_list(texts::Climate_Key_Modes, fr);
    Climate_Plain_Mode_Names = pick_list(texts::Climate_Plain_Modes, fr);
}

// ---- Idle data, charts and reports -----------------------------------------------------------

void clsLanguageProcess::Load_Chart_Texts() {
    if (!language_known()) return;
    const bool fr = french();
    // pick_list returns a whole new list, so the length afterwards is that of the table and no
    // longer the size set at the start.
    Chart_Time_Unit_Names = pick_list(texts::Chart_Time_Units, fr);
    Chart_Idle_Mode_Names = pick_list(texts::Chart_Idle_Modes, fr);
    TimeString = pick(fr, "TEMPS ", "TIME ");
}

void clsLanguageProcess::Load_Idle_Report_Strings() {
    if (!language_known()) return;
    const bool fr = french();
    TotalAccumString = pick(fr, "TOTAL ACCUMULÉ", "ACCUMULATED TOTAL");
    DaysString = pick(fr, "JOURS : ", "DAYS : ");
    // The product word is read from the edition at each load and is the same in both languages.
    ReportString = pick(fr, "RAPPORT D'ANALYSE ", "ANALYSIS REPORT ") + edition().Product_Caption_Word;
}

// This and the next three methods build a fresh row from the tables at each call and store
// nothing. Only LanguageID steers them, so they also work before the first Select_Language, when
// it is 0 and gives English.
Grid_Title_Row clsLanguageProcess::Get_Idle_Grid_Counter_Titles() const {
    return {pick_list(texts::Grid_Counter_Titles, french())};
}
Grid_Title_Row clsLanguageProcess::Get_Idle_Grid_Counter_Formats() const {
    return {pick_list(texts::Grid_Counter_Formats, french())};
}
Grid_Title_Row clsLanguageProcess::Get_Idle_Grid_Time_Titles() const {
    return {pick_list(texts::Grid_Time_Titles, french())};
}
Grid_Title_Row clsLanguageProcess::Get_Idle_Grid_Time_Formats() const {
    return {pick_list(texts::Grid_Time_Formats, french())};
}

// ---- Calibration dialog and RF edition -----------------------------------------------------------

void clsLanguageProcess::Load_Calibration_Texts() {
    if (!language_known()) return;
    const bool fr = french();
    // The same three names as in Load_List_Names, needed here because the calibration dialog calls
    // this method on its own. Change both places together: Select_Language runs this one later, so
    // its list is the one that remains.
    Gear_Names = {u("PARK"), pick(fr, "NEUTRE", "NEUTRAL"), pick(fr, "AUCUNE", "NONE")};
    VoltCalibTitles = pick(fr, "Normalisation de tension", "Voltage calibration");
    RPMCalibTitles = pick(fr, "Normalisation RPM", "RPM Calibration");
    TempCalibTitles = pick(fr, "Normalisation de température", "Temperature calibration");
    MTPLCalibTitles = pick(fr, "Normalisation de résistance (multiplex)", "Resistor (multiplex) calibration");
    ANINputCalibTitle = pick(fr, "Normalisation de tension des entrées analogiques",
                             "Voltage calibration of analog inputs");
    InstallDateTitle = pick(fr, "Date d'installation", "Installation Date");
}

// Called from Select_Language alone and only in an edition with the RF display; elsewhere both
// texts stay empty.
void clsLanguageProcess::Load_RF_Panel_Texts() {
    if (!language_known()) return;
    const bool fr = french();
    RFGetSignal = pick(fr, "Activer", "Activate");
    RFStopGetSignal = pick(fr, "Désactiver", "Disable");
}

void clsLanguageProcess::Load_RF_Display_Texts() {
    // Before the first selection LanguageID is 0, which counts as known, so an early call fills in
    // the English texts.
    if (!language_known()) return;
    const bool fr = french();
    FTP_Login_Captions = pick_list(texts::FTP_Login_Names, fr);
    RF_Scan_Status_Names = pick_list(texts::RF_Scan_States, fr);
    // Both internet states read the same in French and English.
    NetConnected = u("Internet: On");
    NetDisconnected = u("Internet : Off");
}

// ---- Indexed texts ----------------------------------------------------------------------------

void clsLanguageProcess::Load_Indexed_Messages() {
    if (!language_known()) return;
    const bool fr = french();
    // QStringLiteral works at compile time, so the macro must expand to a string literal.
    const QString phone = QStringLiteral(KR_SUPPORT_TELEPHONE);
    if (fr) {
        // Each language fills indexes 0 to 3 only. Index 4 keeps the empty text from
        // Size_Text_Lists, so asking for it returns an empty text and raises no error.
        Server_Connection_Messages[0] =
            lines({u("Vérification de la connection au serveur FTP en cours"), u("Veuillez patienter!")});
        Server_Connection_Messages[1] =
            lines({u("Il y a un problème avec la connection au serveur FTP du Brenmore"),
                   u("Veuillez vérifier votre communication d'internet! Si ce n'est pas le cas,"),
                   u("veuillez téléphonner au ") + phone + "."});
        Server_Connection_Messages[2] =
            lines({u("Pour utiliser votre compte de data, il est obligatoire de créer un mot de passe!"),
                   u("Vous serez bientôt redirigé vers la page de login de Brenmore!")});
        Server_Connection_Messages[3] = u("Programme Kestrelon II RF démarre!");
    } else {
        Server_Connection_Messages[0] = u("Please wait during the connection to FTP server is being checked!");
        Server_Connection_Messages[1] =
            lines({u("The connection with the FTP server can not be etablished"),
                   u("Please verify your internet communication! If it is not the case,"),
                   u("please contact with Brenmore Technologies at ") + phone + "."});
        Server_Connection_Messages[2] =
            lines({u("In order to use your data folder on Brenmore server, a creation of password"),
                   u("is obligatory. You will be right now redirected to the Brenmore login page!")});
        Server_Connection_Messages[3] = u("Program Kestrelon II RF starts!");
    }
    Charging_Mode_Names = pick_list(texts::Charging_Modes, fr);
    // Both entries are assigned by index, which relies on the two places made by Size_Text_Lists.
    Port_Info_Texts[0] =
        fr ? lines({u("Le pilote FTDI a été installé, malheureusement, le port n'est pas trouvé!"),
                    u("Veuillez vérifier si le module est alimenté et vérifier de nouveau!")})
           : lines({u("The FTDI driver was installed, but the port is not found!"),
                    u("Please check if the module is powered up and try again!")});
    Port_Info_Texts[1] = pick(fr, "Le port KestrelOn est trouvé sur le ", "The Kestrelon port is found on ");
}

namespace {
QString entry(const QStringList& list, vb::Byte index) {
    // The bound follows the list's present size: five entries accept 0 to 4, and an empty list has
    // the upper bound -1, which refuses even index 0. The check must come before list[index],
    // which does no range handling of its own in a release build.
    vb::check_index(index, 0, long(list.size()) - 1);
    return list[index];
}
}  // namespace

// The text is returned by value, so a later language switch does not alter what the caller holds.
// The same goes for the four methods below.
QString clsLanguageProcess::Server_Connection_Message(vb::Byte index) const {
    return entry(Server_Connection_Messages, index);
}
QString clsLanguageProcess::RF_Scan_Status_Message(vb::Byte index) const { return entry(RF_Scan_Status_Names, index); }
QString clsLanguageProcess::Charging_Mode_Info(vb::Byte index) const { return entry(Charging_Mode_Names, index); }
QString clsLanguageProcess::FTP_Login_Command(vb::Byte index) const { return entry(FTP_Login_Captions, index); }
QString clsLanguageProcess::KRX_Port_Info(vb::Byte index) const { return entry(Port_Info_Texts, index); }
