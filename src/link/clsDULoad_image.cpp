// Whole-image transfers in the fixed block order, and the firmware version warning.
#include "link/clsDULoad.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "link/transfer_progress_port.h"
#include "platform/runtime/vb.h"
#include "shell/modErrInfo.h"
#include "texts/block_words.h"
#include "texts/clsLanguageProcess.h"

namespace cc = command_catalogue;

namespace {

// The block a download was cut off in, in words: a relay's idle block names its relay (its
// progress name counts the relays from 0 on the way down).
QString download_block_in_words(const QString& progress_name, bool french) {
    const QString idle = cc::Block_Name(cc::Block::ID);
    if (progress_name.size() > idle.size() && progress_name.startsWith(idle))
        return texts::Relay_Idle_Block_In_Words(progress_name.mid(idle.size()).toInt() + 1, french);
    return texts::Block_In_Words(progress_name, french);
}

}  // namespace

// ---- Configuration record ----------------------------------------------------------------------

Config_Record clsDULoad::Download_Config_Blocks() {
    const Transfer_Scope scope(*this);

    Config_Record rec{};
    // Each block is stored as soon as it returns; an error ends the record there.
    if (!vb::Trap([&] {
            rec.Idle = Download_All_ID_Blocks();
            rec.Start = Download_STA_Block();
            rec.Auxiliary = Download_AUX_Block();
            rec.Multiplex = Download_MTP_Block();
            rec.General = Download_GEN_Block();
        }))
        ++failures_;
    return rec;
}

void clsDULoad::Upload_Config_Blocks(const Config_Record& record) {
    const Transfer_Scope scope(*this);

    // An error ends the record there: the blocks after it are not sent.
    if (!vb::Trap([&] {
            Upload_Noted(cc::Block::ID, [&] { Upload_All_ID_Blocks(record.Idle); });
            Upload_Noted(cc::Block::STA, [&] { Upload_STA_Block(record.Start); });
            Upload_Noted(cc::Block::AUX, [&] { Upload_AUX_Block(record.Auxiliary); });
            Upload_Noted(cc::Block::MTP, [&] { Upload_MTP_Block(record.Multiplex); });
            Upload_Noted(cc::Block::GEN, [&] { Upload_GEN_Block(record.General); });  // the vehicle number last
        }))
        ++failures_;
}

const std::vector<cc::Block>& clsDULoad::Image_Upload_Order() {
    static const std::vector<cc::Block> order{cc::Block::CAL, cc::Block::HS,  cc::Block::ID,  cc::Block::STA,
                                              cc::Block::AUX, cc::Block::MTP, cc::Block::GEN, cc::Block::RF};
    return order;
}

void clsDULoad::Upload_Noted(cc::Block block, const std::function<void()>& body) {
    const int before = failures_;
    try {
        body();
    } catch (...) {
        upload_blocks_.push_back({block, false});
        throw;
    }
    // A block after the cut-off sent nothing: it is not received either.
    upload_blocks_.push_back({block, failures_ == before && !cut_off_});
}

void clsDULoad::Note_Blocks_Not_Sent() {
    for (cc::Block b : Image_Upload_Order()) {
        bool noted = false;
        for (const Block_Outcome& o : upload_blocks_) noted = noted || o.Block == b;
        if (!noted) upload_blocks_.push_back({b, false});
    }
}

// ---- Whole image -------------------------------------------------------------------------------

Config_Image clsDULoad::Download_All() {
    const Transfer_Scope scope(*this);

    const Calibration_Block kept = Current_Config.Calibration;
    const int before = failures_;
    Config_Image img{};
    const bool completed = vb::Trap([&] {
        img.Calibration = Download_CAL_Block();
        // The idle and start blocks derive their computed fields from this calibration.
        Current_Config.Calibration = img.Calibration;
        img.Hardware = Download_HS_Block();
        img.Config = Download_Config_Blocks();
        img.RF = Download_RF_Block();
    });
    if (!completed) ++failures_;
    download_ok_ = failures_ == before;
    if (!download_ok_) {
        // Not the module's image: keep Current_Config as it was and say so.
        Current_Config.Calibration = kept;
        End_Progress();
        if (Program_State.Closing == vb::False) {
            if (cut_off_) {
                // The module stopped answering: it holds what it held, and so does the window.
                const int language = LanguageProcess().LanguageID;
                Message_Info m = modErrInfo::Message_For(Download_Cut_Off_Message, language);
                m.Prompt = m.Prompt.arg(download_block_in_words(cut_name_, language == 1));
                modErrInfo::Show_Message(255, m);
            } else {
                modErrInfo::Show_Message(19);
            }
        }
        return Current_Config;
    }
    return img;
}

void clsDULoad::Upload_All(const Config_Image& image) {
    const Transfer_Scope scope(*this);

    upload_blocks_.clear();
    if (!vb::Trap([&] {
            Upload_Noted(cc::Block::CAL, [&] { Upload_CAL_Block(image.Calibration); });
            Upload_Noted(cc::Block::HS, [&] { Upload_HS_Block(image.Hardware); });
            Upload_Config_Blocks(image.Config);
            Upload_Noted(cc::Block::RF, [&] { Upload_RF_Block(image.RF); });
        }))
        ++failures_;
    Note_Blocks_Not_Sent();
}

Config_Image clsDULoad::Download_Image() {
    const Transfer_Scope scope(*this);

    const int before = failures_;
    Config_Image img{};
    if (!vb::Trap([&] {
            img.Calibration = Download_CAL_Block();
            img.Hardware = Download_HS_Block();
            img.Config = Download_Config_Blocks();
            img.RF = Download_RF_Block();
        }))
        ++failures_;
    download_ok_ = failures_ == before;
    return img;
}

// ---- Firmware version warning ------------------------------------------------------------------

bool clsDULoad::Firmware_Older(long version, long min_revision) {
    // The two leading digits name the firmware line; a one-digit text is read whole.
    auto line_of = [](long v) { return vb::Val(vb::Left(vb::CStr(static_cast<long long>(v)), 2)); };
    return line_of(version) == line_of(min_revision) && version < min_revision;
}

void clsDULoad::Check_Firmware_Version() {
    if (Firmware_Older(Current_Config.Hardware.HVER, edition().Min_Firmware_Revision))
        modErrInfo::Show_Message(67);
}
