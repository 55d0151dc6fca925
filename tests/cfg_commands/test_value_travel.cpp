// Values travel between the window and the module exactly, with the simulator as the judge:
// what nobody changed goes back as it was read (metric and US units), the climate key
// dependence ticked in its frame reaches the module with the per-tab upload, and relays
// configured one by one are never overwritten unseen through "ALL".
#include "commands_fixture.h"

#include "config_window/frmConfig_commands.h"
#include "link/clsDULoad.h"
#include "module_sim/param_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QTest>

namespace {

using command_catalogue::Block;

// The module's value of `mnemonic` (slot, sub) as the simulator holds it.
long long module_value(modsim::SimRunner& run, const char* mnemonic, int slot = 0, int sub = 0) {
    long long v = 0;
    run.sim().with_lock([&] {
        v = modsim::param_store(run.sim())->value(*command_catalogue::Find(QString::fromLatin1(mnemonic)), slot, sub);
    });
    return v;
}

// The configuration commands on which two module images differ.
QStringList Differences(const Config_Image& a, const Config_Image& b) {
    QStringList out;
    for (const command_catalogue::Row& row : command_catalogue::Rows()) {
        if (!row.set || !row.get || row.get_text) continue;
        if (row.block == Block::CAL || row.block == Block::HS || row.block == Block::RF) continue;
        for (int slot = 0; slot < row.slot_count; ++slot)
            for (int sub = 0; sub < row.sub_count; ++sub) {
                const long long va = command_catalogue::Module_Value(row, a, slot, sub);
                const long long vb = command_catalogue::Module_Value(row, b, slot, sub);
                if (va != vb) out << QStringLiteral("%1 %2.%3: %4 -> %5").arg(row.set).arg(slot).arg(sub).arg(va).arg(vb);
            }
    }
    return out;
}

// A module image whose temperatures do not sit on whole degrees of either unit.
Config_Image Uneven_Temperatures() {
    Config_Image m = modKestrelOn::Default_Config_Image();
    m.Config.Start.Start_Temperature.TXER = 6;
    m.Config.Start.Start_Temperature.TSER = 6;
    for (Auxiliary_Block* a : {&m.Config.Auxiliary}) {
        a->CLCT = 884;
        a->CLHR = 9;
        a->CLCR = 6;
    }
    return m;
}

class ValueTravel : public CommandsTest, public ::testing::WithParamInterface<EditionKind> {};

}  // namespace

// Download, (units switched to US), whole upload: the module holds what it held.
TEST_P(ValueTravel, WhatNobodyChangedGoesBackAsRead) {
    for (int units : {0, 1}) {
        frmConfig& f = Window(GetParam());
        // Start-up's second idle temperature box (the hot limit).
        if (!f.txtColdTemp.exists(1)) f.Arrange_Idle_Temperature_Controls();
        Module_Holds(Uneven_Temperatures());
        Connect(forms::vbOK);
        ASSERT_NE(Program_State.Connected, vb::False);
        const Config_Image before = DULoad().Download_All().value;
        if (units == 1) f.mnuUnitSystem_Click(1);  // the unit menu: US
        run_.sim().clear_frames();
        answers_.push_msgbox(forms::vbOK);  // message 13: upload
        f.mnuUpload_Click();
        const QStringList sent = command_frames();
        EXPECT_TRUE(sent.contains("TXER6")) << units << ": " << sent.join(" | ").toStdString();
        EXPECT_TRUE(sent.contains("TSER6")) << units;
        const Config_Image after = DULoad().Download_All().value;
        EXPECT_EQ(Differences(before, after), QStringList{}) << "units " << units;
        EXPECT_EQ(module_value(run_, "CLCT"), 884) << units;
        EXPECT_EQ(module_value(run_, "CLHR"), 9) << units;
        EXPECT_EQ(module_value(run_, "CLCR"), 6) << units;
        // An edited box does go: one degree more on the climate's lower temperature.
        FormCtrl1().txtClimTCold->setText(QString::number(FormCtrl1().txtClimTCold->Text().toInt() + 1));
        answers_.push_msgbox(forms::vbOK);
        f.mnuUpload_Click();
        EXPECT_NE(module_value(run_, "CLCT"), 884) << units;
        f.mnuUnitSystem_Click(0);
        f.mnuConnect_Click();
        ASSERT_EQ(Program_State.Connected, vb::False);
        WindowTest::TearDown();
        WindowTest::SetUp();
    }
}

// OUT1 = CLIMATE, "Clé-dépendance" ticked in its frame by the user, "-->MODULE" clicked: the
// module gets the key dependence and the box stays ticked.
TEST_P(ValueTravel, ClimateKeyDependenceGoesWithThePerTabUpload) {
    frmConfig& f = Window(GetParam());
    Config_Image m = modKestrelOn::Default_Config_Image();
    m.Config.Start.STEN = 1;  // the climate function needs the start configuration
    Module_Holds(m);
    Connect(forms::vbOK);
    ASSERT_NE(Program_State.Connected, vb::False);
    f.Show();
    QApplication::setActiveWindow(f.window());
    QCoreApplication::processEvents();
    // The auxiliary tab, by a click on the strip.
    auto* bar = static_cast<QTabBar*>(f.tabConfig->widget());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    ASSERT_EQ(f.tabConfig->SelectedIndex(), 4);
    ASSERT_TRUE(f.fraAuxOutputs->Visible());
    f.cboOUT(0).setListIndex(6);  // CLIMATE, as a pick in the list
    ASSERT_TRUE(f.fraClimate->Visible());
    ASSERT_EQ(f.chkPlusKeyless->Value(), 0);
    QTest::mouseClick(f.chkPlusKeyless->widget(), Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_EQ(f.chkPlusKeyless->Value(), 1);
    run_.sim().clear_frames();
    QTest::mouseClick(f.cmdUpload->widget(), Qt::LeftButton);
    const QStringList sent = command_frames();
    EXPECT_FALSE(sent.filter("CLKL").isEmpty()) << sent.join(" | ").toStdString();
    EXPECT_EQ(module_value(run_, "CLKL", 0), 1) << sent.filter("CL").join(" | ").toStdString();
    EXPECT_EQ(f.chkPlusKeyless->Value(), 1);
    EXPECT_TRUE(f.fraClimate->Visible());
    f.Hide();
}

// Relays configured one by one: the idle tab opens on relay 1 (not on "ALL"); "ALL" chosen and
// looked at changes nothing; an edit made in "ALL" goes into the four relays, as chosen.
TEST_P(ValueTravel, AllNeverOverwritesRelaysUnseen) {
    frmConfig& f = Window(GetParam());
    Config_Image m = modKestrelOn::Default_Config_Image();
    for (int r = 0; r < 4; ++r) m.Config.Idle[r].TIMS = static_cast<int16_t>(100 * (r + 1));
    Module_Holds(m);
    ASSERT_EQ(f.cboDevice->ListIndex(), 4);  // "ALL" before any configuration
    Connect(forms::vbOK);
    ASSERT_NE(Program_State.Connected, vb::False);
    auto relays = [this] {
        std::vector<long long> v;
        for (int r = 0; r < 4; ++r) v.push_back(module_value(run_, "TIMS", r));
        return v;
    };
    const std::vector<long long> own{100, 200, 300, 400};
    ASSERT_EQ(relays(), own);
    EXPECT_EQ(f.cboDevice->ListIndex(), 0);
    EXPECT_EQ(f.txtDIPSW(1).Text().toInt() * 60 + f.txtDIPSW(0).Text().toInt(), 100);
    f.tabConfig->setSelectedIndex(2);
    answers_.msgboxes.clear();
    f.cmdUpload_Click();
    EXPECT_EQ(relays(), own);
    // "ALL" chosen (relay 1's record shown), the list entered again, the tab uploaded: no edit,
    // so every relay keeps its own record.
    f.cboDevice->setListIndex(4);
    f.Show();
    QApplication::setActiveWindow(f.window());
    f.cboDevice->widget()->setFocus(Qt::MouseFocusReason);  // the list's GotFocus stores the page
    QCoreApplication::processEvents();
    f.cmdUpload_Click();
    EXPECT_EQ(relays(), own);
    EXPECT_TRUE(answers_.msgboxes.empty()) << prompts().join(" | ").toStdString();
    // An edit made in "ALL" is for the four relays.
    f.txtDIPSW(0).setText("7");
    f.cmdUpload_Click();
    EXPECT_EQ(relays(), (std::vector<long long>{f.txtDIPSW(1).Text().toInt() * 60 + 7,
                                                f.txtDIPSW(1).Text().toInt() * 60 + 7,
                                                f.txtDIPSW(1).Text().toInt() * 60 + 7,
                                                f.txtDIPSW(1).Text().toInt() * 60 + 7}));
    f.Hide();
}

INSTANTIATE_TEST_SUITE_P(Editions, ValueTravel, ::testing::Values(EditionKind::RF, EditionKind::Standard),
                         [](const auto& info) { return std::string(info.param == EditionKind::RF ? "RF" : "Standard"); });
