// Idle blocks (one per relay) and the five idle counters.
#include "link/clsDULoad.h"

#include "link/transfer_progress_port.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "platform/clock.h"

#include <cmath>

namespace cc = command_catalogue;

// The two arrays run in parallel: the same index is the same counter, once as seconds and once as
// display text. Code that changes one must change the other.
std::array<double, 5> Idle_Counter_Seconds{};
std::array<QString, 5> Idle_Counter_Texts{"000:00:00:00", "000:00:00:00", "000:00:00:00",
                                          "000:00:00:00", "000:00:00:00"};

namespace {
GlobalReset reset_counters([] {
    Idle_Counter_Seconds.fill(0);
    Idle_Counter_Texts.fill(QStringLiteral("000:00:00:00"));
});
}  // namespace

// ---- Idle blocks ------------------------------------------------------------------------------

Idle_Block clsDULoad::Download_ID_Block(uint8_t relay) {
    const Transfer_Scope scope(*this, cc::Block::ID);

    // Checked ahead of the trapped body, so a bad relay number is not handled by that trap.
    vb::check_index(relay, 0, 3);
    Config_Image img{};
    Trapped([&] {
        // The degree limits and the idle period follow their counts as each is read.
        const auto plan = cc::Plan(cc::Block::ID, cc::Direction::Down, relay);
        Begin_Progress(cc::Block_Name(cc::Block::ID) + vb::CStr(relay),
                   cc::Counted_Steps(plan, cc::Direction::Down));
        Run_Down(plan, img);
        End_Progress();
    });
    // The return stands outside the trapped body: if the trap absorbs an error, the caller gets
    // whatever had been read into the image by then.
    return img.Config.Idle[relay];
}

Transfer_Result clsDULoad::Upload_ID_Block(uint8_t relay, const Idle_Block& block) {
    return Transfer(cc::Block::ID, [&] {
        vb::check_index(relay, 0, 3);
        Config_Image img{};
        img.Config.Idle[relay] = block;
        Trapped([&] {
            const auto plan = cc::Plan(cc::Block::ID, cc::Direction::Up, relay);
            Begin_Progress(cc::Block_Name(cc::Block::ID) + vb::CStr(relay + 1),
                       cc::Counted_Steps(plan, cc::Direction::Up));
            Wake_Up();
            Run_Up(plan, img);
            End_Progress();
        });
    });
}

std::array<Idle_Block, 4> clsDULoad::Download_All_ID_Blocks() {
    const Transfer_Scope scope(*this, cc::Block::ID);

    std::array<Idle_Block, 4> blocks{};
    for (uint8_t r = 0; r < 4; ++r) blocks[r] = Download_ID_Block(r);
    return blocks;
}

Transfer_Result clsDULoad::Upload_All_ID_Blocks(const std::array<Idle_Block, 4>& blocks) {
    return Transfer(cc::Block::ID, [&] {
        Config_Image img{};
        img.Config.Idle = blocks;
        // Values are shared across all four relays before the first upload, on a copy.
        // Upload_ID_Block by itself sends its block without this step.
        cc::Share_Values(img, cc::Block::ID);
        for (uint8_t r = 0; r < 4; ++r) Part_Of_Transfer(Upload_ID_Block(r, img.Config.Idle[r]));
    });
}

// ---- Idle counters ----------------------------------------------------------------------------

QString clsDULoad::Idle_Counter_Text(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, becomes zero along with
    // negative values.
    if (!(seconds > 0)) seconds = 0;
    const long long s = static_cast<long long>(vb::round_even(seconds)) % 60;
    // Whole minutes are split into hours and days, each quotient taken before its remainder
    // overwrites it. For 93784 seconds: 1563 minutes, 26 hours and 3 minutes, 1 day and 2 hours,
    // with 4 seconds left, giving "001:02:03:04".
    long long m = static_cast<long long>(std::floor(seconds / 60.0));
    long long h = m / 60;
    m %= 60;
    const long long d = h / 24;
    h %= 24;
    return vb::Format(d, QStringLiteral("000")) + QLatin1Char(':') +
           vb::Format(h, QStringLiteral("00")) + QLatin1Char(':') +
           vb::Format(m, QStringLiteral("00")) + QLatin1Char(':') +
           vb::Format(s, QStringLiteral("00"));
}

clsDULoad::Counter_Resets clsDULoad::Reset_Idle_Counters(const std::vector<int>& counters) {
    QStringList commands;
    for (const int k : counters) {
        // The upper bound is inclusive, so one index past the cached counters is accepted too.
        // Commands are merely collected here, so a bad index raises before any counter is reset.
        vb::check_index(k, 0, cc::Counter_Count);
        commands << QLatin1String(cc::Counter_Reset) + vb::CStr(k + 1);
    }
    Counter_Resets r;
    // Taken before the first command goes out, so the time measured from it is never shorter than
    // the time a counter has had to run since its reset.
    r.sent_at = kclock::tick_count();
    // Each reset goes out once: the keeper confirms their outcomes or leaves them uncertain.
    Step_Keeper keeper(*comm_);
    r.outcomes = keeper.Write_Once(commands);
    // The index equal to Counter_Count can be reset but has no slot in the cached arrays.
    for (const int k : counters)
        if (k < cc::Counter_Count) {
            Idle_Counter_Seconds[static_cast<size_t>(k)] = 0;
            Idle_Counter_Texts[static_cast<size_t>(k)] = QStringLiteral("000:00:00:00");
        }
    return r;
}

// Turns each reset outcome into a verdict. Clear answers decide at once; doubtful ones are settled
// by reading the counter back and comparing it with its value before the reset, given in held.
clsDULoad::Judged_Resets clsDULoad::Reset_And_Judge_Idle_Counters(const std::vector<int>& counters, const std::vector<double>& held) {
    const Counter_Resets resets = Reset_Idle_Counters(counters);
    Judged_Resets r;
    r.outcomes = resets.outcomes;
    // Unknown is the starting verdict and stays wherever nothing below can decide.
    r.verdicts.assign(counters.size(), Reset_Verdict::Unknown);
    r.values.assign(counters.size(), std::nullopt);
    // Looks up by position in the counters list, not by counter number. A shorter held list is
    // allowed: the missing entries count as not known.
    auto held_of = [&](size_t i) -> std::optional<double> { return i < held.size() ? std::optional<double>(held[i]) : std::nullopt; };
    // Holds positions in the counters list, so the values read back can be put in the right places
    // of the result.
    std::vector<size_t> ask;
    for (size_t i = 0; i < counters.size(); ++i) {
        switch (resets.outcomes[i]) {
        case Set_Outcome::Taken: r.verdicts[i] = Reset_Verdict::Reset; break;
        case Set_Outcome::Refused: r.verdicts[i] = Reset_Verdict::Kept; break;
        case Set_Outcome::Uncertain:
        case Set_Outcome::Unanswered:
            // A counter that held nothing loses nothing, reset or not.
            if (held_of(i) && *held_of(i) <= 0) r.verdicts[i] = Reset_Verdict::Reset;
            else ask.push_back(i);
            break;
        }
    }
    // With nothing to ask, the program closing or no connection, no query is sent and the doubtful
    // counters remain Unknown.
    if (ask.empty() || Program_State.Closing != vb::False || Program_State.Connected == vb::False) return r;
    std::vector<int> which;
    for (const size_t i : ask) which.push_back(counters[i]);
    const std::vector<std::optional<double>> back = Read_Idle_Counters_In_Step(which);
    // A counter counts at most a second a second: since the first reset went out (whole seconds,
    // one more for the module's own rounding) it can have counted this much.
    const double since_reset_s = std::ceil(static_cast<double>(kclock::tick_count() - resets.sent_at) / 1000.0) + 1;
    for (size_t n = 0; n < ask.size(); ++n) {
        const size_t i = ask[n];
        r.values[i] = back[n];
        if (!back[n]) continue;  // Unknown
        const std::optional<double> before = held_of(i);
        // The order of the tests matters. With a limit of 4 seconds: held 500 and read 3 is Reset;
        // held 500 and read 510 is Kept; held 2 and read 3 is Unknown, since both cases could give
        // it. With no held value, a reading of 3 counts as Reset.
        if (before && *back[n] < *before) r.verdicts[i] = Reset_Verdict::Reset;
        else if (*back[n] > since_reset_s) r.verdicts[i] = Reset_Verdict::Kept;
        else if (before && *before <= since_reset_s) r.verdicts[i] = Reset_Verdict::Unknown;
        else r.verdicts[i] = Reset_Verdict::Reset;
    }
    return r;
}

std::optional<double> clsDULoad::Read_Idle_Counter(int k) {
    vb::check_index(k, 0, cc::Counter_Count);
    // Cleared first, so that a state left by an earlier exchange does not carry over into this
    // one.
    Transport_State.Timeout_Flag = vb::False;
    const QString reply = vb::Trim(comm_->Send_Command(QLatin1String(cc::Counter_Query) + vb::CStr(cc::Counter_Channel(k))));
    // Ten digits are enough for the largest 32-bit count, 4294967295. With the digit check below,
    // signs, decimal points and stray text give no value instead of a wrong number.
    if (reply.isEmpty() || reply.size() > 10) return std::nullopt;
    for (const QChar c : reply)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const double v = reply.toDouble();
    // No value is returned here rather than zero, because the caller would take a zero for a
    // counter that was reset.
    if (v >= cc::Counter_Unreadable) return std::nullopt;
    return v;
}

std::vector<std::optional<double>> clsDULoad::Read_Idle_Counters_In_Step(const std::vector<int>& counters) {
    std::vector<std::optional<double>> back(counters.size());
    Step_Keeper keeper(*comm_);
    const bool in_step = keeper.Read(
                             [&] {
                                 // Results are stored by position, so if the keeper runs this body
                                 // again the later answers overwrite the earlier ones.
                                 for (size_t i = 0; i < counters.size(); ++i) back[i] = Read_Idle_Counter(counters[i]);
                                 return Step_Keeper::Run::Read;
                             },
                             3) == Step_Keeper::Read_End::In_Step;
    // Unless the read ended in step, even well-formed replies are thrown away, as they may belong
    // to a different query.
    if (!in_step) back.assign(counters.size(), std::nullopt);
    return back;
}

// The keeper is optional: with a null pointer the read goes through the Counted overload that
// takes none.
Transfer_Result clsDULoad::Get_All_Idle_Counters(Step_Keeper* keeper) {
    const auto read = [&] {
        for (int k = 0; k < cc::Counter_Count; ++k) {
            double v = vb::Val(Query(QLatin1String(cc::Counter_Query) + vb::CStr(cc::Counter_Channel(k))));
            // For display, an unreadable or negative count is shown as zero; Read_Idle_Counter, by
            // contrast, keeps the two apart.
            if (v >= cc::Counter_Unreadable || v < 0) v = 0;
            Idle_Counter_Seconds[static_cast<size_t>(k)] = v;
            Idle_Counter_Texts[static_cast<size_t>(k)] = Idle_Counter_Text(v);
        }
    };
    return keeper ? Counted(*keeper, read) : Counted(read);
}

Transfer_Result clsDULoad::Let_All_Idle_Counters(const std::array<double, 5>& seconds) {
    // Every counter is a 32-bit unsigned count: check them all before the first command.
    std::array<uint32_t, 5> counts{};
    for (size_t k = 0; k < counts.size(); ++k) {
        const double v = vb::round_even(seconds[k]);
        // The negated test also stops NaN. Rounding comes first: 4294967295.4 still passes, while
        // 4294967295.5 rounds to 4294967296 and raises error 6, overflow.
        if (!(v >= 0 && v <= 4294967295.0)) vb::raise(6);
        counts[k] = static_cast<uint32_t>(v);
    }
    // One transfer: the outcomes count once confirmed in step.
    return Transfer({}, [&] {
        // Runs on across all counters from 0 to 19, numbering every byte sent.
        int n = 0;
        // Each count goes out as four bytes, lowest first, with the byte's number times 256 added.
        // A second counter of 300 is bytes 44, 1, 0, 0 at numbers 4 to 7, sent as 1068, 1281, 1536
        // and 1792.
        for (uint32_t c : counts) {
            for (int j = 0; j < 4; ++j, ++n)
                Send(QLatin1String(cc::Counter_Byte) + vb::CStr(n * 256LL + ((c >> (8 * j)) & 0xFF)));
        }
        // Goes last, after all twenty bytes; an error raised while sending them leaves it unsent.
        Send(QLatin1String(cc::Counter_Commit));
    });
}
