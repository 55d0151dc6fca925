#pragma once
// A standard edition's table idle file and a module simulator that counts in fake time: the
// readings of the idle page ("Acquérir"), what the file's lines sum to and what the module
// counted (ParamStore::counted), whatever became of the counters' resets.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "config_window/frmConfig_menus.h"
#include "editions/edition.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/modDataProcess.h"
#include "link/clsCommunicationProcess.h"
#include "link/clsDULoad.h"
#include "transfers/transfer_env.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "serial/receiver.h"
#include "platform/paths.h"
#include "shell/modErrInfo.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"
#include "texts/clsLanguageProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace table_reading {

using Write = modDataProcess::Acquisition_Write;
using Counts = std::array<uint32_t, 5>;

// The program killed at one of its writes.
struct Killed {};

// The reply time-out of "EIDL" frames (ms).
constexpr double Time_Out = 144;

// What the module counts before each reading: the first period, a longer one, a shorter one.
constexpr Counts Periods[3] = {{3600, 7200, 1800, 60, 86404},
                               {7200, 14400, 3600, 120, 172808},
                               {1800, 3600, 900, 30, 43202}};

inline double seconds_of(const QString& counter) {
    const QStringList f = counter.split(':');
    if (f.size() != 4) return -1;
    return f[0].toDouble() * 86400 + f[1].toDouble() * 3600 + f[2].toDouble() * 60 + f[3].toDouble();
}

class Table_Reading_Test : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        set_edition(EditionKind::Standard);
        LanguageProcess().LanguageID = 1;
        Set_Up_Vehicle_V100();
        modKestrelOn::Enable_Commands(vb::True);
    }
    void TearDown() override {
        modDataProcess::Set_Acquisition_Write_Hook(nullptr);
        vb::set_now_for_tests(nullptr);
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        ConnectedModuleTest::TearDown();
        set_edition(EditionKind::RF);
    }

    QString idle_file() { return QDir(Data_Folder).filePath("ABCV100.idl"); }
    QString kept_file() { return QDir(Data_Folder).filePath("ABCV100.rst"); }

    // A table file with one reading (the module was reset after it); the module's counters
    // start from zero.
    void start_vehicle() {
        QFile::remove(kept_file());
        QFile f(idle_file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray header = QByteArray("VEHICULE") + QByteArray(8, ' ') + "DATE" + QByteArray(15, ' ') + "NORMAL" +
                                  QByteArray(10, ' ') + "TOTAL" + QByteArray(7, ' ') + "AVEC D\xC9LAI" + QByteArray(7, ' ') +
                                  "ARR\xCAT" + QByteArray(10, ' ') + "EN MARCHE";
        f.write(header + "\r\n" +
                "V100   2010-02-01 10:00:00   000:01:00:00   000:02:00:00   000:00:00:00   000:00:00:00   001:00:00:00   \r\n");
        f.close();
        sim().with_lock([&] {
            auto* s = modsim::param_store(sim());
            for (int k = 0; k < 5; ++k) s->set_counter(k, 0);
            return 0;
        });
        baseline_ = counted();
    }
    // The module counts (fake time: the counters move on at once).
    void count(const Counts& c) {
        sim().with_lock([&] {
            for (int k = 0; k < 5; ++k) modsim::param_store(sim())->count(k, c[static_cast<size_t>(k)]);
            return 0;
        });
    }
    std::array<double, 5> counted() {
        return sim().with_lock([&] {
            std::array<double, 5> out{};
            for (int k = 0; k < 5; ++k) out[static_cast<size_t>(k)] = double(modsim::param_store(sim())->counted(k));
            return out;
        });
    }
    Counts module_counters() {
        return sim().with_lock([&] {
            Counts out{};
            for (int k = 0; k < 5; ++k) out[static_cast<size_t>(k)] = modsim::param_store(sim())->counter(k);
            return out;
        });
    }
    // The idle file's data lines after its first reading.
    QStringList new_lines() {
        QFile f(idle_file());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts).mid(2);
    }
    // The sums of the counters of those lines.
    std::array<double, 5> stored() {
        std::array<double, 5> sum{};
        for (const QString& l : new_lines()) {
            const QStringList f = l.split(' ', Qt::SkipEmptyParts);
            if (f.size() != 8) {
                ADD_FAILURE() << "not a table line: " << l.toStdString();
                continue;
            }
            for (size_t k = 0; k < 5; ++k) sum[k] += seconds_of(f[static_cast<qsizetype>(k) + 3]);
        }
        return sum;
    }
    std::array<double, 5> since_start(const std::array<double, 5>& c) {
        std::array<double, 5> out{};
        for (size_t k = 0; k < 5; ++k) out[k] = c[k] - baseline_[k];
        return out;
    }
    // The page as the "Analyse IDLE" command opens it (as after a restart of the program), drawn
    // as a user sees it before clicking "Acquérir".
    void open_page() {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        Analyse_Idle_Menu_Click();
        QTest::qWait(20);
    }
    void set_date(int day) {
        const vb::DateTime d{2024, 3, day, 8, 0, 0, 0};
        vb::set_now_for_tests(&d);
    }
    // The prompts of message 136 shown since `from`.
    QStringList uncertain_prompts(size_t from) {
        QStringList out;
        for (size_t i = from; i < answers_.msgboxes.size(); ++i)
            if (answers_.msgboxes[i].title == modErrInfo::Message_For(136, 1).Title) out << answers_.msgboxes[i].prompt;
        return out;
    }

    std::array<double, 5> baseline_{};
};

inline std::string text(const std::array<double, 5>& v) {
    std::string s;
    for (double x : v) s += std::to_string(static_cast<long long>(x)) + " ";
    return s;
}

}  // namespace table_reading
