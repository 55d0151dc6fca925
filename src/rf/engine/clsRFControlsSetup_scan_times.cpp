// The scan period and key duration of the RF panel, each kept in a minutes box and a seconds
// box, and their copy into the program-wide RF_Scan_Times.
#include "rf/engine/clsRFControlsSetup.h"

#include "config/rf_globals.h"
#include "platform/runtime/vb.h"
#include "rf/engine/rf_display_port.h"
#include "rf/engine/rf_panel_view_port.h"

#include <algorithm>

namespace {
constexpr int32_t Max_Scan_Seconds = 32767;
constexpr int32_t Min_Key_Seconds = 1;
// The cycle's last two seconds send nothing; the idle files update needs at least one list
// turn after the key's end and before them, so the key ends a whole second before they begin.
constexpr int32_t Key_To_Cycle_End_Seconds = 3;
// Box elements of a pair.
constexpr int Seconds_Box = 0;
constexpr int Minutes_Box = 1;
}  // namespace

namespace {
RF_Scan_Time time_of(int ParN) { return ParN == 0 ? RF_Scan_Time::Period : RF_Scan_Time::Key_Duration; }
RF_Time_Part part_of(int element) { return element == 1 ? RF_Time_Part::Minutes : RF_Time_Part::Seconds; }
}  // namespace

// The box's text while the panel has the box (the user may have typed in it), else the text kept.
QString clsRFControlsSetup::Box_Text(int ParN, int element) const {
    if (std::optional<QString> shown = RF_Panel_Display().Scan_Time_Text(time_of(ParN), part_of(element))) return *shown;
    if (ParN == 0) return element == 1 ? txtRFScanPeriod1 : txtRFScanPeriod0;
    return element == 1 ? txt0KeyDuration1 : txt0KeyDuration0;
}

void clsRFControlsSetup::Set_Box_Text(int ParN, int element, const QString& text) {
    QString& kept = ParN == 0 ? (element == 1 ? txtRFScanPeriod1 : txtRFScanPeriod0)
                              : (element == 1 ? txt0KeyDuration1 : txt0KeyDuration0);
    kept = text;
    RF_Panel_Display().Show_Scan_Time_Text(time_of(ParN), part_of(element), text);
}

// Element 1 of a pair holds the minutes, element 0 the seconds, as the panel shows them ("01" :
// "00" is one minute). A box time that does not fit the 16-bit range reads as the largest one
// instead of failing.
int16_t clsRFControlsSetup::Scan_Time_Seconds(int ParN) const {
    const double seconds = vb::Val(Box_Text(ParN, Minutes_Box)) * 60.0 + vb::Val(Box_Text(ParN, Seconds_Box));
    if (!(seconds > -32768.5)) return 0;
    if (seconds >= 32767.5) return Max_Scan_Seconds;
    return vb::CInt(seconds);
}

void clsRFControlsSetup::Show_Scan_Time_Seconds(int ParN, int32_t seconds) {
    // Whole minutes rounded down and the seconds left over (0..59), so that minutes x 60 +
    // seconds gives the value back for negative times too (VB's Mod keeps the sign).
    const int32_t minutes = static_cast<int32_t>(vb::Int(seconds / 60.0));
    Set_Box_Text(ParN, Minutes_Box, vb::Str(minutes));
    Set_Box_Text(ParN, Seconds_Box, vb::Str(seconds - minutes * 60));
}

// Only the two times exist: any other index is a subscript error.
void clsRFControlsSetup::RF_Scan_Times(int ParN, int16_t nSecs) {
    if (ParN < 0 || ParN > 1) vb::raise(9);
    Show_Scan_Time_Seconds(ParN, nSecs);
}

int16_t clsRFControlsSetup::RF_Scan_Times(int ParN) const {
    if (ParN < 0 || ParN > 1) vb::raise(9);
    return Scan_Time_Seconds(ParN);
}

void clsRFControlsSetup::Reading_Scan_Times() {
    int32_t period = Scan_Time_Seconds(0);
    int32_t key = Scan_Time_Seconds(1);
    // A key duration of 0 never ends the first wake-up phase, and a key whose end reaches the
    // cycle's last two seconds (where nothing is sent) never lets the idle files update run:
    // keep key >= 1 s and key <= period - 3 s (its end strictly before the dead period), both
    // within 32767 s, and show what is used.
    const int32_t wanted_period = period, wanted_key = key;
    period = std::clamp(period, Min_Key_Seconds + Key_To_Cycle_End_Seconds, Max_Scan_Seconds);
    key = std::clamp(key, Min_Key_Seconds, period - Key_To_Cycle_End_Seconds);
    ::RF_Scan_Times[0] = static_cast<int16_t>(period);
    ::RF_Scan_Times[1] = static_cast<int16_t>(key);
    auto box_empty = [this](int ParN) {
        return vb::Trim(Box_Text(ParN, Seconds_Box)).isEmpty() || vb::Trim(Box_Text(ParN, Minutes_Box)).isEmpty();
    };
    if (period != wanted_period || box_empty(0)) Show_Scan_Time_Seconds(0, period);
    if (key != wanted_key || box_empty(1)) Show_Scan_Time_Seconds(1, key);
    RF_Display().Show_Scan_Times();
}
