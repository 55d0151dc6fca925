// The value helpers of clsTools and modKestrelOn, as a table of worked examples.
#include "shell/clsTools.h"
#include "shell/modKestrelOn_values.h"

#include "platform/clock.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace modKestrelOn;

namespace {

// One row of the table: a label, a deferred call and the text it should give. Results of different
// types (numbers, texts, a count joined to an array) are all turned into text, so one table and
// one comparison serve them all.
struct Case {
    // Printed only when the row fails. It names the call and its input, because the lambda itself
    // can't be shown in the message.
    const char* what;
    // Nothing runs while the table is built; the helper is called when the loop at the end of the
    // test invokes this. Each call makes its own local strings and lists, so a helper that changes
    // its argument can't affect another row.
    std::function<QString()> run;
    // Must be written in the form num() gives. Yes/no helpers that return a VB Boolean therefore
    // appear as "-1" for True and "0" for False.
    QString expected;
};

// Ten significant digits keep whole numbers such as 268435455 out of exponent form, which Qt's
// default of six digits would not. They also round away the last bits of a fraction: 95400 / 86400
// becomes 1.104166667 on both sides of the comparison.
QString num(double v) { return QString::number(v, 'g', 10); }

// Lists the entries from index 0 upwards. For DecToBin3 that puts the least significant bit first,
// so 10 (binary 1010) reads 0,1,0,1,0,0,0,0.
QString digits_text(const QList<uint8_t>& d) {
    QStringList parts;
    // The byte is promoted to int, so the value 1 gives the text "1" and not the character with
    // code 1.
    for (uint8_t b : d) parts << QString::number(b);
    return parts.join(',');
}

// Turns a thrown VB error into its number so that a failure can be compared like a value. 0 means
// that nothing was thrown, and since the rows below expect 6 or 9, a helper that succeeds
// unexpectedly is reported as a mismatch.
long error_number(const std::function<void()>& run) {
    try {
        run();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace

// Some rows worked through: 70000 = 1 * 65536 + 4464 gives the high word 1 and the low word 4464,
// and 300 = 1 * 256 + 44 splits the same way into bytes. 90061 seconds is 86400 + 3600 + 60 + 1,
// hence 001:01:01:01. SecsMinutesToTime reads seconds from the high word and minutes from the low
// one: 5 and 125 give 02:05:05. "001:02:30:00" is 26.5 hours, 1590 minutes or 95400 seconds.
TEST(ValueHelpers, WorkedExamples) {
    // The lambdas capture this reference by reference, so it must stay in scope until the loop has
    // run them.
    clsTools& t = Tools();
    // The DecToBin3 rows return the index of the highest set bit, 3 for 10. Two of them start from
    // a list full of 9s, which shows that the unused higher entries are overwritten with 0 and not
    // just left alone. Bit_Of_Byte gives the given size, 8, when the value is 0; for 3 and 6,
    // which are not powers of two, it gives the next higher bit, 2 and 3.
    const Case cases[] = {
        // Words and bytes sent to the module
        {"Two_LSB_Bytes(70000)", [&] { return num(t.Two_LSB_Bytes(70000)); }, "4464"},
        {"Two_MSB_Bytes(70000)", [&] { return num(t.Two_MSB_Bytes(70000)); }, "1"},
        {"Two_LSB_Bytes(2^31)", [&] { return num(t.Two_LSB_Bytes(2147483648.0)); }, "0"},
        {"Two_MSB_Bytes(2^31)", [&] { return num(t.Two_MSB_Bytes(2147483648.0)); }, "0"},
        {"Two_LSB_Bytes(3e9)", [&] { return num(t.Two_LSB_Bytes(3000000000.0)); }, "0"},
        {"Two_MSB_Bytes(3e9)", [&] { return num(t.Two_MSB_Bytes(3000000000.0)); }, "0"},
        {"Two_LSB_Bytes(-7)", [&] { return num(t.Two_LSB_Bytes(-7)); }, "-7"},
        {"One_LSB_Byte(300)", [&] { return num(t.One_LSB_Byte(300)); }, "44"},
        {"One_MSB_Byte(300)", [&] { return num(t.One_MSB_Byte(300)); }, "1"},
        // Time texts
        {"SecondsToDate(90061)", [&] { return t.SecondsToDate(90061); }, "001:01:01:01"},
        {"SecondsToDate(0)", [&] { return t.SecondsToDate(0); }, "000:00:00:00"},
        {"SecondsToDate(1000 days)", [&] { return t.SecondsToDate(86400000.0); }, "1000:00:00:00"},
        {"SecondsToDate_V2(90061)", [&] { return t.SecondsToDate_V2(90061); }, "001:01:01:01"},
        {"SecondsToHours(59)", [&] { return t.SecondsToHours(59); }, "00:59"},
        {"SecondsToHours(3600)", [&] { return t.SecondsToHours(3600); }, "01:00:00"},
        {"SecondsToHours(86400)", [&] { return t.SecondsToHours(86400); }, "001:00:00:00"},
        {"SecsMinutesToTime(5*65536+125)", [&] { return t.SecsMinutesToTime(5 * 65536 + 125); }, "02:05:05"},
        {"SecondsToTime(90061)", [&] { return t.SecondsToTime(90061); }, "01:01:01"},
        {"get_Time_In hours", [&] { return num(t.get_Time_In(1, "001:02:30:00")); }, "26.5"},
        {"get_Time_In minutes", [&] { return num(t.get_Time_In(2, "001:02:30:00")); }, "1590"},
        {"get_Time_In seconds", [&] { return num(t.get_Time_In(3, "001:02:30:00")); }, "95400"},
        {"get_Time_In days", [&] { return num(t.get_Time_In(0, "001:02:30:00")); }, num(95400.0 / 86400.0)},
        {"get_Time_In other unit", [&] { return num(t.get_Time_In(4, "001:02:30:00")); }, "0"},
        {"Convert_IDLE_Time_To_Hours", [&] { return num(t.Convert_IDLE_Time_To_Hours(" 000:01:30:00 ")); }, "1.5"},
        // Texts
        {"KeepDecimal(3.14159, 0)", [&] { QString s = "3.14159"; return t.KeepDecimal(s, 0); }, "3"},
        {"KeepDecimal(12.3456, 2)", [&] { QString s = "12.3456"; return t.KeepDecimal(s, 2); }, "12.34"},
        {"KeepDecimal(7, 2)", [&] { QString s = "7"; return t.KeepDecimal(s, 2); }, "7"},
        {"ConvertToValueString", [&] { QString s = "  12,5  "; return t.ConvertToValueString(s); }, "12.5"},
        {"ConvertToValueString trims in place", [&] { QString s = "  12,5  "; t.ConvertToValueString(s); return s; }, "12,5"},
        {"Validate_Single_Value(1,5)", [&] { QString s = "1,5"; return num(t.Validate_Single_Value(s)); }, "1.5"},
        {"Validate_Single_Value('')", [&] { QString s; return num(t.Validate_Single_Value(s)); }, "0"},
        {"ChangeSymbol multi-char never matches", [&] { QString s = " a,,b "; return t.ChangeSymbol(s, ",,", "."); }, "a,,b"},
        {"Remove_String(2.5.66)", [&] { return t.Remove_String("2.5.66", "."); }, "2566"},
        {"Remove_String(.5)", [&] { return t.Remove_String(".5", "."); }, "5"},
        {"Remove_String('')", [&] { return t.Remove_String("", "."); }, ""},
        {"Remove_String case", [&] { return t.Remove_String(" aXbxc ", "x"); }, "abc"},
        {"cut_Return", [&] { QString s = " ab\rcd "; return t.cut_Return(s); }, "ab"},
        {"FileName_withoutExtension2", [&] { QString s = " a.b.krx "; return t.FileName_withoutExtension2(s); }, "a.b"},
        {"Split_String(a;b;)", [&] { QStringList p; const int n = t.Split_String("a;b;", ";", p); return num(n) + "|" + p.join('/'); }, "3|a/b/"},
        {"Split_String('')", [&] { QStringList p{"keep"}; const int n = t.Split_String("", ";", p); return num(n) + "|" + p.join('/'); }, "0|keep"},
        {"Version_To_Number('')", [] { return num(Version_To_Number("")); }, "0"},
        {"Version_To_Number(2.4.106)", [] { return num(Version_To_Number("2.4.106")); }, "24106"},
        {"Version_To_Number(2.5.66)", [] { return num(Version_To_Number("2.5.66")); }, "2566"},
        {"Format_Date_Time", [] { return Format_Date_Time({"2021-05-20", "14:03:09"}); }, "2021-05-20 14:03:09"},
        {"Format_Date_Time empty date", [] { return Format_Date_Time({"0000-00-00", "00:00:00"}); }, "0000-00-00 00:00:00"},
        {"Is_Valid_Year(2004)", [] { return num(Is_Valid_Year("2004-12-31")); }, "0"},
        {"Is_Valid_Year(2005)", [] { return num(Is_Valid_Year("2005-01-01")); }, "-1"},
        {"getYear", [&] { QString s = " 2021-05-20"; return num(t.getYear(s)); }, "2021"},
        {"getMonth/getDay", [&] { QString s = "2021-05-20"; return num(t.getMonth(s)) + "/" + num(t.getDay(s)); }, "5/20"},
        // Hexadecimal
        {"Hexa_To_Dec(1f)", [&] { QString s = "1f"; return num(t.Hexa_To_Dec(s)); }, "31"},
        {"Hexa_To_Dec('')", [&] { QString s; return num(t.Hexa_To_Dec(s)); }, "0"},
        {"Hexa_To_Dec(G)", [&] { QString s = "G"; return num(t.Hexa_To_Dec(s)); }, "255"},
        {"Hexa_To_Dec(FFFFFFF)", [&] { QString s = "FFFFFFF"; return num(t.Hexa_To_Dec(s)); }, "268435455"},
        // Number checks
        {"Check_A_Valid_Number_String('')", [&] { QString s; return num(t.Check_A_Valid_Number_String(s)); }, "-1"},
        {"Check_A_Valid_Number_String(1 2)", [&] { QString s = "1 2"; return num(t.Check_A_Valid_Number_String(s)); }, "0"},
        {"Check_A_Valid_Number_String(-5)", [&] { QString s = "-5"; return num(t.Check_A_Valid_Number_String(s)); }, "0"},
        {"Check_A_Real_Valid_Number_String(-1,5)", [&] { QString s = "-1,5"; return num(t.Check_A_Real_Valid_Number_String(s)); }, "-1"},
        {"Check_A_Real_Valid_Number_String(1-)", [&] { QString s = "1-"; return num(t.Check_A_Real_Valid_Number_String(s)); }, "0"},
        {"Check_A_Real_Valid_Number_String(1,2.3)", [&] { QString s = "1,2.3"; return num(t.Check_A_Real_Valid_Number_String(s)); }, "0"},
        {"Check_A_Real_Valid_Number_String(.)", [&] { QString s = "."; return num(t.Check_A_Real_Valid_Number_String(s)); }, "-1"},
        {"Check_A_Real_Positive_Valid_Number_String(-1)", [&] { QString s = "-1"; return num(t.Check_A_Real_Positive_Valid_Number_String(s)); }, "0"},
        {"Check_A_Real_Positive_Valid_Number_String(+1.5)", [&] { QString s = "+1.5"; return num(t.Check_A_Real_Positive_Valid_Number_String(s)); }, "-1"},
        // Bits
        {"Bit_Of_Byte(0, 8)", [&] { return num(t.Bit_Of_Byte(0, 8)); }, "8"},
        {"Bit_Of_Byte(64, 8)", [&] { return num(t.Bit_Of_Byte(64, 8)); }, "6"},
        {"Bit_Of_Byte(3, 8)", [&] { return num(t.Bit_Of_Byte(3, 8)); }, "2"},
        {"Bit_Of_Byte(6, 8)", [&] { return num(t.Bit_Of_Byte(6, 8)); }, "3"},
        {"Bit_Of_Value(-3, 9)", [&] { return num(t.Bit_Of_Value(-3, 9)); }, "9"},
        {"Bit_Of_Value(128, 9)", [&] { return num(t.Bit_Of_Value(128, 9)); }, "7"},
        {"Val_Of_Bit(14)", [&] { return num(t.Val_Of_Bit(14)); }, "16384"},
        {"Val_Of_Bit(-1)", [&] { return num(t.Val_Of_Bit(-1)); }, "0"},
        {"Set_Bit_of_Byte(5,1,1)", [&] { return num(t.Set_Bit_of_Byte(5, 1, 1)); }, "7"},
        {"Set_Bit_of_Byte(5,0,0)", [&] { return num(t.Set_Bit_of_Byte(5, 0, 0)); }, "4"},
        {"Set_Bit_of_Byte(5,0,2)", [&] { return num(t.Set_Bit_of_Byte(5, 0, 2)); }, "5"},
        {"Bit_Test(10, 3)", [&] { return num(t.Bit_Test(10, 3)) + num(t.Bit_Test(10, 2)); }, "10"},
        {"DecToBin3(10)", [&] { QList<uint8_t> d(8, 9); const int i = t.DecToBin3(10, 8, d, 2); return num(i) + "|" + digits_text(d); }, "3|0,1,0,1,0,0,0,0"},
        {"DecToBin3(0)", [&] { QList<uint8_t> d(8, 9); const int i = t.DecToBin3(0, 8, d, 2); return num(i) + "|" + digits_text(d); }, "0|0,0,0,0,0,0,0,0"},
        {"DecToBin3(255)", [&] { QList<uint8_t> d(8, 0); const int i = t.DecToBin3(255, 8, d, 2); return num(i) + "|" + digits_text(d); }, "7|1,1,1,1,1,1,1,1"},
        {"Bin_to_Dec", [&] { return num(t.Bin_to_Dec({1, 0, 1, 1}, 4)); }, "13"},
        {"Max_Value / MIN_Value", [&] { return num(t.Max_Value(3, 7)) + num(t.MIN_Value(3, 7)); }, "73"},
        {"InvertNumber01", [&] { return num(t.InvertNumber01(0)) + num(t.InvertNumber01(1)); }, "10"},
        {"Boolean_CByte", [&] { return num(t.Boolean_CByte(vb::True)) + num(t.Boolean_CByte(vb::False)); }, "10"},
        {"Blank_String", [&] { return num(t.Blank_String("   ")) + num(t.Blank_String(" x ")); }, "-10"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. An error thrown by a
    // row does end the loop, which is why failing inputs have a table of their own in the next
    // test.
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

// Checks the limits inherited from VB's number types: the helpers must raise an error where a C++
// cast would quietly wrap or truncate.
TEST(ValueHelpers, OverflowAndBoundsFailuresReachTheCaller) {
    clsTools& t = Tools();
    // Like Case, but the outcome is the error alone, so run returns nothing and the helper's
    // result is dropped.
    struct Failure {
        const char* what;
        std::function<void()> run;
        // The VB run-time error number: 6 is Overflow, 9 is Subscript out of range.
        long number;
    };
    // Several rows sit just past a limit. 65536 / 256 = 256 no longer fits a byte; 2^15 = 32768
    // exceeds a 16-bit Integer, as does "3.2.768" once its dots are removed. Fifteen zero entries
    // overflow Bin_to_Dec although their sum would be 0, so the number of entries decides and not
    // their content. 256 needs nine binary digits but the list has indexes 0 to 7, hence 9 and not
    // 6.
    const Failure failures[] = {
        {"One_MSB_Byte(65536)", [&] { t.One_MSB_Byte(65536); }, 6},
        {"One_MSB_Byte(-1)", [&] { t.One_MSB_Byte(-1); }, 6},
        {"One_LSB_Byte(-1)", [&] { t.One_LSB_Byte(-1); }, 6},
        {"One_LSB_Byte(2^31)", [&] { t.One_LSB_Byte(2147483648.0); }, 6},
        {"Val_Of_Bit(15)", [&] { t.Val_Of_Bit(15); }, 6},
        {"Hexa_To_Dec of 8 digits", [&] { QString s = "10000000"; t.Hexa_To_Dec(s); }, 6},
        {"Bin_to_Dec of 15 entries", [&] { t.Bin_to_Dec(QList<uint8_t>(15, 0), 15); }, 6},
        {"reset_Arrays count 0", [&] { QList<uint8_t> d(8); t.reset_Arrays(d, 0); }, 6},
        {"DecToBin3 too many digits", [&] { QList<uint8_t> d(8); t.DecToBin3(256, 8, d, 2); }, 9},
        {"DecToBin3 negative", [&] { QList<uint8_t> d(8); t.DecToBin3(-1, 8, d, 2); }, 6},
        {"Set_Bit_of_Byte bit 8", [&] { t.Set_Bit_of_Byte(5, 8, 1); }, 9},
        {"SecondsToDate days above 32767", [&] { t.SecondsToDate(32768.0 * 86400.0); }, 6},
        {"Version_To_Number above 32767", [] { Version_To_Number("3.2.768"); }, 6},
    };
    for (const Failure& f : failures) EXPECT_EQ(error_number(f.run), f.number) << f.what;
    // The Mod limits the seconds to values below 2^31, in both forms.
    EXPECT_EQ(t.SecondsToDate_V2(2147483647.0), "24855:03:14:07");
    // One second more than the value above. 2147483647 = 24855 * 86400 + 11647, and 11647 seconds
    // are 03:14:07, so the largest accepted input still gives a full text.
    EXPECT_EQ(error_number([&] { t.SecondsToDate_V2(2147483648.0); }), 6);
}

TEST(ValueHelpers, ArraysAndSort) {
    clsTools& t = Tools();
    QList<int16_t> ints(3);
    t.Fill_intArrays(ints, 3, 2.5);  // halves to even
    EXPECT_EQ(ints, (QList<int16_t>{2, 2, 2}));
    QList<int32_t> longs(2);
    // Together with 2.5 giving 2 above, 3.5 giving 4 settles the rounding rule: truncation would
    // give 3 here, and rounding halves up would have given 3 there.
    t.Fill_longArrays(longs, 2, 3.5);
    EXPECT_EQ(longs, (QList<int32_t>{4, 4}));
    QList<QList<uint8_t>> grid(2, QList<uint8_t>(3, 0));
    // The grid is 2 by 3 but only 2 by 2 is filled. The last row is the one checked, so both
    // counts are covered: the row is reached, and its third entry stays 0.
    t.Fill_2D_Arrays(grid, 2, 2, 7);
    EXPECT_EQ(grid[1], (QList<uint8_t>{7, 7, 0}));

    // Mixes negative numbers, a zero and the value 5 three times, since equal items are where a
    // partitioning loop most easily runs too far or never ends.
    QList<int32_t> list{5, -3, 9, 5, 0, 12, -7, 5, 1};
    QList<int32_t> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Both bounds are inclusive indexes, so nine items are sorted with 0 and 8.
    t.Quicksort(list, 0, static_cast<int16_t>(list.size() - 1));
    EXPECT_EQ(list, sorted);
    // Only the given range is sorted.
    QList<int32_t> part{9, 3, 2, 1, 0};
    // Sorts indexes 1 to 3. The 9 before them and the 0 after them are each at the wrong end for
    // ascending order, so a sort that stepped outside its range would move them.
    t.Quicksort(part, 1, 3);
    EXPECT_EQ(part, (QList<int32_t>{9, 1, 2, 3, 0}));
}

TEST(ValueHelpers, WaitingConditionEndsOnTheFlagOrTheTime) {
    clsTools& t = Tools();
    // The wait goes on while this is True. The helper has to see changes made to this very
    // variable during the call, as the timer below makes one.
    vb::Boolean flag = vb::False;
    const int64_t start = kclock::tick_count();
    // The result tells whether the time ran out, so False means that the flag ended the wait. With
    // 30 seconds allowed, an unneeded wait would show clearly in the elapsed time.
    EXPECT_EQ(t.Waiting_Condition_Timed_Out(flag, 30.0f), vb::False);
    EXPECT_LT(kclock::tick_count() - start, 1000);  // returned without waiting

    // An event handler clears the flag: the wait ends well before its time-out.
    flag = vb::True;
    // The timer fires only if this thread processes events during the wait, so the case also
    // proves that the helper keeps the event loop running. The lambda holds a reference to flag,
    // which must outlive the timer.
    QTimer::singleShot(50, [&flag] { flag = vb::False; });
    const int64_t cleared_start = kclock::tick_count();
    EXPECT_EQ(t.Waiting_Condition_Timed_Out(flag, 30.0f), vb::False);
    // Well under the 30 second time-out, yet far above the 50 ms of the timer, so a heavily loaded
    // machine doesn't fail the test.
    EXPECT_LT(kclock::tick_count() - cleared_start, 20000);

    // Nobody clears it: the wait times out after the given seconds.
    flag = vb::True;
    const int64_t timeout_start = kclock::tick_count();
    EXPECT_EQ(t.Waiting_Condition_Timed_Out(flag, 0.2f), vb::True);
    // 0.2 seconds are 200 ticks of one millisecond. Only the lower bound is checked, because a
    // busy machine may return later.
    EXPECT_GE(kclock::tick_count() - timeout_start, 200);
}

TEST(ValueHelpers, FillListFromText) {
    // A minimal list with just the two methods the helper calls. It derives from no control class,
    // so the helper has to accept any type that offers Clear and AddItem.
    struct List {
        // The initial item shows that the list is emptied before it is filled.
        QStringList items{"old"};
        void Clear() { items.clear(); }
        void AddItem(const QString& s) { items.append(s); }
    } list;
    Fill_List_From_Text(list, "a.idl;b.idl;;c", ";");
    EXPECT_EQ(list.items, (QStringList{"a.idl", "b.idl", "", "c"}));
    // An empty text leaves no item at all, not a single empty one, although the empty part between
    // two separators above is kept as an item.
    Fill_List_From_Text(list, "", ";");
    EXPECT_TRUE(list.items.isEmpty());
}
