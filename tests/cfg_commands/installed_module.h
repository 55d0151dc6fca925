#pragma once
// A module as an installer leaves it: a vehicle number and an installation date, which the
// window does not show (a transfer that reads or writes them shows in the module's store).
#include "config/config_image.h"
#include "link/default_image.h"

inline Config_Image Installed_Module_Image() {
    Config_Image image = modKestrelOn::Default_Config_Image();
    image.Config.General.NSER = "MOD74";
    image.Calibration.INDA = {"2021-05-20", "14:03:09"};
    return image;
}
