#pragma once
// Routines around the command transport (PAN hops, listing of an exchange), the receive event
// of the serial control (and its wiring, clsCommunicationProcess::Load_MSComm), and the
// manual-interface path with the application-mode values.
#include "link/clsCommunicationProcess.h"

#include <QString>
#include <cstdint>

class SerialControl;

// Manual-interface path.
struct Interface_State_Info {
    int16_t Send_Active = 0;   // a command was written and its reply is awaited
    int16_t Reply_Done = 0;    // a CR arrived while Send_Active
    QString Last_Command;      // the command last written (no CR)
    QString Reply_Text;        // reply characters with codes 32 and up
    int16_t Char_Count = 0;
    SerialControl* Comm_Control = nullptr;
    int Last_Event = 0;
    int16_t Rx_Error = 0;
};
extern Interface_State_Info Interface_State;

// Values of the application-mode queries "ARTC?", "FORT?", "STFO?".
extern uint8_t ARTC_Value;
extern uint8_t FORT_Value;
extern uint8_t STFO_Value;

// Window flags of the two command terminals.
extern int16_t Interface_Window_Open;       // frmInterface is loaded
extern int16_t Interface_Listing_Active;    // hardware terminal not paused
extern int16_t Comm_Interface_Window_Open;  // frmCommInterface is loaded

namespace modCommunication {

// ---- Transport (Reset_Transport_State: clsCommunicationProcess.h) ----------------------------
// PAN_Count = Module_RF_Block's vehicle number on a PAN master (RFNP not 0), else 1.
void Update_PAN_Hops();
void Reset_Last_Command(Transport_State_Info& record);
void Trace_Last_Exchange();
// Program_State.Connected and not Program_State.Closing.
bool Link_Available();

// ---- Receive event of the serial control ----------------------------------------------------
// One receive event: the manual path while Receive_State.App_Mode_Transfer, else
// Receive_Character and, after a CR, the listing of the exchange.
void comKRX_OnComm();
void Receive_Character();

// ---- Manual-interface path ------------------------------------------------------------------
void Attach_Comm_Control(SerialControl& control);
void Clear_Interface_State();
// Waits for the link like the transport's commands (nothing is sent when refused), then
// writes the command; its reply is awaited on the link for Interface_Reply_Ms.
void Send_Interface_Command(const QString& command);
void Wait_Interface_Reply();  // until the reply came or Interface_Reply_Ms passed
constexpr int32_t Interface_Reply_Ms = 200;
void Interface_OnComm();
// Lists a command or reply (direction "Tx" or "Rx", with its time stamp) in the communication
// terminal while it is loaded, through the row target the terminal sets at its load.
void Add_Comm_Row(const QString& text, const QString& direction);
using Comm_Row_Target = void (*)(const QString& text, const QString& direction, const QString& stamp);
void Set_Comm_Row_Target(Comm_Row_Target target);
void Parse_Interface_Reply();

}  // namespace modCommunication
