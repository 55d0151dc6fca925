// The chart window and the window texts in both languages.
#include "config/program_records.h"
#include "editions/edition.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/clsProcessChart.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_test_util.h"
#include "idle_data/idle_texts.h"
#include "texts/clsLanguageProcess.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <ctime>

using namespace idletest;

namespace {

// Drives the idle data window and its separate chart window through their check boxes and option
// buttons, then checks the plotted points, titles, captions and prompts. Setup writes a file of
// two readings and opens the page before the file, so the tests start from known rows. The
// windows, the language and the data process are reached through global accessors and not held by
// the fixture, which is why setup selects the language again and teardown unloads the data window.
// The time zone test feeds its own dates straight to a chart and ignores the file's readings.
class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text test ends with language 1, so English is chosen again here before the captions
        // and titles are built.
        LanguageProcess().LanguageID = 0;
        // One counter with its leading semicolon is 13 characters, so mid(13) below drops the
        // first of these four. A line then has two counters of its own, three zero counters and
        // the closing 2570: nine fields.
        const QByteArray zero = ";000:00:00:00;000:00:00:00;000:00:00:00;000:00:00:00;2570";
        path_ = data_file("ABCC1.idl");
        put(path_, crlf({record_header(), "C1;2010-01-01 12:00:00;2010-02-01 10:00:00;001:02:30:00;000:01:00:00" + zero.mid(13),
                         "C1;2010-01-01 12:00:00;2010-03-01 10:00:00;002:00:00:00;000:02:00:00" + zero.mid(13)}));
        bool reopen = false;
        DataProcess().Open_Idle_Data_Page(reopen);  // not connected: an empty page
        // The chart window's file label is later expected to show this path.
        DataProcess().Plot_State.File_Name = path_;
        ASSERT_EQ(DataProcess().Open_Idle_Data_File(path_, false), 0);
        frmData_().Show();
    }
    // The existence check comes first, so frmData_() is not called when no instance is there.
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
    }
    QString path_;
    // Built with the fixture, before SetUp runs, so the no-data test's count of one prompt also
    // covers the opening of the file.
    forms::ScriptedAnswerer answers_;
};

}  // namespace

TEST_F(ChartWindowTest, OtherPageShowsTheIdleDataChartWithItsOwnModeAndUnit) {
    frmData& w = frmData_();
    // Without the chart on, ticking the box keeps the chart window hidden.
    w.chkPlotOtherPage->setValue(1);
    frmChart& c = frmChart_();
    EXPECT_FALSE(c.Visible());
    // The box is cleared so that the next tick is a real change from 0 to 1, this time made with
    // the chart already on.
    w.chkPlotOtherPage->setValue(0);
    w.chkPlotChart->setValue(1);
    w.chkPlotOtherPage->setValue(1);
    ASSERT_TRUE(c.Visible());
    EXPECT_EQ(c.lblFile->Caption(), path_);
    EXPECT_EQ(c.optIdleMode(0).Value(), vb::True);
    EXPECT_EQ(c.optTimeUnit(1).Value(), vb::True);
    forms::Chart& chart = c.chIdleTime;
    ASSERT_EQ(chart.SeriesCount(), 1);
    // Counters read days:hours:minutes:seconds, so 001:02:30:00 in hours is 24 + 2 + 0.5 = 26.5.
    EXPECT_DOUBLE_EQ(chart.SeriesPoints(1)[0].y(), 26.5);
    EXPECT_EQ(c.Caption(), edition().Product_Caption_Word + "-Idle time chart");

    // Minutes, then all five: the unit stays; then one counter again.
    c.optTimeUnit(2).setValue(vb::True);
    // 26.5 hours times 60; the plotted values follow the unit without the file being opened again.
    EXPECT_DOUBLE_EQ(chart.SeriesPoints(1)[0].y(), 1590);
    c.optIdleMode(5).setValue(vb::True);
    ASSERT_EQ(chart.SeriesCount(), 5);
    c.optTimeUnit(3).setValue(vb::True);
    ASSERT_EQ(chart.SeriesCount(), 5);
    EXPECT_DOUBLE_EQ(chart.SeriesPoints(1)[0].y(), 95400);
    // Series count from 1 and points from 0: this is the second counter of the March reading,
    // 000:02:00:00, or 7200 seconds.
    EXPECT_DOUBLE_EQ(chart.SeriesPoints(2)[1].y(), 7200);
    EXPECT_EQ(chart.AxisTitle(1), "TIME (SECONDS)");
    // Option 1 is the counter drawn as series 2 among the five, so the same 7200 must come back,
    // still in seconds.
    c.optIdleMode(1).setValue(vb::True);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Title(), "TOTAL");
    EXPECT_DOUBLE_EQ(chart.SeriesPoints(1)[1].y(), 7200);

    // The idle data window's own chart is still in hours, of the NORMAL counter.
    EXPECT_EQ(w.chIdleTime->Title(), "NORMAL");
    EXPECT_DOUBLE_EQ(w.chIdleTime->SeriesPoints(1)[0].y(), 26.5);

    // Closing the chart window unticks the box.
    c.Unload();
    EXPECT_EQ(w.chkPlotOtherPage->Value(), 0);
}

TEST_F(ChartWindowTest, PlotAllAndModesOfTheIdleDataWindow) {
    frmData& w = frmData_();
    w.chkPlotChart->setValue(1);
    w.chkPlotAll->setValue(1);
    DataProcess().Update_Show_Detais_Idle_Time(3);  // still all five, counter 3 kept
    EXPECT_EQ(w.chIdleTime->SeriesCount(), 5);
    EXPECT_EQ(DataProcess().Plot_State.Idle_Mode, 3);
    // Clearing the box goes back to the counter kept in Idle_Mode, here 3 (STOP), and not to the
    // NORMAL counter the window started with.
    w.chkPlotAll->setValue(0);
    EXPECT_EQ(w.chIdleTime->SeriesCount(), 1);
    EXPECT_EQ(w.chIdleTime->Title(), "STOP");
    // Unticking the chart clears it and hides it with its options.
    w.chkPlotChart->setValue(0);
    EXPECT_FALSE(w.chIdleTime->Visible());
    EXPECT_FALSE(w.fraPlotOptions->Visible());
    EXPECT_FALSE(DataProcess().Plot_State.Chart_Shown);
}

TEST_F(ChartWindowTest, NoDataToPlotGivesMessage9AndNoChart) {
    frmData& w = frmData_();
    DataProcess().Clear_Idle_Grids();
    // Row 0 holds the headings, so a next free row of 1 means that there are no readings.
    DataProcess().Next_Free_Row = 1;
    w.chkPlotChart->setValue(1);
    // The refused tick is taken back, so the box agrees with the chart that stays hidden.
    EXPECT_EQ(w.chkPlotChart->Value(), 0);
    ASSERT_EQ(answers_.prompts().size(), 1);
    EXPECT_EQ(answers_.prompts()[0], "No data to generate graphic!");
    EXPECT_FALSE(w.chIdleTime->Visible());
}

TEST_F(ChartWindowTest, WindowTextsInFrenchAndEnglish) {
    frmData& w = frmData_();
    frmChart& c = frmChart_();
    struct Expect {
        int language;
        const char* title;
        const char* acquire;
        const char* unit0;
        // Kept apart from unit0 because the two windows word this option differently in English.
        const char* chart_unit0;
        const char* mode5;
        const char* header2;
        const char* total;
        const char* time_title;
    } cases[] = {{1, "-Information sur le temps de Ralenti", "Acquérir", "Jours", "Jours", "Tout", "NORMAL",
                  "TOTAL ACCUMULÉ", "TEMPS (HEURES)"},
                 {0, "-Information on the idle times", "Acquire", "Dates", "Days", "All", "NORMAL",
                  "ACCUMULATED TOTAL", "TIME (HOURS)"}};
    // The same two windows go through French and then English, so the second round also shows that
    // no French text is left in the places checked.
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.language);
        LanguageProcess().LanguageID = static_cast<vb::Byte>(e.language);
        w.Update_Controls_of_frmData_Captions();
        c.Load_Chart_Captions();
        // Opening the file again gives the grids their headings and total label in the new
        // language.
        DataProcess().Open_Idle_Data_File(path_, false);
        // After the first round the box is still ticked; clearing it makes the next tick draw the
        // chart again, with its axis title in the new language.
        w.chkPlotChart->setValue(0);
        w.chkPlotChart->setValue(1);
        EXPECT_EQ(w.Caption(), edition().Product_Caption_Word + QString::fromUtf8(e.title));
        EXPECT_EQ(w.cmdAction(0).Caption(), QString::fromUtf8(e.acquire));
        EXPECT_EQ(w.cmdAction(0).ToolTipText(), QString::fromUtf8("Acquérir des temps de ralentit"));
        EXPECT_EQ(w.optTimeUnit(0).Caption(), QString::fromUtf8(e.unit0));
        EXPECT_EQ(c.optTimeUnit(0).Caption(), QString::fromUtf8(e.chart_unit0));
        EXPECT_EQ(c.optIdleMode(5).Caption(), QString::fromUtf8(e.mode5));
        EXPECT_EQ(w.msgIdleData->TextMatrix(0, 2), QString::fromUtf8(e.header2));
        EXPECT_EQ(w.msgTotalIdle->TextMatrix(1, 0), QString::fromUtf8(e.total));
        EXPECT_EQ(w.chIdleTime->AxisTitle(1), QString::fromUtf8(e.time_title));
        EXPECT_EQ(w.lblVersionTitle->Caption(), "Ver.");
        // $KR_LOOK_DIR set: pictures of the window for a person to look at.
        if (const QString dir = qEnvironmentVariable("KR_LOOK_DIR"); !dir.isEmpty()) {
            QDir().mkpath(dir);
            w.window()->grab().save(QDir(dir).filePath(QString("frmData-%1.png").arg(e.language ? "fr" : "en")));
            // Nothing in this test has shown the chart window yet, so it is shown before its
            // picture is taken.
            c.Show();
            c.window()->grab().save(QDir(dir).filePath(QString("frmChart-%1.png").arg(e.language ? "fr" : "en")));
        }
    }
    EXPECT_EQ(idle_texts::Get_Idle_Grid_Counter_Formats().Titles.size(), 6);
    EXPECT_EQ(idle_texts::Get_Idle_Grid_Time_Titles().Titles.size(), 7);
    // The loop ended in English, so French is set again for the names read directly below.
    LanguageProcess().LanguageID = 1;
    EXPECT_EQ(idle_texts::Chart_Idle_Mode_Names(3), QString::fromUtf8("ARRÊT"));
    EXPECT_EQ(idle_texts::Chart_Time_Unit_Names(2), "(MINUTES)");
    EXPECT_EQ(idle_texts::DaysString(), "JOURS : ");
}

// Dates on the chart stand at their local midnight, in time zones with and without changes of
// offset, also where an offset changes at midnight (a midnight that is skipped or comes twice).
TEST_F(ChartWindowTest, DatesStandAtTheirLocalMidnightInEveryTimeZone) {
    // qgetenv gives an empty array both for an unset and for an empty variable, so whether TZ was
    // set is noted separately.
    const bool had_tz = qEnvironmentVariableIsSet("TZ");
    const QByteArray saved_tz = qgetenv("TZ");
    forms::Chart& chart = frmData_().chIdleTime;
    for (const char* zone : {"UTC", "Europe/Paris", "America/Havana", "America/Santiago", "Asia/Beirut"}) {
        qputenv("TZ", zone);
        // The C library takes up a changed TZ for certain only when tzset is called.
        tzset();
        // Daily readings over some years, some days read twice, and far dates.
        std::vector<QVariant> cells;
        std::vector<QDate> dates;
        // Each range leaves out its end date. The ranges are not in date order, so the chart must
        // also keep the points in the order of the rows.
        for (const auto& [from, to] : {std::pair{QDate(2014, 1, 1), QDate(2017, 1, 1)},
                                       std::pair{QDate(1959, 1, 1), QDate(1961, 1, 1)},
                                       std::pair{QDate(2081, 1, 1), QDate(2083, 1, 1)}}) {
            for (QDate d = from; d < to; d = d.addDays(1)) {
                dates.push_back(d);
                // The 7th, 14th, 21st and 28th are entered twice; both rows must keep a point of
                // their own.
                if (d.day() % 7 == 0) dates.push_back(d);
            }
        }
        dates.push_back(QDate(1905, 6, 1));
        dates.push_back(QDate(2400, 6, 1));
        // The cells go row by row, a date and then its value, to match the two columns given to
        // the chart.
        for (const QDate& d : dates) {
            cells.push_back(d);
            cells.push_back(1.0);
        }
        chart.setChartData(static_cast<int>(dates.size()), 2, std::move(cells));
        const std::vector<QPointF> pts = chart.SeriesPoints(1);
        // Checked before the loop, which uses one index for both lists.
        ASSERT_EQ(pts.size(), dates.size());
        // The x value is in milliseconds since the epoch, in UTC. In Europe/Paris, 2014-01-01
        // starts at 23:00 UTC the day before, so its point stands at 1388530800000, one hour
        // before the UTC midnight.
        for (size_t i = 0; i < dates.size(); ++i)
            ASSERT_EQ(static_cast<qint64>(pts[i].x()), QDateTime(dates[i], QTime(0, 0)).toMSecsSinceEpoch())
                << zone << " " << dates[i].toString(Qt::ISODate).toStdString();
    }
    if (had_tz) qputenv("TZ", saved_tz);
    else qunsetenv("TZ");
    // Makes the restored zone take effect for the tests that run later in this process.
    tzset();
}
