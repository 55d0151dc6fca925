#pragma once
// Shared pieces of the RF panel tests: the trace file's texts, a connected module that the
// program sees as a master, and the RF panel built on the configuration window.
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "module_sim/rf_master.h"
#include "platform/textfile.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "shell/modErrorLog.h"
#include "support/connected_module.h"
#include "support/test_env.h"

#include <QDir>
#include <QStringList>

namespace rfpanel_test {

// The texts of the trace file's lines (date, time and the six blanks removed).
inline QStringList trace_texts() {
    QStringList out;
    for (const QString& line : textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList())) {
        const int at = line.indexOf(QStringLiteral("      "));
        out << (at < 0 ? line : line.mid(at + 6));
    }
    return out;
}

// The module simulator connected on COM1, the RF panel built and the RF display loaded.
class PanelModuleTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        testenv::ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        QDir().mkpath(QDir(testenv::root()).filePath("Brenmore Technologie/KestrelOn/Temp"));
        frmRFShow_().Load();
        RFPanel::Init_Application();
    }
    // Frames the simulator received since the last clear, the "TEST?" board checks included.
    QStringList frames_since_clear() { return frames(); }
};

}  // namespace rfpanel_test
