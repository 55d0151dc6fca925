#include "rf/clsRFControlsSetup_scan_times.h"

#include "platform/runtime/vb.h"
#include "platform/singleton.h"

clsRFControlsSetup& RFControlsSetup() { return Singleton<clsRFControlsSetup>::get(); }

void clsRFControlsSetup::RF_Scan_Times(int index, int16_t seconds) {
    if (index < 0 || index > 1) vb::raise(9);
    // Whole minutes rounded down and the seconds left over (0..59), so that minutes x 60 +
    // seconds gives the value back for negative times too (VB's Mod keeps the sign: -61 would
    // come back as -121).
    const double minutes = vb::Int(seconds / 60.0);
    const QString minutes_text = vb::Str(minutes);
    const QString seconds_text = vb::Str(seconds - minutes * 60);
    if (index == 0) {
        txtRFScanPeriod0 = minutes_text;
        txtRFScanPeriod1 = seconds_text;
    } else {
        txt0KeyDuration0 = minutes_text;
        txt0KeyDuration1 = seconds_text;
    }
}

int16_t clsRFControlsSetup::RF_Scan_Times(int index) const {
    if (index < 0 || index > 1) vb::raise(9);
    const QString& minutes = index == 0 ? txtRFScanPeriod0 : txt0KeyDuration0;
    const QString& seconds = index == 0 ? txtRFScanPeriod1 : txt0KeyDuration1;
    return vb::CInt(vb::Val(minutes) * 60 + vb::Val(seconds));
}
