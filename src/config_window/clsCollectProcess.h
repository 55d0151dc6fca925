#pragma once
// Transfer between the configuration window's tabs and the blocks of the configuration image
// (clsCollectProcess, global CollectProcess()): the field accessors over the window's check-box
// arrays and lists, the per-output option store behind the shared option frames of the
// auxiliary tab, the temperature boxes, the collect and show routines of every tab and of the
// whole record, and the tab compare tests.
#include "config/config_image.h"
#include "platform/runtime/vb.h"

#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace forms {
class CheckBox;
class ComboBox;
class TextBox;
}  // namespace forms

// The analog input settings of the idle tab (AINN, AIVN and the three limits in mV).
struct Analog_Inputs_Record {
    uint8_t AINN = 0;
    uint8_t AIVN = 0;
    std::array<int16_t, 3> AVL{};
};

class clsCollectProcess {
public:
    clsCollectProcess();

    // ---- Whole record -------------------------------------------------------------------
    // Shows the record on the five configuration tabs. No user-edit rule, message or module
    // traffic runs while it shows (see Show_Running); the display rules run once at the end.
    void Show_Configuration(const Config_Record& record);
    // Reads the five tabs (the idle tab is stored into the relay records first).
    Config_Record Collect_Configuration();

    // ---- Tabs ----------------------------------------------------------------------------
    General_Block Collect_General_Block();
    void Show_General_Block(const General_Block& b);
    vb::Byte Collect_Idle_Block();
    void Show_Idle_Block(vb::Byte r);
    Idle_Block Get_Selected_Relay_Idle_Record();
    void Set_Selected_Relay_Idle_Record(const Idle_Block& b);
    std::array<Idle_Block, 4> Collect_All_Relays_Idle_Config();
    void Show_All_Relays_Idle_Config(const std::array<Idle_Block, 4>& blocks);
    Start_Block Collect_Start_Block();
    void Show_Start_Block(const Start_Block& b);
    Auxiliary_Block Collect_Auxiliary_Block();
    void Show_Auxiliary_Block(const Auxiliary_Block& b);
    // Main output `output` (0 to 3) takes the function of list index `code` (0 to 21) as its only
    // one, as the tab gives each output one function: its bit leaves every other function's mask.
    static void Set_Output_Function(Auxiliary_Block& b, int output, int code);
    static constexpr int Ignition_CAN_Function = 13;
    Multiplex_Block Collect_Multiplex_Block();
    void Show_Multiplex_Block(const Multiplex_Block& b);

    // ---- Field accessors (check-box arrays: box i is bit i) --------------------------------
    vb::Byte Idle_Inputs_Config();
    void set_Idle_Inputs_Config(vb::Byte v);
    vb::Byte Inputs_Inversion_Config();
    void set_Inputs_Inversion_Config(vb::Byte v);
    vb::Byte Stop_Inputs_Config();
    void set_Stop_Inputs_Config(vb::Byte v);
    vb::Byte Analog_Inputs_Config();
    void set_Analog_Inputs_Config(vb::Byte v);
    vb::Byte Analog_Inputs_Inversion_Config();
    void set_Analog_Inputs_Inversion_Config(vb::Byte v);
    vb::Byte Stop_Analog_Inputs_Config();
    void set_Stop_Analog_Inputs_Config(vb::Byte v);
    vb::Byte OR_Logic_Config();
    void set_OR_Logic_Config(vb::Byte v);
    vb::Byte Active_Devices_Config();
    vb::Byte Accessory_Relays_Config();
    void set_Accessory_Relays_Config(vb::Byte v);
    vb::Byte Start_Relays_Config();
    void set_Start_Relays_Config(vb::Byte v);
    // Inverted: a clear box is a set bit.
    vb::Byte Inputs_Polarity_Config();
    void set_Inputs_Polarity_Config(vb::Byte v);
    // The vehicle number without surrounding blanks, also shown in lblVehNSerie.
    QString Vehicle_Number_Input();
    void set_Vehicle_Number_Input(const QString& text);
    Analog_Inputs_Record Analog_Inputs_Settings();
    void set_Analog_Inputs_Settings(const Analog_Inputs_Record& r);
    vb::Byte Idle_Input_Selection();
    void set_Idle_Input_Selection(vb::Byte v);
    int16_t Non_RPM_Input_Code(forms::ComboBox& list);
    void set_Non_RPM_Input_Code(forms::ComboBox& list, int16_t code);
    // No output has the fast-idle function any more: inputs cleared, their list hidden.
    void Clear_FID_Inputs();

    // ---- Tab compare tests: -1 when the collected block differs from the stored one -------
    static vb::Integer Compare_General_Block(const General_Block& tab, const Config_Record& stored);
    static vb::Integer Compare_Idle_Block(const Idle_Block& tab, const Config_Record& stored, int r);
    // The four relays' records hold the same module values.
    static bool All_Relays_Alike(const std::array<Idle_Block, 4>& blocks);
    static vb::Integer Compare_Start_Block(const Start_Block& tab, const Config_Record& stored);
    static vb::Integer Compare_Auxiliary_Block(const Auxiliary_Block& tab, const Config_Record& stored);
    static vb::Integer Compare_Multiplex_Block(const Multiplex_Block& tab, const Config_Record& stored);
    static vb::Integer Compare_RF_Block(const RF_Block& tab, const Config_Image& stored);

    // ---- Option store: frame <-> store of output aOiD --------------------------------------
    // get: the output's function code; when it is the member's code the shared frame is read
    // into the output's entry. let: writes the entry into the frame when LinkID is the code.
    vb::Byte LEDOptions_Data_Input(vb::Byte aOiD);
    void set_LEDOptions_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte PO_Data_Input(vb::Byte aOiD);
    void set_PO_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte Alarm_Data_Input(vb::Byte aOiD);
    void set_Alarm_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte Climate_Data_Input(vb::Byte aOiD);
    void set_Climate_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte KeylessOption_Data_Input(vb::Byte aOiD);
    void set_KeylessOption_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte KeylessBlinking_Data_Input(vb::Byte aOiD);
    void set_KeylessBlinking_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte FIDDelay_Data_Input(vb::Byte aOiD);
    void set_FIDDelay_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte STPDelay_Data_Input(vb::Byte aOiD);
    void set_STPDelay_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte DisableTimer_Data_Input(vb::Byte aOiD);
    void set_DisableTimer_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte PulseKlessIGNDelay_Data_Input(vb::Byte aOiD);
    void set_PulseKlessIGNDelay_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte ExtKeylessOption_Data_Input(vb::Byte aOiD);
    void set_ExtKeylessOption_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte ExtKeylessBlinking_Data_Input(vb::Byte aOiD);
    void set_ExtKeylessBlinking_Data_Input(vb::Byte aOiD, vb::Byte LinkID);
    vb::Byte ExtBoostRelayDelay_Data_Input(vb::Byte aOiD);
    void set_ExtBoostRelayDelay_Data_Input(vb::Byte aOiD, vb::Byte LinkID);

    void set_Pulse_IGN_Store_Bitmaps(vb::Byte PKIM, vb::Byte PKIO);
    // Every store array back to its default; the relay records to the default idle block.
    void Init_Option_Defaults();

    std::array<Pulse_Output_Block, 4> PO_Store{};
    std::array<Alarm_Block, 4> Alarm_Store{};
    std::array<vb::Byte, 4> LED_Option_Store{};
    std::array<vb::Byte, 4> LED_Cond_Off_Store{};
    std::array<Climate_Block, 4> Climate_Store{};
    std::array<vb::Byte, 4> FID_Delay_Store{};
    std::array<int32_t, 4> STP_Delay_Store{};
    std::array<vb::Byte, 4> Timer_Delay_Store{};
    std::array<vb::Byte, 4> Timer_Mode_Store{};
    std::array<vb::Byte, 4> Keyless_Option_Store{};
    std::array<vb::Byte, 4> Keyless_Blink_Store{};
    std::array<vb::Byte, 4> Pulse_IGN_Delay_Store{};
    std::array<vb::Byte, 2> Ext_Keyless_Option_Store{};
    std::array<vb::Byte, 2> Ext_Keyless_Blink_Store{};
    std::array<vb::Byte, 2> Ext_Boost_Delay_Store{};
    vb::Byte Pulse_IGN_Outputs = 0;
    vb::Byte Pulse_IGN_Active_Modes = 0;
    std::array<Idle_Block, 4> Relay_Idle_Store{};

    // ---- Temperatures (counts <-> whole degrees of Program_Settings.Unit_System) ----------
    // The binding's temperature conversions (tab_binding.h), with the count each box was last
    // shown from.
    float Read_Temperature_Celsius(forms::TextBox& box);
    void Show_Temperature_Celsius(forms::TextBox& box, float celsius);
    int16_t Read_Temperature_Count(forms::TextBox& box, uint8_t sensor);
    void Show_Temperature_Count(forms::TextBox& box, uint8_t sensor, int16_t count);
    vb::Byte Read_Hysteresis_Count(forms::TextBox& box);
    void Show_Hysteresis_Count(forms::TextBox& box, vb::Byte count);
    // Re-shows every temperature box, in the unit now set, from `record` (the idle boxes from
    // the relay that cboDevice shows).
    void Update_All_Temperature_Values(const Config_Record& record);
    // "Hardware : x.y.zz" in lblVersion(0); the programming menu above version 19.
    void set_Hardware_Version_Input(vb::Integer hdVer);
    vb::Integer Hardware_Version_Input();
    static QString Hardware_Version_Caption(vb::Integer hdVer);
    static vb::Byte Bit_Of_Value(double BytN, vb::Byte DefaultBit);

    // ---- The counts the temperature boxes were shown from ----------------------------------
    // The count each temperature or hysteresis box was last shown from (sensor 255: a
    // hysteresis box), with the box's name and index, the text it then showed and the unit
    // system: a box that still shows that text reads that count back (tab_binding). A new
    // collect process starts without any.
    struct Shown_Count {
        QString name;
        int index = -1;
        QString text;
        int16_t count = 0;
        uint8_t sensor = 0;
        uint8_t unit = 0;
    };
    std::unordered_map<const forms::TextBox*, Shown_Count> Shown_Counts;

private:
    friend class Show_Guard;
    void Show_Idle_Rows(const Idle_Block& b);
    Idle_Block Read_Idle_Rows();
    void Run_Display_Rules();


    int show_depth_ = 0;
    Config_Record shown_{};         // the record last shown
    Auxiliary_Block stored_aux_{};  // the auxiliary block last shown: fields without a control

    // ---- Read accessors and inline members (of the sections above) -------------------------
public:
    // True while a show routine sets the window's controls: the window's handlers return at
    // once, so that a shown value is never refused, questioned or uploaded.
    bool Show_Running() const { return show_depth_ > 0; }
    // The record last shown.
    const Config_Record& Shown_Configuration() const { return shown_; }
    // Raw entries (no control touched).
    Pulse_Output_Block PO_Store_Item(int n) const { return PO_Store.at(n); }
    void set_PO_Store_Item(int n, const Pulse_Output_Block& v) { PO_Store.at(n) = v; }
    Alarm_Block Alarm_Store_Item(int n) const { return Alarm_Store.at(n); }
    void set_Alarm_Store_Item(int n, const Alarm_Block& v) { Alarm_Store.at(n) = v; }
    Climate_Block Climate_Store_Item(int n) const { return Climate_Store.at(n); }
    void set_Climate_Store_Item(int n, const Climate_Block& v) { Climate_Store.at(n) = v; }
    vb::Byte LED_Option_Store_Item(int n) const { return LED_Option_Store.at(n); }
    void set_LED_Option_Store_Item(int n, vb::Byte v) { LED_Option_Store.at(n) = v; }
    vb::Byte LED_Cond_Off_Store_Item(int n) const { return LED_Cond_Off_Store.at(n); }
    void set_LED_Cond_Off_Store_Item(int n, vb::Byte v) { LED_Cond_Off_Store.at(n) = v; }
    // (PKIM, PKIO) from Pulse_IGN_Outputs and Pulse_IGN_Active_Modes, and back.
    std::pair<vb::Byte, vb::Byte> Pulse_IGN_Store_Bitmaps() const;
private:
    bool Window_Ready() const;
};

// Holds the show-in-progress flag for its lifetime (nests).
class Show_Guard {
public:
    explicit Show_Guard(clsCollectProcess& p) : p_(p) { ++p_.show_depth_; }
    ~Show_Guard() { --p_.show_depth_; }
    Show_Guard(const Show_Guard&) = delete;
    Show_Guard& operator=(const Show_Guard&) = delete;

private:
    clsCollectProcess& p_;
};

clsCollectProcess& CollectProcess();
void Release_CollectProcess();
// True while CollectProcess shows a record (false when no instance exists).
bool Config_Show_Running();
