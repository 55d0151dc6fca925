#pragma once
// Default constructors of the configuration image and of the program records. Each returns a
// new record filled with its defaults. Temperature defaults are sensor counts computed with
// the sensor offsets that Current_Config holds when the default is built.
#include "config/config_image.h"
#include "config/program_records.h"
#include "config/modKestrelOn_units.h"  // Resistor_Calibration

#include <array>

namespace modKestrelOn {

// ---- Configuration image -------------------------------------------------------------------
Config_Image Default_Config_Image();
Config_Record Default_Config_Record();
General_Block Default_General_Block();
std::array<Idle_Block, 4> Default_Idle_Blocks();
Idle_Block Default_Idle_Block();
// The analog part of a relay: AINN 0, AIVN 0, AVL {6000, 6000, 6000}.
struct Analog_Limits {
    uint8_t AINN = 0;
    uint8_t AIVN = 0;
    std::array<int16_t, 3> AVL{};
    bool operator==(const Analog_Limits&) const = default;
};
Analog_Limits Default_Analog_Limits();
Start_Block Default_Start_Block();
Start_Temperature_Block Default_Start_Temperature_Block();
Auxiliary_Block Default_Auxiliary_Block();
Pulse_Output_Block Default_Pulse_Output_Block();
Alarm_Block Default_Alarm_Block();
Climate_Block Default_Climate_Block();
Multiplex_Block Default_Multiplex_Block();
Calibration_Block Default_Calibration_Block();
// RMAX 19900, RMIN 100, RSTE 256, resolution 77.73333 (89 to 10000 ohms, 256 steps, each
// taken to the nearest integer).
Resistor_Calibration Default_Resistor_Calibration();
Install_Date_Time Empty_Date_Time();  // {"0000-00-00", "00:00:00"}
Hardware_Block Default_Hardware_Block();

// ---- Program records -----------------------------------------------------------------------
// Compact_View follows the edition's Charger_Preset switch.
App_State Default_App_State();
Comm_Port_Settings Default_Port_Settings();  // {1, "57600,N,8,1"}
// {Default_Port_Settings, French, metric}; also sets RF_Scan_Times to {60, 30}.
General_Settings Default_General_Settings();

}  // namespace modKestrelOn
