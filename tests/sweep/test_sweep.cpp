// The sweep: every menu item and command button of every window of each edition, used as a
// user uses it against the module simulator, and judged by what it does.
#include "sweep/sweep_rows.h"

#include "config/frmPreview.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/frmVehAdmin.h"
#include "link/clsSetupComm.h"
#include "link/frmCommInterface.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "server/frmFTP.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/frmWEBLogin.h"
#include "shell/frmInfo2.h"
#include "shell/frmStatus.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace sweep;

namespace {

const char* name_of(EditionKind kind) {
    switch (kind) {
    case EditionKind::RF: return "RF";
    case EditionKind::Quick: return "Quick";
    case EditionKind::Standard: return "Standard";
    }
    return "?";
}

const Table& table() {
    static Table t = [] {
        Table t;
        rf_display_rows(t);
        config_window_rows(t);
        closing_rows(t);
        return t;
    }();
    return t;
}

// The windows an edition holds (each loaded, as the sweep opens them).
std::vector<forms::Form*> all_windows() {
    return {&frmConfig_(), &frmRFShow_(), &frmAddressProg_(), &frmData_(), &frmVehAdmin_(), &frmChart_(),
            &frmFTP_(), &frmFTPFiles_(), &frmPassword_(), &frmWEBLogin_(), &frmPreview_(), &frmFWLoad_(),
            &frmInput_(), &frmInterface_(), &frmCommInterface_(), &frmStatus_(), &frmInfo2_(), &frmInputBox_()};
}

class Sweep : public ::testing::TestWithParam<EditionKind> {};

}  // namespace

// Every command of every window has its row, and every row names a command that exists: a new
// menu item or button without a declared effect fails here.
TEST_P(Sweep, EveryCommandHasItsExpectedEffect) {
    Program p(GetParam());
    ASSERT_TRUE(p.started());
    QStringList missing;
    std::set<QString> present;
    for (forms::Form* f : all_windows()) {
        f->Load();
        for (forms::Control* c : f->Controls()) {
            const QString name = c->Index() >= 0 ? QString("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
            if (!commands_of(*f).contains(name)) continue;
            present.insert(f->Name() + "." + c->Name());
            if (!covered(table(), GetParam(), f->Name(), *c)) missing << f->Name() + "." + name;
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "commands without an expected effect: " << missing.join(", ").toStdString();
    for (const Row& r : table().rows) {
        if (!(r.editions & edition_bit(GetParam())) || r.control == "tabConfig") continue;
        EXPECT_TRUE(present.count(r.window + "." + r.control)) << "the table names a command that does not exist: " << r.label().toStdString();
    }
}

// The session: each row's command used as a user uses it, in the table's order.
TEST_P(Sweep, EachCommandDoesWhatItSays) {
    Program p(GetParam());
    ASSERT_TRUE(p.started());
    std::vector<const Row*> rows;
    // SWEEP_ROWS (a regular expression) keeps the rows whose label matches, to look at a few.
    const QRegularExpression only(qEnvironmentVariable("SWEEP_ROWS"));
    for (const Row& r : table().rows)
        if ((r.editions & edition_bit(GetParam())) && !r.own_session && only.match(r.label()).hasMatch()) rows.push_back(&r);
    Runner runner(p, rows);
    runner.start();
    EXPECT_TRUE(settle([&] { return runner.finished(); }, 240000)) << "the sweep did not finish";
    // Commands still on the stack (a status loop) end with the link.
    if (runner.acts_running() > 0 && Program_State.Connected != vb::False) SetupComm().Close_Communication();
    EXPECT_TRUE(settle([&] { return runner.acts_running() == 0; }, 10000)) << "a command never returned";
}

// A second way out of the program, each in a session of its own.
TEST_P(Sweep, EachOtherWayOutEndsTheProgram) {
    for (const Row& r : table().rows) {
        if (!(r.editions & edition_bit(GetParam())) || !r.own_session) continue;
        SCOPED_TRACE(r.label().toStdString());
        Program p(GetParam());
        ASSERT_TRUE(p.started());
        Runner runner(p, {&r});
        runner.start();
        EXPECT_TRUE(settle([&] { return runner.finished(); }, 60000)) << "the command did not finish";
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, Sweep, ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) { return std::string(name_of(info.param)); });
