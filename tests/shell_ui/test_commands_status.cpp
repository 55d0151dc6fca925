// Command enabling, the interface log, the module status window and the list view set-up, on
// the configuration window built offscreen.
#include <QWidget>
#include "config/program_records.h"
#include "config_window/frmConfig.h"
#include "platform/clock.h"
#include "shell/frmStatus.h"
#include "forms/layout_check.h"
#include "shell/modKestrelOn_commands.h"
#include "config_window/modKestrelOn_controls.h"
#include "shell/modListviewSetup.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class ShellWindows : public ::testing::Test {
protected:
    void SetUp() override {
        forms::release_instance<frmStatus>();
        forms::release_instance<frmConfig>();
        frmConfig_().Load();
    }
    void TearDown() override {
        if (forms::instance_exists<frmStatus>()) frmStatus_().Unload();
        forms::release_instance<frmStatus>();
        if (forms::instance_exists<frmConfig>()) frmConfig_().Unload();
        forms::release_instance<frmConfig>();
    }

    // The module commands' states, in one comparable text ("R.A.Z" and the reading panel last:
    // they are live only while the live readings run, which they do not here).
    static QString module_commands() {
        frmConfig& f = frmConfig_();
        auto on = [](bool b) { return b ? QString("1") : QString("0"); };
        return on(f.mnuSettings->Enabled()) + on(f.mnuUpDownload->Enabled()) + on(f.mnuTools->Enabled()) +
               on(f.cmdDownload->Enabled()) + on(f.cmdUpload->Enabled()) + on(f.cmdReset->Enabled()) +
               on(f.fraAllReading->Enabled());
    }
};

TEST_F(ShellWindows, EnableCommandsWhileDisconnected) {
    Program_State.Connected = vb::False;
    modKestrelOn::Enable_Commands(vb::True);
    // The module commands stay disabled, the port settings menu is enabled, the flag says True.
    EXPECT_EQ(module_commands(), "1000000");
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), vb::True);
    EXPECT_EQ(Commands_Enabled, vb::True);

    const int64_t start = kclock::tick_count();
    modKestrelOn::Enable_Commands(vb::False);
    EXPECT_GE(kclock::tick_count() - start, 300) << "disabling waits 300 ms";
    EXPECT_EQ(module_commands(), "1000000");
    EXPECT_EQ(modKestrelOn::Commands_Enabled(), vb::False);
}

TEST_F(ShellWindows, EnableCommandsWhileConnected) {
    Program_State.Connected = vb::True;
    const int64_t start = kclock::tick_count();
    modKestrelOn::Enable_Commands(vb::True);
    EXPECT_LT(kclock::tick_count() - start, 300) << "enabling does not wait";
    EXPECT_EQ(module_commands(), "0111100");
    modKestrelOn::Enable_Commands(vb::False);
    EXPECT_EQ(module_commands(), "1000000");
}

TEST_F(ShellWindows, ActivationFollowsTheLink) {
    Program_State.Connected = vb::True;
    frmConfig_().Show();
    EXPECT_EQ(module_commands(), "0111100");
}

TEST_F(ShellWindows, InterfaceLogOnlyWhileVisible) {
    QStringList lines;
    bool visible = false;
    modKestrelOn::Log_To_Interface("before any window");
    modKestrelOn::Set_Interface_Log_Target({[&] { return visible; },
                                            [&](const QString& s) { lines << s; },
                                            [&] { lines.clear(); }});
    modKestrelOn::Log_To_Interface("Tx: TEST?/48");
    EXPECT_TRUE(lines.isEmpty());
    visible = true;
    modKestrelOn::Log_To_Interface("Tx: TEST?/48");
    modKestrelOn::Log_To_Interface("OK");
    EXPECT_EQ(lines, QStringList({"Tx: TEST?/48", "OK"}));
    modKestrelOn::Clear_Interface_Log();
    EXPECT_TRUE(lines.isEmpty());
    modKestrelOn::Clear_Interface_Log_Target();
    modKestrelOn::Log_To_Interface("after");
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(ShellWindows, StatusWindowTitlesByLanguage) {
    struct Lang {
        uint8_t language;
        const char* titles[8];
    };
    const Lang langs[] = {
        {1, {"USB", "Port", "Configuration", "Étape", "Temps total", "Fichier", "Batterie 1", "Batterie 2"}},
        {0, {"USB", "Port", "Configuration", "Step", "Total time", "File", "Battery 1", "Battery 2"}},
    };
    for (const Lang& l : langs) {
        Program_Settings.Current_Language = l.language;
        frmConfig_().mnuStatus_Click();
        frmStatus& s = frmStatus_();
        EXPECT_EQ(s.Caption(), "Information module");
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(s.lblStatusTitle(i).Caption(), QString::fromUtf8(l.titles[i])) << i;
        s.Unload();
    }
    // A language change while the window is open shows only at its next load.
    Program_Settings.Current_Language = 1;
    frmConfig_().mnuStatus_Click();
    Program_Settings.Current_Language = 0;
    EXPECT_EQ(frmStatus_().lblStatusTitle(3).Caption(), "Étape");
    frmStatus_().Unload();
    frmConfig_().mnuStatus_Click();
    EXPECT_EQ(frmStatus_().lblStatusTitle(3).Caption(), "Step");
}

TEST_F(ShellWindows, StatusWindowShowsTheValuesEverySecond) {
    frmConfig& f = frmConfig_();
    f.mnuStatus_Click();
    frmStatus& s = frmStatus_();
    EXPECT_TRUE(s.Visible());
    EXPECT_EQ(s.Owner(), &f);
    EXPECT_TRUE(s.tmrUpdateReading->Enabled());
    EXPECT_EQ(s.tmrUpdateReading->Interval(), 1000);

    // New values in the configuration window reach the status window on the next tick.
    const QStringList values = {"FTDI", "COM3", "Module", "Ralenti", "012:03:04:05", "essai.krx"};
    for (int i = 0; i < 6; ++i) f.staKrx->Panels(i + 1).setText(values[i]);
    f.lblVoltage(0).setCaption(" 12.60");
    f.lblVoltage(1).setCaption(" 13.10");
    const bool refreshed = kclock::wait_until([&] { return s.lblStatus(7).Caption() == " 13.10"; }, 10000);
    ASSERT_TRUE(refreshed) << "the one-second timer must copy the values";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.lblStatus(i).Caption(), values[i]) << i;
    EXPECT_EQ(s.lblStatus(6).Caption(), " 12.60");

    s.Unload();
    EXPECT_FALSE(s.is_loaded());
}

// Exposes the close request of the status window.
struct StatusProbe : frmStatus {
    using frmStatus::Form_QueryUnload;
};

TEST_F(ShellWindows, StatusWindowCloseRequestStopsTheTimer) {
    StatusProbe probe;
    probe.Load();
    probe.tmrUpdateReading->setEnabled(true);
    int cancel = 0;
    probe.Form_QueryUnload(cancel, 0);
    EXPECT_FALSE(probe.tmrUpdateReading->Enabled());
    EXPECT_EQ(cancel, 0) << "closing is never cancelled";
    probe.Unload();
    // The menu command switches it on again at the next opening.
    frmConfig_().mnuStatus_Click();
    EXPECT_TRUE(frmStatus_().tmrUpdateReading->Enabled());
}

TEST_F(ShellWindows, AddFormControlDefaults) {
    struct Case {
        const char* type;
        const char* name;
        double width, height;  // < 0: unchanged from the kind's own size
        bool plain_font;
    };
    frmConfig& f = frmConfig_();
    const Case cases[] = {
        {"VB.Frame", "fraTestFrame", 800, 1100, true},
        {"VB.Label", "lblTestLabel", 800, 220, true},
        {"VB.Checkbox", "chkTestBox", 800, 220, true},
        {"VB.TextBox", "txtTestText", 800, 252, true},
        {"VB.CommandButton", "cmdTestButton", 800, 252, true},
        {"VB.ComboBox", "cboTestUpper", 800, -1, true},
    };
    for (const Case& c : cases) {
        forms::Control* ctl = nullptr;
        modKestrelOn::Add_Form_Control(ctl, c.type, c.name, &f.fraAllConfig.get());
        ASSERT_NE(ctl, nullptr) << c.type;
        EXPECT_EQ(ctl->Name(), c.name);
        EXPECT_FALSE(ctl->Visible()) << c.type;
        EXPECT_EQ(ctl->Container(), &f.fraAllConfig.get());
        EXPECT_DOUBLE_EQ(ctl->Width(), c.width) << c.type;
        if (c.height >= 0) {
            EXPECT_DOUBLE_EQ(ctl->Height(), c.height) << c.type;
        }
        EXPECT_FALSE(ctl->FontBold()) << c.type;
        EXPECT_FALSE(ctl->FontItalic()) << c.type;
    }
    forms::Control* shape = nullptr;
    modKestrelOn::Add_Form_Control(shape, "VB.Shape", "shpTestLamp", nullptr);
    ASSERT_NE(shape, nullptr);
    auto* lamp = dynamic_cast<forms::Shape*>(shape);
    ASSERT_NE(lamp, nullptr);
    EXPECT_DOUBLE_EQ(lamp->Width(), 192);
    EXPECT_DOUBLE_EQ(lamp->Height(), 192);
    EXPECT_EQ(lamp->ShapeKind(), 3);
    EXPECT_EQ(lamp->FillStyle(), 0);

    // "Combobox" keeps the combo box's own size and font.
    forms::Control* lower = nullptr;
    modKestrelOn::Add_Form_Control(lower, "VB.Combobox", "cboTestLower", nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower->Width(), 800);
    EXPECT_TRUE(lower->FontBold());

    // A name already in use fails quietly.
    forms::Control* again = reinterpret_cast<forms::Control*>(1);
    modKestrelOn::Add_Form_Control(again, "VB.Label", "lblTestLabel", nullptr);
    EXPECT_EQ(again, nullptr);
}

TEST_F(ShellWindows, ListViewSetup) {
    forms::Control* ctl = nullptr;
    modKestrelOn::Add_Form_Control(ctl, "MSComctlLib.ListViewCtrl.2", "lvTest", nullptr);
    ASSERT_NE(ctl, nullptr);
    auto& lv = dynamic_cast<forms::ListView&>(*ctl);
    modListviewSetup::Setup_ListView_Columns(lv, 3, "Data;Status;Time stamp", "4000;600;1300");
    EXPECT_EQ(lv.View(), 3);
    ASSERT_EQ(lv.ColumnCount(), 3);
    EXPECT_EQ(lv.ColumnHeaders(3).Text(), "Time stamp");
    EXPECT_DOUBLE_EQ(lv.ColumnHeaders(2).Width(), 600);
    EXPECT_DOUBLE_EQ(lv.Width(), 6300);
    EXPECT_EQ(modListviewSetup::Column_Titles(), QStringList({"Data", "Status", "Time stamp"}));
    EXPECT_EQ(modListviewSetup::Column_Widths(), QList<int16_t>({4000, 600, 1300}));
    // A second set-up appends the columns again; widths are read leniently and rounded.
    modListviewSetup::Setup_ListView_Columns(lv, 2, "A;B", " 100.5;abc");
    EXPECT_EQ(lv.ColumnCount(), 5);
    EXPECT_EQ(modListviewSetup::Column_Widths(), QList<int16_t>({100, 0}));
    EXPECT_DOUBLE_EQ(lv.Width(), 100 + 0 + 400);
    // Too few pieces: a bounds error to the caller.
    try {
        modListviewSetup::Setup_ListView_Columns(lv, 3, "A;B;C", "1;2");
        FAIL() << "expected error 9";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number, 9);
    }

    modListviewSetup::Add_ListView_Row(lv, {});
    EXPECT_EQ(lv.ItemCount(), 0);
    modListviewSetup::Add_ListView_Row(lv, {"only"});
    modListviewSetup::Add_ListView_Row(lv, {"Tx: TEST?", "OK", "09:05:03.042"});
    ASSERT_EQ(lv.ItemCount(), 2);
    EXPECT_EQ(lv.ListItems(1).Text(), "only");
    EXPECT_EQ(lv.ListItems(1).SubItems(1), "");
    EXPECT_EQ(lv.ListItems(2).SubItems(1), "OK");
    EXPECT_EQ(lv.ListItems(2).SubItems(2), "09:05:03.042");
}

}  // namespace

// The status window in both languages with the values the configuration window shows most
// often: every title and value whole, nothing outside the frame, the window on the screen and
// kept above the configuration window (a dialog transient for it).
TEST_F(ShellWindows, StatusWindowShowsItsTextsWhole) {
    frmConfig& f = frmConfig_();
    const QStringList values = {"Déconnecté", "COM16", "Nouvelle configuration", "CONTRÔLE-RALENTI", "012:03:04:05",
                                "Nouvelle configuration"};
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        Program_Settings.Current_Language = static_cast<uint8_t>(language);
        for (int i = 0; i < 6; ++i) f.staKrx->Panels(i + 1).setText(values[i]);
        f.mnuStatus_Click();
        frmStatus& s = frmStatus_();
        s.Update_Status_Values();
        EXPECT_EQ(layoutcheck::report(s), "");
        EXPECT_EQ(s.window()->windowType(), Qt::Dialog);
        EXPECT_EQ(s.window()->windowHandle()->transientParent(), f.window()->windowHandle());
        s.Unload();
    }
}

// The window holds its frame with room all round, and the frame its rows: the last row (the
// second battery) shows whole, clear of the frame's bottom border, and the frame's bottom border
// clear of the window's bottom edge (as the first row is clear of the top).
TEST_F(ShellWindows, StatusWindowShowsItsLastRowWhole) {
    frmConfig_().mnuStatus_Click();
    frmStatus& s = frmStatus_();
    QCoreApplication::processEvents();
    QWidget* frame = s.fraStatus->widget();
    QWidget* client = frame->parentWidget();
    const int margin = 4;  // pixels
    EXPECT_GE(frame->y(), margin) << "the frame sits on the window's top edge";
    EXPECT_GE(client->height() - (frame->y() + frame->height()), margin)
        << "the frame's bottom border sits on the window's bottom edge";
    EXPECT_GE(client->width() - (frame->x() + frame->width()), margin);
    for (int i : {0, 7}) {
        for (QWidget* w : {s.lblStatusTitle(i).widget(), s.lblStatus(i).widget()}) {
            EXPECT_GE(w->y(), margin) << i;
            EXPECT_GE(frame->height() - (w->y() + w->height()), margin)
                << "row " << i << " touches the frame's bottom border";
        }
    }
    s.Unload();
}
