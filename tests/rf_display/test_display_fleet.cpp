// The RF display against the RF engine and a simulated fleet of 40 vehicles in fake time: the
// vehicles appear on the grid, change colour when their key turns or they leave, sort, and their
// idle files are written.
#include "rf_display_support.h"

#include <QFileInfo>

using namespace rfdisplaytest;

namespace {

QString number(int i) { return QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0')); }

}  // namespace

TEST_F(DisplayTest, FleetOfFortyOnTheGrid) {
    use_fake_time();
    set_scan_times(20, 8);
    for (int i = 0; i < 40; ++i) fleet().add_vehicle(vehicle(number(i).toLatin1(), i < 37 ? 1 : 0));
    ASSERT_TRUE(start_scan());
    auto all_read = [this] {
        if (page().Listed_Page.Count < 40) return false;
        for (int i = 0; i < 40; ++i)
            if (!QFileInfo::exists(idle_file(number(i)))) return false;
        return true;
    };
    ASSERT_TRUE(run_until(all_read, 120000)) << page().Listed_Page.Count;
    EXPECT_EQ(page().Listed_Page.Count, 40);
    EXPECT_EQ(rf().staRFShow(1).Panels(5).Text(), "40");
    // Each cell shows its vehicle with the lamp of its status.
    for (int i = 0; i < 40; ++i) {
        const QString name = rf().lblVeh(i).Caption();
        const int k = name.mid(1).toInt();
        EXPECT_TRUE(rf().lblVeh(i).Visible());
        const uint8_t status = page().Listed_Page.Statuses.value(vehicle_page::Find_Vehicle(page().Listed_Page, name));
        EXPECT_EQ(rf().shpStatus(i).FillColor(), vehicle_page::Status_Colour(status)) << name.toStdString();
        if (status != 255) {
            EXPECT_EQ(status & 1, k < 37 ? 1 : 0) << name.toStdString();
        }
    }

    // V03 leaves, V04 turns its key off: at the following cycles' updates V03 turns white and
    // V04 red.
    fleet().set_in_range("V03", false);
    fleet().set_status("V04", 0);
    auto changed = [this] {
        const Vehicle_Page& p = page().Listed_Page;
        return vehicle_page::Status_Of_Name(p, "V03") == 255 && vehicle_page::Status_Of_Name(p, "V04") == 0;
    };
    ASSERT_TRUE(run_until(changed, 120000));
    rf().mnuSortMode_Click(2);
    EXPECT_TRUE(rf().mnuSortMode(2).Checked());
    EXPECT_FALSE(rf().mnuSortMode(0).Checked());
    // Absent first, then ignition off, then ignition on.
    int phase = 0;
    for (int i = 0; i < 40; ++i) {
        const uint8_t s = page().Shown_Page.Statuses[i];
        const int p = s == 255 ? 0 : (s & 1) ? 2 : 1;
        EXPECT_GE(p, phase) << i;
        phase = p;
        EXPECT_EQ(rf().lblVeh(i).Caption(), page().Shown_Page.Names[i]);
        EXPECT_EQ(rf().shpStatus(i).FillColor(), vehicle_page::Status_Colour(s));
    }
    EXPECT_EQ(rf().lblVeh(0).Caption(), "V03");
    RFControlsSetup().Stop_Current_RF_Activity();
    // The status list carries the page.
    const QStringList published = textfile::read_lines(modRFProcess::Local_Status_List_File()).value_or(QStringList());
    ASSERT_EQ(published.size(), 42);
    EXPECT_EQ(published[1], "40");
}

// "Nbr. Véhicules" (vehicles listed) and "Véhicules présent." (vehicles on site) follow the page
// as the scan hears vehicles: the listed count is never below the on-site count it includes,
// from the first vehicle heard, long before the cycle's files update.
TEST_F(DisplayTest, ListedAndOnSiteCountsFollowTheScan) {
    use_fake_time();
    set_scan_times(60, 30);
    for (int i = 0; i < 25; ++i) fleet().add_vehicle(vehicle(number(i).toLatin1(), i % 10 == 9 ? 0 : 1));
    int samples = 0, behind = 0, mismatched = 0;
    QTimer sampler;
    sampler.setInterval(1);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const int listed = rf().staRFShow(1).Panels(5).Text().toInt();
        const int on_site = rf().staRFShow(1).Panels(6).Text().toInt();
        ++samples;
        if (listed < on_site) ++behind;
        if (listed != page().Listed_Page.Count) ++mismatched;
    });
    sampler.start();
    ASSERT_TRUE(start_scan());
    // Every vehicle on the page before the key's end: the files update has not run yet.
    ASSERT_TRUE(run_until([this] { return page().Listed_Page.Count == 25; }, 60000));
    EXPECT_FALSE(RFControlsSetup().Scan_State_Snapshot().Files_Update_Done);
    EXPECT_EQ(rf().staRFShow(1).Panels(5).Text(), "25");
    EXPECT_EQ(rf().staRFShow(1).Panels(6).Text(), "25");
    sampler.stop();
    EXPECT_GT(samples, 0);
    EXPECT_EQ(behind, 0) << "of " << samples << " samples";
    EXPECT_EQ(mismatched, 0) << "of " << samples << " samples";
}
