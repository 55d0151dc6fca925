#pragma once
// The configuration window as start-up leaves it, for the tests: built offscreen by the start-up's
// own Build_Config_Window (config_window/frmConfig_lifecycle.h), then, when asked, a language and
// a shown record. It adds nothing to start-up and registers no port (the test program's main
// does that once).
#include "config/config_image.h"

#include <optional>

class frmConfig;

struct Startup_Window_Options {
    // The screen's height in twips, as the set-up reads it.
    double screen_height = 20000;
    // The standard screen set up (false: the factory's first places stay).
    bool standard_screen = true;
    // Built with no module connected, as at start-up (the tab analysis would otherwise hand
    // the line to the module status loop); the connection state is put back afterwards.
    bool built_disconnected = true;
    // The language selected (1 French, 0 English) and the unit menu checked for the units set.
    std::optional<int> language;
    // The record shown on relay 1, and the view menu's caption set, as start-up ends.
    std::optional<Config_Record> shown;
};

// The window (loaded if it was not), set up as above. A window already built by an earlier call
// is to be released first.
frmConfig& Startup_Window(const Startup_Window_Options& options = {});

// Releases the window, its run-time controls and the processes that work on it, and the RF
// window. Their widgets are deleted later (Flush_Released_Widgets): the RF panel keeps its
// controls for the test's run, so a test that builds a second window must not flush in between.
void Release_Startup_Window();
// Runs the deferred deletions of released widgets.
void Flush_Released_Widgets();
