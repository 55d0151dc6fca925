// The transfers' port into the RF work: the RF address window and the vehicle link.
#include "rf/display/rf_transfer_port.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "link/transfer_rf_port.h"
#include "platform/runtime/vb.h"
#include "rf/display/frmAddressProg.h"
#include "rf/engine/clsRFControlsSetup.h"

namespace {

class RF_Transfer_Services final : public Transfer_RF_Port {
public:
    void Show_Address_Form(const RF_Block& block) override {
        // Once the program is closing a transfer goes on without windows.
        if (Program_State.Closing == vb::False) modRFSubs::Show_Address_Form(block);
    }

    RF_Block Read_Address_Form() override { return modRFSubs::Read_Address_Form(); }

    void Vehicle_Number_Sent(const QString& command) override {
        // The quick and standard editions have no RF side.
        if (!edition().RF_Display) return;
        // A vehicle linked over RF moves to its new number (nothing happens without a link).
        RFControlsSetup().Changing_Vehicle_Number_Alarm(command);
    }
};

}  // namespace

Transfer_RF_Port& RF_Transfer_Port() {
    static RF_Transfer_Services port;
    return port;
}
