#pragma once
// The RF work's implementation of the transfers' port (link/transfer_rf_port.h).
class Transfer_RF_Port;

Transfer_RF_Port& RF_Transfer_Port();
