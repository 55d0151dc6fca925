// General block: relay masks, polarity, vehicle number, autonomous and anti-theft settings.
#include "link/clsDULoad.h"

#include "link/transfer_progress_port.h"
#include "link/transfer_rf_port.h"

namespace cc = command_catalogue;

General_Block clsDULoad::Download_GEN_Block() {
    Config_Image img{};
    Trapped([&] {
        Transfer_Progress().Begin(cc::Block_Name(cc::Block::GEN), 21);
        Run_Down(cc::Plan(cc::Block::GEN, cc::Direction::Down), img);
        Transfer_Progress().End();
    });
    return img.Config.General;
}

void clsDULoad::Upload_GEN_Block(const General_Block& block) {
    Config_Image img{};
    img.Config.General = block;
    Trapped([&] {
        Transfer_Progress().Begin(cc::Block_Name(cc::Block::GEN), 21);
        Wake_Up();
        // The vehicle number goes last of all; the RF panel then learns of it.
        Run_Up(cc::Plan(cc::Block::GEN, cc::Direction::Up), img);
        Transfer_RF().Vehicle_Number_Sent(cc::Set_Text(*cc::Find(QStringLiteral("NSER")), block.NSER));
        Transfer_Progress().End();
    });
}
