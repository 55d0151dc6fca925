/*
 * Fetches and releases the link's one SerialControl, held by the Singleton template.
 */
#include "link/module_serial.h"

#include "platform/serial/serial_control.h"
#include "platform/singleton.h"

SerialControl& Module_Serial_Control() { return Singleton<SerialControl>::get(); }

void Release_Module_Serial_Control() { Singleton<SerialControl>::release(); }
