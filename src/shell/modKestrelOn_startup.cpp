/*
 * Holds the start-up flags, paths and bound-control lists as globals that one reset hook returns
 * to their initial values, and answers the edition and workbook-writer questions.
 */
#include "shell/modKestrelOn_startup.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "platform/globals.h"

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
    // Drops only the list entries; the controls they point to are not deleted here.
    g_form_bindings.clear();
    g_rf_bindings.clear();
});

}  // namespace

namespace modKestrelOn {

void Init_Edition_Options() {
    if (edition().Charger_Preset) Program_State.Compact_View = vb::False;
}

bool Get_Excel_Version(QString& version) {
    // This is the version of the linked libxlsxwriter, so no installed spreadsheet program is
    // looked for.
    version = QString::fromLatin1(lxw_version());
    return !version.isEmpty();
}

std::vector<Bound_Control>& Bound_Form_Controls() { return g_form_bindings; }
std::vector<Bound_Control>& Bound_RF_Panel_Controls() { return g_rf_bindings; }

}  // namespace modKestrelOn
