// The interface text layer: texts of both languages, the language switch and the windows the
// subsystems recaption on it (configuration window menus and new-configuration caption,
// calibration dialog, firmware window).
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "editions/edition.h"
#include "idle_data/frmVehAdmin.h"
#include "link/clsIFormProcess.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/modKestrelOn_status.h"
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"
#include "server/frmPassword.h"
#include "shell/frmInfo2.h"
#include "shell/modKestrelOn_values.h"
#include "texts/clsLanguageProcess.h"
#include "texts/message_table.h"
#include "texts_fixture.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Getter = std::function<QString(const clsLanguageProcess&)>;

// One row of the expected-text table. The getter is a callable, so a plain text member and an
// indexed method fit the same column. The two expected texts are UTF-8 bytes and go through
// QString::fromUtf8 before a comparison, because they hold accented letters. The name only labels
// a failure.
struct Text_Case {
    const char* name;
    Getter get;
    const char* french;
    const char* english;
};

// Expands to two initialisers, so one macro fills both the name and the getter of a row:
// KR_MEMBER(IdleString) gives the label "IdleString" and a lambda that returns lp.IdleString. The
// member is read when the lambda runs, so the same row serves both languages.
#define KR_MEMBER(m) #m, [](const clsLanguageProcess& lp) { return lp.m; }
// The indexed counterpart: KR_INDEXED(KRX_Port_Info, 1) joins its literals into the label
// "KRX_Port_Info(1)" and calls the method with 1. The lambda captures nothing, so the index has to
// be a constant written in the row.
#define KR_INDEXED(f, i) #f "(" #i ")", [](const clsLanguageProcess& lp) { return lp.f(i); }

// The table is built on the first call and shared by the tests that loop over it. Its getters
// receive the text object as an argument, so building it touches no text and needs no selected
// language. A row must use a valid index, since those loops do not catch a raised error. The empty
// row for Server_Connection_Message(4) pins that index 4 exists although it has no text.
const std::vector<Text_Case>& text_cases() {
    static const std::vector<Text_Case> cases = {
        // Shared texts.
        {KR_MEMBER(ConnectString), "Connecté", "Connected"},
        {KR_MEMBER(DisconnectString), "Déconnecté", "Disconnected"},
        {KR_MEMBER(ConnectCaption), "Connecter", "Connect"},
        {KR_MEMBER(DisconnectCaption), "Déconnecter", "Disconnect"},
        {KR_MEMBER(NewConfigString), "Nouvelle configuration", "New configuration"},
        {KR_MEMBER(FullViewString), "Complet", "Full"},
        // Module state names and error frame texts.
        {KR_MEMBER(IdleString), "CONTRÔLE-RALENTI", "IDLE CONTROL"},
        {KR_MEMBER(AlarmBeforeStartingString), "ALARME", "ALARM"},
        {KR_MEMBER(StartDelayString), "DÉLAI-DÉMARRAGE", "STARTING TRY"},
        {KR_MEMBER(StartString), "DÉMARRAGE", "STARTING"},
        {KR_MEMBER(MonitoringString), "SURVEILLANCE", "MONITORING"},
        {KR_MEMBER(AntivolString), "ANTIVOL", "ANTI-THEFT"},
        {KR_MEMBER(StandbyString), "VEILLE", "STANDBY"},
        {KR_MEMBER(ErrorString), "ERREUR-SYSTÈME", "SYSTEM ERROR"},
        {KR_MEMBER(StartStatusString), "ÉCHEC-DÉMARRAGE", "FAILED TO START"},
        {KR_MEMBER(Start_Input_error), " Le signal de démarrage est trop long!", " The start signal is too long!"},
        {KR_MEMBER(StartFailedString), "Le vehicule ne peut pas être démarré par le module!",
         "The vehicle can not not be started by module!"},
        // Calibration titles and the multiplex steps.
        {KR_MEMBER(RPMCalibTitles), "Normalisation RPM", "RPM Calibration"},
        {KR_MEMBER(VoltCalibTitles), "Normalisation de tension", "Voltage calibration"},
        {KR_MEMBER(TempCalibTitles), "Normalisation de température", "Temperature calibration"},
        {KR_MEMBER(MTPLCalibTitles), "Normalisation de résistance (multiplex)", "Resistor (multiplex) calibration"},
        {KR_MEMBER(InstallDateTitle), "Date d'installation", "Installation Date"},
        {KR_MEMBER(ANINputCalibTitle), "Normalisation de tension des entrées analogiques",
         "Voltage calibration of analog inputs"},
        {KR_MEMBER(ResCalibStep1), "1) Presser le bouton Programmer pour programmer",
         "1) Press on the button Program for programming."},
        {KR_MEMBER(ResCalibStep2),
         "2) Mesurer la valeur de résistance par ohmmètre et \r\n"
         "   Entrer la valeur mesuré en Ohms dans la boîte de donnée.",
         "2) Measure the resistor value by an ohmmeter and\r\n   Enter the measured value in the textbox."},
        {KR_MEMBER(ResCalibStep3), "3) Appuyer sur le bouton Mise à jour",
         "3) Press on the button Update for updating and calculating."},
        {KR_MEMBER(ResCalibStep1Title), "Étape 1: Acquisition de la résistance Min.",
         "Stepe 1: Acquisition of Min. Resistor."},
        {KR_MEMBER(ResCalibStep2Title), "Étape 2: Acquisition de la résistance Max.",
         "Étape 2: Acquisition of Max. Resistor"},
        {KR_MEMBER(ResCalibStep3Title), "Normalisation du potentiomètre terminée!", "Potentiometer calibration done!"},
        // Indexed texts.
        {KR_INDEXED(Server_Connection_Message, 0),
         "Vérification de la connection au serveur FTP en cours\r\nVeuillez patienter!",
         "Please wait during the connection to FTP server is being checked!"},
        {KR_INDEXED(Server_Connection_Message, 1),
         "Il y a un problème avec la connection au serveur FTP du Brenmore\r\n"
         "Veuillez vérifier votre communication d'internet! Si ce n'est pas le cas,\r\n"
         "veuillez téléphonner au " KR_SUPPORT_TELEPHONE ".",
         "The connection with the FTP server can not be etablished\r\n"
         "Please verify your internet communication! If it is not the case,\r\n"
         "please contact with Brenmore Technologies at " KR_SUPPORT_TELEPHONE "."},
        {KR_INDEXED(Server_Connection_Message, 2),
         "Pour utiliser votre compte de data, il est obligatoire de créer un mot de passe!\r\n"
         "Vous serez bientôt redirigé vers la page de login de Brenmore!",
         "In order to use your data folder on Brenmore server, a creation of password\r\n"
         "is obligatory. You will be right now redirected to the Brenmore login page!"},
        {KR_INDEXED(Server_Connection_Message, 3), "Programme Kestrelon II RF démarre!",
         "Program Kestrelon II RF starts!"},
        {KR_INDEXED(Server_Connection_Message, 4), "", ""},
        {KR_INDEXED(KRX_Port_Info, 0),
         "Le pilote FTDI a été installé, malheureusement, le port n'est pas trouvé!\r\n"
         "Veuillez vérifier si le module est alimenté et vérifier de nouveau!",
         "The FTDI driver was installed, but the port is not found!\r\n"
         "Please check if the module is powered up and try again!"},
        {KR_INDEXED(KRX_Port_Info, 1), "Le port KestrelOn est trouvé sur le ", "The Kestrelon port is found on "},
        {KR_INDEXED(Charging_Mode_Info, 0), "MODE RECHARGE", "CHARGING MODE"},
        {KR_INDEXED(Charging_Mode_Info, 1), "MODE TEMP. BAS", "LOW TEMP. MODE"},
        {KR_INDEXED(Charging_Mode_Info, 2), "MODE TEMP. HAUT", "HIGH TEMP. MODE"},
        {KR_INDEXED(Charging_Mode_Info, 3), "MODE ANTIVOL", "ANTI-THEFT MODE"},
    };
    return cases;
}

// Turns a raised VbError into its number so that a test can compare it; 0 means the call came back
// without raising. Only VbError is caught, so an exception of another type still escapes and fails
// the test.
long error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.number;
    }
    return 0;
}

TEST(LanguageTexts, BothLanguagesAndBackAgain) {
    clsLanguageProcess& lp = LanguageProcess();
    // Each language comes up twice, so each is also reached from the other one. A text that the
    // English branch forgot would still read French in the second step, and one that the French
    // branch forgot would still read English in the third.
    for (vb::Byte language : {1, 0, 1, 0}) {
        lp.Select_Language(language);
        EXPECT_EQ(lp.LanguageID, language);
        // The whole table is checked after each switch. Language 1 selects the French column and 0
        // the English one, and the label and language number in the message tell which of the many
        // rows failed.
        for (const Text_Case& c : text_cases())
            EXPECT_EQ(c.get(lp), QString::fromUtf8(language == 1 ? c.french : c.english))
                << c.name << " language " << int(language);
    }
}

// The first half needs a text object on which no language has been selected yet, so the check for
// empty texts has to stay ahead of the first Select_Language call.
TEST(LanguageTexts, EmptyBeforeTheFirstSelectionAndKeptForAnUnknownLanguage) {
    clsLanguageProcess& lp = LanguageProcess();
    for (const Text_Case& c : text_cases()) EXPECT_TRUE(c.get(lp).isEmpty()) << c.name;
    lp.Select_Language(1);
    // 7 is neither language: the number is stored in LanguageID, but the texts loaded for 1 stay
    // in place. LanguageID alone therefore does not prove which language the texts are in.
    lp.Select_Language(7);
    EXPECT_EQ(lp.LanguageID, 7);
    for (const Text_Case& c : text_cases()) EXPECT_EQ(c.get(lp), QString::fromUtf8(c.french)) << c.name;
}

// Error 9 is Visual Basic's "Subscript out of range", which callers of the indexed texts get in
// place of an empty string.
TEST(LanguageTexts, IndexesOutsideTheListsRaiseError9) {
    clsLanguageProcess& lp = LanguageProcess();
    lp.Select_Language(0);
    // The lists hold 5, 2 and 4 texts and count from 0, so the index passed here is in each case
    // the first one past the end.
    EXPECT_EQ(error_of([&] { lp.Server_Connection_Message(5); }), 9);
    EXPECT_EQ(error_of([&] { lp.KRX_Port_Info(2); }), 9);
    EXPECT_EQ(error_of([&] { lp.Charging_Mode_Info(4); }), 9);
    // The counterpart on the valid side: 3 is the last charging mode and must not raise, which
    // fixes the boundary between 3 and 4.
    EXPECT_EQ(error_of([&] { lp.Charging_Mode_Info(3); }), 0);
}

// The readers take the texts of the language selected at the time they show them.
TEST(LanguageTexts, ReadersFollowTheSelectedLanguage) {
    using status_decode::Error_Text;
    using status_decode::State_Text;
    clsLanguageProcess& lp = LanguageProcess();
    lp.Select_Language(1);
    EXPECT_EQ(modKestrelOn::State_Panel_Text(State_Text::Standby, 0), "VEILLE");
    // For the charging state the second argument picks the mode text: 2 gives the same words as
    // Charging_Mode_Info(2). The standby call passes 0 and gets its fixed state name.
    EXPECT_EQ(modKestrelOn::State_Panel_Text(State_Text::Charging_Mode, 2), "MODE TEMP. HAUT");
    EXPECT_EQ(modKestrelOn::Sys_Error_Text(Error_Text::Start_Failed),
              QString::fromUtf8("Le vehicule ne peut pas être démarré par le module!"));
    EXPECT_EQ(Calibration_Caption(Calibration_Text::Res_Step3_Title),
              QString::fromUtf8("Normalisation du potentiomètre terminée!"));
    // The record for a new configuration is built on each call, so its caption comes from the
    // language selected at that moment.
    EXPECT_EQ(modKestrelOn::New_Config_File_Info().Caption, "Nouvelle configuration");
    // The readers are called again after the switch with nothing reloaded in between. A reader
    // that had kept a text from its first call would still answer in French here.
    lp.Select_Language(0);
    EXPECT_EQ(modKestrelOn::State_Panel_Text(State_Text::Standby, 0), "STANDBY");
    EXPECT_EQ(modKestrelOn::State_Panel_Text(State_Text::Charging_Mode, 2), "HIGH TEMP. MODE");
    // The leading space belongs to the text in both languages, so the comparison includes it.
    EXPECT_EQ(modKestrelOn::Sys_Error_Text(Error_Text::Start_Input_Error), " The start signal is too long!");
    EXPECT_EQ(Calibration_Caption(Calibration_Text::Multiplex_Title), "Resistor (multiplex) calibration");
    EXPECT_EQ(modKestrelOn::New_Config_File_Info().Caption, "New configuration");

    // English is still selected, so message 3 must appear as the English start text. The window is
    // unloaded at the end so that it does not stay open for a later test.
    frmInfo2& info = frmInfo2_();
    info.show_Server_Info2(3);
    EXPECT_EQ(info.lblInfo->Caption(), "Program Kestrelon II RF starts!");
    info.Unload();
}

// ---- Windows ----------------------------------------------------------------------------------

class LanguageWindows : public ::testing::Test {
protected:
    // The calibration and firmware windows go first, because the firmware window refers to the
    // configuration window and must not outlive it. Each is unloaded only if the test loaded it.
    void TearDown() override {
        if (frmFWLoad_().is_loaded()) frmFWLoad_().Unload();
        if (frmInput_().is_loaded()) frmInput_().Unload();
        Tear_Down_Config_Window();
        QCoreApplication::processEvents();
        // In Qt, processEvents() does not deliver deferred deletions by itself, so objects
        // released through deleteLater() are destroyed by this explicit call, before the next test
        // builds its windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The edition is shared program state. The firmware test leaves it on Quick, so it is put
        // back to RF here even when a test stops early.
        set_edition(EditionKind::RF);
    }
    // As a member it exists before the test body starts and is destroyed after TearDown, so
    // messages raised while windows are being closed still meet the scripted answerer.
    forms::ScriptedAnswerer answers_;
};

TEST_F(LanguageWindows, WindowsThatAreNotLoadedStayUnloaded) {
    LanguageProcess().Select_Language(0);
    // The instance is looked up first, and the short circuit then skips the accessor when there is
    // none. The check therefore does not call for a window that it expects to be absent.
    EXPECT_FALSE(forms::instance_exists<frmConfig>() && frmConfig_().is_loaded());
    EXPECT_FALSE(forms::instance_exists<frmInput>() && frmInput_().is_loaded());
    EXPECT_FALSE(forms::instance_exists<frmFWLoad>() && frmFWLoad_().is_loaded());
    // The caption of a new configuration lives in a shared record, so the switch updates it even
    // with no window to show it.
    EXPECT_EQ(Current_Config_File.Caption, "New configuration");
}

TEST_F(LanguageWindows, MenuTicksFileMenuAndNewConfigurationCaption) {
    frmConfig& w = Set_Up_Config_Window();
    // The caption is deliberately wrong, so the first step proves that the switch writes it. The
    // zero and the temporary name describe a new configuration, in contrast to the opened file
    // used further down.
    Current_Config_File = Config_File_Info{"newkrx.tmp", 0, "stale"};
    struct Expect {
        vb::Byte language;
        const char *list, *create, *set, *caption;
    } const steps[] = {
        {0, "Show list", "Create simulation folder", "Configure simulation folder", "New configuration"},
        {1, "Afficher", "Créer le dossier simulation", "Configurer le dossier simulation", "Nouvelle configuration"},
        {1, "Afficher", "Créer le dossier simulation", "Configurer le dossier simulation", "Nouvelle configuration"},
        {0, "Show list", "Create simulation folder", "Configure simulation folder", "New configuration"},
    };
    // The steps include French twice in a row: selecting the current language again must leave the
    // tick, the menu captions and the status panel as they were.
    for (const Expect& e : steps) {
        LanguageProcess().Select_Language(e.language);
        // The language menu is indexed by language number, 0 for English and 1 for French, and
        // exactly one of the two items carries the tick.
        EXPECT_EQ(w.mnuLangue(0).Checked(), e.language == 0);
        EXPECT_EQ(w.mnuLangue(1).Checked(), e.language == 1);
        EXPECT_EQ(w.mnuList->Caption(), QString::fromUtf8(e.list));
        EXPECT_EQ(w.mnuCreateFdr->Caption(), QString::fromUtf8(e.create));
        EXPECT_EQ(w.mnuSetFdr->Caption(), QString::fromUtf8(e.set));
        EXPECT_EQ(Current_Config_File.Caption, e.caption);
        // Panel 6 of the status bar repeats the caption from the record, so the switch has to keep
        // both in step.
        EXPECT_EQ(w.staKrx->Panels(6).Text(), e.caption);
    }
    // Once opened or saved, the file keeps its caption in both languages.
    Current_Config_File = Config_File_Info{"truck.krx", 1, "truck.krx"};
    // The record and the panel are separate, so both are set by hand before the loop. The switches
    // that follow must then leave both alone.
    w.staKrx->Panels(6).setText("truck.krx");
    for (vb::Byte language : {1, 0}) {
        LanguageProcess().Select_Language(language);
        EXPECT_EQ(Current_Config_File.Caption, "truck.krx");
        EXPECT_EQ(w.staKrx->Panels(6).Text(), "truck.krx");
    }
}

TEST_F(LanguageWindows, CalibrationDialogCaptionsWhileLoaded) {
    // French is selected before the dialog is loaded, so the first row below tests the captions
    // that loading itself applies.
    LanguageProcess().Select_Language(1);
    frmInput& in = frmInput_();
    in.Load();
    struct Expect {
        vb::Byte language;
        const char *update, *program, *quit, *current, *fresh, *ext, *in_t, *neutral;
    } const steps[] = {
        {1, "Mise à jour", "Programmer", "Quitter", "Courante", "Nouvelle", "Température EXT. (°C)",
         "Température INT. (°C)", "NEUTRE"},
        {0, "Update", "Program", "Quit", "Current", "New", "Temperature EXT. (°C)", "Temperature INT. (°C)",
         "NEUTRAL"},
    };
    // The first pass skips the switch on purpose. Selecting French again there would caption the
    // dialog and hide a Load that had not applied the texts.
    bool first = true;
    for (const Expect& e : steps) {
        if (!first) LanguageProcess().Select_Language(e.language);  // re-captions the loaded dialog
        first = false;
        EXPECT_EQ(in.cmReadingUpdate->Caption(), QString::fromUtf8(e.update));
        EXPECT_EQ(in.cmdGetFactor->Caption(), QString::fromUtf8(e.program));
        EXPECT_EQ(in.cmdClose->Caption(), QString::fromUtf8(e.quit));
        for (int i : {0, 1}) {
            EXPECT_EQ(in.lblOldInputTitle(i).Caption(), QString::fromUtf8(e.current)) << i;
            EXPECT_EQ(in.lblNewInputTitle(i).Caption(), QString::fromUtf8(e.fresh)) << i;
        }
        // The °C in the expected text depends on the metric unit system; with Unit_System 1 these
        // captions carry °F instead.
        EXPECT_EQ(in.lblTemperSelect(0).Caption(), QString::fromUtf8(e.ext));
        EXPECT_EQ(in.lblTemperSelect(1).Caption(), QString::fromUtf8(e.in_t));
        // PARK, like STARTER NO below, reads the same in both languages, while the neutral input
        // between them is translated.
        EXPECT_EQ(in.lblAnInpSelect(0).Caption(), "PARK");
        EXPECT_EQ(in.lblAnInpSelect(1).Caption(), QString::fromUtf8(e.neutral));
        EXPECT_EQ(in.lblAnInpSelect(3).Caption(), "STARTER NO");
        // The analog frame's own column titles and hidden input keep their design texts.
        EXPECT_EQ(in.lblOldInputTitle(2).Caption(), "Courant");
        // In the English pass this still reads "Nouvelle" although titles 0 and 1 have become
        // "New", which shows that the switch stops at index 1.
        EXPECT_EQ(in.lblNewInputTitle(2).Caption(), "Nouvelle");
        EXPECT_EQ(in.lblAnInpSelect(2).Caption(), "ANINP2");
    }
}

TEST_F(LanguageWindows, FirmwareCaptionsWithTheEditionsProductWord) {
    struct Expect {
        vb::Byte language;
        const char *title, *file, *open, *quit, *frame, *load, *progress, *lines, *time_left;
    } const languages[] = {
        {1, "Mise à jour Firmware", "Fichier", "&Ouvrir", "Quitter", "Mise à jour-Firmware", "Charger",
         "Téléchargement en cours", "Nombre de lignes transférées", "Temps resté (secs)"},
        {0, "Firmware Updating", "File", "&Open", "Quit", "Updating-Firmware", "Load", "Uploading",
         "Number of transferred lines", "Time left (secs)"},
    };
    // The title is the edition's product word, a dash and the translated part, so Quick in English
    // gives "KRQUICK-Firmware Updating".
    const std::pair<EditionKind, const char*> editions[] = {{EditionKind::RF, "KESTRELON"},
                                                            {EditionKind::Quick, "KRQUICK"}};
    Set_Up_Config_Window();  // the firmware window refers to it
    for (const auto& [kind, word] : editions) {
        set_edition(kind);
        for (const Expect& e : languages) {
            // The window takes the language current when it loads...
            LanguageProcess().Select_Language(e.language);
            // The reference is taken once and used across Unload and Load below, so the test
            // relies on the window object surviving an unload.
            frmFWLoad& w = frmFWLoad_();
            w.Load();
            // The expected row is a parameter, so the same checks can be run against the language
            // the window was loaded in and against the other one.
            auto check = [&](const Expect& x) {
                EXPECT_EQ(w.Caption(), QString::fromUtf8(word) + "-" + QString::fromUtf8(x.title)) << word;
                EXPECT_EQ(w.mnuFile->Caption(), QString::fromUtf8(x.file));
                EXPECT_EQ(w.mnuFileOpen->Caption(), QString::fromUtf8(x.open));
                EXPECT_EQ(w.mnuFileQuit->Caption(), QString::fromUtf8(x.quit));
                EXPECT_EQ(w.fraFWConfig->Caption(), QString::fromUtf8(x.frame));
                EXPECT_EQ(w.cmdFWLoad->Caption(), QString::fromUtf8(x.load));
                EXPECT_EQ(w.fraFWLoad->Caption(), QString::fromUtf8(x.progress));
                EXPECT_EQ(w.lblLinesTitle->Caption(), QString::fromUtf8(x.lines));
                EXPECT_EQ(w.lblTimeLeftTitle->Caption(), QString::fromUtf8(x.time_left));
                // Design texts that no language changes.
                EXPECT_EQ(w.mnuConnect->Caption(), "Connecter");
                EXPECT_EQ(w.lblFWFileName->Caption(), "Firmware");
            };
            check(e);
            // ...and keeps it until it is loaded again.
            const Expect& other = languages[e.language == 1 ? 1 : 0];
            LanguageProcess().Select_Language(other.language);
            // The text object already holds the other language here, yet the old captions are
            // expected. This differs from the calibration dialog, which is recaptioned while it is
            // open.
            check(e);
            w.Unload();
            w.Load();
            check(other);
            // Each pass ends with the window unloaded, so the next language or edition is again
            // picked up by a fresh load.
            w.Unload();
        }
    }
}

}  // namespace
