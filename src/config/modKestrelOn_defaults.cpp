/*
 * Supplies starting values for the configuration image and the program records. The image part
 * expects the start window's counts to be set already, since it derives a difference from them,
 * and takes its resistor resolution and date from the smaller builders here. The record part
 * returns new values, but the general settings also write the shared RF_Scan_Times.
 */
#include "config/modKestrelOn_defaults.h"

#include "config/modRFSubs_address.h"
#include "editions/edition.h"
#include "platform/runtime/vb.h"

namespace modKestrelOn {

namespace {
constexpr uint8_t kInternal = 1;  // sensor 1
}  // namespace

// ---- Configuration image -------------------------------------------------------------------

void Set_Default_Image_Fields(Config_Image& image) {
    for (Idle_Block& r : image.Config.Idle) {
        r.Idle_Period = Default_Idle_Period;
        r.Temperature_Limit_C = 0.0f;
        r.Hot_Temperature_Limit_C = 100.0f;
    }
    image.Config.General.Antitheft_2Min_Mode = 0;
    Start_Block& s = image.Config.Start;
    s.SROT = 3000.0;
    Start_Temperature_Block& t = s.Start_Temperature;
    t.Temperature_Max_C = 200.0f;
    t.Temperature_Min_C = -200.0f;
    t.Hysteresis_Min_C = 2;
    t.Hysteresis_Max_C = 2;
    t.TSMA_Less_TXER = vb::checked_i16(t.TSMA - t.TXER);
    // Needs the limits and hystereses set above: 200 - 2 = 198 and -200 + 2 = -198 degrees, which
    // are then converted to counts for sensor 1.
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
    t.Tmax_Err_Count = Celsius_To_Count(t.Tmax_Err_C, kInternal);
    t.Tmin_Err_Count = Celsius_To_Count(t.Tmin_Err_C, kInternal);
    Calibration_Block& c = image.Calibration;
    c.Speed_Divisor = Default_Speed_Divisor;
    // Only the resolution is taken over; the image's RMIN, RMAX and RSTE are not touched here.
    c.Multiplex_R_Resolution = Default_Resistor_Calibration().Multiplex_R_Resolution;
    c.INDA = Empty_Date_Time();
    image.RF.RFAD = modRFSubs::Empty_RF_Address().RFAD;
}

Resistor_Calibration Default_Resistor_Calibration() {
    // The calibration line from 89 to 10000 ohms in 256 steps, each value taken to the
    // nearest integer: RMAX = 256 x 77.73333 = 19899.7 gives 19900 (Calibration_Line, which
    // cuts, gives 19899 for a calibration the user makes).
    const double lowest = 89.0, highest = 10000.0;
    const int16_t steps = 256;
    Resistor_Calibration r;
    // 256 steps have 255 intervals between them: 2 x 9911 / 255 = 77.73333.
    r.Multiplex_R_Resolution = static_cast<float>(2.0 * (highest - lowest) / (steps - 1));
    // One interval below twice the lowest resistance: 178 - 77.73333 = 100.26667, rounded to 100.
    r.RMIN = vb::CInt(static_cast<float>(2.0 * lowest - r.Multiplex_R_Resolution));
    r.RMAX = vb::CInt(steps * static_cast<double>(r.Multiplex_R_Resolution));
    r.RSTE = steps;
    return r;
}

Install_Date_Time Empty_Date_Time() {
    return Install_Date_Time{QStringLiteral("0000-00-00"), QStringLiteral("00:00:00")};
}

// ---- Program records -----------------------------------------------------------------------

App_State Default_App_State() {
    App_State s;
    // The one flag that starts True whatever the edition.
    s.Initialising = vb::True;
    s.Config_File_Missing = vb::False;
    s.Calibration_Kind = 6;  // no calibration dialog open
    s.Language_Changing = vb::False;
    s.Priority_Mode = vb::False;
    s.Commands_Were_Enabled = vb::False;
    s.Closing = vb::False;
    s.Connected = vb::False;
    s.Unit_Changing = vb::False;
    s.Excel_Available = vb::False;
    s.Excel_Version.clear();
    s.RF_Address_Window_Open = vb::False;
    s.Compact_View = vb::B(edition().Charger_Preset);
    return s;
}

Comm_Port_Settings Default_Port_Settings() {
    return Comm_Port_Settings{1, QStringLiteral("57600,N,8,1")};
}

General_Settings Default_General_Settings() {
    General_Settings g;
    // The cast to a reference fills the base part of g itself; a cast by value would fill a
    // temporary and leave g unchanged.
    static_cast<Comm_Port_Settings&>(g) = Default_Port_Settings();
    g.Current_Language = 1;  // French
    g.Unit_System = 0;       // metric
    // Overwrites the global, so a call after Read_General_Settings would discard the scan times
    // read from the file.
    RF_Scan_Times = {60, 30};
    return g;
}

}  // namespace modKestrelOn
