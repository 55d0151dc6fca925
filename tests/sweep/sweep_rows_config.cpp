// The configuration window: its menus, its tabs and the buttons of each page, the reading
// panel, the application-mode panel and (RF edition) the RF panel of the wireless tab.
#include "sweep/sweep_rows.h"

#include "module_sim/status_channels.h"

#include "config/modKRXFiling.h"
#include "link/default_image.h"
#include "config_window/clsFormCtrl1.h"
#include "link/modCommunication.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "config_window/rf_panel.h"
#include "rf/engine/modRFProcess_folder.h"
#include "config/rf_globals.h"
#include "config/modKestrelOn_units.h"
#include "texts/clsLanguageProcess.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace sweep {

namespace {

using Block = command_catalogue::Block;

// The stub script, the removal before the run and the check in the port-tool row all take the
// log's path from here, so they cannot drift apart.
QString probe_log() { return root_path("probe.log"); }

// A stand-in for the COM-port check tool: it appends what "LinkProbe.ini" holds to a log, after
// a short while, so the line is there only when the command waited for the tool.
void use_probe_stub(Program&) {
    // The script file is written anew on each call, with both paths fixed in its text. What
    // LinkProbe.ini holds is read when the tool runs, so the log shows what the command had
    // written by then.
    const QString script = root_path("probe.sh");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first argument fills %1, the file to read, and the second %2, the log. The single quotes
    // keep a path with spaces in one piece. The redirection appends, so a tool started twice would
    // leave two lines and fail the row's comparison with a single "1".
    f.write(QString("#!/bin/sh\nsleep 0.2\ncat '%1' >> '%2'\n").arg(app_file("LinkProbe.ini"), probe_log()).toLocal8Bit());
    f.close();
    // Without the execute right the script could not be started as a program. It is added to the
    // rights the file already has, after the close has put the buffered text on disk.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    cfg().Port_Check_Tool_Path = script;
    // A log left by an earlier run would satisfy the row even if the tool did not start this time.
    QFile::remove(probe_log());
}

// A root folder for the backup tree, holding one file the choice dialog can pick.
QString backup_root(const QString& name, bool with_tree) {
    // The rows choose a file inside the folder, pick.dat, and then expect the folder holding it to
    // be the backup root. An existing folder is no obstacle: mkpath succeeds on it too.
    const QString root = root_path(name);
    QDir().mkpath(root);
    textfile::write_lines(QDir(root).filePath("pick.dat"), {"x"});
    // Without the tree the root serves the rows that create one or must be refused; with it, the
    // row that accepts an existing one.
    if (with_tree) modRFProcess::Create_Backup_Tree(root);
    return root;
}

// The index alone tells which tab is selected, not that its page came up, so the tab rows that
// open a page with settings also check that one of its controls is visible or reachable.
bool tab_shows(int tab) { return cfg().tabConfig->SelectedIndex() == tab; }

// A counter shown as "DDD:HH:MM:SS" that restarted from zero (the live readings may already
// have counted on a few seconds).
bool restarted(const QString& shown) {
    // Days, hours, minutes and seconds, in that order. "000:00:00:05" gives 5 and counts as
    // restarted; "000:00:01:10" gives 70 and does not.
    const QStringList f = shown.trimmed().split(':');
    // An empty caption or any other text without exactly three colons is refused here, so a blank
    // display does not pass for a counter at zero.
    if (f.size() != 4) return false;
    // Each step scales the sum so far to the next smaller unit. "001:02:03:04" gives 26 hours,
    // then 1563 minutes, then 93784 seconds. A field that is not a number counts as 0, because
    // toLongLong returns 0 on failure.
    const int64_t s = ((f[0].toLongLong() * 24 + f[1].toLongLong()) * 60 + f[2].toLongLong()) * 60 + f[3].toLongLong();
    // One minute leaves room for the seconds counted since the reset, yet is far below the hour
    // that the cmdReset row puts on the timer first.
    return s < 60;
}

}  // namespace

// Fills the table in the order in which the rows build on each other: many rely on the language,
// port, file, link, tab or open frame left by an earlier one, so check the neighbours before
// moving or removing a row. The lambdas are run later than this function, whereas plain arguments,
// such as the paths given to choose_file, are worked out while the table is being filled.
void config_window_rows(Table& t) {
    // ---- Without a link (the RF edition closes the one its start-up opened) --------------------
    t.add("frmConfig", "mnuConnect").on(RF)
        .does("closes the link: no question, no download, the connect caption back")
        .holds([] { return !connected() && cfg().mnuConnect->Caption() == LanguageProcess().ConnectCaption; });
    t.add("frmConfig", "mnuLangue", 0)
        .does("English: the language item ticked, the window's texts in English")
        .sends_nothing()
        .holds([] {
            // The caption is compared with a literal, not with the language object's own string,
            // so a text that failed to change language cannot match itself.
            return LanguageProcess().LanguageID == 0 && cfg().mnuLangue(0).Checked() && !cfg().mnuLangue(1).Checked() &&
                   cfg().mnuConnect->Caption() == "Connect";
        });
    // Leaves LanguageID at 1, which the port-tool row further down expects to find as the one line
    // written to LinkProbe.ini.
    t.add("frmConfig", "mnuLangue", 1)
        .does("French again")
        .holds([] {
            return LanguageProcess().LanguageID == 1 && cfg().mnuLangue(1).Checked() && cfg().mnuConnect->Caption() == "Connecter";
        });
    t.add("frmConfig", "mnuUnitSystem", 1)
        .does("US units: the item ticked, the temperature limits 4 and 134")
        .sends_nothing()
        .holds([] {
            // Comparing floats for equality works here because these limits are whole numbers,
            // which a float holds exactly.
            return Program_Settings.Unit_System == 1 && cfg().mnuUnitSystem(1).Checked() && !cfg().mnuUnitSystem(0).Checked() &&
                   Temperature_Unit_Limits[0] == 4.0f && Temperature_Unit_Limits[1] == 134.0f;
        });
    // Undoes the row above, so the rows that follow start from metric units.
    t.add("frmConfig", "mnuUnitSystem", 0)
        .does("metric units again: limits 2 and 57")
        .holds([] {
            return Program_Settings.Unit_System == 0 && cfg().mnuUnitSystem(0).Checked() && Temperature_Unit_Limits[0] == 2.0f &&
                   Temperature_Unit_Limits[1] == 57.0f;
        });
    // The port entry is disabled by hand first; finding it enabled afterwards can then only be the
    // work of opening the menu.
    t.add("frmConfig", "mnuSettings")
        .does("opening the settings menu marks the usable ports: the simulator's COM 1 can be chosen")
        .first([](Program&) { cfg().mnuSetCom(1).setEnabled(false); })
        .by([](Program&) {
            click_menu(cfg().mnuSettingsPorts);  // opens the settings menu, then its port list
            close_menus();
        })
        .holds([] { return cfg().mnuSetCom(1).Enabled(); });
    // The click goes to entry 1, whatever Every covers. This row needs that port ticked
    // beforehand, and the next one ticks it again, so the pair leaves the selection as it found it
    // for the connect row.
    t.add("frmConfig", "mnuSetCom", Every)
        .does("the ticked port's entry unticks it; the link stays down")
        .by([](Program&) { click_menu(cfg().mnuSetCom(1)); })
        .holds([] { return !cfg().mnuSetCom(1).Checked() && !connected(); });
    t.add("frmConfig", "mnuSetCom", Every)
        .does("a usable port's entry selects that port and ticks it")
        .by([](Program&) { click_menu(cfg().mnuSetCom(1)); })
        .holds([] { return cfg().mnuSetCom(1).Checked() && !connected(); });
    t.add("frmConfig", "mnuFTDIPort", 0)
        .does("looks up the USB adapter: without its driver, message 101")
        .message(101);
    t.add("frmConfig", "mnuFTDIPort", 1).hidden("the port renumbering entry, added hidden and disabled");
    // A missing log is read as an empty list, which differs from the expected single line, so a
    // tool that was not run or not waited for fails the row instead of stopping it.
    t.add("frmConfig", "mnuCOMDignostic")
        .does("writes LinkProbe.ini with the language, runs the COM-port check tool and waits for it")
        .first(use_probe_stub)
        .writes([] { return app_file("LinkProbe.ini"); })
        .holds([] { return textfile::read_lines(probe_log()).value_or(QStringList()) == QStringList{"1"}; });

    // ---- Files ---------------------------------------------------------------------------------
    t.add("frmConfig", "mnuFileNew")
        .does("a new configuration from the edition's default file, captioned as new")
        .first([](Program&) { Current_Config_File.Caption = "x"; })
        .sends_nothing()
        .holds([] {
            // Saved at 0 is also what the next row builds on: it makes the save command ask for a
            // file name.
            return Current_Config_File.File_Path.endsWith("newkrx.tmp") && Current_Config_File.Saved == 0 &&
                   cfg().staKrx->Panels(6).Text() == LanguageProcess().NewConfigString;
        });
    // Works only after the new-configuration row, which left no file to save to. The chosen path
    // and the path expected to be written must stay the same, and Saved goes from 0 to 1.
    t.add("frmConfig", "mnuFileSave")
        .does("a new configuration has no file yet: the save dialog gives it one, which is written")
        .choose_file(QDir(paths::sub_folder("ConfigData")).filePath("new-saved.krx"))
        .writes([] { return QDir(paths::sub_folder("ConfigData")).filePath("new-saved.krx"); })
        .holds([] { return Current_Config_File.Saved == 1 && cfg().staKrx->Panels(6).Text() == "new-saved.krx"; });
    t.add("frmConfig", "mnuFileSaveAs")
        .does("writes the configuration under the name chosen in the save dialog")
        .choose_file(QDir(paths::sub_folder("ConfigData")).filePath("saved-as.krx"))
        .writes([] { return QDir(paths::sub_folder("ConfigData")).filePath("saved-as.krx"); })
        .holds([] { return cfg().staKrx->Panels(6).Text() == "saved-as.krx"; });
    t.add("frmConfig", "mnuFileOpen")
        .does("reads the file chosen in the open dialog into the window")
        .first([](Program&) {
            // The file differs from the default image in its NSER field, so finding "OPN17" in the
            // current configuration shows that this file was read. The check trims the field, so
            // padding around the value does not matter.
            Config_Image image = modKestrelOn::Default_Config_Image();
            image.Config.General.NSER = "OPN17";
            modKRXFiling::Write_Config_File(QDir(paths::sub_folder("ConfigData")).filePath("opened.krx"), image);
        })
        .choose_file(QDir(paths::sub_folder("ConfigData")).filePath("opened.krx"))
        .holds([] { return Current_Config.Config.General.NSER.trimmed() == "OPN17" && cfg().staKrx->Panels(6).Text() == "opened.krx"; });
    // No file is chosen here: the target is the opened.krx that the row above opened. The settings
    // file is deleted first, so its presence afterwards proves that this save wrote it.
    t.add("frmConfig", "mnuFileSave")
        .does("an opened configuration is written back to its file, and the settings file with it")
        .first([](Program&) { QFile::remove(app_file("KRX_GENCONF.ini")); })
        .writes([] { return QDir(paths::sub_folder("ConfigData")).filePath("opened.krx"); })
        .holds([] { return QFileInfo::exists(app_file("KRX_GENCONF.ini")); });
    // The threshold of 10 tells a filled list from an empty or barely started one without tying
    // the row to an exact number of parameters. The next row needs this window open.
    t.add("frmConfig", "mnuList")
        .does("shows the parameter list window filled with the configuration")
        .shows("frmPreview")
        .holds([] { return control<forms::ListBox>("frmPreview", "lstParams").ListCount() > 10; });
    t.add("frmPreview", "tlbPreview")
        .does("its Close button closes the parameter list")
        .by([](Program&) { click_toolbar(control("frmPreview", "tlbPreview"), 1); })
        .hides_window("frmPreview");
    // The root starts without a tree, so the tree found afterwards was made by the command. It
    // also leaves share1 as the recorded root, against which the next row checks that nothing
    // changed.
    t.add("frmConfig", "mnuCreateFdr")
        .does("makes the backup tree under the chosen root and records the choice")
        .first([](Program&) { backup_root("share1", false); })
        .choose_file(root_path("share1/pick.dat"))
        .writes([] { return temp_file("KRX_bckfolder.dat"); })
        .holds([] { return modRFProcess::Backup_Tree_Exists(root_path("share1")); });
    // Relies on share1 still being the root set by the row above; the refused share2 must not
    // replace it.
    t.add("frmConfig", "mnuSetFdr")
        .does("a root without the backup tree: message 129, nothing changed")
        .first([](Program&) { backup_root("share2", false); })
        .choose_file(root_path("share2/pick.dat"))
        .message(129)
        .holds([] { return Network_Folder.Root_Path == root_path("share1"); });
    t.add("frmConfig", "mnuSetFdr")
        .does("an existing backup tree becomes the backup folder")
        .first([](Program&) { backup_root("share3", true); })
        .choose_file(root_path("share3/pick.dat"))
        .writes([] { return temp_file("KRX_bckfolder.dat"); })
        .holds([] { return Network_Folder.Root_Path == root_path("share3"); });
    t.add("frmConfig", "mnuFileFTP").hidden("the file transfer entry is hidden and disabled in every edition");
    t.add("frmConfig", "mnupreView").hidden("the print preview entry is hidden and disabled");
    t.add("frmConfig", "mnuPrint").hidden("the print entry is hidden and disabled");

    // ---- Entries no screen of the edition shows ---------------------------------------------
    t.add("frmConfig", "mnuNserie").hidden("the serial number entry is hidden and disabled");
    t.add("frmConfig", "mnuRPMFilter").hidden("the RPM filter entry is hidden and disabled");
    t.add("frmConfig", "mnuTermCalib", 3).hidden("the multiplex resistance calibration entry is hidden");
    t.add("frmConfig", "mnuViewMode", 1).hidden("the view menu's second entry (the web login page) is hidden");
    // The same entry has a row of its own for QK below, where it can be clicked.
    t.add("frmConfig", "mnuViewMode", 0).on(RF | ST).hidden("the view menu is hidden without the compact view");
    t.add("frmConfig", "mnuRFApplicaton").on(NO_RF).hidden("no RF menu without the RF display");
    t.add("frmConfig", "mnuShowFullVersion").on(NO_RF).hidden("the full-version entry stands only on the partner screens");

    // ---- The quick edition's view -----------------------------------------------------------
    t.add("frmConfig", "mnuViewMode", 0).on(QK)
        .does("leaves the compact view: the entry now offers the compact view")
        .holds([] {
            return Program_State.Compact_View == vb::False && cfg().mnuViewMode(0).Caption() == LanguageProcess().CompactViewString;
        });
    // ---- The idle data window without a link ----------------------------------------------------
    t.add("frmConfig", "mnuAnaIDLE")
        .does("without a link: the idle data window replaces the configuration window")
        .shows("frmData")
        .hides_window("frmConfig")
        .sends_nothing();
    // These rows are added right here because the row above has just put the data window in place
    // of the configuration window.
    idle_data_rows(t);

    // ---- The link ------------------------------------------------------------------------------
    {
        // The row is kept by reference so that its expected frames, joined from several lists, can
        // be set once the chain is done and before another row is added.
        Row& r = t.add("frmConfig", "mnuConnect")
                     .does("connects: board check, message 12, on OK the whole download")
                     .then([](Program&) { for (auto& l : trace_texts()) fprintf(stderr, "trace: %s\n", qPrintable(l)); })
                     .answer(12, forms::vbOK)
                     .message(12)
                     .keeps_running()
                     // The download over: it gave the module commands back (the line quiet after
                     // its last reply before that).
                     .holds([] {
                         return connected() && cfg().mnuConnect->Caption() == LanguageProcess().DisconnectCaption &&
                                cfg().mnuUpDownload->Enabled();
                     });
        // The test command has to come first, followed by the frames of the three blocks in this
        // order.
        r.frames = QStringList{"TEST?"} + download_frames(Block::CAL) + download_frames(Block::GEN) + download_frames(Block::RF);
    }
    // The action is empty on purpose: another click on this entry would close the link. The row
    // just watches for the poll that the connect command, still running, sends by itself.
    t.add("frmConfig", "mnuConnect").on(NO_RF)
        .does("after the download the status poll runs inside the connect command")
        .by([](Program&) {})
        .sends({"DISP?"})
        .keeps_running();
    t.add("frmConfig", "mnuInterface", 1).disabled("the second manual interface entry is added disabled");
    // The whole image goes block by block: calibration, the idle counters' block, the four
    // relays, start, auxiliary outputs, multiplex (not in the quick edition), general, RF.
    for (unsigned e : {unsigned(RF | ST), unsigned(QK)}) {
        // One pass makes the rows shared by RF and ST, the other those for QK. Where this is false
        // an empty list is joined in, so the remaining blocks keep their order.
        const bool multiplex = e != QK;
        Row& down = t.add("frmConfig", "mnuDowload")
                        .on(e)
                        .does("message 12, on OK the whole image from the module")
                        .answer(12, forms::vbOK)
                        .message(12)
                        .within(20000);
        down.frames = download_frames(Block::CAL) + download_frames(Block::HS) + download_frames(Block::ID) +
                      download_frames(Block::STA) + download_frames(Block::AUX) +
                      (multiplex ? download_frames(Block::MTP) : QStringList()) + download_frames(Block::GEN) +
                      download_frames(Block::RF);
        // The way up is not a mirror of the way down: Block::HS is in the download list but not
        // here, and the calibration and RF parts are each expected as a single frame, RCAL at the
        // start and RFEN at the end.
        Row& up = t.add("frmConfig", "mnuUpload")
                      .on(e)
                      .does("message 13, on OK the whole image to the module")
                      .answer(13, forms::vbOK)
                      .message(13)
                      .within(20000);
        // The calibration block needs no wake-up; every other block starts with one.
        up.frames = QStringList{"RCAL"} + upload_frames(Block::ID) + upload_frames(Block::STA) + upload_frames(Block::AUX) +
                    (multiplex ? upload_frames(Block::MTP) : QStringList()) + upload_frames(Block::GEN) + QStringList{"RFEN"};
    }
    // These three groups stand after the connect row, so they are reached once the link has been
    // opened.
    link_window_rows(t);
    rf_side_window_rows(t);
    account_window_rows(t);

    // ---- Tabs and their buttons -----------------------------------------------------------------
    t.add("frmConfig", "tabConfig", 1)
        .does("the general tab's page")
        .by([](Program&) { click_tab(cfg().tabConfig, 1); })
        .keeps_running()
        .holds([] { return tab_shows(1) && reachable(cfg().cmdUpload.get()); });
    // The same two buttons serve the pages below as well, and the block they move depends on the
    // tab selected at that moment. Each such pair must therefore stay behind the row that selects
    // its tab.
    t.add("frmConfig", "cmdDownload").does("the general block from the module").sends(download_frames(Block::GEN));
    t.add("frmConfig", "cmdUpload").does("the general block to the module").sends(upload_frames(Block::GEN));
    {
        // Typing replaces a selection made with the keyboard: the vehicle number selected with
        // End, Shift+Home and typed again goes up as it was, not doubled.
        auto typed = std::make_shared<QString>();
        // The string is shared because the lambdas run after this function has returned: the
        // preparation stores the number in it and the later check reads it back. A reference to a
        // local variable would be dangling by then.
        t.add("frmConfig", "cmdUpload")
            .does("the vehicle number selected by the keyboard and typed over goes to the module as typed")
            .first([typed](Program&) {
                forms::TextBox& box = cfg().txtnewNserie;
                *typed = box.Text().trimmed();
                // With an empty number there would be nothing to select or type, and the row would
                // prove nothing. A failed assertion leaves this lambda, so the keys below are not
                // sent.
                ASSERT_FALSE(typed->isEmpty()) << "no vehicle number to select";
                QWidget* w = box.widget();
                ASSERT_TRUE(reachable(box)) << "the vehicle number box cannot be typed into";
                // The click gives the box the keyboard focus, as a user would, and may put the
                // cursor anywhere in the text.
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
                // End makes the selection independent of where the click landed. With "AB12" and
                // the cursor after the B, Shift+Home alone would select "AB", and typing the
                // number over it would give "AB1212".
                QTest::keyClick(w, Qt::Key_End);
                QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClicks(w, *typed);
                // Checking the box before the upload tells a fault in the typing apart from one in
                // the sending.
                EXPECT_EQ(box.Text().trimmed(), *typed) << "typing did not replace the selection";
            })
            .sends(upload_frames(Block::GEN))
            .then([typed](Program& p) {
                const QStringList frames = p.frames_since_mark();
                // The list is searched for a whole frame, not for a part of one. For the number
                // "AB12" the frame must be "NSERAB12"; a doubled "NSERAB12AB12" does not match.
                EXPECT_TRUE(frames.contains("NSER" + *typed))
                    << "no NSER" << typed->toStdString() << " among " << frames.filter("NSER").join(' ').toStdString();
            });
    }
    t.add("frmConfig", "cmdReset")
        .does("wakes the module and zeroes the total time shown")
        .first([](Program& p) {
            // The module's state timer has run an hour; the wake-up restarts it, and the status
            // poll that follows the zeroed panel shows it counting from there.
            p.sim().with_lock([&] {
                // Placing the timer's start 3,600,000 ms before the present makes it read one
                // hour, which restarted() rejects, so the row passes on a real restart and not on
                // a counter that was low anyway. The lock covers both the lookup and the change,
                // and without status channels the timer is left as it is.
                if (modsim::StatusChannels* channels = modsim::status_channels(p.sim()))
                    channels->restart_state_timer(p.sim().elapsed_ms() - 3600 * 1000);
            });
        })
        .sends({"WKUP"})
        .holds([] { return restarted(cfg().staKrx->Panels(5).Text()); });
    // The controls count from 0 and the commands from 1: row 0 sends EIDL1 and row 5 sends EIDL6.
    // The index is captured by value because the loop is long over when the check runs.
    for (int i = 0; i <= 5; ++i) {
        t.add("frmConfig", "cmdResetIdl", i)
            .does("resets one idle counter row: it counts again from zero")
            .sends({QString("EIDL%1").arg(i + 1)})
            .holds([i] { return restarted(cfg().lblIdlTime(i).Caption()); });
    }
    t.add("frmConfig", "cmdResetAll")
        .does("resets the six idle counter rows in order")
        .sends({"EIDL1", "EIDL2", "EIDL3", "EIDL4", "EIDL5", "EIDL6"});
    {
        // Holds the height measured just before the click. The check asks merely for a different
        // height, so it works from either state of the frame.
        auto height = std::make_shared<double>(0);
        t.add("frmConfig", "cmdAntivolAdvanced")
            .does("toggles the anti-theft frame between its short and its advanced height")
            .first([height](Program&) { *height = cfg().fraAntivol->Height(); })
            .sends_nothing()
            .holds([height] { return cfg().fraAntivol->Height() != *height; });
    }
    antitheft_box_rows(t);
    // Comparing with vb::False accepts any other value as shown. The next row presses the same
    // button again and so needs the state this one leaves.
    t.add("frmConfig", "cmdShowKlessStopInput")
        .does("shows the keyless stop inputs")
        .holds([] { return FormCtrl1().ShowKeylessStop_Enabled != vb::False; });
    t.add("frmConfig", "cmdShowKlessStopInput")
        .does("hides them again")
        .holds([] { return FormCtrl1().ShowKeylessStop_Enabled == vb::False; });
    // The panel and the command window stay open for the rows below, up to the second cmdAppMode
    // row, which closes both.
    t.add("frmConfig", "cmdAppMode")
        .does("opens the application-mode panel and the manual command window")
        .shows("frmCommInterface")
        .holds([] { return cfg().fraAppMode->Visible() && cfg().cmdAPPUpload(0).Enabled(); });
    t.add("frmConfig", "cmdAPPUpload", 0)
        .does("sends the chosen application mode")
        .first([](Program&) {
            // The choice is followed in three stages, the list, the window's own field and then
            // the frames sent, so a failure shows where it was lost. Entry 2 must go out as ARTC1,
            // STFO1 and FORT0.
            choose_in_list(cfg().cboAppMode, 2);
            EXPECT_EQ(cfg().cboAppMode->ListIndex(), 2) << "the list did not take the choice";
            EXPECT_EQ(cfg().Chosen_App_Mode, 2) << "the choice did not reach the window";
        })
        .sends({"ARTC1", "STFO1", "FORT0"});
    // The list is moved to entry 0 first, so that entry 2 can come back only through the module's
    // answers, which reflect the mode sent by the row above.
    t.add("frmConfig", "cmdAPPUpload", 1)
        .does("reads the application mode back into the list")
        .first([](Program&) { choose_in_list(cfg().cboAppMode, 0); })
        .sends({"ARTC?", "STFO?", "FORT?"})
        .holds([] { return cfg().cboAppMode->ListIndex() == 2; });
    t.add("frmCommInterface", "cmdSend")
        .does("sends the typed command on the manual path")
        .first([](Program&) { type_into(control<forms::TextBox>("frmCommInterface", "txtCommand"), "HVER?"); })
        .sends({"HVER?"});
    t.add("frmCommInterface", "cmdShow").does("no action: the scroll button has none").sends_nothing();
    t.add("frmCommInterface", "cmdClear")
        .does("empties the traffic list")
        .holds([] { return control<forms::ListView>("frmCommInterface", "lvCommStatus").ItemCount() == 0; });
    t.add("frmConfig", "cmdAppMode")
        .does("closes the panel and the manual command window")
        .hides_window("frmCommInterface")
        .holds([] { return !cfg().fraAppMode->Visible(); });
    general_box_rows(t);

    t.add("frmConfig", "tabConfig", 2)
        .does("the idle tab's page")
        .by([](Program&) { click_tab(cfg().tabConfig, 2); })
        .keeps_running()
        .holds([] { return tab_shows(2) && reachable(cfg().cmdUpload.get()); });
    t.add("frmConfig", "cmdDownload").does("the four relays' idle blocks from the module").sends(download_frames(Block::ID));
    t.add("frmConfig", "cmdUpload").does("the four relays' idle blocks to the module").sends(upload_frames(Block::ID));
    idle_box_rows(t);

    t.add("frmConfig", "tabConfig", 3)
        .does("the start tab's page")
        .by([](Program&) { click_tab(cfg().tabConfig, 3); })
        .keeps_running()
        .holds([] { return tab_shows(3) && cfg().fraStartConfig->Visible(); });
    start_box_rows(t);
    t.add("frmConfig", "cmdDownload").does("the start block from the module").sends(download_frames(Block::STA));
    t.add("frmConfig", "cmdUpload")
        .does("the start block to the module, with the start enabled (the multiplex needs it)")
        .first([](Program&) {
            // A click toggles the box, so it is made only when the box is not ticked; an
            // unconditional click could switch the start off.
            if (cfg().chkStartVehEnable->Value() != 1) click(cfg().chkStartVehEnable.get());
        })
        .sends(upload_frames(Block::STA));

    t.add("frmConfig", "tabConfig", 4)
        .does("the auxiliary outputs tab's page")
        .by([](Program&) { click_tab(cfg().tabConfig, 4); })
        .keeps_running()
        .holds([] { return tab_shows(4) && cfg().cboOUT(0).Visible(); });
    t.add("frmConfig", "cmdDownload").does("the auxiliary block from the module").sends(download_frames(Block::AUX));
    t.add("frmConfig", "cmdUpload").does("the auxiliary block to the module").sends(upload_frames(Block::AUX));
    aux_box_rows(t);
    t.add("frmConfig", "cmdDoorLockOK")
        .does("keeps and closes the door-unlock pulse frame that OUT1's door-unlock function opened")
        .first([](Program&) {
            // The opening is checked here because the row's final check, that the frame is not
            // visible, would also pass if it had not opened at all.
            choose_in_list(cfg().cboOUT(0), 3);
            EXPECT_TRUE(reachable(cfg().cmdDoorLockOK.get())) << "the door-unlock frame did not open";
        })
        .holds([] { return !cfg().fraTime->Visible(); });
    {
        // Shared by the next two rows: the first stores the closed height and the second expects
        // exactly that height again, so they must run in this order.
        auto height = std::make_shared<double>(0);
        t.add("frmConfig", "cmdShowBrakeFrame")
            .does("opens the brake output frame: shown under OUT4, the outputs frame grown to hold it, the page's buttons below it")
            .first([height](Program&) {
                *height = cfg().fraAuxOutputs->Height();
                // The button toggles, so the frame has to be closed at the start for this click to
                // open it.
                EXPECT_FALSE(seen_on_screen(*FormCtrl1().fraBRAKEOutput));
            })
            .holds([height] {
                forms::Frame& brake = *FormCtrl1().fraBRAKEOutput;
                forms::Frame& outputs = cfg().fraAuxOutputs;
                // The brake frame's position is measured inside the outputs frame, so its bottom
                // edge is compared with that frame's height: top 120 and height 60 end at 180,
                // which fits into 200. The page's buttons lie outside it, so the frame's own top
                // is added for them: top 10 and height 200 put them at 210 or lower.
                return seen_on_screen(brake) && reachable(*FormCtrl1().cboBRAKEOutput) && outputs.Height() > *height &&
                       brake.Top() > cfg().cboOUT(3).Top() && brake.Top() + brake.Height() <= outputs.Height() &&
                       cfg().cmdDownload->Top() >= outputs.Top() + outputs.Height();
            });
        t.add("frmConfig", "cmdShowBrakeFrame")
            .does("closes it again: the frame gone, the outputs frame back to its height")
            .holds([height] {
                return !seen_on_screen(*FormCtrl1().fraBRAKEOutput) && cfg().fraAuxOutputs->Height() == *height &&
                       cfg().cmdDownload->Top() >= cfg().fraAuxOutputs->Top() + cfg().fraAuxOutputs->Height();
            });
    }
    t.add("frmConfig", "cmdAlarmSave").hidden("the alarm frame's button is hidden on the window");
    t.add("frmConfig", "cmdLEDSave").hidden("the LED frame's button is hidden on the window");
    t.add("frmConfig", "cmdShowFIDInputs")
        .does("with an output set to F. IDLING, shows the idle page's inputs for it")
        .first([](Program&) {
            // The control index counts from 0, so this is OUT2. The output is set while its page
            // is still showing, and then the idle tab is opened, where the button under test
            // stands.
            choose_in_list(cfg().cboOUT(1), 9);
            click_tab(cfg().tabConfig, 2);
        })
        // The tab's click runs the status loop inside it.
        .preparation_keeps_running()
        .leads_to("OUT2 on F. IDLING, the idle tab's page shown",
                  [] { return cfg().cboOUT(1).ListIndex() == 9 && tab_shows(2) && reachable(*FormCtrl1().cmdShowFIDInputs); })
        .holds([] { return FormCtrl1().ShowFID_Enabled != vb::False; });

    t.add("frmConfig", "tabConfig", 5).on(RF | ST)
        .does("the multiplex tab's page")
        .by([](Program&) { click_tab(cfg().tabConfig, 5); })
        .keeps_running()
        .holds([] { return tab_shows(5) && cfg().chkEnable->Visible(); });
    t.add("frmConfig", "cmdDownload").on(RF | ST).does("the multiplex block from the module").sends(download_frames(Block::MTP));
    t.add("frmConfig", "cmdUpload").on(RF | ST).does("the multiplex block to the module").sends(upload_frames(Block::MTP));
    multiplex_box_rows(t);
    t.add("frmConfig", "cmdMTPLValidate").on(RF | ST)
        .does("no action: the window gives the multiplex button no command")
        .first([](Program& p) {
            // The button is enabled exactly while "Activer" is ticked, which needs the start
            // enabled (ticked on the start tab above) and the wiring question answered OK.
            if (!cfg().cmdMTPLValidate->Enabled()) {
                // The answer is set up before the click because the question appears while the
                // click is still being handled.
                p.boxes().answer(45, forms::vbOK);
                click(cfg().chkEnable.get());
            }
        })
        .leads_to("\"Activer\" ticked, the multiplex button enabled",
                  [] { return cfg().chkEnable->Value() == 1 && cfg().cmdMTPLValidate->Enabled(); })
        .sends_nothing();
    t.add("frmConfig", "cmdMTPLValidate").on(QK).hidden("the multiplex tab is removed in the quick edition");
    // The question depends on the multiplex page having been changed by the rows above and on
    // leaving that page by this click; with nothing changed there would be no message 38 to
    // answer.
    t.add("frmConfig", "tabConfig", 1).on(RF | ST)
        .does("back to the general tab: the multiplex page changed, message 38; Yes uploads it")
        .by([](Program&) { click_tab(cfg().tabConfig, 1); })
        .answer(38, forms::vbYes)
        .message(38)
        .sends({"WKUP", "MTPL"})
        .keeps_running()
        .holds([] { return tab_shows(1); });
    // The multiplex page is absent here, so the same step back expects neither a question nor an
    // upload.
    t.add("frmConfig", "tabConfig", 1).on(QK)
        .does("back to the general tab")
        .by([](Program&) { click_tab(cfg().tabConfig, 1); })
        .keeps_running()
        .holds([] { return tab_shows(1); });
}

}  // namespace sweep
