#pragma once
// Helpers of the network folder tests: the local program tree and a snapshot of its files.
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_folder.h"
#include "support/test_env.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace netfolder_test {

// The program tree below a root, as the backup folder holds it too.
inline const QString kTree = QStringLiteral("Brenmore Technologie/KestrelOn");

inline void Make_Local_Tree() {
    QDir().mkpath(paths::sub_folder("Temp"));
    QDir().mkpath(paths::sub_folder("Data"));
}
inline QString Local_Temp(const QString& name) { return QDir(paths::sub_folder("Temp")).filePath(name); }
inline QString Local_Data(const QString& name) { return QDir(paths::sub_folder("Data")).filePath(name); }

// Every file of the local Data and Temp folders with its content (trace logs left out).
inline QMap<QString, QByteArray> Local_Files() {
    QMap<QString, QByteArray> files;
    for (const char* folder : {"Data", "Temp"}) {
        QDirIterator it(paths::sub_folder(folder), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(".log")) continue;
            files.insert(f, textfile::read_bytes(f).value_or("<unreadable>"));
        }
    }
    return files;
}

// This program scans and publishes into a shared folder "share" under the test's root (beats
// and watch shortened).
class SharedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        Make_Local_Tree();
        Current_Client.Client_Code = "ABC";
        share = QDir(testenv::root()).filePath("share");
        QDir().mkpath(share);
        modRFProcess::Create_Backup_Tree(share);
        modRFProcess::Scanner_Beat_Ms() = 100;
        modRFProcess::Scanner_Watch_Ms() = 600;
        Network_Folder = Network_Folder_Setting{};
        Network_Folder.Root_Path = share;
        modRFProcess::Set_Network_Folder(Network_Folder);  // this program scans: Enabled false
        ASSERT_EQ(Network_Folder.Valid, vb::True);
    }
    void TearDown() override { modRFProcess::Release_Network_Folder(); }

    QString Net_Temp(const QString& name) const { return QDir(share).filePath(kTree + "/Temp/" + name); }
    QString Net_Data(const QString& name) const { return QDir(share).filePath(kTree + "/Data/" + name); }
    QByteArray bytes(const QString& path) const { return textfile::read_bytes(path).value_or("<none>"); }
    QString scanner_identity_on_share() const {
        return textfile::read_lines(Net_Temp("KRX_scanner.dat")).value_or(QStringList()).value(0);
    }
    bool run_until(const std::function<bool()>& done, int ms) { return kclock::wait_until(done, ms); }

    QString share;
};

// Files of the other program's fleet in the share, and this program's local ones.
inline void Two_Fleets(const QString& share) {
    const QString temp = share + "/" + kTree + "/Temp/";
    const QString data = share + "/" + kTree + "/Data/";
    ASSERT_TRUE(textfile::write_lines(temp + "KRX_vehstatuslist.dat", {"1", "1", "OTHER;1"}));
    ASSERT_TRUE(textfile::write_lines(temp + "KRX_vehlist.cfg", {" 1", "OTHER"}));
    ASSERT_TRUE(textfile::write_lines(data + "ABCOTHER.idl", {"header", "their reading"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehstatuslist.dat"), {"1", "1", "12;1"}));
    ASSERT_TRUE(textfile::write_lines(Local_Temp("KRX_vehlist.cfg"), {" 1", "12"}));
    ASSERT_TRUE(textfile::write_lines(Local_Data("ABC12.idl"), {"header", "my reading"}));
}

}  // namespace netfolder_test
