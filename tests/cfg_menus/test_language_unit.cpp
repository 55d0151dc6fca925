// The language and unit menus: a switch re-captions and re-shows the window without losing an
// edit that was not kept, on any tab, and without shifting any stored temperature.
#include "menus_fixture.h"

#include "config/modKestrelOn_units.h"
#include "config/modValdrinConfig.h"
#include "config_window/frmConfig_menus.h"
#include "platform/forms/dialogs.h"

#include <functional>
#include <ostream>

using namespace menus_test;

namespace {

struct Tab_Edit {
    const char* name;
    int tab;
    std::function<void(frmConfig&)> edit;
};

const Tab_Edit Tab_Edits[] = {
    {"General", 1,
     [](frmConfig& f) {
         f.txtnewNserie->setText("TRK-42");
         FormCtrl1().txtAntvWinterTemp->setText("-7");
         f.chkInpPolar(2).setValue(f.chkInpPolar(2).Value() == 1 ? 0 : 1);
     }},
    {"Idle", 2,
     [](frmConfig& f) {
         f.txtIdleSpeed->setText("1100");
         f.txtColdTemp(0).setText("7");
         f.txtDIPSW(0).setText("13");
         f.chkInpInvert(1).setValue(f.chkInpInvert(1).Value() == 1 ? 0 : 1);
     }},
    {"Start", 3,
     [](frmConfig& f) {
         f.txtStartDelay->setText("17");
         f.txtSTTemperatureMin->setText("-12");
         FormCtrl1().txtHotStartText->setText("33");
         f.chkInvStarterNO->setValue(f.chkInvStarterNO->Value() == 1 ? 0 : 1);
     }},
    {"Auxiliary", 4,
     [](frmConfig&) {
         clsFormCtrl1& c = FormCtrl1();
         c.chkClimUseText->setValue(c.chkClimUseText->Value() == 1 ? 0 : 1);
         FormCtrl1().txtClimTHot->setText("31");
         FormCtrl1().txtClimTMaxMinus->setText("3");
     }},
    {"Multiplex", 5,
     [](frmConfig& f) {
         f.txtResistor->setText("1000");
         f.chkStarterNOActive->setValue(1);
     }},
};

void PrintTo(const Tab_Edit& e, std::ostream* os) { *os << e.name; }

std::string edit_name(const ::testing::TestParamInfo<Tab_Edit>& info) { return info.param.name; }

// A record whose temperatures are not whole degrees in either unit: the counts a re-read of the
// shown degrees would not give back.
Config_Record Odd_Temperatures() {
    Config_Record r = modKestrelOn::Default_Config_Image().Config;
    r.Auxiliary.CLHR = 7;
    r.Auxiliary.CLCR = 11;
    r.Auxiliary.CLHT = 955;
    r.Start.STOH = 931;
    r.Start.CETL = 869;
    r.General.AVWT = 860;
    for (Idle_Block& b : r.Idle) {
        b.TSET = 901;
        b.RIHT = 963;
    }
    return r;
}

// Texts of every temperature box.
QStringList Temperature_Texts(frmConfig& f) {
    clsFormCtrl1& c = FormCtrl1();
    QStringList t;
    for (forms::TextBox* box : {&f.txtColdTemp(0), &f.txtColdTemp(1), c.txtClimTHot, c.txtClimTCold,
                                c.txtClimTMaxMinus, c.txtClimTminPlus, &f.txtSTTemperatureMin.get(),
                                &f.txtSTTemperatureMax.get(), &f.txtTminErr.get(), &f.txtTmaxErr.get(),
                                c.txtHotStartText, c.txtColdStartText, c.txtAntvWinterTemp})
        t << box->Text();
    return t;
}

}  // namespace

class LanguageEdits : public MenusTest, public ::testing::WithParamInterface<Tab_Edit> {};

// An edit of the tab on screen that was not kept survives French -> English -> French, field by
// field; the stored image is not touched (leaving the tab still asks about the edit).
TEST_P(LanguageEdits, EditSurvivesFrenchEnglishFrench) {
    forms::ScriptedAnswerer answers;
    frmConfig& f = Window();
    const Config_Image stored = Current_Config;
    f.tabConfig->setSelectedIndex(GetParam().tab);
    GetParam().edit(f);
    const Config_Record before = CollectProcess().Collect_Configuration();
    ASSERT_FALSE(Differences(before, stored.Config).isEmpty()) << "the edit changes nothing";

    f.mnuLangue(0).press();
    EXPECT_EQ(LanguageProcess().LanguageID, 0);
    EXPECT_TRUE(Differences(CollectProcess().Collect_Configuration(), before).isEmpty());
    f.mnuLangue(1).press();

    const Config_Record after = CollectProcess().Collect_Configuration();
    EXPECT_TRUE(Differences(after, before).isEmpty()) << Differences(after, before).join("\n").toStdString();
    EXPECT_TRUE(Current_Config == stored);
    EXPECT_TRUE(answers.prompts().isEmpty()) << answers.prompts().join("\n").toStdString();
}

// The same edit survives metric -> US -> metric.
TEST_P(LanguageEdits, EditSurvivesUnitChangeAndBack) {
    forms::ScriptedAnswerer answers;
    frmConfig& f = Window();
    f.tabConfig->setSelectedIndex(GetParam().tab);
    GetParam().edit(f);
    const Config_Record before = CollectProcess().Collect_Configuration();
    const QStringList texts = Temperature_Texts(f);

    f.mnuUnitSystem(1).press();
    EXPECT_EQ(Program_Settings.Unit_System, 1);
    f.mnuUnitSystem(0).press();

    const Config_Record after = CollectProcess().Collect_Configuration();
    EXPECT_TRUE(Differences(after, before).isEmpty()) << Differences(after, before).join("\n").toStdString();
    EXPECT_EQ(Temperature_Texts(f), texts);
    EXPECT_TRUE(answers.prompts().isEmpty()) << answers.prompts().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryTab, LanguageEdits, ::testing::ValuesIn(Tab_Edits), edit_name);

using LanguageMenu = MenusTest;

// The language item: setting, tick, captions in the new language; the flag set only meanwhile.
TEST_F(LanguageMenu, SwitchTicksTheItemAndRecaptions) {
    frmConfig& f = Window();
    f.mnuLangue(0).press();
    EXPECT_EQ(Program_Settings.Current_Language, 0);
    EXPECT_TRUE(f.mnuLangue(0).Checked());
    EXPECT_FALSE(f.mnuLangue(1).Checked());
    EXPECT_EQ(f.mnuPriorityMode->Caption(), "Priority mode");
    EXPECT_EQ(Program_State.Language_Changing, vb::False);
    f.mnuLangue(1).press();
    EXPECT_EQ(Program_Settings.Current_Language, 1);
    EXPECT_EQ(f.mnuPriorityMode->Caption(), QString::fromUtf8("Mode priorité"));
}

// The lists are rebuilt in the new language with their selections kept.
TEST_F(LanguageMenu, ListsKeepTheirSelection) {
    frmConfig& f = Window();
    const int out0 = f.cboOUT(0).ListIndex();
    const int device = f.cboDevice->ListIndex();
    f.mnuLangue(0).press();
    EXPECT_EQ(f.cboOUT(0).ListIndex(), out0);
    EXPECT_EQ(f.cboDevice->ListIndex(), device);
    EXPECT_EQ(f.cboDevice->Text(), "RELAY1");
}

using UnitMenu = MenusTest;

// A unit change shows every temperature as its stored count gives it in the new unit, never as a
// re-read of the rounded degrees of the old unit; the way back gives the first texts again.
TEST_F(UnitMenu, ChangeShowsStoredCountsNotRereadDegrees) {
    Current_Config.Config = Odd_Temperatures();
    frmConfig& f = Window();
    const QStringList metric = Temperature_Texts(f);
    // What the stored counts give in US units.
    Program_Settings.Unit_System = 1;
    CollectProcess().Show_Configuration(Current_Config.Config);
    const QStringList us = Temperature_Texts(f);
    Program_Settings.Unit_System = 0;
    CollectProcess().Show_Configuration(Current_Config.Config);
    ASSERT_EQ(Temperature_Texts(f), metric);
    ASSERT_NE(us, metric);

    f.mnuUnitSystem(1).press();
    EXPECT_EQ(Temperature_Texts(f), us);
    const Config_Record& handed = frmConfig_menus::Last_Working_Record();
    EXPECT_EQ(handed.Auxiliary.CLHR, 7);
    EXPECT_EQ(handed.Auxiliary.CLCR, 11);
    EXPECT_EQ(handed.Idle[0].TSET, 901);
    f.mnuUnitSystem(0).press();
    EXPECT_EQ(Temperature_Texts(f), metric);
    f.mnuUnitSystem(1).press();
    f.mnuUnitSystem(1).press();
    EXPECT_EQ(Temperature_Texts(f), us);
}

// Choosing the unit in force re-shows every temperature box (a typed value in its shown form)
// and recomputes the partner defaults.
TEST_F(UnitMenu, UnitInForceReshowsEveryTemperature) {
    frmConfig& f = Window();
    f.txtColdTemp(0).setText("20.6");
    FormCtrl1().txtAntvWinterTemp->setText(" -7");
    Valdrin_Default_Temperatures.Values.fill(-1);
    f.mnuUnitSystem(0).press();
    EXPECT_EQ(f.txtColdTemp(0).Text(), "21");
    EXPECT_EQ(FormCtrl1().txtAntvWinterTemp->Text(), "-7");
    const auto metric = modValdrinConfig::Get_Default_Temperatures();
    EXPECT_EQ(Valdrin_Default_Temperatures.Values, metric.Values);
    EXPECT_NEAR(metric.Values[0], (64 - 32) * 5.0 / 9.0, 1e-4);
    EXPECT_NEAR(metric.Values[3], 6 * 5.0 / 9.0, 1e-4);
    EXPECT_NEAR(metric.Values[6], (14 - 32) * 5.0 / 9.0, 1e-4);
}

struct Unit_Case {
    int item;
    bool metric_ticked;
    float low, high;
    int unit_system;
};

// Pinned values of the unit item: ticks and limits.
TEST_F(UnitMenu, TicksAndLimits) {
    const Unit_Case cases[] = {{1, false, 4, 134, 1}, {0, true, 2, 57, 0}};
    frmConfig& f = Window();
    for (const Unit_Case& c : cases) {
        f.mnuUnitSystem(c.item).press();
        EXPECT_EQ(f.mnuUnitSystem(0).Checked(), c.metric_ticked);
        EXPECT_EQ(f.mnuUnitSystem(1).Checked(), !c.metric_ticked);
        EXPECT_EQ(Temperature_Unit_Limits[0], c.low);
        EXPECT_EQ(Temperature_Unit_Limits[1], c.high);
        EXPECT_EQ(Program_Settings.Unit_System, c.unit_system);
        EXPECT_EQ(Program_State.Unit_Changing, vb::False);
    }
}

TEST_F(UnitMenu, NothingDuringStartup) {
    frmConfig& f = Window();
    Program_State.Initialising = vb::True;
    f.mnuUnitSystem(1).press();
    Program_State.Initialising = vb::False;
    EXPECT_EQ(Program_Settings.Unit_System, 0);
    EXPECT_TRUE(f.mnuUnitSystem(0).Checked());
}

// In US units the start window's derived fields and every count survive a language switch too.
TEST_F(UnitMenu, LanguageSwitchInUSUnitsKeepsTheImage) {
    Current_Config.Config = Odd_Temperatures();
    frmConfig& f = Window();
    f.mnuUnitSystem(1).press();
    const Config_Record before = CollectProcess().Collect_Configuration();
    f.mnuLangue(0).press();
    f.mnuLangue(1).press();
    const Config_Record after = CollectProcess().Collect_Configuration();
    EXPECT_TRUE(Differences(after, before).isEmpty()) << Differences(after, before).join("\n").toStdString();
}

// The texts the menus compare with are the texts the show routines write.
TEST_F(UnitMenu, CountTextsAreTheShownTexts) {
    frmConfig& f = Window();
    forms::TextBox& box = f.txtColdTemp(0);
    for (int unit : {0, 1}) {
        Program_Settings.Unit_System = static_cast<uint8_t>(unit);
        for (int count = 700; count <= 1100; count += 7) {
            for (uint8_t sensor : {0, 1}) {
                CollectProcess().Show_Temperature_Count(box, sensor, static_cast<int16_t>(count));
                ASSERT_EQ(frmConfig_menus::Temperature_Count_Text(static_cast<int16_t>(count), sensor), box.Text());
            }
        }
        for (int h = 0; h < 40; ++h) {
            CollectProcess().Show_Hysteresis_Count(box, static_cast<uint8_t>(h));
            ASSERT_EQ(frmConfig_menus::Hysteresis_Count_Text(static_cast<uint8_t>(h)), box.Text());
        }
    }
}

// An edit in the option frame open on the outputs tab is kept by the switch (the frame itself is
// closed by the re-show; its settings stay with its output).
TEST_F(LanguageMenu, OptionFrameEditSurvives) {
    forms::ScriptedAnswerer answers;
    Current_Config.Config.Auxiliary.ALOM = 1;  // output 1: alarm
    frmConfig& f = Window();
    ASSERT_EQ(f.cboOUT(0).ListIndex(), 4);
    f.tabConfig->setSelectedIndex(4);
    clscFormProcess& p = cFormProcess();
    p.Number_Alarm_Frame_Caption(0);
    p.Alarm_Frame_Output = 0;
    CollectProcess().set_Alarm_Data_Input(0, 4);
    f.fraAlarm->setVisible(true);
    f.txtAlarmPeriod->setText("9");
    const Config_Record before = CollectProcess().Collect_Configuration();
    ASSERT_EQ(CollectProcess().Alarm_Store[0].ALPE, 9);

    f.mnuLangue(0).press();
    f.mnuLangue(1).press();

    EXPECT_EQ(CollectProcess().Alarm_Store[0].ALPE, 9);
    const Config_Record after = CollectProcess().Collect_Configuration();
    EXPECT_TRUE(Differences(after, before).isEmpty()) << Differences(after, before).join("\n").toStdString();
    EXPECT_TRUE(answers.prompts().isEmpty()) << answers.prompts().join("\n").toStdString();
}
