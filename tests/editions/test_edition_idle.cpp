// The idle data window of the editions without the RF display, against the module simulator:
// every pane from the start, no offer to convert a table file, the installation row of a
// class-1 module's first reading, and a new file's format by the module's version class.
#include "editions_support.h"

#include "config/program_records.h"
#include "config_window/frmConfig_menus.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "module_sim/param_store.h"
#include "config/rf_globals.h"
#include "shell/modKestrelOn_commands.h"
#include "support/connected_module.h"
#include "texts/clsLanguageProcess.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace editions_test;

namespace {

class EditionIdleTest : public testenv::ConnectedModuleTest {
protected:
    void SetUp() override {
        ConnectedModuleTest::SetUp();
        if (HasFatalFailure()) return;
        LanguageProcess().LanguageID = 0;
        Set_Up_Vehicle_V100();
        set_counters();
        modKestrelOn::Enable_Commands(vb::True);
    }
    // NORMAL 1 h, TOTAL 2 h, ... (a table file's reading resets them).
    void set_counters() {
        sim().with_lock([&] {
            for (int k = 0; k < 5; ++k) modsim::param_store(sim())->set_counter(k, 3600u * (k + 1));
            return 0;
        });
    }
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        ConnectedModuleTest::TearDown();
        set_edition(EditionKind::RF);
    }
    QString module_file() { return QDir(Data_Folder).filePath("ABCV100.idl"); }
    QStringList file_lines() {
        QFile f(module_file());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    QStringList resets() { return frames().filter(QRegularExpression("^EIDL[1-5]$")); }
};

}  // namespace

TEST_F(EditionIdleTest, FirstReadingByVersionClass) {
    struct Case {
        EditionKind kind;
        const char* hver;
        bool installation_row;
        bool table_file;  // else the ";" format
    };
    const Case cases[] = {
        {EditionKind::Quick, "2450", true, true},      {EditionKind::Quick, "2550", false, false},
        {EditionKind::Standard, "24200", true, true},  {EditionKind::Standard, "24106", false, true},
        {EditionKind::RF, "2450", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Edition_Name(c.kind)) + " " + c.hver);
        set_edition(c.kind);
        QFile::remove(module_file());
        set_counters();
        sim().set_reply("HVER?", QByteArray(c.hver) + "\r");
        Analyse_Idle_Menu_Click();
        frmData& w = frmData_();
        // Every pane from the start, except in the RF edition.
        for (forms::Control* pane : std::initializer_list<forms::Control*>{
                 &w.msgShowDetails.get(), &w.fraShowDetails.get(), &w.msgIdleOneTotal.get(), &w.fraPlotOptions.get(),
                 &w.chkPlotAll.get(), &w.fraTimeUnit.get(), &w.chIdleTime.get()})
            EXPECT_EQ(pane->Visible(), c.kind != EditionKind::RF) << pane->Name().toStdString();
        sim().clear_frames();
        ASSERT_EQ(DataProcess().Idle_Data_Acquisition(), 0);

        const int reading_row = c.installation_row ? 2 : 1;
        EXPECT_EQ(DataProcess().Next_Free_Row, reading_row + 1);
        if (c.installation_row) {
            EXPECT_EQ(w.msgIdleData->TextMatrix(1, 0), "V100");
            EXPECT_EQ(w.msgIdleData->TextMatrix(1, 1), "2010-01-01 12:30:00");
            for (int col = 2; col <= 6; ++col) EXPECT_EQ(w.msgIdleData->TextMatrix(1, col), "000:00:00:00");
        }
        EXPECT_EQ(w.msgIdleData->TextMatrix(reading_row, 2), "000:01:00:00");

        const QStringList lines = file_lines();
        ASSERT_EQ(lines.size(), 1 + reading_row) << lines.join(" | ").toStdString();
        EXPECT_EQ(lines[1].contains(';'), !c.table_file) << lines[1].toStdString();
        if (c.installation_row) {
            EXPECT_TRUE(lines[1].contains("2010-01-01 12:30:00")) << lines[1].toStdString();
        }
        // A table file starts the next period from zero; a ";" file keeps the counters.
        EXPECT_EQ(resets().size(), c.table_file ? 5 : 0) << frames().join(" | ").toStdString();
        w.Unload();
    }
}

// A table file is shown as it is: no conversion offer (message 116), nothing reset.
TEST_F(EditionIdleTest, TableFileOpensWithoutConversionOffer) {
    for (EditionKind kind : {EditionKind::Quick, EditionKind::Standard}) {
        SCOPED_TRACE(Edition_Name(kind));
        set_edition(kind);
        sim().set_reply("HVER?", "2450\r");
        QFile::remove(module_file());
        Analyse_Idle_Menu_Click();
        ASSERT_EQ(DataProcess().Idle_Data_Acquisition(), 0);
        frmData_().Unload();
        const QStringList before = file_lines();
        sim().clear_frames();
        const size_t boxes = answers_.msgboxes.size();
        Analyse_Idle_Menu_Click();
        EXPECT_EQ(answers_.msgboxes.size(), boxes);
        EXPECT_EQ(DataProcess().Next_Free_Row, 3);
        EXPECT_TRUE(resets().isEmpty());
        EXPECT_EQ(file_lines(), before);
        frmData_().Unload();
    }
}
