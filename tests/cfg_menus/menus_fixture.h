#pragma once
// The configuration window set up as start-up leaves it (run-time controls, French texts, metric
// units, the default image shown on relay 1), for the menu and handler tests; helpers that
// compare two records field by field.
#include <QWidget>  // complete type for the forms headers
#include "config/krx_layout.h"
#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/clscFormProcess.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "platform/forms/forms.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "support/config_window_support.h"
#include "texts/clsLanguageProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace menus_test {

inline void Release_Window() {
    Release_Startup_Window();
    Flush_Released_Widgets();
}

// The window's share of start-up, then French texts, metric units and `record` shown.
inline frmConfig& Set_Up_Window(const Config_Record& record) {
    Release_Window();
    Program_Settings.Unit_System = 0;
    Startup_Window_Options options;
    options.language = 1;
    options.shown = record;
    return Startup_Window(options);
}

// The fields in which two records differ, by their configuration file labels (the file holds
// every field a module keeps), then by block for what the file does not hold.
inline QStringList Differences(const Config_Record& a, const Config_Record& b) {
    Config_Image ia = Current_Config;
    Config_Image ib = Current_Config;
    ia.Config = a;
    ib.Config = b;
    QStringList out;
    for (const krx_layout::Row& row : krx_layout::Rows()) {
        if (!row.field) continue;
        const QString va = krx_layout::Value_Text(row, ia);
        const QString vb_ = krx_layout::Value_Text(row, ib);
        if (va != vb_) out << QStringLiteral("line %1 %2: %3 / %4").arg(row.line).arg(row.label, va, vb_);
    }
    if (!(a.General == b.General)) out << "General block";
    for (int r = 0; r < 4; ++r)
        if (!(a.Idle[r] == b.Idle[r])) out << QStringLiteral("Idle block %1").arg(r + 1);
    if (!(a.Start == b.Start)) out << "Start block";
    if (!(a.Auxiliary == b.Auxiliary)) out << "Auxiliary block";
    if (!(a.Multiplex == b.Multiplex)) out << "Multiplex block";
    return out;
}

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_edition(EditionKind::RF);
        QDir().mkpath(paths::app_folder());
        vb::user_locale().decimal = '.';
        Current_Config = modKestrelOn::Default_Config_Image();
    }
    void TearDown() override {
        Release_Window();
        set_edition(EditionKind::RF);
        vb::user_locale().decimal = '.';
    }
    frmConfig& Window() { return Set_Up_Window(Current_Config.Config); }
};

}  // namespace menus_test
