// Two programs sharing the network copy of the administration file: each update is a locked
// read-modify-write with an atomic replace, so neither loses the other's updates.
#include "vehadmin/vehadmin_fixture.h"

#include "idle_data/vehadmin_lock.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

using namespace vehadmin_test;

namespace {

constexpr int Updates = 40;

// One writer, run as a program of its own by the test below: `Updates` times, its vehicle's
// consumption and its cost field take the update's number.
TEST(VehAdminWriterChild, DISABLED_Run) {
    const QString file = qEnvironmentVariable("KR_VEHADMIN_FILE");
    ASSERT_FALSE(file.isEmpty());
    Vehicle_Admin_File = file;
    vehadmin_lock::wait_ms() = 60000;
    const QString vehicle = qEnvironmentVariable("KR_VEHADMIN_VEHICLE");
    const int field = qEnvironmentVariableIntValue("KR_VEHADMIN_FIELD");
    for (int i = 1; i <= Updates; ++i) {
        Vehicle_Admin_Edits e;
        e.Costs[static_cast<size_t>(field)] = QString::number(i);
        e.Vehicles << Vehicle_Admin_Edits::Vehicle{vehicle, std::nullopt, QString::number(i)};
        ASSERT_EQ(VehAdmin().Store_Edits(e), Admin_Write::Written) << i;
    }
}

class VehAdminLock : public VehAdminFiles {};

TEST_F(VehAdminLock, TwoWritingProgramsLoseNoUpdate) {
    admin("1.3\r\n1.3\r\n2.08\r\n31.0\r\n50.0\r\n2.39\r\n2.7\r\n 2 \r\nA;0;2.08\r\nB;1;2.08\r\n");
    QProcess writers[2];
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KR_VEHADMIN_FILE", Vehicle_Admin_File);
        env.insert("KR_VEHADMIN_VEHICLE", w == 0 ? "a" : "b");
        env.insert("KR_VEHADMIN_FIELD", QString::number(w));
        writers[w].setProcessEnvironment(env);
        writers[w].setProcessChannelMode(QProcess::MergedChannels);
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {"--gtest_also_run_disabled_tests", "--gtest_filter=VehAdminWriterChild.DISABLED_Run"});
    }
    for (QProcess& p : writers) {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    }
    EXPECT_EQ(admin_bytes(), QByteArray("40\r\n40\r\n2.08\r\n31.0\r\n50.0\r\n2.39\r\n2.7\r\n 2 \r\nA;0;40\r\nB;1;40\r\n"));
    EXPECT_FALSE(QFile::exists(vehadmin_lock::lock_path(Vehicle_Admin_File)));
}

TEST_F(VehAdminLock, AWriterWaitsForTheLockAndGivesUpWithoutWriting) {
    const QByteArray before = "1.3\r\n1.3\r\n2.08\r\n31.0\r\n50.0\r\n2.39\r\n2.7\r\n 0 \r\n";
    admin(before);
    vehadmin_lock::wait_ms() = 300;
    Vehicle_Admin_Edits e;
    e.Costs[0] = "1.9";
    {
        vehadmin_lock::Guard other(Vehicle_Admin_File);
        ASSERT_TRUE(other.locked());
        EXPECT_EQ(VehAdmin().Store_Edits(e), Admin_Write::Locked);
        EXPECT_EQ(admin_bytes(), before);
    }
    EXPECT_EQ(VehAdmin().Store_Edits(e), Admin_Write::Written);
    EXPECT_TRUE(admin_bytes().startsWith("1.9\r\n1.3\r\n"));
}

TEST_F(VehAdminLock, AVanishedFolderIsAFailureNotALock) {
    // The network share went away: nothing can be locked or written there.
    Vehicle_Admin_File = QDir(paths::sub_folder("Temp")).filePath("gone/KRX_vehadmin.cfg");
    Vehicle_Admin_Edits e;
    e.Costs[0] = "1.9";
    EXPECT_EQ(VehAdmin().Store_Edits(e), Admin_Write::Failed);
    EXPECT_FALSE(QFileInfo::exists(Vehicle_Admin_File));
}

}  // namespace
