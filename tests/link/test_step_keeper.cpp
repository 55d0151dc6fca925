// The step-keeper on its own: its transitions, and its policies driven by a scripted link that
// says, frame by frame, what the line did (a reply, none, a sign of a line more), what a quiet
// line found and what the board test got. No pseudo-terminal: each case states the events and is
// judged by the keeper's state, the outcomes it hands back and the frames it sent.
#include "link/reply_rule.h"
#include "link/step_keeper.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

using State = Step_Keeper::State;
using Event = Step_Keeper::Event;
using Outcome = Step_Keeper::Outcome;
using Board = Step_Link::Board_Test;

// A link that plays a script. Each frame takes the next turn scripted for it (else the default:
// "OK" for a set command, "7" for a query); a turn may add signs as its reply is taken. Each
// quiet line takes the next scripted sign count (else none); each board test the next scripted
// result (else in step, with its "DONE").
class Scripted_Link : public Step_Link {
public:
    struct Turn {
        bool answered = true;
        QString reply;    // empty: the default for the frame
        int signs = 0;    // signs that come with this turn
        bool heard = false;  // unanswered, but lines of the wrong shape came for it
        int ms = 10;      // the turn's time
    };
    std::map<QString, std::deque<Turn>> turns;
    std::deque<int> quiet_signs;
    std::deque<Board> boards;
    QStringList frames;
    uint64_t signs = 0;
    bool refused = false;
    bool relayed = false;  // frames go to a vehicle over the radio relay
    int64_t now = 0;

    void script(const QString& frame, std::initializer_list<Turn> t) {
        for (const Turn& x : t) turns[frame].push_back(x);
    }
    uint64_t Signs() const override { return signs; }
    bool Await_Quiet_Line() override {
        now += 50;
        if (!quiet_signs.empty()) {
            signs += static_cast<uint64_t>(quiet_signs.front());
            quiet_signs.pop_front();
        }
        return !refused;
    }
    Board Bring_In_Step() override {
        frames << QStringLiteral("TEST?");
        now += 100;
        if (boards.empty()) return Board::In_Step;
        const Board b = boards.front();
        boards.pop_front();
        return b;
    }
    Answer Exchange_Frame(const QString& frame) override { return Play(frame); }
    Answer Query_Frame(const QString& frame) override { return Play(frame); }
    Answer Ask_Frame(const QString& frame) override { return Play(frame); }
    bool Last_Frame_Heard() const override { return heard_; }
    bool Link_Refused() const override { return refused; }
    bool Relayed() const override { return relayed; }
    void Asked_Again() override {}
    void Pause(int ms) override { now += ms; }
    int64_t Now() const override { return now; }
    void Trace_Line(const QString&) override {}

private:
    Answer Play(const QString& frame) {
        frames << frame;
        Turn t;
        auto it = turns.find(frame);
        if (it != turns.end() && !it->second.empty()) {
            t = it->second.front();
            it->second.pop_front();
        }
        now += t.ms;
        signs += static_cast<uint64_t>(t.signs);
        heard_ = !t.answered && t.heard;
        if (!t.answered) return {};
        if (t.reply.isEmpty()) t.reply = frame.contains(QLatin1Char('?')) ? QStringLiteral("7") : QStringLiteral("OK");
        return {t.reply, true};
    }
    bool heard_ = false;
};

Scripted_Link::Turn sign(int n = 1) { return {true, {}, n}; }
Scripted_Link::Turn reply(const char* text, int n = 0) { return {true, QString::fromLatin1(text), n}; }
Scripted_Link::Turn silent(bool heard = false) { return {false, {}, 0, heard}; }

std::vector<Outcome> outcomes(const Step_Keeper& k) {
    std::vector<Outcome> out;
    for (const Step_Keeper::Set& s : k.Sets()) out.push_back(s.outcome);
    return out;
}

// Writes `commands` as one transfer's set commands, then finishes.
void write_all(Step_Keeper& k, const QStringList& commands) {
    for (const QString& c : commands) k.Write(c, QStringLiteral("GEN"), std::nullopt, false);
    k.Finish();
}

}  // namespace

// Sequences of events from a start, each to the state it leads to.
TEST(StepKeeperTransitions, EventSequencesLeadToTheirState) {
    const struct Case {
        const char* name;
        std::vector<Event> events;
        State end;
    } cases[] = {
        {"a quiet line after the frames", {Event::Confirmed}, State::In_Step},
        {"a sign", {Event::Sign}, State::Uncertain},
        {"a sign, the quiet line does not confirm", {Event::Sign, Event::Confirmed}, State::Uncertain},
        {"a sign, back in step, sent again clean", {Event::Sign, Event::Back_In_Step, Event::Resend, Event::Round_Clean}, State::In_Step},
        {"a sign in the round sent again", {Event::Sign, Event::Resend, Event::Sign}, State::Uncertain},
        {"the rounds spent", {Event::Sign, Event::Resend, Event::Sign, Event::Rounds_Spent}, State::Lost},
        {"the board test answered by other frames' replies", {Event::Sign, Event::Back_Out_Of_Step}, State::Lost},
        {"the board test unanswered", {Event::Sign, Event::Resend, Event::Back_Silent}, State::Cut_Off},
        {"a frame unanswered for good", {Event::Unanswered}, State::Cut_Off},
        {"a frame answered unreadably", {Event::Unreadable}, State::Lost},
        {"the link refused", {Event::Refused}, State::Cut_Off},
        {"stopped stays stopped", {Event::Back_Silent, Event::Confirmed, Event::Back_In_Step, Event::Round_Clean}, State::Cut_Off},
        {"lost stays lost", {Event::Runs_Spent, Event::Sign, Event::Unanswered}, State::Lost},
        {"a new start after a stop", {Event::Back_Out_Of_Step, Event::Begin}, State::In_Step},
        {"quiet after an unanswered frame keeps in step", {Event::Quiet_Unanswered}, State::In_Step},
    };
    for (const Case& c : cases) {
        State s = State::In_Step;
        for (const Event e : c.events) s = Step_Keeper::Next(s, e).next;
        EXPECT_EQ(int(s), int(c.end)) << c.name;
    }
    {
        // A board test that heard only noise leaves the keeper uncertain, not stopped: the live
        // readings go on after it, and nothing of the table says otherwise.
        State s = State::In_Step;
        for (const Event e : {Event::Sign, Event::Back_Heard}) s = Step_Keeper::Next(s, e).next;
        EXPECT_EQ(int(s), int(State::Uncertain));
        EXPECT_FALSE(s == State::Cut_Off || s == State::Lost);
    }
}

// The whole transition table: from each state, what each event leads to and its effects on the
// keeper's records (the mark moved, records cleared, outcomes certain, a round counted, where it
// stopped).
TEST(StepKeeperTransitions, EveryStateAndEvent) {
    using T = Step_Keeper;
    constexpr uint8_t None = T::No_Effect, Mark = T::Move_Mark, Clear = T::Clear, Certain = T::Certain,
                      Round = T::Count_Round, Stop = T::Stop_Here;
    const State active[] = {State::In_Step, State::Uncertain, State::Sending_Again};
    // Per event, what it leads to from In_Step, Uncertain and Sending_Again.
    const struct Row {
        Event event;
        T::Transition from[3];
    } rows[] = {
        {Event::Begin, {{State::In_Step, Mark | Clear}, {State::In_Step, Mark | Clear}, {State::In_Step, Mark | Clear}}},
        {Event::Sign, {{State::Uncertain, None}, {State::Uncertain, None}, {State::Uncertain, None}}},
        {Event::Confirmed, {{State::In_Step, Mark | Certain}, {State::Uncertain, None}, {State::In_Step, Mark | Certain}}},
        {Event::Quiet_Unanswered, {{State::In_Step, Mark | Certain}, {State::Uncertain, None}, {State::Sending_Again, Mark | Certain}}},
        {Event::Back_In_Step, {{State::In_Step, Mark}, {State::Uncertain, Mark}, {State::Sending_Again, Mark}}},
        {Event::Resend, {{State::Sending_Again, Round}, {State::Sending_Again, Round}, {State::Sending_Again, Round}}},
        {Event::Round_Clean, {{State::In_Step, None}, {State::Uncertain, None}, {State::In_Step, None}}},
        {Event::Back_Out_Of_Step, {{State::Lost, Stop}, {State::Lost, Stop}, {State::Lost, Stop}}},
        {Event::Back_Heard, {{State::Uncertain, None}, {State::Uncertain, None}, {State::Uncertain, None}}},
        {Event::Back_Silent, {{State::Cut_Off, Stop}, {State::Cut_Off, Stop}, {State::Cut_Off, Stop}}},
        {Event::Refused, {{State::Cut_Off, None}, {State::Cut_Off, None}, {State::Cut_Off, None}}},
        {Event::Rounds_Spent, {{State::Lost, Stop}, {State::Lost, Stop}, {State::Lost, Stop}}},
        {Event::Unanswered, {{State::Cut_Off, Stop}, {State::Cut_Off, Stop}, {State::Cut_Off, Stop}}},
        {Event::Unreadable, {{State::Lost, None}, {State::Lost, None}, {State::Lost, None}}},
        {Event::Runs_Spent, {{State::Lost, None}, {State::Lost, None}, {State::Lost, None}}},
    };
    static_assert(std::size(rows) == size_t(Event::Runs_Spent) + 1, "a row for every event");
    for (const Row& r : rows) {
        for (size_t i = 0; i < std::size(active); ++i) {
            const T::Transition t = T::Next(active[i], r.event);
            EXPECT_EQ(int(t.next), int(r.from[i].next)) << "event " << int(r.event) << " from state " << int(active[i]);
            EXPECT_EQ(int(t.effects), int(r.from[i].effects)) << "event " << int(r.event) << " from state " << int(active[i]);
        }
        // Stopped, the keeper stays stopped, with no effect, until it starts afresh.
        for (const State stopped : {State::Lost, State::Cut_Off}) {
            const T::Transition t = T::Next(stopped, r.event);
            if (r.event == Event::Begin) {
                EXPECT_EQ(int(t.next), int(State::In_Step));
                EXPECT_EQ(int(t.effects), int(Mark | Clear));
            } else {
                EXPECT_EQ(int(t.next), int(stopped)) << "event " << int(r.event);
                EXPECT_EQ(int(t.effects), int(None)) << "event " << int(r.event);
            }
        }
    }
}

// The write policy, case by case: the outcomes handed back, the state it ends in and the frames.
TEST(StepKeeperWrites, OutcomesFollowTheLineAsScripted) {
    const struct Case {
        const char* name;
        std::function<void(Scripted_Link&)> script;
        State end;
        std::vector<Outcome> outcomes;
        QStringList frames;
        std::optional<size_t> stopped_at;
    } cases[] = {
        {"a clean line", [](Scripted_Link&) {}, State::In_Step, {Outcome::Taken, Outcome::Taken, Outcome::Taken}, {"A1", "B2", "C3"}, {}},
        {"a refusal confirmed in step",
         [](Scripted_Link& l) { l.script("B2", {reply("ERRO")}); },
         State::In_Step,
         {Outcome::Taken, Outcome::Refused, Outcome::Taken},
         {"A1", "B2", "C3"},
         {}},
        {"a line more with B's reply: A and B sent again after the board test",
         [](Scripted_Link& l) { l.script("B2", {sign()}); },
         State::In_Step,
         {Outcome::Taken, Outcome::Taken, Outcome::Taken},
         {"A1", "B2", "TEST?", "A1", "B2", "C3"},
         {}},
        {"a refusal whose reply came with a sign is no refusal until sent again",
         [](Scripted_Link& l) { l.script("B2", {reply("ERRO", 1), reply("OK")}); },
         State::In_Step,
         {Outcome::Taken, Outcome::Taken, Outcome::Taken},
         {"A1", "B2", "TEST?", "A1", "B2", "C3"},
         {}},
        {"a reply that is no acknowledgement goes out again",
         [](Scripted_Link& l) { l.script("A1", {reply("DONE")}); },
         State::In_Step,
         {Outcome::Taken, Outcome::Taken, Outcome::Taken},
         {"A1", "TEST?", "A1", "B2", "C3"},
         {}},
        {"unanswered on a quiet line: only it goes again",
         [](Scripted_Link& l) { l.script("B2", {silent()}); },
         State::In_Step,
         {Outcome::Taken, Outcome::Taken, Outcome::Taken},
         {"A1", "B2", "TEST?", "B2", "C3"},
         {}},
        {"unanswered twice: cut off there",
         [](Scripted_Link& l) { l.script("B2", {silent(), silent()}); },
         State::Cut_Off,
         {Outcome::Taken, Outcome::Unanswered, Outcome::Unanswered},
         {"A1", "B2", "TEST?", "B2"},
         size_t{1}},
        {"a sign in every round: lost after the rounds, nothing confirmed",
         [](Scripted_Link& l) { l.script("B2", {sign(), sign(), sign(), sign()}); },
         State::Lost,
         {Outcome::Uncertain, Outcome::Uncertain, Outcome::Unanswered},
         {"A1", "B2", "TEST?", "A1", "B2", "TEST?", "A1", "B2", "TEST?", "A1", "B2"},
         size_t{0}},
        {"the board test answered by other frames' replies",
         [](Scripted_Link& l) {
             l.script("B2", {sign()});
             l.boards = {Board::Answered_Out_Of_Step};
         },
         State::Lost,
         {Outcome::Uncertain, Outcome::Uncertain, Outcome::Unanswered},
         {"A1", "B2", "TEST?"},
         size_t{0}},
        {"the board test unanswered",
         [](Scripted_Link& l) {
             l.script("B2", {sign()});
             l.boards = {Board::Silent};
         },
         State::Cut_Off,
         {Outcome::Uncertain, Outcome::Uncertain, Outcome::Unanswered},
         {"A1", "B2", "TEST?"},
         size_t{0}},
        {"a line more seen only at the last quiet line",
         [](Scripted_Link& l) { l.quiet_signs = {1}; },
         State::In_Step,
         {Outcome::Taken, Outcome::Taken, Outcome::Taken},
         {"A1", "B2", "C3", "TEST?", "A1", "B2", "C3"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted_Link link;
        c.script(link);
        Step_Keeper keeper(link);
        write_all(keeper, {"A1", "B2", "C3"});
        EXPECT_EQ(int(keeper.state()), int(c.end));
        EXPECT_EQ(outcomes(keeper), c.outcomes);
        EXPECT_EQ(link.frames, c.frames);
        EXPECT_EQ(keeper.Stopped_At(), c.stopped_at);
    }
}

// Set commands that must not go out twice: each goes once; confirmed in step each outcome is
// its reply's, else every answered one is uncertain and the link is brought back in step for the
// caller's read-back.
TEST(StepKeeperWrites, WriteOnceNeverSendsACommandAgain) {
    {
        Scripted_Link link;
        link.script("R3", {reply("ERRO")});
        Step_Keeper keeper(link);
        EXPECT_EQ(keeper.Write_Once({"R1", "R2", "R3"}), (std::vector<Outcome>{Outcome::Taken, Outcome::Taken, Outcome::Refused}));
        EXPECT_EQ(link.frames, (QStringList{"R1", "R2", "R3"}));
    }
    {
        // A stray "OK" taken for R3's reply, its "ERRO" dropped: a sign.
        Scripted_Link link;
        link.script("R3", {reply("OK", 1)});
        Step_Keeper keeper(link);
        EXPECT_EQ(keeper.Write_Once({"R1", "R2", "R3"}), (std::vector<Outcome>(3, Outcome::Uncertain)));
        EXPECT_EQ(link.frames, (QStringList{"R1", "R2", "R3", "TEST?"}));
        EXPECT_FALSE(keeper.Stopped());
    }
    {
        // One left unanswered: its late reply could still land in another's place.
        Scripted_Link link;
        link.script("R2", {silent()});
        Step_Keeper keeper(link);
        EXPECT_EQ(keeper.Write_Once({"R1", "R2", "R3"}), (std::vector<Outcome>{Outcome::Uncertain, Outcome::Unanswered, Outcome::Uncertain}));
        EXPECT_EQ(link.frames, (QStringList{"R1", "R2", "R3", "TEST?"}));
    }
}

// The read policy: a run not confirmed is read again once the link is back in step; still not,
// the read ends out of step. A frame left unanswered gives up.
TEST(StepKeeperReads, ARunNotConfirmedIsReadAgain) {
    const struct Case {
        const char* name;
        std::function<void(Scripted_Link&)> script;
        Step_Keeper::Read_End end;
        QStringList frames;
    } cases[] = {
        {"clean", [](Scripted_Link&) {}, Step_Keeper::Read_End::In_Step, {"Q1?", "Q2?"}},
        {"a line more once", [](Scripted_Link& l) { l.script("Q1?", {sign()}); }, Step_Keeper::Read_End::In_Step,
         {"Q1?", "Q2?", "TEST?", "Q1?", "Q2?"}},
        {"a line more every run", [](Scripted_Link& l) { l.script("Q1?", {sign(), sign()}); }, Step_Keeper::Read_End::Out_Of_Step,
         {"Q1?", "Q2?", "TEST?", "Q1?", "Q2?", "TEST?"}},
        {"the board test answered out of step", [](Scripted_Link& l) {
             l.script("Q2?", {sign()});
             l.boards = {Board::Answered_Out_Of_Step};
         },
         Step_Keeper::Read_End::Out_Of_Step, {"Q1?", "Q2?", "TEST?"}},
        {"a query unanswered gives up", [](Scripted_Link& l) { l.script("Q1?", {silent()}); }, Step_Keeper::Read_End::Gave_Up, {"Q1?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted_Link link;
        c.script(link);
        Step_Keeper keeper(link);
        const Step_Keeper::Read_End end = keeper.Read(
            [&] {
                const bool a = link.Query_Frame("Q1?").answered;
                const bool b = a && link.Query_Frame("Q2?").answered;
                return b ? Step_Keeper::Run::Read : Step_Keeper::Run::Gave_Up;
            },
            2);
        EXPECT_EQ(int(end), int(c.end));
        EXPECT_EQ(link.frames, c.frames);
    }
}

// A query of a transfer left unanswered costs its own frame: asked once more after the board
// test; unanswered again, the keeper stops, cut off, or out of step when lines of the wrong shape
// came for it.
TEST(StepKeeperReads, AQueryUnansweredIsAskedOnceMore) {
    {
        Scripted_Link link;
        link.script("Q?", {silent(), reply("5")});
        Step_Keeper keeper(link);
        const Step_Link::Answer a = keeper.Query("Q?");
        EXPECT_TRUE(a.answered);
        EXPECT_EQ(a.reply, "5");
        EXPECT_EQ(link.frames, (QStringList{"Q?", "TEST?", "Q?"}));
        EXPECT_EQ(int(keeper.state()), int(State::In_Step));
    }
    for (const bool heard : {false, true}) {
        Scripted_Link link;
        link.script("Q?", {silent(heard), silent(heard)});
        Step_Keeper keeper(link);
        EXPECT_FALSE(keeper.Query("Q?").answered);
        keeper.Stop_Unanswered();
        EXPECT_EQ(int(keeper.state()), int(heard ? State::Lost : State::Cut_Off)) << heard;
    }
}

// The live readings: a run set aside whose board test is answered in step (a short burst of
// noise) goes on; runs set aside for the span of readings, or a board test answered by other
// frames' replies, say the module stays out of step; a board test left without any line says it
// is silent. Time between runs does not count.
TEST(StepKeeperReadings, ABurstOfNoiseGoesOnAModuleOutOfStepIsTold) {
    const auto run = [](Step_Keeper& k, Scripted_Link& l, int signs) {
        k.Begin_Run();
        for (int c = 0; c < 17; ++c) l.Ask_Frame(QStringLiteral("DISP?%1").arg(c));
        l.signs += static_cast<uint64_t>(signs);
        return k.End_Run();
    };
    using R = Step_Keeper::Run_End;
    {
        Scripted_Link link;
        Step_Keeper keeper(link);
        // A burst: three runs set aside, each board test in step; then the module is in step.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(int(run(keeper, link, 1)), int(R::Set_Aside)) << i;
        EXPECT_EQ(int(run(keeper, link, 0)), int(R::Confirmed));
        // A long pause between runs counts for nothing.
        link.now += 60000;
        EXPECT_EQ(int(run(keeper, link, 1)), int(R::Set_Aside));
        // Noise where the board test's reply should be: heard, not silent.
        link.boards = {Board::Heard};
        EXPECT_EQ(int(run(keeper, link, 1)), int(R::Set_Aside));
        EXPECT_EQ(int(run(keeper, link, 0)), int(R::Confirmed));
    }
    {
        Scripted_Link link;
        Step_Keeper keeper(link);
        int set_aside = 0;
        R end = R::Set_Aside;
        while ((end = run(keeper, link, 1)) == R::Set_Aside) ++set_aside;
        EXPECT_EQ(int(end), int(R::Out_Of_Step));
        // Each run here takes 170 ms and its end 150 ms (a quiet line, the board test): the span
        // is filled by the run that ends it, not before.
        EXPECT_LT(set_aside * 320, Step_Keeper::Out_Of_Step_Span_Ms);
        EXPECT_GE((set_aside + 1) * 320, Step_Keeper::Out_Of_Step_Span_Ms);
    }
    {
        Scripted_Link link;
        Step_Keeper keeper(link);
        link.boards = {Board::Answered_Out_Of_Step};
        EXPECT_EQ(int(run(keeper, link, 1)), int(R::Out_Of_Step));
        link.boards = {Board::Silent};
        EXPECT_EQ(int(run(keeper, link, 1)), int(R::Silent));
    }
}

// A query: left unanswered, over the radio relay it is asked once more at once (the radio lost the
// answer); on the line, or unanswered again, the link is brought back in step and it is asked
// once more. The single reads outside a keeper follow the same relay rule.
TEST(StepKeeperQueries, TheRelayAsksOnceMoreAtOnceTheLineAfterTheBoardTest) {
    const struct Case {
        const char* name;
        bool relayed;
        std::vector<Scripted_Link::Turn> turns;
        QStringList frames;
        QString reply;
    } cases[] = {
        {"on the line", false, {silent(), reply("5")}, {"X?", "TEST?", "X?"}, "5"},
        {"over the relay", true, {silent(), reply("5")}, {"X?", "X?"}, "5"},
        {"over the relay, lost twice", true, {silent(), silent(), reply("5")}, {"X?", "X?", "TEST?", "X?"}, "5"},
        {"answered at once", true, {reply("5")}, {"X?"}, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scripted_Link link;
        link.relayed = c.relayed;
        for (const Scripted_Link::Turn& t : c.turns) link.turns["X?"].push_back(t);
        Step_Keeper keeper(link);
        const Step_Link::Answer a = keeper.Query(QStringLiteral("X?"));
        EXPECT_EQ(a.reply, c.reply);
        EXPECT_EQ(link.frames, c.frames);
        Scripted_Link single;
        single.relayed = c.relayed;
        for (const Scripted_Link::Turn& t : c.turns) single.turns["X?"].push_back(t);
        (void)Reply_Rule::Ask_Again_Over_Relay(single, QStringLiteral("X?"));
        EXPECT_EQ(single.frames.size(), c.relayed && c.turns.front().answered == false ? 2 : 1);
    }
}

// A board test that hears only noise: the live readings set their run aside and go on, the keeper
// left uncertain and not stopped; a transfer's query stops there as after a silent board test.
TEST(StepKeeperNoise, TheReadingsGoOnATransferStops) {
    {
        Scripted_Link link;
        link.quiet_signs = {1};
        link.boards = {Board::Heard};
        Step_Keeper keeper(link);
        keeper.Begin_Run();
        EXPECT_EQ(int(keeper.End_Run()), int(Step_Keeper::Run_End::Set_Aside));
        EXPECT_FALSE(keeper.Stopped());
        EXPECT_EQ(int(keeper.state()), int(State::Uncertain));
    }
    {
        Scripted_Link link;
        link.script("X?", {silent()});
        link.boards = {Board::Heard};
        Step_Keeper keeper(link);
        const Step_Link::Answer a = keeper.Query(QStringLiteral("X?"));
        EXPECT_FALSE(a.answered);
        EXPECT_EQ(int(keeper.state()), int(State::Cut_Off));
        EXPECT_EQ(link.frames, (QStringList{"X?", "TEST?"}));
    }
}
