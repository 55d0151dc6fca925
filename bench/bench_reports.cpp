// bench_reports: times the fleet compilation workbook of 1,000 vehicles (each priced from a
// vehicle administration of 1,000 vehicles) and the idle file report of a table idle file of
// 10,000 readings, each from reading its file to the saved .xlsx. Both targets: under 2 s.
// Last line: "fleet_ms F report_ms R".
//
//   bench_reports [--vehicles N] [--readings N]
#include "bench_common.h"
#include "config/program_records.h"
#include "idle_data/clsProcessNewExcel.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/workbook.h"
#include "rf/engine/modRFProcess_files.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

// Formats seconds as days:hours:minutes:seconds, so 93784 becomes 001:02:03:04. The days are not
// wrapped: from 1000 days on, the field simply grows wider.
QString counter(long long seconds) {
    return QString::asprintf("%03lld:%02lld:%02lld:%02lld", seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60,
                             seconds % 60);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Run_Root root;
    QApplication app(argc, argv);
    int vehicles = 1000, readings = 10000;
    // Options are read strictly in pairs of name and value, so a last option without a value is
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString opt = QString::fromLocal8Bit(argv[i]);
        if (opt == "--vehicles") vehicles = atoi(argv[i + 1]);
        else if (opt == "--readings") readings = atoi(argv[i + 1]);
    }
    workbook::set_document_opener([](const QString&) { return true; });  // no viewer
    // Comes before the first use of Compilation_Temp_File and Vehicle_Admin_File, which the input
    // files are written to.
    modRFProcess::Use_Local_Folder_Paths();
    QDir().mkpath(QFileInfo(Compilation_Temp_File).absolutePath());
    const QString header = QString::fromUtf8("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION");

    // Vehicle administration and compiled file of `vehicles` vehicles.
    QStringList admin{"1.5", "1.6", "2.08", "31.0", "50.0", "2.39", "2.7", " " + QString::number(vehicles) + " "};
    QStringList compiled{header};
    // Each vehicle goes into both files under the same name, so every compiled row has its
    // administration entry. The values vary with i but are the same on each run: i = 8 gives the
    // entry V00008;0;2.1 and a row with the counters 108, 308, 28, 48 and 2008.
    for (int i = 0; i < vehicles; ++i) {
        const QString name = QString("V%1").arg(i, 5, 10, QChar('0'));
        admin << name + ";" + QString::number(i % 2) + ";" + QString::number(2.0 + (i % 7) * 0.1);
        compiled << name + ";2019-01-01 00:00:00;2021-05-01 08:00:00;" + QString::number(100 + i) + ";" +
                        QString::number(300 + i) + ";" + QString::number(20 + i % 9) + ";" + QString::number(40 + i % 13) +
                        ";" + QString::number(2000 + i) + ";2.5.66;" + QString::number(20000 + i);
    }
    if (!textfile::write_lines(Vehicle_Admin_File, admin) || !textfile::write_lines(Compilation_Temp_File, compiled)) {
        std::fprintf(stderr, "cannot write the input files\n");
        return 1;
    }

    // Table idle file of `readings` readings, one a day.
    const QString table_header = QString::fromUtf8("VEHICULE        DATE               NORMAL          TOTAL       AVEC DÉLAI       ARRÊT          EN MARCHE");
    QStringList idle{table_header};
    const QDateTime start(QDate(2005, 1, 1), QTime(8, 0));
    for (int i = 0; i < readings; ++i) {
        // The LL makes the product 64-bit; in 32 bits it would overflow from i = 24856 on.
        // addSecs() adds elapsed time, so where the local zone has daylight saving the hour can
        // shift by one, while the dates still advance a day at a time.
        const QString date = start.addSecs(i * 86400LL).toString("yyyy-MM-dd hh:mm:ss");
        // The counters follow the header's column order and grow at different rates. Reading 10
        // has 3600 + 70 = 3670 s in the first, written 000:01:01:10.
        idle << "1234   " + date + "   " + counter(3600 + i * 7) + "   " + counter(7200 + i * 11) + "   " +
                    counter(600 + i) + "   " + counter(900 + i * 3) + "   " + counter(36000 + i * 13) + "   ";
    }
    const QString idle_file = paths::sub_folder("Data") + "/ABC1234.idl";
    // Writing a file does not create its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(idle_file).absolutePath());
    if (!textfile::write_lines(idle_file, idle)) {
        std::fprintf(stderr, "cannot write the idle file\n");
        return 1;
    }

    Program_Settings.Unit_System = 0;
    QElapsedTimer t;
    // All input is on disk by now, so its making is not timed.
    t.start();
    const int fleet_status = ProcessNewExcel().Exporting_Compilation_File();
    // Taken before the printing and the file size look-up, to keep both out of the time.
    const qint64 fleet_ms = t.elapsed();
    // The size is asked for before the second report runs, while the last workbook is still this
    // one. A file that does not exist shows as 0 bytes.
    std::printf("fleet compilation: %d vehicles, status %d, %lld ms, %lld bytes\n", vehicles, fleet_status,
                static_cast<long long>(fleet_ms),
                static_cast<long long>(QFileInfo(ProcessNewExcel().Last_Workbook_Path()).size()));

    t.restart();
    const int report_status = ProcessNewExcel().Exporting_File(idle_file);
    const qint64 report_ms = t.elapsed();
    std::printf("idle file report: %d readings, status %d, %lld ms, %lld bytes\n", readings, report_status,
                static_cast<long long>(report_ms),
                static_cast<long long>(QFileInfo(ProcessNewExcel().Last_Workbook_Path()).size()));
    // Checked only after both reports have run, so both status lines are printed even when the
    // first fails. The closing result line appears only when both succeeded.
    if (fleet_status != 0 || report_status != 0) {
        std::fprintf(stderr, "a report failed\n");
        return 1;
    }
    std::printf("fleet_ms %lld report_ms %lld\n", static_cast<long long>(fleet_ms), static_cast<long long>(report_ms));
    // The exit status tells that both reports were made; the times are printed, not judged.
    return 0;
}
