#pragma once
// Where the status poll shows a decoded status reply, as a port: the configuration window
// (src/config_window) implements it and registers it at start-up.
#include <QString>

#include <optional>
#include <vector>

namespace ports {
template <class P>
class Slot;
}

// What one decoded status reply changes in the window: label captions, lamps, the state and
// run-time panels of the status bar and the system error label.
struct Module_Status_View {
    // A label caption (by name and index, -1 for a single control).
    struct Caption {
        QString label;
        int index = -1;
        QString text;
    };
    // A lamp (a Shape control by name and index, -1 for a single control): status lamps 1 green,
    // 2 yellow, else grey; error lamps 1 red, else grey.
    struct Lamp {
        QString shape;
        int index = -1;
        int value = 0;
        bool is_error = false;
    };
    std::vector<Caption> captions;
    std::vector<Lamp> lamps;
    std::optional<QString> panel4;     // status bar panel 4 (module state)
    std::optional<QString> panel5;     // status bar panel 5 (state timer)
    std::optional<QString> sys_error;  // lblSysError
};

class Module_Status_View_Port {
public:
    virtual ~Module_Status_View_Port() = default;
    // One decoded status reply shown (nothing while the window is not loaded).
    virtual void Show_Module_Status(const Module_Status_View& view) = 0;
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Module_Status_View_Port& Module_Status_Display();
void Register_Module_Status_View_Port(Module_Status_View_Port& port);
ports::Slot<Module_Status_View_Port>& Module_Status_View_Slot();
