#pragma once
// Where the status poll shows a decoded status reply, as a port: the poll says what the module
// reported in its own terms (which lamp or reading, its element, its state or text) and names no
// control; the configuration window (src/config_window/module_status_view.cpp) maps each lamp and
// reading to its own control in one table, implements the port and registers it at start-up.
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ports {
template <class P>
class Slot;
}

// The module's lamps the status channels report. The four kinds that come in rows are numbered
// by element (the bit of the module's word they come from); the others are single lamps.
enum class Status_Lamp : uint8_t {
    Input,              // digital input 0..10 (channel 0)
    Relay,              // relay 0..7 (channel 0)
    System_Info,        // system indicator 0..6: state bits of channels 0 and 13, 4 the start error
    Aux_Output,         // auxiliary output 0..1 (channel 14)
    Keyless_Switch,     // channel 13
    Hood_Signal,        // channel 13, an error lamp
    Non_RPM_Input,      // channel 13
    Partner_Antitheft,  // channel 13, partner charger screen
    Partner_Cooling,    // channel 13, partner charger screen
    Brake_Output,       // channel 16
};
inline constexpr int Status_Lamp_Count = static_cast<int>(Status_Lamp::Brake_Output) + 1;

// The module's readings the status channels report, each shown as a text. Those that come in rows
// are numbered by element.
enum class Status_Reading : uint8_t {
    Temperature,       // sensor 0 outside, 1 inside (channel 1)
    Idle_Pulses,       // channel 2
    Engine_Speed,      // channel 2
    Idle_Time,         // counters 0..4 (channels 3 to 7) and 5 (channel 15)
    Battery_Voltage,   // battery 0..1 (channel 8)
    Analog_Input,      // input 0..3 (channels 10 and 11)
    Autonomous_Delay,  // elapsed autonomous delay (channel 12)
    Antitheft_Delay,   // elapsed anti-theft delay (channel 12)
};
inline constexpr int Status_Reading_Count = static_cast<int>(Status_Reading::Antitheft_Delay) + 1;

// Single lamps and readings have no element.
inline constexpr int No_Element = -1;

// What one decoded status reply changes in the window: readings, lamps, the state and run-time
// panels of the status bar and the system error text.
struct Module_Status_View {
    struct Reading {
        Status_Reading reading;
        int element = No_Element;
        QString text;
    };
    // Status lamps: 1 green, 2 yellow, else grey. Error lamps: 1 red, else grey.
    struct Lamp {
        Status_Lamp lamp;
        int element = No_Element;
        int value = 0;
        bool is_error = false;
    };
    std::vector<Reading> readings;
    std::vector<Lamp> lamps;
    std::optional<QString> panel4;     // status bar panel 4 (module state)
    std::optional<QString> panel5;     // status bar panel 5 (state timer)
    std::optional<QString> sys_error;  // the system error text
};

class Module_Status_View_Port {
public:
    virtual ~Module_Status_View_Port() = default;
    // One decoded status reply shown (nothing while the window is not loaded).
    virtual void Show_Module_Status(const Module_Status_View& view) = 0;
    // The readings run (their panel shows them live) or have ended (the panel is greyed, as
    // before the first connection, and the lamps, the state and run-time panels and the system
    // error text they showed are cleared: values nobody reads any more never look live).
    virtual void Show_Readings_Running(bool running) = 0;
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Module_Status_View_Port& Module_Status_Display();
void Register_Module_Status_View_Port(Module_Status_View_Port& port);
ports::Slot<Module_Status_View_Port>& Module_Status_View_Slot();
