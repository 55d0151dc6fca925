// The reply shapes of the command catalogue: which reply each frame awaits, which lines fit it,
// and which late replies could be taken for another frame's.
#include "link/clsDULoad.h"
#include "link/command_catalogue.h"

#include <gtest/gtest.h>

namespace {

namespace cc = command_catalogue;
using S = cc::Reply_Shape;

const char* name(S s) {
    switch (s) {
    case S::None: return "None";
    case S::Any: return "Any";
    case S::Number: return "Number";
    case S::Word: return "Word";
    case S::Vehicle_Status: return "Vehicle_Status";
    case S::Idle_Reading: return "Idle_Reading";
    case S::Repeater_List: return "Repeater_List";
    }
    return "?";
}

TEST(ReplyShapes, EveryKindOfFrameAwaitsItsShape) {
    struct Case {
        const char* frame;
        S shape;
        const char* vehicle;
    } cases[] = {
        // Parameter queries, indexed and paired forms; the text query.
        {"DMAP?", S::Number, ""},       {"CONI?3", S::Number, ""},   {"AVL2?1", S::Number, ""},
        {"LDOP?5", S::Number, ""},      {"RIHT?2", S::Number, ""},   {"INDA?0", S::Number, ""},
        {"HVER?", S::Number, ""},       {"OVER?", S::Number, ""},    {"RFAD?7", S::Number, ""},
        {"NSER?", S::Any, ""},
        // Queries outside the parameters.
        {"DISP?3", S::Number, ""},      {"VLIR?", S::Number, ""},    {"ARTC?", S::Number, ""},
        {"TEST?", S::Word, ""},         {"WFUP?", S::Any, ""},
        // Set commands: acknowledged with a word.
        {"DMAP3", S::Word, ""},         {"CON110", S::Word, ""},     {"AV21-300", S::Word, ""},
        {"NSER BUS 12", S::Word, ""},   {"RIHT1200", S::Word, ""},   {"SPDL513", S::Word, ""},
        {"WKUP", S::Word, ""},          {"SMTP", S::Word, ""},       {"RIDL", S::Word, ""},
        {"EIDL3", S::Word, ""},         {"IDLT1024", S::Word, ""},   {"VLIR11000", S::Word, ""},
        {"CHPR513", S::Word, ""},
        // The fleet: replies that name the vehicle asked, or any vehicle for the list turn.
        {"RFSR12", S::Vehicle_Status, "12"},   {"RFSRBUS 12", S::Vehicle_Status, "BUS 12"},
        {"RFLS0", S::Vehicle_Status, ""},      {"RFLS1", S::Vehicle_Status, ""},
        {"RFIL A7", S::Idle_Reading, "A7"},    {"RFGS12", S::Number, ""},
        {"RFPS2", S::Number, ""},              {"RFPC1", S::Number, ""},
        {"RFDT", S::Repeater_List, ""},        {"RFRW1", S::None, ""},
        // A relayed command answers as the command it carries.
        {"RFTXHVER?", S::Number, ""},          {"RFTXNSER?", S::Any, ""},   {"RFTXDMAP3", S::Word, ""},
        // Frames of no known command, and set-like texts whose value is no number.
        {"HS", S::Any, ""},  {"MIX", S::Any, ""},  {"AVERAGE", S::Any, ""},  {"DMAPX", S::Any, ""},
        // Blanks and the CR around a frame do not count.
        {"  HVER?\r", S::Number, ""},
    };
    for (const Case& c : cases) {
        const cc::Expected_Reply e = cc::Expected_Reply_Of(QString::fromLatin1(c.frame), 2);
        EXPECT_EQ(name(e.shape), std::string(name(c.shape))) << c.frame;
        EXPECT_EQ(e.vehicle, QString::fromLatin1(c.vehicle)) << c.frame;
    }
    EXPECT_EQ(cc::Expected_Reply_Of("RFDT", 2).repeaters, 2);
    EXPECT_EQ(cc::Expected_Reply_Of("RFDT", 0).repeaters, 1);  // at least one
}

TEST(ReplyShapes, LinesFitTheShapeTheyAnswer) {
    struct Case {
        const char* frame;
        int repeaters;
        const char* line;
        bool fits;
    } cases[] = {
        // A bare CR fits every frame awaiting a reply (the transport decides whose it is).
        {"HVER?", 1, "", true},       {"RFSR7", 1, "  ", true},    {"RFRW1", 1, "", false},
        // So does the module's refusal.
        {"HVER?", 1, "ERRO", true},   {"RFSR7", 1, "ERRO", true},  {"RFRW1", 1, "ERRO", false},
        {"HVER?", 1, "2570", true},   {"HVER?", 1, " -12 ", true}, {"SRO2?", 1, "1.5", true},
        {"HVER?", 1, "DONE", false},  {"HVER?", 1, "OK", false},   {"HVER?", 1, "1\x7f" "3", false},
        {"HVER?", 1, "12 1", false},  {"HVER?", 1, "1.", false},   {"HVER?", 1, "+", false},
        {"TEST?", 1, "DONE", true},   {"TEST?", 1, "busy", true},  {"TEST?", 1, "2570", false},
        {"DMAP3", 1, "OK", true},     {"DMAP3", 1, "ERRO", true},  {"DMAP3", 1, "7", false},
        {"EIDL1", 1, "OK 1", false},
        {"NSER?", 1, "V-4711", true}, {"NSER?", 1, "2570", true},
        // The status of the vehicle asked; of any vehicle for the list turn.
        {"RFSR12", 1, "12 1", true},  {"RFSR12", 1, "13 1", false}, {"RFSR12", 1, "12", false},
        {"RFSRa7", 1, "A7 1", false}, {"RFSRBUS 12", 1, "BUS 12 5", true},
        {"RFLS0", 1, "K3 1", true},   {"RFLS0", 1, "K3 1 2 3 4", false}, {"RFLS0", 1, "K3 256", false},
        {"RFLS0", 1, "../x 1", false},
        // The reading of the vehicle asked: eight items or more, five counters.
        {"RFIL7", 1, "7 20190412083000 2.5 60 3600 0 90061 0", true},
        {"RFIL7", 1, "8 20190412083000 2.5 60 3600 0 90061 0", false},
        {"RFIL12", 1, "20190412083000 2.5 1 2 3 4 5", false},
        {"RFIL7", 1, "7 2019041208300 2.5 60 3600 0 90061 0", true},  // a short date still reads
        {"RFIL7", 1, "7 20190412083000 2.5 60 3600 x 90061 0", false},
        // One number per repeater at most; two blanks in a row make no number.
        {"RFDT", 2, "1 2", true},     {"RFDT", 2, "1  2", true},   {"RFDT", 2, "2", true},
        {"RFDT", 2, "1 2 3", false},  {"RFDT", 1, "1 2", false},   {"RFDT", 2, "K3 1", false},
        {"RFDT", 1, "7", true},
        {"RFPC1", 1, "1", true},      {"RFGS7", 1, "300", true},   {"RFGS7", 1, "7 1", false},
    };
    for (const Case& c : cases) {
        const cc::Expected_Reply e = cc::Expected_Reply_Of(QString::fromLatin1(c.frame), c.repeaters);
        EXPECT_EQ(cc::Reply_Fits(e, QString::fromLatin1(c.line)).has_value(), c.fits) << c.frame << " <- \"" << c.line << '"';
    }
}

// A line that fits is read once, into the parts of its shape, and handed over so: the users of a
// reply (the RF engine's scan and vehicle check among them) take those parts and read no text.
TEST(ReplyShapes, AFittingLineIsHandedOverInItsParts) {
    const auto read = [](const char* frame, const char* line, int repeaters = 1) {
        return cc::Reply_Fits(cc::Expected_Reply_Of(QString::fromLatin1(frame), repeaters), QString::fromLatin1(line));
    };
    const auto status = read("RFSRBUS 12", "  BUS 12 5 ");
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->answers_any);
    EXPECT_EQ(status->text, "BUS 12 5");
    EXPECT_EQ(status->vehicle_status.vehicle, "BUS 12");
    EXPECT_EQ(status->vehicle_status.status, 5);
    EXPECT_EQ(read("RFLS1", "K3 255")->vehicle_status.status, 255);

    const auto reading = read("RFIL7", "7 20190412083000 2.5 60 3600 0 90061 4294967295");
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->reading.vehicle, "7");
    EXPECT_EQ(reading->reading.date, "20190412083000");
    EXPECT_EQ(reading->reading.version, "2.5");
    EXPECT_EQ(reading->reading.counters, (std::array<double, 5>{60, 3600, 0, 90061, 4294967295.0}));
    EXPECT_EQ(read("RFIL", "BUS 12 2019 2.5 1 2 3 4 5")->reading.vehicle, "BUS 12");

    EXPECT_EQ(read("RFDT", "3 1  2", 3)->repeaters, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(read("HVER?", " -12 ")->number, -12);
    EXPECT_EQ(read("SRO2?", "1.5")->number, 1.5);

    // An empty line and the refusal fit, but tell nothing.
    for (const char* line : {"", "ERRO"}) {
        const auto any = read("RFSR7", line);
        ASSERT_TRUE(any) << line;
        EXPECT_TRUE(any->answers_any) << line;
        EXPECT_TRUE(any->vehicle_status.vehicle.isEmpty()) << line;
        EXPECT_EQ(any->text, QString::fromLatin1(line));
    }
}

// Could a late reply to the first frame be taken for the second's? Where it cannot, the second
// frame need not wait for it.
TEST(ReplyShapes, WhereALateReplyCouldBeMistaken) {
    struct Case {
        const char* late;
        const char* next;
        int repeaters;
        bool mistaken;
    } cases[] = {
        // Alike replies: a number for a number, a word for a word.
        {"HVER?", "INDA?0", 1, true},  {"TEST?", "TEST?", 1, true},   {"EIDL1", "EIDL2", 1, true},
        {"DISP?3", "DISP?4", 1, true}, {"TEST?", "WKUP", 1, true},    {"RFGS7", "RFGS7", 1, true},
        {"RFPC1", "RFPC2", 1, true},   {"RFDT", "RFPC1", 2, true},    {"RFDT", "RFDT", 2, true},
        {"RFTXHVER?", "RFTXHVER?", 1, true},
        // Any text fits anything.
        {"NSER?", "NSER MOD1", 1, true}, {"DMAP3", "NSER?", 1, true}, {"HS", "RFLS0", 1, true},
        // A number is no word, and the other way round.
        {"HVER?", "TEST?", 1, false},  {"TEST?", "HVER?", 1, false},  {"DISP?15", "EIDL6", 1, false},
        {"WKUP", "DMAP?", 1, false},
        // Replies that name their vehicle answer whichever frame they fit.
        {"RFLS0", "RFLS1", 2, false},  {"RFLS1", "RFLS1", 2, false},  {"RFSR7", "RFSR7", 2, false},
        {"RFSR7", "RFSR8", 2, false},  {"RFLS0", "RFSR7", 2, false},  {"RFSR7", "RFLS1", 2, false},
        {"RFIL7", "RFIL7", 2, false},  {"RFLS0", "RFIL7", 2, false},  {"RFIL7", "RFLS0", 2, false},
        {"RFLS0", "RFGS7", 2, false},
        // A vehicle named by digits with its status reads as a list of two repeaters.
        {"RFLS0", "RFDT", 1, false},   {"RFLS0", "RFDT", 2, true},    {"RFDT", "RFLS0", 1, false},
        {"RFDT", "RFLS0", 3, true},    {"RFIL7", "RFDT", 2, false},   {"RFIL7", "RFDT", 8, true},
        // Nothing comes back to a wake-up, and nothing is awaited from one.
        {"RFRW1", "RFLS0", 2, false},  {"HVER?", "RFRW1", 2, false},
    };
    for (const Case& c : cases) {
        const cc::Expected_Reply late = cc::Expected_Reply_Of(QString::fromLatin1(c.late), c.repeaters);
        const cc::Expected_Reply next = cc::Expected_Reply_Of(QString::fromLatin1(c.next), c.repeaters);
        EXPECT_EQ(cc::Could_Be_Mistaken(late, next), c.mistaken) << c.late << " -> " << c.next;
    }
}

// One rule for the set commands' acknowledgement: what confirms a set command (an idle counter
// reset included) is a line every set command's reply shape takes; a refusal or any other word
// is not one, and a line that is no word never reaches the command at all.
TEST(ReplyShapes, OnlyTheAcknowledgementConfirmsASetCommand) {
    struct Case {
        const char* line;
        bool acknowledges;
        bool fits;  // a set command's reply
    } cases[] = {
        {"OK", true, true},     {"ok", true, true},       {"Ok", true, true},     {" OK  ", true, true},
        {"ERRO", false, true},  {"", false, true},        {"DONE", false, true},  {"OKAY", false, true},
        {"KO", false, true},    {"O K", false, false},    {"OK1", false, false},  {"0K", false, false},
        {"2570", false, false}, {"OK 1", false, false},
    };
    for (const char* frame : {"EIDL1", "EIDL5", "DMAP3", "WKUP", "RIDL", "IDLT1024", "NSER BUS 12", "RFTXEIDL2"}) {
        const cc::Expected_Reply e = cc::Expected_Reply_Of(QString::fromLatin1(frame), 1);
        for (const Case& c : cases) {
            const QString line = QString::fromLatin1(c.line);
            EXPECT_EQ(cc::Is_Acknowledgement(line), c.acknowledges) << '"' << c.line << '"';
            EXPECT_EQ(Step_Keeper::Outcome_Of({line, true}) == Step_Keeper::Outcome::Taken, c.acknowledges) << '"' << c.line << '"';
            EXPECT_EQ(cc::Reply_Fits(e, line).has_value(), c.fits) << frame << " <- \"" << c.line << '"';
        }
    }
}

}  // namespace
