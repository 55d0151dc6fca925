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

clsDULoad::clsDULoad() : tools_(&Tools()), comm_(&CommunicationProcess()), keeper_(*comm_) {
    // The user's disconnection asked to stop the transfer under way: the keeper sends nothing
    // more of its own (a board test, a question or a set command again) once it is asked.
    keeper_.Halt_When([this] { return scope_depth_ > 0 && disconnect_asked_ && disconnect_stops_; });
}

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
    if (Transfer_Cut() || Disconnect_Stops_Here()) return {};
    QString reply;
    bool answered = false;
    if (scope_depth_ > 0) {
        // A late reply costs its own frame: once the link is back in step, the question goes out
        // again (the keeper's policy).
        const Step_Link::Answer a = keeper_.Query(command);
        reply = vb::Trim(a.reply);
        answered = a.answered;
        // Left unanswered while the user closed the link: the transfer stops here (the keeper
        // asked nothing again), and no board check asks whether the module is there.
        if (!answered && Disconnect_Stops_Here()) return reply;
    } else if (reads_keeper_) {
        // A single value read inside the caller's own Step_Keeper read, which confirms it: left
        // unanswered, it is asked once more once the link is back in step (that keeper's rule).
        // The keeper stopped (the module silent to its board test), nothing more goes out.
        if (!reads_keeper_->Stopped()) {
            const Step_Link::Answer a = reads_keeper_->Query(command);
            reply = vb::Trim(a.reply);
            answered = a.answered;
        }
    } else {
        // A single value read inside the caller's own Step_Keeper read, which confirms it.
        Transport_State.Timeout_Flag = vb::False;
        reply = comm_->Send_nd_Get(command);
        answered = !unanswered(reply);
    }
    if (!answered) Note_Unanswered();
    else if (is_noise(reply) || (refusal_fails_read_ && reply == QLatin1String(cc::Refusal))) Note_Failure();
    if (scope_depth_ > 0 && !read_set_aside_ && keeper_.Signs_Seen()) {
        // A line more or less on the link puts values in each other's places: nothing this read
        // took can be trusted.
        read_set_aside_ = true;
        Note_Failure();
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Transfert non retenu: la communication avec le module était décalée (") +
                                            block_name_ + QLatin1Char(')'));
    }
    return reply;
}

void clsDULoad::Send(const QString& command) {
    if (scope_depth_ == 0) {
        // A single value's command is a transfer of its own: its outcome counts once confirmed.
        const Transfer_Scope scope(*this);
        Send(command);
        return;
    }
    if (Transfer_Cut() || Disconnect_Stops_Here()) return;
    const QString sent = vb::Trim(command);
    if (sent == QLatin1String(cc::Board_Test)) {
        // The board test: its reply is not examined, only awaited.
        if (!keeper_.Exchange_Once_More(command) && !Disconnect_Stops_Here()) Note_Unanswered();
        return;
    }
    keeper_.Write(command, block_name_, block_stack_.empty() ? std::nullopt : std::optional<cc::Block>(block_stack_.front()),
                  Wakes_Module(block_stack_.empty() ? std::nullopt : std::optional<cc::Block>(block_stack_.front())));
    // Stopped by the keeper; or left unanswered while the user closed the link (the keeper sent
    // it nothing again): the transfer stops here.
    if (keeper_.Stopped()) Note_Stop();
    else if (!keeper_.Sets().empty() && keeper_.Sets().back().outcome == Step_Keeper::Outcome::Unanswered) (void)Disconnect_Stops_Here();
}

bool clsDULoad::Wakes_Module(const std::optional<cc::Block>& block) {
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

void clsDULoad::Note_Stop() {
    if (stop_noted_ || !(keeper_.Stopped() || disconnect_stopped_)) return;
    stop_noted_ = true;
    Note_Failure();
    // Where it stopped: the set command the keeper stopped at, else the block under way.
    const std::vector<Step_Keeper::Set>& sets = keeper_.Sets();
    const std::optional<size_t> at = disconnect_stopped_ ? std::nullopt : keeper_.Stopped_At();
    if (at && *at < sets.size()) {
        cut_block_ = sets[*at].top;
        cut_name_ = sets[*at].part;
    } else {
        cut_block_ = block_stack_.empty() ? std::nullopt : std::optional<cc::Block>(block_stack_.front());
        cut_name_ = block_name_;
    }
    if (failed_name_.isEmpty()) failed_name_ = cut_name_;
    Transfer_Progress().End();
    // Nothing more goes out. Whether the module still answers at all, the board check tells
    // (stopped by the user's disconnection, the module answered every frame it was sent).
    if (!disconnect_stopped_ && keeper_.state() == Step_Keeper::State::Cut_Off) Check_Module_After_Silence();
}

bool clsDULoad::Disconnect_Stops_Here() {
    if (scope_depth_ == 0 || !disconnect_asked_ || !disconnect_stops_) return false;
    if (!disconnect_stopped_) {
        disconnect_stopped_ = true;
        Note_Stop();
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Transfert arrêté: la communication a été fermée par l'utilisateur (") +
                                            block_name_ + QLatin1Char(')'));
    }
    return true;
}

void clsDULoad::Stop_For_Disconnect(std::function<void()> close) {
    if (!disconnect_asked_) disconnect_close_ = std::move(close);
    disconnect_asked_ = true;
    disconnect_stops_ = true;
}

void clsDULoad::Close_After_Transfer(std::function<void()> close) {
    if (disconnect_asked_) return;
    disconnect_close_ = std::move(close);
    disconnect_asked_ = true;
    disconnect_stops_ = false;
}

std::function<void()> clsDULoad::Take_Disconnect() {
    std::function<void()> close = std::move(disconnect_close_);
    disconnect_close_ = {};
    disconnect_asked_ = false;
    disconnect_stops_ = false;
    return close;
}

void clsDULoad::Close_For_Disconnect() {
    if (!disconnect_asked_) return;
    const std::function<void()> close = Take_Disconnect();
    if (close && Program_State.Closing == vb::False) close();
}

void clsDULoad::Note_Unanswered() {
    Note_Failure();
    if (scope_depth_ == 0) return;
    // A frame that got a line of the wrong shape for its reply was answered, unreadably: the
    // module answers, out of step with its frames, rather than not at all.
    keeper_.Stop_Unanswered();
    Note_Stop();
}

void clsDULoad::Note_Refusal(const QString& block, const QString& command) {
    // The module keeps its own value: the command did not take.
    Note_Failure();
    refused_.push_back({block, command});
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Commande refusée par le module: ") +
                                        Transfer_Result::Refusal_In_Words(block, command, true) + QStringLiteral(" (") + command +
                                        QLatin1Char(')'));
}

void clsDULoad::Wake_Up() {
    if (Transfer_Cut() || Disconnect_Stops_Here()) return;
    // The wake-up, its pause and the outcomes so far confirmed: the keeper's policy.
    keeper_.Wake_Up();
    // Stopped by the keeper; or the user closed the link meanwhile (the keeper sent nothing again
    // for the wake-up or the outcomes before it): the transfer stops here.
    if (keeper_.Stopped()) Note_Stop();
    else (void)Disconnect_Stops_Here();
}

void clsDULoad::End_Transfer(bool error_passing) {
    // The outcomes not yet confirmed are, or are sent again; an error passing leaves them
    // uncertain. Stopped by the user's disconnection, they are confirmed by a quiet line alone:
    // nothing goes out again.
    keeper_.Finish(!error_passing && !(disconnect_stopped_ && keeper_.Signs_Seen()));
    if (keeper_.Stopped()) Note_Stop();
    // Outcomes left unconfirmed because the user closed the link meanwhile (nothing went out
    // again for them): the transfer was stopped by the disconnection.
    else if (keeper_.Uncertain_Since() < keeper_.Sets().size()) (void)Disconnect_Stops_Here();
    const std::vector<Step_Keeper::Set>& sets = keeper_.Sets();
    // Refusals are the module's only when confirmed in step; an outcome never confirmed is no
    // set command taken either.
    for (const Step_Keeper::Set& s : sets) {
        if (s.outcome == Step_Keeper::Outcome::Refused) Note_Refusal(s.part, s.command);
        if (s.outcome == Step_Keeper::Outcome::Uncertain && !keeper_.Stopped()) Note_Failure();
    }
    // Blocks noted by this transfer only: a later transfer's commands are no part of them.
    for (size_t k = 0; k < upload_blocks_.size() && k < upload_ranges_.size(); ++k) {
        const Block_Range& range = upload_ranges_[k];
        Transfer_Result::Block_Outcome& o = upload_blocks_[k];
        o.Received = range.clean;
        o.Uncertain = 0;
        o.Sent = 0;
        for (size_t i = range.first; i < range.end && i < sets.size(); ++i) {
            ++o.Sent;
            o.Received = o.Received && sets[i].outcome == Step_Keeper::Outcome::Taken;
            o.Uncertain += sets[i].outcome == Step_Keeper::Outcome::Uncertain ? 1 : 0;
        }
    }
    if (number_record_ && *number_record_ < sets.size() && sets[*number_record_].outcome == Step_Keeper::Outcome::Taken) {
        vehicle_number_taken_ = number_sent_;
        try {
            Transfer_RF().Vehicle_Number_Sent(sets[*number_record_].command);
        } catch (...) {
            // The RF side hears of the number at its next read of the module.
        }
    }
    Transfer_Result r;
    r.failures = failures_ - failures_at_start_;
    r.read_whole = read_whole_;
    if (disconnect_stopped_) r.end = Transfer_Result::End::Disconnected;
    else if (keeper_.state() == Step_Keeper::State::Cut_Off) r.end = Transfer_Result::End::Cut_Off;
    else if (keeper_.state() == Step_Keeper::State::Lost) r.end = Transfer_Result::End::Out_Of_Step;
    else if (r.failures > 0) r.end = Transfer_Result::End::Failed;
    if (r.Stopped()) {
        r.stopped_block = cut_block_;
        r.stopped_part = cut_name_;
    }
    r.first_failure_part = failed_name_;
    r.sets = sets;
    r.blocks = upload_blocks_;
    r.refused = refused_;
    r.vehicle_number_taken = vehicle_number_taken_;
    last_ = std::move(r);
}

// ---- Reads ----------------------------------------------------------------------------------------

Step_Keeper::Read_End clsDULoad::Read_Policy(const std::function<void()>& read) {
    const int before = failures_;
    return keeper_.Read(
        [&] {
            // Each run starts afresh: what an earlier run failed in is not this one's.
            failures_ = before;
            failed_name_.clear();
            read_set_aside_ = false;
            if (!vb::Trap(read)) Note_Failure();
            // Stopped by the user's disconnection: nothing more is asked (the link closes).
            if (disconnect_stopped_ || keeper_.state() == Step_Keeper::State::Cut_Off) return Step_Keeper::Run::Gave_Up;
            // A line more before the last reply moves every later reply by one place and shows
            // only after it: the keeper confirms the replies once the line is quiet after them.
            return failures_ == before ? Step_Keeper::Run::Read : Step_Keeper::Run::Set_Aside;
        },
        2);
}

Transfer_Result clsDULoad::Read_Confirmed(const std::function<void()>& read) {
    return Transfer({}, [&] {
        read_whole_ = Read_Policy(read) == Step_Keeper::Read_End::In_Step;
        if (!read_whole_ && failures_ == failures_at_start_) Note_Failure();
    });
}

Transfer_Result clsDULoad::Read_Back(const std::function<void()>& read) {
    struct Refusal_Fails {
        bool& flag;
        bool before;
        ~Refusal_Fails() { flag = before; }
    } scope{refusal_fails_read_, refusal_fails_read_};
    refusal_fails_read_ = true;
    return Read_Confirmed(read);
}

Transfer_Result clsDULoad::Transfer(std::optional<cc::Block> block, const std::function<void()>& body) {
    const bool outermost = scope_depth_ == 0;
    const int before = failures_;
    {
        const Transfer_Scope scope(*this, block);
        body();
    }
    return outermost ? last_ : Part_Result(before);
}

Transfer_Result clsDULoad::Part_Result(int failures_before) const {
    Transfer_Result r;
    r.part = true;
    r.failures = failures_ - failures_before;
    if (disconnect_stopped_) r.end = Transfer_Result::End::Disconnected;
    else if (keeper_.state() == Step_Keeper::State::Cut_Off) r.end = Transfer_Result::End::Cut_Off;
    else if (keeper_.state() == Step_Keeper::State::Lost) r.end = Transfer_Result::End::Out_Of_Step;
    else if (r.failures > 0) r.end = Transfer_Result::End::Failed;
    return r;
}

Transfer_Result clsDULoad::Counted(const std::function<void()>& body) {
    const int before = failures_;
    body();
    return Part_Result(before);
}

Transfer_Result clsDULoad::Counted(Step_Keeper& keeper, const std::function<void()>& body) {
    struct Asked_By {
        Step_Keeper*& at;
        Step_Keeper* before;
        ~Asked_By() { at = before; }
    } scope{reads_keeper_, reads_keeper_};
    reads_keeper_ = &keeper;
    return Counted(body);
}

// ---- Transfers -------------------------------------------------------------------------------------

clsDULoad::Transfer_Scope::Transfer_Scope(clsDULoad& d, std::optional<cc::Block> block) : d_(d), name_before_(d.block_name_) {
    exceptions_ = std::uncaught_exceptions();
    if (d_.scope_depth_ == 0) hold_.emplace();
    if (d_.scope_depth_++ == 0) {
        d_.keeper_.Start();
        d_.refused_.clear();
        d_.vehicle_number_taken_.reset();
        d_.number_record_.reset();
        d_.read_set_aside_ = false;
        d_.read_whole_ = false;
        d_.stop_noted_ = false;
        d_.disconnect_stopped_ = false;
        d_.failures_at_start_ = d_.failures_;
        d_.upload_blocks_.clear();
        d_.upload_ranges_.clear();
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
    if (--d_.scope_depth_ > 0) return;
    // A transfer whose reads were set aside leaves the link back in step for what comes next
    // (not when the user closes it).
    if (d_.read_set_aside_ && !d_.disconnect_asked_) {
        try {
            d_.keeper_.Leave_In_Step();
        } catch (...) {
        }
    }
    // The user's disconnection asked for meanwhile: the link closes, before the transfer returns.
    try {
        d_.Close_For_Disconnect();
    } catch (...) {
    }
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

void clsDULoad::Check_Module_After_Silence() {
    const bool relayed = edition().RF_Display && RF_Vehicle_Link.Connected != vb::False && RF_Vehicle_Link.Relay_Count > 0;
    // The board tests that brought the link back in step just now went unanswered: they told it.
    const bool told = keeper_.Board_Tests_Silent();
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

void clsDULoad::Read_Block(cc::Block block, Config_Image& into, int entity) {
    Trapped([&] {
        const auto plan = cc::Plan(block, cc::Direction::Down, entity);
        Begin_Progress(cc::Block_Name(block), cc::Counted_Steps(plan, cc::Direction::Down));
        Run_Down(plan, into);
        End_Progress();
    });
}

void clsDULoad::Write_Block(cc::Block block, const Config_Image& from, int entity) {
    Trapped([&] {
        const auto plan = cc::Plan(block, cc::Direction::Up, entity);
        Begin_Progress(cc::Block_Name(block), cc::Counted_Steps(plan, cc::Direction::Up));
        Run_Up(plan, from);
        End_Progress();
    });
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
Transfer_Result clsDULoad::RMaxCalib_DownUpload(int16_t value) {
    return Transfer({}, [&] { Send("RMAX" + vb::CStr(value)); });
}
int16_t clsDULoad::RMinCalib_DownUpload() { return static_cast<int16_t>(Read_Value(*cc::Find("RMIN"), Query("RMIN?"))); }
Transfer_Result clsDULoad::RMinCalib_DownUpload(int16_t value) {
    return Transfer({}, [&] { Send("RMIN" + vb::CStr(value)); });
}
int16_t clsDULoad::RStepCalib_DownUpload() { return static_cast<int16_t>(Read_Value(*cc::Find("RSTE"), Query("RSTE?"))); }
Transfer_Result clsDULoad::RStepCalib_DownUpload(int16_t value) {
    return Transfer({}, [&] { Send("RSTE" + vb::CStr(value)); });
}

namespace {
QString milli_text(float factor) {
    return vb::CStr(static_cast<long long>(vb::CLng(static_cast<double>(factor * 1000.0f))));
}
}  // namespace

float clsDULoad::VoltageCalib_DownUpload() {
    return static_cast<float>(Read_Value(*cc::Find("VCAL"), Query("VCAL?")));
}
Transfer_Result clsDULoad::VoltageCalib_DownUpload(float factor) {
    return Transfer({}, [&] { Send("VCAL" + milli_text(factor)); });
}

float clsDULoad::ANInput_VoltageCalib_DownUpload(uint8_t input) {
    return static_cast<float>(Read_Value(*cc::Find("ACAL"), Query("ACAL?" + vb::CStr(input))));
}
Transfer_Result clsDULoad::ANInput_VoltageCalib_DownUpload(uint8_t input, float factor) {
    return Transfer({}, [&] { Send("ACA" + vb::CStr(input) + milli_text(factor)); });
}

int16_t clsDULoad::ANInput_CountOffset_DownUpload(uint8_t input) {
    return static_cast<int16_t>(Read_Value(*cc::Find("AOFS"), Query("AOFS?" + vb::CStr(input))));
}
Transfer_Result clsDULoad::ANInput_CountOffset_DownUpload(uint8_t input, int16_t offset) {
    return Transfer({}, [&] { Send("AOFS" + vb::CStr(static_cast<long long>(input) * 256 + offset)); });
}

int16_t clsDULoad::TemperCalib_DownUpload(uint8_t sensor) {
    return static_cast<int16_t>(Read_Value(*cc::Find("TOSN"), Query("TOSN?" + vb::CStr(sensor))));
}
Transfer_Result clsDULoad::TemperCalib_DownUpload(uint8_t sensor, int16_t value) {
    return Transfer({}, [&] { Send("TOS" + vb::CStr(sensor) + vb::CStr(value)); });
}

float clsDULoad::RPMCalib_DownUpload() { return static_cast<float>(Read_Value(*cc::Find("RCAL"), Query("RCAL?"))); }
Transfer_Result clsDULoad::RPMCalib_DownUpload(float factor) {
    return Transfer({}, [&] { Send("RCAL" + milli_text(factor)); });
}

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

Transfer_Result clsDULoad::Upload_CAL_Block(const Calibration_Block& block) {
    return Transfer(cc::Block::CAL, [&] {
        Config_Image img{};
        img.Calibration = block;
        Write_Block(cc::Block::CAL, img);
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

Transfer_Result clsDULoad::Upload_HS_Block(const Hardware_Block& block) {
    return Transfer(cc::Block::HS, [&] {
        Config_Image img{};
        img.Hardware = block;
        Write_Block(cc::Block::HS, img);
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

Transfer_Result clsDULoad::Upload_Install_Date(const Install_Date_Time& date) {
    const cc::Row& row = *cc::Find(QStringLiteral("INDA"));
    const std::array<uint8_t, 7> b = cc::Install_Date_Bytes(date);
    return Transfer({}, [&] {
        for (int i = 0; i < 7; ++i)
            for (const QString& t : cc::Set_Texts(row, i, 0, b[static_cast<size_t>(i)])) Send(t);
    });
}

QString clsDULoad::Download_Vehicle_Number() { return Query(QStringLiteral("NSER?")); }

Transfer_Result clsDULoad::Upload_Vehicle_Number(const QString& number) {
    return Transfer({}, [&] { Send(vb::Trim(QStringLiteral("NSER") + vb::Trim(number))); });
}
