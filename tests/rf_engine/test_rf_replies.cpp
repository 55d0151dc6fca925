// The RF command set's replies, the idle data line, vehicle numbers from the air, scan times and
// the RF files: pure conversions and small files, no radio.
#include "config/program_records.h"
#include "link/command_catalogue.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFProcess_files.h"
#include "config/rf_globals.h"
#include "rf/engine/rf_idle_data.h"
#include "shell/vehicle_text.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QStringList trace_lines() { return textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList()); }

}  // namespace

// A vehicle's status reply is read by the catalogue's shape alone, as the link reads it: the
// vehicle before the last blank, a safe number, and a status byte written in digits. A reply
// whose status is no such byte, or whose vehicle is no safe number, is no reply at all (the
// vehicle is neither heard nor confirmed), and nothing is traced.
TEST(RFReplies, StatusReplyTable) {
    struct Case {
        QString reply;
        QString vehicle;  // empty: not taken
        int status;
    };
    const Case cases[] = {
        {"12 1", "12", 1},
        {"BUS 12 5", "BUS 12", 5},
        {"   12 1  ", "12", 1},
        {"12", "", 0},
        {"12 ", "", 0},
        {"12 x", "", 0},
        {"12 300", "", 0},
        // Numbers that could name a file elsewhere or break a ";" line are no vehicle.
        {"../etc 1", "", 0},
        {"a/b 1", "", 0},
        {"a\\b 1", "", 0},
        {"A;B 1", "", 0},
        {QString("A") + QChar(7) + "B 1", "", 0},
        {"ABCDEFGHIJKL 1", "", 0},  // 12 characters: more than a module's number holds
        {"ABCDEFGHIJK 1", "ABCDEFGHIJK", 1},
    };
    QDir().mkpath(QFileInfo(modErrorLog::Scan_History_Log_Path()).path());
    QFile::remove(modErrorLog::Scan_History_Log_Path());
    namespace cc = command_catalogue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        // The list turn's reply names any vehicle; a vehicle's own "RFSR" only that vehicle.
        const QStringList frames = {"RFLS0", "RFSR" + (c.vehicle.isEmpty() ? QStringLiteral("12") : c.vehicle)};
        for (const QString& frame : frames) {
            const std::optional<cc::Reply> read = cc::Reply_Fits(cc::Expected_Reply_Of(frame, 1), c.reply);
            ASSERT_EQ(read.has_value(), !c.vehicle.isEmpty()) << frame.toStdString();
            if (!read) continue;
            EXPECT_FALSE(read->answers_any);
            EXPECT_EQ(read->vehicle_status.vehicle, c.vehicle);
            EXPECT_EQ(read->vehicle_status.status, c.status);
        }
    }
    // An empty line or the refusal answers any frame and names no vehicle.
    for (const QString& any : {QString(), QStringLiteral("ERRO")}) {
        const std::optional<cc::Reply> read = cc::Reply_Fits(cc::Expected_Reply_Of("RFSR12", 1), any);
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(read->answers_any);
        EXPECT_TRUE(read->vehicle_status.vehicle.isEmpty());
    }
    EXPECT_TRUE(trace_lines().isEmpty());
}

TEST(RFReplies, IdleCountersReply) {
    const vb::DateTime now{2024, 5, 6, 7, 8, 9, 0};
    vb::set_now_for_tests(&now);
    const RF_Idle_Data d = RFControlsSetup().Analyze_Downloaded_RF_Idle_Data_String("7 20190412083000 2.5 60 3600 0 90061 0");
    EXPECT_EQ(d.Vehicle, "7");
    EXPECT_EQ(d.Install_Date, "2019-04-12 08:30:00");
    EXPECT_EQ(d.Version, "2.5");
    EXPECT_EQ(d.Counters, (std::array<QString, 5>{"000:00:01:00", "000:01:00:00", "000:00:00:00", "001:01:01:01", "000:00:00:00"}));
    EXPECT_EQ(d.Acquisition_Date, "2024-05-06 07:08:09");

    const RF_Idle_Data words = RFControlsSetup().Analyze_Downloaded_RF_Idle_Data_String("BUS 12 20190412083000 2.5 1 2 3 4 5");
    EXPECT_EQ(words.Vehicle, "BUS 12");
    EXPECT_EQ(RFControlsSetup().Analyze_Downloaded_RF_Idle_Data_String("7 2019041208300 2.5 1 2 3 4 5").Install_Date, "");
    EXPECT_EQ(RFControlsSetup().Analyze_Downloaded_RF_Idle_Data_String("7 201904120830001 2.5 1 2 3 4 5").Install_Date, "");
    EXPECT_EQ(RFControlsSetup().Analyze_Downloaded_RF_Idle_Data_String("20190412083000 2.5 1 2 3 4 5"), RF_Idle_Data{});
    EXPECT_EQ(RFControlsSetup().Analyze_Downloaded_RF_Idle_Data_String("../x 20190412083000 2.5 1 2 3 4 5"), RF_Idle_Data{});
    vb::set_now_for_tests(nullptr);
}

TEST(RFReplies, IdleDataLineBothWays) {
    const QString line = "12;2019-04-12 08:30:00;2024-05-06 07:08:09;000:00:01:00;000:01:00:00;000:00:00:00;001:01:01:01;000:00:00:00;2.5";
    const RF_Idle_Data d = modRFProcess::RF_IDLE_DATA_Input(line);
    EXPECT_EQ(d.Vehicle, "12");
    EXPECT_EQ(d.Counters[3], "001:01:01:01");
    EXPECT_EQ(modRFProcess::RF_Idle_Data_Line(d), line);

    EXPECT_EQ(modRFProcess::RF_IDLE_DATA_Input("a;b;c;d;e;f;g;h"), RF_Idle_Data{});
    EXPECT_EQ(modRFProcess::RF_IDLE_DATA_Input("a;b;c;d;e;f;g;h;i;j"), RF_Idle_Data{});
    EXPECT_EQ(modRFProcess::RF_IDLE_DATA_Input(""), RF_Idle_Data{});

    const RF_Idle_Data blanks = modRFProcess::RF_IDLE_DATA_Input(" 12 ;2019/04/12 8:30;not a date; 1 ;2;3;4;5; 2.5 ");
    EXPECT_EQ(blanks.Vehicle, "12");
    EXPECT_EQ(blanks.Install_Date, "2019-04-12 08:30:00");
    EXPECT_EQ(blanks.Acquisition_Date, "not a date");
    EXPECT_EQ(blanks.Counters[0], "1");
    EXPECT_EQ(blanks.Version, "2.5");
    RF_Idle_Data built = blanks;
    built.Counters[0] = " 1 ";
    EXPECT_EQ(modRFProcess::RF_Idle_Data_Line(built), "12;2019-04-12 08:30:00;not a date; 1 ;2;3;4;5;2.5");
}

TEST(RFReplies, VehicleNumbersKeepInnerBlanks) {
    EXPECT_TRUE(vehicle_text::Is_Valid_Vehicle_Number("BUS 12"));
    // The configuration window's rule: "." is no vehicle number character, 11 characters at most.
    for (const char* bad : {"", "..", "x..y", "A.7", "a/b", "a\\b", "a;b", " 12", "12 ", "BUS  12", "ABCDEFGHIJKL"})
        EXPECT_FALSE(vehicle_text::Is_Valid_Vehicle_Number(bad)) << bad;
    EXPECT_FALSE(vehicle_text::Is_Valid_Vehicle_Number(QString("12") + QChar(0x0d)));
    // The idle file of an unsafe number is no file at all.
    modRFProcess::Use_Local_Folder_Paths();
    EXPECT_TRUE(modRFProcess::Idle_File_Name("../../x").isEmpty());
    EXPECT_TRUE(modRFProcess::Idle_File_Name("BUS 12").endsWith("/BUS 12.idl"));
}

TEST(RFReplies, ScanTimesFromTheBoxes) {
    clsRFControlsSetup& rf = RFControlsSetup();
    // Each pair: minutes in element 1, seconds in element 0.
    struct Case {
        QString pm, ps, km, ks;
        int period, key;
        QString shown_km, shown_ks;
    };
    const Case cases[] = {
        {"01", "00", "00", "10", 60, 10, "00", "10"},     // the panel's own texts
        {"0", "45", "1", "0", 45, 42, " 0", " 42"},       // the key ends 3 s before the cycle
        {"", "x", "", "", 4, 1, " 0", " 1"},               // empty boxes: the least usable times
        {"0", "3", "0", "1", 4, 1, "0", "1"},              // 3 s would put the key's end on the dead period
        {"1", "0", "0", "0", 60, 1, " 0", " 1"},           // a key of 0 s would stall every cycle
        {"1.5", "0", "0", "30", 90, 30, "0", "30"},
        {"600", "0", "0", "30", 32767, 30, "0", "30"},     // above 32767 s
    };
    for (const Case& c : cases) {
        rf.txtRFScanPeriod1 = c.pm;
        rf.txtRFScanPeriod0 = c.ps;
        rf.txt0KeyDuration1 = c.km;
        rf.txt0KeyDuration0 = c.ks;
        rf.Reading_Scan_Times();
        EXPECT_EQ(RF_Scan_Times[0], c.period) << c.pm.toStdString() << ":" << c.ps.toStdString();
        EXPECT_EQ(RF_Scan_Times[1], c.key) << c.km.toStdString() << ":" << c.ks.toStdString();
        // Whatever the limits give, the key ends strictly before the cycle's silent last 2 s.
        EXPECT_LT(RF_Scan_Times[1] * 1000, RF_Scan_Times[0] * 1000 - 2000);
        EXPECT_EQ(rf.txt0KeyDuration1, c.shown_km);
        EXPECT_EQ(rf.txt0KeyDuration0, c.shown_ks);
    }
    rf.RF_Scan_Times(0, 125);
    EXPECT_EQ(rf.txtRFScanPeriod1, " 2");
    EXPECT_EQ(rf.txtRFScanPeriod0, " 5");
    EXPECT_EQ(rf.RF_Scan_Times(0), 125);
}

TEST(RFReplies, SignalPercentText) {
    EXPECT_EQ(clsRFControlsSetup::Signal_Strength_Percent(255), "100.0 %");
    EXPECT_EQ(clsRFControlsSetup::Signal_Strength_Percent(128), "50.2 %");
    EXPECT_EQ(clsRFControlsSetup::Signal_Strength_Percent(0), ".0 %");
}

TEST(RFFiles, ReadinessCode) {
    Program_State.Initialising = vb::True;
    Program_State.Connected = vb::False;
    EXPECT_EQ(modRFProcess::RF_Readiness_Code(), 256);
    Program_State.Initialising = vb::False;
    EXPECT_EQ(modRFProcess::RF_Readiness_Code(), 21);
    Program_State.Connected = vb::True;
    RF_Files_Updating = vb::True;
    EXPECT_EQ(modRFProcess::RF_Readiness_Code(), 111);
    RF_Files_Updating = vb::False;
    EXPECT_EQ(modRFProcess::RF_Readiness_Code(), 0);
}

TEST(RFFiles, AcquisitionDateFile) {
    modRFProcess::Use_Local_Folder_Paths();
    Current_Client.Client_Code = "KRX";
    QDir().mkpath(Data_Folder);
    QDir().mkpath(QFileInfo(Vehicle_List_File).path());
    const QString header = QString::fromUtf8("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION");
    const QString r1 = "12;2019-04-12 08:30:00;2024-05-05 07:00:00;a;b;c;d;e;2.5";
    const QString r2 = "12;2019-04-12 08:30:00;2024-05-06 07:00:00;a;b;c;d;e;2.5";
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Idle_File_Name("12"), {header, r1, r2}));
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Idle_File_Name("BUS 7"), {header}));
    ASSERT_TRUE(textfile::write_lines(Vehicle_List_File, {"4", "12", "BUS 7", "99", "../x"}));
    modRFProcess::Update_Acquisition_Date_File();
    EXPECT_EQ(textfile::read_lines(modRFProcess::Acquisition_Date_File()).value_or(QStringList{"?"}), QStringList{r2});
    EXPECT_FALSE(QFileInfo::exists(modRFProcess::Idle_File_Name("BUS 7")));
    EXPECT_TRUE(modRFProcess::Vehicle_Idle_File_Empty("BUS 7"));
    EXPECT_FALSE(modRFProcess::Vehicle_Idle_File_Empty("12"));

    // A list of no vehicle leaves the file as it was.
    ASSERT_TRUE(textfile::write_lines(Vehicle_List_File, {"0"}));
    ASSERT_TRUE(textfile::write_lines(modRFProcess::Acquisition_Date_File(), {"kept"}));
    modRFProcess::Update_Acquisition_Date_File();
    EXPECT_EQ(textfile::read_lines(modRFProcess::Acquisition_Date_File()).value_or(QStringList()), QStringList{"kept"});

    // An existing vehicle list is left alone; a missing one is made with "0".
    ASSERT_TRUE(textfile::write_lines(Vehicle_List_File, {"1", "12"}));
    modRFProcess::Create_Vehicle_List_File();
    EXPECT_EQ(textfile::read_lines(Vehicle_List_File).value_or(QStringList()), (QStringList{"1", "12"}));
    QFile::remove(Vehicle_List_File);
    modRFProcess::Create_Vehicle_List_File();
    EXPECT_EQ(textfile::read_lines(Vehicle_List_File).value_or(QStringList()), QStringList{"0"});
}
