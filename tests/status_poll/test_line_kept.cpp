// The line never left to nobody: while the live readings have the line, something is always
// coming for them (an answer owed, a step of the line's queued or timed, a pause of their own).
// Broken on purpose here, as a refusal of every frame that ends without giving the line on would
// break it, the line finds it out by itself, traces it and steps the readings again. Judged by the
// frames the module gets and by the trace.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/line_owner.h"
#include "link/modKestrelOn_status.h"
#include "platform/clock.h"
#include "platform/textfile.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class LineKept : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        modKestrelOn::Enable_Commands(vb::True);
        QDir().mkpath(QFileInfo(modErrorLog::Scan_History_Log_Path()).path());
        ASSERT_TRUE(textfile::write_lines(modErrorLog::Scan_History_Log_Path(), {}));
    }
    void TearDown() override {
        RF_Files_Updating = vb::False;
        modKestrelOn::Stop_Live_Readings();
        ConnectedModuleTest::TearDown();
    }
    testenv::Screens_Give_Line line_{Line_User::Live_Readings};

    int status_frames() { return static_cast<int>(frames().filter("DISP?").size()); }
};

}  // namespace

TEST_F(LineKept, ReadingsLeftWithNothingComingAreSteppedAgain) {
    // Every frame refused, as while the RF idle files are written: the readings start and find the
    // line refusing their first frame.
    RF_Files_Updating = vb::True;
    bool ended = false;
    modKestrelOn::Start_Live_Readings([&](modKestrelOn::Poll_End) { ended = true; });
    kclock::wait_ms(100);
    ASSERT_TRUE(modKestrelOn::Live_Readings_Running());
    sim().clear_frames();
    const uint64_t recovered_before = line_owner::Recoveries();
    // The refusal ends without the line being given on: nothing would come for the readings.
    RF_Files_Updating = vb::False;
    ASSERT_TRUE(kclock::wait_until([&] { return ended || status_frames() >= 17; }, 10000))
        << "the readings were left without a step";
    EXPECT_FALSE(ended);
    EXPECT_GT(line_owner::Recoveries(), recovered_before);
    const QStringList trace = textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList());
    EXPECT_EQ(trace.filter(QString::fromUtf8("Ligne laissée sans suite (lectures d'état)")).size(), 1) << trace.join(" | ").toStdString();
    // Given on again, the line holds: nothing more is traced while the readings run.
    EXPECT_TRUE(line_owner::Check_Line_Kept());
}
