// The vehicle administration file: both forms read, the new file from the vehicle list, the
// merge by name, the cost factors of the reports, the unit conversions, and the faults of the
// count line and of the merge that ran before the window showed any data.
#include "vehadmin/vehadmin_fixture.h"

#include "idle_data/vehadmin_units.h"
#include "platform/runtime/vb.h"
#include "rf/display/clsRFShow.h"

#include <QFileInfo>

using namespace vehadmin_test;

namespace {

class VehAdminFile : public VehAdminFiles {};

const QByteArray Stored =
    "1.5\r\n1.45\r\n2.5\r\n33.0\r\n52.0\r\n2.41\r\n2.8\r\n 3 \r\n"
    "TRUCK 7;1;3.3\r\nT-104;0;3.1\r\nGONE;1;9.9\r\n";

TEST_F(VehAdminFile, NewFileFromThreeListedVehiclesByteForByte) {
    list(" 3 \r\nT-104\r\n\"T-105\"\r\n T-106 , spare\r\n");
    VehAdmin().Update_Fuel_Data_File();
    EXPECT_EQ(admin_bytes(),
              QByteArray("1.3\r\n1.3\r\n2.08\r\n31.0\r\n50.0\r\n2.39\r\n2.7\r\n 3 \r\n"
                         "T-104;0;2.08\r\nT-105;0;2.08\r\nT-106;0;2.08\r\n"));
}

TEST_F(VehAdminFile, NothingHappensWithoutAVehicleList) {
    VehAdmin().Update_Fuel_Data_File();
    EXPECT_FALSE(QFileInfo::exists(Vehicle_Admin_File));
}

TEST_F(VehAdminFile, OldSixLineFormReadsItsEmissionAsGas) {
    admin("1.5\r\n1.4\r\n2.5\r\n30\r\n45\r\n2.6\r\n 2 \r\nA;0;3.1\r\nB;1;2.2\r\n");
    const Vehicle_Admin_Data d = VehAdmin().Read_Admin_File();
    EXPECT_EQ(d.Costs.Gas_Price, "1.5");
    EXPECT_EQ(d.Costs.Wear_Max, "45");
    EXPECT_EQ(d.Costs.Gas_Emission, "2.6");
    EXPECT_EQ(d.Costs.Diesel_Emission, "2.7");
    ASSERT_EQ(d.Costs.Vehicle_Count, 2);
    EXPECT_EQ(d.Vehicles[1], (Vehicle_Fuel_Entry{"B", 1, "2.2"}));
}

TEST_F(VehAdminFile, ReaderCases) {
    struct Case {
        const char* what;
        QByteArray file;
        QString gas_price, diesel_emission;
        QStringList names;
    };
    const Case cases[] = {
        {"current form", Stored, "1.5", "2.8", {"TRUCK 7", "T-104", "GONE"}},
        {"no vehicle", "1.5\r\n1.4\r\n2.5\r\n30\r\n45\r\n2.6\r\n2.9\r\n 0 \r\n", "1.5", "2.9", {}},
        {"a later block replaces the first",
         "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n 1 \r\nA;0;1\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n2\r\n 1 \r\nB;1;2\r\n", "2",
         "2", {"B"}},
        {"empty file: the defaults", "", "1.3", "2.7", {}},
        {"a name holding ';' reads back whole", "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n 1 \r\nA;B;1;2.5\r\n", "1", "1",
         {"A;B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        admin(c.file);
        const Vehicle_Admin_Data d = VehAdmin().Read_Admin_File();
        EXPECT_EQ(d.Costs.Gas_Price, c.gas_price);
        EXPECT_EQ(d.Costs.Diesel_Emission, c.diesel_emission);
        QStringList names;
        for (const auto& e : d.Vehicles) names << e.Name;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(d.Costs.Vehicle_Count, d.Vehicles.size());
    }
    QFile::remove(Vehicle_Admin_File);
    EXPECT_EQ(VehAdmin().Read_Admin_File(), Vehicle_Admin_Data{});
}

TEST_F(VehAdminFile, AFuelTypeBeyondAByteReadsAsGas) {
    admin("1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n 2 \r\nA;300;2.5\r\nB;1;2\r\n");
    const Vehicle_Admin_Data d = VehAdmin().Read_Admin_File();
    ASSERT_EQ(d.Vehicles.size(), 2);
    EXPECT_EQ(d.Vehicles[0].Fuel_Type, 0);
    EXPECT_EQ(d.Vehicles[1].Fuel_Type, 1);
    EXPECT_EQ(d.Costs.Gas_Price, "1");
}

// Fault: the merge that ran at start-up (the window not showing the stored data yet) wrote the
// defaults over the stored costs and every vehicle's figures.
TEST_F(VehAdminFile, StartUpMergeKeepsTheStoredDataAndTakesNamesCaseIgnored) {
    admin(Stored);
    list(" 3 \r\ntruck 7\r\nNEW ONE\r\nt-104\r\n");
    VehAdmin().Update_Fuel_Data_File();
    // Same count as the file (3): no merge; the names differ only in case.
    EXPECT_EQ(admin_bytes(), Stored);

    list(" 2 \r\ntruck 7\r\nNEW ONE\r\n");
    VehAdmin().Update_Fuel_Data_File();
    EXPECT_EQ(admin_bytes(), QByteArray("1.5\r\n1.45\r\n2.5\r\n33.0\r\n52.0\r\n2.41\r\n2.8\r\n 2 \r\n"
                                        "TRUCK 7;1;3.3\r\nNEW ONE;0;2.08\r\n"));
}

TEST_F(VehAdminFile, AListShorterThanItsCountGivesTheNamesItHolds) {
    admin(Stored);
    list(" 5 \r\nT-104\r\n\r\nB-2\r\n");
    VehAdmin().Update_Fuel_Data_File();
    const Vehicle_Admin_Data d = VehAdmin().Read_Admin_File();
    ASSERT_EQ(d.Vehicles.size(), 2);
    EXPECT_EQ(d.Vehicles[0], (Vehicle_Fuel_Entry{"T-104", 0, "3.1"}));
    EXPECT_EQ(d.Vehicles[1], (Vehicle_Fuel_Entry{"B-2", 0, "2.08"}));
}

// Fault: a count line that disagreed with the entries written made the file read as defaults.
TEST_F(VehAdminFile, TheCountLineIsAlwaysTheNumberOfEntriesWritten) {
    Vehicle_Admin_Data d;
    d.Costs.Vehicle_Count = 3;
    d.Vehicles << Vehicle_Fuel_Entry{"A", 1, "2.5"};
    ASSERT_TRUE(VehAdmin().Write_Admin_File(d));
    EXPECT_TRUE(admin_bytes().endsWith("2.7\r\n 1 \r\nA;1;2.5\r\n"));
    const Vehicle_Admin_Data back = VehAdmin().Read_Admin_File();
    EXPECT_EQ(back.Vehicles, d.Vehicles);
    EXPECT_EQ(back.Costs.Gas_Price, "1.3");
}

TEST_F(VehAdminFile, CostFactorsOfAVehicleByItsFuelType) {
    admin(Stored);
    const Cost_Factors diesel = VehAdmin().Vehicle_Cost_Factors("truck 7");
    EXPECT_EQ(diesel, (Cost_Factors{1.45f, 3.3f, 2.8f, 33.0f, 52.0f}));
    const Cost_Factors gas = VehAdmin().Vehicle_Cost_Factors("T-104");
    EXPECT_EQ(gas, (Cost_Factors{1.5f, 3.1f, 2.41f, 33.0f, 52.0f}));
    // A vehicle missing from the file: the defaults, whatever prices the file holds.
    EXPECT_EQ(VehAdmin().Vehicle_Cost_Factors("T-999"), (Cost_Factors{1.3f, 2.08f, 2.39f, 31.0f, 50.0f}));
    EXPECT_EQ(clsVehAdmin::Default_Cost_Factors(), VehAdmin().Vehicle_Cost_Factors("T-999"));
    // Figures typed with a comma read as numbers; no number reads as 0.
    admin("1,6\r\n1.3\r\n2.08\r\n31.0\r\n50.0\r\n2.39\r\n2.7\r\n 1 \r\nX;0;abc\r\n");
    const Cost_Factors x = VehAdmin().Vehicle_Cost_Factors("x");
    EXPECT_FLOAT_EQ(x.Fuel_Price, 1.6f);
    EXPECT_FLOAT_EQ(x.Consumption, 0.0f);
}

TEST_F(VehAdminFile, MetricAndUsConversions) {
    const Fuel_Cost_Values us = modRFShow::VehAdmin_Metric_To_Imperial(clsVehAdmin::Default_Cost_Values());
    EXPECT_EQ(us.Gas_Price, "4.92");
    EXPECT_EQ(us.Diesel_Price, "4.92");
    EXPECT_EQ(us.Consumption, ".55");
    EXPECT_EQ(us.Wear_Min, "19.26");
    EXPECT_EQ(us.Wear_Max, "31.07");
    EXPECT_EQ(us.Gas_Emission, "5.27");
    EXPECT_EQ(us.Diesel_Emission, "5.95");
    // The 2-decimal round trip that the window no longer makes for unchanged figures.
    const Fuel_Cost_Values back = modRFShow::VehAdmin_Imperial_To_Metric(us);
    EXPECT_EQ(back.Gas_Price, "1.30");
    EXPECT_EQ(back.Consumption, "2.08");
    EXPECT_EQ(back.Wear_Max, "50.00");
    EXPECT_EQ(back.Diesel_Emission, "2.70");
    // The user's decimal separator on display; a point once stored.
    vb::user_locale().decimal = ',';
    EXPECT_EQ(vehadmin_units::Metric_To_Imperial(0, "1.3"), "4,92");
    EXPECT_EQ(vehadmin_units::Imperial_To_Metric(0, "4,92"), "1.30");
    vb::user_locale().decimal = '.';
}

// In visualisation mode the file is the scanning program's shared copy: the viewer's start-up
// neither creates nor rewrites it, but shows the merge.
TEST_F(VehAdminFile, AViewerWritesNothingOnItsOwn) {
    list(" 2 \r\nA\r\nB\r\n");
    Network_Folder.Enabled = vb::True;
    Network_Folder.Valid = vb::True;
    EXPECT_TRUE(VehAdmin().Update_Fuel_Data_File());
    EXPECT_FALSE(QFileInfo::exists(Vehicle_Admin_File));
    EXPECT_EQ(frmVehAdmin_().msgVehList->TextMatrix(2, 1), "B");

    admin(Stored);
    VehAdmin().Update_Fuel_Data_File();
    EXPECT_EQ(admin_bytes(), Stored);
    EXPECT_EQ(frmVehAdmin_().msgVehList->TextMatrix(1, 4), "2.08");
    EXPECT_EQ(frmVehAdmin_().txtFuelPrice(0).Text(), "1.5");
}

TEST_F(VehAdminFile, EditsAreAppliedOntoTheFilesCurrentContent) {
    admin(Stored);
    Vehicle_Admin_Edits e;
    e.Costs[1] = "1.6";
    e.Vehicles << Vehicle_Admin_Edits::Vehicle{"t-104", 1, std::nullopt}
               << Vehicle_Admin_Edits::Vehicle{"NEW", std::nullopt, QStringLiteral("4.0")};
    EXPECT_EQ(VehAdmin().Store_Edits(e), Admin_Write::Written);
    EXPECT_EQ(admin_bytes(), QByteArray("1.5\r\n1.6\r\n2.5\r\n33.0\r\n52.0\r\n2.41\r\n2.8\r\n 4 \r\n"
                                        "TRUCK 7;1;3.3\r\nT-104;1;3.1\r\nGONE;1;9.9\r\nNEW;0;4.0\r\n"));
    EXPECT_EQ(VehAdmin().Store_Edits(Vehicle_Admin_Edits{}), Admin_Write::Unchanged);
    EXPECT_EQ(VehAdmin().Store_Edits(e), Admin_Write::Unchanged);
}

}  // namespace
