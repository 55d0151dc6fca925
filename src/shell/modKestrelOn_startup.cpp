#include "shell/modKestrelOn_startup.h"

#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "link/modCommunication.h"
#include "platform/globals.h"
#include "shell/clsTools.h"

#include <xlsxwriter.h>

QString App_Folder;
vb::Boolean Exit_Armed = vb::False;
vb::Boolean Startup_Completed = vb::False;
vb::Boolean RF_Display_Activated = vb::False;
vb::Boolean App_Panel_Mode = vb::False;
vb::Boolean Config_Window_Loaded = vb::False;
QString Port_Reassign_Tool_Path;

namespace {

std::vector<modKestrelOn::Bound_Control> g_form_bindings;
std::vector<modKestrelOn::Bound_Control> g_rf_bindings;

const GlobalReset reset_startup([] {
    App_Folder.clear();
    Exit_Armed = Startup_Completed = RF_Display_Activated = App_Panel_Mode = vb::False;
    Config_Window_Loaded = vb::False;
    Port_Reassign_Tool_Path.clear();
    g_form_bindings.clear();
    g_rf_bindings.clear();
});

}  // namespace

namespace modKestrelOn {

void Bind_Life_Cycle_Events() {
    frmConfig::Life_Cycle_Hooks& hooks = frmConfig::Hooks();
    hooks.Initialize = [](frmConfig& f) { f.Initialize_Event(); };
    hooks.Load = [](frmConfig& f) { f.Load_Event(); };
    hooks.GotFocus = [](frmConfig& f) { f.GotFocus_Event(); };
    hooks.QueryUnload = [](frmConfig& f, int& Cancel, int UnloadMode) { f.QueryUnload_Event(Cancel, UnloadMode); };
    hooks.Unload = [](frmConfig& f, int& Cancel) { f.Unload_Event(Cancel); };
}

void Add_App_Download_Button() {
    Interface_Listing_Active = vb::False;
    Interface_Window_Open = vb::False;
    Config_Window_Loaded = vb::False;
    Comm_Interface_Window_Open = vb::False;
    frmConfig& form = frmConfig_();
    forms::CommandButton& first = form.cmdAPPUpload(0);
    forms::CommandButton& second = form.cmdAPPUpload.exists(1) ? form.cmdAPPUpload(1) : form.cmdAPPUpload.Load(1);
    second.setVisible(true);
    second.setEnabled(true);
    second.setCaption(QStringLiteral("--> ORDI"));
    Tools().PlaceHorizontal(first, second, 200);
}

void Init_Edition_Options() {
    if (edition().Charger_Preset) Program_State.Compact_View = vb::False;
}

bool Get_Excel_Version(QString& version) {
    version = QString::fromLatin1(lxw_version());
    return !version.isEmpty();
}

std::vector<Bound_Control>& Bound_Form_Controls() { return g_form_bindings; }
std::vector<Bound_Control>& Bound_RF_Panel_Controls() { return g_rf_bindings; }

}  // namespace modKestrelOn
