#pragma once
// The transfers' progress, as a port: the configuration window (src/config_window) shows it in
// its transfer frame fraDownUpload and bar prgLoadParam, and registers it at start-up. Each
// entry does nothing once the program is closing: the exit may have run inside the transfer's
// reply wait, and touching the window would load it again.
#include <QString>

namespace ports {
template <class P>
class Slot;
}

class Transfer_Progress_Port {
public:
    virtual ~Transfer_Progress_Port() = default;
    // Frame captioned "Téléchargement: " + name, bar Max = steps, Min = Value = 0, both shown.
    virtual void Begin(const QString& name, int steps) = 0;
    virtual void Step() = 0;  // bar Value + 1, up to its Max
    virtual void End() = 0;   // bar and frame hidden
};

// The registered port. Using it before one was registered is a fault of the start-up: it throws
// std::logic_error.
Transfer_Progress_Port& Transfer_Progress();
void Register_Transfer_Progress_Port(Transfer_Progress_Port& port);
ports::Slot<Transfer_Progress_Port>& Transfer_Progress_Slot();
