#pragma once
// The configuration window built offscreen for the window tests: its design-time form alone, or
// with the run-time controls and the set-up of start-up (without the rest of the start-up).
#include <QWidget>
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "platform/forms/dialogs.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "support/config_window_support.h"

#include <gtest/gtest.h>

class WindowTest : public ::testing::Test {
protected:
    // A message a window rule raises is answered with its default button (no modal box).
    forms::ScriptedAnswerer default_answers;

    void SetUp() override { Release_Startup_Window(); }
    void TearDown() override { Release_Startup_Window(); }
    // The window's share of start-up (support/config_window_support.h), standard screen unless
    // `standard_screen` is false (the factory's first places then stay), on a screen
    // `screen_height` twips high.
    frmConfig& Set_Up_Window(double screen_height = 20000, bool standard_screen = true) {
        Startup_Window_Options options;
        options.screen_height = screen_height;
        options.standard_screen = standard_screen;
        return Startup_Window(options);
    }
};
