// Which frame a line answers, on the rule alone: each case writes frames, lets some go unanswered,
// brings lines (whole, or a fragment and its rest) and is judged by what each line was, which
// frame each late reply answered and the signs counted. No pseudo-terminal: the order and the
// times are the case's own, so what a busy machine could only sometimes show is shown every time.
#include "link/reply_rule.h"

#include "link/command_catalogue.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <variant>
#include <vector>

namespace {

using Verdict = Reply_Rule::Verdict;

// One step of a case.
struct Write {
    const char* frame;
};
struct Unanswered {};  // the frame on the link reaches its time-out
struct Line {
    const char* text;
    Verdict verdict;
};
struct Fragment {  // the start of a line that stays silent, dropped as a fragment
    const char* text;
};
struct Asked_Again {};  // the caller asks the last frame again (the radio relay's ask-again)
using Step = std::variant<Write, Unanswered, Line, Fragment, Asked_Again>;

struct Case {
    const char* name;
    std::vector<Step> steps;
    QStringList late;  // the late answers kept, "frame=reply", in the order taken
    int signs;
};

const char* verdict_name(Verdict v) {
    switch (v) {
    case Verdict::Taken: return "Taken";
    case Verdict::Held: return "Held";
    case Verdict::Dropped: return "Dropped";
    case Verdict::Stray: return "Stray";
    }
    return "?";
}

const Case cases[] = {
    {"a state reply names its vehicle: it answers its request, not an earlier list turn",
     {Write{"RFLS0"}, Unanswered{}, Write{"RFSRV11"}, Unanswered{}, Line{"V11 5", Verdict::Dropped},
      Line{"V11 5", Verdict::Dropped}},
     {"RFSRV11=V11 5", "RFLS0=V11 5"},
     2},
    {"list replies are alike: they answer the list turns in order",
     {Write{"RFLS0"}, Unanswered{}, Write{"RFLS1"}, Unanswered{}, Line{"V3 1", Verdict::Dropped}, Line{"V4 0", Verdict::Dropped}},
     {"RFLS0=V3 1", "RFLS1=V4 0"},
     2},
    {"a state reply naming another vehicle answers a list turn",
     {Write{"RFLS0"}, Unanswered{}, Write{"RFSRV11"}, Unanswered{}, Line{"V12 1", Verdict::Dropped}},
     {"RFLS0=V12 1"},
     1},
    {"the state request on the link keeps its vehicle's reply from a late list turn",
     {Write{"RFLS0"}, Unanswered{}, Write{"RFSRV11"}, Line{"V11 5", Verdict::Taken}},
     {},
     0},
    {"a line that could answer an earlier number is held; a second line shows whose it was",
     {Write{"DISP?4"}, Unanswered{}, Write{"DISP?5"}, Line{"12", Verdict::Held}, Line{"34", Verdict::Taken}},
     {},
     1},
    {"a held line with nothing after it was the frame's own after all",
     {Write{"DISP?4"}, Unanswered{}, Write{"DISP?5"}, Line{"12", Verdict::Held}, Unanswered{}},
     {},
     1},
    {"the late reply of a question asked again answers it, no sign",
     {Write{"RFSRV11"}, Unanswered{}, Asked_Again{}, Write{"RFSRV11"}, Line{"V11 5", Verdict::Taken}, Line{"V11 5", Verdict::Dropped}},
     {"RFSRV11=V11 5"},
     0},
    {"the rest of a cut list reply is no reply: read with its start, a late one",
     {Write{"RFLS0"}, Fragment{"V1"}, Unanswered{}, Write{"RFLS1"}, Line{"0 5", Verdict::Dropped}, Line{"V7 1", Verdict::Taken}},
     {"RFLS0=V10 5"},
     2},
    {"the rest of a cut number is no answer of the same question asked again",
     {Write{"DISP?4"}, Fragment{"12"}, Unanswered{}, Write{"DISP?4"}, Line{"34", Verdict::Dropped}, Line{"1234", Verdict::Taken}},
     {},
     2},
    {"a line that completes no reply with the fragment before it is a line of its own",
     {Write{"RFLS0"}, Fragment{"\x7f\x7f"}, Line{"V7 1", Verdict::Taken}},
     {},
     1},
    {"an empty line answers the oldest frame due",
     {Write{"RFSRV11"}, Unanswered{}, Write{"RFLS0"}, Unanswered{}, Line{"", Verdict::Dropped}, Line{"V11 5", Verdict::Dropped}},
     {"RFLS0=V11 5"},
     2},
    {"with nothing due, a line and no exchange is a stray",
     {Write{"HVER?"}, Line{"2570", Verdict::Taken}, Line{"5", Verdict::Stray}},
     {},
     1},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReplyRuleTable : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ReplyRuleTable, EachLineAnswersItsFrame) {
    const Case& c = GetParam();
    Reply_Rule rule;
    Reply_Rule::Exchange on_link;
    int64_t now = 1000;
    uint64_t id = 0;
    int step_no = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(++step_no));
        now += 10;
        if (const Write* w = std::get_if<Write>(&step)) {
            ASSERT_FALSE(on_link.open) << "the case writes while an answer is owed";
            rule.Frame_Written();
            on_link.id = ++id;
            on_link.frame = QString::fromLatin1(w->frame);
            on_link.expected = command_catalogue::Expected_Reply_Of(on_link.frame, 1);
            on_link.timeout = 48;
            on_link.written = now;
            on_link.deadline = now + on_link.timeout;
            on_link.open = true;
        } else if (std::holds_alternative<Unanswered>(step)) {
            now = std::max(now, on_link.deadline);
            if (on_link.open) (void)rule.Exchange_Unanswered(on_link, false);
        } else if (std::holds_alternative<Asked_Again>(step)) {
            rule.Asked_Again(on_link);
        } else if (const Fragment* f = std::get_if<Fragment>(&step)) {
            const QString text = QString::fromLatin1(f->text);
            for (int i = 0; i < text.size(); ++i) rule.Char_Arrived(now);
            rule.Drop_Fragment(text, on_link);
        } else if (const Line* l = std::get_if<Line>(&step)) {
            const Reply_Rule::Line_End end = rule.Line_Ended(QString::fromLatin1(l->text), on_link, false, now);
            EXPECT_STREQ(verdict_name(end.verdict), verdict_name(l->verdict)) << "line \"" << l->text << "\"";
            EXPECT_EQ(end.reply.has_value(), l->verdict == Verdict::Taken);
        }
    }
    QStringList late;
    for (const Reply_Rule::Late_Answer& a : rule.Take_Late_Answers()) late << a.frame + "=" + a.reply.text;
    EXPECT_EQ(late.join(" | ").toStdString(), c.late.join(" | ").toStdString());
    EXPECT_EQ(rule.Signs(), static_cast<uint64_t>(c.signs));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplyRuleTable, ::testing::ValuesIn(cases), [](const ::testing::TestParamInfo<Case>& i) {
    std::string name;
    for (const char* p = i.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Past their time, frames whose reply names its vehicle stay overdue: such a reply still says what
// it answers, and a state reply goes to its own request before a list turn there too.
TEST(ReplyRule, OverdueRepliesThatNameTheirVehicleAreStillKept) {
    Reply_Rule rule;
    Reply_Rule::Exchange e;
    int64_t now = 0;
    for (const char* frame : {"RFLS0", "RFSRV11", "DISP?4"}) {
        e = {};
        e.id = static_cast<uint64_t>(++now);
        e.frame = QString::fromLatin1(frame);
        e.expected = command_catalogue::Expected_Reply_Of(e.frame, 1);
        e.timeout = 48;
        e.written = now;
        e.deadline = now + 48;
        e.open = true;
        rule.Frame_Written();
        (void)rule.Exchange_Unanswered(e, false);
    }
    EXPECT_EQ(rule.Due(now), 3);
    now += 10000;
    rule.Forget_Past(now);
    EXPECT_EQ(rule.Due(now), 0);
    EXPECT_EQ(rule.Line_Ended("V11 5", e, false, now).verdict, Verdict::Dropped);
    EXPECT_EQ(rule.Line_Ended("V12 1", e, false, now).verdict, Verdict::Dropped);
    // A number names nothing: its frame was forgotten with its time.
    EXPECT_EQ(rule.Line_Ended("77", e, false, now).verdict, Verdict::Stray);
    QStringList late;
    for (const Reply_Rule::Late_Answer& a : rule.Take_Late_Answers()) late << a.frame + "=" + a.reply.text;
    EXPECT_EQ(late.join(" | ").toStdString(), "RFSRV11=V11 5 | RFLS0=V12 1");
}
