#pragma once
// The configuration window built offscreen for the window tests: its design-time form alone, or
// with the run-time controls and the set-up of start-up (without the rest of the start-up).
#include <QWidget>
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "platform/forms/dialogs.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/frmRFShow.h"

#include <gtest/gtest.h>

class WindowTest : public ::testing::Test {
protected:
    // A message a window rule raises is answered with its default button (no modal box).
    forms::ScriptedAnswerer default_answers;

    void SetUp() override {
        forms::release_instance<frmConfig>();
        Release_FormCtrl1();
    }
    void TearDown() override {
        Release_FormCtrl1();
        if (forms::instance_exists<frmConfig>()) frmConfig_().Unload();
        forms::release_instance<frmConfig>();
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().Unload();
        forms::release_instance<frmRFShow>();
    }
    // The window's share of start-up: run-time controls, first layout, the RF panel's controls,
    // standard screen (unless `standard_screen` is false: the factory's first places then stay),
    // the handlers of the run-time controls; the screen `screen_height` twips high.
    frmConfig& Set_Up_Window(double screen_height = 20000, bool standard_screen = true) {
        frmConfig& f = frmConfig_();
        f.Load();
        FormCtrl1().Screen_Height = [screen_height] { return screen_height; };
        Program_State.Initialising = vb::True;
        FormCtrl1().Init_Application();
        RFPanel::Init_Application();
        if (standard_screen) FormCtrl1().Setup_Application();
        f.Bind_Runtime_Events();
        Program_State.Initialising = vb::False;
        return f;
    }
};
