#pragma once
// The configuration window built offscreen as start-up builds it (run-time controls, first
// layout, the RF panel, the standard screen, the run-time handlers), for the screen tests.
#include <QWidget>
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "rf/clsRFControlsSetup_panel.h"
#include "rf/frmRFShow.h"

#include <gtest/gtest.h>

class ScreensTest : public ::testing::Test {
protected:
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
    frmConfig& Window(double screen_height = 20000) {
        frmConfig& f = frmConfig_();
        f.Load();
        FormCtrl1().Screen_Height = [screen_height] { return screen_height; };
        Program_State.Initialising = vb::True;
        FormCtrl1().Init_Application();
        RFPanel::Init_Application();
        FormCtrl1().Setup_Application();
        f.Bind_Runtime_Events();
        Program_State.Initialising = vb::False;
        return f;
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
