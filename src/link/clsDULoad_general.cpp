// General block: relay masks, polarity, vehicle number, autonomous and anti-theft settings.
#include "link/clsDULoad.h"

#include "link/transfer_progress_port.h"
#include "platform/runtime/vb.h"

namespace cc = command_catalogue;

General_Block clsDULoad::Download_GEN_Block() {
    const Transfer_Scope scope(*this, cc::Block::GEN);

    Config_Image img{};
    Read_Block(cc::Block::GEN, img);
    return img.Config.General;
}

Transfer_Result clsDULoad::Upload_GEN_Block(const General_Block& block) {
    return Transfer(cc::Block::GEN, [&] {
        Config_Image img{};
        img.Config.General = block;
        Trapped([&] {
            const auto plan = cc::Plan(cc::Block::GEN, cc::Direction::Up);
            Begin_Progress(cc::Block_Name(cc::Block::GEN), cc::Counted_Steps(plan, cc::Direction::Up));
            Wake_Up();
            // The vehicle number goes last of all; once the module took it the RF panel learns of
            // it. An upload cut off on the way (the number unsent or unanswered) or a number the
            // module refused leaves the vehicle under its old number.
            Run_Up(plan, img);
            // Told once the module is known to have taken it, when the transfer ends.
            const QString number_set = cc::Set_Text(*cc::Find(QStringLiteral("NSER")), block.NSER);
            const std::vector<Step_Keeper::Set>& sets = keeper_.Sets();
            if (!Transfer_Cut() && !sets.empty() && sets.back().command == vb::Trim(number_set)) {
                number_record_ = sets.size() - 1;
                number_sent_ = vb::Trim(block.NSER);
            }
            End_Progress();
        });
    });
}
