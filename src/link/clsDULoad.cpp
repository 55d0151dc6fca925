// The transfer framework (command texts, reply reading, wake-up, progress, error traps) and the
// calibration, hardware, installation date and vehicle number transfers.
#include "link/clsDULoad.h"

#include "config/program_records.h"
#include "config/rf_globals.h"
#include "editions/edition.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsSetupComm.h"
#include "link/transfer_progress_port.h"
#include "link/transfer_rf_port.h"
#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "shell/clsTools.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "shell/modTime.h"
#include "texts/block_words.h"
#include "texts/parameter_words.h"

#include <exception>

namespace cc = command_catalogue;

clsDULoad& DULoad() { return Singleton<clsDULoad>::get(); }

clsDULoad::clsDULoad() : tools_(&Tools()), comm_(&CommunicationProcess()) {}

// ---- Framework ------------------------------------------------------------------------------

namespace {

// Line noise: a reply holding characters that no module reply contains.
bool is_noise(const QString& reply) {
    for (QChar ch : reply)
        if (ch.unicode() < 32 || ch.unicode() > 126) return true;
    return false;
}

// Nothing came back: the command was refused (closing, port gone) or timed out.
bool unanswered(const QString& reply) {
    return reply.isEmpty() &&
           (Transport_State.Timeout_Flag != vb::False || Program_State.Closing != vb::False);
}

}  // namespace

QString clsDULoad::Query(const QString& command) {
    if (Transfer_Cut()) return {};
    Transport_State.Timeout_Flag = vb::False;
    QString reply = comm_->Send_nd_Get(command);
    // A late reply costs its own frame: once the link is back in step, the question goes out again.
    if (unanswered(reply) && scope_depth_ > 0 && Recover_From_Silence()) {
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Question reposée après un délai dépassé: ") + command);
        Transport_State.Timeout_Flag = vb::False;
        reply = comm_->Send_nd_Get(command);
    }
    if (unanswered(reply)) Note_Unanswered();
    else if (is_noise(reply)) Note_Failure();
    if (scope_depth_ > 0 && !out_of_step_ && comm_->Step_Signs() != step_mark_) {
        // A line more or less on the link puts values in each other's places: nothing read in
        // this transfer can be trusted.
        out_of_step_ = true;
        Note_Failure();
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Transfert non retenu: la communication avec le module était décalée (") +
                                            block_name_ + QLatin1Char(')'));
    }
    return reply;
}

bool clsDULoad::Recover_From_Silence() {
    if (cut_off_ || step_lost_ || Program_State.Closing != vb::False || Transport_State.Error_Flag != vb::False) return false;
    // With no sign since the transfer's mark, the line stayed quiet for a whole time-out after
    // this frame: every reply before it was its own frame's.
    const bool in_step_before = !out_of_step_ && comm_->Step_Signs() == step_mark_;
    if (!comm_->Bring_In_Step()) {
        silent_board_tests_ = !comm_->Board_Test_Heard() && Transport_State.Error_Flag == vb::False;
        return false;
    }
    if (in_step_before) step_mark_ = comm_->Step_Signs();
    return true;
}

clsDULoad::Set_Outcome clsDULoad::Exchange_Set(const QString& command) {
    Transport_State.Timeout_Flag = vb::False;
    const QString reply = comm_->Send_Command(command);
    if (unanswered(reply)) return Set_Outcome::Unanswered;
    // The wake-up's and the board test's replies are not examined.
    const QString sent = vb::Trim(command);
    if (vb::Trim(reply).compare(QLatin1String(cc::Refusal), Qt::CaseInsensitive) == 0 &&
        sent != QLatin1String(cc::Board_Test) && sent != QLatin1String(cc::Wake_Up))
        return Set_Outcome::Refused;
    return Set_Outcome::Acknowledged;
}

void clsDULoad::Send(const QString& command) {
    last_set_ = command;
    last_set_outcome_ = Set_Outcome::Unanswered;
    if (Transfer_Cut()) return;
    const QString sent = vb::Trim(command);
    const bool parameter = sent != QLatin1String(cc::Wake_Up) && sent != QLatin1String(cc::Board_Test);
    if (scope_depth_ == 0 || !parameter) {
        Set_Outcome outcome = Exchange_Set(command);
        if (outcome == Set_Outcome::Unanswered && scope_depth_ > 0 && Recover_From_Silence()) outcome = Exchange_Set(command);
        if (outcome == Set_Outcome::Unanswered) {
            Note_Unanswered();
        } else if (outcome == Set_Outcome::Refused) {
            // A single value's command, outside any transfer: its reply is its outcome.
            Note_Refusal(block_name_, sent);
        }
        last_set_outcome_ = outcome;
        return;
    }
    sets_.push_back({sent, block_name_, block_stack_.empty() ? std::nullopt : std::optional<cc::Block>(block_stack_.front()),
                     Set_Outcome::Unanswered});
    const size_t index = sets_.size() - 1;
    const Set_Outcome outcome = Exchange_Set(command);
    if (outcome == Set_Outcome::Unanswered) {
        // Quiet for a whole time-out with no sign: every outcome before this command is certain,
        // and only this one goes out again (its rounds counted afresh).
        if (comm_->Step_Signs() == step_mark_) {
            certain_ = index;
            resends_ = 0;
        }
        Resend_Uncertain();
    } else {
        sets_[index].outcome = outcome;
        if (comm_->Step_Signs() != step_mark_) Resend_Uncertain();
    }
    last_set_outcome_ = index < sets_.size() ? sets_[index].outcome : Set_Outcome::Unanswered;
}

bool clsDULoad::Wakes_Module(const std::optional<cc::Block>& block) const {
    if (!block) return false;
    switch (*block) {
    case cc::Block::GEN:
    case cc::Block::ID:
    case cc::Block::STA:
    case cc::Block::AUX:
    case cc::Block::MTP: return true;
    default: return false;
    }
}

bool clsDULoad::Resend_Uncertain() {
    for (;;) {
        if (cut_off_ || step_lost_) return false;
        if (Program_State.Closing != vb::False || Transport_State.Error_Flag != vb::False) {
            Note_Unanswered();
            return false;
        }
        if (resends_ >= Max_Resends) {
            Lose_Step();
            return false;
        }
        ++resends_;
        if (!comm_->Bring_In_Step()) {
            // The board test answered by other frames' replies only: the module answers, out of step.
            if (comm_->Board_Test_Answered() && Program_State.Closing == vb::False) {
                Lose_Step();
                return false;
            }
            silent_board_tests_ = !comm_->Board_Test_Heard() && Transport_State.Error_Flag == vb::False;
            if (certain_ < sets_.size()) Cut_At(certain_);
            else Note_Unanswered();
            return false;
        }
        step_mark_ = comm_->Step_Signs();
        if (certain_ >= sets_.size()) return true;
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Envoi refait, la communication avec le module était décalée: %1 commande(s) depuis %2 (%3)")
                                                .arg(sets_.size() - certain_)
                                                .arg(sets_[certain_].command, sets_[certain_].part));
        bool again = false;
        // The module's wake-up rule holds for set commands sent again too.
        bool wake = false;
        for (size_t i = certain_; i < sets_.size(); ++i) wake = wake || Wakes_Module(sets_[i].top);
        if (wake) {
            if (Exchange_Set(QLatin1String(cc::Wake_Up)) == Set_Outcome::Unanswered) {
                Cut_At(certain_);
                return false;
            }
            modTime::Wait_Milliseconds(200);
        }
        for (size_t i = certain_; !again && i < sets_.size(); ++i) {
            const Set_Outcome outcome = Exchange_Set(sets_[i].command);
            if (outcome == Set_Outcome::Unanswered) {
                // Unanswered once more right after the board test: the module does not answer it.
                if (comm_->Step_Signs() == step_mark_) certain_ = i;
                Cut_At(i);
                return false;
            }
            sets_[i].outcome = outcome;
            if (comm_->Step_Signs() != step_mark_) again = true;
        }
        if (!again) return true;
    }
}

void clsDULoad::Cut_At(size_t record) {
    Note_Failure();
    if (cut_off_) return;
    cut_off_ = true;
    cut_block_ = sets_[record].top;
    cut_name_ = sets_[record].part;
    if (failed_name_.isEmpty()) failed_name_ = cut_name_;
    Transfer_Progress().End();
    Check_Module_After_Silence();
}

void clsDULoad::Lose_Step() {
    if (step_lost_) return;
    step_lost_ = true;
    ++failures_;
    // Where it stopped: the first command whose outcome is not certain, else the block under way.
    if (certain_ < sets_.size()) {
        cut_block_ = sets_[certain_].top;
        cut_name_ = sets_[certain_].part;
    } else {
        if (!block_stack_.empty()) cut_block_ = block_stack_.front();
        cut_name_ = block_name_;
    }
    if (failed_name_.isEmpty()) failed_name_ = cut_name_;
    Transfer_Progress().End();
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Téléchargement vers le module arrêté: les réponses du module restaient décalées (") +
                                        cut_name_ + QLatin1Char(')'));
}

void clsDULoad::End_Transfer(bool error_passing) {
    if (!sets_.empty() && !error_passing) {
        // The outcomes since the last certain one count once the line is quiet with no sign.
        while (certain_ < sets_.size() && !cut_off_ && !step_lost_ && Program_State.Closing == vb::False) {
            if (!comm_->Await_Quiet_Line()) break;
            if (comm_->Step_Signs() == step_mark_) {
                certain_ = sets_.size();
                break;
            }
            if (!Resend_Uncertain()) break;
        }
    }
    // What is still uncertain was not received.
    for (size_t i = certain_; i < sets_.size(); ++i)
        if (sets_[i].outcome == Set_Outcome::Acknowledged) sets_[i].outcome = Set_Outcome::Unanswered;
    for (const Set_Record& r : sets_)
        if (r.outcome == Set_Outcome::Refused) Note_Refusal(r.part, r.command);
    // Blocks noted by this transfer only: a later transfer's commands are no part of them.
    for (size_t k = 0; blocks_noted_ && k < upload_blocks_.size() && k < upload_ranges_.size(); ++k) {
        const Block_Range& range = upload_ranges_[k];
        bool taken = range.clean;
        for (size_t i = range.first; taken && i < range.end && i < sets_.size(); ++i)
            taken = sets_[i].outcome == Set_Outcome::Acknowledged;
        upload_blocks_[k].Received = taken;
    }
    blocks_noted_ = false;
    if (number_record_ && *number_record_ < sets_.size() && sets_[*number_record_].outcome == Set_Outcome::Acknowledged) {
        vehicle_number_taken_ = number_sent_;
        try {
            Transfer_RF().Vehicle_Number_Sent(sets_[*number_record_].command);
        } catch (...) {
            // The RF side hears of the number at its next read of the module.
        }
    }
    if (!sets_.empty()) last_sets_ = sets_;
    sets_.clear();
    certain_ = 0;
    number_record_.reset();
}

int clsDULoad::Taken_In_Part(const QString& progress_name) const {
    const QString idle = cc::Block_Name(cc::Block::ID);
    const bool relay = progress_name.size() > idle.size() && progress_name.startsWith(idle);
    int n = 0;
    for (const Set_Record& r : last_sets_) {
        if (r.outcome != Set_Outcome::Acknowledged) continue;
        if (relay ? r.part == progress_name : (r.top && cc::Block_Name(*r.top) == progress_name)) ++n;
    }
    return n;
}


void clsDULoad::Note_Refusal(const QString& block, const QString& command) {
    // The module keeps its own value: the command did not take.
    Note_Failure();
    refused_.push_back({block, command});
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Commande refusée par le module: ") + Refusal_In_Words(block, command, true) +
                                        QStringLiteral(" (") + command + QLatin1Char(')'));
}

QString clsDULoad::Refusal_In_Words(const QString& block, const QString& command, bool french) {
    QString mnemonic = command.left(4);
    int slot = 0;
    if (const std::optional<cc::Set_Target> target = cc::Set_Target_Of(command)) {
        mnemonic = cc::Row_Mnemonic(*target->row);
        slot = target->slot;
    }
    const QString words = texts::Parameter_In_Words(mnemonic, slot, french);
    if (!words.isEmpty()) return words;
    // Outside the catalogue and the words: the block in words and the command as sent.
    const QString idle = cc::Block_Name(cc::Block::ID);
    bool relay_known = false;
    const int relay = block.startsWith(idle) ? block.mid(idle.size()).toInt(&relay_known) : 0;
    const QString block_words =
        relay_known ? texts::Relay_Idle_Block_In_Words(relay, french) : texts::Block_In_Words(block, french);
    return block_words + QStringLiteral(" (") + command + QLatin1Char(')');
}

QStringList clsDULoad::Refused_Commands() const {
    QStringList out;
    for (const Refusal& r : refused_) out << r.command;
    return out;
}

QStringList clsDULoad::Refused_Parameters(int language) const {
    QStringList names;
    for (const Refusal& r : refused_) {
        const QString words = Refusal_In_Words(r.block, r.command, language == 1);
        if (!names.contains(words)) names << words;
    }
    return names;
}

Message_Info clsDULoad::Refused_Message_Info(int language) const {
    Message_Info m = modErrInfo::Message_For(Refused_Message, language);
    m.Prompt = m.Prompt.arg(texts::Names_With_More(Refused_Parameters(language), Refused_Named, language == 1));
    return m;
}

void clsDULoad::Wake_Up() {
    Send(QLatin1String(cc::Wake_Up));
    if (Transfer_Cut()) return;
    modTime::Wait_Milliseconds(200);
    // The line quiet past the wake-up's reply: with no sign, every outcome before it is certain.
    if (scope_depth_ > 0 && certain_ < sets_.size() && comm_->Await_Quiet_Line()) {
        if (comm_->Step_Signs() == step_mark_) {
            certain_ = sets_.size();
            resends_ = 0;  // the rounds count per stretch of uncertain outcomes
        } else {
            Resend_Uncertain();
        }
    }
}

// ---- Cut-off -------------------------------------------------------------------------------------

clsDULoad::Transfer_Scope::Transfer_Scope(clsDULoad& d, std::optional<cc::Block> block) : d_(d), name_before_(d.block_name_) {
    exceptions_ = std::uncaught_exceptions();
    if (d_.scope_depth_++ == 0) {
        d_.refused_.clear();
        d_.vehicle_number_taken_.reset();
        d_.sets_.clear();
        d_.certain_ = 0;
        d_.resends_ = 0;
        d_.step_lost_ = false;
        d_.number_record_.reset();
        d_.step_mark_ = d_.comm_->Step_Signs();
        d_.out_of_step_ = false;
        d_.cut_off_ = false;
        d_.cut_block_.reset();
        d_.cut_name_.clear();
        d_.failed_name_.clear();
    }
    if (block) {
        d_.block_stack_.push_back(*block);
        d_.block_name_ = cc::Block_Name(*block);
        d_.last_part_ = d_.block_name_;
        pushed_ = true;
    }
}

clsDULoad::Transfer_Scope::~Transfer_Scope() {
    // An error thrown through the block fails it here, where its name is still known.
    if (std::uncaught_exceptions() > exceptions_ && d_.failed_name_.isEmpty()) d_.failed_name_ = d_.block_name_;
    if (pushed_) d_.block_stack_.pop_back();
    d_.block_name_ = name_before_;
    if (d_.scope_depth_ == 1) {
        try {
            d_.End_Transfer(std::uncaught_exceptions() > exceptions_);
        } catch (...) {
            // Ending is bookkeeping and waits; nothing of it may escape a destructor.
        }
    }
    // A transfer that found the link out of step leaves it back in step for what comes next.
    if (--d_.scope_depth_ == 0 && d_.out_of_step_ && !d_.cut_off_) d_.comm_->Bring_In_Step();
}

void clsDULoad::Begin_Progress(const QString& name, int steps) {
    block_name_ = name;
    last_part_ = name;
    if (!Transfer_Cut()) Transfer_Progress().Begin(name, steps);
}

void clsDULoad::Step_Progress() {
    if (!Transfer_Cut()) Transfer_Progress().Step();
}

void clsDULoad::End_Progress() { Transfer_Progress().End(); }

void clsDULoad::Note_Failure() {
    ++failures_;
    if (scope_depth_ > 0 && failed_name_.isEmpty()) failed_name_ = block_name_;
}

void clsDULoad::Note_Unanswered() {
    Note_Failure();
    if (scope_depth_ == 0 || cut_off_) return;
    cut_off_ = true;
    if (!block_stack_.empty()) cut_block_ = block_stack_.front();
    cut_name_ = block_name_;
    Transfer_Progress().End();
    // Nothing more goes out.
    Check_Module_After_Silence();
}

void clsDULoad::Check_Module_After_Silence() {
    const bool relayed = edition().RF_Display && RF_Vehicle_Link.Connected != vb::False && RF_Vehicle_Link.Relay_Count > 0;
    // The board tests that brought the link back in step just now went unanswered: they told it.
    const bool told = silent_board_tests_;
    silent_board_tests_ = false;
    if (Program_State.Closing == vb::False && RF_Files_Updating == vb::False && !relayed)
        SetupComm().Check_Link_After_Silence(told);
}

void clsDULoad::Run_Down(const std::vector<Step>& plan, Config_Image& into,
                         const After_Query& after) {
    for (const Step& s : plan) {
        const QString reply = Query(cc::Query_Text(*s.row, s.slot, s.sub));
        double value = 0;
        if (s.row->form == cc::Form::Text) {
            if (s.row->put_text) s.row->put_text(into, reply);
        } else {
            value = cc::Read_Reply(*s.row, reply);
            if (s.row->put) s.row->put(into, s.slot, s.sub, value);
            if (s.row->derive) s.row->derive(into, s.slot, Derive_Calibration());
        }
        if (after) after(s, reply, value);
        if (s.count) Step_Progress();
    }
}

const Calibration_Block& clsDULoad::Derive_Calibration() const {
    return download_calibration_ ? *download_calibration_ : Current_Config.Calibration;
}

void clsDULoad::Run_Up(const std::vector<Step>& plan, const Config_Image& from) {
    for (const Step& s : plan) {
        if (!s.send) {
            if (s.count) Step_Progress();
            continue;
        }
        QStringList texts;
        if (s.row->form == cc::Form::Text) {
            texts << cc::Set_Text(*s.row, cc::Module_Text(*s.row, from));
        } else {
            // The value is formed (and checked) before any of its commands goes out.
            const long long v = cc::Module_Value(*s.row, from, s.slot, s.sub);
            texts = cc::Set_Texts(*s.row, s.slot, s.sub, v);
        }
        // A value sent as two bytes counts one step per command.
        const bool per_command = s.row->form == cc::Form::Byte_Pair;
        for (const QString& t : texts) {
            Send(t);
            if (s.count && per_command) Step_Progress();
        }
        if (s.count && !per_command) Step_Progress();
    }
}

double clsDULoad::Read_Value(const cc::Row& row, const QString& reply) {
    try {
        return cc::Read_Reply(row, reply);
    } catch (const vb::VbError&) {
        Note_Failure();
        return 0;
    }
}

void clsDULoad::Trapped(const std::function<void()>& body) {
    if (!vb::Trap(body)) {
        Note_Failure();
        End_Progress();
    }
}

// ---- Calibration values ---------------------------------------------------------------------

int16_t clsDULoad::RMaxCalib_DownUpload() { return static_cast<int16_t>(Read_Value(*cc::Find("RMAX"), Query("RMAX?"))); }
void clsDULoad::RMaxCalib_DownUpload(int16_t value) { Send("RMAX" + vb::CStr(value)); }
int16_t clsDULoad::RMinCalib_DownUpload() { return static_cast<int16_t>(Read_Value(*cc::Find("RMIN"), Query("RMIN?"))); }
void clsDULoad::RMinCalib_DownUpload(int16_t value) { Send("RMIN" + vb::CStr(value)); }
int16_t clsDULoad::RStepCalib_DownUpload() { return static_cast<int16_t>(Read_Value(*cc::Find("RSTE"), Query("RSTE?"))); }
void clsDULoad::RStepCalib_DownUpload(int16_t value) { Send("RSTE" + vb::CStr(value)); }

namespace {
QString milli_text(float factor) {
    return vb::CStr(static_cast<long long>(vb::CLng(static_cast<double>(factor * 1000.0f))));
}
}  // namespace

float clsDULoad::VoltageCalib_DownUpload() {
    return static_cast<float>(Read_Value(*cc::Find("VCAL"), Query("VCAL?")));
}
void clsDULoad::VoltageCalib_DownUpload(float factor) { Send("VCAL" + milli_text(factor)); }

float clsDULoad::ANInput_VoltageCalib_DownUpload(uint8_t input) {
    return static_cast<float>(Read_Value(*cc::Find("ACAL"), Query("ACAL?" + vb::CStr(input))));
}
void clsDULoad::ANInput_VoltageCalib_DownUpload(uint8_t input, float factor) {
    Send("ACA" + vb::CStr(input) + milli_text(factor));
}

int16_t clsDULoad::ANInput_CountOffset_DownUpload(uint8_t input) {
    return static_cast<int16_t>(Read_Value(*cc::Find("AOFS"), Query("AOFS?" + vb::CStr(input))));
}
void clsDULoad::ANInput_CountOffset_DownUpload(uint8_t input, int16_t offset) {
    Send("AOFS" + vb::CStr(static_cast<long long>(input) * 256 + offset));
}

int16_t clsDULoad::TemperCalib_DownUpload(uint8_t sensor) {
    return static_cast<int16_t>(Read_Value(*cc::Find("TOSN"), Query("TOSN?" + vb::CStr(sensor))));
}
void clsDULoad::TemperCalib_DownUpload(uint8_t sensor, int16_t value) {
    Send("TOS" + vb::CStr(sensor) + vb::CStr(value));
}

float clsDULoad::RPMCalib_DownUpload() { return static_cast<float>(Read_Value(*cc::Find("RCAL"), Query("RCAL?"))); }
void clsDULoad::RPMCalib_DownUpload(float factor) { Send("RCAL" + milli_text(factor)); }

// ---- Calibration block --------------------------------------------------------------------

Calibration_Block clsDULoad::Download_CAL_Block() {
    const Transfer_Scope scope(*this, cc::Block::CAL);

    Config_Image img{};
    Trapped([&] {
        // The installation date (place 7) is read by its own routine; the bar counts its bytes.
        Begin_Progress(cc::Block_Name(cc::Block::CAL),
                       cc::Counted_Steps(cc::Plan(cc::Block::CAL, cc::Direction::Down), cc::Direction::Down));
        Run_Down(cc::Plan(cc::Block::CAL, cc::Direction::Down, 0, 1, 6), img);
        Calibration_Block& c = img.Calibration;
        c.Multiplex_R_Resolution = static_cast<float>(
            vb::Div(vb::checked_i16(static_cast<long long>(c.RMAX) - c.RMIN), c.RSTE));
        c.INDA = Download_Install_Date();
        for (int i = 0; i < 7; ++i) Step_Progress();
        Run_Down(cc::Plan(cc::Block::CAL, cc::Direction::Down, 0, 8, 8), img);
        c.Speed_Divisor = 20;
        Run_Down(cc::Plan(cc::Block::CAL, cc::Direction::Down, 0, 9), img);
        End_Progress();
    });
    return img.Calibration;
}

void clsDULoad::Upload_CAL_Block(const Calibration_Block& block) {
    const Transfer_Scope scope(*this, cc::Block::CAL);

    Config_Image img{};
    img.Calibration = block;
    Trapped([&] {
        const auto plan = cc::Plan(cc::Block::CAL, cc::Direction::Up);
        Begin_Progress(cc::Block_Name(cc::Block::CAL), cc::Counted_Steps(plan, cc::Direction::Up));
        Run_Up(plan, img);
        End_Progress();
    });
}

// ---- Hardware block -----------------------------------------------------------------------

Hardware_Block clsDULoad::Download_HS_Block() {
    const Transfer_Scope scope(*this, cc::Block::HS);

    Config_Image img{};
    Trapped([&] {
        const auto plan = cc::Plan(cc::Block::HS, cc::Direction::Down);
        Begin_Progress(cc::Block_Name(cc::Block::HS), cc::Counted_Steps(plan, cc::Direction::Down));
        int16_t old_version = 0;
        Run_Down(plan, img,
                 [&](const Step& s, const QString&, double value) {
                     const QLatin1String q(s.row->query);
                     if (q == QLatin1String("OVER")) old_version = static_cast<int16_t>(value);
                     if (q == QLatin1String("HVER") && img.Hardware.HVER < 2410)
                         img.Hardware.HVER = old_version;
                 });
        End_Progress();
    });
    return img.Hardware;
}

void clsDULoad::Upload_HS_Block(const Hardware_Block& block) {
    const Transfer_Scope scope(*this, cc::Block::HS);

    Config_Image img{};
    img.Hardware = block;
    Trapped([&] {
        const auto plan = cc::Plan(cc::Block::HS, cc::Direction::Up);
        Begin_Progress(cc::Block_Name(cc::Block::HS), cc::Counted_Steps(plan, cc::Direction::Up));
        Run_Up(plan, img);
        End_Progress();
    });
}

// ---- Installation date and vehicle number ---------------------------------------------------

Install_Date_Time clsDULoad::Download_Install_Date() {
    const cc::Row& row = *cc::Find(QStringLiteral("INDA"));
    std::array<uint8_t, 7> b{};
    // A reply that is no byte (noise, or a late reply of another query) is a failed read, not an
    // error thrown at the window that asked.
    for (int i = 0; i < 7; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(Read_Value(row, Query(cc::Query_Text(row, i, 0))));
    // Bytes that form no date (a year beyond the field, as replies moved by one place give) are
    // a failed read too: no date.
    try {
        return cc::Install_Date_From_Bytes(b);
    } catch (const vb::VbError&) {
        Note_Failure();
        return {};
    }
}

void clsDULoad::Upload_Install_Date(const Install_Date_Time& date) {
    const cc::Row& row = *cc::Find(QStringLiteral("INDA"));
    const std::array<uint8_t, 7> b = cc::Install_Date_Bytes(date);
    for (int i = 0; i < 7; ++i)
        for (const QString& t : cc::Set_Texts(row, i, 0, b[static_cast<size_t>(i)])) Send(t);
}

QString clsDULoad::Download_Vehicle_Number() { return Query(QStringLiteral("NSER?")); }

void clsDULoad::Upload_Vehicle_Number(const QString& number) {
    Send(vb::Trim(QStringLiteral("NSER") + vb::Trim(number)));
}
