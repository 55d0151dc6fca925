#pragma once
// The configuration window's design-time form as data (the builder and row types are
// platform/forms/design_table.h): one table per group of controls (a page frame with
// everything inside it, a panel, the menus). The set-up and page layouts move most controls at
// start-up, so the design sizes are what those layouts start from. The labels, text boxes and
// lists of the configuration pages use the plain font.
#include "platform/forms/design_table.h"

#include <iterator>

namespace config_form {

using namespace forms::design;

// The groups in the form's order.
extern const Design_Group Group_cmdAppMode, Group_fraAppMode, Group_fraVersion, Group_fraStartConfig,
    Group_fraAllConfig, Group_fraAntivol, Group_fraAllReading, Group_fraMultiplex, Group_fraInpPolar,
    Group_fraAuxOutputs, Group_fraGenConfig, Group_fraClimate, Group_chkStartVehEnable, Group_fraInfo,
    Group_fraAlarm, Group_fraLEDOptions, Group_fraAutonomeDelay, Group_fraDownUpload,
    Group_fraSystemError, Group_fraNSerie, Group_cmdUpload, Group_cmdDownload, Group_fraNone,
    Group_fraTime, Group_Menus;

}  // namespace config_form
