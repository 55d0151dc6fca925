#pragma once
// Decoding of the module's live status channels ("DISP?" 0 to 16) into what the configuration
// window shows: readings, lamps, the state and run-time panels of the status bar and the
// system error text. The decoding of one channel is a function of the channel, its reply, the
// decoding inputs, the calibration block of Current_Config (through the unit conversions) and
// the flags that channel 13 leaves in the poll's status record; it touches no window. The
// poll (modKestrelOn_status) hands the result to the window through its view
// (link/module_status_view_port.h): lamps and readings in the module's terms, no control names.
#include "link/module_status_view_port.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The poll's own record, kept for the life of the configuration window.
struct Module_Status_Record {
    uint8_t Channel = 0;        // last channel asked; the first poll asks channel 1
    uint8_t Empty_Replies = 0;  // consecutive empty replies (and failed sends)
    // Flags taken from channel 13, used by channels 9 and 12.
    bool Timer_In_Ticks = false;          // low word bit 0 is 0
    bool Run_Time_Hidden = false;         // low word bit 8 or bit 9
    bool Autonomous_Active = false;       // low word bit 6
    bool Antitheft_Delay_Active = false;  // low word bits 12 and 13
    std::array<uint8_t, 3> Error_Bits{};  // high word bits 0, 1, 2

    bool operator==(const Module_Status_Record&) const = default;
};

namespace status_decode {

constexpr int Channel_Count = 17;
constexpr char Counter6_Unset_Reply[] = "4294967295";  // channel 15: counter 6 not running

// Decoding inputs that are not in the calibration block.
struct Inputs {
    int unit_system = 0;         // 0 metric, 1 US (temperatures shown in degrees F)
    bool priority_mode = false;  // partner charger screen shown
    uint8_t CBA2 = 0;            // Start_Block.CBA2: analog input of the second battery
};

enum class Lamp_Kind { Status, Error };

// A lamp of the module and its value. Status lamps: 1 green, 2 yellow, anything else grey.
// Error lamps: 1 red, else grey.
struct Lamp {
    Status_Lamp lamp = Status_Lamp::Input;
    int element = No_Element;
    int value = 0;
    Lamp_Kind kind = Lamp_Kind::Status;
    bool operator==(const Lamp&) const = default;
};

// A reading of the module as the window shows it.
struct Reading {
    Status_Reading reading = Status_Reading::Temperature;
    int element = No_Element;
    QString text;
    bool operator==(const Reading&) const = default;
};

// Module state shown in status panel 4.
enum class State_Text {
    Unchanged,
    Idle,                 // IdleString
    Alarm_Before_Starting,
    Start_Delay,
    Start,
    Monitoring,
    Antivol,
    Standby,
    System_Error,         // ErrorString
    Failed_Start,         // StartStatusString
    Charging_Mode,        // Charging_Mode_Info(charging_mode)
};

// The system error text.
enum class Error_Text { Unchanged, Empty, Start_Input_Error, Start_Failed };

struct Display {
    bool decoded = true;  // false: the reply could not be decoded ("DAT. ERR" line)
    int result = 0;       // 50 when channel 13 reports that the autonomous mode was refused
    std::vector<Reading> readings;
    std::vector<Lamp> lamps;
    bool panel5_set = false;  // status panel 5 (state timer) gets panel5
    QString panel5;
    State_Text panel4 = State_Text::Unchanged;
    int charging_mode = 0;    // index for State_Text::Charging_Mode
    Error_Text sys_error = Error_Text::Unchanged;
    bool reset_counter6 = false;  // channel 15 reported "unset": send "EIDL6"
};

// Decodes one reply. `status` receives the flags of channel 13 (and is read by 9 and 12).
// Numbers are read leniently (leading number); a value that does not fit its use (negative,
// above 32 bits, a count too large for its type, a calibration factor of 0) gives
// decoded = false and changes nothing in `status`.
Display Decode(int channel, const QString& reply, const Inputs& in, Module_Status_Record& status);

// A temperature in degrees C as the window shows it ("###0.0"), in degrees F when unit_system
// is 1 (US).
QString Temperature_Text(float celsius, int unit_system);

// Charging mode index of channel 13's low word: 0 when bit 10, else 1 when bit 8, else 2 when
// bit 9, else 3 when bit 12, else 0.
int Charging_Mode_Index(uint16_t low);

}  // namespace status_decode
