// The text tables against the windows they caption, the cases their texts pin down, and a
// language round trip over every loaded window.
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "config_window/frmConfig_captions.h"
#include "config_window/clscFormProcess_rules.h"
#include "editions/edition.h"
#include "idle_data/clsProcessNewExcel_texts.h"
#include "idle_data/frmVehAdmin.h"
#include "idle_data/vehadmin_texts.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"
#include "config_window/rf_panel.h"
#include "rf/display/frmRFShow.h"
#include "server/server_texts.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_tables.h"
#include "texts_fixture.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using forms::ComboBox;

// Expected texts with accents or a degree sign must be decoded as UTF-8 before they are compared
// with a caption.
QString u(const char* s) { return QString::fromUtf8(s); }

// Gives the number of the raised VbError, or 0 when the call returns normally. Other exception
// types pass through and fail the test.
long error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}

// Returns the entries in list order, so one comparison with a string list checks their number,
// order and wording together. An empty list gives an empty result.
QStringList items_of(const ComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i) out << c.List(i);
    return out;
}

// Each test starts in the RF edition with the configuration and RF display windows loaded and
// French applied. Tests change shared state such as units, connection and view, and those that do
// so set it back themselves, since TearDown restores only the windows and the edition.
class TextTables : public ::testing::Test {
protected:
    // The order matters. The RF windows take their texts only in the RF edition, so the edition is
    // set first, and the language is selected last so that it captions windows that are already
    // loaded.
    void SetUp() override {
        set_edition(EditionKind::RF);
        Set_Up_Config_Window();
        frmRFShow_().Load();
        frmRFShow_().Setup_RFShow_Menu();
        LanguageProcess().Select_Language(1);  // start-up applies French first
    }
    void TearDown() override {
        // Windows that a test opened are unloaded first. The loop passes over the two that the
        // fixture set up, so the configuration window is still there while the others close.
        for (forms::Form* f : forms::Forms())
            if (f->Name() != "frmConfig" && f->Name() != "frmRFShow") f->Unload();
        Tear_Down_Config_Window();
        set_edition(EditionKind::RF);
    }
    // Asks the accessor on each use, so no reference is held from one window set-up to the next.
    frmConfig& w() { return frmConfig_(); }
    // A message a window rule raises is answered with its default button (no modal box).
    forms::ScriptedAnswerer default_answers;
};

// Catches drift between the windows and the tables: every target of a table is a control of
// the window it is applied to.
TEST_F(TextTables, EveryTargetExistsOnItsWindow) {
    // The fixture loads only two windows. The other three are loaded here so that their controls
    // can be looked up.
    frmInput_().Load();
    frmFWLoad_().Load();
    frmInterface_().Load();
    // Unit tables have a row type of their own, so they need a second vector; a window without any
    // gets an empty one.
    struct Window_Tables {
        forms::Form* window;
        std::vector<texts::Table> tables;
        std::vector<texts::Unit_Table> unit_tables;
    };
    using namespace texts;
    // The lists are kept by hand: a new table has to be added here, under the window it captions,
    // or its targets go unchecked.
    const Window_Tables cases[] = {
        {&w(),
         {Config_Antitheft, Config_Antitheft_Runtime, Config_Info_Outputs, Config_App_Mode, Config_Tabs,
          Config_Inputs, Config_Inputs_After, Config_Idle_After_Door, Config_Aux_Options, Config_Climate,
          Config_Aux_Heading, Config_Start, Config_Readings, Config_Idle_Counter, Config_Idle_Tooltips, Config_Menus,
          Autonomous_Alarm, Runtime_Before_Brake, Runtime_After_Brake, Aux_Output_Labels, Winter_Antitheft},
         {Temperature_Config, Temperature_Runtime}},
        {&frmInput_(), {Calibration_Window}, {Temperature_Calibration}},
        {&frmFWLoad_(), {Firmware_Window}, {}},
        {&frmRFShow_(), {RF_Display, RF_Display_Status_Scan, RF_Display_Status_View}, {}},
    };
    // A control the windows do not have yet: the manual interface window's communication
    // frame. Its texts wait in the table.
    const QStringList missing = {"frmInterface fraHdwControl"};
    // The lookup must fail for a target in the missing list and succeed for the rest. Once
    // fraHdwControl is added to the manual interface window, this check fails until its entry is
    // taken out of the list.
    auto check = [&](forms::Form& f, const char* target) {
        const QString key = f.Name() + " " + QLatin1String(target);
        EXPECT_EQ(target_exists(f, target), !missing.contains(key)) << key.toStdString();
    };
    for (const Window_Tables& c : cases) {
        for (const Table& t : c.tables)
            for (const Text_Row& r : t) check(*c.window, r.target);
        for (const Unit_Table& t : c.unit_tables)
            for (const Unit_Row& r : t) check(*c.window, r.target);
    }
    // The interface window has a single table and is checked directly. Its keys begin with
    // frmInterface, so this is where the entry in the missing list applies.
    for (const Text_Row& r : Interface_Window) check(frmInterface_(), r.target);
}

// The position of an entry is its code, so a missing or swapped entry would change the meaning of
// a stored selection. Codes run from 0 to 22, with the none entry last.
TEST_F(TextTables, OutputFunctionListsHoldTwentyThreeEntriesInCodeOrder) {
    struct Expect {
        vb::Byte language;
        const char *first, *code18, *code20, *none;
    } const cases[] = {
        {1, "RELAIS1", "RÉEL_IGNITION", "DODGE STOP", "AUCUN"},
        {0, "RELAY1", "REAL IGNTIION", "DODGE STOP", "NONE"},
    };
    for (const Expect& e : cases) {
        LanguageProcess().Select_Language(e.language);
        for (int n = 0; n < 4; ++n) {
            ComboBox& c = w().cboOUT(n);
            // The count is asserted before entries are read, so a short list stops the test rather
            // than being indexed past its end.
            ASSERT_EQ(c.ListCount(), 23) << n;
            EXPECT_EQ(c.List(0), u(e.first));
            EXPECT_EQ(c.List(18), u(e.code18));
            EXPECT_EQ(c.List(20), u(e.code20));
            EXPECT_EQ(c.List(22), u(e.none));
            // Refilling the list must also leave a selection: with nothing else chosen it rests on
            // 22, the none entry.
            EXPECT_EQ(c.ListIndex(), 22);
        }
        // The extended lists of the first two outputs: ten entries, the none entry selected.
        for (int n = 0; n < 2; ++n) {
            ASSERT_EQ(w().cboExtOUT(n).ListCount(), 10);
            // The extended list writes this entry with an underscore, whereas code 20 of the main
            // list has a space. The texts are compared exactly, so the two cannot share one
            // string.
            EXPECT_EQ(w().cboExtOUT(n).List(7), "DODGE_STOP");
            EXPECT_EQ(w().cboExtOUT(n).List(9), u(e.none));
            EXPECT_EQ(w().cboExtOUT(n).ListIndex(), 9);
        }
    }
}

TEST_F(TextTables, MenusTitleQuirksAndAccessKeys) {
    struct Expect {
        vb::Byte language;
        const char *language_menu, *metric, *file_new, *title;
    } const cases[] = {
        {1, "Language", "Métrique", "&Nouveau", "-Programmation des paramètres"},
        {0, "Langue", "Métrique", "&New", "-Programming parameters"},
    };
    for (const Expect& e : cases) {
        LanguageProcess().Select_Language(e.language);
        // The language menu is named in the opposite language: "Language" while French is active
        // and "Langue" while English is.
        EXPECT_EQ(w().mnuLanguageSelect->Caption(), u(e.language_menu));
        // The metric item keeps its French name in English too, so both rows expect "Métrique".
        EXPECT_EQ(w().mnuUnitSystem(0).Caption(), u(e.metric));
        // The ampersand marks the access key and is part of the caption, so a translation has to
        // carry its own.
        EXPECT_EQ(w().mnuFileNew->Caption(), u(e.file_new));
        // The table's text starts with the dash, and the edition supplies the product word in
        // front of it.
        EXPECT_EQ(w().Caption(), edition().Product_Caption_Word + u(e.title));
        EXPECT_EQ(w().mnuLangue(e.language).Checked(), true);
        // With two languages numbered 0 and 1, 1 - language is the index of the other item, which
        // must have lost its tick.
        EXPECT_EQ(w().mnuLangue(1 - e.language).Checked(), false);
    }
    // Items the texts leave alone keep the window's captions.
    const QString settings = w().mnuSettings->Caption();
    // English is already active after the loop, so this is a repeated selection, and the settings
    // caption must come through it unchanged.
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(w().mnuSettings->Caption(), settings);
}

// The command names what a click will do and the panel names the present state, so they use
// opposite words: while connected, the menu reads "Déconnecter" and the panel "Connecté".
TEST_F(TextTables, ConnectCaptionAndPanelByStateInBothLanguages) {
    struct Expect {
        vb::Integer connected;
        vb::Byte language;
        const char *command, *panel;
    } const cases[] = {
        {1, 1, "Déconnecter", "Connecté"},
        {0, 1, "Connecter", "Déconnecté"},
        {1, 0, "Disconnect", "Connected"},
        {0, 0, "Connect", "Disconnected"},
    };
    for (const Expect& e : cases) {
        // Only the state variable is set; the language switch then reads it and captions both
        // windows from it.
        Program_State.Connected = e.connected;
        LanguageProcess().Select_Language(e.language);
        EXPECT_EQ(w().mnuConnect->Caption(), u(e.command)) << e.connected << int(e.language);
        EXPECT_EQ(w().staKrx->Panels(1).Text(), u(e.panel));
        EXPECT_EQ(frmRFShow_().mnuRFShow(1).Caption(), u(e.command));
        EXPECT_EQ(frmRFShow_().staRFShow(1).Panels(7).Text(), u(e.panel));
    }
    // The connection state outlives the fixture, so it is returned to disconnected for the next
    // test.
    Program_State.Connected = 0;
}

// Unit_System 1 is US; any other value counts as metric.
TEST_F(TextTables, UnitTitlesFourWays) {
    struct Expect {
        vb::Byte language;
        uint8_t units;
        const char *price, *consumption, *saving, *wear, *temperature;
    } const cases[] = {
        {0, 1, "$/G", "G/H", "US$", "mile(s)", "Outside Temperature (°F )"},
        {0, 0, "$/L", "L/H", "$", "KM(s)", "Outside Temperature (°C )"},
        {0, 7, "$/L", "L/H", "$", "KM(s)", "Outside Temperature (°C )"},
        {1, 1, "$/G", "G/H", "US$", "mile(s)", "Température extérieure ( °F )"},
        {1, 2, "$/L", "L/H", "$", "km(s)", "Température extérieure ( °C )"},
    };
    for (const Expect& e : cases) {
        Program_Settings.Unit_System = e.units;
        LanguageProcess().Select_Language(e.language);
        // The texts are fetched again after each switch, since they depend on both the language
        // and the unit system.
        const Report_Title_Texts reports = Current_Report_Texts();
        // Entry 0 is an empty placeholder, so the useful entries start at 1. For US units in
        // English the full list is "", "$/G", "G/H", "US$", and mid(1) leaves the three that are
        // compared.
        EXPECT_EQ(reports.Report_Fuel_Units.mid(1), QStringList({u(e.price), u(e.consumption), u(e.saving)}))
            << int(e.language) << " " << int(e.units);
        EXPECT_EQ(reports.Report_Fuel_Unit_Names[0], "");
        // The distance unit differs by language as well as by system: metric gives "KM(s)" in
        // English but "km(s)" in French.
        EXPECT_EQ(reports.Report_Wear_Units[3], u(e.wear));
        EXPECT_EQ(w().fraTempC->Caption(), u(e.temperature));
    }
    // The calibration window loaded later shows the unit of the unit system too.
    Program_Settings.Unit_System = 1;
    // French is still selected from the last row, so loading has to combine the French title with
    // the US degree unit without another switch.
    frmInput_().Load();
    EXPECT_EQ(frmInput_().lblTemperSelect(1).Caption(), u("Température INT. (°F)"));
    frmInput_().Unload();
    // A unit change alone refreshes the unit texts.
    Program_Settings.Unit_System = 1;
    // The last language switch ran with units 2, which made the saving unit "$". Only this call
    // follows the change to 1, so "US$" below proves that it refreshes the texts without a switch.
    LanguageProcess().Update_Measuring_Units();
    EXPECT_EQ(Current_Report_Texts().Report_Fuel_Units[3], "US$");
    EXPECT_EQ(FormCtrl1().lblStartWithText->Caption(), u("Avec T. ext (°F)"));
    // The unit system is a shared setting, and later tests expect litres and °C unless they set it
    // themselves.
    Program_Settings.Unit_System = 0;
}

TEST_F(TextTables, IndexedGettersRaiseOutsideTheirLists) {
    clsLanguageProcess& lp = LanguageProcess();
    struct Getter {
        const char* name;
        // Wrapping each method in the same signature lets one loop probe them all. The number
        // beside it is the highest valid index, not the count.
        std::function<QString(vb::Byte)> get;
        vb::Byte last;
    } const getters[] = {
        {"Server_Connection_Message", [&](vb::Byte i) { return lp.Server_Connection_Message(i); }, 4},
        {"RF_Scan_Status_Message", [&](vb::Byte i) { return lp.RF_Scan_Status_Message(i); }, 4},
        {"Charging_Mode_Info", [&](vb::Byte i) { return lp.Charging_Mode_Info(i); }, 3},
        {"FTP_Login_Command", [&](vb::Byte i) { return lp.FTP_Login_Command(i); }, 1},
        {"KRX_Port_Info", [&](vb::Byte i) { return lp.KRX_Port_Info(i); }, 1},
    };
    for (const Getter& g : getters) {
        // Each getter is probed at its last index, one past it and at 255. For FTP_Login_Command
        // that means 1 returns normally, while 2 and 255 raise error 9.
        EXPECT_EQ(error_of([&] { g.get(g.last); }), 0) << g.name;
        // Adding 1 promotes the byte to int, so the sum is cast back to the parameter type.
        EXPECT_EQ(error_of([&] { g.get(vb::Byte(g.last + 1)); }), 9) << g.name;
        EXPECT_EQ(error_of([&] { g.get(255); }), 9) << g.name;
    }
    lp.Select_Language(0);
    EXPECT_EQ(lp.RF_Scan_Status_Message(3), "Uploading");
    EXPECT_EQ(server_texts::PWD_Form_Caption(2), "Internet access");
    EXPECT_EQ(lp.FTP_Login_Command(1), "Logout");
}

TEST_F(TextTables, InternetStateTextsAndRfDisplay) {
    for (vb::Byte language : {1, 0}) {
        LanguageProcess().Select_Language(language);
        // These two texts are the same in both languages, and only the second has a space before
        // its colon.
        EXPECT_EQ(LanguageProcess().NetConnected, "Internet: On");
        EXPECT_EQ(LanguageProcess().NetDisconnected, "Internet : Off");
    }
    // English tray menu: the third item has no access key.
    EXPECT_EQ(frmRFShow_().mnuSysAction(2).Caption(), "Startup");
    // The visualisation panel follows the monitor timer.
    frmRFShow_().tmrVehMonitor->setEnabled(true);
    // The panel text is worked out during the language switch from whether the timer is enabled,
    // so a switch has to follow the timer change before the panel is read.
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(frmRFShow_().staRFShow(3).Panels(5).Text(), "Activated");
    frmRFShow_().tmrVehMonitor->setEnabled(false);
    LanguageProcess().Select_Language(1);
    EXPECT_EQ(frmRFShow_().staRFShow(3).Panels(5).Text(), u("Désactivé"));
    // The RF panel's idle-time names: the window's counter names, then the vehicle.
    QStringList idle_names;
    // The RF panel has six idle names: the first five repeat the window's counters, and the sixth
    // is the vehicle title.
    for (int i = 0; i < 6; ++i) idle_names << RFPanel::Controls().lblRFIdleName[static_cast<size_t>(i)]->Caption();
    EXPECT_EQ(idle_names, QStringList({"Normal", "Total", u("Après délai"), u("Arrêt"), "En marche", u("VÉHICULE")}));
}

// The vehicle administration window takes its texts, unit captions included, from the switch.
TEST_F(TextTables, VehicleAdministrationFollowsLanguageAndUnits) {
    frmVehAdmin& admin = frmVehAdmin_();
    admin.Load();
    LanguageProcess().Select_Language(0);  // loaded, grid not laid out yet: the rest is captioned
    EXPECT_EQ(admin.fraConsomm->Caption(), "Fuel consumpt. (l/h)");
    // The grid is given a size by hand so that the next switch has a header row to fill; reading
    // cell (0, 2) below needs at least three columns.
    admin.msgVehList->setRows(2);
    admin.msgVehList->setCols(5);
    Program_Settings.Unit_System = 1;
    // The language is unchanged and only the units differ, so the fuel caption moves from l/h to
    // gal/h through the repeated selection.
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(admin.mnuQuit->Caption(), "Quit");
    EXPECT_EQ(admin.msgVehList->TextMatrix(0, 2), "GAS");
    EXPECT_EQ(admin.fraConsomm->Caption(), "Fuel consumpt. (gal/h)");
    EXPECT_EQ(vehadmin_texts::VehList_ColTitle(LanguageProcess().LanguageID), "Fuel consumption");
    Program_Settings.Unit_System = 0;
    LanguageProcess().Select_Language(1);
    EXPECT_EQ(admin.mnuQuit->Caption(), "Quitter");
    EXPECT_EQ(admin.fraConsomm->Caption(), "Consomm.-carburant (l/h)");
    admin.Unload();
}

// The RF windows take their texts only in the RF edition.
TEST_F(TextTables, RfStepsOnlyInTheRfEdition) {
    set_edition(EditionKind::Quick);
    LanguageProcess().Select_Language(0);
    // "Trier" is left over from the French selection in SetUp. The switch made under the Quick
    // edition passes the RF display by, while the configuration window's menu on the next line
    // does turn English.
    EXPECT_EQ(frmRFShow_().mnuSorting->Caption(), "Trier");
    EXPECT_EQ(w().mnuFile->Caption(), "File");
    set_edition(EditionKind::RF);
    // English is already the selected language, yet the RF display has still to be captioned. A
    // shortcut that skipped the current language would leave it in French.
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(frmRFShow_().mnuSorting->Caption(), "Sort");
}

// Controls that a class keeps to itself are captioned through that class's routines: the timer
// options and keyless option boxes of the control factory, the RF panel's idle row titles.
TEST_F(TextTables, PrivateControlsCaptionedThroughTheirOwners) {
    clsFormCtrl1& c = FormCtrl1();
    struct Case {
        int language;
        QStringList timer, keyless;
        QString vehicle;
    };
    for (const Case& k : {Case{0, {"Ignition", "Engine off"}, {"Selection", "Anti-theft"}, "VEHICLE"},
                          Case{1, {"Ignition", u("Moteur-Arrêt")}, {u("Sélection"), "Antivol"}, u("VÉHICULE")}}) {
        LanguageProcess().Select_Language(static_cast<uint8_t>(k.language));
        for (int i = 0; i < 2; ++i) {
            // The timer options are looked up by their built names, optTMRDelay0 and optTMRDelay1.
            // The null check stops the test before the pointer is used if a name changes.
            forms::Control* timer = w().find_control(QStringLiteral("optTMRDelay%1").arg(i));
            ASSERT_NE(timer, nullptr);
            EXPECT_EQ(timer->Caption(), k.timer[i]) << k.language;
            EXPECT_EQ(c.KeylesOption_Caption(i), k.keyless[i]) << k.language;
        }
        const RFPanel::Panel_Controls& panel = RFPanel::Controls();
        // The first five rows are compared with the configuration window's own labels rather than
        // with fixed words, so the two windows must agree whatever the wording. Row 5 has no such
        // counterpart and is checked against its own text.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(panel.lblRFIdleName[static_cast<size_t>(i)]->Caption(), w().lblIdleTotalTime(i).Caption())
                << k.language << " " << i;
        EXPECT_EQ(panel.lblRFIdleName[5]->Caption(), k.vehicle);
    }
}

// A language switch by itself (not through the language menu) gives the first view item the name
// of the view it switches to, never the design text.
TEST_F(TextTables, BareLanguageSwitchNamesTheOtherView) {
    struct Case {
        int language;
        bool compact;
        QString caption;
    };
    // The expected caption is the opposite of the current view: with Compact_View off the item
    // offers the compact view, and with it on the full one.
    for (const Case& c : {Case{0, false, "Compact"}, Case{1, false, "Compacte"}, Case{0, true, "Full"},
                          Case{1, true, "Complet"}}) {
        Program_State.Compact_View = vb::B(c.compact);
        LanguageProcess().Select_Language(static_cast<uint8_t>(c.language));
        EXPECT_EQ(w().mnuViewMode(0).Caption(), c.caption) << c.language << " " << c.compact;
    }
    // The view setting is shared state, so it is put back to the full view for later tests.
    Program_State.Compact_View = vb::False;
}

TEST_F(TextTables, RelaySelectorKeepsItsRelayAndEndsOnAllWithNothingSelected) {
    ComboBox& relays = w().cboDevice;
    // Translating the list replaces its entries, which must not lose the chosen relay: index 2
    // stays selected and its text becomes "RELAY3".
    relays.setListIndex(2);
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(relays.ListIndex(), 2);
    EXPECT_EQ(relays.List(2), "RELAY3");
    // -1 means that nothing is selected. The switch then settles on index 4, the entry for all
    // relays, and the same is tried in the other direction below.
    relays.setListIndex(-1);
    LanguageProcess().Select_Language(1);
    EXPECT_EQ(relays.ListIndex(), 4);
    EXPECT_EQ(relays.List(4), "TOUS");
    relays.setListIndex(-1);
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(relays.ListIndex(), 4);
    EXPECT_EQ(relays.List(4), "ALL");
}

// French uses two forms for the none entry, "AUCUN" for inputs and "AUCUNE" for gears and outputs,
// while English has "NONE" for both. The two expected columns keep the lists from sharing one
// text.
TEST_F(TextTables, InputGearStartAndBrakeLists) {
    struct Expect {
        vb::Byte language;
        const char *input_none, *gear_none, *neutral, *pulse;
    } const cases[] = {
        {1, "AUCUN", "AUCUNE", "NEUTRE", "IMPULSION"},
        {0, "NONE", "NONE", "NEUTRAL", "PULSE"},
    };
    for (const Expect& e : cases) {
        // Entry 1 is chosen before the switch so that its survival can be checked; the input lists
        // below are expected on their none entry.
        w().cboBAT2Channel->setListIndex(1);
        LanguageProcess().Select_Language(e.language);
        for (const char* name : {"cboAntivolInput", "cboPulse", "cboIdleInput", "cboStartInput", "cboBRAKEInput"}) {
            auto& c = w().ctl<ComboBox>(name);
            // Eight inputs and the none entry make nine, so none sits at index 8.
            EXPECT_EQ(c.ListCount(), 9) << name;
            EXPECT_EQ(c.ListIndex(), 8) << name;
            EXPECT_EQ(c.List(8), u(e.input_none)) << name;
        }
        ComboBox& port2 = w().cboStartPort2;
        EXPECT_EQ(items_of(port2), QStringList({"INP0", "INP1", "INP2", "INP3", "INP4", "INP5", "INP6", "INP7",
                                                "PARK", u(e.neutral), u(e.input_none)}));
        // This list adds PARK and neutral after the eight inputs, which moves none to index 10.
        EXPECT_EQ(port2.ListIndex(), 10);
        // The gear list keeps its entry.
        EXPECT_EQ(w().cboBAT2Channel->ListIndex(), 1);
        EXPECT_EQ(w().cboBAT2Channel->List(2), u(e.gear_none));
        EXPECT_EQ(items_of(*FormCtrl1().cboBRAKEOutput), QStringList({u(e.gear_none), u(e.pulse)}));
        // The brake output list starts with its none entry, so no output is index 0 here, not the
        // last index as in the input lists.
        EXPECT_EQ(FormCtrl1().cboBRAKEOutput->ListIndex(), 0);
        EXPECT_EQ(w().cboStartOutput->List(4), u(e.gear_none));
    }
}

TEST_F(TextTables, ClimateModeNamesFollowKeyDependence) {
    LanguageProcess().Select_Language(0);
    // With true, modes 0 and 2 gain the suffix "Key On"; the keyless modes 1 and 3 read the same
    // either way.
    cfg_rules::Load_Climate_Mode_Name(true);
    QStringList captions;
    for (int i = 0; i < 4; ++i) captions << w().chkClimMode(i).Caption();
    EXPECT_EQ(captions, QStringList({"Cold - Key On", "Cold - Keyless", "Hot - Key On", "Hot - Keyless"}));
    // Only the flag changes here, with no language switch, so the routine must rename the boxes by
    // itself.
    cfg_rules::Load_Climate_Mode_Name(false);
    captions.clear();
    for (int i = 0; i < 4; ++i) captions << w().chkClimMode(i).Caption();
    EXPECT_EQ(captions, QStringList({"Cold", "Cold - Keyless", "Hot", "Hot - Keyless"}));
}

// Every caption, tooltip and list of a window, by control.
std::map<QString, QString> snapshot(forms::Form& f) {
    std::map<QString, QString> out;
    // The window's own caption is stored under "@", apart from the control keys, which have the
    // form Name(index) and so keep the members of a control array distinct.
    out["@"] = f.Caption();
    for (forms::Control* c : f.Controls()) {
        const QString key = c->Name() + "(" + QString::number(c->Index()) + ")";
        QString caption;
        // Reading a caption raises on controls that have none. Catching it here leaves the caption
        // empty and still records the control's tooltip and contents.
        try {
            caption = c->Caption();
        } catch (const vb::VbError&) {  // a control without a caption
        }
        out[key] = caption + "|" + c->ToolTipText();
        if (auto* list = dynamic_cast<forms::ListControl*>(c)) {
            QStringList items;
            for (int i = 0; i < list->ListCount(); ++i) items << list->List(i);
            // The selection is recorded with the entries, so a switch that keeps the words but
            // moves the selection also shows up. A list with no caption or tooltip, two entries
            // and the first selected reads "||NONE,PULSE|0".
            out[key] += "|" + items.join(",") + "|" + QString::number(list->ListIndex());
        } else if (auto* tabs = dynamic_cast<forms::TabStrip*>(c)) {
            // Tabs and status panels count from 1, unlike list entries, which count from 0.
            for (int i = 1; i <= tabs->TabCount(); ++i) out[key] += "|" + tabs->Tabs(i).Caption();
        } else if (auto* bar = dynamic_cast<forms::StatusBar*>(c)) {
            for (int i = 1; i <= bar->PanelCount(); ++i) out[key] += "|" + bar->Panels(i).Text();
        }
    }
    return out;
}

TEST_F(TextTables, FrenchEnglishFrenchLeavesEveryWindowAndTheConfigurationAsTheyWere) {
    frmInput_().Load();
    frmInterface_().Load();
    // French is applied again after the two extra windows are loaded, so the first snapshot
    // already shows the result of a switch on every window.
    LanguageProcess().Select_Language(1);
    // A relay other than the fallback entry is chosen, so a selection lost on the way would show
    // in the comparison.
    w().cboDevice->setListIndex(1);
    // A copy of the configuration is taken because the switches refill lists and set selections in
    // the window that edits it, and none of that may reach the stored values.
    const Config_Image config = Current_Config;
    std::map<QString, std::map<QString, QString>> before;
    for (forms::Form* f : forms::Forms()) before[f->Name()] = snapshot(*f);
    // Four windows are loaded by now. Without this check an empty collection would let the
    // comparison below pass without comparing anything.
    ASSERT_GE(before.size(), 4u);

    LanguageProcess().Select_Language(0);
    // Proves that the English step really changed the window; otherwise a switch that did nothing
    // would pass the round trip.
    EXPECT_NE(snapshot(w()), before["frmConfig"]);
    LanguageProcess().Select_Language(1);

    for (forms::Form* f : forms::Forms()) {
        const auto after = snapshot(*f);
        const auto& was = before[f->Name()];
        // The walk goes over the earlier keys, so a control that has disappeared is reported by
        // name, and the assertion stops before the missing entry is read.
        for (const auto& [key, value] : was) {
            auto it = after.find(key);
            ASSERT_NE(it, after.end()) << key.toStdString();
            EXPECT_EQ(it->second, value) << f->Name().toStdString() << " " << key.toStdString();
        }
    }
    EXPECT_TRUE(Current_Config == config);
}

}  // namespace
