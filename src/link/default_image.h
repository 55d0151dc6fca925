#pragma once
// The default configuration image: every module parameter at the default its row of the command
// catalogue states (temperatures as counts with the sensor offsets that Current_Config holds when
// the default is built), the fields no row carries as modKestrelOn::Set_Default_Image_Fields
// sets them. The named constructors give its blocks and records.
#include "config/config_image.h"

#include <array>

namespace modKestrelOn {

Config_Image Default_Config_Image();
Config_Record Default_Config_Record();
General_Block Default_General_Block();
std::array<Idle_Block, 4> Default_Idle_Blocks();
Idle_Block Default_Idle_Block();
// The analog part of a relay: AINN, AIVN and AVL.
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
Hardware_Block Default_Hardware_Block();

}  // namespace modKestrelOn
