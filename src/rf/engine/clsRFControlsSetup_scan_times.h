#pragma once
// The scan times of the RF panel belong to the RF engine class.
#include "rf/engine/clsRFControlsSetup.h"
