// Commands given on the RF display while the scan writes idle files are kept and carried out
// once the writing has ended, instead of being dropped: "Quitter" during the files update quits
// once every reading is stored; the selected vehicle's counters, asked for while a reading of
// the scan goes into the temporary file, are read over the radio afterwards.
#include "rf_display_support.h"

#include "shell/modKestrelOn_exit.h"
#include "shell/modKestrelOn_startup.h"

#include <QApplication>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

using namespace rfdisplaytest;

namespace {

QString number(int i) { return QStringLiteral("Q%1").arg(i, 2, 10, QLatin1Char('0')); }

// The exit sequence, recorded: when it was asked for and what the scan had done by then.
struct Exit_Recorder : Program_Exit_Port {
    std::function<void()> on_exit;
    int calls = 0;
    void Exit_Application() override {
        ++calls;
        if (on_exit) on_exit();
    }
};

}  // namespace

TEST_F(DisplayTest, QuitDuringTheFilesUpdateQuitsOnceItEnds) {
    use_fake_time();
    set_scan_times(20, 3);
    for (int i = 0; i < 30; ++i) fleet().add_vehicle(vehicle(number(i).toLatin1()));
    clsRFControlsSetup& engine = RFControlsSetup();

    Exit_Recorder exit;
    bool updating_at_exit = true;
    int stored_at_exit = -1;
    exit.on_exit = [&] {
        updating_at_exit = RF_Files_Updating != vb::False || engine.Scan_State_Snapshot().Files_Updating;
        stored_at_exit = 0;
        for (int i = 0; i < 30; ++i)
            if (textfile::read_lines(idle_file(number(i))).value_or(QStringList()).size() == 2) ++stored_at_exit;
    };
    ports::Slot<Program_Exit_Port>::Override exit_port(Program_Exit_Slot(), exit);
    Exit_Armed = vb::True;

    // Time stands still in the update's one-second pause until the test lets it go on.
    bool let_go = false;
    hold_time = [&] { return !let_go && engine.Scan_State_Snapshot().Files_Updating; };
    rf().Show();
    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([&] { return engine.Scan_State_Snapshot().Files_Updating; }, 60000));
    ASSERT_NE(RF_Files_Updating, vb::False);

    // "Quitter" on the menu bar, twice, as the user clicked it.
    QMenuBar* bar = rf().menu_bar();
    ASSERT_NE(bar, nullptr);
    const QRect at = bar->actionGeometry(rf().mnuRFShow(0).action());
    ASSERT_TRUE(at.isValid());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    run_until([] { return false; }, 200);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    run_until([] { return false; }, 200);
    EXPECT_EQ(exit.calls, 0) << "the update is not cut short";
    EXPECT_TRUE(rf().is_loaded());

    let_go = true;
    ASSERT_TRUE(run_until([&] { return exit.calls > 0; }, 60000)) << "the kept Quitter never ran";
    EXPECT_FALSE(updating_at_exit);
    EXPECT_EQ(stored_at_exit, 30) << "every reading stored before the exit";
    run_until([] { return false; }, 200);
    EXPECT_EQ(exit.calls, 1) << "two clicks, one exit";
    EXPECT_FALSE(rf().is_loaded());
    EXPECT_EQ(trace().filter("Quitter: après la mise à jour des fichiers").size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DisplayTest, CountersAskedWhileAReadingIsWrittenAreReadAfterwards) {
    use_fake_time();
    set_scan_times(20, 3);
    for (const char* v : {"A7", "B12", "C3"}) fleet().add_vehicle(vehicle(v));
    clsRFControlsSetup& engine = RFControlsSetup();
    rf().Show();

    // The user selects the vehicle just read and clicks "Téléc. Ralenti" on the menu bar while
    // its reading is still being written (the write's flush turns the window loop).
    QString selected;
    bool updating_at_click = false;
    int frames_at_click = 0;
    engine.On_Reading_Written = [&] {
        if (!selected.isEmpty()) return;
        selected = engine.Last_Idle_Data_Value().Vehicle;
        updating_at_click = RF_Files_Updating != vb::False;
        for (int i = 0; i < page().Listed_Page.Count; ++i)
            if (rf().lblVeh.exists(i) && rf().lblVeh(i).Caption().trimmed() == selected)
                rf().lblVeh_MouseDown(i, forms::vbLeftButton, 0, 0, 0);
        frames_at_click = frames().size();
        QMenuBar* bar = rf().menu_bar();
        const QRect at = bar ? bar->actionGeometry(rf().mnuRFShow(5).action()) : QRect();
        if (at.isValid()) QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
    };
    struct Unhook {
        clsRFControlsSetup& e;
        ~Unhook() { e.On_Reading_Written = nullptr; }
    } unhook{engine};

    ASSERT_TRUE(start_scan());
    ASSERT_TRUE(run_until([&] { return !selected.isEmpty(); }, 60000)) << "the scan stored no reading";
    EXPECT_TRUE(updating_at_click);
    EXPECT_EQ(page().Selected_Vehicle.trimmed(), selected);
    ASSERT_TRUE(run_until([&] { return messages_of(88) > 0; }, 30000)) << "the click was lost";
    EXPECT_EQ(messages_of(88), 1);
    // The command's own exchange: the counters of the selected vehicle, asked after the click.
    const QStringList after = frames().mid(frames_at_click);
    EXPECT_FALSE(after.filter(QRegularExpression("^RFIL" + QRegularExpression::escape(selected) + "$")).isEmpty())
        << after.join(' ').toStdString();
    EXPECT_EQ(trace().filter("mnuRFShow(5): après la mise à jour des fichiers").size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
