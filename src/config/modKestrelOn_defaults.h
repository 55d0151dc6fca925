#pragma once
// Defaults of the program records, and the part of the default configuration image that no
// module parameter carries. The module parameters' defaults are on their rows of the command
// catalogue, from which link/default_image.h builds the default image.
#include "config/config_image.h"
#include "config/program_records.h"
#include "config/modKestrelOn_units.h"  // Resistor_Calibration

#include <array>

namespace modKestrelOn {

// ---- Configuration image -------------------------------------------------------------------
// The default idle period (850 RPM) and speed divisor; the idle limit's default is their quotient.
constexpr int32_t Default_Idle_Period = 70588;
constexpr int16_t Default_Speed_Divisor = 20;
// The fields of a default image that no catalogue row carries whole: the degrees and periods
// kept beside the module's counts, the start window's error fields, the speed divisor and the
// resistor resolution, the installation date, the rotation limit, the RF address and the
// two-minute anti-theft mode. Runs once the rows' defaults are in (the start window's error
// fields follow its counts); temperature counts with the sensor offsets of Current_Config.
void Set_Default_Image_Fields(Config_Image& image);
// RMAX 19900, RMIN 100, RSTE 256, resolution 77.73333 (89 to 10000 ohms, 256 steps, each
// taken to the nearest integer).
Resistor_Calibration Default_Resistor_Calibration();
Install_Date_Time Empty_Date_Time();  // {"0000-00-00", "00:00:00"}

// ---- Program records -----------------------------------------------------------------------
// Compact_View follows the edition's Charger_Preset switch.
App_State Default_App_State();
Comm_Port_Settings Default_Port_Settings();  // {1, "57600,N,8,1"}
// {Default_Port_Settings, French, metric}; also sets RF_Scan_Times to {60, 30}.
General_Settings Default_General_Settings();

}  // namespace modKestrelOn
