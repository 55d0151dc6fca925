// General block: relay masks, polarity, vehicle number, autonomous and anti-theft settings.
#include "link/clsDULoad.h"

#include "config/config_window_port.h"
#include "link/transfer_rf_port.h"

namespace cc = command_catalogue;

General_Block clsDULoad::Download_GEN_Block() {
    Config_Image img{};
    Trapped([&] {
        const auto plan = cc::Plan(cc::Block::GEN, cc::Direction::Down);
        Config_Window().Progress_Begin(cc::Block_Name(cc::Block::GEN), cc::Counted_Steps(plan, cc::Direction::Down));
        Run_Down(plan, img);
        Config_Window().Progress_End();
    });
    return img.Config.General;
}

void clsDULoad::Upload_GEN_Block(const General_Block& block) {
    Config_Image img{};
    img.Config.General = block;
    Trapped([&] {
        const auto plan = cc::Plan(cc::Block::GEN, cc::Direction::Up);
        Config_Window().Progress_Begin(cc::Block_Name(cc::Block::GEN), cc::Counted_Steps(plan, cc::Direction::Up));
        Wake_Up();
        // The vehicle number goes last of all; the RF panel then learns of it.
        Run_Up(plan, img);
        Transfer_RF().Vehicle_Number_Sent(cc::Set_Text(*cc::Find(QStringLiteral("NSER")), block.NSER));
        Config_Window().Progress_End();
    });
}
