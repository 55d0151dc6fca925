#pragma once
// The program states the RF display's handlers look at before they act (frmRFShow*.cpp).
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "editions/edition.h"
#include "idle_data/clsProcessNewExcel.h"
#include "platform/runtime/vb.h"
#include "shell/modErrInfo.h"

namespace rfshow_state {

inline bool initialising() { return Program_State.Initialising != vb::False; }
inline bool connected() { return Program_State.Connected != vb::False; }
inline bool files_updating() { return RF_Files_Updating != vb::False; }
inline bool rf_edition() { return edition().RF_Display; }
inline bool visualisation() { return Network_Folder.Enabled != vb::False; }

// A command's result shown to the user: nothing for 0, nor for a workbook that could not be saved
// (its own box has said so).
inline void show_message(int number) {
    if (number > 0 && number != clsProcessNewExcel::Status_Save_Failed) Message_Status.Answer = modErrInfo::Show_Message(number);
}

}  // namespace rfshow_state
