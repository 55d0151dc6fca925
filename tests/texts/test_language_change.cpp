// A language change is a notification: the text layer fills its texts, then every subsystem
// recaptions its own loaded windows. Driven from the language and unit menus with a window of
// each subsystem open, in each edition; windows of the same names that are not the program's
// (loaded first) must stay untouched, so no window is found by its name.
#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config/program_records.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/frmVehAdmin.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "platform/forms/forms.h"
#include "platform/paths.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "texts/clsLanguageProcess.h"
#include "texts/text_change.h"
#include "texts_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// A window that bears the name of one of the program's windows but is not it.
class Namesake final : public forms::Form {
public:
    explicit Namesake(const QString& name) : Form(name) {}
};

const char* const kWindowNames[] = {"frmConfig",  "frmInput",       "frmInterface", "frmChart",
                                    "frmData",    "frmVehAdmin",    "frmPassword",  "frmFTPFiles",
                                    "frmRFShow",  "frmAddressProg", "frmInputBox",  "frmFWLoad"};

// One text of one subsystem's window, French and English; `rf_only`: the window follows the
// language in the RF edition only.
struct Window_Text {
    const char* subsystem;
    const char* what;
    std::function<QString()> read;
    const char* french;
    const char* english;
    bool rf_only = false;
};

std::vector<Window_Text> window_texts() {
    const auto title_after_word = [](forms::Form& f) {
        const QString c = f.Caption();
        return c.mid(c.indexOf(QLatin1Char('-')) + 1);
    };
    return {
        {"config_window", "configuration window title", [=] { return title_after_word(frmConfig_()); },
         "Programmation des paramètres", "Programming parameters"},
        {"config_window", "factory timer option", [] { return frmConfig_().find_control("optTMRDelay1")->Caption(); },
         "Moteur-Arrêt", "Engine off"},
        // The RF panel's box that keeps the wake-up scan as the user left it says "Barrer" in
        // either language.
        {"config_window", "RF panel scan lock box",
         [] {
             const forms::Control* box = frmConfig_().find_control("chkReactivateScan");
             return box ? box->Caption() : QStringLiteral("(no box)");
         },
         "Barrer", "Barrer", true},
        {"link", "calibration quit command", [] { return frmInput_().cmdClose->Caption(); }, "Quitter", "Quit"},
        {"link", "manual interface title", [=] { return title_after_word(frmInterface_()); }, "Manuelle Interface",
         "Manual Interface"},
        {"idle_data", "chart title", [=] { return title_after_word(frmChart_()); }, "Graphique des temps -Ralenti",
         "Idle time chart"},
        {"idle_data", "idle data window quit", [] { return frmData_().find_control("mnuIdleQuit")->Caption(); },
         "Quitter", "Quit"},
        {"idle_data", "vehicle administration quit", [] { return frmVehAdmin_().mnuQuit->Caption(); }, "Quitter",
         "Quit", true},
        {"server", "password window title", [] { return frmPassword_().Caption(); }, "Création du mot de passe",
         "Password creation"},
        {"server", "remote file chooser title", [] { return frmFTPFiles_().Caption(); },
         "Sélection de fichiers d'internet", "Internet files selection", true},
        {"rf", "RF display title", [] { return frmRFShow_().Caption(); }, "Surveillance de véhicules",
         "Vehicles monitoring", true},
        {"rf", "RF display connection panel", [] { return frmRFShow_().staRFShow(1).Panels(7).Text(); },
         "Déconnecté", "Disconnected"},
        {"rf", "RF address window title", [] { return frmAddressProg_().Caption(); }, "Application RF",
         "RF Application", true},
        {"rf", "vehicle search title", [] { return frmInputBox_().Caption(); }, "Recherche du véhicule",
         "Vehicle research"},
    };
}

class LanguageChange : public ::testing::TestWithParam<EditionKind> {
protected:
    void SetUp() override {
        set_edition(GetParam());
        // The namesakes come first among the loaded windows.
        for (const char* name : kWindowNames) {
            namesakes_.push_back(std::make_unique<Namesake>(QString::fromLatin1(name)));
            namesakes_.back()->Load();
            namesakes_.back()->setCaption(QStringLiteral("namesake"));
        }
        // The window as start-up leaves it, in French, showing the default configuration.
        QDir().mkpath(paths::app_folder());
        Current_Config = modKestrelOn::Default_Config_Image();
        Program_Settings.Unit_System = 0;
        Program_Settings.Current_Language = 1;
        Release_Startup_Window();
        Startup_Window_Options options;
        options.language = 1;
        options.shown = Current_Config.Config;
        Startup_Window(options);
        frmRFShow_().Load();
        frmInput_().Load();
        frmInterface_().Load();
        frmChart_().Load();
        frmData_().Load();
        frmVehAdmin_().Load();
        frmVehAdmin_().msgVehList->setRows(2);  // its grid laid out, as at its first activation
        frmVehAdmin_().msgVehList->setCols(5);
        frmPassword_().Load();
        frmFTPFiles_().Load();
        frmAddressProg_().Load();
        frmInputBox_().Load();
    }
    void TearDown() override {
        for (forms::Form* f : forms::Forms())
            if (f->Name() != "frmConfig" && f->Name() != "frmRFShow") f->Unload();
        for (auto& n : namesakes_) n->Unload();
        Tear_Down_Config_Window();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Program_Settings.Unit_System = 0;
        set_edition(EditionKind::RF);
    }
    // The texts as they stand, by window text.
    std::vector<std::string> Texts_Now() {
        std::vector<std::string> out;
        for (const Window_Text& t : window_texts()) out.push_back(t.read().toStdString());
        return out;
    }
    // Every window text in the language; outside the RF edition the RF-only windows keep the
    // texts they had (`kept`).
    void Expect_Language(bool french, const std::vector<std::string>& kept) {
        const bool rf = GetParam() == EditionKind::RF;
        const std::vector<Window_Text> texts = window_texts();
        for (size_t i = 0; i < texts.size(); ++i) {
            const Window_Text& t = texts[i];
            const std::string expected = (rf || !t.rf_only) ? std::string(french ? t.french : t.english) : kept[i];
            EXPECT_EQ(t.read().toStdString(), expected) << t.subsystem << ": " << t.what;
        }
        for (const auto& n : namesakes_) EXPECT_EQ(n->Caption(), "namesake") << n->Name().toStdString();
    }
    std::vector<std::unique_ptr<Namesake>> namesakes_;
    forms::ScriptedAnswerer default_answers;
};

// Every subsystem that shows texts subscribes its recaption, the configuration window first.
TEST(LanguageChangeSubscribers, EverySubsystemSubscribesOnceTheConfigurationWindowFirst) {
    EXPECT_EQ(texts::Recaption_Subscribers(), QStringList({"config_window", "idle_data", "link", "server", "rf"}));
}

// A subscriber is told the language and the unit system of the moment, in its place.
TEST(LanguageChangeSubscribers, SubscribersAreToldInOrderWithLanguageAndUnits) {
    QStringList told;
    texts::Subscribe_Recaption("zz_first_probe", [&](const texts::Text_Change& c) {
        told << QStringLiteral("first %1 %2 %3").arg(int(c.kind)).arg(c.language).arg(c.unit_system);
    });
    texts::Subscribe_Recaption("zz_second_probe", [&](const texts::Text_Change& c) {
        told << QStringLiteral("second %1").arg(c.known());
    });
    Program_Settings.Unit_System = 1;
    LanguageProcess().Select_Language(0);
    LanguageProcess().Update_Measuring_Units();
    LanguageProcess().Select_Language(9);
    EXPECT_EQ(told, QStringList({"first 0 0 1", "second 1", "first 1 0 1", "second 1", "first 0 9 1", "second 0"}));
    // Subscribing again replaces the recaption in its place; an empty one is refused.
    told.clear();
    texts::Subscribe_Recaption("zz_first_probe", [&](const texts::Text_Change&) { told << "first again"; });
    LanguageProcess().Select_Language(1);
    EXPECT_EQ(told, QStringList({"first again", "second 1"}));
    EXPECT_THROW(texts::Subscribe_Recaption("zz_empty", texts::Recaption()), std::logic_error);
    texts::Subscribe_Recaption("zz_first_probe", [](const texts::Text_Change&) {});
    texts::Subscribe_Recaption("zz_second_probe", [](const texts::Text_Change&) {});
    Program_Settings.Unit_System = 0;
}

TEST_P(LanguageChange, MenuRecaptionsEverySubsystemsWindowsAndKeepsTheSetting) {
    frmConfig& w = frmConfig_();
    const std::vector<std::string> kept = Texts_Now();
    for (int language : {0, 1, 0}) {
        w.mnuLangue(language).press();
        Expect_Language(language == 1, kept);
        EXPECT_EQ(modKRXFiling::Read_General_Settings().Current_Language, language);
    }
}

// A unit change alone recaptions the unit texts of the windows of every subsystem that has them.
TEST_P(LanguageChange, UnitChangeRecaptionsTheUnitTextsOfEverySubsystem) {
    const bool rf = GetParam() == EditionKind::RF;
    const QString admin_metric = frmVehAdmin_().fraConsomm->Caption();
    struct Step {
        int units;
        const char *calibration, *factory, *admin;
    } const steps[] = {
        {1, "Température INT. (°F)", "Avec T. ext (°F)", "Consomm.-carburant (gal/h)"},
        {0, "Température INT. (°C)", "Avec T. ext (°C)", "Consomm.-carburant (l/h)"},
    };
    for (const Step& s : steps) {
        Program_Settings.Unit_System = static_cast<uint8_t>(s.units);
        LanguageProcess().Update_Measuring_Units();
        EXPECT_EQ(frmInput_().lblTemperSelect(1).Caption(), u(s.calibration));
        EXPECT_EQ(FormCtrl1().lblStartWithText->Caption(), u(s.factory));
        // The vehicle administration follows the units in the RF edition only.
        EXPECT_EQ(frmVehAdmin_().fraConsomm->Caption(), rf ? u(s.admin) : admin_metric);
    }
    for (const auto& n : namesakes_) EXPECT_EQ(n->Caption(), "namesake") << n->Name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editions, LanguageChange,
                         ::testing::Values(EditionKind::RF, EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) {
                             switch (info.param) {
                                 case EditionKind::RF: return std::string("RF");
                                 case EditionKind::Quick: return std::string("Quick");
                                 default: return std::string("Standard");
                             }
                         });

}  // namespace
