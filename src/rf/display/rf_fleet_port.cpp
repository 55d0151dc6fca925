// The RF work's side of the vehicle administration's fleet port: the RF display's vehicle page
// (clsRFShow) and the wake-up scan's resumption (modRFShow).
#include "rf/display/rf_fleet_port.h"

#include "rf/display/clsRFShow.h"
#include "rf/display/modRFShow.h"

namespace {

class RF_Fleet_Services final : public Fleet_Port {
public:
    bool Vehicles_Listed() override { return RFShow().Listed_Page.Count > 0; }
    void Write_Vehicle_List() override { RFShow().RF_Vehicles_Listing(1); }
    void Resume_Wakeup_Scan() override { modRFShow::Resume_Wakeup_Scan(); }
};

}  // namespace

Fleet_Port& RF_Fleet() {
    static RF_Fleet_Services port;
    return port;
}
