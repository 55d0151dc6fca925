// Temperature boxes in degrees C or F over sensor counts, the unit change and the hardware
// version display.
#include "config_window/clsCollectProcess.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess_util.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/tab_binding.h"
#include "config/modKestrelOn_units.h"

using namespace collect_util;

// The boxes themselves convert through the binding's temperature rows (tab_binding.h), which
// also remember the count each box was last shown from.
float clsCollectProcess::Read_Temperature_Celsius(forms::TextBox& box) { return tab_binding::Read_Celsius(box); }
// Sets only the box's text from degrees C; no sensor or count is involved, unlike
// Show_Temperature_Count.
void clsCollectProcess::Show_Temperature_Celsius(forms::TextBox& box, float celsius) {
    box.setText(tab_binding::Degrees_Text(celsius));
}
// A count has meaning only for its own sensor, so pass the same sensor number here and to
// Show_Temperature_Count.
int16_t clsCollectProcess::Read_Temperature_Count(forms::TextBox& box, uint8_t sensor) {
    return tab_binding::Read_Count(box, sensor);
}
void clsCollectProcess::Show_Temperature_Count(forms::TextBox& box, uint8_t sensor, int16_t count) {
    tab_binding::Show_Count(box, sensor, count);
}
vb::Byte clsCollectProcess::Read_Hysteresis_Count(forms::TextBox& box) { return tab_binding::Read_Hysteresis(box); }
void clsCollectProcess::Show_Hysteresis_Count(forms::TextBox& box, vb::Byte count) {
    tab_binding::Show_Hysteresis(box, count);
}

// The list index goes through unclamped: -1 when no relay is selected, 4 or more for the "ALL"
// entry.
void clsCollectProcess::Update_All_Temperature_Values(const Config_Record& record) {
    Show_Guard guard(*this);
    tab_binding::Refresh_All_Units(record, frmConfig_().cboDevice->ListIndex());
}

// Dots follow the first two digits and the rest stays together: 215 gives "2.1.5", 1234 gives
// "1.2.34". Numbers under three characters show "000".
QString clsCollectProcess::Hardware_Version_Caption(vb::Integer hdVer) {
    const QString t = QString::number(hdVer).trimmed();
    QString digits = QStringLiteral("000");
    if (t.size() >= 3) digits = t.left(1) + QLatin1Char('.') + t.mid(1, 1) + QLatin1Char('.') + t.mid(2);
    return QStringLiteral("Hardware : ") + digits;
}

// The menu depends on the number itself, not on the caption: 20 is the lowest value that enables
// it.
void clsCollectProcess::set_Hardware_Version_Input(vb::Integer hdVer) {
    frmConfig& f = frmConfig_();
    f.lblVersion(0).setCaption(Hardware_Version_Caption(hdVer));
    f.mnuProgramming->setEnabled(hdVer > 19);
}

// Joins the first and third of the caption's last three characters, so "Hardware : 2.1.5" yields
// 15, without the leading digit.
vb::Integer clsCollectProcess::Hardware_Version_Input() {
    const QString c = frmConfig_().lblVersion(0).Caption();
    const QString last = c.right(3);
    if (last.size() < 3) return 0;
    return static_cast<vb::Integer>(vb::Val(QString(last[0]) + last[2]));
}

// Counts halvings down to 1, so 8 gives 3; zero, negative or NaN input returns DefaultBit.
vb::Byte clsCollectProcess::Bit_Of_Value(double BytN, vb::Byte DefaultBit) { return bit_of(BytN, DefaultBit); }
