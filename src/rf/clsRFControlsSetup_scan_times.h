#pragma once
// The RF panel of the configuration window (clsRFControlsSetup): its two scan times, each kept
// in a minutes box and a seconds box. The settings file goes through these boxes when it is
// read. The rest of the panel (its controls and RF commands) joins this class.
#include <QString>
#include <array>
#include <cstdint>

class clsRFControlsSetup {
public:
    // RF_Scan_Times property. Index 0 the RF scan period, 1 the keyless scan duration.
    // Let: writes the whole minutes (seconds / 60, rounded down) into that time's minutes box
    // and the remaining seconds (0 to 59) into its seconds box, each as Str text.
    void RF_Scan_Times(int index, int16_t seconds);
    // Get: minutes box x 60 + seconds box, each box read by its leading number (Integer).
    int16_t RF_Scan_Times(int index) const;

    // The boxes' texts: txtRFScanPeriod0 / txtRFScanPeriod1 (scan period minutes / seconds),
    // txt0KeyDuration0 / txt0KeyDuration1 (keyless duration minutes / seconds).
    QString txtRFScanPeriod0, txtRFScanPeriod1;
    QString txt0KeyDuration0, txt0KeyDuration1;
};

// The global instance, created on first use.
clsRFControlsSetup& RFControlsSetup();
