// Start block: automatic start settings, rotation limit in two parts, start temperature window.
#include "link/clsDULoad.h"

#include "link/transfer_progress_port.h"
#include "platform/runtime/vb.h"

namespace cc = command_catalogue;

Start_Block clsDULoad::Download_STA_Block() {
    const Transfer_Scope scope(*this, cc::Block::STA);

    Config_Image img{};
    Start_Block& b = img.Config.Start;
    Trapped([&] {
        const auto plan = cc::Plan(cc::Block::STA, cc::Direction::Down);
        Begin_Progress(cc::Block_Name(cc::Block::STA), cc::Counted_Steps(plan, cc::Direction::Down));
        double low = 0, high = 0;  // the rotation limit's two parts
        // The start window's degree and error fields follow its counts (catalogue: TXER).
        Run_Down(plan, img,
                 [&](const Step& s, const QString&, double value) {
                     const QLatin1String q(s.row->query);
                     if (q == QLatin1String("SROT")) low = value;
                     if (q == QLatin1String("SRO2")) high = value;
                     if (q == QLatin1String("SROT") || q == QLatin1String("SRO2"))
                         b.SROT = high * 65536.0 + low;
                 });
        End_Progress();
    });
    return b;
}

Transfer_Result clsDULoad::Upload_STA_Block(const Start_Block& block) {
    return Transfer(cc::Block::STA, [&] {
        Config_Image img{};
        img.Config.Start = block;
        const auto plan = cc::Plan(cc::Block::STA, cc::Direction::Up);
        Begin_Progress(cc::Block_Name(cc::Block::STA), cc::Counted_Steps(plan, cc::Direction::Up));
        Wake_Up();
        Run_Up(plan, img);
        Wake_Up();
        End_Progress();
    });
}
