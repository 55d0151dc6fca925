/*
 * Holds the shared parameter image and the reset that empties it.
 */
#include "config/config_image.h"

#include "platform/globals.h"

Config_Image Current_Config;

static GlobalReset reset_current_config([] { Current_Config = Config_Image{}; });
