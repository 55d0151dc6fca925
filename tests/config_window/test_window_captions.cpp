// The configuration window's captions against the text tables: every design-time control that
// shows words (a label, frame, button, check box or option) has a row in a text table, so that
// it is captioned in both languages. The controls that keep their design text in either
// language are named.
#include "config_window/frmConfig_form.h"
#include "texts/text_tables.h"

#include <algorithm>
#include <gtest/gtest.h>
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

TEST(WindowCaptions, EveryDesignCaptionHasATextRow) {
    using namespace texts;
    std::set<std::string> targets;
    for (const Table& t : {Config_Antitheft, Config_Antitheft_Runtime, Config_Info_Outputs, Config_App_Mode,
                           Config_Tabs, Config_Inputs, Config_Inputs_After, Config_Idle_After_Door, Config_Aux_Options,
                           Config_Climate, Config_Aux_Heading, Config_Start, Config_Readings, Config_Idle_Counter,
                           Config_Idle_Tooltips, Config_Menus, Autonomous_Alarm, Runtime_Before_Brake,
                           Runtime_After_Brake, Aux_Output_Labels, Winter_Antitheft})
        for (const Text_Row& r : t) targets.insert(r.target);
    for (const Unit_Table& t : {Temperature_Config, Temperature_Runtime})
        for (const Unit_Row& r : t) targets.insert(r.target);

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

}  // namespace
