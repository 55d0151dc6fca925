#pragma once
// The configuration window built offscreen as start-up builds it (run-time controls, first
// layout, the RF panel, the standard screen, the run-time handlers), for the screen tests.
#include <QWidget>
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "support/config_window_support.h"

#include <gtest/gtest.h>

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override { Release_Startup_Window(); }
    void TearDown() override { Release_Startup_Window(); }
    frmConfig& Window(double screen_height = 20000) {
        Startup_Window_Options options;
        options.screen_height = screen_height;
        return Startup_Window(options);
    }
    static forms::Control& named(frmConfig& f, const QString& name) {
        forms::Control* c = f.find_control(name);
        if (!c) throw std::runtime_error("missing " + name.toStdString());
        return *c;
    }
    static double bottom(const forms::Control& c) { return c.Top() + c.Height(); }
    static double right(const forms::Control& c) { return c.Left() + c.Width(); }
    // Shown on the screen: its own flag and every container's.
    static bool shown(const forms::Control& c) {
        for (const forms::Control* p = &c; p; p = p->Container())
            if (!p->Visible()) return false;
        return true;
    }
};
