// The configuration window's captions against the text tables: every control that shows words
// (a label, frame, button, check box or option), whether a design table or the
// run-time factory made it, has a row in a text table, so that it is captioned in both
// languages. The controls that keep their design text in either language are named.
#include "window_fixture.h"

#include "config_window/frmConfig_form.h"
#include "config_window/tab_binding.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

// Captions the same in both languages (names, units, symbols) or set by the window's code
// from lists of their own.
const std::set<std::string> kept_design_texts = {
    "cmdAppMode", "fraVersion", "lblVersion(0)", "lblVersion(1)", "fraStartConditions",
    "chkStartPort2Inversion", "chkInput(0)", "lbl2ndDelayUnit", "Label13(2)", "chkANInp(0)",
    "cmdResetIdl(0)", "cmdResetIdl(1)", "cmdResetIdl(2)", "cmdResetIdl(3)", "cmdResetIdl(4)",
    "cmdResetIdl(5)", "cmdResetAll", "lblIdleTotalTime(0)", "lblIdleTotalTime(1)", "fraMTPLex",
    "fraNotes", "chkInpPolar(0)", "fraCLIMConfig", "chkClimMode(0)", "chkClimMode(1)",
    "chkClimMode(2)", "chkClimMode(3)", "fraHeatMode", "optHeatMode(0)", "optHeatMode(1)",
    "optHeatMode(2)", "optHeatMode(3)", "lblAutonomeDelayUnit",
};

// The tables the configuration window's recaption applies to the window: each target is a
// control given its text in both languages.
std::set<std::string> window_targets() {
    using namespace texts;
    std::set<std::string> targets;
    for (const Table& t : {Config_Antitheft, Config_Antitheft_Runtime, Config_Info_Outputs, Config_App_Mode,
                           Config_Tabs, Config_Inputs, Config_Inputs_After, Config_Idle_After_Door, Config_Aux_Options,
                           Config_Climate, Config_Aux_Heading, Config_Start, Config_Readings, Config_Idle_Counter,
                           Config_Idle_Tooltips, Config_Menus, Autonomous_Alarm, Runtime_Before_Brake,
                           Runtime_After_Brake, Aux_Output_Labels, Winter_Antitheft, RF_Panel, RF_Panel_Diagnostic})
        for (const Text_Row& r : t) targets.insert(r.target);
    for (const Unit_Table& t : {Temperature_Config, Temperature_Runtime})
        for (const Unit_Row& r : t) targets.insert(r.target);
    return targets;
}

TEST(WindowCaptions, EveryDesignCaptionHasATextRow) {
    const std::set<std::string> targets = window_targets();

    using namespace config_form;
    for (const Design_Group* g :
         {&Group_cmdAppMode, &Group_fraAppMode, &Group_fraVersion, &Group_fraStartConfig, &Group_fraAllConfig,
          &Group_fraAntivol, &Group_fraAllReading, &Group_fraMultiplex, &Group_fraInpPolar, &Group_fraAuxOutputs,
          &Group_fraGenConfig, &Group_fraClimate, &Group_chkStartVehEnable, &Group_fraInfo, &Group_fraAlarm,
          &Group_fraLEDOptions, &Group_fraAutonomeDelay, &Group_fraDownUpload, &Group_fraSystemError,
          &Group_fraNSerie, &Group_cmdUpload, &Group_cmdDownload, &Group_fraNone, &Group_fraTime}) {
        for (size_t i = 0; i < g->count; ++i) {
            const Design_Control& c = g->rows[i];
            if (!c.text || (c.kind != Label && c.kind != Frame && c.kind != Button && c.kind != CheckBox &&
                            c.kind != Option))
                continue;
            const QString text = QString::fromUtf8(c.text);
            if (std::none_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetter(); })) continue;
            std::string name = c.name;
            if (c.index >= 0) name += "(" + std::to_string(c.index) + ")";
            if (targets.count(name) || targets.count(c.name) || kept_design_texts.count(name)) continue;
            ADD_FAILURE() << name << " (\"" << c.text << "\") has no text row: it would show its design text in "
                          << "both languages";
        }
    }
}

// The module parameter a control's binding row carries ("" for a control no row names).
std::string parameter_of(const QString& name, int index) {
    std::string found;
    auto look = [&](const auto& rows) {
        for (const auto& row : rows) {
            if (row.is_hand() || row.carries.empty()) continue;
            for (const tab_binding::Control_Ref& c : {row.control, row.second}) {
                if (!c.name || name != QLatin1String(c.name)) continue;
                const bool mask = row.conv == tab_binding::Conv::Check_Mask;
                if (c.index == index || (mask && index >= 0 && index < (row.arg & 0xFF)))
                    found = row.carries.front().mnemonic;
            }
        }
    };
    look(tab_binding::General_Rows());
    look(tab_binding::Idle_Rows());
    look(tab_binding::Start_Rows());
    look(tab_binding::Auxiliary_Rows());
    look(tab_binding::Multiplex_Rows());
    return found;
}

// Menus are left to the menu tables' own tests: a parameter's box is never a menu item.
bool shows_words(const forms::Control& c) {
    static const QStringList kinds = {"Label", "Frame", "CommandButton", "CheckBox", "OptionButton"};
    return kinds.contains(c.kind());
}

// Controls made at run time that show the same words in either language. "name#" stands for
// the name followed by a number (the factory's numbered controls).
const std::set<std::string> kept_run_time_texts = {
    // The partner screen's captions, in English on that screen.
    "lblVDNSerialNumber", "lblVDNIdleMode", "lblVDNKeylessMode", "lblVDNAntitheftStatus",
    "lblVDNAntitheftDelayUnit", "lblVDNRelConnectionTitle", "fraVDNIdlingReset", "fraVdrStartConfig",
    "fraACStarting", "fraBATStarting", "lblVDNChargingStatus", "lblVDNChargingTime", "lblVDNCoolingStatus",
    "lblVDNHotStartText", "lblVDNHystT", "lblVDNStartCaption", "lblVDNStartT", "lblVDNStopCaption", "lblVDNTColdLim",
    "chkVDNCoolingStart", "lblloBATDelay", "lblVDNOut#",
    // Names of inputs and signals, units and symbols.
    "chkKlessStopInput#", "lblInputName#", "lblInputHint#", "lblTimeHint#", "lblMultiplexRelays", "chkHoodInversion",
    "optTMRDelay0", "cmdAntivolAdvanced", "cmdShowBrakeFrame", "cmdShowFIDInputs", "cmdShowKlessStopInput",
    // The compact view's help panel, filled when it is shown.
    "lblControlsHeader#", "lblControlsInfo#",
    // The RF panel's (recaptioned in the RF edition, where it is shown): names, and a box the
    // texts give in French only.
    "chkRFPAN", "lblPANNo", "lblSlavePAN#", "lblRFIdleName0", "lblRFIdleName1", "cmdGetSignal", "chkReactivateScan",
};

// A control that keeps its text: named above or among the design texts kept, or an element that
// the factory loaded into an array whose first element keeps its text.
bool keeps_its_text(const forms::Control& c) {
    const std::string name = c.Name().toStdString();
    if (c.is_array_element()) {
        return kept_design_texts.count(name + "(" + std::to_string(c.Index()) + ")") ||
               kept_design_texts.count(name + "(0)");
    }
    if (kept_design_texts.count(name) || kept_run_time_texts.count(name)) return true;
    std::string stem = name;
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    return stem != name && kept_run_time_texts.count(stem + "#");
}

bool has_letters(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar ch) { return ch.isLetter(); });
}

class WindowCaptionsBuilt : public WindowTest, public ::testing::WithParamInterface<EditionKind> {
protected:
    void TearDown() override {
        WindowTest::TearDown();
        set_edition(EditionKind::RF);
    }
};

// The window as start-up builds it (design tables and run-time factory), in French and then in
// English: a control that shows words has a text row, or its caption changes with the language
// (the window's code captions it from a list of its own), or it is one of the named controls
// that keep their text. A control made without its caption row names itself and the parameter
// its binding row carries.
TEST_P(WindowCaptionsBuilt, EveryControlShowingWordsHasATextRow) {
    set_edition(GetParam());
    Startup_Window_Options options;
    options.language = 1;
    frmConfig& f = Startup_Window(options);
    std::map<forms::Control*, QString> french;
    for (forms::Control* c : f.Controls())
        if (shows_words(*c)) french[c] = c->Caption();
    LanguageProcess().Select_Language(0);
    const std::set<std::string> targets = window_targets();
    int walked = 0;
    for (forms::Control* c : f.Controls()) {
        if (!shows_words(*c) || !french.count(c)) continue;
        ++walked;
        const QString english = c->Caption();
        if (!has_letters(french[c]) && !has_letters(english)) continue;
        const std::string name = c->Name().toStdString();
        const std::string label = c->is_array_element() ? name + "(" + std::to_string(c->Index()) + ")" : name;
        if (targets.count(label) || (!c->is_array_element() && targets.count(name))) continue;
        if (french[c] != english || keeps_its_text(*c)) continue;
        const std::string parameter = parameter_of(c->Name(), c->is_array_element() ? c->Index() : -1);
        ADD_FAILURE() << label << (parameter.empty() ? "" : " (parameter " + parameter + ")") << " (\""
                      << english.toStdString() << "\") has no text row: it shows the same text in both languages";
    }
    EXPECT_GT(walked, 300);  // the whole window was walked, not a window left half built
}

INSTANTIATE_TEST_SUITE_P(Editions, WindowCaptionsBuilt,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const auto& info) {
                             return std::string(info.param == EditionKind::RF      ? "RF"
                                                : info.param == EditionKind::Quick ? "Quick"
                                                                                   : "Standard");
                         });

}  // namespace
