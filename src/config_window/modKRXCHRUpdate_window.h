#pragma once
// The quick edition's charger preset in the configuration window: the controls through which
// the user would change the preset's fixed parts are disabled. In the RF and standard editions
// it does nothing. (The preset forced into the configuration files: config/modKRXCHRUpdate.h.)

namespace modKRXCHRUpdate {

// Disables the configuration window's controls of the fixed parts (quick edition only);
// controls the window does not hold (yet) are passed over. Runs on every GotFocus.
void Restrict_Config_Controls();

}  // namespace modKRXCHRUpdate
