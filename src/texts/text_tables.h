#pragma once
// The interface texts as data: one table per window part, each row a target and its French and
// English texts (four columns where the text also depends on the unit system), walked in order
// by apply_table. Indexed lists are plain pair arrays in code order.
//
// A target names what takes the text, on the window the table is applied to:
//   "name"              the control's Caption (menu items included)
//   "name(i)"           element i of a control array
//   "name.ToolTipText"  the control's tooltip (also "name(i).ToolTipText")
//   "name.Tabs(n)"      tab n (1-based) of a tab strip
//   "name.Panels(n)"    panel n (1-based) of a status bar (also "name(i).Panels(n)")
//   "name.TextMatrix(r,c)"  a grid cell
//   "name.Text"         a text box's text
//   "@"                 the window title: the edition's product word, "-", then the text
//   "@@"                the window title, the text alone
#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <vector>

namespace forms {
class Control;
class Form;
}  // namespace forms

namespace texts {

struct Text_Row {
    const char* target;
    const char* french;
    const char* english;
};

// A text that depends on the language and on the unit system.
struct Unit_Row {
    const char* target;
    const char* french_us;
    const char* french_metric;
    const char* english_us;
    const char* english_metric;
};

struct Text_Pair {
    const char* french;
    const char* english;
};

using Table = std::span<const Text_Row>;
using Unit_Table = std::span<const Unit_Row>;
using Pair_List = std::span<const Text_Pair>;

// The text of a row for the language (1 French, anything else English).
QString pick(const Text_Row& r, bool french);
QString pick(const Text_Pair& p, bool french);
// The text of a unit row: US when unit_system is 1, metric for any other value.
QString pick(const Unit_Row& r, bool french, int unit_system);
// A pair list in one language, in code order.
QStringList pick_list(Pair_List list, bool french);

// Writes `text` to `target` on `form`. Returns false (writes nothing) when the target's control
// does not exist on the form.
bool apply_text(forms::Form& form, const char* target, const QString& text);
// Whether a target's control exists on the form (window titles always do).
bool target_exists(forms::Form& form, const char* target);
// The control a target names, nullptr when absent (window titles: nullptr).
forms::Control* target_control(forms::Form& form, const char* target);

// Walks a table in order on `form`, in one language.
void apply_table(forms::Form& form, Table table, bool french);
void apply_table(forms::Form& form, Unit_Table table, bool french, int unit_system);

// ---- Tables, in the order the language switch applies them -----------------------------------
// Configuration window: captions by step of its caption routine.
extern const Table Config_Antitheft;      // frame heading (before the input refill)
extern const Table Config_Antitheft_Runtime;  // the two run-time labels
extern const Table Config_Info_Outputs;   // information panel, error, main outputs, autonomous delay
extern const Table Config_App_Mode;       // application mode frame
extern const Table Config_Tabs;
extern const Table Config_Inputs;         // inputs frames (before the relay refill)
extern const Table Config_Inputs_After;   // input captions, door frame (before the door refill)
extern const Table Config_Idle_After_Door;   // after the door input refill
extern const Table Config_Aux_Options;    // door unlock, alarm, LED frames, climate heading
extern const Table Config_Climate;        // climate captions (after the climate input refill)
extern const Table Config_Aux_Heading;
extern const Table Config_Start;
extern const Table Config_Readings;       // readings, transfers, status titles, polarity, multiplex
extern const Table Config_Idle_Counter;   // idle counter input frame heading
extern const Table Config_Idle_Tooltips;
extern const Pair_List App_Mode_Names;    // 4
extern const Pair_List Output_Function_Names;  // 23
extern const Pair_List Climate_Key_Modes;      // 4
extern const Pair_List Climate_Plain_Modes;    // 4
extern const Pair_List Ext_Output_Function_Names;  // 10
// Menus.
extern const Table Config_Menus;
// Option texts, run-time controls, auxiliary outputs, winter anti-theft.
extern const Table Autonomous_Alarm;
extern const Table Runtime_Before_Brake;
extern const Table Runtime_After_Brake;
extern const Pair_List Brake_Output_Names;   // 2
extern const Pair_List Timer_Mode_Names;     // 2: optTMRDelay 0 and 1 (clsFormCtrl1.Timer_Delay_Mode)
extern const Pair_List Keyless_Option_Names; // 2: the keyless option boxes (clsFormCtrl1.KeylesOption_Caption)
extern const Table Aux_Output_Labels;
extern const Table Winter_Antitheft;
// Idle data and chart windows; chart and grid titles.
extern const Table Chart_Window;
extern const Table Data_Window;
extern const Pair_List Chart_Idle_Modes;     // 6
extern const Pair_List Chart_Time_Units;     // 4
extern const Pair_List Grid_Counter_Titles;  // 7
extern const Pair_List Grid_Counter_Formats; // 6
extern const Pair_List Grid_Time_Titles;     // 7
extern const Pair_List Grid_Time_Formats;    // 6
// Calibration, firmware, manual interface windows.
extern const Table Calibration_Window;
extern const Table Firmware_Window;
extern const Table Interface_Window;
// Unit-dependent captions.
extern const Unit_Table Temperature_Config;
extern const Unit_Table Temperature_Calibration;
extern const Unit_Table Temperature_Runtime;
// RF edition windows.
extern const Table Address_Window;
extern const Table RF_Panel;
extern const Table RF_Panel_Diagnostic;
extern const Table RF_Display;
extern const Table RF_Display_Status_Scan;   // staRFShow(0) panels 1..11
extern const Table RF_Display_Status_View;   // staRFShow(2) panels 1..6
extern const Table Vehicle_Search;
// Indexed lists.
extern const Pair_List RF_Scan_States;       // 5
extern const Pair_List Charging_Modes;       // 4
extern const Pair_List FTP_Login_Names;      // 2

}  // namespace texts
