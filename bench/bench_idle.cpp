// Times the opening of a large idle file in the idle data window: the record file is read into
// the idle grid, the totals are computed and the chart (all five counters) is drawn, with the
// window shown offscreen as a user would see it.
//
//   bench_idle [--lines N] [--rounds R]
//
// Prints one line per round and last "open_ms O lines N": the first round's time, the one a
// user meets when a file is opened once (later rounds reopen it with everything warm).
#include "bench_common.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "platform/forms/dialogs.h"
#include "platform/globals.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

QString counter(long long s) {
    return QString::asprintf("%03lld:%02lld:%02lld:%02lld", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
}

// A record idle file of `lines` daily readings with growing counters.
QString make_file(int lines) {
    Data_Folder = paths::sub_folder("Data");
    QDir().mkpath(Data_Folder);
    const QString path = QDir(Data_Folder).filePath("ABCBENCH1.idl");
    QStringList out{QStringLiteral("VEHICULE;INST. DATE;ACQU. DATE;NORMAL;TOTAL;AVEC DÉLAI;ARRÊT;EN MARCHE;VERSION")};
    const QDate start(1995, 1, 1);
    for (int i = 0; i < lines; ++i) {
        const long long n = 1800LL * (i + 1);
        out << QStringLiteral("BENCH1;2010-01-01 08:00:00;%1 10:15:00;%2;%3;%4;%5;%6;2570")
                   .arg(start.addDays(i).toString("yyyy-MM-dd"), counter(n), counter(2 * n), counter(n / 3),
                        counter(n / 5), counter(7 * n));
    }
    textfile::write_lines(path, out);
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Run_Root root;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int lines = 10000, rounds = 3;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--lines") lines = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--rounds") rounds = std::max(1, args[i + 1].toInt());
    }
    forms::ScriptedAnswerer answers;  // no box may wait for a person
    // Closing the idle data window shows the configuration window: one built by no start-up here,
    // whose exit sequence is not armed.
    Current_Client.Client_Code = "ABC";
    const QString path = make_file(lines);

    frmData& w = frmData_();
    bool reopen = false;
    DataProcess().Open_Idle_Data_Page(reopen);  // not connected: an empty page
    w.Show();
    w.chkPlotAll->setValue(1);
    app.processEvents();

    double first = -1;
    int rows = 0;
    for (int r = 1; r <= rounds; ++r) {
        w.chkPlotChart->setValue(0);
        app.processEvents();
        QElapsedTimer t;
        t.start();
        DataProcess().Open_Idle_Data_File(path, false);
        w.chkPlotChart->setValue(1);  // the chart of all five counters
        app.processEvents();          // and the window drawn
        const double ms = t.nsecsElapsed() / 1e6;
        rows = DataProcess().Next_Free_Row - 1;
        std::printf("round %d open_ms %.1f rows %d series %d\n", r, ms, rows, w.chIdleTime->SeriesCount());
        if (r == 1) first = ms;
    }
    if (!answers.msgboxes.empty()) std::printf("unexpected message: %s\n", qPrintable(answers.msgboxes[0].prompt));
    std::printf("open_ms %.1f lines %d\n", first, rows);
    // A file longer than the grid fills it: one reading per row after the header.
    const int expected = std::min(lines, w.msgIdleData->Rows() - 1);
    // The window and its class go before the application object does.
    w.Unload();
    reset_globals_for_tests();  // every window instance, while the application object lives
    return rows == expected ? 0 : 1;
}
