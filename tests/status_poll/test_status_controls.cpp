// The window's table of the module's lamps and readings (config_window/module_status_controls),
// walked over the configuration window of each edition: every lamp and reading the status
// decoding reports has its control there, and a status reply lights it through the poll's view.
#include "config/config_image.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "config_window/module_status_controls.h"
#include "editions/edition.h"
#include "link/modKestrelOn_status.h"
#include "link/status_decode.h"
#include "platform/forms/controls.h"
#include "support/config_window_support.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

using module_status_controls::Lamp_Control;
using module_status_controls::Reading_Control;

// The elements of a row: first..last, or the single control.
template <class Row>
std::vector<int> elements(const Row& r) {
    std::vector<int> out;
    for (int e = r.first; e <= r.last; ++e) out.push_back(e);
    return out;
}

std::string element_text(const char* name, int element) {
    return element == No_Element ? std::string(name) : std::string(name) + "(" + std::to_string(element) + ")";
}

// Replies that between them set and clear every bit each channel reads, decoded with and without
// the partner charger screen, channel 13 first (its flags choose channel 12's readings).
struct Reported {
    std::set<std::pair<Status_Lamp, int>> lamps;
    std::set<std::pair<Status_Reading, int>> readings;
};
Reported everything_decoded() {
    Reported out;
    for (const bool priority : {false, true})
        for (const char* reply : {"0", "4294967295", "4096", "12288", "64", "1000"}) {
            status_decode::Inputs in;
            in.priority_mode = priority;
            Module_Status_Record st;
            for (int channel : {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}) {
                const status_decode::Display d = status_decode::Decode(channel, reply, in, st);
                for (const status_decode::Lamp& l : d.lamps) out.lamps.insert({l.lamp, l.element});
                for (const status_decode::Reading& r : d.readings) out.readings.insert({r.reading, r.element});
            }
        }
    return out;
}

// A lamp of the window by its own name, and its colour when lit.
struct Lit {
    const char* shape;
    int element;
    bool error;  // an error lamp: red when lit, else green
};
// One word of a lamp channel and the lamps it lights: the module's bits as the window's lamps
// show them, the lamps named here on their own (not through the window's table).
struct Lamp_Case {
    int channel;
    uint32_t word;
    bool priority;  // the partner charger screen
    std::vector<Lit> lit;
};

constexpr uint32_t Low(int n) { return 1u << n; }
constexpr uint32_t High(int n) { return 1u << (16 + n); }

// One bit at a time; a partner screen lamp with the two bits it needs, and beside it each of
// those bits alone; a bit that lights nothing on the screen shown.
std::vector<Lamp_Case> Lamp_Cases() {
    std::vector<Lamp_Case> cases;
    for (int i = 0; i <= 10; ++i) cases.push_back({0, Low(i), false, {{"shpPicInput", i, false}}});
    for (int i = 0; i <= 7; ++i) cases.push_back({0, High(i), false, {{"shpRelState", i, false}}});
    const std::vector<Lamp_Case> others = {
        {0, High(14), false, {{"shpSysInfo", 6, false}}},
        {0, High(11), true, {{"shpSysInfo", 0, false}}},
        {0, High(11), false, {}},
        {13, High(8), false, {{"shpKeylessSwitch", No_Element, false}}},
        {13, High(9), false, {{"shpHoodSignal", No_Element, true}}},
        {13, High(0), false, {{"shpSysInfo", 4, true}}},
        {13, High(1), false, {{"shpSysInfo", 4, true}}},
        {13, Low(0), false, {{"shpSysInfo", 0, false}}},
        {13, Low(1), false, {{"shpSysInfo", 1, false}}},
        {13, Low(2), false, {{"shpSysInfo", 2, false}}},
        {13, Low(6), false, {{"shpSysInfo", 3, false}}},
        {13, Low(12), false, {{"shpSysInfo", 5, false}}},
        {13, Low(15), false, {{"shpNonRPMStat", No_Element, false}}},
        {13, Low(0), true, {}},
        {13, Low(2), true, {}},
        {13, Low(9), true, {}},
        {13, Low(13), true, {}},
        {13, Low(2) | Low(10), true, {{"shpSysInfo", 2, false}}},
        {13, Low(2) | Low(9), true, {{"shpVDNCoolingStatus", No_Element, false}}},
        {13, Low(12) | Low(13), true, {{"shpSysInfo", 5, false}, {"shpVDNAntitheftStatus", No_Element, false}}},
        {14, Low(0), false, {{"shpAuxOutput2", 0, false}}},
        {14, Low(1), false, {{"shpAuxOutput2", 1, false}}},
        {16, Low(2), false, {{"shpBRAKEOutput", No_Element, false}}},
        {16, Low(0) | Low(1) | Low(3), false, {}},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

// The window's labels of the readings, named here on their own (an array's element is the
// reading's).
const module_status_controls::Reading_Row Reading_Labels[] = {
    {Status_Reading::Temperature, "lblTemperature", 0, 1},
    {Status_Reading::Idle_Pulses, "lblIdlPulses", No_Element, No_Element},
    {Status_Reading::Engine_Speed, "lblRPMReading", No_Element, No_Element},
    {Status_Reading::Idle_Time, "lblIdlTime", 0, 5},
    {Status_Reading::Battery_Voltage, "lblVoltage", 0, 1},
    {Status_Reading::Analog_Input, "lblVAINP", 0, 3},
    {Status_Reading::Autonomous_Delay, "lblAutonomeDelayCount", No_Element, No_Element},
    {Status_Reading::Antitheft_Delay, "lblAntivolDelayElapsed", No_Element, No_Element},
};
const char* Reading_Label(Status_Reading r) {
    for (const auto& l : Reading_Labels)
        if (l.reading == r) return l.label;
    return "";
}

// One reply of a reading channel, its values unlike one another so that two labels swapped show
// the wrong texts (channel 12 at rest: "00:00:00" in both of its labels), after channel 13's word
// where its flags choose channel 12's reading.
struct Reading_Case {
    int channel;
    uint32_t word;
    std::optional<uint32_t> state_first;
};
const Reading_Case Reading_Cases[] = {
    {1, (700u << 16) | 500u, {}},  {2, 20000, {}},       {3, 61, {}},        {4, 3662, {}},
    {5, 90063, {}},                {6, 7324, {}},        {7, 125, {}},       {15, 86399, {}},
    {8, (600u << 16) | 700u, {}},  {10, (100u << 16) | 200u, {}},            {11, (300u << 16) | 400u, {}},
    {12, (30u << 16) | 2u, Low(6)}, {12, (40u << 16) | 3u, Low(12) | Low(13)}, {12, 5, 0u},
};

class StatusControls : public ::testing::TestWithParam<EditionKind> {
protected:
    void SetUp() override {
        Release_Startup_Window();
        set_edition(GetParam());
    }
    void TearDown() override {
        Program_State.Connected = vb::False;
        Program_State.Priority_Mode = vb::False;
        Release_Startup_Window();
        set_edition(EditionKind::RF);
    }
};

}  // namespace

// Every row of the table names a control the window has (a lamp a Shape), and every lamp and
// reading the decoding reports has a row: none is passed over for want of a control.
TEST_P(StatusControls, EveryLampAndReadingHasItsControl) {
    frmConfig& w = Startup_Window();
    std::set<Status_Lamp> lamps_in_table;
    for (const module_status_controls::Lamp_Row& r : module_status_controls::Lamp_Rows()) {
        lamps_in_table.insert(r.lamp);
        for (int e : elements(r))
            EXPECT_NE(Lamp_Control(w, r.lamp, e), nullptr) << "no lamp " << element_text(r.shape, e) << " on the window";
    }
    std::set<Status_Reading> readings_in_table;
    for (const module_status_controls::Reading_Row& r : module_status_controls::Reading_Rows()) {
        readings_in_table.insert(r.reading);
        for (int e : elements(r))
            EXPECT_NE(Reading_Control(w, r.reading, e), nullptr) << "no label " << element_text(r.label, e) << " on the window";
    }
    EXPECT_EQ(int(lamps_in_table.size()), Status_Lamp_Count) << "a lamp has no row";
    EXPECT_EQ(int(readings_in_table.size()), Status_Reading_Count) << "a reading has no row";

    const Reported reported = everything_decoded();
    for (const auto& [lamp, element] : reported.lamps)
        EXPECT_NE(Lamp_Control(w, lamp, element), nullptr) << "lamp " << int(lamp) << " element " << element << " has no control";
    for (const auto& [reading, element] : reported.readings)
        EXPECT_NE(Reading_Control(w, reading, element), nullptr)
            << "reading " << int(reading) << " element " << element << " has no control";
}

// Each lamp lights from its own bits alone: one word at a time shown through the poll's view,
// its lamps lit (green, the error lamps red) and every other lamp of the window not. A lamp wired
// to another lamp's control lights the wrong one.
TEST_P(StatusControls, EachBitLightsItsOwnLampAlone) {
    frmConfig& w = Startup_Window();
    const auto shape_of = [&w](const Lit& l) {
        return dynamic_cast<forms::Shape*>(w.find_control(QString::fromLatin1(l.shape), l.element));
    };
    // Every lamp the cases light, and every lamp of the window's table among them.
    std::vector<std::pair<std::string, forms::Shape*>> lamps;
    std::set<forms::Shape*> named;
    for (const Lamp_Case& c : Lamp_Cases())
        for (const Lit& l : c.lit) {
            forms::Shape* s = shape_of(l);
            ASSERT_NE(s, nullptr) << "no lamp " << element_text(l.shape, l.element) << " on the window";
            if (named.insert(s).second) lamps.push_back({element_text(l.shape, l.element), s});
        }
    for (const module_status_controls::Lamp_Row& r : module_status_controls::Lamp_Rows())
        for (int e : elements(r))
            EXPECT_EQ(named.count(Lamp_Control(w, r.lamp, e)), 1u) << element_text(r.shape, e) << " is lit by no case";

    Program_State.Connected = vb::True;
    const long unlit = 0x010203;
    const long green = modKestrelOn::Status_Lamp_Color(1);
    const long red = modKestrelOn::Error_Lamp_Color(1);
    for (const Lamp_Case& c : Lamp_Cases()) {
        const QString reply = QString::number(c.word);
        SCOPED_TRACE("channel " + std::to_string(c.channel) + " word 0x" + QString::number(c.word, 16).toStdString() +
                     (c.priority ? " on the partner screen" : ""));
        for (const auto& [name, s] : lamps) s->setFillColor(unlit);
        Program_State.Priority_Mode = c.priority ? vb::True : vb::False;
        modKestrelOn::Show_Status_Channel(c.channel, reply);
        for (const auto& [name, s] : lamps) {
            const auto lit = std::find_if(c.lit.begin(), c.lit.end(), [&](const Lit& l) { return shape_of(l) == s; });
            if (lit != c.lit.end())
                EXPECT_EQ(s->FillColor(), lit->error ? red : green) << name << " not lit";
            else
                EXPECT_TRUE(s->FillColor() != green && s->FillColor() != red) << name << " lit";
        }
    }
}

// Each reading reaches its own label: one reply at a time shown through the poll's view, the
// labels of its readings showing the decoded texts and every other label unchanged.
TEST_P(StatusControls, EachReplyShowsItsReadingsInTheirOwnLabels) {
    frmConfig& w = Startup_Window();
    std::vector<std::pair<std::string, forms::Control*>> labels;
    std::set<forms::Control*> named;
    for (const auto& r : Reading_Labels)
        for (int e : elements(r)) {
            forms::Control* c = w.find_control(QString::fromLatin1(r.label), e);
            ASSERT_NE(c, nullptr) << "no label " << element_text(r.label, e) << " on the window";
            named.insert(c);
            labels.push_back({element_text(r.label, e), c});
        }
    for (const module_status_controls::Reading_Row& r : module_status_controls::Reading_Rows())
        for (int e : elements(r))
            EXPECT_EQ(named.count(Reading_Control(w, r.reading, e)), 1u) << element_text(r.label, e) << " is not named here";

    // Factors the voltages can be read with.
    const Calibration_Block kept = Current_Config.Calibration;
    Current_Config.Calibration.VCAL = 53.8f;
    Current_Config.Calibration.ACAL = {50.0f, 50.0f, 50.0f, 50.0f};
    Program_State.Connected = vb::True;
    std::set<forms::Control*> shown;
    for (const Reading_Case& c : Reading_Cases) {
        const QString reply = QString::number(c.word);
        SCOPED_TRACE("channel " + std::to_string(c.channel) + " reply " + reply.toStdString());
        if (c.state_first) modKestrelOn::Show_Status_Channel(13, QString::number(*c.state_first));
        for (const auto& [name, l] : labels) l->setCaption(QStringLiteral("unread"));
        Module_Status_Record status = modKestrelOn::Module_Status();
        const status_decode::Display d = status_decode::Decode(c.channel, reply, modKestrelOn::Current_Status_Inputs(), status);
        ASSERT_FALSE(d.readings.empty());
        std::map<forms::Control*, QString> expected;
        for (const status_decode::Reading& r : d.readings) {
            forms::Control* l = w.find_control(QString::fromLatin1(Reading_Label(r.reading)), r.element);
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(expected.emplace(l, r.text).second);
        }
        modKestrelOn::Show_Status_Channel(c.channel, reply);
        for (const auto& [name, l] : labels) {
            const auto e = expected.find(l);
            EXPECT_EQ(l->Caption(), e != expected.end() ? e->second : QStringLiteral("unread")) << name;
            if (e != expected.end()) shown.insert(l);
        }
    }
    Current_Config.Calibration = kept;
    EXPECT_EQ(shown.size(), labels.size()) << "a label no case shows";
}

INSTANTIATE_TEST_SUITE_P(Editions, StatusControls,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const auto& info) {
                             return std::string(info.param == EditionKind::RF      ? "RF"
                                                : info.param == EditionKind::Quick ? "Quick"
                                                                                   : "Standard");
                         });
