/*
 * Builds the default table of replaceable functions and hands out one shared copy that callers may
 * change. A reset assigns a whole new default table, so replacements made before it must be
 * registered again.
 */
#include "server/server_hooks.h"

#include "idle_data/modDataProcess.h"
#include "platform/globals.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/frmRFShow.h"
#include "rf/modRFProcess_files.h"
#include "rf/modRFShow.h"

namespace {

// The idle file's own type test; a file that fails it (missing, header only, damaged) is type 0.
int default_idle_file_type(const QString& path) {
    int16_t error = 0;
    const uint8_t type = modDataProcess::Idle_File_Type(path, error);
    // An error overrides whatever type came back with it.
    return error == 0 ? type : 0;
}

Server_Hooks defaults() {
    Server_Hooks h;
    h.Resume_Wakeup_Scan = [] { modRFShow::Resume_Wakeup_Scan(); };
    h.Update_NetLogin_Status = [](bool logged_in) {
        // With the display not loaded the state is dropped, not kept for later.
        if (forms::instance_exists<frmRFShow>() && frmRFShow_().is_loaded())
            frmRFShow_().Update_NetLogin_Status(logged_in ? vb::True : vb::False);
    };
    h.Idle_File_Type = default_idle_file_type;
    h.Compile_Idle_Files = [](const QString& files, int count) {
        // The count is narrowed to 16 bits, so it must not exceed 32767.
        return static_cast<int>(modRFProcess::Compile_Idle_Files(files, static_cast<int16_t>(count)));
    };
    h.Activating_RF_Wakeup_Scan = [] { RFPanel::Activating_RF_Wakeup_Scan(); };
    return h;
}

Server_Hooks& hooks() {
    static Server_Hooks h = defaults();
    return h;
}

const GlobalReset reset_hooks([] { hooks() = defaults(); });

}  // namespace

Server_Hooks& Server_Hook() { return hooks(); }
