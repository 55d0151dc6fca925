#include "config/modKestrelOn_defaults.h"

#include "config/modRFSubs_address.h"
#include "editions/edition.h"
#include "platform/runtime/vb.h"

namespace modKestrelOn {

namespace {
constexpr uint8_t kExternal = 0;  // sensor 0
constexpr uint8_t kInternal = 1;  // sensor 1

// Hysteresis of 2 degrees in counts: 2 / 0.3222 to the nearest integer, 6.
uint8_t hysteresis_counts(double degrees) {
    return vb::CByte(degrees / static_cast<double>(Kelvin_Per_Count));
}
}  // namespace

// ---- Configuration image -------------------------------------------------------------------

Config_Image Default_Config_Image() {
    Config_Image image;
    image.Config = Default_Config_Record();
    image.Calibration = Default_Calibration_Block();
    image.Hardware = Default_Hardware_Block();
    image.RF = modRFSubs::Empty_RF_Address();
    return image;
}

Config_Record Default_Config_Record() {
    Config_Record record;
    record.General = Default_General_Block();
    record.Idle = Default_Idle_Blocks();
    record.Start = Default_Start_Block();
    record.Auxiliary = Default_Auxiliary_Block();
    record.Multiplex = Default_Multiplex_Block();
    return record;
}

General_Block Default_General_Block() {
    General_Block g;
    g.DMAP = 15;
    g.IPOL = 255;
    g.NSER = QStringLiteral("0000");
    g.ACMP = 0;
    g.AUDL = 240;
    g.RSTM = 0;
    g.ANTI = 0;
    g.ATDL = 3;
    g.AVSW = 0;
    g.AVDL = 0;
    g.ACQS = 0;
    g.QATV = 0;
    g.AVWT = Celsius_To_Count(-200.0f, kExternal);
    g.AVWD = 0;
    g.AVNI = 0;
    g.AVRS = 0;
    g.Antitheft_2Min_Mode = 0;
    g.AV2M = 0;
    g.AIRC = 0;
    g.KLUT = 0;
    g.KLSI = 0;
    g.EQRM = 0;
    return g;
}

std::array<Idle_Block, 4> Default_Idle_Blocks() {
    std::array<Idle_Block, 4> relays;
    for (Idle_Block& relay : relays) relay = Default_Idle_Block();
    return relays;
}

Idle_Block Default_Idle_Block() {
    Idle_Block r;
    r.CONI = 0;
    r.INVI = 0;
    r.IPUL = 0;
    r.DUTI = 1;
    r.TSET = Celsius_To_Count(0.0f, kExternal);
    r.Idle_Period = 70588;  // 850 RPM
    r.IDLE = vb::CLng(70588.0 / 20.0);
    r.TIMS = 15;
    r.D2RN = 15;
    r.D2EN = 0;
    r.ORLN = 0;
    r.Temperature_Limit_C = 0.0f;
    r.Hot_Temperature_Limit_C = 100.0f;
    r.RIHT = Celsius_To_Count(100.0f, kExternal);
    r.MASK = 255;  // no door input chosen
    const Analog_Limits analog = Default_Analog_Limits();
    r.AINN = analog.AINN;
    r.AIVN = analog.AIVN;
    r.AVL = analog.AVL;
    r.SINP = 0;
    r.SAIN = 0;
    r.INID = 0;
    r.PUST = 0;
    r.PUAR = 1;
    r.FIAN = 0;
    r.NRPI = 0;
    r.NRIM = 0;
    r.NRAI = 0;
    return r;
}

Analog_Limits Default_Analog_Limits() {
    Analog_Limits a;
    a.AINN = 0;
    a.AIVN = 0;
    a.AVL = {6000, 6000, 6000};
    return a;
}

Start_Block Default_Start_Block() {
    Start_Block s;
    s.STOM = 0;
    s.STVO = 12100;
    s.STDU = 5;
    s.CHDL = 15;
    s.SROT = 3000.0;
    s.ASPO = 0;
    s.ESSN = 2;
    s.ESPR = 30;
    s.STDL = 2;
    s.STPO = 0;
    s.Start_Temperature = Default_Start_Temperature_Block();
    s.STEN = 0;
    s.STIV = 0;
    s.STLV = 6000;
    s.VBA2 = 0;
    s.CBA2 = 2;
    s.STTE = 0;
    s.Hot_Outside_Start = 1;
    s.STOH = Celsius_To_Count(-200.0f, kExternal);
    s.STAP = 0;
    s.ST2V = 1;
    s.SASR = 0;
    s.SAAI = 0;
    s.STBV = 10;
    s.CETL = Celsius_To_Count(200.0f, kExternal);
    s.ASIV = 0;
    s.SBTE = 1;
    s.QCST = 0;
    s.SIAT = 0;
    s.SSTI = 0;
    return s;
}

Start_Temperature_Block Default_Start_Temperature_Block() {
    Start_Temperature_Block t;
    t.Temperature_Max_C = 200.0f;
    t.Temperature_Min_C = -200.0f;
    t.TSMA = Celsius_To_Count(t.Temperature_Max_C, kInternal);
    t.TSMI = Celsius_To_Count(t.Temperature_Min_C, kInternal);
    t.Hysteresis_Min_C = 2;
    t.TSER = hysteresis_counts(t.Hysteresis_Min_C);
    t.Hysteresis_Max_C = 2;
    t.TXER = hysteresis_counts(t.Hysteresis_Max_C);
    t.TSMA_Less_TXER = vb::checked_i16(t.TSMA - t.TXER);
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
    t.Tmax_Err_Count = Celsius_To_Count(t.Tmax_Err_C, kInternal);
    t.Tmin_Err_Count = Celsius_To_Count(t.Tmin_Err_C, kInternal);
    return t;
}

Auxiliary_Block Default_Auxiliary_Block() {
    Auxiliary_Block a;  // every output mask and every single flag 0
    for (int out = 0; out < 4; ++out) {
        a.DLAY[out] = Default_Pulse_Output_Block();
        a.ALDU[out] = Default_Alarm_Block();
        a.CLEN[out] = Default_Climate_Block();
        a.LDOP[out] = 1;
        a.LEOF[out] = 0;
        a.FDDL[out] = 5;
        a.SPDL[out] = 1000;
        a.TMDL[out] = 0;
        a.KLMD[out] = 1;
        a.PKID[out] = 5;
    }
    a.ELMD = {1, 1};
    a.ERBD = {30, 30};
    a.CLHT = Celsius_To_Count(30.0f, kInternal);
    a.CLCT = Celsius_To_Count(10.0f, kInternal);
    a.CLET = 0;
    a.CLHR = 6;
    a.CLCR = 6;
    a.CVRD = 5;
    return a;
}

Pulse_Output_Block Default_Pulse_Output_Block() { return Pulse_Output_Block{3, 1}; }

Alarm_Block Default_Alarm_Block() {
    Alarm_Block a;
    a.ALDU = 5;
    a.ALPE = 2;
    a.ALDT = 50;
    a.ALVB = 12300;
    a.ALBE = 0;
    return a;
}

Climate_Block Default_Climate_Block() {
    Climate_Block c;
    c.CLAD = {0, 0, 0, 0};
    c.CLDD = {0, 0, 0, 0};
    c.CLSD = {0, 0, 0, 0};
    c.CLTR = 0;
    c.CLIN = 0;
    c.CLEN = 0;
    c.CLHM = 3;
    c.CLKL = 0;
    c.CLOF = 0;
    return c;
}

Multiplex_Block Default_Multiplex_Block() { return Multiplex_Block{0, {0, 0}}; }

Calibration_Block Default_Calibration_Block() {
    Calibration_Block c;
    c.RCAL = 1.0f;
    c.Speed_Divisor = 20;
    c.VCAL = 53.799f;
    const Resistor_Calibration resistor = Default_Resistor_Calibration();
    c.RMAX = resistor.RMAX;
    c.RMIN = resistor.RMIN;
    c.RSTE = resistor.RSTE;
    c.Multiplex_R_Resolution = resistor.Multiplex_R_Resolution;
    c.TOSN = {0, 0};
    c.INDA = Empty_Date_Time();
    c.ACAL = {53.799f, 53.799f, 53.799f, 53.799f};
    c.AOFS = {0, 0, 0, 0};
    c.NIDL = 10;
    c.FIDM = 0;
    return c;
}

Resistor_Calibration Default_Resistor_Calibration() {
    // The calibration line from 89 to 10000 ohms in 256 steps, each value taken to the
    // nearest integer: RMAX = 256 x 77.73333 = 19899.7 gives 19900 (Calibration_Line, which
    // cuts, gives 19899 for a calibration the user makes).
    const double lowest = 89.0, highest = 10000.0;
    const int16_t steps = 256;
    Resistor_Calibration r;
    r.Multiplex_R_Resolution = static_cast<float>(2.0 * (highest - lowest) / (steps - 1));
    r.RMIN = vb::CInt(static_cast<float>(2.0 * lowest - r.Multiplex_R_Resolution));
    r.RMAX = vb::CInt(steps * static_cast<double>(r.Multiplex_R_Resolution));
    r.RSTE = steps;
    return r;
}

Install_Date_Time Empty_Date_Time() {
    return Install_Date_Time{QStringLiteral("0000-00-00"), QStringLiteral("00:00:00")};
}

Hardware_Block Default_Hardware_Block() {
    Hardware_Block h;
    h.REFC = 0;
    h.INDP = 0;
    h.VEHT = 0;
    h.HVER = 1;
    h.RPMR = 1;
    h.SLEP = 10;
    return h;
}

// ---- Program records -----------------------------------------------------------------------

App_State Default_App_State() {
    App_State s;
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
    static_cast<Comm_Port_Settings&>(g) = Default_Port_Settings();
    g.Current_Language = 1;  // French
    g.Unit_System = 0;       // metric
    RF_Scan_Times = {60, 30};
    return g;
}

}  // namespace modKestrelOn
