#pragma once
// The quick edition's charger preset around configuration files. In the RF and standard
// editions it does nothing; with the charger preset (quick edition) the preset is forced into
// every configuration opened from or saved to a file. (The configuration window's controls of
// the preset's fixed parts: config_window/modKRXCHRUpdate_window.h.)
#include "config/config_image.h"

// The quick edition's charger preset: the image of its default file as File New last read it.
// All zero until then.
extern Config_Image Charger_Preset_Image;

namespace modKRXCHRUpdate {

// Forces the charger preset into `image` (quick edition only): the fixed relay, input, start
// signal 2, multiplex and OUT3/OUT4 parts take the preset's values; every other field stays.
void Apply_CHR_Configuration(Config_Image& image);

}  // namespace modKRXCHRUpdate
