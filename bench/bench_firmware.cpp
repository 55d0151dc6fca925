// Times a firmware update of a 64 KiB image through the firmware window against the module
// simulator with its 57600-baud line model, and compares it with the wire time of the lines
// and their handshakes at that rate. Last line: "ratio R" (measured / modeled wire time).
//
// Usage: bench_firmware [kib]   (default 64)
#include "bench_common.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsProcessFWLoad.h"
#include "link/clsSetupComm.h"
#include "link/frmFWLoad.h"
#include "module_sim/firmware_loader.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/forms.h"
#include "platform/globals.h"
#include "link/module_serial.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Builds the test image and has objcopy turn it into Intel HEX. The fixed seed gives the same
// bytes on every run, so runs of one size send the same lines and can be compared. The image is
// placed at 0x800, the address main() later reads it back from. Returns an empty string when the
// file cannot be written, or when objcopy is absent, fails or takes over 60 s.
QString make_hex(const QString& folder, int bytes) {
    QByteArray bin(bytes, '\0');
    QRandomGenerator gen(4711);
    for (char& c : bin) c = char(gen.bounded(256));
    const QString bin_path = QDir(folder).filePath("image.bin");
    const QString hex_path = QDir(folder).filePath("image.hex");
    QFile f(bin_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bin) != bin.size()) return {};
    // Closing flushes what is still buffered; objcopy, a separate process, could otherwise read a
    // short file.
    f.close();
    QProcess p;
    p.start("objcopy", {"-I", "binary", "-O", "ihex", "--change-addresses=0x800", bin_path, hex_path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return hex_path;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Run_Root root;
    QApplication app(argc, argv);
    const int kib = argc > 1 ? QString(argv[1]).toInt() : 64;

    const QString hex = make_hex(root.path(), kib * 1024);
    if (hex.isEmpty()) {
        std::fprintf(stderr, "objcopy failed\n");
        return 1;
    }

    modsim::SimRunner run(bench::line_options(0));
    if (!run.ok()) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    forms::ScriptedAnswerer answers;  // message boxes answer OK

    Program_Settings.Comm_Port = 1;
    frmConfig& config = frmConfig_();
    config.Load();
    CommunicationProcess().Load_MSComm(Module_Serial_Control());
    SetupComm().Initialize_General_Communication(&Module_Serial_Control(), 1);
    ProcessFWLoad().FirmWare_Page_Init();
    frmFWLoad_().Show();
    if (ProcessFWLoad().Read_Firmware_File(hex) != 0) {
        std::fprintf(stderr, "HEX file refused\n");
        return 1;
    }
    const QStringList lines = ProcessFWLoad().Hex_Lines;
    qint64 wire_bytes = 0;
    // Trimmed, so that a line end left in the text is not counted besides the CR. A data line of
    // 16 bytes has 43 characters, hence 46 bytes with its handshake, or about 7.99 ms. Both
    // directions are summed, as a line and its answer take turns.
    for (const QString& l : lines) wire_bytes += l.trimmed().size() + 1 + 2;  // line + CR, ACK + XON
    const double modeled_s = bench::wire_ms(double(wire_bytes)) / 1000.0;

    QElapsedTimer t;
    // The HEX file is already read and its lines counted, so only the click's own work is timed.
    t.start();
    frmFWLoad_().cmdFWLoad_Click();
    const double measured_s = t.elapsed() / 1000.0;

    const int result = ProcessFWLoad().Last_Transfer_Message;
    // The lambda returns by value, so the bytes are held here once the lock is released.
    const QByteArray image = run.sim().with_lock(
        [&] { return modsim::firmware_loader(run.sim())->image_bytes(0x800); });
    std::printf("image %d KiB, %lld HEX lines, %lld bytes on the wire at %d baud\n", kib,
                static_cast<long long>(lines.size()), static_cast<long long>(wire_bytes), bench::Line_Baud);
    std::printf("result message %d, image received %s (%lld bytes)\n", result,
                image.size() == kib * 1024 ? "whole" : "INCOMPLETE", static_cast<long long>(image.size()));
    std::printf("modeled wire time %.3f s\n", modeled_s);
    std::printf("measured update time %.3f s\n", measured_s);
    // 1.0 is line speed; 36 s measured against 32.7 s modeled gives 1.101.
    std::printf("ratio %.3f\n", measured_s / modeled_s);
    std::fflush(stdout);

    // Windows and link objects go before the application object does.
    if (frmFWLoad_().is_loaded()) frmFWLoad_().Unload();
    QCoreApplication::processEvents();
    // No exec() loop runs here and processEvents() leaves deferred deletions pending, so they are
    // delivered by hand, and again after the reset for those it queues.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    reset_globals_for_tests();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only message 52 counts as success; 2 tells a failed transfer from a failed set-up, which
    // returns 1.
    return result == 52 ? 0 : 2;
}
