// The quick and standard editions from start to exit against the module simulator: the
// start-up in its order, the main window, its tabs and menus, the connection with its download
// (and the status poll when the Connect command runs it), no relay prefix on any frame, and the
// exit without RF clean-up.
#include "editions_support.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "platform/clock.h"
#include "config_window/clsFormCtrl1.h"
#include "link/clsSetupComm.h"
#include "module_sim/sim_runner.h"
#include "platform/forms/dialogs.h"
#include "config/modKRXCHRUpdate.h"
#include "apps/modKestrelOn_exit.h"
#include "texts/clsLanguageProcess.h"
#include "link/frmInterface.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace editions_test;

namespace {

class EditionRoad : public ::testing::TestWithParam<EditionKind> {
protected:
    void TearDown() override { Flush_Events(); }
};

QStringList tab_captions(frmConfig& f) {
    QStringList out;
    for (int i = 1; i <= f.tabConfig->TabCount(); ++i) out << f.tabConfig->Tabs(i).Caption();
    return out;
}

}  // namespace

TEST_P(EditionRoad, StartToExit) {
    const EditionKind kind = GetParam();
    const bool quick = kind == EditionKind::Quick;
    Edition_Scope scope(kind);
    modsim::SimRunner sim;
    ASSERT_TRUE(sim.ok());
    General_Settings settings = modKestrelOn::Default_General_Settings();
    settings.Comm_Port = 1;
    settings.Current_Language = 1;
    QDir().mkpath(paths::app_folder());
    ASSERT_TRUE(modKRXFiling::Write_General_Settings(settings));
    forms::ScriptedAnswerer answers;
    answers.push_input("ABC");

    // ---- Start-up ----
    ASSERT_TRUE(Start_Program());
    const QStringList trace = Trace_Texts();
    EXPECT_TRUE(In_Order(trace, {"Ouverture du programme", QString::fromUtf8("Initialisation de paramètres"),
                                 "Ouverture des fichiers de configuration",
                                 QString::fromUtf8("Sélection du langage et d'unité de mesure"),
                                 QString::fromUtf8("Charger des paramètres du module"),
                                 QString::fromUtf8("Initialisation des paramètres de communication USB")}))
        << trace.join(" | ").toStdString();
    EXPECT_FALSE(trace.contains("Auto - connecter le module"));
    EXPECT_EQ(Program_State.Initialising, vb::False);
    EXPECT_EQ(Program_State.Connected, vb::False);

    frmConfig& f = frmConfig_();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    const QStringList four{QString::fromUtf8("GÉNÉRALE"), "RALENTI", QString::fromUtf8("DÉMARRAGE"), "AUXILIAIRES"};
    EXPECT_EQ(tab_captions(f), quick ? four : four + QStringList{"MULTIPLEX"});
    for (forms::MenuItem* m : {&f.mnuFile.get(), &f.mnuTools.get(), &f.mnuProgramming.get(), &f.mnuLanguageSelect.get()})
        EXPECT_TRUE(m->Visible()) << m->Name().toStdString();
    EXPECT_FALSE(f.mnuRFApplicaton->Visible());
    EXPECT_FALSE(f.mnuFileFTP->Visible());
    EXPECT_FALSE(f.mnuBar3->Visible());
    EXPECT_FALSE(f.mnuShowFullVersion->Visible());
    EXPECT_EQ(f.mnuView->Visible(), quick);
    EXPECT_EQ(Program_State.Compact_View, vb::B(quick));
    if (quick) {
        EXPECT_EQ(f.mnuViewMode(0).Caption(), "Complet");
        EXPECT_EQ(textfile::read_lines(App_File("LinkProbe.ini")).value_or(QStringList()), QStringList{"1"});
        // The preset is the default file's from the start: a file opened now keeps the
        // charger's relays and multiplex settings instead of zeros.
        ASSERT_NE(Current_Config.Config.General.DMAP, 0);
        Config_Image opened;
        modKRXCHRUpdate::Apply_CHR_Configuration(opened);
        EXPECT_EQ(opened.Config.General.DMAP, Current_Config.Config.General.DMAP);
        EXPECT_EQ(opened.Config.General.RSTM, Current_Config.Config.General.RSTM);
        EXPECT_EQ(opened.Config.Multiplex.MTPL, Current_Config.Config.Multiplex.MTPL);
        EXPECT_EQ(opened.Config.Start.STPO, Current_Config.Config.Start.STPO);
    } else {
        EXPECT_FALSE(QFileInfo::exists(App_File("LinkProbe.ini")));
    }

    // ---- Texts: the product word in the title, the full-version entry without the RF display ----
    const QString word = quick ? "KRQUICK" : "KESTRELON";
    EXPECT_EQ(f.Caption(), word + QString::fromUtf8("-Programmation des paramètres"));
    EXPECT_EQ(f.mnuShowFullVersion->Caption(), "Affichage complet");
    EXPECT_EQ(LanguageProcess().ReportString, QString::fromUtf8("RAPPORT D'ANALYSE ") + word);
    frmInterface& manual = frmInterface_();
    manual.Load();
    LanguageProcess().Select_Language(0);
    EXPECT_EQ(f.Caption(), word + "-Programming parameters");
    EXPECT_EQ(manual.Caption(), word + "-Manual Interface");
    EXPECT_EQ(LanguageProcess().ReportString, "ANALYSIS REPORT " + word);
    manual.Unload();
    EXPECT_EQ(f.mnuShowFullVersion->Caption(), "Full Version");
    EXPECT_EQ(f.mnuConnect->Caption(), "Connect");

    // ---- View: the quick edition toggles compact and full; the standard one's is inert ----
    f.mnuViewMode_Click(0);
    EXPECT_EQ(Program_State.Compact_View, vb::False);
    if (quick) {
        EXPECT_NE(f.mnuViewMode(0).Caption(), "Full");
        f.mnuViewMode_Click(0);
        EXPECT_EQ(Program_State.Compact_View, vb::True);
    }

    // ---- Connect: download on OK, then the status poll until the link ends ----
    sim.sim().clear_frames();
    answers.push_msgbox(1);  // message 12: download
    // Should the Connect command stay in its status poll, the link ends once the poll has gone
    // round all its channels (a slow machine, a sanitizer build, takes longer to get there; a
    // poll that never comes ends the link after 30 s).
    QTimer closer;
    closer.setInterval(20);
    QElapsedTimer since;
    since.start();
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (Program_State.Connected == vb::False) return;
        int polled = 0;
        for (const QByteArray& frame : sim.sim().frame_texts())
            if (frame.startsWith("DISP?")) ++polled;
        if (polled >= 18 || since.elapsed() > 30000) SetupComm().Close_Communication();
    });
    closer.start();
    f.mnuConnect_Click();
    // Connect returns with its live readings started: they step on from the window loop until the
    // link ends.
    kclock::wait_until([] { return Program_State.Connected == vb::False; }, 35000);
    closer.stop();
    QStringList frames;
    for (const QByteArray& frame : sim.sim().frame_texts()) frames << QString::fromLatin1(frame);
    EXPECT_TRUE(frames.contains("HVER?")) << frames.join(" | ").toStdString();
    EXPECT_TRUE(frames.contains("NSER?"));
    for (const QString& frame : frames) EXPECT_FALSE(frame.startsWith("RFTX")) << frame.toStdString();
    // The Connect command's live readings poll the status channels 0 to 16, cycling, until the
    // link ends.
    int previous = -1, polls = 0;
    for (const QString& frame : frames) {
        if (!frame.startsWith("DISP?")) continue;
        const int channel = frame.mid(5).toInt();
        if (previous >= 0 && channel != (previous + 1) % 17) {
            ADD_FAILURE() << "channel " << channel << " after " << previous;
            break;
        }
        previous = channel;
        ++polls;
    }
    EXPECT_GE(polls, 17);
    if (Program_State.Connected != vb::False) SetupComm().Close_Communication();

    // ---- Exit: no RF file touched, the settings written ----
    ASSERT_TRUE(textfile::write_lines(Temp_File("KRX_vehstatuslist.dat"), {"0", "0"}));
    ASSERT_TRUE(QFile::remove(App_File("KRX_GENCONF.ini")));
    int exits = 0;
    modKestrelOn::Set_Exit_Completed_Handler([&exits] { ++exits; });
    f.Unload();  // the window's close request
    modKestrelOn::Set_Exit_Completed_Handler(nullptr);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(QFileInfo::exists(Temp_File("KRX_vehstatuslist.dat")));
    EXPECT_FALSE(QFileInfo::exists(Temp_File("KRX_Systray.dat")));
    EXPECT_TRUE(QFileInfo::exists(App_File("KRX_GENCONF.ini")));
}

INSTANTIATE_TEST_SUITE_P(WithoutRF, EditionRoad, ::testing::Values(EditionKind::Quick, EditionKind::Standard),
                         [](const ::testing::TestParamInfo<EditionKind>& info) { return std::string(Edition_Name(info.param)); });
