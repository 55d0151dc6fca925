#pragma once
// The texts of the module link's windows in the interface language: the calibration dialog
// (frmInput), the manual interface window (frmInterface) and the firmware window (frmFWLoad).
// Each window applies its texts when it loads; the link's recaption (link_recaption.cpp),
// subscribed to the text layer's change notification (texts/text_change.h), recaptions the
// loaded ones. The firmware window keeps the language it loaded with until it is loaded again.
#include "texts/text_change.h"

class frmFWLoad;
class frmInput;
class frmInterface;

namespace link_captions {

void Recaption(const texts::Text_Change& change);

// One window's texts in the current language (LanguageProcess().LanguageID).
void Caption_Calibration_Window(frmInput& window);
void Caption_Interface_Window(frmInterface& window);
void Caption_Firmware_Window(frmFWLoad& window);

// A window's texts for a language or unit change (nothing for an unknown language).
void Caption_Calibration(frmInput& w, const texts::Text_Change& c);
void Caption_Interface(frmInterface& w, const texts::Text_Change& c);

}  // namespace link_captions
