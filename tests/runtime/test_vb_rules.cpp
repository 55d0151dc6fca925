// The VB runtime rules one by one, in tables: stores, overflow, arithmetic, Val, locale-aware
// conversions, number texts, Format, strings, case folding, dates, Rnd and the error state.
#include "runtime/vb_cases.h"

#include "platform/globals.h"

#include <cfloat>
#include <cmath>
#include <limits>

using namespace vb;
using vbtest::Case;
using vbtest::check_all;
using vbtest::n;

namespace {

// Rounding comes first and the range check second, so the limits are judged on the rounded value.
// 254.5 becomes 254 and fits a Byte, while 255.5 becomes 256 and overflows; -0.5 becomes 0 and
// fits, while -0.6 becomes -1 and does not.
TEST(VbRules, WholeTypeStoresRoundHalfToEven) {
    struct Row {
        double x;
        // Expected text for the same x stored in the three types. "error 6" is the overflow error,
        // which takes the place of a wrapped or clipped value.
        const char *byte, *integer, *lng;
    };
    // The rows near the limits depend on half-to-even: 32766.5 goes down to 32766 and still fits
    // an Integer, 32767.5 goes up to 32768 and does not. At the low end -32768.5 goes to the even
    // -32768 and fits. NaN and infinity have no whole value, so they overflow too.
    const Row rows[] = {
        {0.5, "0", "0", "0"},
        {1.5, "2", "2", "2"},
        {2.5, "2", "2", "2"},
        {3.5, "4", "4", "4"},
        {2.5000001, "3", "3", "3"},
        {-0.5, "0", "0", "0"},
        {-1.5, "error 6", "-2", "-2"},
        {-2.5, "error 6", "-2", "-2"},
        {254.5, "254", "254", "254"},
        {255.5, "error 6", "256", "256"},
        {-0.6, "error 6", "-1", "-1"},
        {32766.5, "error 6", "32766", "32766"},
        {32767.5, "error 6", "error 6", "32768"},
        {-32768.5, "error 6", "-32768", "-32768"},
        {-32769.5, "error 6", "error 6", "-32770"},
        {2147483646.5, "error 6", "error 6", "2147483646"},
        {2147483647.5, "error 6", "error 6", "error 6"},
        {-2147483648.5, "error 6", "error 6", "-2147483648"},
        {std::numeric_limits<double>::quiet_NaN(), "error 6", "error 6", "error 6"},
        {std::numeric_limits<double>::infinity(), "error 6", "error 6", "error 6"},
    };
    for (const auto& r : rows) {
        // The conversion runs inside a lambda so that eval can turn a raised error into the text
        // "error N" and compare it like an ordinary result.
        EXPECT_EQ(vbtest::eval([&] { return n(CByte(r.x)); }), QString(r.byte)) << r.x;
        EXPECT_EQ(vbtest::eval([&] { return n(CInt(r.x)); }), QString(r.integer)) << r.x;
        EXPECT_EQ(vbtest::eval([&] { return n(CLng(r.x)); }), QString(r.lng)) << r.x;
    }
    // Never a negative zero out of a rounding (it would print "-0").
    for (double x : {-0.4, -0.5, -0.0}) EXPECT_FALSE(std::signbit(round_even(x))) << x;
    // Comparing with 0 would prove nothing, because -0.0 == 0.0 is true; the sign bit has to be
    // looked at. C's own trunc(-0.5) gives -0.0.
    EXPECT_FALSE(std::signbit(Fix(-0.5)));
}

TEST(VbRules, OverflowAndArithmetic) {
    check_all({
        {"Integer 32767", [] { return n(checked_i16(32767)); }, "32767"},
        {"Integer 32768", [] { return n(checked_i16(32768)); }, "error 6"},
        {"Integer -32769", [] { return n(checked_i16(-32769)); }, "error 6"},
        {"Long 2^31", [] { return n(checked_i32(2147483648LL)); }, "error 6"},
        {"Long -2^31", [] { return n(checked_i32(-2147483648LL)); }, "-2147483648"},
        {"Single 3.4e38", [] { return n(CSng(3.4e38)); }, "3.4E+38"},
        {"Single 1e39", [] { return n(CSng(1e39)); }, "error 6"},
        {"Single 1e-50", [] { return n(CSng(1e-50)); }, "0"},
        {"Single 0.3222 widened", [] { return n(double(CSng(0.3222))); }, "0.322200000286102"},
        {"Int(2.5)", [] { return n(Int(2.5)); }, "2"},
        {"Int(-2.5)", [] { return n(Int(-2.5)); }, "-3"},
        {"Fix(-2.5)", [] { return n(Fix(-2.5)); }, "-2"},
        {"Fix(2.7)", [] { return n(Fix(2.7)); }, "2"},
        {"7 Mod 3", [] { return n(Mod(7, 3)); }, "1"},
        {"-7 Mod 3", [] { return n(Mod(-7, 3)); }, "-1"},
        {"7 Mod -3", [] { return n(Mod(7, -3)); }, "1"},
        {"7.5 Mod 2 (8 Mod 2)", [] { return n(Mod(7.5, 2)); }, "0"},
        {"6.5 Mod 4 (6 Mod 4)", [] { return n(Mod(6.5, 4)); }, "2"},
        {"5 Mod 0", [] { return n(Mod(5, 0)); }, "error 11"},
        {"5 Mod 0.4", [] { return n(Mod(5, 0.4)); }, "error 11"},
        {"-2^31 Mod -1", [] { return n(Mod(-2147483648.0, -1)); }, "0"},
        {"7 \\ 2", [] { return n(IntDiv(7, 2)); }, "3"},
        {"-7 \\ 2", [] { return n(IntDiv(-7, 2)); }, "-3"},
        {"7.5 \\ 2 (8 \\ 2)", [] { return n(IntDiv(7.5, 2)); }, "4"},
        {"5 \\ 0.4", [] { return n(IntDiv(5, 0.4)); }, "error 11"},
        {"-2^31 \\ -1", [] { return n(IntDiv(-2147483648.0, -1)); }, "error 6"},
        {"7 / 2", [] { return n(Div(7, 2)); }, "3.5"},
        {"1 / 0", [] { return n(Div(1, 0)); }, "error 11"},
        {"-1 / 0", [] { return n(Div(-1, 0)); }, "error 11"},
        {"0 / 0", [] { return n(Div(0, 0)); }, "error 6"},
        {"1e308 / 1e-308", [] { return n(Div(1e308, 1e-308)); }, "error 6"},
        {"index 5 of 0..4", [] { check_index(5, 0, 4); return QString("ok"); }, "error 9"},
        {"index 4 of 0..4", [] { check_index(4, 0, 4); return QString("ok"); }, "ok"},
    });
}

// Val skips blanks, tabs and line ends even between digits, so " 1 2 " reads 12, and stops at the
// first character that cannot continue the number. An exponent without digits is dropped ("1e+"
// reads 1), D works like E, and a comma ends the number.
TEST(VbRules, ValReadsTheLeadingNumber) {
    struct Row {
        const char* text;
        const char* value;
    };
    // Hexadecimal texts take the sign of the smallest type that holds them: &HFFFF fills 16 bits
    // and reads -1, &H10000 needs a Long and reads 65536, and &HFFFFFFFF fills 32 bits and reads
    // -1 again. &O17 is octal, 1 x 8 + 7 = 15; a bare & without H or O reads 0.
    const Row rows[] = {
        {"12,5", "12"},     {" 1 2 ", "12"},    {"\t7\n", "7"},       {"13\r", "13"},
        {"  -3.5e2x", "-350"}, {"1e3", "1000"}, {"1D2", "100"},       {"1e", "1"},
        {"1e+", "1"},       {"+4", "4"},        {"--4", "0"},         {"-", "0"},
        {".5", "0.5"},      {"-.5", "-0.5"},    {".", "0"},           {"1.2.3", "1.2"},
        {"12 V", "12"},     {"COM12", "0"},     {"abc", "0"},         {"", "0"},
        {"-0", "0"},        {"&H1F", "31"},     {"&h1f", "31"},       {"&HFFFF", "-1"},
        {"&H10000", "65536"}, {"&HFFFFFFFF", "-1"}, {"&O17", "15"},   {"&H", "0"},
        {"&HG", "0"},       {"&17", "0"},
    };
    // No eval is needed around Val: text that holds no number reads 0 instead of raising an error.
    for (const auto& r : rows) EXPECT_EQ(n(Val(r.text)), QString(r.value)) << r.text;
    // Beyond the Double range Val does not fail: it reads the largest Double.
    EXPECT_EQ(Val("1e999"), DBL_MAX);
    EXPECT_EQ(Val("-1e999"), -DBL_MAX);
    // The clamped value is still far outside a Long, so the failure shows up at the store and not
    // in Val.
    EXPECT_EQ(vbtest::eval([] { return n(CLng(Val("1e999"))); }), "error 6");
    // Decimal comma accepted by replacing only the first separator.
    EXPECT_EQ(ChangeSymbol_First_Comma("1,2.3"), "1.2.3");
    // The first separator here is already a point, so the comma after it stays.
    EXPECT_EQ(ChangeSymbol_First_Comma("1.2,3"), "1.2,3");
    // The text becomes " 1.2.3 " first, and Val then stops at the second point, which leaves 1.2.
    EXPECT_EQ(Val_Decimal(" 1,2.3 "), 1.2);
}

// Unlike Val, these conversions need the whole text to be a number: Val reads 12 from "12 V", but
// "12a" here is error 13. A proper number that is too large for the type is error 6 instead, so
// callers can tell bad text from a bad range. Rounding is half to even, as for numeric stores.
TEST(VbRules, LocaleAwareConversions) {
    check_all({
        {"CInt ' 42 '", [] { return n(CInt_Text(" 42 ")); }, "42"},
        {"CInt 2.5", [] { return n(CInt_Text("2.5")); }, "2"},
        {"CInt 3.5", [] { return n(CInt_Text("3.5")); }, "4"},
        {"CInt -7", [] { return n(CInt_Text("-7")); }, "-7"},
        {"CInt 1e3", [] { return n(CInt_Text("1e3")); }, "1000"},
        {"CInt empty", [] { return n(CInt_Text("")); }, "error 13"},
        {"CInt word", [] { return n(CInt_Text("abc")); }, "error 13"},
        {"CInt 12a", [] { return n(CInt_Text("12a")); }, "error 13"},
        {"CInt grouping", [] { return n(CInt_Text("1,000")); }, "error 13"},
        {"CInt two points", [] { return n(CInt_Text("1.5.2")); }, "error 13"},
        {"CInt 40000", [] { return n(CInt_Text("40000")); }, "error 6"},
        {"CByte 255", [] { return n(CByte_Text("255")); }, "255"},
        {"CByte -1", [] { return n(CByte_Text("-1")); }, "error 6"},
        {"CLng 2^31", [] { return n(CLng_Text("2147483648")); }, "error 6"},
        {"CDbl 1.5", [] { return n(CDbl_Text("1.5")); }, "1.5"},
        {"CDbl 1E+20", [] { return n(CDbl_Text("1E+20")); }, "1E+20"},
        {"CDbl 1e999", [] { return n(CDbl_Text("1e999")); }, "error 6"},
        {"CBool true", [] { return CStr_Bool(CBool_Text(" true ")); }, "True"},
        {"CBool FALSE", [] { return CStr_Bool(CBool_Text("FALSE")); }, "False"},
        {"CBool -1", [] { return CStr_Bool(CBool_Text("-1")); }, "True"},
        {"CBool 0", [] { return CStr_Bool(CBool_Text("0")); }, "False"},
        {"CBool yes", [] { return CStr_Bool(CBool_Text("yes")); }, "error 13"},
    });
    // The locale is shared state that both the reading and the writing side consult, so the
    // expected texts below carry a comma as well.
    user_locale().decimal = ',';
    // With the point as grouping sign, "1.5" is refused with error 13 and not read as 15, just as
    // "1,000" is refused under the point locale.
    user_locale().group = '.';
    check_all({
        {"comma CDbl 1,5", [] { return n(CDbl_Text("1,5")); }, "1,5"},
        {"comma CDbl 1.5", [] { return n(CDbl_Text("1.5")); }, "error 13"},
        {"comma CInt 2,5", [] { return n(CInt_Text("2,5")); }, "2"},
        {"comma CDbl round trip", [] { return n(CDbl_Text(CStr(1500.25))); }, "1500,25"},
    });
}

// A Single is written with up to 7 significant digits and a Double with up to 15, and a whole part
// with more digits than that switches to the exponent form. 1234567 stays plain while 12345678
// becomes 1.234568E+07; 123456789012345 stays plain while 1e15, with 16 digits, becomes 1E+15.
TEST(VbRules, NumberTexts) {
    // The argument's C++ type picks the rule, so the f suffixes matter. The Double sum 0.1 + 0.2
    // is 0.30000000000000004 and comes out as 0.3 once cut to 15 digits. Str puts a blank where
    // the minus would stand and drops the zero before the point; Print_Number also adds a trailing
    // blank.
    check_all({
        {"CStr Single 53.8", [] { return CStr(53.8f); }, "53.8"},
        {"CStr Single 20", [] { return CStr(20.0f); }, "20"},
        {"CStr Single 1e8", [] { return CStr(1e8f); }, "1E+08"},
        {"CStr Single 13.2", [] { return CStr(13200 * 0.001f); }, "13.2"},
        {"CStr Single 0.1+0.2", [] { return CStr(0.1f + 0.2f); }, "0.3"},
        {"CStr Single -3.5", [] { return CStr_Single(-3.5f); }, "-3.5"},
        {"CStr Single 1.5e-5", [] { return CStr(1.5e-5f); }, "1.5E-05"},
        {"CStr Single 0.0001", [] { return CStr(0.0001f); }, "0.0001"},
        {"CStr Single 1234567", [] { return CStr(1234567.0f); }, "1234567"},
        {"CStr Single 12345678", [] { return CStr(12345678.0f); }, "1.234568E+07"},
        {"CStr Double 13200 x 0.001", [] { return CStr(13200 * 0.001); }, "13.2"},
        {"CStr Double 0.1+0.2", [] { return CStr(0.1 + 0.2); }, "0.3"},
        {"CStr Double 1/3", [] { return CStr(1 / 3.0); }, "0.333333333333333"},
        {"CStr Double 1e15", [] { return CStr(1e15); }, "1E+15"},
        {"CStr Double 123456789012345", [] { return CStr(123456789012345.0); }, "123456789012345"},
        {"CStr Double -0", [] { return CStr(-0.0); }, "0"},
        {"CStr Long", [] { return CStr(Long(-5)); }, "-5"},
        {"CStr long long", [] { return CStr(3000000000LL); }, "3000000000"},
        {"CStr Byte", [] { return CStr(Byte(200)); }, "200"},
        {"CStr bool", [] { return CStr(true); }, "True"},
        {"Str 0", [] { return Str(0); }, " 0"},
        {"Str -3", [] { return Str(-3); }, "-3"},
        {"Str 2.08", [] { return Str(2.08f); }, " 2.08"},
        {"Str .55", [] { return Str(0.55f); }, " .55"},
        {"Str -.5", [] { return Str(-0.5); }, "-.5"},
        {"Str Double 7 digits", [] { return Str(1 / 3.0); }, " .3333333"},
        {"Str Long 123456789", [] { return Str(Long(123456789)); }, " 123456789"},
        {"Str_Double 1/3", [] { return Str_Double(1 / 3.0); }, " .333333333333333"},
        {"Print # of 3", [] { return Print_Number(3); }, " 3 "},
        {"Print # of -1.5", [] { return Print_Number(-1.5); }, "-1.5 "},
    });
    // CStr follows the user's decimal sign, but Str does not. Text written by Str can therefore be
    // read by Val, which knows just the point.
    user_locale().decimal = ',';
    check_all({
        {"comma CStr Single", [] { return CStr(53.8f); }, "53,8"},
        {"comma CStr Double", [] { return CStr(2.5); }, "2,5"},
        {"comma CStr whole", [] { return CStr(20.0f); }, "20"},
        {"comma CStr exponent", [] { return CStr(1.5e-5f); }, "1,5E-05"},
        {"comma Str keeps the point", [] { return Str(2.5); }, " 2.5"},
    });
}

// A 0 in the pattern forces a digit and a # leaves it out when it is not needed, but whole digits
// beyond the pattern are kept: 125 with "00" stays 125. The point is written even when nothing
// follows it, so 7 with "#.##" gives "7.".
TEST(VbRules, FormatPatterns) {
    struct Row {
        double v;
        const char *pattern, *text;
    };
    // A value that rounds to zero loses its minus: -0.04 with "###0.0" gives "0.0", while -0.4
    // keeps it. Rounding can also add a digit in front, as 99.96 with "#0.0" becoming 100.0. The
    // Double nearest 2.675 lies slightly below it, so rounding the binary value would give 2.67
    // where 2.68 is expected.
    const Row rows[] = {
        {5, "00", "05"},           {0, "00", "00"},               {125, "00", "125"},
        {-5, "00", "-05"},         {1, "000", "001"},             {1000, "000", "1000"},
        {2021, "0000", "2021"},    {0, "0000", "0000"},           {5, "0000", "0005"},
        {68, "###0.0", "68.0"},    {0, "###0.0", "0.0"},          {-0.4, "###0.0", "-0.4"},
        {1234.56, "###0.0", "1234.6"}, {-0.04, "###0.0", "0.0"},
        {14.2, "######.0", "14.2"}, {600, "######.0", "600.0"},   {0.5, "######.0", ".5"},
        {1234567.89, "######.0", "1234567.9"},
        {12.5, "###.00", "12.50"}, {0.5, "###.00", ".50"},        {0, "###.00", ".00"},
        {12.1, "####0.0", "12.1"}, {0.5, "####0.0", "0.5"},       {28, "####0.0", "28.0"},
        {13.2, "#0.0", "13.2"},    {6, "#0.0", "6.0"},            {0.5, "#0.0", "0.5"},
        {4.920928, "####.00", "4.92"}, {0.549, "####.00", ".55"}, {30.996, "####.00", "31.00"},
        {2.6989, "####.00", "2.70"}, {100, "###.0", "100.0"},     {50.19608, "###.0", "50.2"},
        {0, "###.0", ".0"},
        // Halves away from zero, on the decimal digits.
        {2.5, "0", "3"},           {-2.5, "0", "-3"},             {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},   {9.995, "0.00", "10.00"},      {99.96, "#0.0", "100.0"},
        {0.04, "#.#", "."},       {1e20, "0", "100000000000000000000"},
        {7.5, "0.##", "7.5"},      {7, "#.##", "7."},             {3.5, "0 %", "4 %"},
    };
    for (const auto& r : rows) EXPECT_EQ(Format(r.v, r.pattern), QString(r.text)) << r.v << " " << r.pattern;
    // A Single is formatted on its own 7 digits: 1.005f is 1.00499999523 as a Double.
    EXPECT_EQ(Format(1.005f, "0.00"), "1.01");
    EXPECT_EQ(Format(double(1.005f), "0.00"), "1.00");
    EXPECT_EQ(Format(Integer(7), "00"), "07");
    // The pattern itself always uses the point; the user's sign appears in the result alone, and a
    // pattern without decimals gives the same text as before.
    user_locale().decimal = ',';
    EXPECT_EQ(Format(28.0f, "####0.0"), "28,0");
    EXPECT_EQ(Format(0.55, "####.00"), ",55");
    EXPECT_EQ(Format(125, "00"), "125");
}

// Positions count from 1, so a start of 0 is error 5, as is a negative length. Running past the
// end is not an error: Left and Right return what there is, Mid returns an empty text and InStr
// returns 0. The trims remove spaces but leave tabs and line ends.
TEST(VbRules, Strings) {
    check_all({
        {"Trim spaces", [] { return Trim("  a b  "); }, "a b"},
        {"Trim keeps tabs", [] { return Trim("\ta\t"); }, "\ta\t"},
        {"Trim keeps CR LF", [] { return Trim(" \r\n "); }, "\r\n"},
        {"LTrim", [] { return LTrim("  a "); }, "a "},
        {"RTrim", [] { return RTrim("  a "); }, "  a"},
        {"Left past the end", [] { return Left("abc", 5); }, "abc"},
        {"Left -1", [] { return Left("abc", -1); }, "error 5"},
        {"Right 2", [] { return Right("abc", 2); }, "bc"},
        {"Right past the end", [] { return Right("abc", 9); }, "abc"},
        {"Mid 2", [] { return Mid("abc", 2); }, "bc"},
        {"Mid 2,1", [] { return Mid("abc", 2, 1); }, "b"},
        {"Mid past the end", [] { return Mid("abc", 5, 2); }, ""},
        {"Mid 0", [] { return Mid("abc", 0); }, "error 5"},
        {"InStr", [] { return n(InStr("abcabc", "c")); }, "3"},
        {"InStr from 4", [] { return n(InStr("abcabc", "c", 4)); }, "6"},
        {"InStr case", [] { return n(InStr("ABC", "b")); }, "0"},
        {"InStr no case", [] { return n(InStr("ABC", "b", 1, true)); }, "2"},
        {"InStr empty", [] { return n(InStr("abc", "")); }, "1"},
        {"InStr start 0", [] { return n(InStr("abc", "a", 0)); }, "error 5"},
        {"InStr start past end", [] { return n(InStr("abc", "a", 9)); }, "0"},
        {"InStrRev", [] { return n(InStrRev("a b c", " ")); }, "4"},
        {"InStrRev no case", [] { return n(InStrRev("école", "É", true)); }, "1"},
        {"InStrRev none", [] { return n(InStrRev("abc", "x")); }, "0"},
        {"Space", [] { return Space(3) + "|"; }, "   |"},
        {"String", [] { return String(3, '0'); }, "000"},
    });
    struct SplitRow {
        QString text, sep;
        QStringList parts;
    };
    // An empty text gives no parts at all, where Qt's own split would give one empty part, and an
    // empty separator gives the text back whole. Six blanks split on three make two separators
    // with an empty part between them. The null character is put in through QChar because a C
    // string literal would end there.
    const SplitRow rows[] = {
        {"a;b;", ";", {"a", "b", ""}},
        {"", ";", {}},
        {"a  b", " ", {"a", "", "b"}},
        {"x   y      z", "   ", {"x", "y", "", "z"}},
        {"aXbxc", "x", {"aXb", "c"}},
        {"abc", "", {"abc"}},
        {QString("a") + QChar(0) + "b", QString(QChar(0)), {"a", "b"}},
    };
    for (const auto& r : rows) EXPECT_EQ(Split(r.text, r.sep), r.parts) << r.text.toStdString();
}

// Case pairs in code page 1252 are not a fixed distance apart: à and À differ by 32, but ÿ is 255
// and Ÿ is 159. The two strings hold their pairs in the same order, so one serves as the expected
// result for the other in both directions.
TEST(VbRules, Cp1252CaseFoldingAndCodes) {
    const QString lower = QString::fromUtf8("abzàéîõüýþÿšœž");
    const QString upper = QString::fromUtf8("ABZÀÉÎÕÜÝÞŸŠŒŽ");
    EXPECT_EQ(UCase(lower), upper);
    EXPECT_EQ(LCase(upper), lower);
    // × and ÷ sit among the accented letters exactly 32 apart, so a plain offset would turn one
    // into the other. Unicode upper casing would also make ß into SS and µ into a Greek capital
    // that the code page does not have.
    const QString fixed = QString::fromUtf8("ß×÷µ€1 ");  // no case in the code page
    EXPECT_EQ(UCase(fixed), fixed);
    EXPECT_EQ(LCase(fixed), fixed);
    EXPECT_TRUE(StrEqualNoCase(QString::fromUtf8("Mise à jour"), QString::fromUtf8("MISE À JOUR")));
    EXPECT_FALSE(StrEqualNoCase("abc", "abd"));
    // Codes are code page bytes, not Unicode values: the euro sign is 128 here though its Unicode
    // value is U+20AC. Chr takes 0 to 255, and Chr(0) is checked by its length because it must be
    // a real one-character text, not an empty one.
    check_all({
        {"Asc A", [] { return n(Asc("A")); }, "65"},
        {"Asc E acute", [] { return n(Asc(QString::fromUtf8("É"))); }, "201"},
        {"Asc euro", [] { return n(Asc(QString::fromUtf8("€"))); }, "128"},
        {"Asc empty", [] { return n(Asc("")); }, "error 5"},
        {"Chr 128", [] { return Chr(128); }, "€"},
        {"Chr 176", [] { return Chr(176); }, "°"},
        {"Chr 256", [] { return Chr(256); }, "error 5"},
        {"Chr -1", [] { return Chr(-1); }, "error 5"},
        {"Chr 0", [] { return n(static_cast<int>(Chr(0).size())); }, "1"},
    });
}

TEST(VbRules, DatesFormatAndParse) {
    // Month 5 and minute 3 differ on purpose of the check: "mm" means the month after the year and
    // the minutes after "hh", and a mix-up would show in the text.
    const DateTime d{2021, 5, 20, 14, 3, 9, 0};
    EXPECT_EQ(Format_Date(d, "yyyy-mm-dd hh:mm:ss"), "2021-05-20 14:03:09");
    EXPECT_EQ(Format_Date(d, "yyyy-mm-dd"), "2021-05-20");
    EXPECT_EQ(Format_Date(d, "hh:mm:ss"), "14:03:09");
    EXPECT_EQ(General_Date_Text(d), "2021-05-20 14:03:09");

    struct Row {
        const char* text;
        const char* as_read;  // "yyyy-mm-dd hh:mm:ss" of the result, or "" when not a date
    };
    // A time without a date falls on 1899-12-30, day zero of the date type, so "00:00:00" is a
    // valid date while "0000-00-00" is not. On the 12-hour clock 12 AM is hour 0 and 12 PM stays
    // 12, and an hour of 13 with PM is refused.
    const Row rows[] = {
        {"2021-05-20 14:03:09", "2021-05-20 14:03:09"},
        {" 2021-5-20 ", "2021-05-20 00:00:00"},
        {"2021/05/20 2:03", "2021-05-20 02:03:00"},
        {"14:03:09", "1899-12-30 14:03:09"},
        {"2:03:09 PM", "1899-12-30 14:03:09"},
        {"12:00:00 AM", "1899-12-30 00:00:00"},
        {"12:30:00 pm", "1899-12-30 12:30:00"},
        {"00:00:00", "1899-12-30 00:00:00"},
        {"2020-02-29", "2020-02-29 00:00:00"},
        {"0000-00-00", ""},
        {"0000-00-00 00:00:00", ""},
        {"2021-02-29", ""},
        {"2021-13-01", ""},
        {"2021-05-20 24:00:00", ""},
        {"13:00 PM", ""},
        {"2021-05-20 14:03:09 x", ""},
        {"abc", ""},
        {"", ""},
    };
    for (const auto& r : rows) {
        // The fields start at 1 so that one left unwritten by Parse_Date shows up: a text without
        // a time must give 00:00:00, not 01:01:01.
        DateTime out{1, 1, 1, 1, 1, 1, 0};
        const bool ok = Parse_Date(r.text, out);
        EXPECT_EQ(ok ? Format_Date(out, "yyyy-mm-dd hh:mm:ss") : QString(), QString(r.as_read)) << r.text;
        EXPECT_EQ(IsDate(r.text), ok);
    }
    EXPECT_EQ(vbtest::eval([] { return General_Date_Text(CDate("2021-02-30")); }), "error 13");
    EXPECT_EQ(General_Date_Text(DateValue("2021-05-20 14:03:09")), "2021-05-20 00:00:00");
    EXPECT_EQ(Reformat_Date("2021-5-20 2:03:09 PM", "yyyy-mm-dd hh:mm:ss"), "2021-05-20 14:03:09");
    // Text that is not a date comes back unchanged, without an error, unlike CDate above.
    EXPECT_EQ(Reformat_Date("0000-00-00 00:00:00", "yyyy-mm-dd hh:mm:ss"), "0000-00-00 00:00:00");

    // The time separator is the user's: written and read back.
    user_locale().time_separator = '.';
    EXPECT_EQ(Format_Date(d, "yyyy-mm-dd hh:mm:ss"), "2021-05-20 14.03.09");
    // Time_Text writes 14.03.09 with the user's separator, and CDate has to recognise it as a
    // time; having no date, it lands on day zero.
    EXPECT_EQ(General_Date_Text(CDate(Time_Text(d))), "1899-12-30 14.03.09");
}

TEST(VbRules, DatesInTheUsersShortDateAndTimeForms) {
    struct Row {
        const char* short_date;  // the user's short date form (Qt letters)
        QChar time_separator;
        const char* text;
        const char* as_read;  // "yyyy-mm-dd hh:mm:ss", or "" when not a date
    };
    // The order of day and month comes from the user's form and is never swapped to rescue a text,
    // so 05/14/2021 fails under dd/MM. Two-digit years fall in either century: 21 is 2021 and 45
    // is 1945. Where date and time both use points, the blank between them tells which is which.
    const Row rows[] = {
        {"dd/MM/yyyy", ':', "14/05/2021", "2021-05-14 00:00:00"},
        {"dd/MM/yyyy", ':', "14/05/2021 13:05:09", "2021-05-14 13:05:09"},
        {"dd/MM/yyyy", ':', "5/6/2021", "2021-06-05 00:00:00"},
        {"dd/MM/yyyy", ':', "05/14/2021", ""},   // no 14th month
        {"dd/MM/yyyy", ':', "31/02/2021", ""},
        {"dd/MM/yyyy", ':', "2021-05-14 13:05", "2021-05-14 13:05:00"},  // ISO still read
        {"M/d/yy", ':', "5/14/21 1:05:09 PM", "2021-05-14 13:05:09"},
        {"M/d/yy", ':', "5/14/45", "1945-05-14 00:00:00"},
        {"M/d/yy", ':', "5/14/2021 12:00:00 AM", "2021-05-14 00:00:00"},
        {"M/d/yy", ':', "14/5/21", ""},
        {"dd.MM.yyyy", ':', "14.05.2021 13:05:09", "2021-05-14 13:05:09"},
        {"dd.MM.yy", '.', "14.05.21 13.05.09", "2021-05-14 13:05:09"},
        {"dd.MM.yyyy", ':', "14.05/2021", ""},  // two separators
        {"yyyy-MM-dd", ':', "2021-05-14", "2021-05-14 00:00:00"},
        {"yyyy-MM-dd", ':', "14/05/2021", ""},  // not the user's order
        {"", ':', "14/05/2021", ""},            // no short date form: ISO only
        {"dd/MM/yyyy", ':', "00/00/0000", ""},
        {"dd/MM/yyyy", ':', "14/05/021", ""},
    };
    for (const auto& r : rows) {
        user_locale().short_date = r.short_date;
        user_locale().time_separator = r.time_separator;
        DateTime out{1, 1, 1, 1, 1, 1, 0};
        const bool ok = Parse_Date(r.text, out);
        // The separator goes back to a colon before Format_Date runs, because that writes the
        // user's separator too; the dd.MM.yy row would otherwise come out as 13.05.09 and miss its
        // expected text.
        user_locale().time_separator = ':';
        EXPECT_EQ(ok ? Format_Date(out, "yyyy-mm-dd hh:mm:ss") : QString(), QString(r.as_read))
            << r.short_date << " " << r.text;
    }
    // The reading functions built on it, in a French user's forms.
    user_locale().short_date = "dd/MM/yyyy";
    EXPECT_TRUE(IsDate("14/05/2021 13:05"));
    EXPECT_EQ(General_Date_Text(CDate("14/05/2021 13:05")), "2021-05-14 13:05:00");
    EXPECT_EQ(General_Date_Text(DateValue("14/05/2021 13:05:09")), "2021-05-14 00:00:00");
    EXPECT_EQ(Reformat_Date("14/05/2021 13:05:09", "yyyy-mm-dd hh:mm:ss"), "2021-05-14 13:05:09");
    EXPECT_EQ(Reformat_Date("31/02/2021", "yyyy-mm-dd"), "31/02/2021");
    EXPECT_EQ(vbtest::eval([] { return General_Date_Text(CDate("31/02/2021")); }), "error 13");
    // The user's own texts for the 12-hour clock.
    user_locale().am_text = "vorm.";
    // The marker is matched against the user's own text, and 1 o'clock with the afternoon text
    // becomes hour 13.
    user_locale().pm_text = "nachm.";
    EXPECT_EQ(General_Date_Text(CDate("14/05/2021 1:05:09 nachm.")), "2021-05-14 13:05:09");
}

// The differences count day and hour boundaries crossed, not time elapsed. From 23:59 to 00:01 is
// two minutes but gives 1 day and 1 hour, while 10:01:00 to 10:59:59 gives 0 hours. Swapped dates
// give negative counts.
TEST(VbRules, DateDifferencesAndArithmetic) {
    struct Row {
        const char *a, *b;
        long days, hours;
    };
    const Row rows[] = {
        {"2010-03-01 23:59:00", "2010-03-02 00:01:00", 1, 1},
        {"2010-03-02 00:01:00", "2010-03-02 23:59:00", 0, 23},
        {"2021-05-20 10:59:00", "2021-05-20 11:01:00", 0, 1},
        {"2021-05-20 10:01:00", "2021-05-20 10:59:59", 0, 0},
        {"2020-02-28 12:00:00", "2020-03-01 12:00:00", 2, 48},
        {"2020-12-31 23:30:00", "2021-01-01 00:10:00", 1, 1},
        {"2021-01-01 00:10:00", "2020-12-31 23:30:00", -1, -1},
        {"1999-12-31", "2000-12-31", 366, 366 * 24},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(DateDiff_Days(CDate(r.a), CDate(r.b)), r.days) << r.a << " " << r.b;
        EXPECT_EQ(DateDiff_Hours(CDate(r.a), CDate(r.b)), r.hours) << r.a << " " << r.b;
    }
    // The expected text passes through CDate and General_Date_Text as well, so a short form such
    // as "2020-02-29" is compared with its midnight time written out.
    const auto at = [](const char* t) { return General_Date_Text(CDate(t)); };
    EXPECT_EQ(General_Date_Text(DateAdd_Seconds(CDate("2020-02-28 23:59:59"), 1)), at("2020-02-29"));
    EXPECT_EQ(General_Date_Text(DateAdd_Seconds(CDate("2021-01-01"), -1)), at("2020-12-31 23:59:59"));
    // 90061 seconds are 86400 + 3600 + 60 + 1, one day, hour, minute and second, so each of those
    // fields moves on by one.
    EXPECT_EQ(General_Date_Text(DateAdd_Seconds(CDate("2021-05-20 14:03:09"), 90061)),
              at("2021-05-21 15:04:10"));
    EXPECT_EQ(DateDiff_Seconds(CDate("2021-05-20 14:03:09"), CDate("2021-05-21 15:04:10")), 90061);
}

TEST(VbRules, ClockAndRandomNumbers) {
    const DateTime fixed{2021, 5, 20, 14, 3, 9, 42};
    set_now_for_tests(&fixed);
    EXPECT_EQ(General_Date_Text(Now()), "2021-05-20 14:03:09");
    // Timer is the seconds since midnight: 14 x 3600 + 3 x 60 + 9 = 50589, plus 42 milliseconds. A
    // Single near that size has steps of about 0.004, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Timer(), 50589.042f);
    // A null pointer gives the real clock back; without it Now would stay at the fixed date.
    set_now_for_tests(nullptr);
    EXPECT_GT(Now().year, 2000);

    // VB's sequence from its fixed start; 0 repeats the last number, nothing reseeds.
    EXPECT_FLOAT_EQ(Rnd(), 0.7055475f);
    EXPECT_FLOAT_EQ(Rnd(0), 0.7055475f);
    EXPECT_FLOAT_EQ(Rnd(1), 0.5334240f);
    EXPECT_FLOAT_EQ(Rnd(0), 0.5334240f);
    // The size of a positive argument does not matter: 5 draws the next number just as 1 does.
    EXPECT_FLOAT_EQ(Rnd(5), 0.5795186f);
    // A negative argument determines the number by itself, so the same argument gives the same
    // result whatever was drawn before.
    const float seeded = Rnd(-3);
    EXPECT_EQ(Rnd(-3), seeded);
    for (int i = 0; i < 1000; ++i) {
        const float r = Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST(VbRules, ErrorStateAndTraps) {
    const VbError e(6);
    EXPECT_EQ(e.description, "Overflow");
    EXPECT_EQ(VbError(7000, "Tx Timedout", "MSComm").source, "MSComm");

    // A trapping routine ends at its first error and keeps what it did so far.
    int done = 0;
    // Trap returns false when an error ended the body. CByte(300) raises, so the assignment after
    // it is not reached and done stays 1.
    EXPECT_FALSE(Trap([&] {
        done = 1;
        CByte(300);
        done = 2;
    }));
    EXPECT_EQ(done, 1);
    // The handler sees the error; once it has finished the error is cleared.
    EXPECT_EQ(Err().Number, 0);
    long in_handler = 0;
    // The second function is the handler. It copies the number out because Err is back to 0 by the
    // time Trap returns.
    EXPECT_FALSE(Trap([] { CByte(300); }, [&] { in_handler = Err().Number; }));
    EXPECT_EQ(in_handler, 6);
    EXPECT_EQ(Err().Number, 0);
    // Resume Next: the failing statement is skipped, the target keeps its value, Err the number.
    Integer field = 7;
    EXPECT_FALSE(Resume_Next([&] { field = CInt_Text("x"); }));
    EXPECT_EQ(field, 7);
    EXPECT_EQ(Err().Number, 13);
    // A statement that succeeds does not clear the earlier error, so code that reads Err after
    // several Resume_Next calls may see the number of an older failure. The return value tells
    // about this call alone.
    EXPECT_TRUE(Resume_Next([&] { field = CInt_Text("8"); }));
    EXPECT_EQ(Err().Number, 13);  // still pending
    EXPECT_TRUE(Trap([] {}));     // a new trap clears it
    EXPECT_EQ(Err().Number, 0);

    // An error nobody traps at an event entry is reported and the program goes on.
    QString seen;
    set_untrapped_reporter([&](const char* where, const VbError& err) {
        seen = QString("%1 %2").arg(where).arg(err.number);
    });
    // Run_Event catches the error and hands it to the reporter with the event's name, so the next
    // line is reached. Err keeps the number 11 afterwards, where Trap would have cleared it.
    Run_Event("cmdProgram_Click", [] { Div(1, 0); });
    EXPECT_EQ(seen, "cmdProgram_Click 11");
    EXPECT_EQ(Err().Number, 11);

    // Test resets bring back the point locale and clear the error state.
    user_locale().decimal = ',';
    user_locale().time_separator = '.';
    // Drawing a number moves the sequence on, so that the last check can prove the reset put it
    // back to its fixed start.
    Rnd();
    reset_globals_for_tests();
    EXPECT_EQ(Err().Number, 0);
    EXPECT_EQ(user_locale().decimal, QChar('.'));
    EXPECT_EQ(user_locale().time_separator, QChar(':'));
    EXPECT_FLOAT_EQ(Rnd(), 0.7055475f);
}

}  // namespace
