// Start block: automatic start settings, rotation limit in two parts, start temperature window.
#include "link/clsDULoad.h"

#include "link/transfer_progress_port.h"
#include "platform/runtime/vb.h"
#include "config/modKestrelOn_units.h"

namespace cc = command_catalogue;

namespace {

// The window's degree and error fields of the start temperature window, from its four counts
// (internal sensor, with the sensor offset of Current_Config).
void derive_start_window(Start_Temperature_Block& t) {
    constexpr double kelvin_per_count = 0.3222;
    t.Temperature_Min_C = modKestrelOn::Count_To_Celsius(t.TSMI, 1);
    t.Temperature_Max_C = modKestrelOn::Count_To_Celsius(t.TSMA, 1);
    t.Hysteresis_Min_C = vb::CByte(t.TSER * kelvin_per_count);
    t.Hysteresis_Max_C = vb::CByte(t.TXER * kelvin_per_count);
    t.TSMA_Less_TXER = vb::CInt(static_cast<double>(t.TSMA) - t.TXER);
    t.Tmax_Err_Count = t.TSMA_Less_TXER;
    t.Tmax_Err_C = t.Temperature_Max_C - t.Hysteresis_Max_C;
    t.Tmin_Err_Count = vb::CInt(static_cast<double>(t.TSMI) + t.TSER);
    t.Tmin_Err_C = t.Temperature_Min_C + t.Hysteresis_Min_C;
}

}  // namespace

Start_Block clsDULoad::Download_STA_Block() {
    const Transfer_Scope scope(*this, cc::Block::STA);

    Config_Image img{};
    Start_Block& b = img.Config.Start;
    Trapped([&] {
        Begin_Progress(cc::Block_Name(cc::Block::STA), 33);
        double low = 0, high = 0;  // the rotation limit's two parts
        Run_Down(cc::Plan(cc::Block::STA, cc::Direction::Down), img,
                 [&](const Step& s, const QString&, double value) {
                     const QLatin1String q(s.row->query);
                     if (q == QLatin1String("SROT")) low = value;
                     if (q == QLatin1String("SRO2")) high = value;
                     if (q == QLatin1String("SROT") || q == QLatin1String("SRO2"))
                         b.SROT = high * 65536.0 + low;
                     if (q == QLatin1String("TXER")) derive_start_window(b.Start_Temperature);
                 });
        End_Progress();
    });
    return b;
}

void clsDULoad::Upload_STA_Block(const Start_Block& block) {
    const Transfer_Scope scope(*this, cc::Block::STA);

    Config_Image img{};
    img.Config.Start = block;
    Begin_Progress(cc::Block_Name(cc::Block::STA), 33);
    Wake_Up();
    Run_Up(cc::Plan(cc::Block::STA, cc::Direction::Up), img);
    Wake_Up();
    End_Progress();
}
