// The vehicle page as data: sorts, look-ups, capacity, and the exact text of its two files.
#include "platform/textfile.h"
#include "rf/display/vehicle_page.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace vehicle_page;

namespace {

Vehicle_Page page_of(const QStringList& names, const QVector<uint8_t>& statuses) {
    Vehicle_Page p;
    p.Names = names;
    p.Statuses = statuses;
    p.Count = static_cast<int16_t>(names.size());
    return p;
}

QByteArray bytes_of_lines(const QStringList& lines) {
    const QString path = QDir(testenv::root()).filePath("lines.txt");
    EXPECT_TRUE(textfile::write_lines(path, lines));
    return textfile::read_bytes(path).value_or(QByteArray());
}

}  // namespace

TEST(VehiclePage, StatusSortAbsentThenOffThenOn) {
    const Vehicle_Page listed = page_of({"D", "C", "B", "A"}, {1, 255, 0, 255});
    const Vehicle_Page shown = Sort_By_Status(listed);
    EXPECT_EQ(shown.Names, (QStringList{"A", "C", "B", "D"}));
    EXPECT_EQ(shown.Statuses, (QVector<uint8_t>{255, 255, 0, 1}));
    EXPECT_EQ(listed.Names, (QStringList{"D", "C", "B", "A"})) << "the listed page keeps its order";
}

TEST(VehiclePage, NameSortIgnoresCaseAndTrims) {
    const Vehicle_Page shown = Sort_By_Name(page_of({"b2", " A7", "a12", "C"}, {0, 1, 255, 1}));
    // Text order, as a sorted list box: "a12" before "A7".
    EXPECT_EQ(shown.Names, (QStringList{"a12", "A7", "b2", "C"}));
    EXPECT_EQ(shown.Statuses, (QVector<uint8_t>{255, 1, 0, 1}));
    // Empty and single pages come back as they are.
    EXPECT_EQ(Sort_By_Status(Vehicle_Page{}).Count, 0);
    EXPECT_EQ(Sort_By_Status(page_of({"X"}, {5})).Names, QStringList{"X"});
}

TEST(VehiclePage, LookUpIgnoresCaseAndCapacityBounds) {
    Vehicle_Page p = page_of({"A7", "12"}, {255, 1});
    EXPECT_EQ(Find_Vehicle(p, "a7"), 0);
    EXPECT_EQ(Find_Vehicle(p, "A8"), 2);
    EXPECT_EQ(Status_Of_Name(p, "a7"), 255);
    EXPECT_TRUE(Add_Vehicle(p, "B2", 0, 3));
    EXPECT_FALSE(Add_Vehicle(p, "B3", 0, 3)) << "a full page takes no more";
    EXPECT_EQ(p.Count, 3);
    EXPECT_EQ(p.Names.size(), 3);
    EXPECT_TRUE(Remove_From_Page_List(p, "a7"));
    EXPECT_FALSE(Remove_From_Page_List(p, "zz"));
    EXPECT_EQ(p.Names, (QStringList{"12", "B2"}));
    EXPECT_EQ(p.Statuses, (QVector<uint8_t>{1, 0}));
}

TEST(VehiclePage, ColoursRescanAndEquality) {
    EXPECT_EQ(Status_Colour(255), 0xFFFFFF);
    EXPECT_EQ(Status_Colour(5), 0x00FF00) << "bits 0 and 2: ignition on";
    EXPECT_EQ(Status_Colour(4), 0x0000FF);
    int16_t n = -1;
    EXPECT_EQ(Vehicles_List_To_Rescan(page_of({"12", "X", "A7", "../y"}, {255, 1, 255, 255}), n), "12;A7;");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Vehicles_List_To_Rescan(page_of({"X"}, {1}), n), "");
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(Pages_Equal(page_of({"A"}, {1}), page_of({"A"}, {1})));
    EXPECT_FALSE(Pages_Equal(page_of({"A"}, {1}), page_of({"a"}, {1})));
    EXPECT_FALSE(Pages_Equal(page_of({"A"}, {1}), page_of({"A"}, {0})));
}

// The two files of a page, byte for byte.
TEST(VehiclePage, FileBytes) {
    EXPECT_EQ(bytes_of_lines(Vehicle_List_Lines(page_of({"12", "A7", "B2"}, {1, 255, 0}))),
              QByteArray(" 3\r\n12\r\nA7\r\nB2\r\n"));
    EXPECT_EQ(bytes_of_lines(Status_List_Lines(page_of({"12", "A7"}, {1, 255}), 1)), QByteArray("1\r\n2\r\n12;1\r\nA7;255\r\n"));
    EXPECT_EQ(bytes_of_lines(Vehicle_List_Lines(Vehicle_Page{})), QByteArray(" 0\r\n"));
}

// The count of a vehicle list is the names actually read: never an empty-named vehicle.
TEST(VehiclePage, VehicleListReading) {
    struct Case {
        QStringList lines;
        int capacity;
        QStringList names;
    };
    const Case cases[] = {
        {{" 3", "12", "A7", "B2"}, 100, {"12", "A7", "B2"}},
        {{" 3", "12", "A7"}, 100, {"12", "A7"}},                  // count line above the names
        {{"", "12"}, 100, {}},                                    // empty first line
        {{" 5", "12", "", " A7 ", "../x", "a7", "B2"}, 100, {"12", "A7", "B2"}},  // blank, unsafe, repeat
        {{" 4", "1", "2", "3", "4"}, 3, {"1", "2", "3"}},         // bounded by the page's capacity
        {{"99999999", "1"}, 100, {}},                             // a count that is no 16-bit number
    };
    for (const Case& c : cases) {
        Vehicle_Page p;
        const int16_t n = Read_Vehicle_List(c.lines, c.capacity, p);
        EXPECT_EQ(p.Names, c.names) << c.lines.join('|').toStdString();
        EXPECT_EQ(n, c.names.size());
        EXPECT_EQ(p.Statuses, QVector<uint8_t>(c.names.size(), 255));
    }
}

TEST(VehiclePage, StatusListParsing) {
    struct Case {
        QStringList lines;
        int16_t error;
        int read;
    };
    const Case cases[] = {
        {{"1", "2", "12;1", "A7;255"}, 0, 2},
        {{"1", "3", "12;1", "A7;255"}, 62, 2},  // shorter than its count
        {{"1", "2", "12;1", "A7"}, 9, 1},       // no ";"
        {{"1", "2", "12;1", "A7;300"}, 6, 1},   // status out of range
        {{"1", "200", "12;1"}, 9, 0},           // more than the page holds
        {{"1"}, 62, 0},
        {{"0", "1", "..\\x;1"}, 13, 0},          // an unsafe vehicle number
    };
    for (const Case& c : cases) {
        Vehicle_Page p;
        EXPECT_EQ(Parse_Status_List(c.lines, 100, p), c.error) << c.lines.join('|').toStdString();
        EXPECT_EQ(p.Count, c.read);
    }
}
