#pragma once
// The account windows in the interface language: the password window, and in the RF edition the
// remote idle file chooser's title. Subscribed to the text layer's change notification
// (texts/text_change.h).
#include "texts/text_change.h"

namespace server_captions {

// Recaptions the loaded windows (an unloaded window stays unloaded).
void Recaption(const texts::Text_Change& change);

}  // namespace server_captions
