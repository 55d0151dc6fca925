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

// The status replies shown through the poll's view reach every control of the table: each label
// gets its reading, each lamp lights (green, the error lamps red).
TEST_P(StatusControls, EveryControlShowsItsReply) {
    frmConfig& w = Startup_Window();
    const long unlit = 0x010203;
    for (const module_status_controls::Lamp_Row& r : module_status_controls::Lamp_Rows())
        for (int e : elements(r))
            if (forms::Shape* s = Lamp_Control(w, r.lamp, e)) s->setFillColor(unlit);
    for (const module_status_controls::Reading_Row& r : module_status_controls::Reading_Rows())
        for (int e : elements(r))
            if (forms::Control* c = Reading_Control(w, r.reading, e)) c->setCaption(QStringLiteral("unread"));

    // Factors the voltages can be read with.
    const Calibration_Block kept = Current_Config.Calibration;
    Current_Config.Calibration.VCAL = 53.8f;
    Current_Config.Calibration.ACAL = {50.0f, 50.0f, 50.0f, 50.0f};
    Program_State.Connected = vb::True;
    // Readings: every channel's zero (channel 13's clears the delay flags: both delays shown).
    for (int channel : {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16})
        modKestrelOn::Show_Status_Channel(channel, QStringLiteral("0"));
    // Lamps: every bit of the lamp channels set, on the standard and then the partner screen.
    for (const vb::Boolean priority : {vb::False, vb::True}) {
        Program_State.Priority_Mode = priority;
        for (int channel : {0, 13, 14, 16}) modKestrelOn::Show_Status_Channel(channel, QStringLiteral("4294967295"));
    }
    Current_Config.Calibration = kept;

    const long green = modKestrelOn::Status_Lamp_Color(1);
    const long red = modKestrelOn::Error_Lamp_Color(1);
    for (const module_status_controls::Lamp_Row& r : module_status_controls::Lamp_Rows())
        for (int e : elements(r)) {
            forms::Shape* s = Lamp_Control(w, r.lamp, e);
            if (!s) continue;  // the first test names it
            EXPECT_TRUE(s->FillColor() == green || s->FillColor() == red) << element_text(r.shape, e) << " not lit";
        }
    for (const module_status_controls::Reading_Row& r : module_status_controls::Reading_Rows())
        for (int e : elements(r)) {
            forms::Control* c = Reading_Control(w, r.reading, e);
            if (!c) continue;
            EXPECT_NE(c->Caption(), QStringLiteral("unread")) << element_text(r.label, e) << " not shown";
        }
}

INSTANTIATE_TEST_SUITE_P(Editions, StatusControls,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const auto& info) {
                             return std::string(info.param == EditionKind::RF      ? "RF"
                                                : info.param == EditionKind::Quick ? "Quick"
                                                                                   : "Standard");
                         });
