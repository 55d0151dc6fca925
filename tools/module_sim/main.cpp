// kestrelon-modsim: the module simulator as a program. Prints "PORT <path>" as its first line,
// then answers on that pseudo-terminal until SIGTERM, SIGINT or SIGHUP (or --quit-after MS).
#include "module_sim/install_all.h"
#include "module_sim/module_sim.h"
#include "module_sim/rf_fleet.h"

#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <QStringList>
#include <csignal>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    // --fleet: the RF master with a fleet; stdin lines are the fleet's control commands, each
    // answered by one line on stdout.
    const bool with_fleet = args.removeAll(QStringLiteral("--fleet")) > 0;

    modsim::Options opts;
    QString error;
    bool help = false;
    if (!modsim::parse_options(args, opts, &error, &help)) {
        std::fprintf(stderr, "kestrelon-modsim: %s\n\n%s", qPrintable(error), qPrintable(modsim::options_help()));
        return 2;
    }
    if (help) {
        std::fputs(qPrintable(modsim::options_help()), stdout);
        return 0;
    }
    long quit_after = -1;
    const auto qa = args.indexOf("--quit-after");
    if (qa >= 0 && qa + 1 < args.size()) quit_after = args[qa + 1].toLong();

    // Signals are taken synchronously below; the simulator thread inherits the blocked mask.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    modsim::Simulator sim(opts);
    modsim::install_all(sim);
    std::unique_ptr<modsim::Fleet> fleet;
    if (with_fleet) fleet = std::make_unique<modsim::Fleet>(sim);
    if (!sim.start(&error)) {
        std::fprintf(stderr, "kestrelon-modsim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("PORT %s\n", qPrintable(sim.port_path()));
    std::fflush(stdout);
    if (fleet) {
        std::thread([f = fleet.get()] {
            std::string text;
            while (std::getline(std::cin, text)) {
                std::printf("%s\n", qPrintable(f->control(QString::fromStdString(text))));
                std::fflush(stdout);
            }
        }).detach();
    }

    if (quit_after >= 0) {
        timespec ts{static_cast<time_t>(quit_after / 1000), static_cast<long>((quit_after % 1000) * 1000000)};
        sigtimedwait(&set, nullptr, &ts);
    } else {
        int sig = 0;
        sigwait(&set, &sig);
    }
    sim.stop();
    return 0;
}
