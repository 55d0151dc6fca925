#pragma once
// The vehicle administration's files in the test's own program root: the local Temp folder with
// "KRX_vehlist.cfg" and "KRX_vehadmin.cfg", written and read as raw bytes.
#include "config/program_records.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/frmVehAdmin.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "rf/engine/modRFProcess_files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace vehadmin_test {

inline QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

class VehAdminFiles : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(paths::sub_folder("Temp"));
        modRFProcess::Use_Local_Folder_Paths();
    }
    void TearDown() override {
        if (forms::instance_exists<frmVehAdmin>() && frmVehAdmin_().is_loaded()) {
            Program_Closing_Unload();
        }
        Release_VehAdmin();
        forms::release_instance<frmVehAdmin>();
    }
    // Unloads the window without its close saving (as the exit sequence does).
    static void Program_Closing_Unload() {
        Program_State.Closing = vb::True;
        frmVehAdmin_().Unload();
        Program_State.Closing = vb::False;
    }

    void list(const QByteArray& bytes) { write_bytes(Vehicle_List_File, bytes); }
    void admin(const QByteArray& bytes) { write_bytes(Vehicle_Admin_File, bytes); }
    QByteArray admin_bytes() const { return read_bytes(Vehicle_Admin_File); }

    forms::ScriptedAnswerer answers_;
};

}  // namespace vehadmin_test
