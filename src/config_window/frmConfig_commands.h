#pragma once
// Shared pieces of the configuration window's commands (frmConfig_commands*.cpp): the tab to
// block routine table of the tab change test and the per-tab transfers, the messages of an upload
// the module did not take whole, the vehicle number check
// applied before a vehicle number becomes part of a file name, and the end of the program after
// an exit that ran inside the connect command's status poll.
#include "config/config_image.h"
#include "link/transfer_result.h"
#include "shell/modErrInfo.h"

#include <QString>
#include <functional>

namespace frmConfig_commands {

// Tabs of tabConfig by index (the quick and standard editions remove the last ones; the others
// keep their index).
enum Config_Tab : int { Tab_General = 1, Tab_Idle = 2, Tab_Start = 3, Tab_Auxiliary = 4, Tab_Multiplex = 5, Tab_Wireless = 6 };

// The routines of one tab. `collect` reads the tab for the change test into `into` (the idle tab:
// the selected relay's record into its relay, or into all four when "ALL" is selected);
// `changed` compares that with the stored record; `keep` copies the tab's block from one record
// to another; `restore` shows the stored block again; `download` reads the block from the module
// into `into`; `show` shows it after a download; `upload_collect` reads the tab for an upload
// (the idle tab: all four relays); `upload` sends the block to the module and hands back what
// the transfer did.
struct Tab_Routines {
    std::function<void(Config_Record& into)> collect;
    std::function<bool(const Config_Record& fresh, const Config_Record& stored)> changed;
    std::function<void(Config_Record& to, const Config_Record& from)> keep;
    std::function<void(const Config_Record& stored)> restore;
    std::function<void(Config_Record& into)> download;
    std::function<void(const Config_Record& from)> show;
    std::function<void(Config_Record& into)> upload_collect;
    std::function<Transfer_Result(const Config_Record& from)> upload;
};

// The routines of tab 1..5; nullptr for the wireless tab and any other value (no block).
const Tab_Routines* Routines_Of_Tab(int tab);

// The relay list entry of the idle tab (0..3 a relay, 4 "ALL") and the relay it stands for in
// the change test (the entry Mod 4: "ALL" compares with relay 1).
int Idle_Relay_Entry();
inline int Idle_Test_Relay(int entry) { return entry % 4; }

// Ends the program after the exit sequence ran inside the connect command (its question or its
// download); replaceable by tests, the default asks the application's event loop to end.
std::function<void()>& Program_Ender();

// The configuration in use is no longer the one read from the connected module (a new one, or
// one opened from a file): the next upload says so first (message 146).
void Configuration_Not_Read_From_Module();

// ---- An upload the module did not take whole (nothing while the program closes) ----------------
// The set commands it refused, known in step: message 140 names them (the module keeps its own
// values). True when they were the upload's only failures (nothing else to report).
bool Report_Refusals(const Transfer_Result& r);
// A whole-image upload: its refusals, else what the module received and what it did not (134,
// 139 cut off, 145 out of step).
void Report_Upload_Failure(const Transfer_Result& r);
// A tab's upload (its refusals told first by the caller): stopped on the way, what of the tab the
// module received (139, 145); any other failure, the communication message (19).
void Report_Tab_Upload_Failure(const Transfer_Result& r, int tab);

// Shows message `number`; its answer is kept in Message_Status.Answer and returned.
inline int ask(int number) {
    Message_Status.Answer = modErrInfo::Show_Message(number);
    return Message_Status.Answer;
}

}  // namespace frmConfig_commands
