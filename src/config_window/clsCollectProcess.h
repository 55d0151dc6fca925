#pragma once
// Transfer between the configuration window's tabs and the blocks of the configuration image
// (clsCollectProcess, global CollectProcess()).
#include "config/config_image.h"

class clsCollectProcess {
public:
    // Shows the configuration record in the window's tabs (the record last shown is kept).
    void Show_Configuration(const Config_Record& record);
    // The record the window's five tabs hold now. Until the tabs carry their own controls this
    // is the record last shown.
    Config_Record Collect_Configuration() const { return shown_; }
    // The record last shown.
    const Config_Record& Shown_Configuration() const { return shown_; }

private:
    Config_Record shown_{};
};

clsCollectProcess& CollectProcess();
void Release_CollectProcess();
