// Whole-image transfers in the fixed block order, and the firmware version warning.
#include "link/clsDULoad.h"

#include "config/program_records.h"
#include "editions/edition.h"
#include "link/clsCommunicationProcess.h"
#include "link/transfer_progress_port.h"
#include "platform/runtime/vb.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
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
        Note_Failure();
    return rec;
}

Transfer_Result clsDULoad::Upload_Config_Blocks(const Config_Record& record) {
    return Transfer({}, [&] {
        // An error ends the record there: the blocks after it are not sent.
        if (!vb::Trap([&] {
                Upload_Noted(cc::Block::ID, [&] { return Upload_All_ID_Blocks(record.Idle); });
                Upload_Noted(cc::Block::STA, [&] { return Upload_STA_Block(record.Start); });
                Upload_Noted(cc::Block::AUX, [&] { return Upload_AUX_Block(record.Auxiliary); });
                Upload_Noted(cc::Block::MTP, [&] { return Upload_MTP_Block(record.Multiplex); });
                Upload_Noted(cc::Block::GEN, [&] { return Upload_GEN_Block(record.General); });  // the vehicle number last
            }))
            Note_Failure();
    });
}

const std::vector<cc::Block>& clsDULoad::Image_Upload_Order() {
    static const std::vector<cc::Block> order{cc::Block::CAL, cc::Block::HS,  cc::Block::ID,  cc::Block::STA,
                                              cc::Block::AUX, cc::Block::MTP, cc::Block::GEN, cc::Block::RF};
    return order;
}

void clsDULoad::Upload_Noted(cc::Block block, const std::function<Transfer_Result()>& body) {
    const size_t first = keeper_.Sets().size();
    Transfer_Result part;
    try {
        part = body();
    } catch (...) {
        upload_blocks_.push_back({block, false});
        upload_ranges_.push_back({first, keeper_.Sets().size(), false});
        throw;
    }
    // A block after the cut-off sent nothing: it is not received either. Whether the module took
    // each of its commands is told when the transfer ends (an outcome may still be uncertain).
    upload_blocks_.push_back({block, false});
    upload_ranges_.push_back({first, keeper_.Sets().size(), part.failures == 0 && !Transfer_Cut()});
}

void clsDULoad::Note_Blocks_Not_Sent() {
    for (cc::Block b : Image_Upload_Order()) {
        bool noted = false;
        for (const Block_Outcome& o : upload_blocks_) noted = noted || o.Block == b;
        if (!noted) {
            upload_blocks_.push_back({b, false});
            upload_ranges_.push_back({});
        }
    }
}

// ---- Whole image -------------------------------------------------------------------------------

Config_Image clsDULoad::Read_Whole_Image() {
    Config_Image img{};
    struct Calibration_Kept {
        const Calibration_Block*& kept;
        ~Calibration_Kept() { kept = nullptr; }
    } calibration{download_calibration_};
    const bool completed = vb::Trap([&] {
        img.Calibration = Download_CAL_Block();
        // The idle and start blocks derive their computed fields from this calibration.
        download_calibration_ = &img.Calibration;
        img.Hardware = Download_HS_Block();
        img.Config = Download_Config_Blocks();
        img.RF = Download_RF_Block().value;
    });
    download_calibration_ = nullptr;
    if (!completed) Note_Failure();
    return img;
}

Transfer_Result clsDULoad::Download_In_Step(const std::function<void()>& read) {
    const Transfer_Result r = Transfer({}, [&] {
        const Step_Keeper::Read_End end = Read_Policy(read);
        read_whole_ = end == Step_Keeper::Read_End::In_Step;
        if (read_whole_) return;
        // Stopped by the user's disconnection (also while its replies were being confirmed: no
        // board test went out for them): told once the link is closed (below).
        if (Disconnect_Stops_Here()) {
            End_Progress();
            return;
        }
        // Not confirmed at the quiet line after the last reply: the read ended in the block read
        // last.
        if (failed_name_.isEmpty()) failed_name_ = last_part_;
        if (Program_State.Closing == vb::False) {
            modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Transfert non retenu: ") + failed_name_);
            // Given up by the board test unanswered: the download ends as one cut off there.
            if (keeper_.state() == Step_Keeper::State::Cut_Off) Note_Stop();
        }
        if (failures_ == failures_at_start_) Note_Failure();
        Report_Download_Not_Taken();
    });
    if (r.end == Transfer_Result::End::Disconnected && !r.part && Program_State.Closing == vb::False) {
        // Not the module's: what the caller holds stays as it was, and the window says so.
        const int language = LanguageProcess().LanguageID;
        Message_Info m = modErrInfo::Message_For(Download_Disconnected_Message, language);
        m.Prompt = m.Prompt.arg(download_block_in_words(r.stopped_part.isEmpty() ? r.first_failure_part : r.stopped_part, language == 1));
        modErrInfo::Show_Message(255, m);
    }
    return r;
}

void clsDULoad::Report_Download_Not_Taken() {
    // Not the module's: what the caller holds stays as it was, and the window says so.
    End_Progress();
    if (Program_State.Closing != vb::False) return;
    // Cut off (the module stopped answering), or not read whole twice (it answered, out of step,
    // or unreadably); the keeper left the link back in step when it could.
    const bool cut = keeper_.state() == Step_Keeper::State::Cut_Off;
    const int language = LanguageProcess().LanguageID;
    Message_Info m = modErrInfo::Message_For(cut ? Download_Cut_Off_Message : Download_Out_Of_Step_Message, language);
    m.Prompt = m.Prompt.arg(download_block_in_words(cut && !cut_name_.isEmpty() ? cut_name_ : failed_name_, language == 1));
    modErrInfo::Show_Message(255, m);
}

Transferred<Config_Image> clsDULoad::Download_All() {
    Transferred<Config_Image> t;
    t.result = Download_In_Step([&] { t.value = Read_Whole_Image(); });
    // Not read whole: Current_Config stays as it was.
    if (!t.result.read_whole) t.value = Current_Config;
    return t;
}

Transfer_Result clsDULoad::Upload_All(const Config_Image& image) {
    return Transfer({}, [&] {
        if (!vb::Trap([&] {
                Upload_Noted(cc::Block::CAL, [&] { return Upload_CAL_Block(image.Calibration); });
                Upload_Noted(cc::Block::HS, [&] { return Upload_HS_Block(image.Hardware); });
                Part_Of_Transfer(Upload_Config_Blocks(image.Config));
                Upload_Noted(cc::Block::RF, [&] { return Upload_RF_Block(image.RF); });
            }))
            Note_Failure();
        Note_Blocks_Not_Sent();
    });
}

namespace {

int plan_set_commands(cc::Block b, int entity) {
    int n = 0;
    for (const cc::Step& s : cc::Plan(b, cc::Direction::Up, entity))
        if (s.send) n += s.row->form == cc::Form::Text ? 1 : static_cast<int>(cc::Set_Texts(*s.row, s.slot, s.sub, 0).size());
    return n;
}

}  // namespace

int clsDULoad::Part_Set_Commands(const QString& progress_name, bool resistor_shown) {
    const QString idle = cc::Block_Name(cc::Block::ID);
    if (progress_name.size() > idle.size() && progress_name.startsWith(idle))
        return plan_set_commands(cc::Block::ID, progress_name.mid(idle.size()).toInt() - 1);
    for (const cc::Block b : Image_Upload_Order()) {
        if (cc::Block_Name(b) != progress_name) continue;
        if (b == cc::Block::ID) break;
        int n = plan_set_commands(b, 0);
        if (b == cc::Block::AUX)
            for (int o = 0; o < 4; ++o)
                n += plan_set_commands(cc::Block::PO, o) + plan_set_commands(cc::Block::AL, o) + plan_set_commands(cc::Block::CL, o);
        if (b == cc::Block::MTP && resistor_shown) ++n;
        return n;
    }
    return 0;
}

// ---- Firmware version warning ------------------------------------------------------------------

bool clsDULoad::Firmware_Older(long version, long min_revision) {
    // The two leading digits name the firmware line; a one-digit text is read whole.
    auto line_of = [](long v) { return vb::Val(vb::Left(vb::CStr(static_cast<long long>(v)), 2)); };
    return line_of(version) == line_of(min_revision) && version < min_revision;
}

void clsDULoad::Check_Firmware_Version() {
    // The minimum revision comes from the edition's values.
    if (Firmware_Older(Current_Config.Hardware.HVER, edition().Min_Firmware_Revision))
        Message_Status.Answer = modErrInfo::Show_Message(67);
}
