/*
 * Turns one channel's reply into a Display. Decode wraps decode_checked, which parses the reply as
 * a 32-bit number, splits it into two 16-bit words and picks the layout by channel. Helpers append
 * lamps and readings to the Display, and a value that does not fit throws, which Decode turns into
 * decoded = false. Channel 13 stores flags in the status record that channels 9 and 12 read later,
 * so their output depends on the last channel 13 reply decoded.
 */
#include "link/status_decode.h"

#include "config/config_image.h"
#include "config/modKestrelOn_units.h"
#include "platform/runtime/vb.h"
#include "shell/clsTools.h"
#include "shell/clsUnitConversion.h"

#include <cmath>

namespace status_decode {

namespace {

// Internal signal that a reply or channel cannot be decoded. Decode catches it, so it does not
// reach the caller.
struct Not_Decodable {};

// The reply's leading number as an unsigned 32-bit value; anything else cannot be decoded.
uint32_t value_of(const QString& reply) {
    const double v = vb::round_even(vb::Val(reply));
    // Written as a negated comparison so that a NaN is rejected too. The upper bound keeps the
    // cast below within the range of uint32_t, where it is well defined.
    if (!(v >= 0.0) || v > 4294967295.0) throw Not_Decodable{};
    return static_cast<uint32_t>(v);
}

int bit(uint32_t word, int n) { return int((word >> n) & 1u); }

int16_t as_integer(uint32_t v) {
    // Rejects a count with its top bit set instead of letting it wrap negative: 32767 passes,
    // 32768 makes the whole reply undecodable.
    if (v > 32767u) throw Not_Decodable{};
    return static_cast<int16_t>(v);
}

int32_t as_long(uint32_t v) {
    if (v > 2147483647u) throw Not_Decodable{};
    return static_cast<int32_t>(v);
}

QString temperature_text(float celsius, const Inputs& in) {
    return Temperature_Text(celsius, in.unit_system);
}

QString volts_text(double counts, float factor) {
    // A calibration factor of 0 raises a VbError in the division, which Decode reports as an
    // undecodable reply.
    return vb::Format(vb::Div(counts, factor), "###.00");
}

void status_lamp(Display& d, Status_Lamp lamp, int element, int value) {
    d.lamps.push_back({lamp, element, value, Lamp_Kind::Status});
}
void error_lamp(Display& d, Status_Lamp lamp, int element, int value) {
    d.lamps.push_back({lamp, element, value, Lamp_Kind::Error});
}
void reading(Display& d, Status_Reading r, int element, const QString& text) {
    d.readings.push_back({r, element, text});
}

void decode_state(Display& d, uint16_t L, uint16_t H, const Inputs& in, Module_Status_Record& st) {
    st.Error_Bits = {uint8_t(bit(H, 0)), uint8_t(bit(H, 1)), uint8_t(bit(H, 2))};
    status_lamp(d, Status_Lamp::Keyless_Switch, No_Element, bit(H, 8));
    error_lamp(d, Status_Lamp::Hood_Signal, No_Element, bit(H, 9));

    st.Timer_In_Ticks = bit(L, 0) == 0;
    st.Run_Time_Hidden = bit(L, 8) || bit(L, 9);
    st.Autonomous_Active = bit(L, 6);
    st.Antitheft_Delay_Active = bit(L, 12) && bit(L, 13);

    const int mode = Charging_Mode_Index(L);

    status_lamp(d, Status_Lamp::System_Info, 1, bit(L, 1));
    status_lamp(d, Status_Lamp::System_Info, 3, bit(L, 6));
    status_lamp(d, Status_Lamp::System_Info, 5, bit(L, 12));
    error_lamp(d, Status_Lamp::System_Info, 4, (bit(H, 0) || bit(H, 1)) ? 1 : 0);
    status_lamp(d, Status_Lamp::Non_RPM_Input, No_Element, bit(L, 15));

    if (in.priority_mode) {
        // Both bits must be set: the & of two 0/1 values is again 0 or 1, a valid lamp value.
        status_lamp(d, Status_Lamp::Partner_Antitheft, No_Element, bit(L, 13) & bit(L, 12));
        status_lamp(d, Status_Lamp::System_Info, 2, bit(L, 10) & bit(L, 2));
        status_lamp(d, Status_Lamp::Partner_Cooling, No_Element, bit(L, 9) & bit(L, 2));
    } else {
        status_lamp(d, Status_Lamp::System_Info, 0, bit(L, 0));
        status_lamp(d, Status_Lamp::System_Info, 2, bit(L, 2));
    }

    // The first error bit set wins. With bits 0 and 1 both set the panel shows System_Error, while
    // Error_Bits above still records both.
    if (bit(H, 0)) {
        d.panel4 = State_Text::System_Error;
        d.sys_error = Error_Text::Start_Input_Error;
    } else if (bit(H, 1)) {
        d.panel4 = State_Text::Failed_Start;
        d.sys_error = Error_Text::Start_Failed;
    } else if (bit(H, 2)) {
        // Leaves panel4 and sys_error at Unchanged, so the caller learns of this case through
        // result alone.
        d.result = 50;
    } else {
        d.sys_error = Error_Text::Empty;
        // From here the order of the tests decides, since several bits may be set at once. A low
        // word of 0x3000 (bits 12 and 13) gives Antivol, and 0x0080 gives Standby whatever the
        // bits tested below it hold.
        if (bit(L, 12) && bit(L, 13)) {
            d.panel4 = State_Text::Antivol;
        } else if (bit(L, 7)) {
            d.panel4 = State_Text::Standby;
        } else if (!bit(L, 6) && !bit(L, 3)) {
            // Bit 13 is clear if bit 12 is set here, as the pair was handled above. A low word of
            // 0x1000 therefore shows charging mode 3, and 0 shows Idle.
            if (bit(L, 12)) {
                d.panel4 = State_Text::Charging_Mode;
                d.charging_mode = 3;
            } else {
                d.panel4 = State_Text::Idle;
            }
        } else if (bit(L, 5)) {
            d.panel4 = State_Text::Alarm_Before_Starting;
        } else if (bit(L, 4)) {
            d.panel4 = State_Text::Start_Delay;
        } else if (bit(L, 2)) {
            d.panel4 = State_Text::Charging_Mode;
            d.charging_mode = mode;
        } else if (bit(L, 1)) {
            d.panel4 = State_Text::Start;
        } else {
            d.panel4 = State_Text::Monitoring;
        }
    }
}

Display decode_checked(int channel, const QString& reply, const Inputs& in,
                       Module_Status_Record& st) {
    Display d;
    const Calibration_Block& cal = Current_Config.Calibration;
    // Compared as text before parsing, because 4294967295 is also a valid 32-bit value and would
    // otherwise be shown as an idle time.
    if (channel == 15 && reply == QLatin1String(Counter6_Unset_Reply)) {
        d.reset_counter6 = true;
        return d;
    }
    const uint32_t V = value_of(reply);
    // A reply of 65538 (0x00010002) gives low = 2 and high = 1.
    const uint16_t low = uint16_t(V & 0xFFFFu);
    const uint16_t high = uint16_t(V >> 16);

    switch (channel) {
        case 0:
            for (int i = 0; i <= 10; ++i) status_lamp(d, Status_Lamp::Input, i, bit(low, i));
            for (int i = 0; i <= 7; ++i) status_lamp(d, Status_Lamp::Relay, i, bit(high, i));
            status_lamp(d, Status_Lamp::System_Info, 6, bit(high, 14));
            if (in.priority_mode) status_lamp(d, Status_Lamp::System_Info, 0, bit(high, 11));
            break;
        case 1: {
            const float outside = modKestrelOn::Count_To_Celsius(as_integer(high), 0);
            const float inside = modKestrelOn::Count_To_Celsius(as_integer(low), 1);
            reading(d, Status_Reading::Temperature, 0, temperature_text(outside, in));
            reading(d, Status_Reading::Temperature, 1, temperature_text(inside, in));
            break;
        }
        case 2: {
            // A period above 2147483647 makes the reply undecodable, whereas 0 or one from 1200000
            // up to that limit is shown as "0".
            const int32_t period = as_long(V);
            if (period > 0 && period < 1200000) {
                reading(d, Status_Reading::Idle_Pulses, No_Element,
                        vb::Format(modKestrelOn::Pulse_Period_To_Frequency(period), "######.0"));
                reading(d, Status_Reading::Engine_Speed, No_Element,
                        vb::Format(modKestrelOn::Pulse_Period_To_RPM(period), "######.0"));
            } else {
                reading(d, Status_Reading::Idle_Pulses, No_Element, QStringLiteral("0"));
                reading(d, Status_Reading::Engine_Speed, No_Element, QStringLiteral("0"));
            }
            break;
        }
        case 3: case 4: case 5: case 6: case 7:
            // Channels 3 to 7 fill elements 0 to 4; channel 15 supplies element 5.
            reading(d, Status_Reading::Idle_Time, channel - 3, Tools().SecondsToDate(double(V)));
            break;
        case 8: {
            reading(d, Status_Reading::Battery_Voltage, 0, volts_text(low, cal.VCAL));
            // CBA2 indexes ACAL only when it is 0 or 1. Any other value shows a zero voltage
            // without reading the calibration array.
            const QString second = in.CBA2 <= 1 ? volts_text(high, cal.ACAL[in.CBA2])
                                                : vb::Format(0, "###.00");
            reading(d, Status_Reading::Battery_Voltage, 1, second);
            break;
        }
        case 9: {
            double seconds;
            // In ticks, the whole 32-bit value counts units of 0.016384 s, so 1000000 gives 16384
            // s. Otherwise the low word holds ticks and the high word minutes: low 1000 and high 2
            // give 16 + 120 = 136 s. The flag must come from an earlier channel 13 reply; until
            // then it is false.
            if (st.Timer_In_Ticks)
                seconds = vb::CLng(double(V) * 0.016384);
            else
                seconds = vb::Int(double(low) * 0.016384) + double(high) * 60.0;
            const QString text = Tools().SecondsToDate(seconds);
            d.panel5_set = true;
            // When the run time is hidden, panel5_set stays true with an empty text, so the panel
            // is blanked rather than left showing an old time.
            d.panel5 = st.Run_Time_Hidden ? QString() : text;
            break;
        }
        case 10:
            reading(d, Status_Reading::Analog_Input, 0, volts_text(low, cal.ACAL[0]));
            reading(d, Status_Reading::Analog_Input, 1, volts_text(high, cal.ACAL[1]));
            break;
        case 11:
            reading(d, Status_Reading::Analog_Input, 2, volts_text(low, cal.ACAL[2]));
            // The count is widened to double before the offset is taken off, so a count below the
            // offset gives a negative voltage instead of wrapping.
            reading(d, Status_Reading::Analog_Input, 3, volts_text(double(high) - cal.AOFS[3], cal.ACAL[3]));
            break;
        case 12: {
            // The same reply means a different delay depending on the flags of channel 13, with
            // the autonomous one taking precedence. With neither flag set, both readings are reset
            // to zero.
            if (st.Autonomous_Active) {
                reading(d, Status_Reading::Autonomous_Delay, No_Element, Tools().SecsMinutesToTime(double(V)));
            } else if (st.Antitheft_Delay_Active) {
                reading(d, Status_Reading::Antitheft_Delay, No_Element, Tools().SecsMinutesToTime(double(V)));
            } else {
                reading(d, Status_Reading::Autonomous_Delay, No_Element, QStringLiteral("00:00:00"));
                reading(d, Status_Reading::Antitheft_Delay, No_Element, QStringLiteral("00:00:00"));
            }
            break;
        }
        case 13: {
            // Decoded into a copy and stored only at the end, so an exception on the way leaves
            // the caller's record unchanged.
            Module_Status_Record next = st;
            decode_state(d, low, high, in, next);
            st = next;
            break;
        }
        case 14:
            status_lamp(d, Status_Lamp::Aux_Output, 0, bit(V, 0));
            status_lamp(d, Status_Lamp::Aux_Output, 1, bit(V, 1));
            break;
        case 15:
            reading(d, Status_Reading::Idle_Time, 5, Tools().SecondsToDate(double(V)));
            break;
        case 16:
            // Tests bit 2 of its own reply; bits 0 and 1 are the auxiliary outputs of channel 14.
            status_lamp(d, Status_Lamp::Brake_Output, No_Element, bit(V, 2));
            break;
        default:
            throw Not_Decodable{};
    }
    return d;
}

}  // namespace

QString Temperature_Text(float celsius, int unit_system) {
    // Only the value 1 converts; any other unit system shows degrees C.
    const float shown = unit_system == 1 ? UnitConversion().Celcius_To_Farenheit(celsius) : celsius;
    return vb::Format(shown, "###0.0");
}

int Charging_Mode_Index(uint16_t low) {
    // The highest-ranked bit decides: a low word of 0x0500 (bits 10 and 8) gives 0, and 0x0300
    // (bits 8 and 9) gives 1. A result of 0 can also mean that none of the four bits is set.
    if (bit(low, 10)) return 0;
    if (bit(low, 8)) return 1;
    if (bit(low, 9)) return 2;
    if (bit(low, 12)) return 3;
    return 0;
}

Display Decode(int channel, const QString& reply, const Inputs& in, Module_Status_Record& status) {
    // Both handlers are empty on purpose: they fall through to the failed result below. Exceptions
    // of other types still reach the caller.
    try {
        return decode_checked(channel, reply, in, status);
    } catch (const Not_Decodable&) {
    } catch (const vb::VbError&) {
    }
    // A fresh Display, so readings or lamps gathered before the failure are dropped and no partial
    // result is shown.
    Display bad;
    bad.decoded = false;
    return bad;
}

}  // namespace status_decode
