#pragma once
// Where the message boxes go, as a port: the configuration window (src/config_window)
// implements it and registers it at start-up. Neither entry ever creates the window.
#include <QRect>

namespace ports {
template <class P>
class Slot;
}

class Message_Box_Placement_Port {
public:
    virtual ~Message_Box_Placement_Port() = default;
    // The configuration window's tab strip in screen pixels; false when the window is not
    // loaded and shown (a box then goes on the program's active window).
    virtual bool Tab_Strip_Screen_Rect(QRect& rect_px) = 0;
    // The configuration window is loaded and hidden behind the active window, a visible window
    // of its own (the firmware window, the idle data window) that stands in for it.
    virtual bool Active_Window_Stands_In() = 0;
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Message_Box_Placement_Port& Message_Box_Placement();
void Register_Message_Box_Placement_Port(Message_Box_Placement_Port& port);
ports::Slot<Message_Box_Placement_Port>& Message_Box_Placement_Slot();
