/*
 * Passes a requested command state to the configuration window and keeps the request in a flag,
 * and forwards log lines to whichever list is registered. The change hook and the log target sit
 * in function-local statics, so logging does nothing until a target has been set.
 */
#include "shell/modKestrelOn_commands.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "platform/globals.h"
#include "shell/modTime.h"

vb::Boolean Commands_Enabled = vb::False;

namespace {

void (*&commands_changed())() {
    static void (*hook)() = nullptr;
    return hook;
}

modKestrelOn::Interface_Log_Target& log_target() {
    static modKestrelOn::Interface_Log_Target t;
    return t;
}

const GlobalReset reset_commands([] {
    Commands_Enabled = vb::False;
    log_target() = {};
});

}  // namespace

namespace modKestrelOn {

vb::Boolean Commands_Enabled() { return ::Commands_Enabled; }

void Enable_Commands(vb::Boolean enabled) {
    const bool on = enabled != vb::False && Program_State.Connected != vb::False;
    Config_Window().Enable_Module_Commands(on);
    // Compared before the assignment and announced after it, so a hook that reads the flag sees
    // the new value. A repeated False skips the hook but still waits.
    const bool changed = ::Commands_Enabled != enabled;
    ::Commands_Enabled = enabled;
    if (changed && commands_changed()) commands_changed()();
    if (enabled == vb::False) modTime::Wait_Milliseconds(300);
}

void Set_Commands_Changed_Hook(void (*changed)()) { commands_changed() = changed; }

bool Interface_Log_Shown() {
    const auto& t = log_target();
    // An empty std::function throws when called, so both callbacks are tested before either is
    // used.
    return t.visible && t.add && t.visible();
}

void Log_To_Interface(const QString& text) {
    if (Interface_Log_Shown()) log_target().add(text);
}

void Clear_Interface_Log() {
    const auto& t = log_target();
    if (t.clear) t.clear();
}

void Set_Interface_Log_Target(const Interface_Log_Target& target) { log_target() = target; }

void Clear_Interface_Log_Target() { log_target() = {}; }

}  // namespace modKestrelOn
