/*
 * Fills the link windows' texts from the text tables. At a window's load, the current language and
 * unit system are gathered into a change record and applied, for the calibration and interface
 * windows through the same routine that a later change uses, so both ways give the same texts.
 * With an unknown language the tables are not applied.
 */
#include "link/link_captions.h"

#include "config/program_records.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"

namespace link_captions {

namespace {

texts::Text_Change current() {
    texts::Text_Change c;
    c.language = LanguageProcess().LanguageID;
    c.unit_system = Program_Settings.Unit_System;
    return c;
}

}  // namespace

void Caption_Calibration(frmInput& w, const texts::Text_Change& c) {
    if (!c.known()) return;
    const bool fr = c.french();
    texts::apply_table(w, texts::Calibration_Window, fr);
    // The temperature rows in the unit system's unit.
    texts::apply_table(w, texts::Temperature_Calibration, fr, c.unit_system);
    // The gear names come from LanguageProcess's current list and not from c, so c has to describe
    // the language already in force.
    const QStringList& gears = LanguageProcess().Gear_List();
    texts::apply_text(w, "lblAnInpSelect(0)", gears[0]);
    texts::apply_text(w, "lblAnInpSelect(1)", gears[1]);
    texts::apply_text(w, "lblAnInpSelect(3)", QStringLiteral("STARTER NO"));
}

void Caption_Interface(frmInterface& w, const texts::Text_Change& c) {
    if (c.known()) texts::apply_table(w, texts::Interface_Window, c.french());
}

void Caption_Calibration_Window(frmInput& window) {
    // The dialog's titles are filled for the current language too, as it loads.
    LanguageProcess().Load_Calibration_Texts();
    Caption_Calibration(window, current());
}

void Caption_Interface_Window(frmInterface& window) { Caption_Interface(window, current()); }

void Caption_Firmware_Window(frmFWLoad& window) {
    const texts::Text_Change c = current();
    if (c.known()) texts::apply_table(window, texts::Firmware_Window, c.french());
}

}  // namespace link_captions
