#pragma once
// What the transfers need of the RF work, as a port: the RF work (src/rf) implements it and
// registers it at start-up.
#include "config/config_image.h"

#include <QString>

namespace ports {
template <class P>
class Slot;
}

class Transfer_RF_Port {
public:
    virtual ~Transfer_RF_Port() = default;
    // Shows a downloaded RF block in the RF address window (RFEN is not shown); nothing once the
    // program is closing.
    virtual void Show_Address_Form(const RF_Block& block) = 0;
    // The RF block the RF address window's boxes hold, as an upload sends it.
    virtual RF_Block Read_Address_Form() = 0;
    // A vehicle number has just been sent ("NSER" & number): in the RF edition a vehicle linked
    // over RF moves to its new number; the editions without RF do nothing.
    virtual void Vehicle_Number_Sent(const QString& command) = 0;
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Transfer_RF_Port& Transfer_RF();
void Register_Transfer_RF_Port(Transfer_RF_Port& port);
ports::Slot<Transfer_RF_Port>& Transfer_RF_Slot();
