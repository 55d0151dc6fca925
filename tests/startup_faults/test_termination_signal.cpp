// The RF program, scanning against the simulator's fleet and publishing into a shared folder,
// ended by a termination signal (a desktop logout's SIGTERM, a closed terminal's SIGHUP): it
// runs its exit sequence as for a user's close, so the folder is left free at once for another
// computer (no scanner file, no status list, the scan time saying the scan stopped), the
// settings are written and the program ends with status 0.
#include "config/modKRXFiling.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "module_sim/rf_master.h"
#include "module_sim/sim_runner.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/display/modRFProcess_start_checks.h"
#include "shell/modAPIFunctions.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

QString tree(const QString& root, const QString& relative) {
    return QDir(root).filePath("Brenmore Technologie/KestrelOn/" + relative);
}

void wait_for_no_product_process() {
    QElapsedTimer t;
    t.start();
    auto running = [] {
        int n = 0;
        for (const QString& name : modAPIFunctions::Running_Executable_Names())
            if (name.left(20).contains("kestrelon", Qt::CaseInsensitive) && !name.contains("modsim")) ++n;
        return n;
    };
    while (running() > 0 && t.elapsed() < 60000) QThread::msleep(100);
}

// The installation under `root` as a scanning program of the master of one PAN left it: the
// client file, the saved PAN address of that master, and the shared folder `share` chosen.
void prepare_installation(const QString& root, const QString& share) {
    const QByteArray saved = qgetenv("KESTRELON_ROOT");
    qputenv("KESTRELON_ROOT", root.toLocal8Bit());
    QDir().mkpath(paths::sub_folder("Temp"));
    QDir().mkpath(paths::sub_folder("Data"));
    EXPECT_TRUE(modKRXFiling::Write_Client_File(modKRXFiling::Default_Client_Info("ABC")));
    EXPECT_TRUE(modRFProcess::Save_PAN_Address_File(modsim::master_block(1)));
    QDir().mkpath(share);
    modRFProcess::Create_Backup_Tree(share);
    Network_Folder_Setting folder;
    folder.Root_Path = share;
    folder.Enabled = vb::False;
    modRFProcess::Set_Network_Folder(folder);
    EXPECT_TRUE(modRFProcess::Write_Network_Folder_File(folder));
    qputenv("KESTRELON_ROOT", saved);
}

class TerminationSignal : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(TerminationSignal, EndsTheScanningProgramThroughItsExit) {
    const int signal = GetParam();
    modsim::SimProcess sim;
    ASSERT_TRUE(sim.start(testenv::binary("kestrelon-modsim"), {"--fleet", "--rf-master", "1"}));
    for (const char* vehicle : {"add 101 key=1", "add 102 key=0", "add 103 key=1"}) ASSERT_FALSE(sim.control(vehicle).isEmpty());
    const QString root = testenv::root() + "/run";
    const QString share = testenv::root() + "/share";
    prepare_installation(root, share);
    const QString net_temp = tree(share, "Temp/");
    wait_for_no_product_process();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRELON_ROOT", root);
    env.insert("KESTRELON_PORTS", sim.port_path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProgram(testenv::binary("Kestrelon_II_RF"));
    program.setArguments({"--auto-answer", testenv::root() + "/dialogs.log"});
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));

    // Scanning and publishing: its scanner file, status list and scan time are in the folder,
    // and the scan has heard a vehicle.
    const QString trace_file = tree(root, "Temp/ScanHistoric.log");
    auto scanning = [&] {
        const QString trace = textfile::read_lines(trace_file).value_or(QStringList()).join('\n');
        return QFileInfo::exists(net_temp + "KRX_scanner.dat") && QFileInfo::exists(net_temp + "KRX_vehstatuslist.dat") &&
               QFileInfo::exists(net_temp + "KRX_scantime.dat") && trace.contains("Do_RF_Wakeup_Scan") &&
               textfile::read_lines(tree(root, "Temp/KRX_vehstatuslist.dat")).value_or(QStringList()).size() > 2;
    };
    QElapsedTimer t;
    t.start();
    while (!scanning() && t.elapsed() < 60000 && program.state() == QProcess::Running) QThread::msleep(50);
    ASSERT_TRUE(scanning()) << "in the folder: " << QDir(net_temp).entryList(QDir::Files).join(", ").toStdString()
                            << "; local status list: "
                            << textfile::read_lines(tree(root, "Temp/KRX_vehstatuslist.dat")).value_or(QStringList()).join("|").toStdString()
                            << "\n" << textfile::read_lines(trace_file).value_or(QStringList()).join('\n').toStdString();
    ASSERT_EQ(textfile::read_lines(net_temp + "KRX_scantime.dat").value_or(QStringList()).value(1), "True");

    ::kill(static_cast<pid_t>(program.processId()), signal);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the signal did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(net_temp + "KRX_scanner.dat")) << "another computer would wait for this one";
    EXPECT_FALSE(QFileInfo::exists(net_temp + "KRX_vehstatuslist.dat"));
    EXPECT_FALSE(QFileInfo::exists(tree(root, "Temp/KRX_vehstatuslist.dat")));
    EXPECT_EQ(textfile::read_lines(net_temp + "KRX_scantime.dat").value_or(QStringList()).value(1), "False");
    EXPECT_TRUE(QFileInfo::exists(tree(root, "KRX_GENCONF.ini")));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });
