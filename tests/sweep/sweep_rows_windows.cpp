// The windows the configuration window opens: the idle data window and its chart, the
// calibration dialog, the manual terminals, the module status window and the firmware window.
#include "sweep/sweep_rows.h"

#include "idle_data/modDataProcess.h"
#include "link/frmInput.h"
#include "link/modCommunication.h"
#include "platform/workbook.h"
#include "rf/rf_globals.h"
#include "shell/modKestrelOn_commands.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace sweep {

namespace {

QString idle_fixture() { return QDir(paths::sub_folder("Data")).filePath("ABCXYZ.idl"); }

void write_idle_fixture(Program&) {
    ASSERT_TRUE(textfile::write_lines(
        idle_fixture(),
        {modDataProcess::Idle_Export_Header(),
         "XYZ;2019-04-12 08:30:00;2024-03-01 10:00:00;000:01:00:00;000:02:00:00;000:00:30:00;000:00:10:00;000:01:30:00;2.5",
         "XYZ;2019-04-12 08:30:00;2024-03-02 10:00:00;000:02:00:00;000:04:00:00;000:01:30:00;000:00:20:00;000:02:30:00;2.5"}));
}

// A workbook was handed to the desktop since the count was taken, and it is on disk.
std::function<bool()> workbook_written(std::shared_ptr<size_t> count) {
    return [count] {
        const auto& docs = workbook::opened_documents();
        return docs.size() > *count && QFileInfo::exists(docs.back());
    };
}

QString module_idle_file() { return modDataProcess::Idle_File_Name("0000"); }

}  // namespace

void idle_data_rows(Table& t) {
    t.add("frmData", "cmdAction", 0)
        .does("acquisition without a link: message 21, nothing read or written")
        .message(21)
        .sends_nothing();
    t.add("frmData", "mnuIdleOpen")
        .does("shows the idle file chosen in the open dialog")
        .first(write_idle_fixture)
        .choose_file(idle_fixture())
        .holds([] {
            auto& grid = control<forms::Grid>("frmData", "msgIdleData");
            return control<forms::StatusBar>("frmData", "staIdleFileName").SimpleText() == idle_fixture() &&
                   grid.Rows() > 2 && grid.TextMatrix(1, 0).trimmed() == "XYZ";
        });
    {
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
    t.add("frmChart", "mnuFileQuit")
        .does("the chart window, opened by the idle data window's chart boxes, closes")
        .first([](Program&) {
            click(control("frmData", "chkPlotChart"));
            click(control("frmData", "chkPlotOtherPage"));
            EXPECT_TRUE(form_shown("frmChart")) << "the chart window did not open";
        })
        .hides_window("frmChart");
    t.add("frmChart", "mnuFileOpen").hidden("the chart window's File menu is hidden and disabled");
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
    t.add("frmInput", "cmReadingUpdate")
        .does("copies the configuration window's voltage reading")
        .first([](Program&) { cfg().lblVoltage(0).setCaption("12.50"); })
        .holds([] { return control("frmInput", "lblOldInput").Caption() == "12.50"; });
    t.add("frmInput", "cmdGetFactor")
        .does("computes the voltage factor from the typed reference and sends it")
        .first([](Program&) { type_into(control<forms::TextBox>("frmInput", "txtNewInput"), "12.0"); })
        .sends({"^VCAL\\d"});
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
            cfg().lblIdlPulses->setCaption("14.2");
            type_into(control<forms::TextBox>("frmInput", "txtNewInput"), "850");
        })
        .sends({"^RCAL\\d"});
    t.add("frmInput", "cmdClose").does("closes the dialog").hides_window("frmInput");
    t.add("frmConfig", "mnuTermCalib", 2)
        .does("the temperature calibration dialog")
        .shows("frmInput")
        .holds([] { return Program_State.Calibration_Kind == 2; });
    for (int n : {0, 1})
        t.add("frmInput", "cmdTempProgram", n)
            .does("sends the sensor's new offset")
            .first([n](Program&) {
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
    for (int n : {0, 1, 3})
        t.add("frmInput", "cmdAnInpProgram", n)
            .does("sends the input's new factor, then its unchanged offset")
            .first([n](Program&) {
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
    t.add("frmInput", "cmdGetFactor")
        .does("sends the installation date and shows it in the configuration window")
        .sends({"^INDA\\d"})
        .holds([] { return cfg().lblInstallDate->Caption() == control<forms::TextBox>("frmInput", "txtNewInput").Text().trimmed(); });
    t.add("frmInput", "cmdClose").does("closes the dialog").hides_window("frmInput");

    // ---- Manual interface -------------------------------------------------------------------------
    t.add("frmConfig", "mnuInterface", 0).does("the manual interface window").shows("frmInterface");
    t.add("frmInterface", "cmdSendText")
        .does("sends the typed command; the module commands stay disabled until Pause")
        .first([](Program&) { type_into(control<forms::TextBox>("frmInterface", "txtHdw"), "HVER?"); })
        .sends({"HVER?"})
        .holds([] { return ::Commands_Enabled == vb::False; });
    t.add("frmInterface", "cmdBreaking")
        .does("pause: the listing stops, the module commands stay disabled")
        .holds([] { return Interface_Listing_Active == vb::False && ::Commands_Enabled == vb::False; });
    t.add("frmInterface", "cmdBreaking")
        .does("pause again: the listing goes on, the module commands are enabled")
        .holds([] { return Interface_Listing_Active != vb::False && ::Commands_Enabled != vb::False; });
    t.add("frmInterface", "cmdClearList")
        .does("empties the list")
        .holds([] { return control<forms::ListBox>("frmInterface", "lstInterface").ListCount() == 0; });
    t.add("frmInterface", "mnuClose").does("closes the window").hides_window("frmInterface");

    // ---- Module status window ---------------------------------------------------------------------
    t.add("frmConfig", "mnuStatus")
        .does("the module status window with its reading timer on")
        .shows("frmStatus")
        .holds([] { return control<forms::Timer>("frmStatus", "tmrUpdateReading").Enabled(); })
        .then([](Program&) { close_window(window("frmStatus")); });
}

}  // namespace sweep
