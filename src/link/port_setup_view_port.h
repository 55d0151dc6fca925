#pragma once
// What the port set-up (clsSetupComm) shows, as ports: the COM port list, the commands that
// follow the link and the link state on the window it serves (Port_Setup_View_Port), and the
// link state on the other windows that show it (Link_State_View_Port). The set-up says what
// happened in its own terms; each window knows its controls.
//
// The configuration window (src/config_window) implements the first and registers it at
// start-up: the set-up of the configuration window, SetupComm(), shows on it. The firmware
// window gives the set-up of its own, SetupComm_FW(), its own view. The RF display
// (src/rf/display) implements the second.
#include <QString>

#include <optional>

namespace ports {
template <class P>
class Slot;
}

// The link as a status bar shows it: connected or not, the port number and the port settings.
struct Port_Setup_Status {
    bool connected = false;
    int port = 0;
    QString settings;  // "57600,N,8,1"
};

// A port's entry in the COM port list and on the status bar: "COM 3".
QString COM_Port_Caption(int port);

class Port_Setup_View_Port {
public:
    virtual ~Port_Setup_View_Port() = default;
    // The COM port list holds ports 1..count: the window loads itself and adds what it lacks of
    // entries 2..count; each of those is captioned, unticked, disabled and shown (entry 1 is the
    // window's own and keeps its state).
    virtual void Show_Port_List(int count) = 0;
    // Whether port n could be opened (its entry enabled).
    virtual void Show_Port_Usable(int port, bool usable) = 0;
    // Port n chosen or not (its entry ticked).
    virtual void Show_Port_Ticked(int port, bool ticked) = 0;
    // Whether port n's entry is ticked now (the user's choice stays on the window); nullopt when
    // the list has no entry n.
    virtual std::optional<bool> Port_Ticked(int port) const = 0;
    // The link came up or went down: the port settings can be changed only while it is down;
    // on the configuration window the transfers, the tools and the readings need it up.
    virtual void Show_Link_Commands(bool connected) = 0;
    // The link's state, port and settings on the status bar (the saved port restored).
    virtual void Show_Port_Status(const Port_Setup_Status& status) = 0;
    // The link's state after a connection, a disconnection or a port chosen: the status bar as
    // above and the connect command's caption; on the configuration window also the reset
    // command (usable while connected) and the idle times box (cleared when not).
    virtual void Show_Link_State(const Port_Setup_Status& status) = 0;
};

// The configuration window's view, registered. Using it before one was registered is a fault of
// the start-up: it throws std::logic_error.
Port_Setup_View_Port& Port_Setup_Display();
void Register_Port_Setup_View_Port(Port_Setup_View_Port& port);
ports::Slot<Port_Setup_View_Port>& Port_Setup_View_Slot();

class Link_State_View_Port {
public:
    virtual ~Link_State_View_Port() = default;
    // Either set-up's link is up or down now (the RF display's connect command and link panel
    // follow it while that window is loaded).
    virtual void Show_Link_Connected(bool connected) = 0;
};

// The registered port (same fault when missing).
Link_State_View_Port& Link_State_Display();
void Register_Link_State_View_Port(Link_State_View_Port& port);
ports::Slot<Link_State_View_Port>& Link_State_View_Slot();
