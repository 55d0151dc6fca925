#pragma once
// The RF display over the RF engine and the simulator's fleet: the connected module is a PAN
// master, the RF panel's controls exist, the display is loaded with its menus and a grid sized
// for a screen given in twips.
#include "rf_engine/rf_engine_support.h"

#include "editions/edition.h"
#include "platform/textfile.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace rfdisplaytest {

class DisplayTest : public rftest::RFEngineTest {
protected:
    void SetUp() override {
        rftest::RFEngineTest::SetUp();
        if (HasFatalFailure()) return;
        modKestrelOn::Create_Data_Folders();
        Program_Settings.Comm_Port = 1;
        Program_State.Excel_Available = vb::True;
        // 9 columns and 20 rows of cells.
        clsRFShow::Set_Screen_Size_For_Tests(std::make_pair(14950.0, 9820.0));
        frmRFShow& f = frmRFShow_();
        f.Load();
        f.Setup_RFShow_Menu();
        RFShow().RFShow_Form_Init();
    }
    void TearDown() override {
        if (forms::instance_exists<frmInputBox>()) frmInputBox_().Unload();
        if (forms::instance_exists<frmRFShow>()) frmRFShow_().Unload();
        forms::release_instance<frmRFShow>();
        Release_RFShow();
        clsRFShow::Set_Screen_Size_For_Tests(std::nullopt);
        rftest::RFEngineTest::TearDown();
    }

    frmRFShow& rf() { return frmRFShow_(); }
    clsRFShow& page() { return RFShow(); }

    // Puts vehicles on the listed page (as heard) and draws it.
    void list(const QStringList& names, const QVector<uint8_t>& statuses) {
        page().Listed_Page.Names = names;
        page().Listed_Page.Statuses = statuses;
        page().Listed_Page.Count = static_cast<int16_t>(names.size());
        page().Sorting_Menu_Select(page().Sort_Mode);
    }
    // The captions of the visible cells in grid order.
    QStringList grid() {
        QStringList out;
        for (int i = 0; i < page().Listed_Page.Count; ++i)
            if (rf().lblVeh(i).Visible()) out << rf().lblVeh(i).Caption();
        return out;
    }
    // The trace file's lines.
    static QStringList trace() {
        return textfile::read_lines(modErrorLog::Scan_History_Log_Path()).value_or(QStringList());
    }
    // RF commands the simulator received (frames of the master radio).
    QStringList rf_frames() {
        QStringList out;
        for (const QString& f : frames())
            if (f.startsWith("RF")) out << f;
        return out;
    }
    // Wakes every fleet vehicle in range (the master's "RFRW1"), so that they answer.
    void wake_fleet(const QString& any_vehicle) { RFControlsSetup().Wakeing_Up_RF_Device(any_vehicle); }
    int messages_of(int number) {
        int n = 0;
        for (const auto& m : answers_.msgboxes)
            if (m.prompt == testenv::prompt_of(number)) ++n;
        return n;
    }
};

}  // namespace rfdisplaytest
