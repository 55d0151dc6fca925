// The configuration window's module commands: connect, the whole-image download and upload, the
// firmware warning, the tab change test with its per-tab upload, and the per-tab transfer
// buttons.
//
// Every handler that talks to the module brackets its traffic with Enable_Commands(False) ...
// Enable_Commands(True), so that no second transfer starts while the window loop runs inside
// the waits. A transfer that did not complete never replaces the configuration in use: the
// image or block is stored only when every command was answered, and a failed upload leaves the
// tab marked as changed. "Déconnecter" while such a command runs stops its transfer at the next
// frame (before its first one, when the bracket is still opening) and closes the link as the
// transfer ends; the user is told that the disconnection stopped it, never that the module did
// not answer.
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_commands.h"

#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/readings_view.h"
#include "editions/edition.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "link/clsSetupComm.h"
#include "link/modKestrelOn_status.h"
#include "link/transfer_rf_port.h"
#include "rf/display/frmRFShow.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "shell/modTime.h"
#include "texts/clsLanguageProcess.h"

#include "platform/globals.h"
#include "platform/serial/serial_control.h"
#include "platform/singleton.h"
#include "config/config_window_port.h"

#include <QCoreApplication>
#include <optional>

namespace {

bool closing() { return Program_State.Closing != vb::False; }

using frmConfig_commands::ask;

// The module on which the configuration in use was last read whole (or written whole to it): the
// opening of the serial port and, over the radio, the vehicle linked (0: the module on the line);
// none when the opening is 0.
struct Module_Configuration_Link {
    uint64_t opening = 0;
    uint64_t vehicle = 0;
    bool operator==(const Module_Configuration_Link&) const = default;
};
Module_Configuration_Link read_on;
const GlobalReset reset_read_on([] { read_on = {}; });

Module_Configuration_Link link_now() {
    const bool relayed = RF_Vehicle_Link.Connected != vb::False && RF_Vehicle_Link.Relay_Count > 0;
    if (!relayed) return {SerialControl::Port_Openings(), 0};
    // (A relay the RF work did not open names no vehicle of its own.)
    const uint64_t vehicle = RFControlsSetup().Linked_Vehicle_Identity();
    return {SerialControl::Port_Openings(), vehicle != 0 ? vehicle : UINT64_MAX};
}

// The configuration in use is the connected module's: read whole from it (or written whole to it)
// since the port last opened.
void note_configuration_is_modules() { read_on = link_now(); }

// Before an upload of a configuration that was not read from the module now connected, the user
// is told it replaces the module's values (message 146): true when the upload may go on.
bool confirm_configuration_not_read() {
    if (read_on.opening != 0 && read_on == link_now()) return true;
    return ask(146) == 1;
}

clsCollectProcess& collect() { return CollectProcess(); }

// After an upload of the general block that the module did not take whole, the vehicle number
// header shows the number the module holds: the one sent when the module took it, else the one
// in use before (the tab still shows the number sent, which counts as not yet in the module).
void show_vehicle_number_held(frmConfig& f, const Transfer_Result& r) {
    f.lblVehNSerie->setCaption(r.vehicle_number_taken.value_or(Current_Config.Config.General.NSER));
}

// The tabs' controls exist (the window is loaded and its run-time controls are made). Without
// them the record last shown stands for the tabs.
bool tabs_ready() {
    return forms::instance_exists<frmConfig>() && Singleton<clsFormCtrl1>::exists() &&
           FormCtrl1().chkAntivolNoInput != nullptr;
}

// The user's "Déconnecter" closes the link: a vehicle linked through the module goes with it, the
// link stays closed until the user connects again, and the readings are greyed.
void close_link_by_user() {
    if (!Module_Connected() || closing()) return;
    SetupComm().Setup_Communication(true);
    // RF edition: a vehicle linked through the module goes with the module's link. Left open,
    // it kept the transport relaying, and the next Connect's board check went to the vehicle
    // over the radio instead of to the module on the line.
    // The relay ends at once (the panel's link closes after a wait in which the user may click
    // again).
    if (!Module_Connected() && edition().RF_Display && RF_Vehicle_Link.Connected != vb::False) {
        RF_Vehicle_Link = modRFSubs::Empty_RF_Link_State();
        RFControlsSetup().Close_RF_Communication();
    }
    // RF edition: a link the user closed here stays closed (the RF display's watchdog reconnects
    // only a link the program lost).
    if (edition().RF_Display && forms::instance_exists<frmRFShow>()) frmRFShow_().Link_Closed_By_User(!Module_Connected());
    readings_view::Show();
}

// "Déconnecter" clicked while a transfer ran closes the link as the transfer ends. The RF activity
// the transfer held off the line (the wake-up scan, an idle read, a signal poll) stops as it stops
// after a plain disconnection: there its next step finds the link closed, but an activity held
// by a transfer is not stepped while the line has no owner. Left running, it would take the line
// at the next "Connecter", ahead of the download the user asked for.
void close_link_after_transfer() {
    close_link_by_user();
    if (edition().RF_Display && !Module_Connected() && !closing() && RFControlsSetup().RF_Activity_Status())
        RFControlsSetup().Stop_Current_RF_Activity();
}

// One of this window's module commands from its bracket's opening to the end of its transfer:
// "Déconnecter" meanwhile stops the transfer (the one under way, else the one about to begin);
// asked when no transfer followed, the link closes as the command's transfer part ends.
class Module_Command {
public:
    Module_Command() { ++depth_; }
    ~Module_Command() {
        if (--depth_ > 0) return;
        try {
            if (const std::function<void()> close = DULoad().Take_Disconnect()) close();
        } catch (...) {
            // The link's release is waits and status texts; nothing of it may escape here.
        }
    }
    Module_Command(const Module_Command&) = delete;
    Module_Command& operator=(const Module_Command&) = delete;
    static bool Running() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

}  // namespace

namespace frmConfig_commands {

void Configuration_Not_Read_From_Module() { read_on = {}; }

int Idle_Relay_Entry() {
    const int entry = frmConfig_().cboDevice->ListIndex();
    return entry < 0 ? 0 : entry;
}

const Tab_Routines* Routines_Of_Tab(int tab) {
    static const Tab_Routines general{
        [](Config_Record& r) { r.General = collect().Collect_General_Block(); },
        [](const Config_Record& f, const Config_Record& s) {
            return clsCollectProcess::Compare_General_Block(f.General, s) != vb::False;
        },
        [](Config_Record& to, const Config_Record& from) { to.General = from.General; },
        [](const Config_Record& s) { collect().Show_General_Block(s.General); },
        [](Config_Record& r) { r.General = DULoad().Download_GEN_Block(); },
        [](const Config_Record& r) { collect().Show_General_Block(r.General); },
        [](Config_Record& r) { r.General = collect().Collect_General_Block(); },
        [](const Config_Record& r) { return DULoad().Upload_GEN_Block(r.General); },
    };
    static const Tab_Routines idle{
        [](Config_Record& r) {
            const int entry = Idle_Relay_Entry();
            const Idle_Block b = collect().Get_Selected_Relay_Idle_Record();
            if (entry >= 4) r.Idle.fill(b);
            else r.Idle[static_cast<size_t>(Idle_Test_Relay(entry))] = b;
        },
        [](const Config_Record& f, const Config_Record& s) {
            const int relay = Idle_Test_Relay(Idle_Relay_Entry());
            return clsCollectProcess::Compare_Idle_Block(f.Idle[static_cast<size_t>(relay)], s, relay) != vb::False;
        },
        [](Config_Record& to, const Config_Record& from) { to.Idle = from.Idle; },
        [](const Config_Record& s) {
            const int entry = Idle_Relay_Entry();
            // "ALL" wrote the edit into every relay's record: all four go back.
            if (entry >= 4) collect().Show_All_Relays_Idle_Config(s.Idle);
            else collect().Set_Selected_Relay_Idle_Record(s.Idle[static_cast<size_t>(Idle_Test_Relay(entry))]);
        },
        [](Config_Record& r) { r.Idle = DULoad().Download_All_ID_Blocks(); },
        [](const Config_Record& r) { collect().Show_All_Relays_Idle_Config(r.Idle); },
        [](Config_Record& r) { r.Idle = collect().Collect_All_Relays_Idle_Config(); },
        [](const Config_Record& r) { return DULoad().Upload_All_ID_Blocks(r.Idle); },
    };
    static const Tab_Routines start{
        [](Config_Record& r) { r.Start = collect().Collect_Start_Block(); },
        [](const Config_Record& f, const Config_Record& s) {
            return clsCollectProcess::Compare_Start_Block(f.Start, s) != vb::False;
        },
        [](Config_Record& to, const Config_Record& from) { to.Start = from.Start; },
        [](const Config_Record& s) { collect().Show_Start_Block(s.Start); },
        [](Config_Record& r) { r.Start = DULoad().Download_STA_Block(); },
        [](const Config_Record& r) { collect().Show_Start_Block(r.Start); },
        [](Config_Record& r) { r.Start = collect().Collect_Start_Block(); },
        [](const Config_Record& r) { return DULoad().Upload_STA_Block(r.Start); },
    };
    static const Tab_Routines auxiliary{
        [](Config_Record& r) { r.Auxiliary = collect().Collect_Auxiliary_Block(); },
        [](const Config_Record& f, const Config_Record& s) {
            return clsCollectProcess::Compare_Auxiliary_Block(f.Auxiliary, s) != vb::False;
        },
        [](Config_Record& to, const Config_Record& from) { to.Auxiliary = from.Auxiliary; },
        [](const Config_Record& s) { collect().Show_Auxiliary_Block(s.Auxiliary); },
        [](Config_Record& r) { r.Auxiliary = DULoad().Download_AUX_Block(); },
        [](const Config_Record& r) { collect().Show_Auxiliary_Block(r.Auxiliary); },
        [](Config_Record& r) { r.Auxiliary = collect().Collect_Auxiliary_Block(); },
        [](const Config_Record& r) { return DULoad().Upload_AUX_Block(r.Auxiliary); },
    };
    static const Tab_Routines multiplex{
        [](Config_Record& r) { r.Multiplex = collect().Collect_Multiplex_Block(); },
        [](const Config_Record& f, const Config_Record& s) {
            return clsCollectProcess::Compare_Multiplex_Block(f.Multiplex, s) != vb::False;
        },
        [](Config_Record& to, const Config_Record& from) { to.Multiplex = from.Multiplex; },
        [](const Config_Record& s) { collect().Show_Multiplex_Block(s.Multiplex); },
        [](Config_Record& r) { r.Multiplex = DULoad().Download_MTP_Block(); },
        [](const Config_Record& r) { collect().Show_Multiplex_Block(r.Multiplex); },
        [](Config_Record& r) { r.Multiplex = collect().Collect_Multiplex_Block(); },
        [](const Config_Record& r) { return DULoad().Upload_MTP_Block(r.Multiplex); },
    };
    switch (tab) {
    case Tab_General: return &general;
    case Tab_Idle: return &idle;
    case Tab_Start: return &start;
    case Tab_Auxiliary: return &auxiliary;
    case Tab_Multiplex: return &multiplex;
    default: return nullptr;
    }
}

std::function<void()>& Program_Ender() {
    static std::function<void()> ender = [] { QCoreApplication::exit(0); };
    return ender;
}

}  // namespace frmConfig_commands

namespace {

// A downloaded image shown: the installation date, the five tabs, the hardware version and, while
// it is open, the RF address window.
void show_downloaded_image(frmConfig& f, const Config_Image& image) {
    vb::Trap([&] {
        f.lblInstallDate->setCaption(image.Calibration.INDA.Install_Date);
        f.lblInstallTime->setCaption(image.Calibration.INDA.Install_Time);
        CollectProcess().Show_Configuration(image.Config);
        CollectProcess().set_Hardware_Version_Input(image.Hardware.HVER);
        if (Program_State.RF_Address_Window_Open != vb::False) Transfer_RF().Show_Address_Form(image.RF);
    });
}

// The confirmed whole-image download (message 12 answered OK), in the command bracket: the image
// is shown and replaces Current_Config only when it was read whole (Download_All keeps it
// otherwise and tells why: 138, 144, or 154 when the user's disconnection stopped it). How it
// ended.
Transfer_Result::End download_whole_image(frmConfig& f) {
    Transferred<Config_Image> read;
    {
        const Module_Command command;
        modKestrelOn::Enable_Commands(vb::False);
        f.fraVersion->setVisible(false);
        read = DULoad().Download_All();
    }
    Config_Image& image = read.value;
    // The program was closed during the transfer (its exit ran inside a reply wait): the
    // window is gone, nothing of it may be touched (that would load it again).
    if (closing()) return read.result.end;
    const bool complete = read.result.read_whole;
    if (complete) {
        // The window's conversions (degrees, idle periods, resistor steps) follow the module's
        // calibration from here on.
        Current_Config.Calibration = image.Calibration;
        show_downloaded_image(f, image);
        note_configuration_is_modules();
    }
    Current_Config = std::move(image);
    f.fraVersion->setVisible(true);
    // The warning belongs to the image just read; it comes before the page analysis, which in
    // the RF edition runs the status poll and returns only when the poll ends.
    if (complete) DULoad().Check_Firmware_Version();
    if (tabs_ready()) cFormProcess().Analyze_Config_Selection();
    return read.result.end;
}

}  // namespace

// ---- Connect, download, upload ------------------------------------------------------------

void frmConfig::mnuConnect_Click() {
    // No start-up guard: the command is a plain toggle of the link.
    const bool disconnecting = Module_Connected();
    if (disconnecting && (Module_Command::Running() || DULoad().Transfer_Under_Way())) {
        // A transfer runs (this handler runs inside one of its waits): closed now, the port would
        // fail the frame awaiting its reply and the transfer would take the closed port for a
        // module that stopped answering. A transfer of this window's commands stops at its next
        // frame (the user asked to disconnect), and the command that ran it says so; any other
        // goes on to its end. The link closes as the transfer ends.
        if (Module_Command::Running()) DULoad().Stop_For_Disconnect(close_link_after_transfer);
        else DULoad().Close_After_Transfer(close_link_after_transfer);
        return;
    }
    if (disconnecting) {
        close_link_by_user();
    } else {
        SetupComm().Setup_Communication(true);
        // RF edition: a link the user opened is the program's to keep.
        if (edition().RF_Display && forms::instance_exists<frmRFShow>()) frmRFShow_().Link_Closed_By_User(false);
        readings_view::Show();
    }
    if (Module_Connected()) {
        // The user's disconnection stopped the download: the link is closed as the user asked (the
        // RF activity and the vehicle lists stay as a disconnection leaves them).
        bool closed_by_user = false;
        if (ask(12) == 1) closed_by_user = download_whole_image(*this) == Transfer_Result::End::Disconnected;
        // The exit sequence ran meanwhile (inside message 12 or the download): nothing of this
        // window may be touched any more; the quick and standard editions end the program here.
        if (closing()) {
            if (!edition().RF_Display) frmConfig_commands::Program_Ender()();
            return;
        }
        modKestrelOn::Enable_Commands(vb::True);
        // The transfer lost the link: the RF activity stops and the vehicle lists empty.
        if (edition().RF_Display && !Module_Connected() && !closed_by_user) RFControlsSetup().Stop_nd_Reset_Wakeup_Scan();
        // The screen shown takes the line: a parameter page or the charger screen its live
        // readings (every edition: they step on from the window loop, this handler returns), the
        // wireless tab the RF activity (the scan starting at once, as the display's watchdog
        // would start it).
        cFormProcess().Hand_Over_Line();
    } else if (Transport_State.Error_Number == 8021) {
        ask(124);
    }
}

void frmConfig::mnuDowload_Click() {
    if (!Initialising() && Module_Connected()) {
        if (ask(12) == 1) {
            download_whole_image(*this);
            if (closing()) return;
        }
    }
    modKestrelOn::Enable_Commands(vb::True);
}

void frmConfig::mnuUpload_Click() {
    if (Initialising()) return;
    if (Module_Connected() && confirm_configuration_not_read() && ask(13) == 1) {
        Config_Image image = Current_Config;
        Transfer_Result result;
        {
            const Module_Command command;
            modKestrelOn::Enable_Commands(vb::False);
            fraVersion->setVisible(false);
            // The image in use, with the window's tabs and, while it is open, the RF address window.
            image.Config = CollectProcess().Collect_Configuration();
            if (Program_State.RF_Address_Window_Open != vb::False) image.RF = Transfer_RF().Read_Address_Form();
            result = DULoad().Upload_All(image);
        }
        if (closing()) return;  // closed during the transfer: the window is gone
        fraVersion->setVisible(true);
        if (result.Whole()) {
            // The module now holds what the window shows: the tabs count as unchanged.
            Current_Config.Config = image.Config;
            Current_Config.RF = image.RF;
            note_configuration_is_modules();
        } else {
            // Cut off: the configuration in use stays as it was, so the window's counts as not
            // yet in the module (the tab change test asks again, the next upload sends it all).
            show_vehicle_number_held(*this, result);
            frmConfig_commands::Report_Upload_Failure(result);
        }
    }
    modTime::Wait_Milliseconds(2000);
    modKestrelOn::Enable_Commands(vb::True);
}

// ---- Tab change test and per-tab transfers ----------------------------------------------------

void frmConfig::Check_Tab_Change(vb::Byte tab) {
    const frmConfig_commands::Tab_Routines* r = frmConfig_commands::Routines_Of_Tab(tab);
    if (!r || !tabs_ready()) return;  // the wireless tab holds no block
    Config_Record fresh = Current_Config.Config;
    r->collect(fresh);
    if (!r->changed(fresh, Current_Config.Config)) return;
    if (ask(Module_Connected() ? 38 : 39) == 6) {
        if (Module_Connected()) {
            // The upload keeps the tab once the module took it; otherwise the block stays as it
            // was, so that the tab still counts as changed and leaving it asks again.
            {
                const Module_Command command;
                modKestrelOn::Enable_Commands(vb::False);
                Upload_Tab_Block(tab);
            }
            modKestrelOn::Enable_Commands(vb::True);
        } else {
            r->keep(Current_Config.Config, fresh);
        }
    } else {
        r->restore(Current_Config.Config);
    }
}

void frmConfig::tabConfig_MouseDown(int Button, int Shift, float X, float Y) {
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    if (Initialising()) return;
    // Any press on the strip tests the tab selected now: the strip changes its selection only
    // after this event, so this is the tab being left, or the tab shown pressed again.
    tabConfig->setEnabled(false);
    Check_Tab_Change(static_cast<vb::Byte>(tabConfig->SelectedIndex()));
    tabConfig->setEnabled(true);
}

void frmConfig::tabConfig_GotFocus() {
    if (Initialising()) return;
    // Disabling takes the focus away, so that the next click raises this event again; the page
    // analysis enables the strip at its end.
    tabConfig->setEnabled(false);
    FormCtrl1().Setup_Controls_KRXCHR(Program_State.Compact_View);
    cFormProcess().Analyze_Config_Selection();
    modKestrelOn::Log_To_Interface(QStringLiteral("FOCUS : ") + (Module_Connected() ? "True" : "False"));
}

vb::Byte frmConfig::Download_Tab_Block() {
    const int tab = tabConfig->SelectedIndex();
    if (!Module_Connected()) return static_cast<vb::Byte>(tab);
    const frmConfig_commands::Tab_Routines* r = frmConfig_commands::Routines_Of_Tab(tab);
    if (!r) return static_cast<vb::Byte>(tab);
    fraVersion->setVisible(false);
    // A block not read whole (a command unanswered, the replies out of step even when read
    // again) is not stored as the module's; the transfer says what could not be read.
    Config_Record record = Current_Config.Config;
    if (DULoad().Download_In_Step([&] { r->download(record); }).read_whole && !closing()) {
        r->keep(Current_Config.Config, record);
        if (tabs_ready()) r->show(Current_Config.Config);
        else collect().Show_Configuration(Current_Config.Config);
    }
    if (closing()) return static_cast<vb::Byte>(tab);
    fraVersion->setVisible(true);
    return static_cast<vb::Byte>(tab);
}

bool frmConfig::Upload_Tab_Block(vb::Byte tab) {
    if (!Module_Connected()) return false;
    const frmConfig_commands::Tab_Routines* r = frmConfig_commands::Routines_Of_Tab(tab);
    if (!r) return false;
    // Declined: nothing goes out, and the tab still counts as changed.
    if (!confirm_configuration_not_read()) return false;
    fraVersion->setVisible(false);
    const Config_Record before = Current_Config.Config;
    if (tabs_ready()) r->upload_collect(Current_Config.Config);
    else r->keep(Current_Config.Config, collect().Collect_Configuration());
    const Config_Record sent = Current_Config.Config;
    Transfer_Result result;
    const bool done = vb::Trap([&] { result = r->upload(sent); });
    fraVersion->setVisible(true);
    if (!done || !result.Whole()) {
        // The module may hold part of the block only: the tab stays marked as changed, so that
        // leaving it asks again.
        r->keep(Current_Config.Config, before);
        if (tab == frmConfig_commands::Tab_General && tabs_ready()) show_vehicle_number_held(*this, result);
        if (!frmConfig_commands::Report_Refusals(result)) frmConfig_commands::Report_Tab_Upload_Failure(result, tab);
    }
    return true;
}

void frmConfig::cmdDownload_Click() {
    if (Initialising()) return;
    if (Module_Connected()) {
        const Module_Command command;
        modKestrelOn::Enable_Commands(vb::False);
        Download_Tab_Block();
    }
    modKestrelOn::Enable_Commands(vb::True);
}

void frmConfig::cmdUpload_Click() {
    if (!Initialising() && Module_Connected()) {
        const Module_Command command;
        modKestrelOn::Enable_Commands(vb::False);
        Upload_Tab_Block(static_cast<vb::Byte>(tabConfig->SelectedIndex()));
    }
    // The module's 2 s after an upload, kept whatever went out (also without a link, during
    // start-up, or with message 146 declined): the commands come back after it.
    modTime::Wait_Milliseconds(2000);
    modKestrelOn::Enable_Commands(vb::True);
}

// ---- Bindings -----------------------------------------------------------------------------------

void frmConfig::Bind_Command_Events() {
    mnuDowload->Click = [this] { mnuDowload_Click(); };
    mnuUpload->Click = [this] { mnuUpload_Click(); };
    tabConfig->MouseDown = [this](int Button, int Shift, float X, float Y) { tabConfig_MouseDown(Button, Shift, X, Y); };
    tabConfig->GotFocus = [this] { tabConfig_GotFocus(); };
    cmdResetIdl.bind(&forms::CommandButton::Click, [this](int Index) { cmdResetIdl_Click(Index); });
    cmdResetAll->Click = [this] { cmdResetAll_Click(); };
    cmdReset->Click = [this] { cmdReset_Click(); };
}
