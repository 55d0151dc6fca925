// The wake-up scan's running flag as the shell reads it (declared in clsRFControlsSetup.h): kept
// in a file of its own, below everything that reads or sets it.
#include "rf/engine/clsRFControlsSetup.h"

#include "platform/globals.h"

int16_t RF_WakeupScan_Status = 0;

namespace {
const GlobalReset reset_scan_status([] { RF_WakeupScan_Status = 0; });
}  // namespace
