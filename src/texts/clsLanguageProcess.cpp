#include "texts/clsLanguageProcess.h"

#include "config/program_records.h"
#include "config/config_window_port.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "platform/singleton.h"
#include "texts/message_table.h"
#include "texts/text_sources.h"
#include "texts/text_tables.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <memory>

clsLanguageProcess& LanguageProcess() { return Singleton<clsLanguageProcess>::get(); }

using texts::apply_table;
using texts::pick_list;

namespace {

constexpr int kInputNone = 8;         // the none entry of an input list
constexpr int kInputGearNone = 10;    // the none entry of the start port list
constexpr int kRelayAll = 4;          // "ALL" in the relay selector
constexpr int kOutputNone = 22;       // the none entry of an output function list
constexpr int kExtOutputNone = 9;
constexpr int kStartOutputNone = 4;

QString u(const char* s) { return QString::fromUtf8(s); }
QString pick(bool french, const char* fr, const char* en) { return QString::fromUtf8(french ? fr : en); }
QString lines(const QStringList& parts) { return parts.join(QStringLiteral("\r\n")); }

// Every loaded window of that name (a window may have several instances, e.g. the manual
// interface windows).
std::vector<forms::Form*> loaded_forms(const char* name) {
    std::vector<forms::Form*> out;
    for (forms::Form* f : forms::Forms())
        if (f->Name() == QLatin1String(name) && f->is_loaded()) out.push_back(f);
    return out;
}

forms::Form* config_window() { return texts::loaded_form(QStringLiteral("frmConfig")); }

forms::ComboBox* combo(forms::Form* f, const char* name, int index = -1) {
    if (!f) return nullptr;
    return dynamic_cast<forms::ComboBox*>(f->find_control(QLatin1String(name), index));
}

// Clears a list, adds `items` in order and selects `position` (raises its Click).
void refill(forms::ComboBox& list, const QStringList& items, int position) {
    list.Clear();
    for (const QString& s : items) list.AddItem(s);
    list.setListIndex(position);
}

QStringList sized(int n) { return QStringList(n, QString()); }

// The global title tables, empty and sized.
void Size_Globals() {
    Idle_Grid_Counter_Titles = {};
    Idle_Grid_Counter_Formats = {};
    Idle_Grid_Time_Titles = {};
    Idle_Grid_Time_Formats = {};
    Chart_Idle_Mode_Names = sized(6);
    Chart_Time_Unit_Names = sized(4);
    Report_Vehicle_Titles = sized(2);
    Report_Reading_Titles = sized(7);
    Report_Total_Titles = sized(2);
    Report_Compilation_Titles = sized(10);
    Report_Period_Codes = sized(6);
    Report_Period_Descriptions = sized(6);
    Report_Ratio_Titles = sized(4);
    Report_Ratio_Codes = sized(4);
    Report_Ratio_Units = sized(4);
    Report_Fuel_Title.clear();
    Report_Fuel_Titles = sized(4);
    Report_Input_Prompt.clear();
    Report_Fuel_Units = sized(4);
    Report_Fuel_Unit_Names = sized(4);
    Report_Wear_Title.clear();
    Report_Wear_Titles = sized(4);
    Report_Wear_Units = sized(4);
    Report_Emission_Title.clear();
    Report_Emission_Titles = sized(4);
    Report_Emission_Units = sized(4);
    Report_Emission_Unit_Names = sized(4);
}

const GlobalReset reset_title_globals{[] { Size_Globals(); }};


}  // namespace

Grid_Title_Row Idle_Grid_Counter_Titles;
Grid_Title_Row Idle_Grid_Counter_Formats;
Grid_Title_Row Idle_Grid_Time_Titles;
Grid_Title_Row Idle_Grid_Time_Formats;
QStringList Chart_Idle_Mode_Names;
QStringList Chart_Time_Unit_Names;
QStringList Report_Vehicle_Titles;
QStringList Report_Reading_Titles;
QStringList Report_Total_Titles;
QStringList Report_Compilation_Titles;
QStringList Report_Period_Codes;
QStringList Report_Period_Descriptions;
QStringList Report_Ratio_Titles;
QStringList Report_Ratio_Codes;
QStringList Report_Ratio_Units;
QString Report_Fuel_Title;
QStringList Report_Fuel_Titles;
QString Report_Input_Prompt;
QStringList Report_Fuel_Units;
QStringList Report_Fuel_Unit_Names;
QString Report_Wear_Title;
QStringList Report_Wear_Titles;
QStringList Report_Wear_Units;
QString Report_Emission_Title;
QStringList Report_Emission_Titles;
QStringList Report_Emission_Units;
QStringList Report_Emission_Unit_Names;

clsLanguageProcess::clsLanguageProcess() { Size_Text_Lists(); }

void clsLanguageProcess::Size_Text_Lists() {
    Relay_Names = sized(5);
    Output_Names = sized(5);
    Input_Names = sized(9);
    Gear_Names = sized(3);
    Climate_Key_Mode_Names = sized(4);
    Climate_Plain_Mode_Names = sized(4);
    Password_Window_Titles = sized(4);
    Server_Connection_Messages = sized(5);
    RF_Scan_Status_Names = sized(5);
    Charging_Mode_Names = sized(4);
    FTP_Login_Captions = sized(2);
    Port_Info_Texts = sized(2);
    Size_Globals();
}

// ---- Language switch --------------------------------------------------------------------------

void clsLanguageProcess::Select_Language(vb::Byte language) {
    forms::Form* config = config_window();
    LanguageID = language;
    if (config && language_known()) {
        for (int i : config->array_indexes(QStringLiteral("mnuLangue")))
            config->ctl<forms::MenuItem>(QStringLiteral("mnuLangue"), i).setChecked(i == language);
    }
    Load_Shared_Strings();
    Load_Config_Captions();
    Load_Menu_Captions();
    Show_New_Config_Status();
    Load_Chart_Captions();
    Update_Controls_of_frmData_Captions();
    Load_Idle_Report_Strings();
    Load_Calibration_Captions();
    Load_Interface_Captions();
    Update_Controls_of_frmPassword_Captions();
    Load_Report_Titles();
    Load_Autonomous_Alarm_Captions();
    Load_Run_Time_Control_Captions();
    if (language_known()) {
        Idle_Grid_Counter_Titles = Get_Idle_Grid_Counter_Titles();
        Idle_Grid_Counter_Formats = Get_Idle_Grid_Counter_Formats();
        Idle_Grid_Time_Titles = Get_Idle_Grid_Time_Titles();
        Idle_Grid_Time_Formats = Get_Idle_Grid_Time_Formats();
    }
    if (edition().RF_Display) {
        Update_Controls_of_frmAddressProg_Captions();
        Load_RF_Panel_Captions();
        Update_Vehicle_Management_Captions();
        Load_RF_Display_Captions();
    }
    Load_Auxiliary_Output_Captions();
    Load_Indexed_Messages();
    Load_Vehicle_Search_Captions();
    Load_Connection_State_Texts(Program_State.Connected);
    Load_Winter_Antitheft_Captions();
    if (config) {
        forms::Control* keyless = config->find_control(QStringLiteral("chkPlusKeyless"));
        Load_Climate_Mode_Name(keyless && keyless->Value() > 0);
    }
    Update_Measuring_Temperature_Unit();
    if (language_known()) forms::Use_Dialog_Language(language == 1);
}

void clsLanguageProcess::Load_Shared_Strings() {
    if (language_known()) {
        const bool fr = french();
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
void clsLanguageProcess::Show_New_Config_Status() {
    if (Current_Config_File.Saved != 0) return;
    Current_Config_File.Caption = NewConfigString;
    if (forms::Form* w = config_window()) texts::apply_text(*w, "staKrx.Panels(6)", Current_Config_File.Caption);
}

// ---- List refills -----------------------------------------------------------------------------

// The relay selector keeps its relay; with none selected it ends on "ALL".
void clsLanguageProcess::Refill_Relay_List() {
    forms::ComboBox* list = combo(config_window(), "cboDevice");
    if (!list) return;
    const int position = list->ListIndex() < 0 ? kRelayAll : list->ListIndex();
    // The IDLE tab's edits go to the selected relay's working record before the list's Click
    // shows that record again.
    if (list->ListIndex() >= 0) Config_Window().Collect_Idle_Block();
    refill(*list, Relay_Names, position);
}

void clsLanguageProcess::Refill_Input_List(forms::ComboBox& list) { refill(list, Input_Names, kInputNone); }

void clsLanguageProcess::Refill_Gear_List(forms::ComboBox& list) {
    const int position = list.ListIndex() < 0 ? 2 : list.ListIndex();
    refill(list, Gear_Names, position);
}

void clsLanguageProcess::Refill_Input_Gear_List(forms::ComboBox& list) {
    QStringList items = Input_Names.mid(0, 8);
    items << Gear_Names[0] << Gear_Names[1] << Input_Names[8];
    refill(list, items, kInputGearNone);
}

void clsLanguageProcess::Refill_Start_Output_List() {
    forms::ComboBox* list = combo(config_window(), "cboStartOutput");
    if (!list) return;
    const int position = list->ListIndex() < 0 ? kStartOutputNone : list->ListIndex();
    // The start tab as it stood, shown again after the list's Click when an output is selected.
    Start_Block shown{};
    if (list->ListIndex() >= 0) shown = Config_Window().Collect_Start_Block();
    refill(*list, Output_Names, position);
    if (position < kStartOutputNone) Config_Window().Show_Start_Block(shown);
}

// ---- Configuration window ---------------------------------------------------------------------

void clsLanguageProcess::Load_Idle_Counter_Tooltips() {
    if (forms::Form* w = config_window()) apply_table(*w, texts::Config_Idle_Tooltips, french());
}

// The configuration window's captions, lists and list refills, in the order that the lists'
// Click handlers expect.
void clsLanguageProcess::Load_Config_Captions() {
    if (!language_known()) return;
    const bool fr = french();
    for (int i = 0; i < 8; ++i) Input_Names[i] = u("INP") + QString::number(i);
    Input_Names[8] = pick(fr, "AUCUN", "NONE");
    Gear_Names = {u("PARK"), pick(fr, "NEUTRE", "NEUTRAL"), pick(fr, "AUCUNE", "NONE")};
    forms::Form* w = config_window();
    if (!w) {
        Climate_Key_Mode_Names = pick_list(texts::Climate_Key_Modes, fr);
        Climate_Plain_Mode_Names = pick_list(texts::Climate_Plain_Modes, fr);
        return;
    }
    auto refill_input = [&](const char* name) {
        if (forms::ComboBox* c = combo(w, name)) Refill_Input_List(*c);
    };
    Load_Idle_Counter_Tooltips();
    w->setCaption(edition().Product_Caption_Word + pick(fr, "-Programmation des paramètres", "-Programming parameters"));

    apply_table(*w, texts::Config_Antitheft, fr);
    if (forms::ComboBox* c = combo(w, "cboAntivolInput")) {
        Refill_Input_List(*c);
        c->setListIndex(kInputNone);
    }
    apply_table(*w, texts::Config_Antitheft_Runtime, fr);

    apply_table(*w, texts::Config_Info_Outputs, fr);

    apply_table(*w, texts::Config_App_Mode, fr);
    if (forms::ComboBox* c = combo(w, "cboAppMode")) refill(*c, pick_list(texts::App_Mode_Names, fr), 0);

    apply_table(*w, texts::Config_Tabs, fr);

    apply_table(*w, texts::Config_Inputs, fr);
    Refill_Relay_List();
    for (int i = 0; i < 8; ++i)
        if (forms::Control* c = w->find_control(QStringLiteral("chkInput"), i)) c->setCaption(Input_Names[i]);
    apply_table(*w, texts::Config_Inputs_After, fr);
    refill_input("cboPulse");
    apply_table(*w, texts::Config_Idle_After_Door, fr);

    apply_table(*w, texts::Config_Aux_Options, fr);
    refill_input("cboCLIMInput");
    apply_table(*w, texts::Config_Climate, fr);
    Climate_Key_Mode_Names = pick_list(texts::Climate_Key_Modes, fr);
    Climate_Plain_Mode_Names = pick_list(texts::Climate_Plain_Modes, fr);
    for (int i = 0; i < 4; ++i)
        if (forms::Control* c = w->find_control(QStringLiteral("chkClimMode"), i))
            c->setCaption(Climate_Key_Mode_Names[i]);

    apply_table(*w, texts::Config_Aux_Heading, fr);
    const QStringList outputs = pick_list(texts::Output_Function_Names, fr);
    for (int n = 0; n < 4; ++n)
        if (forms::ComboBox* c = combo(w, "cboOUT", n)) refill(*c, outputs, kOutputNone);

    apply_table(*w, texts::Config_Start, fr);
    Refill_Start_Output_List();
    refill_input("cboAntiStartPort");
    if (forms::ComboBox* c = combo(w, "cboStartPort2")) Refill_Input_Gear_List(*c);
    if (forms::ComboBox* c = combo(w, "cboBAT2Channel")) Refill_Gear_List(*c);

    apply_table(*w, texts::Config_Readings, fr);

    apply_table(*w, texts::Config_Idle_Counter, fr);
    if (forms::ComboBox* c = combo(w, "cboIdleInput")) {
        Refill_Input_List(*c);
        c->setListIndex(kInputNone);
    }
}

void clsLanguageProcess::Load_Menu_Captions() {
    forms::Form* w = config_window();
    if (!w) return;
    if (language_known()) apply_table(*w, texts::Config_Menus, french());
    // Without the RF display the entry offers the full version, not the RF display.
    if (language_known() && !edition().RF_Display)
        texts::apply_text(*w, "mnuShowFullVersion",
                          french() ? QString::fromUtf8("Affichage complet") : QStringLiteral("Full Version"));
    texts::apply_text(*w, "mnuConnect", Program_State.Connected != 0 ? DisconnectCaption : ConnectCaption);
    // The first view item names the view it switches to, in the new language (as the view and
    // language menus set it); its design text "Simple" names none.
    if (language_known())
        texts::apply_text(*w, "mnuViewMode(0)", Program_State.Compact_View != vb::False ? FullViewString : CompactViewString);
}

void clsLanguageProcess::Load_Autonomous_Alarm_Captions() {
    if (!language_known()) return;
    if (forms::Form* w = config_window()) apply_table(*w, texts::Autonomous_Alarm, french());
}

void clsLanguageProcess::Load_Run_Time_Control_Captions() {
    if (!language_known()) return;
    forms::Form* w = config_window();
    if (!w) return;
    const bool fr = french();
    apply_table(*w, texts::Runtime_Before_Brake, fr);
    // The timer options and the keyless option boxes are private to the control factory, which
    // captions them through its two caption properties.
    Config_Window().Caption_Factory_Options(pick_list(texts::Timer_Mode_Names, fr), pick_list(texts::Keyless_Option_Names, fr));
    if (forms::ComboBox* c = combo(w, "cboBRAKEOutput")) refill(*c, pick_list(texts::Brake_Output_Names, fr), 0);
    apply_table(*w, texts::Runtime_After_Brake, fr);
    for (const char* name : {"cboStartInput", "cboStartOffInput", "cboSTPUSEInput", "cboBRAKEInput"})
        if (forms::ComboBox* c = combo(w, name)) Refill_Input_List(*c);
    if (forms::ComboBox* c = combo(w, "cboNonRPMInput")) Refill_Input_Gear_List(*c);
}

void clsLanguageProcess::Load_Climate_Mode_Name(bool UseKless) {
    forms::Form* w = config_window();
    if (!w) return;
    const QStringList& names = UseKless ? Climate_Key_Mode_Names : Climate_Plain_Mode_Names;
    for (int i = 0; i < 4; ++i)
        if (forms::Control* c = w->find_control(QStringLiteral("chkClimMode"), i)) c->setCaption(names[i]);
}

void clsLanguageProcess::Load_Auxiliary_Output_Captions() {
    forms::Form* w = config_window();
    if (!w) return;
    apply_table(*w, texts::Aux_Output_Labels, true);
    const QStringList functions = pick_list(texts::Ext_Output_Function_Names, LanguageID == 1);
    for (int n = 0; n < 2; ++n)
        if (forms::ComboBox* c = combo(w, "cboExtOUT", n)) refill(*c, functions, kExtOutputNone);
}

void clsLanguageProcess::Load_Winter_Antitheft_Captions() {
    if (!language_known()) return;
    if (forms::Form* w = config_window()) apply_table(*w, texts::Winter_Antitheft, french());
}

void clsLanguageProcess::Load_Connection_State_Texts(vb::Integer Connected) {
    const bool on = Connected != 0;
    if (forms::Form* w = config_window()) {
        texts::apply_text(*w, "mnuConnect", on ? DisconnectCaption : ConnectCaption);
        texts::apply_text(*w, "staKrx.Panels(1)", on ? ConnectString : DisconnectString);
    }
    for (forms::Form* rf : loaded_forms("frmRFShow")) {
        texts::apply_text(*rf, "mnuRFShow(1)", on ? DisconnectCaption : ConnectCaption);
        texts::apply_text(*rf, "staRFShow(1).Panels(7)", on ? ConnectString : DisconnectString);
    }
}

// ---- Units ------------------------------------------------------------------------------------

void clsLanguageProcess::Update_Measuring_Unit_Titles() {
    if (language_known()) {
        const Report_Title_Texts t =
            Report_Texts().Report_Texts(LanguageID, Program_Settings.Unit_System, edition().Product_Caption_Word);
        Report_Fuel_Units = t.Report_Fuel_Units;
        Report_Fuel_Unit_Names = t.Report_Fuel_Unit_Names;
        Report_Wear_Title = t.Report_Wear_Title;
        Report_Wear_Titles = t.Report_Wear_Titles;
        Report_Wear_Units = t.Report_Wear_Units;
        Report_Emission_Title = t.Report_Emission_Title;
        Report_Emission_Titles = t.Report_Emission_Titles;
        Report_Emission_Units = t.Report_Emission_Units;
        Report_Emission_Unit_Names = t.Report_Emission_Unit_Names;
    }
    // The vehicle administration window takes its unit captions here in the RF edition only.
    if (edition().RF_Display) Update_Vehicle_Management_Unit_Captions();
}

// The vehicle administration window's texts live with that window (its text source).
void clsLanguageProcess::Update_Vehicle_Management_Unit_Captions() {
    if (!language_known()) return;
    if (!loaded_forms("frmVehAdmin").empty())
        Vehicle_Admin_Texts().Caption_Units(LanguageID, Program_Settings.Unit_System);
}

void clsLanguageProcess::Update_Measuring_Temperature_Unit() {
    if (!language_known()) return;
    const bool fr = french();
    const int units = Program_Settings.Unit_System;
    if (forms::Form* w = config_window()) apply_table(*w, texts::Temperature_Config, fr, units);
    for (forms::Form* w : loaded_forms("frmInput")) apply_table(*w, texts::Temperature_Calibration, fr, units);
    if (forms::Form* w = config_window()) apply_table(*w, texts::Temperature_Runtime, fr, units);
}

// ---- Idle data, charts and reports -----------------------------------------------------------

void clsLanguageProcess::Load_Chart_Captions() {
    if (!language_known()) return;
    const bool fr = french();
    for (forms::Form* w : loaded_forms("frmChart")) apply_table(*w, texts::Chart_Window, fr);
    Chart_Time_Unit_Names = pick_list(texts::Chart_Time_Units, fr);
    Chart_Idle_Mode_Names = pick_list(texts::Chart_Idle_Modes, fr);
    TimeString = pick(fr, "TEMPS ", "TIME ");
}

void clsLanguageProcess::Update_Controls_of_frmData_Captions() {
    if (!language_known()) return;
    for (forms::Form* w : loaded_forms("frmData")) apply_table(*w, texts::Data_Window, french());
}

void clsLanguageProcess::Load_Idle_Report_Strings() {
    if (!language_known()) return;
    const bool fr = french();
    TotalAccumString = pick(fr, "TOTAL ACCUMULÉ", "ACCUMULATED TOTAL");
    DaysString = pick(fr, "JOURS : ", "DAYS : ");
    ReportString = pick(fr, "RAPPORT D'ANALYSE ", "ANALYSIS REPORT ") + edition().Product_Caption_Word;
}

// The language-dependent report titles come from the report texts' own table (its text source).
void clsLanguageProcess::Load_Report_Titles() {
    if (language_known()) {
        const Report_Title_Texts t =
            Report_Texts().Report_Texts(LanguageID, Program_Settings.Unit_System, edition().Product_Caption_Word);
        Report_Vehicle_Titles = t.Report_Vehicle_Titles;
        Report_Reading_Titles = t.Report_Reading_Titles;
        Report_Reading_Titles[0] = Report_Vehicle_Titles[0];
        Report_Total_Titles = t.Report_Total_Titles;
        Report_Compilation_Titles = t.Report_Compilation_Titles;
        Report_Compilation_Titles[0] = Report_Vehicle_Titles[0];
        Report_Period_Codes = t.Report_Period_Codes;
        Report_Period_Codes[0] = Report_Total_Titles[1];
        Report_Period_Descriptions = t.Report_Period_Descriptions;
        Report_Ratio_Titles = t.Report_Ratio_Titles;
        Report_Ratio_Codes = t.Report_Ratio_Codes;
        Report_Fuel_Title = t.Report_Fuel_Title;
        Report_Fuel_Titles = t.Report_Fuel_Titles;
        Report_Input_Prompt = t.Report_Input_Prompt;
    }
    Report_Ratio_Units = {QString(), u("%"), u("%"), u("%")};
    Update_Measuring_Unit_Titles();
}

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

// ---- Calibration, firmware, manual interface and password windows -----------------------------

void clsLanguageProcess::Load_Calibration_Captions() {
    if (!language_known()) return;
    const bool fr = french();
    Gear_Names[1] = pick(fr, "NEUTRE", "NEUTRAL");
    Gear_Names[0] = u("PARK");
    Gear_Names[2] = pick(fr, "AUCUNE", "NONE");
    const std::vector<forms::Form*> windows = loaded_forms("frmInput");
    for (forms::Form* w : windows) apply_table(*w, texts::Calibration_Window, fr);
    VoltCalibTitles = pick(fr, "Normalisation de tension", "Voltage calibration");
    RPMCalibTitles = pick(fr, "Normalisation RPM", "RPM Calibration");
    TempCalibTitles = pick(fr, "Normalisation de température", "Temperature calibration");
    MTPLCalibTitles = pick(fr, "Normalisation de résistance (multiplex)", "Resistor (multiplex) calibration");
    ANINputCalibTitle = pick(fr, "Normalisation de tension des entrées analogiques",
                             "Voltage calibration of analog inputs");
    InstallDateTitle = pick(fr, "Date d'installation", "Installation Date");
    for (forms::Form* w : windows) {
        // The temperature rows in the unit system's unit (the window calls this when it loads).
        apply_table(*w, texts::Temperature_Calibration, fr, Program_Settings.Unit_System);
        texts::apply_text(*w, "lblAnInpSelect(0)", Gear_Names[0]);
        texts::apply_text(*w, "lblAnInpSelect(1)", Gear_Names[1]);
        texts::apply_text(*w, "lblAnInpSelect(3)", u("STARTER NO"));
    }
}

void clsLanguageProcess::Load_Firmware_Menu_Bar_Captions() {
    if (!language_known()) return;
    for (forms::Form* w : loaded_forms("frmFWLoad")) apply_table(*w, texts::Firmware_Window, french());
}

void clsLanguageProcess::Load_Interface_Captions() {
    if (!language_known()) return;
    for (forms::Form* w : loaded_forms("frmInterface")) apply_table(*w, texts::Interface_Window, french());
}

// The password window's captions live with the account windows' texts (their text source).
void clsLanguageProcess::Update_Controls_of_frmPassword_Captions() {
    if (!language_known()) return;
    if (texts::loaded_form(QStringLiteral("frmPassword"))) Account_Texts().Caption_Password_Window();
    for (int i = 0; i < 4; ++i) Password_Window_Titles[i] = Account_Texts().Password_Window_Title(i);
}

// ---- RF edition -------------------------------------------------------------------------------

void clsLanguageProcess::Update_Controls_of_frmAddressProg_Captions() {
    if (!language_known()) return;
    for (forms::Form* w : loaded_forms("frmAddressProg")) apply_table(*w, texts::Address_Window, french());
}

void clsLanguageProcess::Load_RF_Panel_Captions() {
    if (!language_known()) return;
    const bool fr = french();
    forms::Form* w = config_window();
    if (w) {
        apply_table(*w, texts::RF_Panel, fr);
        apply_table(*w, texts::RF_Panel_Diagnostic, fr);
    }
    RFGetSignal = pick(fr, "Activer", "Activate");
    RFStopGetSignal = pick(fr, "Désactiver", "Disable");
    if (!w) return;
    // The RF panel's six idle-time names: the configuration window's five counter names as they
    // stand now, then the vehicle.
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        forms::Control* c = w->find_control(QStringLiteral("lblIdleTotalTime"), i);
        names << (c ? c->Caption() : QString());
    }
    names << pick(fr, "VÉHICULE", "VEHICLE");
    RF_Idle_Time_Names = names;
    // The RF panel's idle row titles (lblRFIdleName0 to 5), through the RF engine's routine.
    std::array<QString, 6> idle_names;
    for (int i = 0; i < 6; ++i) idle_names[static_cast<size_t>(i)] = names.value(i);
    Config_Window().Show_RF_Idle_Time_Names(idle_names);
    texts::apply_text(*w, "lblRFConnected", DisconnectString);
    texts::apply_text(*w, "cmdGetSignal", RFGetSignal);
}

void clsLanguageProcess::Update_Vehicle_Management_Captions() {
    if (!language_known()) return;
    VehList_ColTitle = Vehicle_Admin_Texts().Column_Title(LanguageID);
    // Only windows whose grid is laid out take the captions (at its first activation, which
    // captions it anyway): the source decides that.
    if (!loaded_forms("frmVehAdmin").empty()) Vehicle_Admin_Texts().Caption_Window(LanguageID);
}

void clsLanguageProcess::Load_RF_Display_Captions() {
    if (!language_known()) return;
    const bool fr = french();
    const std::vector<forms::Form*> windows = loaded_forms("frmRFShow");
    for (forms::Form* w : windows) apply_table(*w, texts::RF_Display, fr);
    FTP_Login_Captions = pick_list(texts::FTP_Login_Names, fr);
    FTPFIlesSelection = Account_Texts().Remote_Files_Caption();
    for (forms::Form* w : loaded_forms("frmFTPFiles")) w->setCaption(FTPFIlesSelection);
    for (forms::Form* w : windows) apply_table(*w, texts::RF_Display_Status_Scan, fr);
    RF_Scan_Status_Names = pick_list(texts::RF_Scan_States, fr);
    NetConnected = u("Internet: On");
    NetDisconnected = u("Internet : Off");
    for (forms::Form* w : windows) {
        forms::Control* monitor = w->find_control(QStringLiteral("tmrVehMonitor"));
        const bool running = monitor && monitor->Enabled();
        texts::apply_text(*w, "staRFShow(3).Panels(5)", running ? ActivateString : DisableString);
        apply_table(*w, texts::RF_Display_Status_View, fr);
    }
}

void clsLanguageProcess::Load_Vehicle_Search_Captions() {
    if (!language_known()) return;
    for (forms::Form* w : loaded_forms("frmInputBox")) apply_table(*w, texts::Vehicle_Search, french());
}

// ---- Indexed texts ----------------------------------------------------------------------------

void clsLanguageProcess::Load_Indexed_Messages() {
    if (!language_known()) return;
    const bool fr = french();
    const QString phone = QStringLiteral(KR_SUPPORT_TELEPHONE);
    if (fr) {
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
    Port_Info_Texts[0] =
        fr ? lines({u("Le pilote FTDI a été installé, malheureusement, le port n'est pas trouvé!"),
                    u("Veuillez vérifier si le module est alimenté et vérifier de nouveau!")})
           : lines({u("The FTDI driver was installed, but the port is not found!"),
                    u("Please check if the module is powered up and try again!")});
    Port_Info_Texts[1] = pick(fr, "Le port KestrelOn est trouvé sur le ", "The Kestrelon port is found on ");
}

namespace {
QString entry(const QStringList& list, vb::Byte index) {
    vb::check_index(index, 0, long(list.size()) - 1);
    return list[index];
}
}  // namespace

QString clsLanguageProcess::PWD_Form_Caption(vb::Byte index) const { return entry(Password_Window_Titles, index); }
QString clsLanguageProcess::Server_Connection_Message(vb::Byte index) const {
    return entry(Server_Connection_Messages, index);
}
QString clsLanguageProcess::RF_Scan_Status_Message(vb::Byte index) const { return entry(RF_Scan_Status_Names, index); }
QString clsLanguageProcess::Charging_Mode_Info(vb::Byte index) const { return entry(Charging_Mode_Names, index); }
QString clsLanguageProcess::FTP_Login_Command(vb::Byte index) const { return entry(FTP_Login_Captions, index); }
QString clsLanguageProcess::KRX_Port_Info(vb::Byte index) const { return entry(Port_Info_Texts, index); }
