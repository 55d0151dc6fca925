// Decoding of the seventeen live status channels, one reply at a time.
#include "config/config_image.h"
#include "link/status_decode.h"

#include <gtest/gtest.h>
#include <optional>

using namespace status_decode;

namespace {

// Decode takes its factors from the global Current_Config, not from its Inputs, so the expected
// voltages below depend on these numbers. A voltage is the count, less its offset, divided by the
// factor: 672 / 53.8 gives "12.49" for the first battery, and 300 / 25 gives "12.00" for input 2.
void set_calibration() {
    Calibration_Block& c = Current_Config.Calibration;
    c.VCAL = 53.8f;
    c.RCAL = 1.0f;
    c.ACAL = {50.0f, 40.0f, 25.0f, 50.0f};
    // Only input 3 has an offset, so its row proves the subtraction comes before the division:
    // (610 - 10) / 50 = 12.00, where 610 / 50 would show 12.20.
    c.AOFS = {0, 0, 0, 10};
    c.TOSN = {0, 0};
}

// Gives the text of the first reading that matches both the reading and its element. Nullopt means
// the reply did not report it, which the tests keep apart from a reading reported as zero.
std::optional<QString> reading_of(const Display& d, Status_Reading reading, int element = No_Element) {
    for (const Reading& r : d.readings)
        if (r.reading == reading && r.element == element) return r.text;
    return std::nullopt;
}

// Nullopt means the lamp is absent from the display, while 0 means it is reported as off; the
// tests rely on that difference. Callers looking up an error lamp must pass Lamp_Kind::Error,
// since the kind is checked for the lamp found.
std::optional<int> lamp_of(const Display& d, Status_Lamp lamp, int element = No_Element,
                           Lamp_Kind kind = Lamp_Kind::Status) {
    for (const Lamp& l : d.lamps)
        if (l.lamp == lamp && l.element == element) {
            // A wrong kind fails the test without ending the search, so the caller still gets the
            // value and its own comparison runs too.
            EXPECT_EQ(l.kind, kind) << int(lamp) << " " << element;
            return l.value;
        }
    return std::nullopt;
}

// Packs two 16-bit halves into one reply: words(2, 3662) is 2 x 65536 + 3662 = 134734. The low
// half is not masked, so a value above 65535 would spill into the high half.
uint32_t words(uint32_t high, uint32_t low) { return high << 16 | low; }
QString num(uint64_t v) { return QString::number(v); }

// One reply and the one text expected from it. A reply that yields several readings takes a row
// for each, and is decoded afresh for each.
struct ReadingCase {
    int channel;
    QString reply;
    int unit_system;
    int cba2;
    Status_Reading reading;
    int element;
    const char* text;
};

}  // namespace

// Googletest builds a new fixture for each test, so status starts at its defaults and then carries
// channel 13's flags from one Decode to the next within that test. The calibration is global and
// outlives the fixture, so SetUp writes it again before each test.
class StatusDecode : public ::testing::Test {
protected:
    void SetUp() override { set_calibration(); }
    Module_Status_Record status;
};

TEST_F(StatusDecode, ReadingsTable) {
    // Texts worked from the counts: period 100000 gives 1000000 / 100000 = 10.0 pulses and sixty
    // times that, 600.0, as speed. 90061 seconds is 86400 + 3600 + 60 + 1, shown as days, hours,
    // minutes and seconds. On channel 8 the low word is battery 0 and the high word battery 1;
    // CBA2 0 divides 500 by ACAL[0] (10.00), CBA2 1 by ACAL[1] (12.50), and CBA2 2 shows ".00".
    const ReadingCase cases[] = {
        // Temperatures: sensor 0 in the high word, sensor 1 in the low word.
        {1, num(words(909, 848)), 0, 0, Status_Reading::Temperature, 0, "20.0"},
        {1, num(words(909, 848)), 0, 0, Status_Reading::Temperature, 1, "0.0"},
        {1, num(words(909, 848)), 1, 0, Status_Reading::Temperature, 0, "68.0"},
        {1, num(words(909, 848)), 1, 0, Status_Reading::Temperature, 1, "32.0"},
        {1, num(words(723, 1000)), 0, 0, Status_Reading::Temperature, 0, "-40.0"},
        {1, num(words(723, 1000)), 0, 0, Status_Reading::Temperature, 1, "49.0"},
        // Engine speed and idle pulses: only periods strictly between 0 and 1200000 count.
        {2, "100000", 0, 0, Status_Reading::Idle_Pulses, No_Element, "10.0"},
        {2, "100000", 0, 0, Status_Reading::Engine_Speed, No_Element, "600.0"},
        {2, "0", 0, 0, Status_Reading::Idle_Pulses, No_Element, "0"},
        {2, "0", 0, 0, Status_Reading::Engine_Speed, No_Element, "0"},
        {2, "1200000", 0, 0, Status_Reading::Idle_Pulses, No_Element, "0"},
        {2, "1200000", 0, 0, Status_Reading::Engine_Speed, No_Element, "0"},
        {2, "1199999", 0, 0, Status_Reading::Engine_Speed, No_Element, "50.0"},
        // Idle counters 1 to 5 and counter 6.
        {3, "90061", 0, 0, Status_Reading::Idle_Time, 0, "001:01:01:01"},
        {7, "0", 0, 0, Status_Reading::Idle_Time, 4, "000:00:00:00"},
        {15, "86400", 0, 0, Status_Reading::Idle_Time, 5, "001:00:00:00"},
        // Batteries: first by VCAL, second by the factor of the analog input CBA2.
        {8, num(words(500, 672)), 0, 0, Status_Reading::Battery_Voltage, 0, "12.49"},
        {8, num(words(500, 672)), 0, 0, Status_Reading::Battery_Voltage, 1, "10.00"},
        {8, num(words(500, 672)), 0, 1, Status_Reading::Battery_Voltage, 1, "12.50"},
        {8, num(words(500, 672)), 0, 2, Status_Reading::Battery_Voltage, 1, ".00"},
        // Analog inputs; input 3 less its count offset.
        {10, num(words(500, 600)), 0, 0, Status_Reading::Analog_Input, 0, "12.00"},
        {10, num(words(500, 600)), 0, 0, Status_Reading::Analog_Input, 1, "12.50"},
        {11, num(words(610, 300)), 0, 0, Status_Reading::Analog_Input, 2, "12.00"},
        {11, num(words(610, 300)), 0, 0, Status_Reading::Analog_Input, 3, "12.00"},
        // Elapsed delay when neither the autonomous mode nor the anti-theft delay runs.
        {12, num(words(5, 125)), 0, 0, Status_Reading::Autonomous_Delay, No_Element, "00:00:00"},
        {12, num(words(5, 125)), 0, 0, Status_Reading::Antitheft_Delay, No_Element, "00:00:00"},
        // A reply that begins with its number reads as that number.
        {3, "61 s", 0, 0, Status_Reading::Idle_Time, 0, "000:00:01:01"},
    };
    for (const ReadingCase& c : cases) {
        Inputs in;
        in.unit_system = c.unit_system;
        in.CBA2 = uint8_t(c.cba2);
        // A new record for each row keeps the rows independent of their order. The channel 12 rows
        // need it as well: with both delay flags at their defaults, the two delays read "00:00:00"
        // whatever the reply holds.
        Module_Status_Record st;
        const Display d = Decode(c.channel, c.reply, in, st);
        ASSERT_TRUE(d.decoded) << c.channel << " " << c.reply.toStdString();
        EXPECT_EQ(reading_of(d, c.reading, c.element), std::optional<QString>(c.text))
            << "channel " << c.channel << " reply " << c.reply.toStdString() << " reading " << int(c.reading) << " " << c.element;
    }
}

TEST_F(StatusDecode, InputAndRelayLamps) {
    const uint32_t low = (1u << 0) | (1u << 10) | (1u << 11);  // bit 11 is beyond the inputs
    // Bit 7 is the last relay, bit 14 is System_Info 6, and bit 11 is System_Info 0, which is
    // reported only in priority mode.
    const uint32_t high = (1u << 7) | (1u << 11) | (1u << 14);
    Inputs in;
    Display d = Decode(0, num(words(high, low)), in, status);
    ASSERT_TRUE(d.decoded);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Input, 0), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Input, 5), 0);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Input, 10), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Input, 11), std::nullopt);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Relay, 7), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Relay, 0), 0);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 6), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 0), std::nullopt);  // priority mode only
    in.priority_mode = true;
    d = Decode(0, num(words(high, low)), in, status);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 0), 1);

    d = Decode(14, "2", in, status);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Aux_Output, 0), 0);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Aux_Output, 1), 1);
    EXPECT_EQ(lamp_of(Decode(16, "4", in, status), Status_Lamp::Brake_Output), 1);
    // 3 sets bits 0 and 1 but not bit 2, the brake output's bit, so the lamp is reported as off
    // and not left out.
    EXPECT_EQ(lamp_of(Decode(16, "3", in, status), Status_Lamp::Brake_Output), 0);
}

// Each row sets bits of channel 13's two words and gives the state, error and result expected. The
// mode column counts only where the panel is Charging_Mode.
TEST_F(StatusDecode, StateTextsOfChannel13) {
    struct Case {
        uint32_t low, high;
        State_Text panel;
        int mode;
        Error_Text error;
        int result;
    };
    auto L = [](std::initializer_list<int> bits) {
        uint32_t v = 0;
        for (int b : bits) v |= 1u << b;
        return v;
    };
    // Many rows set bits of several states at once to fix which one wins. High bit 0 beats high
    // bit 1; bits 12 and 13 together give Antivol even with bit 7 set; bit 7 gives Standby ahead
    // of bit 6's Monitoring. With bit 2 charging, bit 10 gives mode 0 even beside bit 8, which
    // alone gives mode 1, and bit 9 gives mode 2. Reordering the checks in Decode can break these
    // rows while the single-bit rows still pass.
    const Case cases[] = {
        {L({6}), L({0}), State_Text::System_Error, 0, Error_Text::Start_Input_Error, 0},
        {L({6}), L({1}), State_Text::Failed_Start, 0, Error_Text::Start_Failed, 0},
        {L({6}), L({0, 1}), State_Text::System_Error, 0, Error_Text::Start_Input_Error, 0},
        {L({6}), L({2}), State_Text::Unchanged, 0, Error_Text::Unchanged, 50},
        {L({12, 13, 7}), 0, State_Text::Antivol, 0, Error_Text::Empty, 0},
        {L({7, 6}), 0, State_Text::Standby, 0, Error_Text::Empty, 0},
        {L({0}), 0, State_Text::Idle, 0, Error_Text::Empty, 0},
        {L({12}), 0, State_Text::Charging_Mode, 3, Error_Text::Empty, 0},
        {L({6, 5, 4}), 0, State_Text::Alarm_Before_Starting, 0, Error_Text::Empty, 0},
        {L({3, 4, 2}), 0, State_Text::Start_Delay, 0, Error_Text::Empty, 0},
        {L({6, 2, 10, 8}), 0, State_Text::Charging_Mode, 0, Error_Text::Empty, 0},
        {L({6, 2, 8}), 0, State_Text::Charging_Mode, 1, Error_Text::Empty, 0},
        {L({3, 2, 9}), 0, State_Text::Charging_Mode, 2, Error_Text::Empty, 0},
        {L({3, 2}), 0, State_Text::Charging_Mode, 0, Error_Text::Empty, 0},
        {L({6, 1}), 0, State_Text::Start, 0, Error_Text::Empty, 0},
        {L({6}), 0, State_Text::Monitoring, 0, Error_Text::Empty, 0},
    };
    for (const Case& c : cases) {
        Module_Status_Record st;
        const Display d = Decode(13, num(words(c.high, c.low)), Inputs{}, st);
        ASSERT_TRUE(d.decoded);
        EXPECT_EQ(d.panel4, c.panel) << std::hex << c.low << " " << c.high;
        if (c.panel == State_Text::Charging_Mode) {
            EXPECT_EQ(d.charging_mode, c.mode) << std::hex << c.low;
        }
        EXPECT_EQ(d.sys_error, c.error) << std::hex << c.low << " " << c.high;
        EXPECT_EQ(d.result, c.result);
    }
}

TEST_F(StatusDecode, Channel13FlagsAndLamps) {
    const uint32_t low = (1u << 6) | (1u << 9) | (1u << 12) | (1u << 13) | (1u << 15) | (1u << 2);
    const uint32_t high = (1u << 1) | (1u << 8) | (1u << 9);
    const Display d = Decode(13, num(words(high, low)), Inputs{}, status);
    EXPECT_TRUE(status.Timer_In_Ticks);  // low bit 0 clear
    EXPECT_TRUE(status.Run_Time_Hidden);
    EXPECT_TRUE(status.Autonomous_Active);
    EXPECT_TRUE(status.Antitheft_Delay_Active);
    // The array follows the high word's bits 0 to 2, so high bit 1 sets the middle entry.
    EXPECT_EQ(status.Error_Bits, (std::array<uint8_t, 3>{0, 1, 0}));
    EXPECT_EQ(lamp_of(d, Status_Lamp::Keyless_Switch), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Hood_Signal, No_Element, Lamp_Kind::Error), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 4, Lamp_Kind::Error), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 3), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 5), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 1), 0);
    EXPECT_EQ(lamp_of(d, Status_Lamp::System_Info, 2), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Non_RPM_Input), 1);
    EXPECT_EQ(lamp_of(d, Status_Lamp::Partner_Cooling), std::nullopt);

    Inputs prio;
    prio.priority_mode = true;
    const Display p = Decode(13, num(words(0, low)), prio, status);
    // The partner lamps each need two bits, and low holds both pairs: 12 and 13 for the anti-theft
    // lamp, 2 and 9 for the cooling lamp.
    EXPECT_EQ(lamp_of(p, Status_Lamp::Partner_Antitheft), 1);
    EXPECT_EQ(lamp_of(p, Status_Lamp::Partner_Cooling), 1);
    EXPECT_EQ(lamp_of(p, Status_Lamp::System_Info, 2), 0);  // needs bits 10 and 2
    // In priority mode this lamp belongs to bit 11 of channel 0's high word, so channel 13 must
    // not report it, or the two replies would overwrite each other's value.
    EXPECT_EQ(lamp_of(p, Status_Lamp::System_Info, 0), std::nullopt);
}

// The order of the calls is the point here: each channel 13 reply rewrites the flags in status,
// and the replies of channels 9 and 12 after it are read by those flags.
TEST_F(StatusDecode, StateTimerAndDelayFollowChannel13) {
    // Before channel 13 has been read the timer counts minutes in the high word.
    Display d = Decode(9, num(words(2, 3662)), Inputs{}, status);
    ASSERT_TRUE(d.panel5_set);
    EXPECT_EQ(d.panel5, "000:00:02:59");  // Int(3662 x 0.016384) = 59, + 2 minutes

    Decode(13, num(words(0, 1u << 6)), Inputs{}, status);  // bit 0 clear: ticks; autonomous
    // Read as ticks, 1000 x 0.016384 = 16.384, cut to 16 whole seconds.
    d = Decode(9, "1000", Inputs{}, status);
    EXPECT_EQ(d.panel5, "000:00:00:16");
    // The low word holds minutes and the high word seconds: 125 minutes and 5 seconds make
    // 02:05:05. Only the delay that is running is reported, so the other label gets no text.
    d = Decode(12, num(words(5, 125)), Inputs{}, status);
    EXPECT_EQ(reading_of(d, Status_Reading::Autonomous_Delay), std::optional<QString>("02:05:05"));
    EXPECT_EQ(reading_of(d, Status_Reading::Antitheft_Delay), std::nullopt);

    // Bit 6 is now clear and bits 12 and 13 are set, so the same channel 12 reply moves from the
    // autonomous delay to the anti-theft delay.
    Decode(13, num(words(0, (1u << 12) | (1u << 13) | (1u << 8) | 1u)), Inputs{}, status);
    d = Decode(9, num(words(1, 0)), Inputs{}, status);
    // The panel is set to an empty text, which differs from a reply that leaves panel5 unset.
    EXPECT_TRUE(d.panel5_set);
    EXPECT_EQ(d.panel5, "");  // run time hidden
    d = Decode(12, num(words(5, 125)), Inputs{}, status);
    EXPECT_EQ(reading_of(d, Status_Reading::Antitheft_Delay), std::optional<QString>("02:05:05"));
    EXPECT_EQ(reading_of(d, Status_Reading::Autonomous_Delay), std::nullopt);
}

TEST_F(StatusDecode, CounterSixNotRunningAsksForAReset) {
    const Display d = Decode(15, "4294967295", Inputs{}, status);
    EXPECT_TRUE(d.decoded);
    EXPECT_TRUE(d.reset_counter6);
    EXPECT_TRUE(d.readings.empty());
    // Only the full 32-bit value asks for the reset; one less is an ordinary count.
    EXPECT_FALSE(Decode(15, "4294967294", Inputs{}, status).reset_counter6);
}

TEST_F(StatusDecode, UndecodableRepliesChangeNothing) {
    struct Case {
        int channel;
        QString reply;
    };
    // With a zero factor input 2 has no voltage, and the whole channel 11 reply is then dropped,
    // input 3 included. SetUp puts the factor back before the fixture's next test.
    Current_Config.Calibration.ACAL[2] = 0;
    const Case cases[] = {
        {3, "-5"},
        {3, "4294967296"},                       // above 32 bits
        {1, num(words(40000, 900))},             // sensor count beyond an Integer
        {2, "3000000000"},                       // period beyond a Long
        {11, num(words(610, 300))},              // factor of input 2 is 0
        {17, "1"},                               // no such channel
    };
    for (const Case& c : cases) {
        Module_Status_Record st;
        // Set away from its default so that a Decode that cleared the record before failing would
        // be caught by the comparison with before.
        st.Timer_In_Ticks = true;
        const Module_Status_Record before = st;
        const Display d = Decode(c.channel, c.reply, Inputs{}, st);
        EXPECT_FALSE(d.decoded) << c.channel << " " << c.reply.toStdString();
        EXPECT_TRUE(d.readings.empty());
        EXPECT_TRUE(d.lamps.empty());
        EXPECT_EQ(st, before);
    }
    Current_Config.Calibration.VCAL = 0;
    EXPECT_FALSE(Decode(8, num(words(0, 672)), Inputs{}, status).decoded);
}
