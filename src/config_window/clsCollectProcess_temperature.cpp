// Temperature boxes in degrees C or F over sensor counts, the start temperature window, the
// unit change and the hardware version display.
#include "config_window/clsCollectProcess.h"

#include "config/program_records.h"
#include "config_window/clsCollectProcess_util.h"
#include "config_window/clscFormProcess_validate.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "shell/clsUnitConversion.h"
#include "config/modKestrelOn_units.h"

using namespace collect_util;

namespace {
bool us_units() { return Program_Settings.Unit_System == 1; }
}  // namespace

float clsCollectProcess::Read_Temperature_Celsius(forms::TextBox& box) {
    // The boxes with a range of their own are held inside it (others as typed).
    const float v = static_cast<float>(cfg_rules::Checked_Box_Point_Value(box));
    return us_units() ? UnitConversion().Farenheit_To_Celcius(v) : v;
}

namespace {
// Whole degrees of the unit now set.
QString degrees_text(float celsius) {
    const float v = us_units() ? UnitConversion().Celcius_To_Farenheit(celsius) : celsius;
    return collect_util::plain(static_cast<long long>(std::nearbyint(v)));
}
}  // namespace

void clsCollectProcess::Show_Temperature_Celsius(forms::TextBox& box, float celsius) { box.setText(degrees_text(celsius)); }

void clsCollectProcess::Remember_Shown_Count(forms::TextBox& box, const QString& text, int16_t count, uint8_t sensor) {
    // The text written, not what a field check may have made of it: a box that could not show
    // the count reads what it shows.
    shown_counts_[&box] = Shown_Count{box.Name(), box.Index(), text.trimmed(), count, sensor,
                                      Program_Settings.Unit_System};
}

bool clsCollectProcess::Shown_Count_Of(const forms::TextBox& box, uint8_t sensor, int16_t& count) const {
    const auto it = shown_counts_.find(&box);
    if (it == shown_counts_.end()) return false;
    const Shown_Count& s = it->second;
    // Another box at the same address (a window loaded again) is not the box remembered.
    if (s.name != box.Name() || s.index != box.Index()) return false;
    if (s.sensor != sensor || s.unit != Program_Settings.Unit_System || s.text != box.Text().trimmed()) return false;
    count = s.count;
    return true;
}

int16_t clsCollectProcess::Read_Temperature_Count(forms::TextBox& box, uint8_t sensor) {
    int16_t count = 0;
    if (Shown_Count_Of(box, sensor, count)) return count;
    return modKestrelOn::Celsius_To_Count(Read_Temperature_Celsius(box), sensor);
}

void clsCollectProcess::Show_Temperature_Count(forms::TextBox& box, uint8_t sensor, int16_t count) {
    const QString text = degrees_text(modKestrelOn::Count_To_Celsius(count, sensor));
    box.setText(text);
    Remember_Shown_Count(box, text, count, sensor);
}

namespace {
constexpr uint8_t Hysteresis_Sensor = 255;  // the remembered "sensor" of a hysteresis box
}  // namespace

vb::Byte clsCollectProcess::Read_Hysteresis_Count(forms::TextBox& box) {
    int16_t kept = 0;
    if (Shown_Count_Of(box, Hysteresis_Sensor, kept)) return static_cast<vb::Byte>(kept);
    double d = cfg_rules::Checked_Box_Point_Value(box);
    if (us_units()) d = UnitConversion().Error_Farenheit_To_Celcius(static_cast<float>(d));
    const double counts = std::trunc(d / modKestrelOn::Kelvin_Per_Count);
    return static_cast<vb::Byte>(std::clamp(counts, 0.0, 255.0));
}

void clsCollectProcess::Show_Hysteresis_Count(forms::TextBox& box, vb::Byte count) {
    double d = count * static_cast<double>(modKestrelOn::Kelvin_Per_Count);
    if (us_units()) d = UnitConversion().Error_Celcius_To_Farenheit(static_cast<float>(d));
    const QString text = plain(static_cast<long long>(std::nearbyint(d)));
    box.setText(text);
    Remember_Shown_Count(box, text, static_cast<int16_t>(count), Hysteresis_Sensor);
}

Start_Temperature_Block clsCollectProcess::Start_Temperature_Input() {
    frmConfig& f = frmConfig_();
    Start_Temperature_Block b;
    b.Temperature_Max_C = Read_Temperature_Celsius(*f.txtSTTemperatureMax);
    b.Temperature_Min_C = Read_Temperature_Celsius(*f.txtSTTemperatureMin);
    b.Tmin_Err_C = Read_Temperature_Celsius(*f.txtTminErr);
    b.Tmax_Err_C = Read_Temperature_Celsius(*f.txtTmaxErr);
    b.Hysteresis_Min_C = to_byte(b.Tmin_Err_C - b.Temperature_Min_C);
    b.Hysteresis_Max_C = to_byte(b.Temperature_Max_C - b.Tmax_Err_C);
    b.TSMI = Read_Temperature_Count(*f.txtSTTemperatureMin, 1);
    b.TSMA = Read_Temperature_Count(*f.txtSTTemperatureMax, 1);
    b.Tmin_Err_Count = Read_Temperature_Count(*f.txtTminErr, 1);
    b.Tmax_Err_Count = Read_Temperature_Count(*f.txtTmaxErr, 1);
    b.TSER = to_byte(b.Tmin_Err_Count - b.TSMI);
    b.TXER = to_byte(b.TSMA - b.Tmax_Err_Count);
    b.TSMA_Less_TXER = static_cast<int16_t>(b.TSMA - b.TXER);
    return b;
}

void clsCollectProcess::set_Start_Temperature_Input(const Start_Temperature_Block& b) {
    frmConfig& f = frmConfig_();
    Show_Temperature_Count(*f.txtSTTemperatureMin, 1, b.TSMI);
    Show_Temperature_Count(*f.txtSTTemperatureMax, 1, b.TSMA);
    Show_Temperature_Count(*f.txtTminErr, 1, b.Tmin_Err_Count);
    Show_Temperature_Count(*f.txtTmaxErr, 1, b.Tmax_Err_Count);
    if (FormCtrl1().txtVDNStopTin) Show_Temperature_Count(*FormCtrl1().txtVDNStopTin, 1, b.TSMA_Less_TXER);
}

void clsCollectProcess::Update_All_Temperature_Values(const Config_Record& record) {
    frmConfig& f = frmConfig_();
    clsFormCtrl1& c = FormCtrl1();
    Show_Guard guard(*this);
    const int entry = f.cboDevice->ListIndex();
    const Idle_Block& idle = record.Idle[entry < 0 ? 0 : entry % 4];
    Show_Temperature_Count(f.txtColdTemp(0), 0, idle.TSET);
    if (f.txtColdTemp.exists(1)) Show_Temperature_Count(f.txtColdTemp(1), 0, idle.RIHT);
    const Auxiliary_Block& a = record.Auxiliary;
    const uint8_t s = a.CLET == 1 ? 0 : 1;
    Show_Temperature_Count(*c.txtClimTHot, s, a.CLHT);
    Show_Temperature_Count(*c.txtClimTCold, s, a.CLCT);
    Show_Hysteresis_Count(*c.txtClimTMaxMinus, a.CLHR);
    Show_Hysteresis_Count(*c.txtClimTminPlus, a.CLCR);
    set_Start_Temperature_Input(record.Start.Start_Temperature);
    Show_Temperature_Count(*c.txtHotStartText, 0, record.Start.STOH);
    Show_Temperature_Count(*c.txtColdStartText, 0, record.Start.CETL);
    Show_Temperature_Count(*c.txtAntvWinterTemp, 0, record.General.AVWT);
}

QString clsCollectProcess::Hardware_Version_Caption(vb::Integer hdVer) {
    const QString t = QString::number(hdVer).trimmed();
    QString digits = QStringLiteral("000");
    if (t.size() >= 3) digits = t.left(1) + QLatin1Char('.') + t.mid(1, 1) + QLatin1Char('.') + t.mid(2);
    return QStringLiteral("Hardware : ") + digits;
}

void clsCollectProcess::set_Hardware_Version_Input(vb::Integer hdVer) {
    frmConfig& f = frmConfig_();
    f.lblVersion(0).setCaption(Hardware_Version_Caption(hdVer));
    f.mnuProgramming->setEnabled(hdVer > 19);
}

vb::Integer clsCollectProcess::Hardware_Version_Input() {
    const QString c = frmConfig_().lblVersion(0).Caption();
    const QString last = c.right(3);
    if (last.size() < 3) return 0;
    return static_cast<vb::Integer>(vb::Val(QString(last[0]) + last[2]));
}

vb::Byte clsCollectProcess::Bit_Of_Value(double BytN, vb::Byte DefaultBit) { return bit_of(BytN, DefaultBit); }
