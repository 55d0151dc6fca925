#pragma once
// The program's start-up state: the flags and paths the start-up sets, the edition options and
// the lists of bound controls. The start-up itself (apps/modKestrelOn_startup.cpp) brings every
// subsystem into its initial state in a fixed order and traces each stage to the trace file; the
// RF edition ends with the automatic connection, the RF start checks and the RF display as main
// window, the quick and standard editions show the configuration window at the screen's top left:
//
//     Register_Program_Ports();
//     try {
//         modKestrelOn::Run_Startup();
//     } catch (const modKestrelOn::Program_End& end) {
//         return end.Exit_Code;            // another copy runs, or the user refused to go on
//     }
#include "platform/runtime/vb.h"

#include <QString>
#include <functional>
#include <vector>

namespace forms {
class Control;
}

// Globals set by start-up.
extern QString App_Folder;                  // the program's folder
extern vb::Boolean Exit_Armed;              // the first close request runs the exit sequence
extern vb::Boolean Startup_Completed;       // True once the whole start-up has run
extern vb::Boolean RF_Display_Activated;
extern vb::Boolean App_Panel_Mode;
extern vb::Boolean Config_Window_Loaded;    // set by the configuration window's Load event
extern QString Port_Reassign_Tool_Path;     // the port renumbering tool

namespace modKestrelOn {

// Thrown out of the start-up when the program must end at once, before any exit sequence:
// another copy runs (message 130), the client code prompt was cancelled, or a main window was
// closed while the wake-up scan was being started.
struct Program_End {
    int Exit_Code = 0;
};

// Edition hook at the start of the start-up: the quick edition clears Program_State.Compact_View.
void Init_Edition_Options();
// Whether a workbook writer is available, with its version text (empty when not).
bool Get_Excel_Version(QString& version);

// The run-time controls whose events the configuration window handles, in binding order, with
// the events it takes from each ("Change KeyUp", "Click", "" for none).
struct Bound_Control {
    QString Name;
    forms::Control* Control = nullptr;
    QString Events;
};
// Filled by the window's start-up; read by the window's logic.
std::vector<Bound_Control>& Bound_Form_Controls();
std::vector<Bound_Control>& Bound_RF_Panel_Controls();

}  // namespace modKestrelOn
