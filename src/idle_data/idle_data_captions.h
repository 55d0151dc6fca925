#pragma once
// The idle data's windows in the interface language: the chart window, the idle data window and,
// in the RF edition, the vehicle administration window (its captions, and its unit captions on a
// unit change too). Subscribed to the text layer's change notification (texts/text_change.h).
#include "texts/text_change.h"

namespace idle_data_captions {

// Recaptions the loaded windows (an unloaded window stays unloaded).
void Recaption(const texts::Text_Change& change);

}  // namespace idle_data_captions
