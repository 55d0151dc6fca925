// The program's own numeric examples, each computed with the runtime rules it depends on:
// rounding on store, overflow, Int/Fix/Mod, single precision, Val, Str, CStr and Format.
#include "runtime/vb_cases.h"

#include <cmath>

using namespace vb;
using vbtest::Case;
using vbtest::check_all;
using vbtest::n;

namespace {

// The factor is held in a double but keeps the rounding of the float literal. Dropping the f would
// change the number that every temperature case below is worked out with, while products and
// quotients would still run in double.
const double kCount = 0.3222f;  // one sensor count in kelvin, as a Single

// Counter text DDD:HH:MM:SS from seconds ("000" and "00" parts, days as an Integer).
QString seconds_to_date(double seconds) {
    // Mod takes whole numbers, so the seconds are first rounded half to even. For 90061 the
    // remainder is 1, and the steps below find 1501 minutes and 25 hours, which end as
    // 001:01:01:01.
    const Long s = Mod(round_even(seconds), 60);
    double m = Int(seconds / 60);
    double h = Int(m / 60);
    // The hours were taken from the total minutes one line earlier, so only now may m be cut to
    // the minute of the hour (1501 becomes 1).
    m = Mod(m, 60);
    // Days must be read before h is reduced: 25 hours give day 1, then hour 1. CInt raises error 6
    // above 32767 days. The mask "000" is only a minimum width, so 1000 days print with four
    // digits.
    const Integer d = CInt(Int(h / 24));
    h = Mod(h, 24);
    return Format(d, "000") + ":" + Format(h, "00") + ":" + Format(m, "00") + ":" + Format(s, "00");
}

// Works like seconds_to_date but has no day part: the hours wrap at 24, so 90061 s reads 01:01:01.
// The divisor 60.0 forces a floating division, which leaves the rounding down to Int.
QString seconds_to_time(Long seconds) {
    const Long s = Mod(seconds, 60);
    double m = Int(seconds / 60.0);
    double h = Int(m / 60);
    return Format(Mod(h, 24), "00") + ":" + Format(Mod(m, 60), "00") + ":" + Format(s, "00");
}

// Halvings with rounding to even until the value is 1 or less.
Byte bit_of_byte(Byte value, Byte dflt) {
    // Zero has no halvings to count, so the caller's default is returned. The test passes 8, a
    // result that also comes from 255.
    if (value == 0) return dflt;
    double v = value;
    Byte count = 0;
    while (v > 1) {
        // CByte rounds each half to even, so the count is not simply the position of the highest
        // bit: 3 goes to 1.5, stored as 2, then 1, giving 2, and 6 goes 3, 2, 1, giving 3. A value
        // of 2 or more always shrinks, so the loop ends.
        v = CByte(v / 2);
        ++count;
    }
    return count;
}

// The product and the subtraction run in double and are rounded to whole degrees before the store
// as Single. Count 848 gives 273.2256 - 273, shown as 0, and count 849 gives 0.5478, shown as 1.
float celsius(Integer count) { return CSng(round_even(count * kCount - 273)); }
// Fix cuts towards zero where celsius rounds, so the two are not exact inverses: count 848 shows 0
// degrees, and 0 degrees stores 273 / 0.3222 = 847.3, which is 847.
Integer count_of(float t) { return CInt(Fix((t + 273) / kCount)); }

// A straight line between steps and resistance, in doubled ohms: x is the size of one step, rmin
// the offset and rste the number of steps. calibration_line fills it, and the two conversions
// below must use the same instance to agree.
struct Calibration {
    float x;
    Integer rmin, rmax, rste;
};
Calibration calibration_line(float lowest, float highest, Integer steps) {
    Calibration c;
    // There is one interval fewer than there are steps, so 89 to 10000 in 256 steps gives 9911 * 2
    // / 255 = 77.73333. With steps equal to 1 the divisor is 0 and Div raises an error.
    c.x = CSng(Div((double(highest) - lowest) * 2, steps - 1));
    // The offset lies one step below the doubled lowest value, since the highest step number still
    // adds one x: 178 - 77.73 = 100.27, and Int makes it 100.
    c.rmin = CInt(Int(CSng(2.0 * lowest - c.x)));
    c.rmax = CInt(Int(double(steps) * c.x));  // Int of the product: 19899, not 19900
    c.rste = steps;
    return c;
}
Integer step_to_ohms(const Calibration& c, Byte step) {
    // Step numbers run against the resistance: step 0 gives 256 * 77.73333 + 100, rounded to
    // 20000, and step 255 gives 77.73 + 100, rounded to 178. Callers halve the result to get ohms,
    // here 10000 and 89.
    return CInt((double(c.rste) - step) * c.x + c.rmin);
}
Byte ohms_to_step(const Calibration& c, Integer r) {
    // The subtraction is done in 64 bits and then checked, so a difference that does not fit an
    // Integer raises error 6 instead of wrapping.
    const Integer diff = checked_i16(static_cast<long long>(r) - c.rmin);
    // The quotient is rounded to a whole number of steps before it is taken from rste. For 5000
    // ohms, r is 10000: 9900 / 77.73333 = 127.36, so 127 steps, and 256 - 127 = 129.
    const double s = c.rste - round_even(CSng(Div(diff, c.x)));
    // The limits must be applied before CByte, which raises error 6 outside 0 to 255. An r close
    // to rmin gives s = 256, which becomes 255.
    return CByte(s > 255 ? 255 : s < 0 ? 0 : s);
}

TEST(WorkedExamples, StoresRoundHalfToEvenAndOverflow) {
    // Every conversion sits inside a lambda because eval turns a VbError into text only while the
    // lambda runs. Halves go to the even neighbour, so 1.5 and 2.5 hours both store 2 and 3.5
    // stores 4. Dividing by zero has two outcomes: 0/0 is error 6, any other numerator here is
    // error 11.
    check_all({
        {"2.5 stored", [] { return n(CInt(2.5)); }, "2"},
        {"3.5 stored", [] { return n(CInt(3.5)); }, "4"},
        {"reply 12.5 to a Byte", [] { return n(CByte(Val("12.5"))); }, "12"},
        {"reply 13.5 to a Byte", [] { return n(CByte(Val("13.5"))); }, "14"},
        {"reply 300 to a Byte", [] { return n(CByte(Val("300"))); }, "error 6"},
        {"AUDL 100000 to a Long", [] { return n(CLng(Val("100000"))); }, "100000"},
        {"AVWT 40000 to an Integer", [] { return n(CInt(Val("40000"))); }, "error 6"},
        {"Int(-0.5)", [] { return n(Int(-0.5)); }, "-1"},
        {"-7 Mod 60", [] { return n(Mod(-7, 60)); }, "-7"},
        {"2^-1 to an Integer", [] { return n(CInt(std::pow(2.0, -1))); }, "0"},
        {"2^15 to an Integer", [] { return n(CInt(std::pow(2.0, 15))); }, "error 6"},
        {"1.5 h compiled", [] { return n(CLng(CSng(5400 / 3600.0))); }, "2"},
        {"2.5 h compiled", [] { return n(CLng(CSng(9000 / 3600.0))); }, "2"},
        {"3.5 h compiled", [] { return n(CLng(CSng(12600 / 3600.0))); }, "4"},
        {"IDLE 70588 / 20", [] { return n(CLng(Div(70588, 20))); }, "3529"},
        {"IDLE 70588 / 10", [] { return n(CLng(Div(70588, 10))); }, "7059"},
        {"zero calibration 0/0", [] { return n(Div(0, 0)); }, "error 6"},
        {"period 0 division", [] { return n(Div(1000000, 0)); }, "error 11"},
    });
}

TEST(WorkedExamples, RemaindersAndBytes) {
    // Builds a case body that reads the reply, takes the remainder by 255 and stores it as a Byte.
    // 255 and 510 become 0 and 300 becomes 45; -1 stays -1 because Mod keeps the sign, so CByte
    // raises error 6. Only the pointer is captured, which is fine for string literals.
    auto mod255 = [](const char* reply) { return [=] { return n(CByte(Mod(CLng(Val(reply)), 255))); }; };
    // Command values pack a selector times 256 plus a data byte. 1000 splits into low byte 232 and
    // high byte 3, so selectors 2 and 3 give 744 and 771. Stripping the dots from 3.2.768 leaves
    // 32768, one more than an Integer holds.
    check_all({
        {"ANTI 255", mod255("255"), "0"},
        {"ANTI 256", mod255("256"), "1"},
        {"ANTI 8", mod255("8"), "8"},
        {"CLOM 254", mod255("254"), "254"},
        {"CLOM 510", mod255("510"), "0"},
        {"CLOM 300", mod255("300"), "45"},
        {"CLOM -1 keeps its sign", mod255("-1"), "error 6"},
        {"two LSB bytes of 70000", [] { return n(Mod(70000, 65536)); }, "4464"},
        {"two MSB bytes of 70000", [] { return n(Int(70000 / 65536.0)); }, "1"},
        {"one LSB byte of 300", [] { return n(CByte(Mod(300, 256))); }, "44"},
        {"one MSB byte of 300", [] { return n(CByte(Int(300 / 256.0))); }, "1"},
        {"one MSB byte of 65536", [] { return n(CByte(Int(65536 / 256.0))); }, "error 6"},
        {"Mod of 2147483648", [] { return n(Mod(2147483648.0, 60)); }, "error 6"},
        {"bit of byte 0", [] { return n(bit_of_byte(0, 8)); }, "8"},
        {"bit of byte 64", [] { return n(bit_of_byte(64, 8)); }, "6"},
        {"bit of byte 3", [] { return n(bit_of_byte(3, 8)); }, "2"},
        {"bit of byte 6", [] { return n(bit_of_byte(6, 8)); }, "3"},
        {"RCAL 1.234 x 1000", [] { return "RCAL" + n(CLng(double(1.234f) * 1000)); }, "RCAL1234"},
        {"RCAL 0.0625 x 1000", [] { return "RCAL" + n(CLng(double(0.0625f) * 1000)); }, "RCAL62"},
        {"VCAL reply 1234", [] { return n(CSng(Val("1234") / 1000)); }, "1.234"},
        {"AOFS input 2 = 17", [] { return "AOFS" + n(checked_i32(2LL * 256 + 17)); }, "AOFS529"},
        {"SPDL(1) low byte", [] { return "SPDL" + n(2 * 256 + Mod(1000, 256)); }, "SPDL744"},
        {"SPDL(1) high byte", [] { return "SPDL" + n(3 * 256 + IntDiv(1000, 256)); }, "SPDL771"},
        {"CLHT -5", [] { return "CLHT" + n(-5); }, "CLHT-5"},
        {"SROT 70000 low", [] { return "SROT" + n(Mod(70000, 65536)); }, "SROT4464"},
        {"SROT 70000 high", [] { return "SRO2" + n(Int(70000 / 65536.0)); }, "SRO21"},
        {"IDLT 300 s byte 1", [] { return "IDLT" + n(256 + IntDiv(Mod(300, 65536), 256)); }, "IDLT257"},
        {"version 2.4.106", [] { return n(CInt(Val(QString("2.4.106").remove('.')))); }, "24106"},
        {"version 2.5.66", [] { return n(CInt(Val(QString("2.5.66").remove('.')))); }, "2566"},
        {"version 3.2.768", [] { return n(CInt(Val(QString("3.2.768").remove('.')))); }, "error 6"},
    });
}

TEST(WorkedExamples, CounterTexts) {
    check_all({
        {"90061 s", [] { return seconds_to_date(90061); }, "001:01:01:01"},
        {"0 s", [] { return seconds_to_date(0); }, "000:00:00:00"},
        {"1000 days", [] { return seconds_to_date(86400000); }, "1000:00:00:00"},
        {"90061 s, day dropped", [] { return seconds_to_time(90061); }, "01:01:01"},
        {"5 x 65536 + 125 minutes/seconds",
         [] {
             // 5 in the upper 16 bits and 125 in the lower give 327805. The low word is split by
             // 60 into 02 and 05, and the high word supplies the last pair.
             const double v = 5 * 65536 + 125;
             const Long l = Mod(v, 65536);
             return Format(Int(l / 60.0), "00") + ":" + Format(Mod(l, 60), "00") + ":" +
                    Format(Int(v / 65536), "00");
         },
         "02:05:05"},
        {"AUDL 125 minutes", [] { return Format(Mod(125, 60), "00"); }, "05"},
        {"AUDL 125 hours", [] { return Format(Int(125 / 60.0), "00"); }, "02"},
        {"TIMS 905 plain seconds", [] { return n(Mod(905, 60)); }, "5"},
        {"001:02:30:00 in hours",
         [] {
             const QString t = "001:02:30:00";
             // Mid counts from 1, so the fields start at 1, 5 and 8. The sum is 86400 + 7200 +
             // 1800 = 95400 s, which is 26.5 hours, 1590 minutes or 1.104 days.
             const double T = Val(Mid(t, 1, 3)) * 24 * 3600 + Val(Mid(t, 5, 2)) * 3600 +
                              Val(Mid(t, 8, 2)) * 60 + Val(Right(t, 2));
             return n(T / 3600) + " " + n(T / 60) + " " + n(T / 3600 / 24);
         },
         "26.5 1590 1.10416666666667"},
        {"INDA download", [] {
             // The year is put together from high byte 7 and low byte 229: 1792 + 229 = 2021.
             return Format(7 * 256 + 229, "0000") + "-" + Format(5, "00") + "-" + Format(20, "00");
         }, "2021-05-20"},
        {"INDA download, no reply", [] { return Format(0, "0000"); }, "0000"},
    });
}

TEST(WorkedExamples, InstallationDateWords) {
    const DateTime d = CDate("2021-05-20 14:03:09");
    // Each word is its index times 256 plus one data byte. The year needs two bytes, 2021 = 7 *
    // 256 + 229, so it fills words 0 and 1 and the month follows as 512 + 5.
    const Long words[] = {d.year & 255, 256 + IntDiv(d.year, 256), 512 + d.month, 768 + d.day,
                          1024 + d.hour, 1280 + d.minute, 1536 + d.second};
    const Long expected[] = {229, 263, 517, 788, 1038, 1283, 1545};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(words[i], expected[i]) << i;
    // Month 0 and day 0 do not exist, so an all-zero date text must be refused.
    EXPECT_FALSE(IsDate("0000-00-00 00:00:00"));
}

TEST(WorkedExamples, TemperaturesInSinglePrecision) {
    // Counts 846 to 848 all show 0 because they lie within half a degree of it. The offset cases
    // cut 2 / 0.3222 = 6.2 to 6, and the negative one adds 256 to the same magnitude, giving 262.
    check_all({
        {"count 846", [] { return n(celsius(846)); }, "0"},
        {"count 847", [] { return n(celsius(847)); }, "0"},
        {"count 848", [] { return n(celsius(848)); }, "0"},
        {"count 849", [] { return n(celsius(849)); }, "1"},
        {"count 1000", [] { return n(celsius(1000)); }, "49"},
        {"0 C", [] { return n(count_of(0)); }, "847"},
        {"20 C", [] { return n(count_of(20)); }, "909"},
        {"-40 C", [] { return n(count_of(-40)); }, "723"},
        {"100 C", [] { return n(count_of(100)); }, "1157"},
        {"-200 C", [] { return n(count_of(-200)); }, "226"},
        {"200 C", [] { return n(count_of(200)); }, "1468"},
        {"198 C", [] { return n(count_of(198)); }, "1461"},
        {"-198 C", [] { return n(count_of(-198)); }, "232"},
        {"10 C", [] { return n(count_of(10)); }, "878"},
        {"30 C", [] { return n(count_of(30)); }, "940"},
        {"hysteresis 2 C", [] { return n(CInt(2 / kCount)); }, "6"},
        {"shown then stored", [] { return n(count_of(celsius(848))); }, "847"},
        {"offset word 266", [] { return n(CSng(-(CByte(Mod(266, 256)) * kCount))); }, "-3.222"},
        {"20 C in F", [] { return Format(CSng(20.0f * 9 / 5 + 32), "###0.0"); }, "68.0"},
        {"offset e = 2", [] { return n(Int(2 / kCount)); }, "6"},
        {"offset e = -2", [] { return n(Int(2 / kCount) + 256); }, "262"},
    });
}

TEST(WorkedExamples, CalibrationArithmetic) {
    // The lambdas capture this line by reference, which works because check_all runs them before
    // it returns.
    const Calibration c = calibration_line(89, 10000, 256);
    // The 16384 ohms case fails in the argument: doubled it is 32768, so checked_i16 raises error
    // 6 before ohms_to_step is entered. The voltage factors go through a whole count first: 12.5 *
    // 53.8 is stored as 672, and 672 / 12 gives 56.
    check_all({
        {"resolution", [&] { return n(c.x); }, "77.73333"},
        {"RMIN", [&] { return n(c.rmin); }, "100"},
        {"RMAX", [&] { return n(c.rmax); }, "19899"},
        {"step 0 in doubled ohms", [&] { return n(step_to_ohms(c, 0)); }, "20000"},
        {"multiplex step 0", [&] { return n(Int(step_to_ohms(c, 0) / 2.0)); }, "10000"},
        {"multiplex step 128", [&] { return n(Int(step_to_ohms(c, 128) / 2.0)); }, "5025"},
        {"multiplex step 255", [&] { return n(Int(step_to_ohms(c, 255) / 2.0)); }, "89"},
        {"89 ohms", [&] { return n(ohms_to_step(c, checked_i16(2 * 89))); }, "255"},
        {"100 ohms", [&] { return n(ohms_to_step(c, checked_i16(2 * 100))); }, "255"},
        {"5000 ohms", [&] { return n(ohms_to_step(c, checked_i16(2 * 5000))); }, "129"},
        {"10000 ohms", [&] { return n(ohms_to_step(c, checked_i16(2 * 10000))); }, "0"},
        {"16384 ohms", [&] { return n(ohms_to_step(c, checked_i16(2 * 16384))); }, "error 6"},
        {"RPM 49", [] { return n(CLng(1000000 / double(0.8333f))); }, "1200048"},
        {"RPM 600, factor 1", [] { return n(CLng(1000000 / double(CSng(600 / 60.0 / 1)))); }, "100000"},
        {"period 100000, factor 1", [] { return n(CLng(double(CSng(1e6 / 100000)) * 60 * 1)); }, "600"},
        {"voltage 12.50 x 53.8", [] { return n(CLng(12.5f * 53.8f)); }, "672"},
        {"new voltage factor", [] { return n(CSng(CLng(12.5f * 53.8f) / 12.0)); }, "56"},
        {"RPM factor", [] { return n(850.0f / 14.2f / 60.0f); }, "0.9976526"},
        {"analog counts", [] { return n(CLng(12.0f * 53.8f)); }, "646"},
        {"analog factor", [] { return n(CSng((CLng(12.0f * 53.8f) - 10) / 12.5)); }, "50.88"},
    });
}

TEST(WorkedExamples, TextsOfNumbers) {
    // Vehicle administration figures: metric defaults shown in US units and stored back.
    const float g = CSng(1 / 3.785329), m = CSng(1 / 1.609347), p = CSng(1 / 0.4535924);
    struct Fig {
        float metric, factor;
        bool divide;  // metric -> US divides by the factor (and the way back multiplies)
        const char *us, *back;
    };
    const Fig figs[] = {{1.3f, g, true, "4.92", "1.30"},   {2.08f, g, false, ".55", "2.08"},
                        {31.0f, m, false, "19.26", "31.00"}, {50.0f, m, false, "31.07", "50.00"},
                        {2.39f, p, false, "5.27", "2.39"},  {2.7f, p, false, "5.95", "2.70"}};
    for (const auto& f : figs) {
        // The operands are widened so that the arithmetic runs in double and only the result is
        // rounded to Single: 1.3 / 0.264178 = 4.921, shown as 4.92.
        const float shown = f.divide ? CSng(double(f.metric) / f.factor) : CSng(double(f.metric) * f.factor);
        const QString us = Format(shown, "####.00");
        EXPECT_EQ(us, QString(f.us)) << f.metric;
        // The way back starts from the two-decimal text, not from shown, so it proves that the
        // rounded display still restores the metric figure: 4.92 * 0.264178 = 1.2998, which prints
        // as 1.30.
        const float typed = CSng(Val_Decimal(us));
        const float back = f.divide ? CSng(double(typed) * f.factor) : CSng(double(typed) / f.factor);
        EXPECT_EQ(Format(back, "####.00"), QString(f.back)) << f.metric;
    }
    // Str puts a space before a number that is not negative, hence the double space in "RELAIS
    // 0". A mask with only # before the point prints no leading zero, so 0 gives .00. Val stops at
    // a comma and reads 12, where Val_Decimal reads 12.5.
    check_all({
        {"RELAIS 0", [] { return "RELAIS " + Str(0); }, "RELAIS  0"},
        {"cost formula",
         [] { return "(((G12 + F12) * " + Str(2.08f) + ") * " + Str(1.3f) + ")"; },
         "(((G12 + F12) *  2.08) *  1.3)"},
        {"scan time 1.5 min", [] { return Str(CInt(Val("1.5") * 60)); }, " 90"},
        {"scan key 45", [] { return Str(45); }, " 45"},
        {"signal 255", [] { return Format(CSng(255 / 255.0 * 100), "###.0") + " %"; }, "100.0 %"},
        {"signal 128", [] { return Format(CSng(128 / 255.0 * 100), "###.0") + " %"; }, "50.2 %"},
        {"signal 0", [] { return Format(CSng(0 / 255.0 * 100), "###.0") + " %"; }, ".0 %"},
        {"battery 0 V", [] { return Format(0, "###.00"); }, ".00"},
        {"STLV 13200", [] { return Format(13200 * 0.001, "#0.0"); }, "13.2"},
        {"SROT 1,5", [] { return n(CLng(Val_Decimal("1,5") * 1000)); }, "1500"},
        {"box 12,5", [] { return n(CSng(Val_Decimal("12,5"))); }, "12.5"},
        {"box 13 V", [] { return n(CSng(Val_Decimal("13 V"))); }, "13"},
        {"box 12.1 written", [] { return Format(12.1f, "####0.0"); }, "12.1"},
        {"box 0.5 written", [] { return Format(0.5f, "####0.0"); }, "0.5"},
        {"box 28 written", [] { return Format(28.0f, "####0.0"); }, "28.0"},
        {"field 12,5 leniently", [] { return n(Val("12,5")); }, "12"},
        {"value text 12,5", [] { return ChangeSymbol_First_Comma(Trim(" 12,5 ")); }, "12.5"},
        {"empty value", [] { return n(CSng(Val_Decimal(""))); }, "0"},
        {"cell B10", [] { return Chr(64 + 2) + "10"; }, "B10"},
        {"cell K1", [] { return Chr(64 + 11) + "1"; }, "K1"},
        {"scrambler digits of a", [] { return Format(Asc("a"), "000"); }, "097"},
        {"vehicle 12 300", [] { return n(CByte(Val(Mid("12 300", InStrRev("12 300", " ") + 1)))); }, "error 6"},
        {"vehicle BUS 12 5",
         [] {
             const QString t = "BUS 12 5";
             // Splitting at the last space keeps spaces inside the name: b is 7, so Left takes
             // "BUS 12" and Mid takes "5".
             const long b = InStrRev(t, " ");
             return Left(t, b - 1) + "|" + n(CByte(Val(Mid(t, b + 1))));
         },
         "BUS 12|5"},
        {"settings word as a Byte", [] { return n(CByte_Text("English")); }, "error 13"},
    });
    // This changes the setting that later CStr and Format calls read, so the cases that expect a
    // decimal point must run before it. Val_Decimal then still accepts both separators, and Val
    // still reads the point in -5.5.
    user_locale().decimal = ',';
    check_all({
        {"VCAL 53.8 written, comma locale", [] { return CStr(53.8f); }, "53,8"},
        {"VCAL 53,8 read back", [] { return n(CSng(Val_Decimal("53,8"))); }, "53,8"},
        {"VCAL 53.8 read back", [] { return n(CSng(Val_Decimal("53.8"))); }, "53,8"},
        {"RCAL 1 written", [] { return CStr(1.0f); }, "1"},
        {"Integer -3 written", [] { return CStr(Integer(-3)); }, "-3"},
        {"positive field -5.5", [] { return CStr(std::fabs(CSng(Val("-5.5")))); }, "5,5"},
        {"box 28 written, comma locale", [] { return Format(28.0f, "####0.0"); }, "28,0"},
    });
}

TEST(WorkedExamples, CalendarDaysAndHours) {
    // DateDiff counts boundaries crossed, not time elapsed: two minutes over midnight are 1 day,
    // nearly 24 hours inside one date are 0, and 10:59 to 11:01 is 1 hour.
    EXPECT_EQ(DateDiff_Days(CDate("2010-03-01 23:59:00"), CDate("2010-03-02 00:01:00")), 1);
    EXPECT_EQ(DateDiff_Days(CDate("2010-03-02 00:01:00"), CDate("2010-03-02 23:59:00")), 0);
    EXPECT_EQ(DateDiff_Hours(CDate("2021-05-20 10:59:00"), CDate("2021-05-20 11:01:00")), 1);
}

}  // namespace
