#pragma once
// The RF display's side of the port set-up's link state port (link/port_setup_view_port.h).
class Link_State_View_Port;

// The RF display's connect command (mnuRFShow(1)) and link panel (staRFShow(1) panel 7) follow
// the link while that window is loaded, in the RF edition; lives for the whole program.
Link_State_View_Port& RF_Link_State_View();
