#pragma once
// The configuration window's texts in the interface language: captions, tooltips, menus, the
// list refills (in the order the lists' Click handlers expect), the RF panel's captions in the RF
// edition, and the unit-dependent temperature captions. The window's subsystem subscribes its
// recaption to the text layer's change notification (texts/text_change.h).
#include "texts/text_change.h"

namespace config_window_captions {

// Recaptions the configuration window when it is loaded (an unloaded window stays unloaded).
void Recaption(const texts::Text_Change& change);

}  // namespace config_window_captions
