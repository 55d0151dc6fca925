#pragma once
// The configuration window's build. Creating the window (frmConfig_()) runs nothing: the
// program's start-up (apps/modKestrelOn_startup.cpp) builds it with Build_Config_Window, and so
// does the tests' support. The window's Load, GotFocus, QueryUnload and Unload events are its own
// (frmConfig.cpp): Load marks it loaded, GotFocus restricts the controls of the quick edition,
// QueryUnload runs the program's exit sequence once the start-up has armed it, and Unload unloads
// the terminal windows flagged open.
class frmConfig;

// Loads the window and makes it what the start-up shows: the idle temperature boxes, the control factory's run-time controls and
// the RF panel's, the standard screen, and the handlers of the run-time controls, listed in
// binding order (modKestrelOn::Bound_Form_Controls). With `standard_screen` false the factory's
// first places stay (the factory's own tests look at them).
frmConfig& Build_Config_Window(bool standard_screen = true);

namespace modKestrelOn {

// The second entry of the tools menu's terminal list: the communication terminal, shown and
// disabled (the start-up adds it once the window is built).
void Add_Interface_Menu_Item();
// Clears the interface window flags and loads the second application-mode button ("--> ORDI"),
// 200 twips right of the first.
void Add_App_Download_Button();
// The configuration window's Unload: the terminal windows flagged open, and the configuration
// window when flagged loaded.
void Unload_Flagged_Windows();

}  // namespace modKestrelOn
