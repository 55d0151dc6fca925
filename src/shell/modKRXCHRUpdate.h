#pragma once
// The edition hooks around configuration files and the configuration window's controls. In the
// RF and standard editions both do nothing; with the charger preset (quick edition) the preset
// is forced into every configuration opened from or saved to a file, and the controls through
// which the user would change its fixed parts are disabled.
#include "config/config_image.h"

// The quick edition's charger preset: the image of its default file as File New last read it.
// All zero until then.
extern Config_Image Charger_Preset_Image;

namespace modKRXCHRUpdate {

// Forces the charger preset into `image` (quick edition only): the fixed relay, input, start
// signal 2, multiplex and OUT3/OUT4 parts take the preset's values; every other field stays.
void Apply_CHR_Configuration(Config_Image& image);

// Disables the configuration window's controls of the fixed parts (quick edition only);
// controls the window does not hold (yet) are passed over. Runs on every GotFocus.
void Restrict_Config_Controls();

}  // namespace modKRXCHRUpdate
