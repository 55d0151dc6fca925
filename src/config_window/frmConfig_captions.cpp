#include "config_window/frmConfig_captions.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess_rules.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/forms.h"
#include "platform/singleton.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"

#include <array>

namespace config_window_captions {

namespace {

using texts::apply_table;
using texts::pick_list;

constexpr int kInputNone = 8;         // the none entry of an input list
constexpr int kInputGearNone = 10;    // the none entry of the start port list
constexpr int kRelayAll = 4;          // "ALL" in the relay selector
constexpr int kOutputNone = 22;       // the none entry of an output function list
constexpr int kExtOutputNone = 9;
constexpr int kStartOutputNone = 4;

QString pick(bool french, const char* fr, const char* en) { return QString::fromUtf8(french ? fr : en); }

// The configuration window while it is loaded, else nullptr (never loads it).
frmConfig* loaded_window() { return forms::loaded_instance<frmConfig>(); }

clsLanguageProcess& lp() { return LanguageProcess(); }

forms::ComboBox* combo(frmConfig& w, const char* name, int index = -1) {
    return dynamic_cast<forms::ComboBox*>(w.find_control(QLatin1String(name), index));
}

// Clears a list, adds `items` in order and selects `position` (raises its Click).
void refill(forms::ComboBox& list, const QStringList& items, int position) {
    list.Clear();
    for (const QString& s : items) list.AddItem(s);
    list.setListIndex(position);
}

void Refill_Input_List(forms::ComboBox& list) { refill(list, lp().Input_List(), kInputNone); }

void Refill_Gear_List(forms::ComboBox& list) {
    const int position = list.ListIndex() < 0 ? 2 : list.ListIndex();
    refill(list, lp().Gear_List(), position);
}

void Refill_Input_Gear_List(forms::ComboBox& list) {
    const QStringList& inputs = lp().Input_List();
    QStringList items = inputs.mid(0, 8);
    items << lp().Gear_List()[0] << lp().Gear_List()[1] << inputs[8];
    refill(list, items, kInputGearNone);
}

// The relay selector keeps its relay; with none selected it ends on "ALL".
void Refill_Relay_List(frmConfig& w) {
    forms::ComboBox* list = combo(w, "cboDevice");
    if (!list) return;
    const int position = list->ListIndex() < 0 ? kRelayAll : list->ListIndex();
    // The IDLE tab's edits go to the selected relay's working record before the list's Click
    // shows that record again.
    if (list->ListIndex() >= 0) CollectProcess().Collect_Idle_Block();
    refill(*list, lp().Relay_List(), position);
}

void Refill_Start_Output_List(frmConfig& w) {
    forms::ComboBox* list = combo(w, "cboStartOutput");
    if (!list) return;
    const int position = list->ListIndex() < 0 ? kStartOutputNone : list->ListIndex();
    // The start tab as it stood, shown again after the list's Click when an output is selected.
    Start_Block shown{};
    if (list->ListIndex() >= 0) shown = CollectProcess().Collect_Start_Block();
    refill(*list, lp().Output_List(), position);
    if (position < kStartOutputNone) CollectProcess().Show_Start_Block(shown);
}

void Tick_Language_Menu(frmConfig& w, const texts::Text_Change& c) {
    if (!c.known()) return;
    for (int i : w.array_indexes(QStringLiteral("mnuLangue")))
        w.ctl<forms::MenuItem>(QStringLiteral("mnuLangue"), i).setChecked(i == c.language);
}

// The window's captions, lists and list refills, in the order that the lists' Click handlers
// expect.
void Load_Config_Captions(frmConfig& w, const texts::Text_Change& c) {
    if (!c.known()) return;
    const bool fr = c.french();
    auto refill_input = [&](const char* name) {
        if (forms::ComboBox* l = combo(w, name)) Refill_Input_List(*l);
    };
    apply_table(w, texts::Config_Idle_Tooltips, fr);
    w.setCaption(edition().Product_Caption_Word + pick(fr, "-Programmation des paramètres", "-Programming parameters"));

    apply_table(w, texts::Config_Antitheft, fr);
    if (forms::ComboBox* l = combo(w, "cboAntivolInput")) {
        Refill_Input_List(*l);
        l->setListIndex(kInputNone);
    }
    apply_table(w, texts::Config_Antitheft_Runtime, fr);

    apply_table(w, texts::Config_Info_Outputs, fr);

    apply_table(w, texts::Config_App_Mode, fr);
    if (forms::ComboBox* l = combo(w, "cboAppMode")) refill(*l, pick_list(texts::App_Mode_Names, fr), 0);

    apply_table(w, texts::Config_Tabs, fr);

    apply_table(w, texts::Config_Inputs, fr);
    Refill_Relay_List(w);
    for (int i = 0; i < 8; ++i)
        if (forms::Control* box = w.find_control(QStringLiteral("chkInput"), i)) box->setCaption(lp().Input_List()[i]);
    apply_table(w, texts::Config_Inputs_After, fr);
    refill_input("cboPulse");
    apply_table(w, texts::Config_Idle_After_Door, fr);

    apply_table(w, texts::Config_Aux_Options, fr);
    refill_input("cboCLIMInput");
    apply_table(w, texts::Config_Climate, fr);
    for (int i = 0; i < 4; ++i)
        if (forms::Control* box = w.find_control(QStringLiteral("chkClimMode"), i))
            box->setCaption(lp().Climate_Mode_List(true)[i]);

    apply_table(w, texts::Config_Aux_Heading, fr);
    const QStringList outputs = pick_list(texts::Output_Function_Names, fr);
    for (int n = 0; n < 4; ++n)
        if (forms::ComboBox* l = combo(w, "cboOUT", n)) refill(*l, outputs, kOutputNone);

    apply_table(w, texts::Config_Start, fr);
    Refill_Start_Output_List(w);
    refill_input("cboAntiStartPort");
    if (forms::ComboBox* l = combo(w, "cboStartPort2")) Refill_Input_Gear_List(*l);
    if (forms::ComboBox* l = combo(w, "cboBAT2Channel")) Refill_Gear_List(*l);

    apply_table(w, texts::Config_Readings, fr);

    apply_table(w, texts::Config_Idle_Counter, fr);
    if (forms::ComboBox* l = combo(w, "cboIdleInput")) {
        Refill_Input_List(*l);
        l->setListIndex(kInputNone);
    }
}

void Load_Menu_Captions(frmConfig& w, const texts::Text_Change& c) {
    if (c.known()) apply_table(w, texts::Config_Menus, c.french());
    // Without the RF display the entry offers the full version, not the RF display.
    if (c.known() && !edition().RF_Display)
        texts::apply_text(w, "mnuShowFullVersion",
                          c.french() ? QString::fromUtf8("Affichage complet") : QStringLiteral("Full Version"));
    texts::apply_text(w, "mnuConnect", Program_State.Connected != 0 ? lp().DisconnectCaption : lp().ConnectCaption);
    // The first view item names the view it switches to, in the new language (as the view and
    // language menus set it); its design text "Simple" names none.
    if (c.known())
        texts::apply_text(w, "mnuViewMode(0)",
                          Program_State.Compact_View != vb::False ? lp().FullViewString : lp().CompactViewString);
}

// A configuration neither opened nor saved shows the new-configuration caption of the language.
void Show_New_Config_Status(frmConfig& w) {
    if (Current_Config_File.Saved != 0) return;
    texts::apply_text(w, "staKrx.Panels(6)", Current_Config_File.Caption);
}

void Load_Autonomous_Alarm_Captions(frmConfig& w, const texts::Text_Change& c) {
    if (c.known()) apply_table(w, texts::Autonomous_Alarm, c.french());
}

void Load_Run_Time_Control_Captions(frmConfig& w, const texts::Text_Change& c) {
    if (!c.known()) return;
    const bool fr = c.french();
    apply_table(w, texts::Runtime_Before_Brake, fr);
    // The timer options and the keyless option boxes are private to the control factory, which
    // captions them through its two caption properties (once the factory exists).
    if (Singleton<clsFormCtrl1>::exists()) {
        const QStringList timer = pick_list(texts::Timer_Mode_Names, fr);
        const QStringList keyless = pick_list(texts::Keyless_Option_Names, fr);
        clsFormCtrl1& factory = FormCtrl1();
        for (int i = 0; i < 2; ++i) {
            factory.Timer_Delay_Mode(i, timer.value(i));
            factory.set_KeylesOption_Caption(i, keyless.value(i));
        }
    }
    if (forms::ComboBox* l = combo(w, "cboBRAKEOutput")) refill(*l, pick_list(texts::Brake_Output_Names, fr), 0);
    apply_table(w, texts::Runtime_After_Brake, fr);
    for (const char* name : {"cboStartInput", "cboStartOffInput", "cboSTPUSEInput", "cboBRAKEInput"})
        if (forms::ComboBox* l = combo(w, name)) Refill_Input_List(*l);
    if (forms::ComboBox* l = combo(w, "cboNonRPMInput")) Refill_Input_Gear_List(*l);
}

// The RF panel lives on the configuration window (RF edition).
void Load_RF_Panel_Captions(frmConfig& w, const texts::Text_Change& c) {
    if (!c.known()) return;
    const bool fr = c.french();
    apply_table(w, texts::RF_Panel, fr);
    apply_table(w, texts::RF_Panel_Diagnostic, fr);
    // The RF panel's six idle row titles (lblRFIdleName0 to 5): the window's five counter names
    // as they stand now, then the vehicle.
    std::array<QString, 6> names;
    for (int i = 0; i < 5; ++i) {
        forms::Control* label = w.find_control(QStringLiteral("lblIdleTotalTime"), i);
        names[static_cast<size_t>(i)] = label ? label->Caption() : QString();
    }
    names[5] = pick(fr, "VÉHICULE", "VEHICLE");
    RFControlsSetup().Load_Idle_Time_Name(names);
    texts::apply_text(w, "lblRFConnected", lp().DisconnectString);
    texts::apply_text(w, "cmdGetSignal", lp().RFGetSignal);
}

void Load_Auxiliary_Output_Captions(frmConfig& w, const texts::Text_Change& c) {
    apply_table(w, texts::Aux_Output_Labels, true);
    const QStringList functions = pick_list(texts::Ext_Output_Function_Names, c.language == 1);
    for (int n = 0; n < 2; ++n)
        if (forms::ComboBox* l = combo(w, "cboExtOUT", n)) refill(*l, functions, kExtOutputNone);
}

void Load_Connection_State_Texts(frmConfig& w) {
    const bool on = Program_State.Connected != 0;
    texts::apply_text(w, "mnuConnect", on ? lp().DisconnectCaption : lp().ConnectCaption);
    texts::apply_text(w, "staKrx.Panels(1)", on ? lp().ConnectString : lp().DisconnectString);
    // The module state ("Étape" panel) and the system error as the status poll last showed
    // them, in the new language: the poll may be held, or reach that channel only later.
    Module_Status_Display().Show_Module_Status(modKestrelOn::Shown_Status_Texts());
}

void Load_Winter_Antitheft_Captions(frmConfig& w, const texts::Text_Change& c) {
    if (c.known()) apply_table(w, texts::Winter_Antitheft, c.french());
}

// "°C" or "°F" in the temperature captions.
void Update_Measuring_Temperature_Unit(frmConfig& w, const texts::Text_Change& c) {
    if (!c.known()) return;
    apply_table(w, texts::Temperature_Config, c.french(), c.unit_system);
    apply_table(w, texts::Temperature_Runtime, c.french(), c.unit_system);
}

}  // namespace

void Recaption(const texts::Text_Change& change) {
    frmConfig* w = loaded_window();
    if (!w) return;
    if (change.kind == texts::Text_Change::Kind::Unit_System) {
        Update_Measuring_Temperature_Unit(*w, change);
        return;
    }
    Tick_Language_Menu(*w, change);
    Load_Config_Captions(*w, change);
    Load_Menu_Captions(*w, change);
    Show_New_Config_Status(*w);
    Load_Autonomous_Alarm_Captions(*w, change);
    Load_Run_Time_Control_Captions(*w, change);
    if (edition().RF_Display) Load_RF_Panel_Captions(*w, change);
    Load_Auxiliary_Output_Captions(*w, change);
    Load_Connection_State_Texts(*w);
    Load_Winter_Antitheft_Captions(*w, change);
    forms::Control* keyless = w->find_control(QStringLiteral("chkPlusKeyless"));
    cfg_rules::Load_Climate_Mode_Name(keyless && keyless->Value() > 0);
    Update_Measuring_Temperature_Unit(*w, change);
}

}  // namespace config_window_captions
