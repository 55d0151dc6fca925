#pragma once
// The serial control of the module link (comKRX): one per program, the link's own, created on
// first use. The transport, the port set-up and the firmware loader drive it; the windows only
// show the link's state (the port set-up writes it to its owner window's status bar and menus).
// It lives until Release_Module_Serial_Control (the program's end, after its windows) or, in
// tests, until the globals are reset.
#include "platform/serial/serial_control.h"

SerialControl& Module_Serial_Control();
void Release_Module_Serial_Control();
