// Auxiliary block with its pulse output, alarm and climate sub-blocks, and the multiplex block.
#include "link/clsDULoad.h"

#include "config/config_window_port.h"
#include "link/default_image.h"
#include "link/transfer_progress_port.h"
#include "platform/runtime/vb.h"

namespace cc = command_catalogue;

// ---- Auxiliary block (no error trap: a failure passes to the caller) ---------------------------

Auxiliary_Block clsDULoad::Download_AUX_Block() {
    // The scope lives until the return, so it spans the twelve sub-block downloads below, each of
    // which opens a scope of its own inside it.
    const Transfer_Scope scope(*this, cc::Block::AUX);

    Config_Image img{};
    Auxiliary_Block& a = img.Config.Auxiliary;
    // The block's own steps run in two stages with the sub-blocks between them: this plan covers
    // steps 1 to 29, the second one starts at 30.
    const auto first = cc::Plan(cc::Block::AUX, cc::Direction::Down, 0, 1, 29);
    Begin_Progress(cc::Block_Name(cc::Block::AUX), cc::Counted_Steps(first, cc::Direction::Down));
    Run_Down(first, img);
    // Each sub-block is read into an image of its own and comes back by value, so it has to be
    // stored here to become part of the returned block.
    for (uint8_t n = 0; n < 4; ++n) a.DLAY[n] = Download_PO_Block(n);
    for (uint8_t n = 0; n < 4; ++n) a.ALDU[n] = Download_AL_Block(n);
    for (uint8_t n = 0; n < 4; ++n) a.CLEN[n] = Download_CL_Block(n);
    const auto second = cc::Plan(cc::Block::AUX, cc::Direction::Down, 0, 30);
    // Progress is begun afresh for the second stage, because the climate downloads have meanwhile
    // begun and ended progress of their own.
    Begin_Progress(cc::Block_Name(cc::Block::AUX), cc::Counted_Steps(second, cc::Direction::Down));
    Run_Down(second, img);
    End_Progress();
    return a;
}

Transfer_Result clsDULoad::Upload_AUX_Block(const Auxiliary_Block& block) {
    return Transfer(cc::Block::AUX, [&] {
        Config_Image img{};
        img.Config.Auxiliary = block;
        // Sharing changes this copy, not the caller's block. It has to come before the first step,
        // so that both stages and all sub-blocks carry the same shared values.
        cc::Share_Values(img, cc::Block::AL);  // one battery mode and level for all outputs
        const Auxiliary_Block& a = img.Config.Auxiliary;
        // Stage 1's maximum also counts the wake-up and the LED conditions ("LEOF"), neither of
        // which advances the bar: it ends two steps short of its maximum.
        const auto first = cc::Plan(cc::Block::AUX, cc::Direction::Up, 0, 1, 29);
        Begin_Progress(cc::Block_Name(cc::Block::AUX), cc::Counted_Steps(first, cc::Direction::Up) + 2);
        Wake_Up();
        Run_Up(first, img);
        // The sub-blocks are taken from the shared copy, not from the argument. Each upload's
        // result goes to Part_Of_Transfer, so its outcome is not dropped.
        for (uint8_t n = 0; n < 4; ++n) Part_Of_Transfer(Upload_PO_Block(n, a.DLAY[n]));
        for (uint8_t n = 0; n < 4; ++n) Part_Of_Transfer(Upload_AL_Block(n, a.ALDU[n]));
        for (uint8_t n = 0; n < 4; ++n) Part_Of_Transfer(Upload_CL_Block(n, a.CLEN[n]));
        const auto second = cc::Plan(cc::Block::AUX, cc::Direction::Up, 0, 30);
        Begin_Progress(cc::Block_Name(cc::Block::AUX), cc::Counted_Steps(second, cc::Direction::Up));
        Run_Up(second, img);
        End_Progress();
    });
}

// ---- Pulse output and alarm sub-blocks (each traps its own errors) --------------------------

Pulse_Output_Block clsDULoad::Download_PO_Block(uint8_t output) {
    const Transfer_Scope scope(*this, cc::Block::PO);

    // There are four outputs, numbered from 0. The check comes before the number is used as an
    // array index.
    vb::check_index(output, 0, 3);
    Config_Image img{};
    Read_Block(cc::Block::PO, img, output);
    return img.Config.Auxiliary.DLAY[output];
}

Transfer_Result clsDULoad::Upload_PO_Block(uint8_t output, const Pulse_Output_Block& block) {
    return Transfer(cc::Block::PO, [&] {
        // The check stands inside the transfer body, so a bad index surfaces within Transfer and
        // before anything is written.
        vb::check_index(output, 0, 3);
        Config_Image img{};
        img.Config.Auxiliary.DLAY[output] = block;
        Write_Block(cc::Block::PO, img, output);
    });
}

Alarm_Block clsDULoad::Download_AL_Block(uint8_t output) {
    const Transfer_Scope scope(*this, cc::Block::AL);

    vb::check_index(output, 0, 3);
    Config_Image img{};
    Read_Block(cc::Block::AL, img, output);
    // Of the whole image just this output's alarm block is handed back; the rest served as the
    // target for reading.
    return img.Config.Auxiliary.ALDU[output];
}

Transfer_Result clsDULoad::Upload_AL_Block(uint8_t output, const Alarm_Block& block) {
    return Transfer(cc::Block::AL, [&] {
        vb::check_index(output, 0, 3);
        Config_Image img{};
        img.Config.Auxiliary.ALDU[output] = block;
        Write_Block(cc::Block::AL, img, output);
    });
}

// ---- Climate sub-block (no error trap) --------------------------------------------------------

Climate_Block clsDULoad::Download_CL_Block(uint8_t output) {
    const Transfer_Scope scope(*this, cc::Block::CL);

    vb::check_index(output, 0, 3);
    Config_Image img{};
    // A reference into the image: what Run_Down stores there is seen through it, and the defaults
    // assigned below replace it in place.
    Climate_Block& c = img.Config.Auxiliary.CLEN[output];
    const auto plan = cc::Plan(cc::Block::CL, cc::Direction::Down, output);
    Begin_Progress(cc::Block_Name(cc::Block::CL), cc::Counted_Steps(plan, cc::Direction::Down));
    Run_Down(plan, img);
    // This must follow Run_Down, which reads the marker. The whole block is replaced, so the
    // marker and whatever else was read with it are discarded.
    if (c.CLEN == 255) c = modKestrelOn::Default_Climate_Block();  // "use the defaults"
    End_Progress();
    return c;
}

// The block is sent as given; the marker value 255 gets no special treatment in this direction. No
// wake-up is called here, whereas the auxiliary upload calls it before it reaches the sub-blocks.
Transfer_Result clsDULoad::Upload_CL_Block(uint8_t output, const Climate_Block& block) {
    return Transfer(cc::Block::CL, [&] {
        vb::check_index(output, 0, 3);
        Config_Image img{};
        img.Config.Auxiliary.CLEN[output] = block;
        const auto plan = cc::Plan(cc::Block::CL, cc::Direction::Up, output);
        Begin_Progress(cc::Block_Name(cc::Block::CL), cc::Counted_Steps(plan, cc::Direction::Up));
        Run_Up(plan, img);
        End_Progress();
    });
}

// ---- Multiplex block (each direction traps its own errors) ------------------------------------

Multiplex_Block clsDULoad::Download_MTP_Block() {
    const Transfer_Scope scope(*this, cc::Block::MTP);

    Config_Image img{};
    Read_Block(cc::Block::MTP, img);
    return img.Config.Multiplex;
}

Transfer_Result clsDULoad::Upload_MTP_Block(const Multiplex_Block& block) {
    return Transfer(cc::Block::MTP, [&] {
        Config_Image img{};
        img.Config.Multiplex = block;
        // Should a step raise an error, the rest of this body is skipped, including the store
        // command after the plan.
        Trapped([&] {
            const auto plan = cc::Plan(cc::Block::MTP, cc::Direction::Up);
            Begin_Progress(cc::Block_Name(cc::Block::MTP), cc::Counted_Steps(plan, cc::Direction::Up));
            Wake_Up();
            Run_Up(plan, img);
            // The store command is not part of the plan, so the step count above does not include
            // it. It goes after all planned values, and whether it goes at all depends on what the
            // configuration window shows at that moment.
            if (Config_Window().Resistor_Value_Shown()) Send(QLatin1String(cc::Multiplex_Store));
            End_Progress();
        });
    });
}
