#pragma once
// The RF windows in the interface language: the RF display (its captions, status panels and
// connection state), the RF address window and the vehicle search box. Each window applies its
// texts itself when it loads or is activated; the RF recaption, subscribed to the text layer's
// change notification (texts/text_change.h), recaptions the loaded ones.
#include "texts/text_change.h"

#include <QString>

class frmAddressProg;
class frmInputBox;
class frmRFShow;

namespace rf_captions {

// The RF display's and the address window's texts in the RF edition only; the vehicle search box
// and the RF display's connection state in every edition (rf_recaption.cpp).
void Recaption(const texts::Text_Change& change);

// One window's texts in `language` (0 English, 1 French; any other changes nothing).
void Apply_RF_Display_Texts(frmRFShow& window, int language);
void Apply_Address_Window_Texts(frmAddressProg& window, int language);
void Apply_Vehicle_Search_Texts(frmInputBox& window, int language);

// One window's texts in the current language (LanguageProcess().LanguageID).
void Caption_RF_Display(frmRFShow& window);
void Caption_Address_Window(frmAddressProg& window);
void Caption_Vehicle_Search(frmInputBox& window);
// The RF display's connect command and connection panel for Program_State.Connected.
void Show_Connection_State(frmRFShow& window);

}  // namespace rf_captions

namespace modRFProcess {

// The RF display's scan states and switch texts in the current language.
QString RF_Scan_Status_Message(int index);  // 0 stop ... 4 in break
// The scan stopped while a vehicle's readings hold the line over the radio, naming the vehicle.
QString Scan_Stopped_For_Link(const QString& vehicle);
QString Activate_String();
QString Disable_String();
QString Opened_Caption();
QString Closed_Caption();

}  // namespace modRFProcess
