// The idle data window's panes as the user meets them, in every edition: opened, the RF edition
// shows the idle grid and its totals only, and the editions without the RF scan show every pane
// from the start (detail grid, idle mode options, single-total grid, plot and time unit options,
// the chart); ticking "Graphique" shows the chart, and unticking it clears the chart and restores
// the table layout. The box is ticked and unticked with the mouse.
#include "config/program_records.h"
#include "editions/edition.h"
#include "idle_data/clsDataProcess.h"
#include "idle_data/frmData.h"
#include "idle_data/idle_test_util.h"
#include "texts/clsLanguageProcess.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace idletest;

namespace {

// What a user sees of the window: its size and which panes show.
struct Look {
    QSize size;
    QStringList shown;
    bool operator==(const Look& o) const { return size == o.size && shown == o.shown; }
};

void PrintTo(const Look& l, std::ostream* os) {
    *os << l.size.width() << "x" << l.size.height() << " showing " << l.shown.join(", ").toStdString();
}

Look look_of(frmData& w) {
    QCoreApplication::processEvents();
    Look l{w.window()->size(), {}};
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &w.msgIdleData.get(), &w.msgTotalIdle.get(), &w.chkPlotChart.get(), &w.msgShowDetails.get(),
             &w.fraShowDetails.get(), &w.msgIdleOneTotal.get(), &w.fraPlotOptions.get(), &w.chkPlotAll.get(),
             &w.chkPlotOtherPage.get(), &w.fraTimeUnit.get(), &w.chIdleTime.get()})
        if (c->widget()->isVisibleTo(w.window())) l.shown << c->Name();
    return l;
}

void click_box(forms::CheckBox& box) {
    QWidget* b = box.widget();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QCoreApplication::processEvents();
}

class IdleWindowStates : public ::testing::TestWithParam<EditionKind> {
protected:
    void SetUp() override {
        set_edition(GetParam());
        LanguageProcess().LanguageID = 1;
        path_ = data_file("ABCS1.idl");
        put(path_, crlf({record_header(),
                         "S1;2019-04-12 08:30:00;2021-01-15 10:00:00;012:03:04:05;123:04:05:06;010:00:00:00;"
                         "001:02:03:04;234:05:06:07;2.5",
                         "S1;2019-04-12 08:30:00;2021-06-15 10:00:00;112:03:04:05;323:04:05:06;110:00:00:00;"
                         "101:02:03:04;334:05:06:07;2.5"}));
    }
    void TearDown() override {
        if (forms::instance_exists<frmData>() && frmData_().is_loaded()) frmData_().Unload();
        set_edition(EditionKind::RF);
    }
    // The window as the configuration window's "Analyse IDLE" opens it, with a file shown.
    frmData& open() {
        bool reopen = false;
        DataProcess().Open_Idle_Data_Page(reopen);
        EXPECT_EQ(DataProcess().Open_Idle_Data_File(path_, false), 0);
        frmData_().Show();
        return frmData_();
    }
    QString path_;
    forms::ScriptedAnswerer answers_;
};

TEST_P(IdleWindowStates, OpenedWithThePanesOfItsEditionAndTheChartBoxTogglesTheChart) {
    frmData& w = open();
    ASSERT_EQ(w.chkPlotChart->Value(), 0);
    const Look opened = look_of(w);
    const bool every_pane = !edition().RF_Display;
    for (const char* pane : {"msgShowDetails", "fraShowDetails", "msgIdleOneTotal", "fraPlotOptions", "fraTimeUnit",
                             "chIdleTime"})
        EXPECT_EQ(opened.shown.contains(pane), every_pane) << pane;

    click_box(w.chkPlotChart);
    ASSERT_EQ(w.chkPlotChart->Value(), 1);
    const Look ticked = look_of(w);
    EXPECT_TRUE(ticked.shown.contains("chIdleTime"));
    EXPECT_TRUE(ticked.shown.contains("fraTimeUnit"));

    click_box(w.chkPlotChart);
    ASSERT_EQ(w.chkPlotChart->Value(), 0);
    const Look unticked = look_of(w);
    EXPECT_FALSE(unticked.shown.contains("chIdleTime"));
    // Unticked again, the same table layout every time.
    click_box(w.chkPlotChart);
    click_box(w.chkPlotChart);
    EXPECT_EQ(look_of(w), unticked);
    EXPECT_TRUE(answers_.prompts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editions, IdleWindowStates,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& i) {
                             return std::string(i.param == EditionKind::RF      ? "RF"
                                                : i.param == EditionKind::Quick ? "Quick"
                                                                                : "Standard");
                         });

}  // namespace
