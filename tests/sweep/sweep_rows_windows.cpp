// The windows the configuration window opens: the idle data window and its chart, the
// calibration dialog, the manual terminals, the module status window and the firmware window.
#include "sweep/sweep_rows.h"

#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_texts.h"
#include "idle_data/modDataProcess.h"
#include "idle_data/modKestrelOn_chart.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include <QApplication>
#include "link/modCommunication.h"
#include "module_sim/status_channels.h"
#include "platform/runtime/vb.h"
#include "platform/workbook.h"
#include "config/rf_globals.h"
#include "shell/modKestrelOn_commands.h"
#include "texts/clsLanguageProcess.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace sweep {

namespace {

// The writing step, the open dialog and the file name check all take the path from here, so they
// agree on one file.
QString idle_fixture() { return QDir(paths::sub_folder("Data")).filePath("ABCXYZ.idl"); }

// Writes the export header and two readings of the same vehicle, XYZ, whose counters differ. Two
// readings give the chart more than one point to compare in each series, and the open row counts
// on them when it asks for more than two grid rows, the heading included.
void write_idle_fixture(Program&) {
    ASSERT_TRUE(textfile::write_lines(
        idle_fixture(),
        {modDataProcess::Idle_Export_Header(),
         "XYZ;2019-04-12 08:30:00;2024-03-01 10:00:00;000:01:00:00;000:02:00:00;000:00:30:00;000:00:10:00;000:01:30:00;2.5",
         "XYZ;2019-04-12 08:30:00;2024-03-02 10:00:00;000:02:00:00;000:04:00:00;000:01:30:00;000:00:20:00;000:02:30:00;2.5"}));
}

// A workbook was handed to the desktop since the count was taken, and it is on disk.
std::function<bool()> workbook_written(std::shared_ptr<size_t> count) {
    // Returns a check that reads the count when it is called, not when it is made, because the
    // row's first step fills it in later. The size is compared before back() is used, so an empty
    // list is not asked for its last entry. With a count of 1, the check passes once a second
    // workbook is listed and its file exists.
    return [count] {
        const auto& docs = workbook::opened_documents();
        return docs.size() > *count && QFileInfo::exists(docs.back());
    };
}

QString module_idle_file() { return modDataProcess::Idle_File_Name("0000"); }

// A battery count off the simulator's moving ones (678 +- 4), and the reading the window shows
// for it with the module's voltage factor.
constexpr uint32_t Steady_Battery_Count = 700;
// Worked out again at each call, so the expected text follows a change of the voltage factor. With
// a factor of 50, for example, a count of 700 gives 14 and the text "14.00".
QString steady_battery_text() {
    return vb::Format(vb::Div(double(Steady_Battery_Count), Current_Config.Calibration.VCAL), "###.00");
}

// ---- The idle data window's chart and the chart window ---------------------------------------------

frmData& data() { return frmData_(); }
frmChart& chart_window() { return frmChart_(); }

// Returns the lowest selected index from 0 to last, with last included. Indexes that the array
// lacks are skipped. The -1 for no selection is passed on to chart_shows(), which rejects it.
template <class Options>
int selected(Options& options, int last) {
    for (int i = 0; i <= last; ++i)
        if (options.exists(i) && options(i).selected()) return i;
    return -1;
}

// The chart draws the idle grid's counters as the options say: mode 0 to 4 one counter (its
// column), 5 all five; unit 0 days, 1 hours, 2 minutes, 3 seconds; the value axis titled with it.
bool chart_shows(forms::Chart& chart, forms::Grid& grid, int mode, int unit) {
    // Mode 5 draws five series, the other modes draw one. The later loops take their length from
    // this value.
    const int series = mode == 5 ? 5 : 1;
    // Setting SWEEP_DEBUG prints what the chart holds at each check, which helps when the function
    // returns a bare false. The name of series 1 is asked for when there is at least one series.
    if (qEnvironmentVariableIsSet("SWEEP_DEBUG"))
        fprintf(stderr, "sweep: chart mode %d unit %d: %d series over %d rows, value axis \"%s\", series 1 \"%s\"\n", mode, unit,
                chart.SeriesCount(), chart.RowCount(), qPrintable(chart.AxisTitle(1)),
                chart.SeriesCount() > 0 ? qPrintable(chart.SeriesName(1)) : "");
    // Negative values are turned away first, since mode and unit serve further down to find a
    // column and a name. A chart without rows fails too, so an empty chart cannot pass for a
    // correct one.
    if (mode < 0 || unit < 0 || chart.SeriesCount() != series || chart.RowCount() < 1) return false;
    // The end of the axis title is compared, so other words may stand before the unit.
    if (!chart.AxisTitle(1).endsWith(idle_texts::Chart_Time_Unit_Names(unit))) return false;
    for (int s = 1; s <= series; ++s) {
        // Chart series count from 1 and counters from 0. In mode 5, series 1 to 5 stand for
        // counters 0 to 4; in mode 2, the single series stands for counter 2.
        const int counter = mode == 5 ? s - 1 : mode;
        if (chart.SeriesName(s) != idle_texts::Chart_Idle_Mode_Names(mode == 5 ? counter : std::min(mode, 5))) return false;
        std::vector<double> want;
        for (int r = 1; r <= chart.RowCount(); ++r) {
            bool ok = false;
            // Counter 0 is in grid column 2 and counter 4 in column 6, hence the + 2. Rows start
            // at 1 because row 0 is the heading. A cell that cannot be converted is left out of
            // the expected values instead of being counted as zero.
            const double v = modKestrelOn::Counter_In_Unit(grid.TextMatrix(r, counter + 2), static_cast<uint8_t>(unit), ok);
            if (ok) want.push_back(v);
        }
        const std::vector<QPointF> got = chart.SeriesPoints(s);
        // Since unreadable cells were left out above, equal sizes mean that the chart left them
        // out as well. A series with no readable value fails. This test also keeps the index of
        // the next loop inside both lists.
        if (want.empty() || got.size() != want.size()) return false;
        // The tolerance grows with the value: 1e-9 for values up to 1, and about 7.2e-6 for 7200.
        // That allows for rounding in seconds and in fractions of a day alike. The heights of the
        // points are compared, not their horizontal positions.
        for (size_t k = 0; k < want.size(); ++k)
            if (std::abs(got[k].y() - want[k]) > 1e-9 * std::max(1.0, std::abs(want[k]))) return false;
    }
    return true;
}

// The idle data window's chart as its own options say.
bool data_chart_as_chosen() {
    // This window has five counter options, 0 to 4, and a separate box for all counters. A ticked
    // box takes precedence over whichever option is selected and becomes mode 5.
    const int mode = data().chkPlotAll->Value() == 1 ? 5 : selected(data().optIdleMode, 4);
    return chart_shows(data().chIdleTime, data().msgIdleData, mode, selected(data().optTimeUnit, 3));
}

// The chart window's chart as its options say, from the idle data window's grid.
bool chart_window_as_chosen() {
    // Here "all five" is option 5 of the array itself, so no box is consulted. The expected values
    // still come from the idle data window's grid, which therefore has to stay filled while this
    // window is checked.
    return chart_shows(chart_window().chIdleTime, data().msgIdleData, selected(chart_window().optIdleMode, 5),
                       selected(chart_window().optTimeUnit, 3));
}

// Clicks every option of an array the window shows, in turn, each judged by `as_chosen` (and
// by being the one selected).
template <class Options>
void click_each(Options& options, int last, const std::function<bool()>& as_chosen, int& checked) {
    // Goes from the last option down to 0, so the array ends on option 0, the first counter or
    // unit, and the rows that follow start from there.
    for (int i = last; i >= 0; --i) {
        // A missing option is passed over and not counted. The caller's comparison with a fixed
        // total then fails, so a gap in the array does not go unnoticed.
        if (!options.exists(i)) continue;
        EXPECT_TRUE(reachable(options(i))) << options(i).Name().toStdString() << "(" << i << ") cannot be clicked";
        click(options(i));
        // Judged right after each click, because the next click replaces the chart. A failure
        // names the option and the loop goes on with the others.
        EXPECT_TRUE(options(i).selected() && as_chosen()) << options(i).Name().toStdString() << "(" << i << ")";
        // Counts the options that passed. With last = 4 and no failure the total is 5, the number
        // the calling row expects.
        if (options(i).selected() && as_chosen()) ++checked;
    }
}

// These rows build on each other: the chart needs the idle file opened beforehand, the options
// need the chart shown, and the chart window needs its box ticked. The chart window is left open
// at the end, and the caller closes it.
void chart_rows(Table& t) {
    t.add("frmData", "chkPlotChart")
        .does("ticked: the chart of the opened file, drawn as the options say")
        .holds([] { return data().chkPlotChart->Value() == 1 && seen_on_screen(data().chIdleTime) && data_chart_as_chosen(); });
    {
        // Shared by the step that clicks and the check that follows, both of which run after this
        // function has returned. The RF row next to it does not use it.
        auto checked = std::make_shared<int>(0);
        t.add("frmData", "optIdleMode", Every).on(RF).hidden("the RF edition's idle data window has no detail view");
        t.add("frmData", "optIdleMode", Every).on(NO_RF)
            .does("each counter option draws that counter")
            .by([checked](Program&) { click_each(data().optIdleMode, 4, data_chart_as_chosen, *checked); })
            .holds([checked] { return *checked == 5; });
    }
    {
        // Four units are expected, indexes 0 to 3. The clicks end on unit 0.
        auto checked = std::make_shared<int>(0);
        t.add("frmData", "optTimeUnit", Every)
            .does("each time unit redraws the counter in that unit")
            .by([checked](Program&) { click_each(data().optTimeUnit, 3, data_chart_as_chosen, *checked); })
            .holds([checked] { return *checked == 4; });
    }
    // The number of series is checked beside the chart's contents, and the row below expects it to
    // fall from 5 to 1 when the box is unticked.
    t.add("frmData", "chkPlotAll")
        .does("ticked: all five counters, with their legend")
        .holds([] { return data().chkPlotAll->Value() == 1 && data().chIdleTime->SeriesCount() == 5 && data_chart_as_chosen(); });
    t.add("frmData", "chkPlotAll")
        .does("unticked: the chosen counter alone")
        .holds([] { return data().chkPlotAll->Value() == 0 && data().chIdleTime->SeriesCount() == 1 && data_chart_as_chosen(); });
    t.add("frmData", "chkPlotOtherPage")
        .does("ticked: the chart window opens over the same file")
        .shows("frmChart")
        .holds([] { return data().chkPlotOtherPage->Value() == 1 && chart_window_as_chosen(); });
    {
        // Six is the five single counters plus the option that draws them together, so last is 5
        // here and not 4 as in the idle data window.
        auto checked = std::make_shared<int>(0);
        t.add("frmChart", "optIdleMode", Every)
            .does("the chart window's counter options, all five together last")
            .by([checked](Program&) { click_each(chart_window().optIdleMode, 5, chart_window_as_chosen, *checked); })
            .holds([checked] { return *checked == 6; });
    }
    {
        auto checked = std::make_shared<int>(0);
        t.add("frmChart", "optTimeUnit", Every)
            .does("the chart window's time units")
            .by([checked](Program&) { click_each(chart_window().optTimeUnit, 3, chart_window_as_chosen, *checked); })
            .holds([checked] { return *checked == 4; });
    }
}

}  // namespace

void idle_data_rows(Table& t) {
    // Belongs before the link is opened: the same button with a link starts an acquisition, which
    // link_window_rows() checks.
    t.add("frmData", "cmdAction", 0)
        .does("acquisition without a link: message 21, nothing read or written")
        .message(21)
        .sends_nothing();
    // The file is written by the first step, before the dialog chooses it. The path given to
    // choose_file() is worked out while the table is built, which does not need the file to exist
    // yet.
    t.add("frmData", "mnuIdleOpen")
        .does("shows the idle file chosen in the open dialog")
        .first(write_idle_fixture)
        .choose_file(idle_fixture())
        .holds([] {
            // The file name in the status bar shows which file was taken, and the grid shows that
            // it was read: a heading plus two readings make more than two rows, with the vehicle
            // in column 0 of row 1.
            auto& grid = control<forms::Grid>("frmData", "msgIdleData");
            return control<forms::StatusBar>("frmData", "staIdleFileName").SimpleText() == idle_fixture() &&
                   grid.Rows() > 2 && grid.TextMatrix(1, 0).trimmed() == "XYZ";
        });
    {
        // Both export rows use this one counter. Each sets it again in its own first step, so the
        // workbook made by the menu entry cannot satisfy the check for the button.
        auto count = std::make_shared<size_t>(0);
        t.add("frmData", "mnuFileExport")
            .does("exports the opened idle file to a workbook")
            .first([count](Program&) { *count = workbook::opened_documents().size(); })
            .holds(workbook_written(count));
        t.add("frmData", "cmdAction", 1)
            .does("the export button does the same")
            .first([count](Program&) { *count = workbook::opened_documents().size(); })
            .holds(workbook_written(count));
    }
    // Placed after the file has been opened, which the charts draw from, and before the frmChart
    // rows, which need the chart window this call leaves open.
    chart_rows(t);
    t.add("frmChart", "mnuFileOpen").hidden("the chart window's File menu is hidden and disabled");
    t.add("frmChart", "mnuFileQuit")
        .does("the chart window, opened by the idle data window's chart boxes, closes; the box that opened it unticked")
        .hides_window("frmChart")
        .holds([] { return data().chkPlotOtherPage->Value() == 0; });
    // Undoes the first chart row, and comes after the chart window has been closed.
    t.add("frmData", "chkPlotChart")
        .does("unticked: the chart goes")
        .holds([] { return data().chkPlotChart->Value() == 0 && !seen_on_screen(data().chIdleTime); });
    t.add("frmData", "mnuIdleSave").hidden("the save entry is hidden and disabled");
    t.add("frmData", "mnuEditUndo").hidden("the Edit menu is hidden and disabled");
    t.add("frmData", "mnuDelRow").hidden("the Edit menu is hidden and disabled");
    t.add("frmData", "mnuIdleQuit")
        .does("closes the idle data window; the configuration window comes back")
        .shows("frmConfig")
        .hides_window("frmData");
}

void link_window_rows(Table& t) {
    // ---- The idle data window with a link ------------------------------------------------------
    t.add("frmConfig", "mnuAnaIDLE")
        .does("with a link: asks the module for its vehicle and version, greys the module commands")
        .sends({"NSER?", "HVER?"})
        .shows("frmData")
        .hides_window("frmConfig")
        .holds([] { return !cfg().mnuTools->Enabled(); });
    // The old file is removed first, so a file found afterwards was written by this acquisition
    // and not left by an earlier one. The same function names the file to remove and the file to
    // expect.
    t.add("frmData", "cmdAction", 0)
        .does("acquisition: the module's counters into its idle file")
        .first([](Program&) { QFile::remove(module_idle_file()); })
        .sends({"NSER?", "DISP?3", "DISP?4", "DISP?5", "DISP?6", "DISP?7"})
        .writes(module_idle_file);
    t.add("frmData", "mnuIdleQuit")
        .does("closes the window: the configuration window back with its module commands")
        .shows("frmConfig")
        .holds([] { return cfg().mnuTools->Enabled(); });

    // ---- Calibration dialog -----------------------------------------------------------------------
    t.add("frmConfig", "mnuTermCalib", 0)
        .does("the voltage calibration dialog")
        .shows("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 0; });
    // With the status poll running, the battery reading moves with the module's: the module
    // holds it steady and the copy is made once the window shows it.
    t.add("frmInput", "cmReadingUpdate").on(NO_RF)
        .does("copies the configuration window's voltage reading")
        .first([](Program& p) {
            p.sim().with_lock([&] {
                // The channel is pinned under the simulator's lock. The lookup can give null, so
                // the result is tested before use. Pinned at 700, the reading stays outside the
                // 674 to 682 range in which it otherwise moves.
                if (modsim::StatusChannels* channels = modsim::status_channels(p.sim())) channels->pin(8, Steady_Battery_Count);
                return 0;
            });
        })
        .leads_to("the module's steady battery reading shown in the configuration window",
                  [] { return cfg().lblVoltage(0).Caption() == steady_battery_text(); })
        .holds([] {
            // The text is compared with the expected one and must not be empty, so a dialog that
            // copied nothing fails.
            const QString shown = control("frmInput", "lblOldInput").Caption();
            return !shown.isEmpty() && shown == steady_battery_text();
        })
        .then([](Program& p) {
            // Releases the channel after the row, so the battery reading moves again for the rows
            // that follow.
            p.sim().with_lock([&] {
                if (modsim::StatusChannels* channels = modsim::status_channels(p.sim())) channels->unpin(8);
                return 0;
            });
        });
    // The RF edition's configuration window reads no status over its link: the reading it shows
    // stays as it is.
    t.add("frmInput", "cmReadingUpdate").on(RF)
        .does("copies the configuration window's voltage reading")
        .first([](Program&) {
            // An existing reading is kept, and 12.50 is put in when the label is blank. The button
            // then has something to copy in either case.
            if (cfg().lblVoltage(0).Caption().trimmed().isEmpty()) cfg().lblVoltage(0).setCaption("12.50");
        })
        .leads_to("a voltage reading shown in the configuration window", [] { return !cfg().lblVoltage(0).Caption().trimmed().isEmpty(); })
        .holds([] {
            const QString shown = control("frmInput", "lblOldInput").Caption();
            return !shown.isEmpty() && shown == cfg().lblVoltage(0).Caption();
        });
    // Follows the update rows, which have put a reading into the dialog. The pattern asks for a
    // digit after VCAL, so a query such as "VCAL?" does not count as sending the factor.
    t.add("frmInput", "cmdGetFactor")
        .does("computes the voltage factor from the typed reference and sends it")
        .first([](Program&) { type_into(control<forms::TextBox>("frmInput", "txtNewInput"), "12.0"); })
        .sends({"^VCAL\\d"});
    // Closing sets the kind to 6, a value none of the opening rows here expects, so a kind left
    // over from the last dialog would show.
    t.add("frmInput", "cmdClose")
        .does("closes the dialog")
        .hides_window("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 6; });
    t.add("frmConfig", "mnuTermCalib", 1)
        .does("the RPM calibration dialog")
        .shows("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 1; });
    t.add("frmInput", "cmdGetFactor")
        .does("computes the RPM factor from the typed reference and the idle pulses and sends it")
        .first([](Program&) {
            // The pulse reading is written straight into the configuration window's label, so the
            // calculation has a known figure to work from whatever the module reports.
            cfg().lblIdlPulses->setCaption("14.2");
            type_into(control<forms::TextBox>("frmInput", "txtNewInput"), "850");
        })
        .sends({"^RCAL\\d"});
    t.add("frmInput", "cmdClose").does("closes the dialog").hides_window("frmInput");
    t.add("frmConfig", "mnuTermCalib", 2)
        .does("the temperature calibration dialog")
        .shows("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 2; });
    // One row for each sensor. The lambda takes n by value because it runs after the loop has
    // ended.
    for (int n : {0, 1})
        t.add("frmInput", "cmdTempProgram", n)
            .does("sends the sensor's new offset")
            .first([n](Program&) {
                // The order matters: the old reading is put in the configuration window, the
                // update button copies it into the dialog, and then the new temperature is typed.
                // Copying before the label is set would take over an older reading.
                cfg().lblTemperature(n).setCaption("20");
                click(control("frmInput", "cmReadingUpdate"));
                type_into(control<forms::TextBox>("frmInput", "txtNewTemperature", n), "22");
            })
            .sends({QString("^TOS%1\\d").arg(n)});
    t.add("frmInput", "cmdClose").does("closes the dialog").hides_window("frmInput");
    t.add("frmConfig", "mnuTermCalib", 4)
        .does("the analog inputs calibration dialog")
        .shows("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 4; });
    // Input 2 is left out because its button is hidden, which a row of its own checks below. For
    // input 3 the factor frame starts with ACA3, and the offset frame follows it.
    for (int n : {0, 1, 3})
        t.add("frmInput", "cmdAnInpProgram", n)
            .does("sends the input's new factor, then its unchanged offset")
            .first([n](Program&) {
                // Same sequence as for the temperatures: set the old voltage, copy it into the
                // dialog, then type the new one.
                cfg().lblVAINP(n).setCaption("12.0");
                click(control("frmInput", "cmReadingUpdate"));
                type_into(control<forms::TextBox>("frmInput", "txtNewANVolt", n), "12.5");
            })
            .sends({QString("^ACA%1\\d").arg(n), "^AOFS\\d"});
    t.add("frmInput", "cmdAnInpProgram", 2).hidden("analog input 2 is hidden in the dialog");
    t.add("frmInput", "cmdClose").does("closes the dialog").hides_window("frmInput");
    t.add("frmConfig", "mnuInstallDate")
        .does("the installation date dialog, with today's date")
        .shows("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 5 && !control<forms::TextBox>("frmInput", "txtNewInput").Text().isEmpty(); });
    // Nothing is typed: the date sent is the one the dialog filled in when it opened, which the
    // row above checked was not empty. The label is compared with the trimmed text.
    t.add("frmInput", "cmdGetFactor")
        .does("sends the installation date and shows it in the configuration window")
        .sends({"^INDA\\d"})
        .holds([] { return cfg().lblInstallDate->Caption() == control<forms::TextBox>("frmInput", "txtNewInput").Text().trimmed(); });
    t.add("frmInput", "cmdClose").does("closes the dialog").hides_window("frmInput");

    // ---- Manual interface -------------------------------------------------------------------------
    t.add("frmConfig", "mnuInterface", 0).does("the manual interface window").shows("frmInterface");
    // Begins a sequence that goes on for three more rows. Sending disables the module commands,
    // the first pause stops the listing, the clear is done while paused, and the second pause
    // restores both. Dropping one pause would leave the commands disabled for the rows after it.
    t.add("frmInterface", "cmdSendText")
        .does("sends the typed command; the module commands stay disabled until Pause")
        .first([](Program&) { type_into(control<forms::TextBox>("frmInterface", "txtHdw"), "HVER?"); })
        .sends({"HVER?"})
        .holds([] { return ::Commands_Enabled == vb::False; });
    t.add("frmInterface", "cmdBreaking")
        .does("pause: the listing stops, the module commands stay disabled")
        .holds([] { return Interface_Listing_Active == vb::False && ::Commands_Enabled == vb::False; });
    t.add("frmInterface", "cmdClearList")
        .does("while paused, empties the list")
        // The RF edition's scan goes on while the terminal pauses and may list a line after the
        // clear: the lines the list held before are gone.
        .first([](Program&) { control<forms::ListBox>("frmInterface", "lstInterface").AddItem(QStringLiteral("(before the clear)")); })
        .holds([] {
            // Looks for the marker line and not for an empty list. A list that is empty passes as
            // well, since the loop then finds nothing.
            const forms::ListBox& list = control<forms::ListBox>("frmInterface", "lstInterface");
            for (int i = 0; i < list.ListCount(); ++i)
                if (list.List(i) == QLatin1String("(before the clear)")) return false;
            return true;
        });
    // The same button as two rows above, which now switches the other way.
    t.add("frmInterface", "cmdBreaking")
        .does("pause again: the listing goes on, the module commands are enabled")
        .holds([] { return Interface_Listing_Active != vb::False && ::Commands_Enabled != vb::False; });
    t.add("frmInterface", "mnuClose").does("closes the window").hides_window("frmInterface");

    // ---- Module status window ---------------------------------------------------------------------
    t.add("frmConfig", "mnuStatus")
        .does("the module status window with its reading timer on")
        .shows("frmStatus")
        .holds([] { return control<forms::Timer>("frmStatus", "tmrUpdateReading").Enabled(); })
        .then([](Program&) { close_window(window("frmStatus")); });
}

}  // namespace sweep

namespace sweep {

namespace {

// A two-record firmware file: four data bytes at 0x800 (above the loader), then the end record.
QString firmware_file() { return root_path("tiny.hex"); }
void write_firmware(Program&) {
    // Intel HEX lines end in a checksum that brings the sum of their bytes to zero. In the first
    // record 04 + 08 + 00 + 00 + 01 + 02 + 03 + 04 is 16 in hexadecimal, and 100 - 16 gives EA.
    // Change a data byte and the last two digits must change too, as must the copies of the record
    // in the load row.
    ASSERT_TRUE(textfile::write_lines(firmware_file(), {":0408000001020304EA", ":00000001FF"}));
}

frmFWLoad& fw() { return frmFWLoad_(); }

}  // namespace

// The caller adds these rows twice, for the RF edition and for the others, because they come at
// different points of the closing sequence. Each row must pass editions on; one without it would
// not be limited to the group being added.
void firmware_rows(Table& t, unsigned editions) {
    // ---- The firmware window --------------------------------------------------------------------
    t.add("frmConfig", "mnuFirmwareUpgrade").on(editions)
        .does("the configuration window's link closed, the firmware window in its place with the board found")
        .shows("frmFWLoad")
        .hides_window("frmConfig")
        .sends({"TEST?"});
    // The dialog is given a full path, but the label is expected to show the bare file name. The
    // load button has to be enabled here for the next row to click it.
    t.add("frmFWLoad", "mnuFileOpen").on(editions)
        .does("reads the firmware file chosen in the open dialog: its name shown, the load button enabled")
        .first(write_firmware)
        .choose_file(firmware_file())
        .holds([] { return fw().lblFWFile->Caption() == "tiny.hex" && fw().cmdFWLoad->Enabled(); });
    t.add("frmFWLoad", "cmdFWLoad").on(editions)
        .does("sends the file to the module's loader: the marker, the records, message 52")
        .answer(52, forms::vbOK)
        .message(52)
        .sends({"WFUP?", "CHPR75", ":0408000001020304EA", ":00000001FF"})
        .within(20000);
    // Entry 1 is disabled by hand first, so finding it enabled afterwards shows that opening the
    // menu refreshed the ports.
    t.add("frmFWLoad", "mnuSettings").on(editions)
        .does("with the port closed after the transfer, opening the settings menu marks the usable ports")
        .first([](Program&) { fw().mnuSetCom(1).setEnabled(false); })
        .by([](Program&) {
            click_menu(fw().mnuSettingsPorts);
            // An open popup would take the clicks meant for the windows, so the menus are closed
            // before the row ends.
            close_menus();
        })
        .holds([] { return fw().mnuSetCom(1).Enabled(); });
    // Works as a pair with the next row on the same entry: the tick is removed, then set again.
    // The connect row needs a port selected, so the pair must end with the tick in place.
    t.add("frmFWLoad", "mnuSetCom", Every).on(editions)
        .does("the ticked port's entry unticks it")
        .by([](Program&) { click_menu(fw().mnuSetCom(1)); })
        .holds([] { return !fw().mnuSetCom(1).Checked(); });
    t.add("frmFWLoad", "mnuSetCom", Every).on(editions)
        .does("selects the simulator's port and ticks it")
        .by([](Program&) { click_menu(fw().mnuSetCom(1)); })
        .holds([] { return fw().mnuSetCom(1).Checked(); });
    t.add("frmFWLoad", "mnuSetBaud", Every).on(editions).hidden("the speed menu is hidden and disabled");
    // Depends on the transfer having closed the port and on the port row above having ticked the
    // simulator's entry again.
    t.add("frmFWLoad", "mnuConnect").on(editions)
        .does("after the transfer closed the port: opens it again and checks the board")
        .sends({"TEST?"});
    t.add("frmFWLoad", "mnuFileQuit").on(editions)
        .does("closes the firmware window: the configuration window back")
        .hides_window("frmFWLoad")
        .shows("frmConfig");
}

void closing_rows(Table& t) {
    // The quick and standard editions: the charger screen and back, then the firmware window.
    // The RF edition: the firmware window first (its Tools menu is hidden on the charger
    // screen, whose full-screen entry leads to the RF display).
    firmware_rows(t, RF);
    // The firmware rows closed the link, so it is opened again here. Seeing both TEST? and RCAL?
    // shows that the download followed the board check, and the final test makes sure that the
    // Tools menu and the module commands are usable.
    t.add("frmConfig", "mnuConnect").on(RF)
        .does("after the firmware window, connects again: message 12, on OK the whole download")
        .answer(12, forms::vbOK)
        .message(12)
        .sends({"TEST?", "RCAL?"})
        .keeps_running()
        .within(20000)
        .holds([] { return connected() && cfg().mnuTools->Enabled() && ::Commands_Enabled != vb::False; });
    // ---- The partner screens --------------------------------------------------------------------
    t.add("frmConfig", "mnuPriorityMode")
        .does("the partner's charger screen: the Tools menu hidden, the full-screen entry shown")
        .holds([] {
            // The check needs all three signs of the change: the mode flag, the hidden Tools menu
            // and the full-screen entry actually on screen.
            return Program_State.Priority_Mode != vb::False && !cfg().mnuTools->Visible() && seen_on_screen(cfg().mnuShowFullVersion.get());
        });
    // The password dialog holds several panels. Index 3 is the partner panel, while the access
    // code panel of the RF display is index 0, so the cancel button below carries the same index
    // 3.
    t.add("frmConfig", "mnuChargerPartnerAccess").on(RF)
        .does("on the charger screen, the partner panel, whose Full View leads back to the standard screen")
        .shows("frmPassword")
        .holds([] { return control("frmPassword", "fraPWD", 3).Visible(); });
    t.add("frmPassword", "cmdCancel", 3).on(RF).does("cancel closes the dialog").hides_window("frmPassword");
    t.add("frmConfig", "mnuChargerPartnerAccess").on(NO_RF).hidden("their charger screen leaves with its full-screen entry");
    // Must come before the firmware rows of these editions, because they start from the Tools menu
    // that the charger screen hides.
    t.add("frmConfig", "mnuShowFullVersion").on(NO_RF)
        .does("on the charger screen, brings the full screen back (its Tools menu with it)")
        .holds([] { return Program_State.Priority_Mode == vb::False && cfg().mnuTools->Visible() && cfg().tabConfig->Visible(); });

    firmware_rows(t, NO_RF);
    // The entry's caption names the view it leads to, not the current one, so in the compact view
    // it must show the text for the full view.
    t.add("frmConfig", "mnuViewMode", 0).on(QK)
        .does("back to the compact view: the entry offers the full view")
        .holds([] {
            return Program_State.Compact_View != vb::False && cfg().mnuViewMode(0).Caption() == LanguageProcess().FullViewString;
        });

    // ---- Leaving ---------------------------------------------------------------------------------
    t.add("frmConfig", "mnuShowFullVersion").on(RF)
        .does("from the charger screen, the RF display in place of the configuration window")
        .shows("frmRFShow")
        .hides_window("frmConfig");
    // Works on the RF display that the row above brought back. The flag shows that the exit
    // sequence was entered, and the missing window shows that it got as far as closing.
    t.add("frmRFShow", "mnuRFShow", 0).on(RF)
        .does("quits: the exit sequence runs, every window closes")
        .holds([] { return Program_State.Closing != vb::False && !form_shown("frmRFShow"); })
        .within(15000);
    // The counterpart of the RF row above for the other editions. It stays at the end because no
    // window is left to work in afterwards.
    t.add("frmConfig", "mnuFileQuit").on(NO_RF)
        .does("quits: the exit sequence runs, every window closes")
        .holds([] { return Program_State.Closing != vb::False && !form_shown("frmConfig"); })
        .within(15000);
    t.add("frmConfig", "mnuFileQuit").on(RF).hidden("the RF edition quits from its RF display");
}

}  // namespace sweep
