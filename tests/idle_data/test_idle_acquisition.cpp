// The idle data window against the module simulator over a real pseudo-terminal: opening the
// page, acquiring readings into idle files, converting a table file, and the faults mended on
// the way (nothing read from a module is lost, nothing reset or written after a failure).
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_menus.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_test_util.h"
#include "idle_data/idle_texts.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "shell/modErrInfo.h"
#include "idle_data/modDataProcess.h"
#include "module_sim/param_store.h"
#include "platform/forms/chart.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"
#include "support/test_env.h"
#include "texts/clsLanguageProcess.h"

#include <QChart>
#include <atomic>
#include <memory>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace idletest;
using testenv::prompt_of;

namespace {

class AcquisitionTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        LanguageProcess().LanguageID = 0;
        Current_Client.Client_Code = "ABC";
        Data_Folder = paths::sub_folder("Data");
        QDir().mkpath(Data_Folder);
        set_module("V100", 2010, 1, 1);
        set_counters({3600, 7200, 1800, 60, 86400 + 5});
        modKestrelOn::Enable_Commands(vb::True);
        sim().clear_frames();
    }
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        ConnectedModuleTest::TearDown();
    }
    // The module's vehicle text and installation date (12:30:00 on that day).
    void set_module(const QByteArray& vehicle, int year, int month, int day) {
        sim().set_reply("NSER?", vehicle + "\r");
        const int bytes[] = {year & 0xFF, year >> 8, month, day, 12, 30, 0};
        for (int i = 0; i < 7; ++i) sim().set_reply("INDA?" + QByteArray::number(i), QByteArray::number(bytes[i]) + "\r");
    }
    void set_counters(const std::array<uint32_t, 5>& v) {
        sim().with_lock([&] {
            for (int k = 0; k < 5; ++k) modsim::param_store(sim())->set_counter(k, v[static_cast<size_t>(k)]);
            return 0;
        });
    }
    std::array<uint32_t, 5> counters() {
        return sim().with_lock([&] {
            std::array<uint32_t, 5> out{};
            for (int k = 0; k < 5; ++k) out[static_cast<size_t>(k)] = modsim::param_store(sim())->counter(k);
            return out;
        });
    }
    QStringList resets() { return frames().filter(QRegularExpression("^EIDL[1-5]$")); }
    QString module_file() { return QDir(Data_Folder).filePath("ABCV100.idl"); }
    // The page as the configuration window's command opens it.
    void open_page() { Analyse_Idle_Menu_Click(); }
    int16_t acquire() { return DataProcess().Idle_Data_Acquisition(); }
    QStringList file_lines(const QString& path) {
        return QString::fromLatin1(bytes_of(path)).split("\r\n", Qt::SkipEmptyParts);
    }
    QByteArray table_file_with(const QList<QByteArray>& normals, const QByteArray& vehicle = "V100") {
        QList<QByteArray> lines{table_header()};
        int day = 1;
        for (const QByteArray& n : normals)
            lines << table_line(vehicle, "2010-02-0" + QByteArray::number(day++) + " 10:00:00",
                                {n, "000:01:00:00", "000:00:00:00", "000:00:00:00", "000:02:00:00"});
        return crlf(lines);
    }
};

}  // namespace

TEST_F(AcquisitionTest, FirstAcquisitionCreatesTheRecordFileAndShowsTotalsAndChart) {
    open_page();
    frmData& w = frmData_();
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(frmConfig_().Visible());
    EXPECT_EQ(w.lblVehicle->Caption(), "V100");
    EXPECT_EQ(w.lblInstDate->Caption(), "2010-01-01 12:30:00");
    EXPECT_EQ(w.lblVersion->Caption(), "2570");
    EXPECT_EQ(DataProcess().Next_Free_Row, 1);

    w.cmdAction_Click(0);
    EXPECT_TRUE(answers_.prompts().isEmpty()) << answers_.prompts().join("|").toStdString();
    const QStringList lines = file_lines(module_file());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QString::fromLatin1(record_header()));
    const QStringList f = lines[1].split(';');
    ASSERT_EQ(f.size(), 9);
    EXPECT_EQ(f[0], "V100");
    EXPECT_EQ(f[1], "2010-01-01 12:30:00");
    EXPECT_TRUE(modDataProcess::Normalised_Date(f[2]).has_value());
    EXPECT_EQ(f.mid(3, 5), QStringList({"000:01:00:00", "000:02:00:00", "000:00:30:00", "000:00:01:00", "001:00:00:05"}));
    EXPECT_EQ(f[8], "2570");
    EXPECT_TRUE(resets().isEmpty());  // a record file keeps the module's counters
    EXPECT_EQ(w.msgIdleData->TextMatrix(1, 6), "001:00:00:05");
    EXPECT_EQ(w.msgTotalIdle->TextMatrix(1, 5), "001:00:00:05");
    EXPECT_TRUE(w.cmdAction(0).Enabled());

    // A second reading is appended: the first line stays byte for byte.
    set_counters({7200, 7200, 1800, 60, 90000});
    w.cmdAction_Click(0);
    const QStringList after = file_lines(module_file());
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[1], lines[1]);
    EXPECT_EQ(DataProcess().Next_Free_Row, 3);
    EXPECT_EQ(w.msgTotalIdle->TextMatrix(1, 1), "000:02:00:00");

    // The chart: one series of the NORMAL counter in hours, then all five with a legend.
    w.chkPlotChart->setValue(1);
    forms::Chart& chart = w.chIdleTime;
    EXPECT_TRUE(chart.Visible());
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_TRUE(chart.DateAxis());
    const auto pts = chart.SeriesPoints(1);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_DOUBLE_EQ(pts[0].y(), 1.0);
    EXPECT_DOUBLE_EQ(pts[1].y(), 2.0);
    EXPECT_EQ(chart.Title(), "NORMAL");
    EXPECT_EQ(chart.AxisTitle(1), "TIME (HOURS)");
    EXPECT_FALSE(chart.LegendVisible());
    w.chkPlotAll->setValue(1);
    ASSERT_EQ(chart.SeriesCount(), 5);
    EXPECT_EQ(chart.Title(), "ALL");
    EXPECT_EQ(chart.SeriesName(3), "WITH DELAY");
    EXPECT_TRUE(chart.LegendVisible());
    EXPECT_EQ(chart.LegendLocation(), 0);
    EXPECT_DOUBLE_EQ(chart.SeriesPoints(5)[1].y(), 25.0);
    ASSERT_NE(chart.chart(), nullptr);
    EXPECT_EQ(chart.chart()->series().size(), 5);

    // Closing brings the configuration window back with its commands.
    w.mnuIdleQuit_Click();
    EXPECT_TRUE(frmConfig_().Visible());
    EXPECT_FALSE(DataProcess_Exists());
}

TEST_F(AcquisitionTest, NotConnectedAcquiresNothing) {
    open_page();
    Program_State.Connected = vb::False;
    EXPECT_EQ(acquire(), 21);
    EXPECT_FALSE(QFileInfo::exists(module_file()));
}

TEST_F(AcquisitionTest, ACounterWithoutReplyIsNoReading) {
    open_page();
    sim().set_reply("DISP?5", "");
    EXPECT_EQ(acquire(), 21);
    EXPECT_FALSE(QFileInfo::exists(module_file()));
    EXPECT_EQ(DataProcess().Next_Free_Row, 1);
}

// A counter's reply late past its time-out, or cut and finished later, costs its own question:
// once the link is back in step (the board test) the counter is asked again, and the reading
// holds the module's counters, with no message. Only a module that stays silent ends the
// acquisition with message 21, nothing stored.
TEST_F(AcquisitionTest, ALateOrCutCounterReplyIsAskedAgainOnlyASilentModuleGivesTheCableMessage) {
    const double time_out = clsCommunicationProcess::Reply_Timeout(QStringLiteral("DISP?4"));
    // The module silent from its next "DISP?4" on (board tests included), while set.
    auto silent = std::make_shared<bool>(false);
    auto silent_now = std::make_shared<bool>(false);
    auto cut = std::make_shared<bool>(false);  // the next "DISP?4" answered "72", its end later
    sim().add_raw_handler([silent, silent_now, cut](const QByteArray& frame) -> std::optional<QByteArray> {
        if (*silent && frame == "DISP?4") *silent_now = true;
        if (*silent_now) return QByteArray();
        if (*cut && frame == "DISP?4") {
            *cut = false;
            return QByteArray("72");
        }
        return std::nullopt;
    });
    struct Case {
        const char* what;
        std::function<void()> fault;
        int16_t message;
    };
    const Case cases[] = {
        {"late by 1.1 of its time-out", [&] { sim().set_command_latency_ms("DISP?4", 1.1 * time_out, 1); }, 0},
        {"late by 2.5 of its time-out", [&] { sim().set_command_latency_ms("DISP?4", 2.5 * time_out, 1); }, 0},
        {"cut, its end 300 ms later", [&] {
             *cut = true;
             sim().set_extra_line("DISP?4", "00", 300, 1);
         }, 0},
        {"silent", [&] { *silent = true; }, 21},
    };
    open_page();
    ASSERT_TRUE(answers_.prompts().isEmpty()) << answers_.prompts().join("|").toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A program that could not run at the time-out (a busy machine) finds a late reply
        // waiting when it wakes and takes it as come in time: one ask, no board test, the counts
        // stored. That attempt is checked and the case tried again, until the fault was met.
        bool met = false;
        for (int attempt = 0; attempt < 5 && !met; ++attempt) {
            const QStringList before = QFileInfo::exists(module_file()) ? file_lines(module_file()) : QStringList{};
            sim().clear_frames();
            answers_.msgboxes.clear();
            c.fault();
            EXPECT_EQ(acquire(), c.message) << frames().join(' ').toStdString();
            sim().set_command_latency_ms("DISP?4", -1);
            sim().clear_extra_line("DISP?4");
            const QStringList lines = QFileInfo::exists(module_file()) ? file_lines(module_file()) : QStringList{};
            if (c.message != 0) {
                EXPECT_EQ(lines, before);
                met = true;
                continue;
            }
            // Asked again after the board test, and stored as the module counts.
            met = frames().count("DISP?4") >= 2 && frames().contains("TEST?");
            if (!met) {
                EXPECT_EQ(frames().count("DISP?4"), 1) << frames().join(' ').toStdString();
                EXPECT_FALSE(frames().contains("TEST?")) << frames().join(' ').toStdString();
            }
            EXPECT_EQ(lines.size(), before.size() + (before.isEmpty() ? 2 : 1));
            const QStringList f = lines.value(lines.size() - 1).split(';');
            EXPECT_EQ(f.mid(3, 5), QStringList({"000:01:00:00", "000:02:00:00", "000:00:30:00", "000:00:01:00", "001:00:00:05"}));
            EXPECT_TRUE(answers_.prompts().isEmpty()) << answers_.prompts().join("|").toStdString();
        }
        EXPECT_TRUE(met) << "the reply was never met late or cut";
    }
    *silent = false;
    *silent_now = false;
}

TEST_F(AcquisitionTest, AVehicleTextThatCouldSteerThePathIsRefused) {
    for (const QByteArray& bad : {QByteArray("../../evil"), QByteArray("a/b"), QByteArray("C:x"), QByteArray("a\\b")}) {
        SCOPED_TRACE(bad.constData());
        answers_.msgboxes.clear();
        set_module(bad, 2010, 1, 1);
        open_page();
        ASSERT_FALSE(answers_.prompts().isEmpty());
        EXPECT_EQ(answers_.prompts().last(), prompt_of(76));
        EXPECT_EQ(DataProcess().Page_File_Info.Idle_File, "");
        EXPECT_EQ(acquire(), 76);
        EXPECT_EQ(DataProcess().Next_Free_Row, 1);
    }
    // Nothing was written anywhere under the program root but the program's own folders.
    QDirIterator it(testenv::root(), {"*.idl", "*evil*"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

TEST_F(AcquisitionTest, AnotherVehiclesFileIsNeitherResetNorWritten) {
    open_page();
    const QString other = data_file("ABCV200.idl");
    put(other, table_file_with({"000:01:00:00"}, "V200"));
    ASSERT_EQ(DataProcess().Open_Idle_Data_File(other, false), 0);
    EXPECT_EQ(acquire(), 3);
    EXPECT_EQ(DataProcess().Next_Free_Row, 2);
    EXPECT_EQ(bytes_of(other), table_file_with({"000:01:00:00"}, "V200"));
    EXPECT_FALSE(QFileInfo::exists(module_file()));
    EXPECT_TRUE(resets().isEmpty());
    // No reply to "NSER?": an empty vehicle text differs from the label.
    sim().set_reply("NSER?", "");
    EXPECT_EQ(acquire(), 3);
}

TEST_F(AcquisitionTest, ConversionRefusedForAnotherVehicleResetsNothing) {
    // The module's file holds readings of another vehicle: the conversion's acquisition is
    // refused, so the counters stay and the table file is not converted.
    put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00"}, "V999"));
    const QByteArray before = bytes_of(module_file());
    open_page();  // message 116 answered OK
    const QStringList p = answers_.prompts();
    ASSERT_GE(p.size(), 2);
    EXPECT_TRUE(p[0].startsWith("The opened idle file was saved in the normal format"));
    EXPECT_EQ(p.last(), prompt_of(3));
    EXPECT_TRUE(resets().isEmpty());
    EXPECT_EQ(bytes_of(module_file()), before);
    EXPECT_FALSE(QFileInfo::exists(QDir(modDataProcess::Backup_Folder()).filePath("ABCV100.id0")));
    EXPECT_EQ(counters()[0], 3600u);
}

TEST_F(AcquisitionTest, TableFileIsWrittenBeforeTheCountersAreReset) {
    put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00"}));
    answers_.push_msgbox(2);  // keep the table format
    open_page();
    EXPECT_EQ(DataProcess().Page_File_Info.File_Type, 1);

    // A full disk: the line cannot be written, so the counters keep counting.
    const QByteArray before = bytes_of(module_file());
    {
        Disk_Full_Scope full(before.size());
        EXPECT_EQ(acquire(), 65);
    }
    EXPECT_EQ(bytes_of(module_file()), before);
    EXPECT_TRUE(resets().isEmpty());
    EXPECT_EQ(counters()[0], 3600u);
    EXPECT_EQ(DataProcess().Next_Free_Row, 3);  // the unsaved row left the grid
    EXPECT_EQ(frmData_().msgIdleData->TextMatrix(3, 0), "");

    // With room on the disk: the line is appended, then the counters are reset.
    EXPECT_EQ(acquire(), 0);
    const QStringList lines = file_lines(module_file());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].startsWith("V100   "));
    EXPECT_TRUE(lines[3].endsWith("001:00:00:05   "));
    EXPECT_EQ(resets(), QStringList({"EIDL1", "EIDL2", "EIDL3", "EIDL4", "EIDL5"}));
    EXPECT_EQ(counters(), (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(frmData_().msgTotalIdle->TextMatrix(1, 1), "000:03:00:00");
}

// A table line holds the time since the previous reading. When the module does not take the
// reset after a reading (message 135), its counters still hold that time: the next reading
// counts only the time since, counter by counter, and the file's sums never count an hour twice.
// The file keeps its format; what the module holds is kept beside it until a reset is confirmed.
TEST_F(AcquisitionTest, ATableReadingIsNotCountedAgainWhenTheResetDidNotReachTheModule) {
    put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00"}));  // TOTAL 1 h each
    answers_.push_msgbox(2);  // keep the table format
    open_page();
    ASSERT_EQ(DataProcess().Page_File_Info.File_Type, 1);
    const QString kept = QDir(Data_Folder).filePath("ABCV100.rst");
    const QStringList all = {"EIDL1", "EIDL2", "EIDL3", "EIDL4", "EIDL5"};

    // The module answers no reset: the reading (TOTAL 2 h) is in the file, message 135.
    for (const QString& r : all) sim().set_reply(r.toLatin1(), "");
    EXPECT_EQ(acquire(), 135);
    EXPECT_EQ(counters()[1], 7200u);
    EXPECT_TRUE(file_lines(module_file()).last().contains("   000:02:00:00   000:00:30:00   "));
    EXPECT_TRUE(QFileInfo::exists(kept));

    // Two more hours; the resets get through this time. The line holds those two hours, not four.
    set_counters({7200, 14400, 3600, 120, 2 * 86400 + 10});
    for (const QString& r : all) sim().clear_reply(r.toLatin1());
    EXPECT_EQ(acquire(), 0);
    QStringList lines = file_lines(module_file());
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[4].split("   ", Qt::SkipEmptyParts).mid(2),
              (QStringList{"000:01:00:00", "000:02:00:00", "000:00:30:00", "000:00:01:00", "001:00:00:05"}));
    EXPECT_EQ(counters(), (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(QFileInfo::exists(kept));
    // TOTAL: the installation line left out, 1 h + 2 h + 2 h.
    EXPECT_EQ(frmData_().msgTotalIdle->TextMatrix(1, 2), "000:05:00:00");
    EXPECT_EQ(modDataProcess::Idle_File_Type(module_file(), Idle_File_Error), modDataProcess::Table_File);

    // Only TOTAL's reset is lost: the other counters start from zero, TOTAL from what it held.
    set_counters({600, 1200, 0, 0, 0});
    sim().set_reply("EIDL2", "");
    EXPECT_EQ(acquire(), 135);
    EXPECT_EQ(counters(), (std::array<uint32_t, 5>{0, 1200, 0, 0, 0}));
    set_counters({300, 2100, 0, 0, 0});
    sim().clear_reply("EIDL2");
    EXPECT_EQ(acquire(), 0);
    lines = file_lines(module_file());
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[6].split("   ", Qt::SkipEmptyParts).mid(2, 2), (QStringList{"000:00:05:00", "000:00:15:00"}));
    EXPECT_FALSE(QFileInfo::exists(kept));
}

TEST_F(AcquisitionTest, HeaderOnlyFilesTakeTheReadingInTheirOwnFormat) {
    struct Case {
        const char* name;
        QByteArray content;
        bool table;
    } cases[] = {{"record header", crlf({record_header()}), false},
                 {"table header", crlf({table_header()}), true},
                 {"empty file", QByteArray(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(module_file(), c.content);
        sim().clear_frames();
        open_page();
        EXPECT_EQ(DataProcess().Page_File_Info.File_Error, 102);
        EXPECT_EQ(acquire(), 0);
        const QStringList lines = file_lines(module_file());
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QString::fromLatin1(c.table ? table_header() : record_header()));
        EXPECT_EQ(lines[1].contains(';'), !c.table);
        EXPECT_EQ(resets().size(), c.table ? 5 : 0);
        set_counters({3600, 7200, 1800, 60, 86400 + 5});
    }
}

TEST_F(AcquisitionTest, ConversionOfATableFileLoadsTheTotalsIntoTheModule) {
    put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00", "000:03:00:00"}));
    set_counters({4 * 3600, 0, 0, 0, 0});
    bool reopen = false;
    DataProcess().Open_Idle_Data_Page(reopen);  // 116 answered OK
    ASSERT_TRUE(reopen) << answers_.prompts().join("|").toStdString();
    // Installation year 2010: every line counts, the last reading's included.
    const QStringList lines = file_lines(module_file());
    ASSERT_EQ(lines.size(), 2);
    const QStringList f = lines[1].split(';');
    ASSERT_EQ(f.size(), 9);
    EXPECT_EQ(f[0], "V100");
    EXPECT_EQ(f[1], "2010-01-01 12:30:00");
    EXPECT_EQ(f[3], "000:10:00:00");
    EXPECT_EQ(f[4], "000:03:00:00");  // the last reading's TOTAL counter was 0
    EXPECT_EQ(counters()[0], 10u * 3600);
    EXPECT_EQ(counters()[1], 3u * 3600);
    const QString id0 = QDir(modDataProcess::Backup_Folder()).filePath("ABCV100.id0");
    EXPECT_EQ(file_lines(id0).size(), 5);  // header, three readings and the last acquisition
    EXPECT_FALSE(QFileInfo::exists(QDir(modDataProcess::Backup_Folder()).filePath("ABCV100.tmp")));

    // The second pass shows the record file with its one line.
    DataProcess().Open_Idle_Data_Page(reopen);
    EXPECT_FALSE(reopen);
    EXPECT_EQ(DataProcess().Next_Free_Row, 2);
    EXPECT_EQ(frmData_().msgTotalIdle->TextMatrix(1, 1), "000:10:00:00");

    // A later conversion of the same vehicle replaces the backup.
    put(module_file(), table_file_with({"000:05:00:00", "000:05:00:00"}));
    DataProcess().Open_Idle_Data_Page(reopen);
    ASSERT_TRUE(reopen);
    EXPECT_EQ(file_lines(id0).size(), 4);
}

// The totals loaded into the module decide the conversion: a module that refuses them (its
// counters read back hold less) does not count on from them, so the table file goes back in
// place, the user is told which counters the module refused and what it holds (151), and the
// next opening offers the conversion again. A load whose outcome is not confirmed but whose
// counters read back hold the totals stands.
TEST_F(AcquisitionTest, ConversionStandsOnlyWhenTheModuleHoldsTheTotals) {
    struct Case {
        const char* what;
        bool refused;  // else a line more after each reply to the load's last command
        bool converted;
    };
    const Case cases[] = {{"load refused", true, false}, {"load not confirmed, held", false, true}};
    const std::array<double, 5> totals{10 * 3600, 3 * 3600, 0, 0, 6 * 3600};
    const auto in_words = [](const std::array<double, 5>& seconds) {
        QStringList counters;
        for (int k = 0; k < 5; ++k)
            counters << idle_texts::Chart_Idle_Mode_Names(k) + ' ' + clsDULoad::Idle_Counter_Text(seconds[size_t(k)]);
        return counters.join(", ");
    };
    const QString id0 = QDir(modDataProcess::Backup_Folder()).filePath("ABCV100.id0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(id0);
        put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00", "000:03:00:00"}));
        set_counters({4 * 3600, 0, 0, 0, 0});
        if (c.refused) sim().set_reply("RIDL", "ERRO\r");
        else sim().set_extra_line("RIDL", "OK", 5, 0);
        answers_.msgboxes.clear();
        sim().clear_frames();
        bool reopen = false;
        DataProcess().Open_Idle_Data_Page(reopen);  // 116 answered OK
        sim().clear_reply("RIDL");
        sim().clear_extra_line("RIDL");
        EXPECT_TRUE(frames().contains("RIDL")) << frames().join(' ').toStdString();
        EXPECT_EQ(reopen, c.converted);
        const QStringList lines = file_lines(module_file());
        if (c.converted) {
            EXPECT_EQ(modDataProcess::Idle_File_Type(module_file(), Idle_File_Error), modDataProcess::Record_File);
            EXPECT_EQ(counters(), (std::array<uint32_t, 5>{10 * 3600, 3 * 3600, 0, 0, 6 * 3600}));
            EXPECT_EQ(answers_.prompts(), QStringList{prompt_of(116)});
            continue;
        }
        // The table file as the acquisition left it: header, three readings and the last one.
        EXPECT_EQ(modDataProcess::Idle_File_Type(module_file(), Idle_File_Error), modDataProcess::Table_File);
        EXPECT_EQ(lines.size(), 5);
        EXPECT_FALSE(QFileInfo::exists(id0));
        EXPECT_EQ(counters(), (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
        ASSERT_EQ(answers_.msgboxes.size(), 2u) << answers_.prompts().join('|').toStdString();
        EXPECT_EQ(answers_.msgboxes[1].title, modErrInfo::Message_For(151, 0).Title);
        EXPECT_EQ(answers_.msgboxes[1].prompt, prompt_of(151).arg("Idle counters: " + in_words(totals), in_words({})));
        // Opened again, the page offers the conversion again, which the module now takes.
        answers_.msgboxes.clear();
        DataProcess().Open_Idle_Data_Page(reopen);
        EXPECT_TRUE(reopen) << answers_.prompts().join('|').toStdString();
        EXPECT_EQ(modDataProcess::Idle_File_Type(module_file(), Idle_File_Error), modDataProcess::Record_File);
        EXPECT_EQ(counters(), (std::array<uint32_t, 5>{10 * 3600, 3 * 3600, 0, 0, 6 * 3600}));
    }
}

// The conversion resets the counters before it loads the file's totals into them: a reset the
// module refuses then is told (message 150, the counters named) and nothing is loaded, the file
// staying a table file, so that no total goes onto a counter that still counts.
TEST_F(AcquisitionTest, ConversionLoadsNothingOntoCountersNotReset) {
    put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00", "000:03:00:00"}));
    set_counters({4 * 3600, 0, 0, 0, 0});
    // The acquisition's own resets are taken; the conversion's are refused.
    std::atomic<int> resets_seen{0};
    sim().add_raw_handler([&resets_seen](const QByteArray& frame) -> std::optional<QByteArray> {
        if (!frame.startsWith("EIDL")) return std::nullopt;
        if (++resets_seen <= 5) return std::nullopt;
        return modsim::line("ERRO");
    });
    sim().clear_frames();
    bool reopen = false;
    DataProcess().Open_Idle_Data_Page(reopen);  // 116 answered OK
    EXPECT_FALSE(reopen);
    EXPECT_EQ(resets_seen.load(), 10);
    EXPECT_EQ(modDataProcess::Idle_File_Type(module_file(), Idle_File_Error), modDataProcess::Table_File);
    EXPECT_TRUE(frames().filter("RIDL").isEmpty()) << "totals loaded: " << frames().join(' ').toStdString();
    ASSERT_FALSE(answers_.msgboxes.empty());
    QStringList all;
    for (int k = 0; k < 5; ++k) all << idle_texts::Chart_Idle_Mode_Names(k);
    EXPECT_EQ(answers_.msgboxes.back().prompt, prompt_of(150).arg(all.join(", ")));
}

TEST_F(AcquisitionTest, ConversionWithoutValidInstallationLeavesTheFirstLineOut) {
    set_module("V100", 2000, 1, 1);
    put(module_file(), table_file_with({"000:01:00:00", "000:02:00:00", "000:03:00:00"}));
    EXPECT_EQ(modDataProcess::Rewrite_Idle_File_After_Reset(module_file(), "2000-01-01 12:30:00", "2570"), 0);
    const QStringList f = file_lines(module_file())[1].split(';');
    EXPECT_EQ(f[2], "2010-02-03 10:00:00");
    EXPECT_EQ(f[3], "000:05:00:00");
    EXPECT_EQ(counters()[0], 5u * 3600);
    // Blank and damaged lines are neither summed nor in the way.
    put(module_file(), table_file_with({"000:01:00:00"}) + "\r\n\x01\x02garbage   x\r\n" +
                           table_line("V100", "2010-03-01 10:00:00", {"000:04:00:00", "0", "0", "0", "0"}) + "\r\n" +
                           table_line("V100", "2010-03-02 10:00:00",
                                      {"000:02:00:00", "000:00:00:00", "000:00:00:00", "000:00:00:00", "000:00:00:00"}) + "\r\n");
    EXPECT_EQ(modDataProcess::Rewrite_Idle_File_After_Reset(module_file(), "2000-01-01 12:30:00", "2570"), 0);
    EXPECT_EQ(file_lines(module_file())[1].split(';')[3], "000:02:00:00");
}

TEST_F(AcquisitionTest, ClosingDuringExitLeavesTheConfigurationWindowHidden) {
    open_page();
    Program_State.Closing = vb::True;
    frmData_().Unload();
    EXPECT_FALSE(frmConfig_().Visible());
    EXPECT_FALSE(DataProcess_Exists());
}

// A clean link keeps its frames: an acquisition into a table file sends the reading's queries,
// then the five resets, and nothing more (no frame to bring the link back in step when nothing
// showed it out of step).
TEST_F(AcquisitionTest, ACleanAcquisitionSendsOnlyItsQueriesAndResets) {
    put(module_file(), table_file_with({"000:01:00:00"}));
    answers_.push_msgbox(2);  // keep the table format
    open_page();
    sim().clear_frames();
    EXPECT_EQ(acquire(), 0);
    EXPECT_EQ(counters(), (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(frames().join(' ').toStdString(), "NSER? HVER? INDA?0 INDA?1 INDA?2 INDA?3 INDA?4 INDA?5 INDA?6 "
                                                "DISP?3 DISP?4 DISP?5 DISP?6 DISP?7 EIDL1 EIDL2 EIDL3 EIDL4 EIDL5");
}

// Every way an acquisition clicked on the page ends gives back what it disabled: Acquérir,
// Exporter and the configuration window's module commands, and the next click reads the module
// again. Stored, refused (the module names another vehicle than the page), cut off (a counter without a
// reply), out of step (a stray line after every hardware version), and a run-time error thrown
// while the reading is written.
TEST_F(AcquisitionTest, EveryWayAnAcquisitionEndsGivesItsCommandsBack) {
    struct Case {
        const char* way;
        std::function<void()> fault, mend;
        int16_t message;  // the message the click shows, 0: none
        bool throws = false;
    };
    const Case cases[] = {
        {"stored", [] {}, [] {}, 0},
        {"refused", [&] { sim().set_reply("NSER?", "V200\r"); }, [&] { sim().set_reply("NSER?", "V100\r"); }, 3},
        {"cut off", [&] { sim().set_reply("DISP?5", ""); }, [&] { sim().clear_reply("DISP?5"); }, 21},
        {"out of step", [&] { sim().set_extra_line("HVER?", "2570", 0); }, [&] { sim().clear_extra_line("HVER?"); },
         clsDataProcess::Out_Of_Step_Message},
        {"run-time error",
         [] {
             modDataProcess::Set_Acquisition_Write_Hook([](modDataProcess::Acquisition_Write) { vb::raise(6); });
         },
         [] { modDataProcess::Set_Acquisition_Write_Hook(nullptr); }, 0, true},
    };
    put(module_file(), table_file_with({"000:01:00:00"}));
    answers_.push_msgbox(2);  // keep the table format
    open_page();
    frmData& w = frmData_();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        c.fault();
        answers_.msgboxes.clear();
        if (c.throws)
            EXPECT_THROW(w.cmdAction_Click(0), vb::VbError);
        else
            EXPECT_NO_THROW(w.cmdAction_Click(0));
        c.mend();
        EXPECT_EQ(answers_.prompts(), c.message ? QStringList{prompt_of(c.message)} : QStringList());
        EXPECT_TRUE(w.cmdAction(0).Enabled());
        EXPECT_TRUE(w.cmdAction(1).Enabled());
        EXPECT_NE(modKestrelOn::Commands_Enabled(), vb::False);
        EXPECT_TRUE(frmConfig_().mnuUpDownload->Enabled());
        EXPECT_TRUE(frmConfig_().cmdDownload->Enabled());
        // The next click reads the module.
        sim().clear_frames();
        set_counters({60, 60, 60, 60, 60});
        answers_.msgboxes.clear();
        w.cmdAction_Click(0);
        EXPECT_TRUE(answers_.prompts().isEmpty()) << answers_.prompts().join('|').toStdString();
        EXPECT_TRUE(frames().contains("DISP?7"));
        EXPECT_EQ(counters(), (std::array<uint32_t, 5>{0, 0, 0, 0, 0}));
    }
}
