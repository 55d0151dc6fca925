// What the scan tells the display of the fleet it hears: the display shows it and returns. It
// sends nothing, writes no file and does not turn the window loop; the status list is written
// when the scan asks for it.
#include "rf_display_support.h"

#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_display_port.h"

#include <QMetaObject>
#include <functional>

using namespace rfdisplaytest;

namespace {

// Runs `notice` with an event posted before it: true when that event was handled before the
// notice returned (the window loop turned inside it).
bool turns_the_loop(const std::function<void()>& notice) {
    const auto turned = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [turned] { *turned = true; }, Qt::QueuedConnection);
    notice();
    const bool inside = *turned;
    QCoreApplication::processEvents();
    EXPECT_TRUE(*turned) << "the posted event never ran";
    return inside;
}

}  // namespace

TEST_F(DisplayTest, TheScansNoticesTurnNoLoopSendNothingAndWriteNoFile) {
    list({"12", "A7"}, {1, 255});
    const QString status_list = modRFProcess::Local_Status_List_File();
    QFile::remove(status_list);
    clear_sim_frames();
    const uint64_t written = Transport_State.Frames_Written;
    RF_Display_Port& display = RF_Display();

    struct Case {
        const char* what;
        std::function<void()> notice;
    };
    bool listed = false, unknown = true;
    const Case cases[] = {
        {"a listed vehicle asked for", [&] { listed = display.Vehicle_Listed("a7"); }},
        {"a vehicle not listed asked for", [&] { unknown = display.Vehicle_Listed("N9"); }},
        {"a listed vehicle heard", [&] { display.Vehicle_Heard("A7", 1, false); }},
        {"a vehicle joining", [&] { display.Vehicle_Heard("N9", 5, true); }},
        {"a vehicle not confirmed", [&] { display.Vehicle_Heard("N8", 1, false); }},
        {"the absent vehicles marked", [&] { display.Mark_Absent_Vehicles(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(turns_the_loop(c.notice));
        EXPECT_EQ(Transport_State.Frames_Written, written);
        EXPECT_FALSE(QFile::exists(status_list));
    }
    EXPECT_TRUE(listed);
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(rf_frames().isEmpty()) << rf_frames().join(' ').toStdString();
    // The page shows what it was told: A7 heard, N9 joined with its status, N8 left out, and
    // every vehicle absent at the end (the panel's lists are empty). The counts follow.
    EXPECT_EQ(page().Listed_Page.Names, (QStringList{"12", "A7", "N9"}));
    EXPECT_EQ(page().Listed_Page.Statuses, (QVector<uint8_t>{255, 255, 255}));
    EXPECT_EQ(rf().staRFShow(1).Panels(5).Text(), "3");

    // The scan writes the list when it decides to.
    RF_Display().Write_Status_List();
    EXPECT_EQ(textfile::read_lines(status_list).value_or(QStringList()),
              (QStringList{"0", "3", "12;255", "A7;255", "N9;255"}));
}
