// The idle grids and their totals, filled from idle files written byte for byte.
#include "config/program_records.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_test_util.h"
#include "idle_data/modKestrelOn_chart.h"
#include "shell/clsTools.h"
#include "texts/clsLanguageProcess.h"

#include <gtest/gtest.h>

using namespace idletest;

namespace {

// Every test here drives the one window and the one data object that `frmData_()` and
// `DataProcess()` hand out, so what a test leaves in them outlives its body; the window is
// unloaded after each test for that reason.
class GridTest : public ::testing::Test {
protected:
    // The expected texts, such as "ACCUMULATED TOTAL" and "DAYS : 10", are those of language 0, so
    // the language is set before a window is filled.
    void SetUp() override { LanguageProcess().LanguageID = 0; }
    void TearDown() override {
        // Unload goes only to a window that exists already.
        if (forms::instance_exists<frmData>()) frmData_().Unload();
    }
    // Opens a file through the window's class; the message boxes shown are recorded.
    int16_t open(const QString& path) { return DataProcess().Open_Idle_Data_File(path, false); }
    // Row 1 of the totals grid holds the sums, with their label in column 0; row 0 is the header,
    // and its first cell carries the period.
    QString total(int column) { return frmData_().msgTotalIdle->TextMatrix(1, column); }
    QString period() { return frmData_().msgTotalIdle->TextMatrix(0, 0); }
    QString cell(int row, int col) { return frmData_().msgIdleData->TextMatrix(row, col); }

    // A table file whose readings hold `normal` as the NORMAL counter (the others zero).
    QString table_file(const QList<std::pair<QByteArray, QByteArray>>& readings) {
        // The header line comes first and the readings follow in the order given, so with good
        // lines the first reading lands in grid row 1.
        QList<QByteArray> lines{table_header()};
        for (const auto& [date, normal] : readings)
            lines << table_line("T1", date, {normal, "000:00:00:00", "000:00:00:00", "000:00:00:00", "000:00:00:00"});
        // The name is the same at each call, so a file has to be opened before the next call
        // replaces it.
        const QString path = data_file("ABCT1.idl");
        put(path, crlf(lines));
        return path;
    }
    forms::ScriptedAnswerer answers_;
};

}  // namespace

// The classes do not follow one rising scale: 2450 gives 1 and 2570 gives 2, yet the larger 24106
// gives 0 and 24107 gives 1 again. Empty text and text that is no number give 0.
TEST(IdleVersionClass, FollowsTheVersionNumberRanges) {
    const std::pair<const char*, int> cases[] = {{"2570", 2}, {"2450", 1}, {"24119", 1}, {"2600", 0}, {"2500", 0},
                                                 {"24106", 0}, {"24107", 1}, {"2401", 1}, {"2599", 2}, {"", 0},
                                                 {"99999", 0}, {"abc", 0}};
    for (const auto& [text, cls] : cases) EXPECT_EQ(clsDataProcess::Version_Class(text), cls) << text;
}

// The text reads days:hours:minutes:seconds, and the units are 0 days, 1 hours, 2 minutes, 3
// seconds. One day and 2.5 hours make 26.5 hours, times 60 is 1590 minutes, times 60 again is
// 95400 seconds.
TEST(IdleCounterUnits, OneDayTwoHoursThirtyMinutesInEachUnit) {
    bool ok = false;
    EXPECT_DOUBLE_EQ(modKestrelOn::Counter_In_Unit("001:02:30:00", 1, ok), 26.5);
    EXPECT_DOUBLE_EQ(modKestrelOn::Counter_In_Unit("001:02:30:00", 2, ok), 1590);
    EXPECT_DOUBLE_EQ(modKestrelOn::Counter_In_Unit("001:02:30:00", 3, ok), 95400);
    // 26.5 / 24 has no finite decimal form, hence a tolerance.
    EXPECT_NEAR(modKestrelOn::Counter_In_Unit("001:02:30:00", 0, ok), 1.1041666, 1e-6);
    // The flag began as false, so true here shows that the function sets it; unit 4, which is
    // unknown, must clear it again.
    EXPECT_TRUE(ok);
    (void)modKestrelOn::Counter_In_Unit("001:02:30:00", 4, ok);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(Tools().get_Time_In(1, "001:02:30:00"), 26.5);
    EXPECT_DOUBLE_EQ(Tools().get_Time_In(2, "001:02:30:00"), 1590);
}

// The first hour is left out: 02:30:00 + 23:45:30 = 26:15:30, which carries into 1 day 02:15:30.
// The period is 10 days from 1 to 11 March, although the last reading is an hour short of ten full
// days.
TEST_F(GridTest, TableTotalsLeaveTheInstallationReadingOutAndCarry) {
    const QString path = table_file({{"2010-03-01 08:00:00", "000:01:00:00"},
                                     {"2010-03-05 08:00:00", "000:02:30:00"},
                                     {"2010-03-11 07:00:00", "000:23:45:30"}});
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(DataProcess().Next_Free_Row, 4);
    EXPECT_EQ(total(1), "001:02:15:30");
    EXPECT_EQ(total(0), "ACCUMULATED TOTAL");
    EXPECT_EQ(period(), "DAYS : 10");
    EXPECT_EQ(frmData_().msgIdleOneTotal->TextMatrix(0, 0), "DAYS : 10");
    EXPECT_EQ(frmData_().lblVehicle->Caption(), "T1");
    EXPECT_EQ(frmData_().staIdleFileName->SimpleText(), path);
    EXPECT_EQ(cell(0, 4), "+ DELAY");
}

// The 5 and 7 hours are both left out, leaving 1 + 2 = 3 hours. First_Counted_Row is 2 because
// that row's date starts the period (1 to 6 March, 5 days); its counter is still not added.
TEST_F(GridTest, TableTotalsWithAFirstYearOf2003LeaveTwoRowsOut) {
    const QString path = table_file({{"2003-01-01 08:00:00", "000:05:00:00"},
                                     {"2010-03-01 08:00:00", "000:07:00:00"},
                                     {"2010-03-04 08:00:00", "000:01:00:00"},
                                     {"2010-03-06 08:00:00", "000:02:00:00"}});
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(DataProcess().First_Counted_Row, 2);
    EXPECT_EQ(total(1), "000:03:00:00");
    EXPECT_EQ(period(), "DAYS : 5");
}

// Two minutes across midnight count as one day, while nearly 24 hours within one date count as
// none.
TEST_F(GridTest, PeriodsCountCalendarDays) {
    ASSERT_EQ(open(table_file({{"2010-03-01 23:59:00", "000:00:00:00"}, {"2010-03-02 00:01:00", "000:00:01:00"}})), 0);
    EXPECT_EQ(period(), "DAYS : 1");
    ASSERT_EQ(open(table_file({{"2010-03-01 00:01:00", "000:00:00:00"}, {"2010-03-01 23:59:00", "000:00:01:00"}})), 0);
    EXPECT_EQ(period(), "DAYS : 0");
    // One reading: nothing counted, and the period cell keeps its empty header.
    ASSERT_EQ(open(table_file({{"2010-03-01 00:01:00", "000:04:00:00"}})), 0);
    EXPECT_EQ(total(1), "000:00:00:00");
    EXPECT_EQ(period(), "");
}

TEST_F(GridTest, TableTotalsSumExactTimesNotWholeHours) {
    QList<std::pair<QByteArray, QByteArray>> readings;
    // The seconds run from 10 to 59 and then start over, so dates repeat and step back; the total
    // must still take in all the readings after the first.
    for (int i = 0; i < 100; ++i)
        readings.append({QByteArray("2010-03-01 08:00:") + QByteArray::number(10 + i % 50), "000:00:30:00"});
    ASSERT_EQ(open(table_file(readings)), 0);
    EXPECT_EQ(total(1), "002:01:30:00");  // 99 counted readings of 30 minutes: 49.5 hours
}

// Record counters are running values, so they are not summed. With the 2010 installation date the
// last one is the total, over 31 + 28 + 31 = 90 days. With the date 2000-01-01 the total is last
// less first, 00:30 - 01:00, and the period runs from the first reading: 28 + 31 = 59 days.
TEST_F(GridTest, RecordTotalsSinceInstallationOrAsGrowth) {
    const QByteArray zero = ";000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2570";
    const QString path = data_file("ABCR1.idl");
    put(path, crlf({record_header(), "R1;2010-01-01 12:00:00;2010-02-01 10:00:00;000:01:00:00" + zero,
                    "R1;2010-01-01 12:00:00;2010-03-01 10:00:00;000:05:00:00" + zero,
                    "R1;2010-01-01 12:00:00;2010-04-01 09:00:00;002:00:00:00" + zero}));
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(total(1), "002:00:00:00");
    EXPECT_EQ(period(), "DAYS : 90");
    EXPECT_EQ(frmData_().lblInstDate->Caption(), "2010-01-01 12:00:00");
    EXPECT_EQ(frmData_().lblVersion->Caption(), "2570");
    EXPECT_EQ(cell(3, 1), "2010-04-01 09:00:00");

    put(path, crlf({record_header(), "R1;2000-01-01 00:00:00;2010-02-01 10:00:00;000:01:00:00" + zero,
                    "R1;2000-01-01 00:00:00;2010-03-01 10:00:00;000:05:00:00" + zero,
                    "R1;2000-01-01 00:00:00;2010-04-01 09:00:00;000:00:30:00" + zero}));
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(total(1), "-000:00:30:00");  // the module was reset between two readings
    EXPECT_EQ(period(), "DAYS : 59");
}

// Refused lines take no row and do not fail the opening. The two good lines are identical and both
// are kept, in rows 1 and 2, so the next free row is 3.
TEST_F(GridTest, DamagedFileShowsOnlyItsGoodLines) {
    const QByteArray good = "R1;2010-01-01 12:00:00;2010-02-01 10:00:00;000:01:00:00;000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2570";
    const QString path = data_file("ABCR2.idl");
    put(path, crlf({record_header(), "R1;2010-01-01;2010-02-01;000:01:00:00", "", "\xFF\xFE\x01;;;", good,
                    "R1;a;b;c;d;e;f;g;h;i", QByteArray(5000, ';'), good}));
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(DataProcess().Next_Free_Row, 3);
    EXPECT_EQ(cell(1, 0), "R1");
    EXPECT_EQ(cell(2, 2), "000:01:00:00");
    EXPECT_EQ(cell(3, 0), "");

    // A text file that is no idle file: message 80 naming the file, empty grids.
    put(path, crlf({"hello", "world"}));
    // The status is 0 here too, and the rows of the former file are gone; a file that is not there
    // gives 82.
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(answers_.prompts().last(), "ABCR2.idl\r\nThis is not an valid idling file!");
    EXPECT_EQ(DataProcess().Next_Free_Row, 1);
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(open(data_file("none.idl")), 82);
}

TEST_F(GridTest, AReadingNeverOverwritesAFilledRow) {
    ASSERT_EQ(open(table_file({{"2010-03-01 08:00:00", "000:01:00:00"}})), 0);
    Idle_Reading r{"T1", "", "2010-03-02 08:00:00", {"a", "b", "c", "d", "e"}, ""};
    // Starting from -1, both the 8 and the 0 below must come from the call.
    int16_t status = -1;
    // A refused reading returns the row it was given; a stored one returns the row after it.
    EXPECT_EQ(DataProcess().Add_Reading_Row(1, r, status), 1);
    EXPECT_EQ(status, 8);
    EXPECT_EQ(cell(1, 1), "2010-03-01 08:00:00");
    EXPECT_EQ(DataProcess().Add_Reading_Row(2, r, status), 3);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cell(2, 6), "e");
}

// Row 32766 is the last valid index: it reads as empty before anything is written, keeps a text,
// and is emptied by Clear, while index 32767 throws.
TEST_F(GridTest, TheIdleGridHoldsOnlyTheRowsInUse) {
    frmData& w = frmData_();
    DataProcess().Setup_Idle_Data_Window();
    forms::Grid& g = w.msgIdleData;
    EXPECT_EQ(g.Rows(), 32767);
    EXPECT_EQ(g.TextMatrix(32766, 6), "");
    g.setTextMatrix(32766, 6, "last");
    EXPECT_EQ(g.TextMatrix(32766, 6), "last");
    g.Clear();
    EXPECT_EQ(g.TextMatrix(32766, 6), "");
    EXPECT_THROW(g.TextMatrix(32767, 0), vb::VbError);
    // The totals grid is as tall as its two rows and its frame, and as wide as its columns and
    // its frame: both rows show, and no scroll bar comes in.
    EXPECT_EQ(w.msgTotalIdle->Height(), 2 * w.msgTotalIdle->RowHeight(0) + w.msgTotalIdle->BorderSize());
    EXPECT_GE(w.msgTotalIdle->Width(), 9250 + w.msgTotalIdle->BorderSize());
    // Unlike the totals grid, this one also needs room for a scroll bar beside its columns.
    EXPECT_GE(w.msgIdleData->Width(), 9250 + w.msgIdleData->BorderSize() + w.msgIdleData->ScrollBarSize());
}
