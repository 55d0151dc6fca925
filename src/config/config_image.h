#pragma once
// The parameter image of the module: every block the module holds, as the program sees it.
// Downloads fill it, uploads send it, configuration files store it, the configuration window
// shows and edits it. It is a plain value type: assignment copies it whole (strings included),
// and == compares every field. No byte layout of these records is stored or exchanged.
//
// Field names are the mnemonics of the module commands that carry them; fields without a
// command have descriptive names. Widths: Byte uint8_t, Integer int16_t, Long int32_t,
// Single float, Double double, String QString. Temperature fields named "counts" hold raw
// sensor counts (see modKestrelOn::Celsius_To_Count).
#include <QString>
#include <array>
#include <cstdint>

// ---- General block -------------------------------------------------------------------------
struct General_Block {
    uint8_t DMAP = 0;    // relays in configuration (relay mask)
    uint8_t IPOL = 0;    // input polarity mask
    QString NSER;        // vehicle number
    uint8_t ACMP = 0;    // relays used as accessory (relay mask)
    int32_t AUDL = 0;    // autonomous-mode delay, minutes
    uint8_t RSTM = 0;    // relays used for the start (relay mask)
    uint8_t ANTI = 0;    // anti-theft input (2^index)
    uint8_t ATDL = 0;    // validation delay of the autonomous switch
    uint8_t AVSW = 0;    // anti-theft by push button
    int32_t AVDL = 0;    // anti-theft timer, minutes
    uint8_t ACQS = 0;    // acquisition mode
    uint8_t QATV = 0;    // quick anti-theft
    int16_t AVWT = 0;    // winter temperature for the anti-theft, counts (external sensor)
    int32_t AVWD = 0;    // winter anti-theft delay, minutes
    uint8_t AVNI = 0;    // anti-theft without inputs
    uint8_t AVRS = 0;    // anti-theft without input, engine not cut
    uint8_t Antitheft_2Min_Mode = 0;  // 1 while the 2-minute delay is on; memory only
    int16_t AV2M = 0;    // 2-minute anti-theft delay, seconds (0 while the mode is 0)
    uint8_t AIRC = 0;    // relays always active like ignition (relay mask)
    uint8_t KLUT = 0;    // use the autonomous-mode time after the delay
    uint8_t KLSI = 0;    // stop inputs of the autonomous mode (bit map)
    uint8_t EQRM = 0;    // relays for equipment (relay mask)

    bool operator==(const General_Block&) const = default;
};

// ---- Idle block (one per relay 0 to 3) -----------------------------------------------------
struct Idle_Block {
    uint8_t CONI = 0;    // idle inputs configuration (mask)
    uint8_t INVI = 0;    // input inversion mask
    int16_t IPUL = 0;    // door input: 2^index of the chosen input, 0 for none
    int16_t DUTI = 0;    // minimum delay of the door signal, seconds
    int16_t TSET = 0;    // temperature limit, counts (external sensor)
    int32_t Idle_Period = 0;  // idle speed limit as a pulse period, microseconds; not sent
    int32_t IDLE = 0;    // idle limit in module units = Idle_Period / Speed_Divisor; not stored
    int16_t TIMS = 0;    // standard total time before stop, seconds
    int16_t D2RN = 0;    // second total time before stop, seconds
    uint8_t D2EN = 0;    // second delay used
    uint8_t ORLN = 0;    // OR logic on INP0, INP1, INP2, AINP0 and AINP1
    float Temperature_Limit_C = 0;      // TSET in degrees C; not sent
    float Hot_Temperature_Limit_C = 0;  // RIHT in degrees C; not sent
    int16_t RIHT = 0;    // hot temperature limit, counts (external sensor)
    int16_t MASK = 0;    // 255 - IPUL; not sent, not stored
    uint8_t AINN = 0;    // analog inputs configuration
    uint8_t AIVN = 0;    // analog input inversion
    std::array<int16_t, 3> AVL{};  // analog input voltage limits, mV
    uint8_t SINP = 0;    // stop inputs configuration
    uint8_t SAIN = 0;    // analog stop inputs configuration
    uint8_t INID = 0;    // input for idle
    uint8_t PUST = 0;    // pulse input starts the engine
    uint8_t PUAR = 0;    // pulse input stops the engine
    uint8_t FIAN = 0;    // acceleration-cancel inputs (mask)
    uint8_t NRPI = 0;    // input used without the engine speed (low byte of the list code)
    uint8_t NRIM = 0;    // that input is momentary
    uint8_t NRAI = 0;    // analog input used without the engine speed (high byte)

    bool operator==(const Idle_Block&) const = default;
};

// ---- Start block ---------------------------------------------------------------------------
// The start temperature window. Every count uses the internal sensor (sensor 1). TSMA, TSMI,
// TSER and TXER are carried by module commands of the same names; the other fields live in
// memory (degrees shown by the window) and the derived ones are never stored or sent.
struct Start_Temperature_Block {
    float Temperature_Max_C = 0;   // maximum start temperature, degrees C
    float Temperature_Min_C = 0;   // minimum start temperature, degrees C
    int16_t TSMA = 0;              // maximum, counts
    int16_t TSMI = 0;              // minimum, counts
    uint8_t Hysteresis_Min_C = 0;  // hysteresis at the minimum, degrees C
    uint8_t TSER = 0;              // hysteresis at the minimum, counts
    uint8_t Hysteresis_Max_C = 0;  // hysteresis at the maximum, degrees C
    uint8_t TXER = 0;              // hysteresis at the maximum, counts
    int16_t TSMA_Less_TXER = 0;    // TSMA - TXER (derived)
    float Tmax_Err_C = 0;          // maximum - maximum hysteresis, degrees C (derived)
    float Tmin_Err_C = 0;          // minimum + minimum hysteresis, degrees C (derived)
    int16_t Tmax_Err_Count = 0;    // upper error temperature, counts (derived)
    int16_t Tmin_Err_Count = 0;    // lower error temperature, counts (derived)

    bool operator==(const Start_Temperature_Block&) const = default;
};

struct Start_Block {
    uint8_t STOM = 0;    // start output (2^index; 0 for none)
    int16_t STVO = 0;    // start voltage, mV
    int16_t STDU = 0;    // maximum cranking duration, seconds
    int16_t CHDL = 0;    // maximum battery charging time, minutes
    double SROT = 0;     // engine rotation limit (module: SRO2 x 65536 + SROT)
    uint8_t ASPO = 0;    // anti-start port (2^index)
    int16_t ESSN = 0;    // number of start tries
    uint8_t ESPR = 0;    // start try period, minutes
    int16_t STDL = 0;    // start delay, seconds
    uint8_t STPO = 0;    // start signal 2 (digital input)
    Start_Temperature_Block Start_Temperature;  // the start temperature window
    uint8_t STEN = 0;    // start function enabled
    uint8_t STIV = 0;    // STARTER NO input inverted
    int16_t STLV = 0;    // STARTER NO input voltage limit, mV
    int16_t VBA2 = 0;    // start voltage 2, mV
    uint8_t CBA2 = 0;    // input for start voltage 2
    uint8_t STTE = 0;    // external sensor used as inside temperature (bit 0 of STTE)
    uint8_t Hot_Outside_Start = 0;  // start by hot outside temperature (bit 1 of STTE)
    int16_t STOH = 0;    // outside start temperature with climate (hot), counts (external)
    uint8_t STAP = 0;    // analog start signal 2
    uint8_t ST2V = 0;    // start signal 2 level: 1 while the inversion box is clear
    uint8_t SASR = 0;    // anti-start used for initialisation
    uint8_t SAAI = 0;    // input for starting
    uint8_t STBV = 0;    // low-voltage validation delay, seconds
    int16_t CETL = 0;    // outside start temperature for heating (cold), counts (external)
    uint8_t ASIV = 0;    // anti-start signal inverted
    uint8_t SBTE = 0;    // start allowed by temperature
    uint8_t QCST = 0;    // start from the first valid pulse
    uint8_t SIAT = 0;    // start option with an OFF input that stops the start
    uint8_t SSTI = 0;    // the OFF input of that option

    bool operator==(const Start_Block&) const = default;
};

// ---- Auxiliary block -----------------------------------------------------------------------
// Lock pulse of one output.
struct Pulse_Output_Block {
    int16_t DLAY = 0;  // delay before the pulse, seconds
    int16_t DUTO = 0;  // pulse duration, seconds

    bool operator==(const Pulse_Output_Block&) const = default;
};

// Alarm output of one output.
struct Alarm_Block {
    uint8_t ALDU = 0;  // number of alarm pulse periods
    uint8_t ALPE = 0;  // pulse period, seconds
    uint8_t ALDT = 0;  // duty cycle, percent
    int16_t ALVB = 0;  // alarm battery level, mV
    uint8_t ALBE = 0;  // alarm on battery level

    bool operator==(const Alarm_Block&) const = default;
};

// Climate output of one output; index k = condition 0 to 3.
struct Climate_Block {
    std::array<uint8_t, 4> CLAD{};  // activation delay per condition, minutes
    std::array<uint8_t, 4> CLDD{};  // deactivation delay per condition, minutes
    std::array<uint8_t, 4> CLSD{};  // timer per condition, minutes
    uint8_t CLTR = 0;  // trigger mode
    uint8_t CLIN = 0;  // activation input
    uint8_t CLEN = 0;  // control conditions, one bit per condition
    uint8_t CLHM = 0;  // heating mode
    uint8_t CLKL = 0;  // key dependence
    uint8_t CLOF = 0;  // deactivation without delay

    bool operator==(const Climate_Block&) const = default;
};

// Output masks have bit n for output OUT(n+1); the extended masks cover OUT5 and OUT6.
struct Auxiliary_Block {
    uint8_t PUOM = 0;  // pulse (door-unlock) outputs
    uint8_t R1OM = 0;  // outputs imitating relay 1
    uint8_t IGOM = 0;  // outputs imitating the ignition
    uint8_t LEOM = 0;  // external LED outputs
    uint8_t ALOM = 0;  // alarm outputs
    uint8_t KYOM = 0;  // bypass (chip key) outputs
    uint8_t CLOM = 0;  // climate outputs
    uint8_t ATOM = 0;  // autonomous-state outputs
    uint8_t HEAT = 0;  // heater outputs
    uint8_t EKOM = 0;  // extended outputs: bypass
    uint8_t EBOM = 0;  // extended outputs: brake
    uint8_t EIOM = 0;  // extended outputs: ignition
    uint8_t EAOM = 0;  // extended outputs: anti-theft
    uint8_t FDOM = 0;  // fast idle outputs
    uint8_t ASOM = 0;  // vehicle stop outputs
    uint8_t SPOM = 0;  // stop-by-pulse outputs
    uint8_t TMOM = 0;  // outputs disabled after a delay (timer)
    uint8_t ICOM = 0;  // ignition-CAN outputs
    uint8_t SPSM = 0;  // pulse-on-input outputs
    uint8_t SPSI = 0;  // input that sends that pulse
    uint8_t BRAP = 0;  // brake output for an application
    uint8_t BDIN = 0;  // input that pulses the brake output
    std::array<Pulse_Output_Block, 4> DLAY{};  // lock pulse of OUT1 to OUT4
    std::array<Alarm_Block, 4> ALDU{};         // alarm output of OUT1 to OUT4
    std::array<uint8_t, 4> LDOP{};             // external LED option of each output (2^index)
    std::array<Climate_Block, 4> CLEN{};       // climate output of OUT1 to OUT4
    std::array<uint8_t, 4> LEOF{};  // close the external LED with conditions (one bit each)
    std::array<uint8_t, 4> FDDL{};  // fast idle output activation delay, seconds
    std::array<int32_t, 4> SPDL{};  // stop-pulse output deactivation delay, milliseconds
    std::array<uint8_t, 4> TMDL{};  // timer output deactivation delay, minutes
    uint8_t TMMD = 0;  // timer mode: 0 with ignition off, 1 with the engine
    uint8_t RTOM = 0;  // engine-speed reading disabled with the timer
    uint8_t ITOM = 0;  // ignition disabled with the timer
    uint8_t AVOM = 0;  // anti-theft outputs
    std::array<uint8_t, 4> KLMD{};  // autonomous/anti-theft mode of OUT1 to OUT4
    std::array<uint8_t, 2> ELMD{};  // the same for OUT5 and OUT6
    uint8_t KLBM = 0;  // autonomous blinking bit map of OUT1 to OUT4
    uint8_t EKLB = 0;  // autonomous blinking bit map of OUT5 and OUT6
    int16_t CLHT = 0;  // hot climate activation temperature, counts (internal sensor)
    int16_t CLCT = 0;  // cold climate activation temperature, counts (internal sensor)
    uint8_t CLET = 0;  // external sensor used for the climate control
    uint8_t CLHR = 0;  // hot hysteresis, counts
    uint8_t CLCR = 0;  // cold hysteresis, counts
    uint8_t CVRD = 0;  // low-voltage validation delay of the climate output
    uint8_t PKIO = 0;  // pulse outputs on module activation
    uint8_t PKIM = 0;  // pulse outputs on module deactivation
    std::array<uint8_t, 4> PKID{};  // activation delays of those pulse outputs
    uint8_t ERBO = 0;  // extended outputs used as Boost relay
    std::array<uint8_t, 2> ERBD{};  // Boost relay activation delay of OUT5 and OUT6
    uint8_t R1MO = 0;  // outputs acting as relay 1 in monitoring only
    uint8_t ERIO = 0;  // extended outputs: real ignition
    uint8_t EFOM = 0;  // extended outputs: while running
    uint8_t IFOM = 0;  // outputs: while running
    uint8_t ARIO = 0;  // outputs: real ignition
    uint8_t A2OM = 0;  // outputs: anti-theft delay alert
    uint8_t DSOM = 0;  // outputs: stop pulse for Dodge 2020 vehicles
    uint8_t ESOM = 0;  // extended outputs: the same stop pulse
    uint8_t FO21 = 0;  // outputs: body-controller (BCM) reset for Ford 2021 vehicles
    uint8_t FE21 = 0;  // extended outputs: the same reset

    bool operator==(const Auxiliary_Block&) const = default;
};

// ---- Multiplex block -----------------------------------------------------------------------
struct Multiplex_Block {
    uint8_t MTPL = 0;                // bit 0 multiplex on, bit 1 STARTER NO input active
    std::array<uint8_t, 2> RESI{};   // resistor step code (the same code in both)

    bool operator==(const Multiplex_Block&) const = default;
};

// ---- Calibration block ---------------------------------------------------------------------
struct Install_Date_Time {
    QString Install_Date;  // "yyyy-mm-dd"
    QString Install_Time;  // "hh:mm:ss"

    bool operator==(const Install_Date_Time&) const = default;
};

struct Calibration_Block {
    float RCAL = 0;             // engine-speed calibration factor
    int16_t Speed_Divisor = 0;  // idle period reduction factor; not sent
    float VCAL = 0;             // voltage conversion factor
    int16_t RMAX = 0;           // multiplex potentiometer value, ohms (doubled units)
    int16_t RMIN = 0;           // resistor offset, ohms (doubled units)
    int16_t RSTE = 0;           // number of potentiometer steps
    float Multiplex_R_Resolution = 0;  // ohms per resistor step; memory only
    std::array<int16_t, 2> TOSN{};     // sensor offsets: [0] external, [1] internal
                                       // (sign in the high byte, magnitude in the low byte)
    Install_Date_Time INDA;            // installation date and time
    std::array<float, 4> ACAL{};       // voltage conversion factor of analog inputs 0 to 3
    std::array<int16_t, 4> AOFS{};     // count offset of analog inputs 0 to 3
    uint8_t NIDL = 0;           // number of counts of the idle time-out
    int16_t FIDM = 0;           // minimum engine speed, mHz

    bool operator==(const Calibration_Block&) const = default;
};

// ---- Hardware block ------------------------------------------------------------------------
struct Hardware_Block {
    uint8_t REFC = 0;  // unlock output
    uint8_t INDP = 0;  // independence mode
    uint8_t VEHT = 0;  // vehicle type
    int16_t HVER = 0;  // hardware version (read from the module only)
    uint8_t RPMR = 0;  // engine-speed reading used
    uint8_t SLEP = 0;  // delay before sleep, minutes

    bool operator==(const Hardware_Block&) const = default;
};

// ---- RF block ------------------------------------------------------------------------------
// The radio address, carried in eight module bytes (modRFSubs::Pack_RF_Address).
struct RF_Address {
    int16_t Vehicle_Number = 0;  // 14 bits used
    int16_t Client_Number = 0;   // 12 bits used
    int16_t Network_Number = 0;  // 14 bits used
    int32_t IEEE_Address = 0;    // 24 bits used

    bool operator==(const RF_Address&) const = default;
};

struct RF_Block {
    uint8_t RFEN = 0;  // radio chip enabled
    uint8_t RFLA = 0;  // 1 power radio chip, 0 ordinary chip
    uint8_t RFNP = 0;  // PAN master configuration (not 0 on a PAN master)
    int32_t RFPA = 0;  // PAN-ID network number, at most 65535
    RF_Address RFAD;   // the radio address

    bool operator==(const RF_Block&) const = default;
};

// ---- The image -----------------------------------------------------------------------------
struct Config_Record {
    General_Block General;
    std::array<Idle_Block, 4> Idle{};  // relays 0 to 3
    Start_Block Start;
    Auxiliary_Block Auxiliary;
    Multiplex_Block Multiplex;

    bool operator==(const Config_Record&) const = default;
};

struct Config_Image {
    Config_Record Config;
    Calibration_Block Calibration;
    Hardware_Block Hardware;
    RF_Block RF;

    bool operator==(const Config_Image&) const = default;
};

// The image currently shown and edited. All zero until start-up assigns the default image.
extern Config_Image Current_Config;
