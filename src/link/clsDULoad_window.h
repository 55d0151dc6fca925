#pragma once
// What the transfers need of the configuration window and of the RF address window, in one
// place: the progress frame and bar, the pause after "WKUP", the resistor-value check box, the
// display of a downloaded image and the collection of the window's tabs before an upload.
#include "config/config_image.h"

#include <QString>
#include <cstdint>

namespace DULoad_Window {

// fraDownUpload captioned "Téléchargement: " + name, prgLoadParam Max = steps, Min = Value = 0,
// both shown.
void Progress_Begin(const QString& name, int steps);
void Progress_Step();  // prgLoadParam Value + 1
void Progress_End();   // bar and frame hidden

// A pause that keeps the window loop running.
void Wait_Milliseconds(int ms);
// chkShowResValue ticked (Value 1).
bool Resistor_Value_Ticked();
// The RF panel's reaction to a vehicle number just sent ("NSER" & number); RF edition only.
void Vehicle_Number_Sent(const QString& command);

// Display of a downloaded image and collection of the window's five tabs before an upload.
void Show_Configuration(const Config_Record& record);
Config_Record Collect_Configuration(const Config_Record& current);
void Hardware_Version_Input(int16_t version);
// The RF address window: open flag, show an RF block, read one back.
bool RF_Address_Window_Open();
void Show_Address_Form(const RF_Block& block);
RF_Block Read_Address_Form(const RF_Block& current);

// A numbered message in the current language; returns the button pressed.
int Show_Message(int number);

// The hardware version caption: "Hardware : " + first digit, ".", second digit, ".", the rest
// (2570 -> "Hardware : 2.5.70"; "000" for fewer than three digits).
QString Hardware_Version_Caption(int16_t version);

}  // namespace DULoad_Window
