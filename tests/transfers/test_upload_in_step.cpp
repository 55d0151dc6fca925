// Every reply belongs to its frame, in both directions. A module or a line that sends one line
// more after a set command's reply (an "OK" or "ERRO" repeated, a value), or a reply that comes
// later than its time-out, must never make a refused parameter count as taken, a taken one count
// as refused, or shift a read value: the outcomes since the last point known in step are sent
// again once the link is back in step, a late reply costs only its own frame, and a link that
// stays out of step ends the upload where it is with nothing uncertain counted as received.
// Judged by the simulator's frames and by what its parameter store holds afterwards.
#include "link/default_image.h"
#include "config/program_records.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "transfers/transfer_env.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <functional>
#include <map>

namespace cc = command_catalogue;
using transfer_test::Module_Link;

namespace {

constexpr const char* Wake_Up = "WKUP";
constexpr const char* Board_Test = "TEST?";

class UploadInStep : public ::testing::Test {
protected:
    Module_Link link;
    forms::ScriptedAnswerer answers;
    Config_Image held = modKestrelOn::Default_Config_Image();  // what the module holds first
    Config_Image sent = transfer_test::Sample_Image();

    void SetUp() override {
        ASSERT_TRUE(link.ok());
        held.Config.General.NSER = "V100";
        sent.Calibration.TOSN = {0, 0};
        sent.Calibration.AOFS = {};
        Current_Config = held;
    }
    void Module_Holds(const Config_Image& image) {
        link.With_Store([&](modsim::ParamStore& s) {
            s.load(image);
            s.clear_rejected();
            return 0;
        });
    }
    // Lets every late or extra line of the last exchange come and go.
    void Settle() {
        kclock::wait_until([] { return CommunicationProcess().Late_Replies_Due() == 0; }, 5000);
        kclock::wait_ms(60);
        Step_Keeper(CommunicationProcess()).Bring_Back();
    }
    // The frames an upload sends over a clean link (the module holding `held` first).
    QStringList Clean_Frames(const std::function<void()>& upload) {
        Module_Holds(held);
        link.Clear();
        upload();
        Settle();
        QStringList frames = link.Frames();
        frames.removeAll(Board_Test);  // the settling's own board test
        return frames;
    }
    // What the module holds after the frames of a clean upload, less the `refused` one.
    std::vector<long long> Expected_Store(const QStringList& frames, const QString& refused, QString& number) {
        modsim::ParamStore ref;
        ref.load(held);
        for (const QString& f : frames)
            if (f != refused) ref.answer(f.toLatin1(), "OK", "ERRO", 1000000000);
        number = ref.vehicle_number();
        return Store_Values(ref);
    }
    static std::vector<long long> Store_Values(const modsim::ParamStore& s) {
        std::vector<long long> v;
        for (const cc::Row& r : cc::Rows()) {
            if (r.form == cc::Form::Text || !r.set) continue;
            for (int slot = 0; slot < (r.shared ? 1 : r.slot_count); ++slot)
                for (int sub = 0; sub < r.sub_count; ++sub) v.push_back(s.value(r, slot, sub));
        }
        return v;
    }
    // The parameters (as queries) where the module's store differs from `expected`.
    QStringList Store_Differences(const std::vector<long long>& expected, const QString& number) {
        return link.With_Store([&](modsim::ParamStore& s) {
            QStringList out;
            const std::vector<long long> now = Store_Values(s);
            size_t i = 0;
            for (const cc::Row& r : cc::Rows()) {
                if (r.form == cc::Form::Text || !r.set) continue;
                for (int slot = 0; slot < (r.shared ? 1 : r.slot_count); ++slot)
                    for (int sub = 0; sub < r.sub_count; ++sub, ++i)
                        if (i >= expected.size() || now[i] != expected[i])
                            out << cc::Query_Text(r, slot, sub) + "=" + QString::number(now[i]);
            }
            if (s.vehicle_number() != number) out << "NSER=" + s.vehicle_number();
            return out;
        });
    }
    // Frames of `frames` other than the wake-ups and board tests.
    static QStringList Set_Frames(const QStringList& frames) {
        QStringList out;
        for (const QString& f : frames)
            if (f != Wake_Up && f != Board_Test) out << f;
        return out;
    }
};

struct Upload_Kind {
    const char* name;
    std::function<void(const Config_Image&)> upload;
    bool general;  // sends the vehicle number
};

std::vector<Upload_Kind> Upload_Kinds() {
    return {
        {"the general tab", [](const Config_Image& i) { (void)DULoad().Upload_GEN_Block(i.Config.General); }, true},
        {"the idle tab", [](const Config_Image& i) { (void)DULoad().Upload_All_ID_Blocks(i.Config.Idle); }, false},
        {"the start tab", [](const Config_Image& i) { (void)DULoad().Upload_STA_Block(i.Config.Start); }, false},
        {"the whole image", [](const Config_Image& i) { (void)DULoad().Upload_All(i); }, true},
    };
}

}  // namespace

// A line more after a set command's reply, 0 to 20 ms after it, the next command refused or
// taken, or a reply later than its time-out: the module holds every value sent except the one it
// refused, that one alone is named refused, and the vehicle number counts as taken. The frames of
// the clean upload go out in their order, with nothing between them but the board test, a
// wake-up and set commands sent again.
TEST_F(UploadInStep, ALineMoreOrALateReplyNeverMovesAnOutcome) {
    struct Case {
        const char* after_mnemonic;  // the set command whose reply the line follows
        const char* text;            // the line more; nullptr: the reply itself comes late instead
        double after_ms;
        bool next_refused;           // the module refuses the command after it
    };
    const Case cases[] = {
        {"TSE1", "OK", 0, true},   {"TSE1", "OK", 5, true},    {"TSE1", "ERRO", 10, false}, {"TSE1", "7", 20, true},
        {"SROT", "OK", 5, true},   {"SROT", "ERRO", 20, true}, {"SROT", "12", 10, false},   {"ANTI", "OK", 20, true},
        {"AIRC", "ERRO", 5, false}, {"ANTI", "OK", 0, false},  {"TSE1", nullptr, 0, true},  {"SROT", nullptr, 0, false},
        {"AIRC", nullptr, 0, true},
    };
    // The cases each upload runs: those whose command it sends (TSE1 the idle tab's, SROT the start
    // tab's, ANTI and AIRC the general tab's; the whole image every one).
    const std::map<std::string, int> cases_run = {
        {"the general tab", 4}, {"the idle tab", 5}, {"the start tab", 4}, {"the whole image", 13}};
    for (const Upload_Kind& kind : Upload_Kinds()) {
        SCOPED_TRACE(kind.name);
        const QStringList clean = Clean_Frames([&] { kind.upload(sent); });
        ASSERT_TRUE(DULoad().Last_Transfer().Refused_Commands().isEmpty());
        int ran = 0;
        for (const Case& c : cases) {
            const qsizetype at = [&] {
                for (qsizetype i = 0; i < clean.size(); ++i)
                    if (clean[i].startsWith(QLatin1String(c.after_mnemonic))) return i;
                return qsizetype{-1};
            }();
            if (at < 0 || at + 1 >= clean.size()) continue;  // not in this upload
            ++ran;
            const QString frame = clean[at];
            const QString next = clean[at + 1];
            SCOPED_TRACE((frame + (c.text ? QStringLiteral(" then \"%1\" %2 ms after its reply").arg(c.text).arg(c.after_ms)
                                          : QStringLiteral(" answered after its time-out")) +
                          (c.next_refused ? ", " + next + " refused" : QString()))
                             .toStdString());
            Module_Holds(held);
            if (c.text) link.sim().set_extra_line(frame.toLatin1(), c.text, c.after_ms, 1);
            else link.sim().set_command_latency_ms(frame.toLatin1(), 2.5 * clsCommunicationProcess::Reply_Timeout(frame), 1);
            if (c.next_refused) link.sim().set_reply(next.toLatin1(), "ERRO\r");
            link.Clear();
            kind.upload(sent);
            link.sim().clear_extra_line(frame.toLatin1());
            link.sim().set_command_latency_ms(frame.toLatin1(), -1);
            link.sim().clear_reply(next.toLatin1());
            const QStringList frames = link.Frames();
            Settle();

            const QString refused = c.next_refused ? next : QString();
            QString number;
            const std::vector<long long> expected = Expected_Store(clean, refused, number);
            EXPECT_EQ(Store_Differences(expected, number), QStringList{}) << frames.join(' ').toStdString();
            EXPECT_EQ(DULoad().Last_Transfer().Refused_Commands(), c.next_refused ? QStringList{next} : QStringList{});
            EXPECT_EQ(DULoad().Last_Transfer().failures, c.next_refused ? 1 : 0);
            EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
            EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Out_Of_Step));
            if (kind.general) {
                EXPECT_EQ(DULoad().Last_Transfer().vehicle_number_taken, std::optional<QString>(sent.Config.General.NSER.trimmed()));
            }
            EXPECT_EQ(transfer_test::Missing_In_Order(clean, frames), QString()) << frames.join(' ').toStdString();
            // Nothing goes out but what the clean upload sends, the board test and wake-ups.
            for (const QString& f : Set_Frames(frames)) EXPECT_TRUE(clean.contains(f)) << f.toStdString();
            // The line more is sent after: its outcomes are checked by the board test's round.
            EXPECT_TRUE(frames.contains(Board_Test)) << frames.join(' ').toStdString();
        }
        const auto expected = cases_run.find(kind.name);
        ASSERT_NE(expected, cases_run.end()) << "no count of cases for " << kind.name;
        EXPECT_GT(ran, 0) << "no case ran";
        EXPECT_EQ(ran, expected->second) << "cases run";
    }
}

// Over a clean link an upload sends exactly the frames it always sent: the whole image its plans'
// (372; the RF block's own board test among them), a tab its block's set commands and wake-ups, and
// no board test of its own.
TEST_F(UploadInStep, ACleanLinkSendsTheFramesOfTheUploadOnly) {
    const struct {
        int kind;
        int frames;
    } expected[] = {
        {0, clsDULoad::Part_Set_Commands("GEN", false) + 1},
        {1, clsDULoad::Part_Set_Commands("ID1", false) * 4 + 4},
        {2, clsDULoad::Part_Set_Commands("STA", false) + 2},
        {3, transfer_test::Whole_Image_Frames(cc::Direction::Up)},
    };
    const std::vector<Upload_Kind> kinds = Upload_Kinds();
    for (const auto& e : expected) {
        const Upload_Kind& kind = kinds[static_cast<size_t>(e.kind)];
        SCOPED_TRACE(kind.name);
        Module_Holds(held);
        link.Clear();
        kind.upload(sent);
        const QStringList frames = link.Frames();
        EXPECT_EQ(frames.size(), e.frames) << frames.join(' ').toStdString();
        EXPECT_EQ(frames.count(Board_Test), e.kind == 3 ? 1 : 0) << frames.join(' ').toStdString();
        QString number;
        EXPECT_EQ(Store_Differences(Expected_Store(frames, {}, number), number), QStringList{});
    }
}

// The line more comes after the second-to-last set command's reply while the last one is answered
// 30 ms late: the line is taken for the last command's reply and the real one comes after the
// upload's last exchange, where only the quiet line after it sees it. The last command refused or
// taken, its outcome is the module's.
TEST_F(UploadInStep, ALineMoreBeforeTheLastReplyIsSeenOnTheQuietLineAfterIt) {
    for (const Upload_Kind& kind : Upload_Kinds()) {
        SCOPED_TRACE(kind.name);
        const QStringList clean = Set_Frames(Clean_Frames([&] { kind.upload(sent); }));
        ASSERT_GE(clean.size(), 2);
        const QString before_last = clean[clean.size() - 2], last = clean.back();
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(refused ? "the last one refused" : "the last one taken");
            Module_Holds(held);
            link.sim().set_extra_line(before_last.toLatin1(), refused ? "OK" : "ERRO", 5, 1);
            link.sim().set_command_latency_ms(last.toLatin1(), 30, 1);
            if (refused) link.sim().set_reply(last.toLatin1(), "ERRO\r");
            link.Clear();
            kind.upload(sent);
            link.sim().clear_extra_line(before_last.toLatin1());
            link.sim().clear_reply(last.toLatin1());
            const QStringList frames = link.Frames();
            Settle();
            QString number;
            EXPECT_EQ(Store_Differences(Expected_Store(clean, refused ? last : QString(), number), number), QStringList{});
            // A value the module keeps once goes out in each relay's block: each one refused.
            const QStringList refusals(refused ? clean.count(last) : 0, last);
            EXPECT_EQ(DULoad().Last_Transfer().Refused_Commands(), refusals) << frames.join(' ').toStdString();
            EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Out_Of_Step));
        }
    }
}

// A line more after every reply of one set command: every round sends it again and meets the
// line again. The upload stops out of step in that command's block; the outcomes not known in
// step count as not received, the vehicle number among them, and nothing more goes out.
TEST_F(UploadInStep, AnUploadThatStaysOutOfStepStopsWithNothingUncertainReceived) {
    Module_Holds(held);
    link.sim().set_extra_line("SROT", "OK", 5, 0);
    link.Clear();
    (void)DULoad().Upload_All(sent);
    link.sim().clear_extra_line("SROT");
    const QStringList frames = link.Frames();
    Settle();
    EXPECT_TRUE((DULoad().Last_Transfer().end == Transfer_Result::End::Out_Of_Step));
    EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
    EXPECT_EQ(DULoad().Last_Transfer().stopped_block, std::optional<cc::Block>(cc::Block::STA));
    EXPECT_GT(DULoad().Last_Transfer().failures, 0);
    EXPECT_FALSE(DULoad().Last_Transfer().vehicle_number_taken.has_value());
    // The rounds: the start block's commands sent again after each board test, no further.
    EXPECT_EQ(frames.count("TEST?"), Step_Keeper::Max_Rounds);
    EXPECT_FALSE(frames.contains("NSER" + sent.Config.General.NSER.trimmed())) << frames.join(' ').toStdString();
    for (const clsDULoad::Block_Outcome& o : DULoad().Last_Transfer().blocks)
        EXPECT_EQ(o.Received, o.Block == cc::Block::CAL || o.Block == cc::Block::HS || o.Block == cc::Block::ID)
            << cc::Block_Name(o.Block).toStdString();
    // Where it stopped the module took some commands: the count says how many of the part's.
    EXPECT_EQ(clsDULoad::Part_Set_Commands(QStringLiteral("STA"), false),
              transfer_test::Commands(cc::Block::STA, cc::Direction::Up));
    EXPECT_LE(DULoad().Last_Transfer().Taken_In_Part(QStringLiteral("STA")), clsDULoad::Part_Set_Commands(QStringLiteral("STA"), false));
}

// Each part's count of set commands is what its upload sends over a clean link.
TEST_F(UploadInStep, EachPartCountsTheSetCommandsItsUploadSends) {
    const QStringList clean = Clean_Frames([&] { (void)DULoad().Upload_All(sent); });
    ASSERT_EQ(DULoad().Last_Transfer().Taken_In_Part(QStringLiteral("GEN")), clsDULoad::Part_Set_Commands(QStringLiteral("GEN"), false));
    int total = 0;
    for (const char* part : {"CAL", "HS", "ID1", "ID2", "ID3", "ID4", "STA", "AUX", "MTP", "GEN", "RF"}) {
        SCOPED_TRACE(part);
        const int n = clsDULoad::Part_Set_Commands(QLatin1String(part), false);
        EXPECT_GT(n, 0);
        EXPECT_EQ(DULoad().Last_Transfer().Taken_In_Part(QLatin1String(part)), n);
        total += n;
    }
    EXPECT_EQ(total, Set_Frames(clean).size());
}

// ---- Reads ----------------------------------------------------------------------------------------

// A reply later than its time-out costs its own frame: the link is brought back in step and that
// query asked again, the download going on from there (the first query once), and the image is
// the module's.
TEST_F(UploadInStep, ALateReplyCostsItsOwnQueryOnly) {
    Module_Holds(sent);
    const Config_Image clean = DULoad().Download_All().value;
    ASSERT_TRUE(DULoad().Last_Transfer().read_whole);
    for (const char* query : {"RMIN?", "TSET?2", "SROT?", "CLDD?15", "NSER?", "RFAD?7"}) {
        SCOPED_TRACE(query);
        link.sim().set_command_latency_ms(query, 1.5 * clsCommunicationProcess::Reply_Timeout(query), 1);
        link.Clear();
        answers.msgboxes.clear();
        const Config_Image read = DULoad().Download_All().value;
        const QStringList frames = link.Frames();
        Settle();
        EXPECT_TRUE(DULoad().Last_Transfer().read_whole);
        EXPECT_TRUE(read == clean) << transfer_test::Differences(clean, read).toStdString();
        EXPECT_EQ(frames.count(query), 2);
        EXPECT_EQ(frames.count("RMAX?"), 1) << "read again from its start";
        EXPECT_EQ(frames.count(Board_Test), 2);  // the RF block's own and the one bringing the link in step
        EXPECT_TRUE(answers.msgboxes.empty());
    }
}

// The line more comes after the second-to-last query's reply while the last query is answered
// 30 ms late: the line is taken for the last reply and the real one comes only after the last
// exchange. The quiet line after it sees it: the read is made again, and stores the module's
// values; a whole download and a tab's alike.
TEST_F(UploadInStep, AReadIsTakenOnlyOnceTheLineIsQuietAfterItsLastReply) {
    Module_Holds(sent);
    const Config_Image clean = DULoad().Download_All().value;
    ASSERT_TRUE(DULoad().Last_Transfer().read_whole);
    General_Block general_clean{};
    ASSERT_TRUE(DULoad().Download_In_Step([&] { general_clean = DULoad().Download_GEN_Block(); }).read_whole);
    struct Case {
        const char* name;
        std::function<bool()> read;  // true when what it read is the module's
    };
    const Case cases[] = {
        {"whole download", [&] { return DULoad().Download_All().value == clean && DULoad().Last_Transfer().read_whole; }},
        {"general tab",
         [&] {
             General_Block g{};
             return DULoad().Download_In_Step([&] { g = DULoad().Download_GEN_Block(); }).read_whole && g == general_clean;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link.Clear();
        c.read();
        Settle();
        QStringList queries;
        for (const QString& f : link.Frames())
            if (f.contains('?') && f != Board_Test) queries << f;
        ASSERT_GE(queries.size(), 2);
        const QString before_last = queries[queries.size() - 2], last = queries.back();
        SCOPED_TRACE((before_last + " then " + last).toStdString());
        link.sim().set_extra_line(before_last.toLatin1(), "3", 5, 1);
        link.sim().set_command_latency_ms(last.toLatin1(), 30, 1);
        link.Clear();
        answers.msgboxes.clear();
        EXPECT_TRUE(c.read());
        link.sim().clear_extra_line(before_last.toLatin1());
        const QStringList frames = link.Frames();
        Settle();
        EXPECT_EQ(frames.count(last), 2) << "read again";
        EXPECT_TRUE(answers.msgboxes.empty());
    }
}

// A slow module whose replies come past their time-out now and then, in one whole upload (five
// of them in the auxiliary block, which one wake-up begins): each late reply costs its own set
// command (sent again once the link is back in step), however many there are; the upload is
// written whole.
TEST_F(UploadInStep, ManyLateRepliesInOneUploadEachCostTheirOwnCommand) {
    const QStringList clean = Set_Frames(Clean_Frames([&] { (void)DULoad().Upload_All(sent); }));
    Module_Holds(held);
    const qsizetype aux = clean.indexOf(QRegularExpression(QStringLiteral("R1OM.*")));
    ASSERT_GE(aux, 0);
    QStringList late;
    for (qsizetype i = aux + 5; i < clean.size() && late.size() < 5; i += 20)
        if (clean.count(clean[i]) == 1) late << clean[i];
    ASSERT_EQ(late.size(), 5);
    for (const QString& f : late)
        link.sim().set_command_latency_ms(f.toLatin1(), 1.5 * clsCommunicationProcess::Reply_Timeout(f), 1);
    link.Clear();
    (void)DULoad().Upload_All(sent);
    const QStringList frames = link.Frames();
    Settle();
    EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Out_Of_Step));
    EXPECT_FALSE((DULoad().Last_Transfer().end == Transfer_Result::End::Cut_Off));
    EXPECT_EQ(DULoad().Last_Transfer().failures, 0);
    for (const QString& f : late) EXPECT_EQ(frames.count(f), 2) << f.toStdString();
    QString number;
    EXPECT_EQ(Store_Differences(Expected_Store(clean, {}, number), number), QStringList{});
}
