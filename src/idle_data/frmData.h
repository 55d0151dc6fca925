#pragma once
// The idle data window: the idle data file of the connected module (or any idle file the user
// opens) as a grid of readings with its totals, and a chart. "Acquérir" reads the module's five
// idle counters into the vehicle's idle file, "Exporter" hands the file to the workbook report.
// Its logic lives in clsDataProcess (DataProcess()); the window holds the controls and the
// event handlers. Opened from the configuration window's "Analyse IDLE" command
// (Analyse_Idle_Menu_Click, config_window/frmConfig_menus.h), which hides the configuration
// window while it is shown.
#include <QWidget>  // the forms headers use QWidget as a complete type
#include "platform/forms/chart.h"
#include "platform/forms/forms.h"

class frmData : public forms::Form {
public:
    frmData();

    FORM_CONTROL(MenuItem, mnuIdleFile);
    FORM_CONTROL(MenuItem, mnuIdleOpen);
    FORM_CONTROL(MenuItem, mnuFileExport);
    FORM_CONTROL(MenuItem, mnuIdleSave);   // hidden and disabled
    FORM_CONTROL(MenuItem, mnuIdleEdit);   // hidden and disabled
    FORM_CONTROL(MenuItem, mnuEditUndo);
    FORM_CONTROL(MenuItem, mnuDelRow);
    FORM_CONTROL(MenuItem, mnuIdleQuit);

    FORM_CONTROL_ARRAY(CommandButton, cmdAction);  // 0 "Acquérir", 1 "Exporter"
    FORM_CONTROL(CheckBox, chkPlotChart);
    FORM_CONTROL(Label, lblVehName);
    FORM_CONTROL(Label, lblVehicle);
    FORM_CONTROL(Label, lblInstDateTitle);
    FORM_CONTROL(Label, lblInstDate);
    FORM_CONTROL(Label, lblVersionTitle);
    FORM_CONTROL(Label, lblVersion);

    FORM_CONTROL(Grid, msgIdleData);      // the idle grid: one reading per row
    FORM_CONTROL(Grid, msgTotalIdle);     // its totals
    FORM_CONTROL(Grid, msgShowDetails);   // detail grid (hidden in the RF edition)
    FORM_CONTROL(Grid, msgIdleOneTotal);  // detail totals

    FORM_CONTROL(Frame, fraShowDetails);
    FORM_CONTROL_ARRAY(OptionButton, optIdleMode);  // 0 to 4
    FORM_CONTROL(Frame, fraPlotOptions);
    FORM_CONTROL(CheckBox, chkPlotAll);
    FORM_CONTROL(CheckBox, chkPlotOtherPage);
    FORM_CONTROL(Frame, fraTimeUnit);
    FORM_CONTROL_ARRAY(OptionButton, optTimeUnit);  // 0 to 3
    FORM_CONTROL(Chart, chIdleTime);

    FORM_CONTROL(StatusBar, staIdleFileName);
    FORM_CONTROL(CommonDialog, dlgIdleFile);

    // The file opened through the menu; empty while the page shows the module's own file.
    QString Opened_Idle_File;

    // Event handlers (pressing a control from code is calling its handler).
    void mnuIdleOpen_Click();
    void mnuFileExport_Click();
    void mnuIdleQuit_Click();
    void cmdAction_Click(int Index);
    void chkPlotChart_Click();
    void chkPlotAll_Click();
    void chkPlotOtherPage_Click();
    // With the "other page" box ticked: the chart window takes this window's chart settings and
    // grid, shows while that chart is on, and selects the mode and unit (which draws); closing it
    // unticks the box. Unticked: hides the chart window. Returns 0.
    int16_t Setup_Plot_for_Details_Show();
    void optIdleMode_Click(int Index);
    // The chart's time unit (the chart beside the grid is drawn in the unit chosen here).
    void optTimeUnit_Click(int Index);

    // The file dialog: mode 0 save in the export folder, 1 open in the data folder, 2 save in
    // the data folder. The chosen path trimmed, or "" when cancelled.
    QString Select_Idle_File(int mode);
    // The installation date and version labels and their titles become visible.
    void Show_Info_Labels();
    // The window's captions in the current language.
    void Update_Controls_of_frmData_Captions();

protected:
    void Form_Design() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    // Handlers return at once during start-up and while the language changes.
    static bool busy_program();
    // Shows message n and keeps the answer.
    static void show_status(int n);
};

frmData& frmData_();

