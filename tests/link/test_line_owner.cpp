// One exchange at a time, held by the link itself: a frame written while another's answer is owed
// is refused, and the line's owner is never stepped while an answer is owed. Against the
// simulator over a real pty, each answer owed for long enough to look.
#include "link/link_fixture.h"
#include "link/line_owner.h"
#include "shell/modKestrelOn_commands.h"

#include <optional>

namespace {

using OneExchange = LinkFixture;

}  // namespace

TEST_F(OneExchange, AFrameWrittenWhileAnAnswerIsOwedIsRefused) {
    start();
    open();
    sim().set_latency_ms(120);
    clsCommunicationProcess& link = CommunicationProcess();
    std::optional<QString> answer;
    ASSERT_TRUE(link.Send_Then("HVER?", false, [&](const clsCommunicationProcess::Async_Answer& a) {
        answer = a.answered ? a.text : QString("(none)");
    }));
    const uint64_t refused = link.Sends_While_Owed();
    // A writer that does not wait for the link (the manual path's own write, say): refused.
    EXPECT_EQ(link.Begin_Exchange(com.get(), "OVER?", 144), 0u);
    EXPECT_EQ(link.Sends_While_Owed(), refused + 1);
    EXPECT_EQ(link.Active_Frame(), "HVER?");
    ASSERT_TRUE(kclock::wait_until([&] { return answer.has_value(); }, 3000));
    EXPECT_EQ(*answer, "2570") << "the answer owed went to another frame";
    EXPECT_EQ(frames(), QList<QByteArray>{"HVER?"});
}

TEST_F(OneExchange, TheOwnerIsNotSteppedWhileAnAnswerIsOwed) {
    start();
    open();
    Program_State.Connected = vb::True;
    ::Commands_Enabled = vb::True;
    const line_owner::Screens_Rule_Override readings(Line_User::Live_Readings);
    int steps = 0;
    line_owner::Stepped_User before = line_owner::Set_Step(Line_User::Live_Readings, [&steps] { ++steps; }, [] { return false; });
    struct Put_Back {
        line_owner::Stepped_User& user;
        ~Put_Back() { line_owner::Set_Step(Line_User::Live_Readings, std::move(user.step), std::move(user.waits_for_line)); }
    } put_back{before};
    kclock::do_events();
    steps = 0;
    sim().set_latency_ms(120);
    bool answered = false;
    ASSERT_TRUE(CommunicationProcess().Send_Then("HVER?", false, [&](const clsCommunicationProcess::Async_Answer& a) {
        answered = a.answered;
    }));
    // Asked for the next exchange while the answer is owed: nothing is given.
    line_owner::Give_Next();
    kclock::wait_until([&] { return answered; }, 60);
    ASSERT_FALSE(answered) << "the simulator answered before its latency";
    EXPECT_EQ(steps, 0) << "the owner was stepped while an answer was owed";
    // The answer's end gives the line on.
    ASSERT_TRUE(kclock::wait_until([&] { return answered; }, 3000));
    EXPECT_TRUE(kclock::wait_until([&] { return steps > 0; }, 1000));
    Program_State.Connected = vb::False;
}

// The link closed while the readings waited for the line (their answer ended with the port): the
// line has nobody, yet the readings are stepped once more, so they end on the closed link instead
// of being taken as running with nobody stepping them.
TEST_F(OneExchange, AUserStillRunningWhenTheLinkClosesIsSteppedToItsEnd) {
    start();
    open();
    Program_State.Connected = vb::True;
    const line_owner::Screens_Rule_Override readings(Line_User::Live_Readings);
    bool running = true;
    int steps = 0;
    line_owner::Stepped_User before = line_owner::Set_Step(
        Line_User::Live_Readings,
        [&] {
            ++steps;
            // A user stepped on a closed link ends.
            if (Program_State.Connected == vb::False) running = false;
        },
        [&] { return running; });
    struct Put_Back {
        line_owner::Stepped_User& user;
        ~Put_Back() { line_owner::Set_Step(Line_User::Live_Readings, std::move(user.step), std::move(user.waits_for_line)); }
    } put_back{before};
    kclock::do_events();
    // The link closes with nothing owed and nothing coming.
    Program_State.Connected = vb::False;
    ASSERT_EQ(line_owner::Owner(), Line_User::Nobody);
    line_owner::Give_Next();
    EXPECT_TRUE(kclock::wait_until([&] { return !running; }, 2000)) << "the readings left running with nobody stepping them";
    EXPECT_GE(steps, 1);
}
