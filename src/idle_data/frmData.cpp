/*
 * Builds the idle data window and passes its events to DataProcess(), which does the reading,
 * exporting and plotting and answers most calls with a status code that show_status turns into a
 * message. The handlers that start work first ask busy_program and return early while it says so.
 * Opened_Idle_File carries the path chosen in the menu over to a later export. A running
 * acquisition blocks closing in Form_QueryUnload; once the window does unload, Form_Unload brings
 * back the configuration window and takes down the chart window before the objects behind it.
 */
#include "idle_data/frmData.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/clsProcessChart.h"
#include "idle_data/frmChart.h"
#include "idle_data/idle_texts.h"
#include "platform/paths.h"
#include "config/rf_globals.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"

#include <QDir>

using namespace forms;

frmData& frmData_() { return forms::instance<frmData>(); }

frmData::frmData() : Form("frmData") {}

void frmData::Form_Design() {
    // A fixed border without minimise or maximise buttons: the user cannot resize the window, and
    // no resize handler here lays the controls out again.
    setBorderStyle(1);
    setMinButton(false);
    setMaxButton(false);
    setCaption(QStringLiteral("Information sur le temps de Ralenti"));
    // Sized here, placed when shown: centred on the configuration window that opens it.
    setWidth(10200);
    setHeight(7200);

    mnuIdleFile.create().setCaption(QStringLiteral("Fichier"));
    mnuIdleOpen.create(mnuIdleFile).setCaption(QStringLiteral("Ouvrir"));
    mnuFileExport.create(mnuIdleFile).setCaption(QStringLiteral("Exporter"));
    mnuIdleSave.create(mnuIdleFile).setCaption(QStringLiteral("Sauvegarder"));
    mnuIdleSave->setVisible(false);
    mnuIdleSave->setEnabled(false);
    mnuIdleEdit.create().setCaption(QStringLiteral("Édition"));
    mnuEditUndo.create(mnuIdleEdit).setCaption(QStringLiteral("Annuler"));
    mnuDelRow.create(mnuIdleEdit).setCaption(QStringLiteral("Supprimer la ligne"));
    mnuIdleEdit->setVisible(false);
    mnuIdleEdit->setEnabled(false);
    mnuIdleQuit.create().setCaption(QStringLiteral("Quitter"));

    cmdAction.create(0).Move(240, 108, 975, 375);
    cmdAction(0).setCaption(QStringLiteral("Acquérir"));
    cmdAction(0).setToolTipText(QStringLiteral("Acquérir des temps de ralentit"));
    cmdAction.create(1).Move(1200, 108, 975, 375);
    cmdAction(1).setCaption(QStringLiteral("Exporter"));
    cmdAction(1).setToolTipText(QStringLiteral("Exporter dans un fichier texte"));
    chkPlotChart.create().Move(2280, 180, 1150, 255);  // 1150: "Graphique" whole beside its box
    chkPlotChart->setCaption(QStringLiteral("Graphique"));

    auto title = [](Label& l, const QString& caption, double left, double top, double width) {
        l.Move(left, top, width, 252);
        l.setCaption(caption);
        l.setAlignment(1);  // right
    };
    auto value = [](Label& l, double left, double top, double width) {
        l.Move(left, top, width, 252);
        l.setBorderStyle(1);
        l.setBackColor(vbWindowBackground);
        l.setAlignment(2);  // centre
    };
    // Right alignment sets the caption against its box: this title ends at 3432 + 1200 = 4632, 48
    // twips before the box at 4680.
    title(lblVehName.create(), QStringLiteral("VÉHICULE"), 3432, 216, 1200);
    value(lblVehicle.create(), 4680, 180, 1332);
    title(lblInstDateTitle.create(), QStringLiteral("Installation"), 6000, 216, 900);
    value(lblInstDate.create(), 6960, 180, 1572);
    // The installation date and time ("2019-04-12 08:30:00") in a slightly smaller font: the
    // box cannot grow without running into the version title.
    lblInstDate->setFontSize(7.5);
    // The date box ends at 6960 + 1572 = 8532, which leaves 108 twips before this title.
    title(lblVersionTitle.create(), QStringLiteral("Ver."), 8640, 216, 420);
    value(lblVersion.create(), 9096, 168, 492);

    // The grids with their design rows and columns (the page set-up sizes them again).
    auto grid = [](Grid& g, int rows, int cols) {
        g.setRows(rows);
        g.setCols(cols);
        g.setFixedCols(0);
        g.setFontBold(false);  // cells are plain; the page set-up makes the headings bold
    };
    grid(msgIdleData.create(), 32767, 7);
    msgIdleData->Move(200, 700, 9500, 4000);
    grid(msgTotalIdle.create(), 2, 6);
    msgTotalIdle->Move(200, 4750, 9250, 480);
    // The totals grids: 7.5 points, so that the English counter format "DDD:HH:MM:SS" fits the
    // 1300 twips of a column (the columns stay under the idle grid's).
    msgTotalIdle->setFontSize(7.5);
    grid(msgShowDetails.create(), 32767, 7);
    msgShowDetails->Move(200, 5500, 9500, 2400);
    grid(msgIdleOneTotal.create(), 2, 6);
    msgIdleOneTotal->Move(200, 8000, 9250, 480);
    msgIdleOneTotal->setFontSize(7.5);

    fraShowDetails.create().Move(200, 5500, 9500, 735);
    fraShowDetails->setCaption(QStringLiteral("Affichage avec détails"));
    const char* modes[] = {"Normal", "Total", "Avec délai", "Arrêt", "En marche"};
    for (int i = 0; i <= 4; ++i) {
        OptionButton& o = optIdleMode.create(i, fraShowDetails);
        // Options stand 1700 twips apart: the fifth starts at 120 + 1700 * 4 = 6920 and ends at
        // 8420, inside the frame's 9500.
        o.Move(120 + 1700 * i, 300, 1500, 255);
        o.setCaption(QString::fromUtf8(modes[i]));
    }
    // The plot controls from here on start at 9900 and run past the design width of 10200, so they
    // show whole only in a wider window.
    fraPlotOptions.create().Move(9900, 700, 5600, 735);
    chkPlotAll.create(fraPlotOptions).Move(120, 300, 2800, 255);
    chkPlotAll->setCaption(QStringLiteral("Afficher tous les graphiques"));
    chkPlotOtherPage.create(fraPlotOptions).Move(3000, 300, 2560, 255);
    chkPlotOtherPage->setCaption(QStringLiteral("Afficher dans une autre page"));
    fraTimeUnit.create().Move(9900, 1600, 6855, 735);
    fraTimeUnit->setCaption(QStringLiteral("Unité de temps"));
    const char* units[] = {"Jours", "Heures", "Minutes", "Secondes"};
    for (int i = 0; i <= 3; ++i) {
        OptionButton& o = optTimeUnit.create(i, fraTimeUnit);
        // The fourth unit starts at 120 + 1700 * 3 = 5220 and ends at 6720, inside the frame's
        // 6855.
        o.Move(120 + 1700 * i, 300, 1500, 255);
        o.setCaption(QString::fromUtf8(units[i]));
    }
    chIdleTime.create().Move(9900, 2500, 8000, 6000);

    staIdleFileName.create();
    staIdleFileName->setStyle(1);
    dlgIdleFile.create();

    mnuIdleOpen->Click = [this] { mnuIdleOpen_Click(); };
    mnuFileExport->Click = [this] { mnuFileExport_Click(); };
    mnuIdleQuit->Click = [this] { mnuIdleQuit_Click(); };
    // Both buttons share one handler, which tells them apart by the index passed in.
    cmdAction(0).Click = [this](int Index) { cmdAction_Click(Index); };
    cmdAction(1).Click = [this](int Index) { cmdAction_Click(Index); };
    chkPlotChart->Click = [this] { chkPlotChart_Click(); };
    chkPlotAll->Click = [this] { chkPlotAll_Click(); };
    chkPlotOtherPage->Click = [this] { chkPlotOtherPage_Click(); };
    for (int i = 0; i <= 4; ++i) optIdleMode(i).Click = [this](int Index) { optIdleMode_Click(Index); };
    for (int i = 0; i <= 3; ++i) optTimeUnit(i).Click = [this](int Index) { optTimeUnit_Click(Index); };
}

void frmData::Form_Load() { Opened_Idle_File.clear(); }

// The captions are taken again at each activation, so a language changed while another window was
// in front shows when this one comes back.
void frmData::Form_Activate() {
    Show_Info_Labels();
    Update_Controls_of_frmData_Captions();
}

void frmData::Update_Controls_of_frmData_Captions() {
    const idle_texts::Data_Window_Captions c = idle_texts::Data_Captions();
    mnuIdleFile->setCaption(c.File_Menu);
    mnuIdleOpen->setCaption(c.Open);
    mnuFileExport->setCaption(c.Export_Menu);
    mnuIdleQuit->setCaption(c.Quit);
    setCaption(c.Title);
    cmdAction(0).setCaption(c.Actions[0]);
    cmdAction(1).setCaption(c.Actions[1]);
    chkPlotChart->setCaption(c.Plot_Chart);
    lblVehName->setCaption(c.Vehicle);
    fraShowDetails->setCaption(c.Show_Details);
    for (int i = 0; i <= 4; ++i) optIdleMode(i).setCaption(c.Idle_Modes[i]);
    fraTimeUnit->setCaption(c.Time_Unit);
    for (int i = 0; i <= 3; ++i) optTimeUnit(i).setCaption(c.Time_Units[i]);
    chkPlotAll->setCaption(c.Plot_All);
    chkPlotOtherPage->setCaption(c.Plot_Other_Page);
}

void frmData::Form_QueryUnload(int& Cancel, int) {
    // The window stays while an acquisition talks to the module: closing it now would pull the
    // page away from under the reading.
    if (DataProcess_Exists() && DataProcess().Busy()) Cancel = 1;
}

// Unless the whole program is closing, the configuration window is shown again here, since it was
// hidden while this window was open.
void frmData::Form_Unload(int&) {
    if (Program_State.Closing == vb::False) {
        if (Program_State.Connected != vb::False && Program_State.Commands_Were_Enabled != vb::False) {
            // The note is cleared before the commands are enabled, so it serves once: a later
            // unload does not enable them again on the strength of the same note.
            Program_State.Commands_Were_Enabled = vb::False;
            modKestrelOn::Enable_Commands(vb::True);
        }
        Config_Window().Show();
    }
    // The chart window draws from this window's grid: it goes with it.
    if (forms::instance_exists<frmChart>() && frmChart_().is_loaded()) frmChart_().Unload();
    // Released only after the chart window is gone, because that window's resize and option
    // handlers call ProcessChart().
    Release_ProcessChart();
    Release_DataProcess();
}

bool frmData::busy_program() {
    // Comparing with vb::False counts any other value as set, and either flag alone is enough to
    // hold the handlers back.
    return Program_State.Initialising != vb::False || Program_State.Language_Changing != vb::False;
}

void frmData::show_status(int n) {
    // An operation that the exit cut off (it ran beneath the exit, which closed the port and
    // unloads this window) says nothing: the program is ending.
    if (Program_State.Closing != vb::False) return;
    // This message goes through DataProcess() while that object exists; otherwise the general path
    // below shows it. Only the general path stores the user's answer in Message_Status.Answer.
    if (n == modDataProcess::Invalid_File_Message && DataProcess_Exists()) {
        (void)DataProcess().Show_Status(static_cast<int16_t>(n));  // it names the file refused
        return;
    }
    Message_Status.Answer = modErrInfo::Show_Message(n);
}

void frmData::Show_Info_Labels() {
    for (Label* l : {&lblInstDate.get(), &lblVersion.get(), &lblInstDateTitle.get(), &lblVersionTitle.get()})
        l->setVisible(true);
}

// All modes share one dialog control, so each call sets the folder and filter afresh and clears
// the file name left by the previous choice. An empty result covers both ways of giving up: the
// dialog returning false and, with CancelError on, the dialog throwing.
QString frmData::Select_Idle_File(int mode) {
    CommonDialog& dlg = dlgIdleFile;
    const QString idl_filter = QStringLiteral("All Files (*.*)|*.*|Fichier de configuration (*.idl)|*.idl");
    dlg.setCancelError(true);
    // The second filter entry is preselected: "*.txt" in mode 0 and "*.idl" in the others. The
    // first entry lists all files.
    dlg.setFilterIndex(2);
    dlg.setFileName(QString());
    bool save = true;
    switch (mode) {
    case 0:
        dlg.setInitDir(paths::sub_folder(QStringLiteral("ExportData")));
        dlg.setFilter(QStringLiteral("All Files (*.*)|*.*|Fichier de configuration (*.txt)|*.txt"));
        break;
    case 1:
        // Opening differs from saving only in this flag, so the case falls through to share the
        // folder and filter of the default.
        save = false;
        [[fallthrough]];
    default:
        // A Data_Folder that is set takes precedence over the "Data" sub-folder.
        dlg.setInitDir(Data_Folder.isEmpty() ? paths::sub_folder(QStringLiteral("Data")) : Data_Folder);
        dlg.setFilter(idl_filter);
        break;
    }
    try {
        if (save ? !dlg.ShowSave() : !dlg.ShowOpen()) return {};
    } catch (const vb::VbError&) {
        return {};  // cancelled
    }
    return vb::Trim(dlg.FileName());
}

// The remembered path is cleared before the dialog and kept only when the file opens with a code
// of 0 or less. A cancelled dialog is not caught here: its empty path goes to Open_Idle_Data_File
// like any other. After a refused file the path stays empty, so a following export is not given
// the file that was open before.
void frmData::mnuIdleOpen_Click() {
    if (busy_program()) return;
    Opened_Idle_File.clear();
    const QString path = Select_Idle_File(1);
    const int16_t code = DataProcess().Open_Idle_Data_File(path, false);
    if (code <= 0)
        Opened_Idle_File = path;
    else
        show_status(code);
    // A file dialog can move the process's current folder, against which relative paths are
    // resolved, so it is set back whether or not the file opened.
    QDir::setCurrent(paths::app_folder());
}

// The export needs Excel; without it no file is handed over and message 126 is shown instead. An
// empty Opened_Idle_File is passed on as it is.
void frmData::mnuFileExport_Click() {
    if (busy_program()) return;
    if (Program_State.Excel_Available != vb::False)
        DataProcess().Process_Idle_File_Export(Opened_Idle_File);
    else
        show_status(126);
}

void frmData::mnuIdleQuit_Click() { Unload(); }

// Runs one command with its own button disabled, so that a second click cannot start it again
// while it works. The acquisition also disables the module commands for its duration.
void frmData::cmdAction_Click(int Index) {
    if (busy_program()) return;
    // The button and the module commands come back however the command ends, an error thrown
    // on the way included; not once the exit ran beneath: nothing is left to give back then.
    struct Given_Back {
        frmData& w;
        int index;
        ~Given_Back() {
            if (Program_State.Closing != vb::False) return;
            // An exception leaving a destructor would end the program, so errors met while giving
            // the controls back stop here.
            try {
                // The window may have been unloaded while the command ran; its button is touched
                // only if it is still there.
                if (w.is_loaded()) w.cmdAction(index).setEnabled(true);
                modKestrelOn::Enable_Commands(vb::True);
            } catch (...) {
            }
        }
    } given_back{*this, Index};
    // Disabled only once given_back exists, so every way out from here on, a throw included, runs
    // its destructor.
    cmdAction(Index).setEnabled(false);
    if (Index == 0) {
        modKestrelOn::Enable_Commands(vb::False);
        const int16_t status = DataProcess().Idle_Data_Acquisition();
        // Any status but 0 is shown, negative ones included, whereas the plotting handlers below
        // stay silent on negative results.
        if (status != 0) show_status(status);
    } else {
        // The button goes through the menu's handler, so both export the same file and share the
        // Excel check.
        mnuFileExport_Click();
    }
}

void frmData::chkPlotChart_Click() {
    if (busy_program()) return;
    const int16_t r = DataProcess().Plot_Idle_Data();
    if (r > 0) show_status(r);
}

void frmData::chkPlotAll_Click() {
    if (busy_program()) return;
    const int16_t r = DataProcess().Plot_All_Idle_Times();
    // A result of 1 brings no message here, unlike in the other plotting handlers: 1 stays silent
    // and 2 is shown.
    if (r > 1) show_status(r);
}

void frmData::chkPlotOtherPage_Click() {
    if (busy_program()) return;
    const int16_t r = Setup_Plot_for_Details_Show();
    if (r > 0) show_status(r);
}

int16_t frmData::Setup_Plot_for_Details_Show() {
    if (chkPlotOtherPage->Value() == 0) {
        // Unticking hides the chart window and leaves it loaded. The instance is looked for first
        // because frmChart_() would otherwise be called just to hide a window that was never
        // opened.
        if (forms::instance_exists<frmChart>() && frmChart_().is_loaded()) frmChart_().Hide();
        return 0;
    }
    const Chart_Settings settings = DataProcess().Get_Plot_Settings();
    // The chart window draws from this window's grid while this window is loaded, and closing it
    // unticks the box.
    frmChart_().Show_Details(
        [] { return forms::instance_exists<frmData>() && frmData_().is_loaded() ? &frmData_().msgIdleData.get() : nullptr; },
        settings, *this, [] {
            // Called from the chart window's Form_QueryUnload. It looks this window up again
            // instead of holding a pointer to it, and leaves the box alone while this window is
            // itself unloading, which is when Form_Unload closes the chart window. The last test
            // skips a box that is already unticked.
            if (forms::instance_exists<frmData>() && frmData_().is_loaded() && !frmData_().is_unloading() &&
                frmData_().chkPlotOtherPage->Value() != 0)
                frmData_().chkPlotOtherPage->setValue(0);
        });
    return 0;
}

void frmData::optIdleMode_Click(int Index) {
    if (busy_program()) return;
    const int16_t r = DataProcess().Update_Show_Detais_Idle_Time(static_cast<int16_t>(Index));
    if (r > 0) show_status(r);
}

void frmData::optTimeUnit_Click(int Index) {
    if (busy_program()) return;
    (void)DataProcess().Update_Plot_Time_Unit(static_cast<int16_t>(Index));
}
