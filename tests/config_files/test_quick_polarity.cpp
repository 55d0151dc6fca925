// The quick edition's input polarity through its window, against the module simulator: what the
// "Polarité d'entrées" boxes show after a configuration is saved and opened again is what the
// file holds and what the general tab's upload sends. The charger preset makes input 0 positive
// and input 2 negative; a ticked "Négative" box is a set bit of the polarity the boxes show,
// which the file line and the module's IPOL hold inverted (255: every box clear).
#include "editions/editions_support.h"

#include "config/modKRXFiling.h"
#include "config/modKestrelOn_defaults.h"
#include "config/program_records.h"
#include "link/clsSetupComm.h"
#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "link/command_catalogue.h"
#include "module_sim/param_store.h"
#include "module_sim/sim_runner.h"
#include "platform/clock.h"
#include "platform/forms/dialogs.h"
#include "support/connected_module.h"
#include "support/menu_click.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace editions_test;

namespace {

void click(forms::Control& c) {
    QWidget* w = c.widget();
    ASSERT_TRUE(w && w->isVisible() && w->isEnabled()) << c.Name().toStdString() << " cannot be clicked";
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// A title of the menu bar that is a command itself.
void click_menu_title(forms::Form& form, forms::MenuItem& title) {
    QMenuBar* bar = form.menu_bar();
    ASSERT_NE(bar, nullptr);
    const QRect at = bar->actionGeometry(title.action());
    ASSERT_TRUE(at.isValid()) << title.Name().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at.center());
}

void click_tab(forms::TabStrip& strip, int index) {
    auto* bar = qobject_cast<QTabBar*>(strip.widget());
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index - 1).center());
}

// The ticked polarity boxes' captions ("INP2 INP3").
QString ticked(frmConfig& f) {
    QStringList out;
    for (int i = 0; i < 8; ++i)
        if (f.chkInpPolar(i).Value() == 1) out << f.chkInpPolar(i).Caption();
    return out.join(' ');
}

// The value line that follows the polarity label in a .krx file.
QString polarity_line(const QString& path) {
    const QStringList lines = textfile::read_lines(path).value_or(QStringList());
    const int at = static_cast<int>(lines.indexOf(QString::fromUtf8("Polarité des entrées")));
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1] : QString();
}

// The program's clock runs at real speed except that plain pauses (the command bracket, the
// settling time after an upload) pass at once; reply waits keep their real time.
class Pause_Skipper {
public:
    Pause_Skipper() {
        real_.start();
        kclock::set_clock_for_tests([this] { return real_.elapsed() + skipped_; });
        QObject::connect(&pump_, &QTimer::timeout, [this] {
            const int64_t end = kclock::pause_deadline();
            if (end < 0) return;
            const int64_t left = end - kclock::tick_count();
            if (left > 20) skipped_ += left;
        });
        pump_.start(2);
    }
    ~Pause_Skipper() {
        pump_.stop();
        kclock::set_clock_for_tests(nullptr);
    }

private:
    QElapsedTimer real_;
    int64_t skipped_ = 0;
    QTimer pump_;
};

QStringList frame_texts(modsim::SimRunner& sim) {
    QStringList out;
    for (const QByteArray& f : sim.sim().frame_texts()) out << QString::fromLatin1(f);
    return out;
}

}  // namespace

TEST(QuickPolarity, WhatTheBoxesShowIsWhatTheFileHoldsAndWhatIsUploaded) {
    Edition_Scope scope(EditionKind::Quick);
    Pause_Skipper pauses;
    modsim::SimRunner sim(testenv::fast_sim_options());
    ASSERT_TRUE(sim.ok());
    // The module takes commands at once after its wake-up: the pauses that would give it its
    // time pass in no time here.
    sim.sim().with_lock([&] { modsim::param_store(sim.sim())->set_wake_time_ms(0); });
    General_Settings settings = modKestrelOn::Default_General_Settings();
    settings.Comm_Port = 1;
    settings.Current_Language = 1;
    QDir().mkpath(paths::sub_folder("ConfigData"));
    ASSERT_TRUE(modKRXFiling::Write_General_Settings(settings));
    forms::ScriptedAnswerer answers;
    answers.push_input("ABC");
    ASSERT_TRUE(Start_Program());
    frmConfig& f = frmConfig_();
    if (Program_State.Compact_View != vb::False) testenv::click_menu(f, f.mnuView, f.mnuViewMode(0));
    ASSERT_EQ(Program_State.Compact_View, vb::False);

    // Connect and download the module's image (IPOL 255: every box clear).
    {
        testenv::Poll_Stopper stop_poll;
        answers.push_msgbox(forms::vbOK);  // message 12: download
        click_menu_title(f, f.mnuConnect);
    }
    ASSERT_NE(Program_State.Connected, vb::False);
    click_tab(f.tabConfig, 1);
    ASSERT_TRUE(f.fraInpPolar->Visible());
    EXPECT_EQ(ticked(f), "");

    struct Case {
        const char* what;
        int tick;              // a box the user ticks first (-1: none)
        const char* file;      // the file's polarity line
        const char* shown;     // the ticked boxes after opening the file again
    };
    const Case cases[] = {
        {"every box clear", -1, "251", "INP2"},
        {"INP3 ticked too", 3, "243", "INP2 INP3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tick >= 0) click(f.chkInpPolar(c.tick));
        const QString path = QDir(paths::sub_folder("ConfigData")).filePath(QString("polarity%1.krx").arg(++n));
        answers.push_file(path);
        testenv::click_menu(f, f.mnuFile, f.mnuFileSaveAs);
        EXPECT_EQ(polarity_line(path), c.file);

        answers.push_file(path);
        testenv::click_menu(f, f.mnuFile, f.mnuFileOpen);
        EXPECT_EQ(ticked(f), c.shown);
        EXPECT_EQ(QString::number(Current_Config.Config.General.IPOL), c.file);

        sim.sim().clear_frames();
        {
            testenv::Poll_Stopper stop_poll;
            click(f.cmdUpload);
        }
        EXPECT_TRUE(frame_texts(sim).contains(QString("IPOL") + c.file)) << frame_texts(sim).join(" ").toStdString();
        const command_catalogue::Row* row = command_catalogue::Find("IPOL");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(sim.sim().with_lock([&] { return modsim::param_store(sim.sim())->value(*row, 0); }),
                  QString(c.file).toLongLong());
    }
    // Message 12, then before each upload 146 (the configuration was opened from a file, not read
    // from the module), answered OK: no failure on the way.
    ASSERT_GE(answers.msgboxes.size(), 1u);
    for (size_t i = 1; i < answers.msgboxes.size(); ++i)
        EXPECT_EQ(answers.msgboxes[i].prompt, modErrInfo::Message_For(146, LanguageProcess().LanguageID).Prompt);
    SetupComm().Close_Communication();
    Flush_Events();
}
