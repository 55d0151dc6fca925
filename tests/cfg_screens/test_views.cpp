// Compact and full view, the help panel, the window fit, the module commands, the role and
// option masks, the role exclusion rule and the small frame operations.
#include "screens_fixture.h"

#include "config/modKRXCHRInfo.h"
#include "config_window/modFormCtrl1.h"
#include "platform/forms/forms.h"
#include "shell/modKestrelOn_commands.h"

namespace {

// The comparison is exact, with no tolerance, so a frame counts as restored only when it gets back
// the very values it had, not ones worked out again with a rounding difference.
bool same_rect(const Control_Rect& a, const Control_Rect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// Goes through one full, compact, full cycle on the same window. Positions, containers and
// visibility are checked after each switch, because a control can get its old rectangle back and
// still sit in the wrong container or stay hidden.
TEST_F(ScreensTest, CompactThenFullViewRestoresBothFrames) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // Both rectangles and the height are read before the first switch, since they are what the
    // return to the full view is measured against.
    const Control_Rect temp = modFormCtrl1::Get_Control_Rect(*f.fraTempC);
    const Control_Rect charging = modFormCtrl1::Get_Control_Rect(*f.fraChargingDelay);
    const double start_height = f.fraStartConfig->Height();
    // The window must start in the full layout. If it did not, the comparisons after the round
    // trip would say nothing about Full_Idle_Rect and Full_Start_Rect, so the test stops here.
    ASSERT_TRUE(same_rect(temp, c.Full_Idle_Rect));
    ASSERT_TRUE(same_rect(charging, c.Full_Start_Rect));

    c.Setup_Controls_KRXCHR(vb::True);
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*f.fraTempC), c.Compact_Idle_Rect));
    // The temperature frame and fraNonRPMInput share one compact rectangle; they do not clash
    // because fraNonRPMInput is among the hidden controls listed below.
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*c.fraNonRPMInput), c.Compact_Idle_Rect));
    // The charging frame changes parent as well as place: Compact_Start_Rect applies inside
    // fraStartConditions, Full_Start_Rect inside fraStartConfig. Switching the rectangle without
    // the container would put it in the wrong spot.
    EXPECT_EQ(f.fraChargingDelay->Container(), &f.fraStartConditions.get());
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*f.fraChargingDelay), c.Compact_Start_Rect));
    // Heights and tops form a chain: each outer frame ends 150 below its last inner frame, and
    // fraStartConditions starts 50 below fraAntiStart. The expected values are therefore taken
    // from the neighbours' current edges, not from fixed numbers.
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Height(), bottom(*f.fraInputPos) + 150);
    EXPECT_DOUBLE_EQ(f.fraAntiStart->Left(), 150);
    EXPECT_DOUBLE_EQ(f.fraAntiStart->Top(), 300);
    EXPECT_DOUBLE_EQ(f.fraStartConditions->Top(), bottom(*f.fraAntiStart) + 50);
    EXPECT_DOUBLE_EQ(f.fraStartConfig->Height(), bottom(*f.fraStartConditions) + 150);
    EXPECT_TRUE(c.fraControlsInfo->Visible());
    EXPECT_FALSE(c.chkAcquiMode->Visible());
    EXPECT_EQ(c.chkAcquiMode->Container(), nullptr);
    EXPECT_FALSE(c.chkKeylessUseTime->Visible());
    EXPECT_FALSE(c.cmdAntivolAdvanced->Visible());
    EXPECT_FALSE(f.chk2ndDelayEnable->Visible());
    // The same list serves both directions: each control in it must be hidden in the compact view
    // and shown again in the full one, so a control folded but forgotten on the way back fails the
    // second loop.
    std::vector<forms::Control*> folded = {c.fraNonRPMInput, &f.fraANInputs.get(), &f.fraCombinInputs(0),
                                           &f.fraCombinInputs(1), &f.fraPulse.get(), &f.fraStartOutput2.get(),
                                           &f.fraStartDuration.get(), &f.fraStarterNO.get(), &f.fraCompIGN.get(),
                                           &f.fraMotorRotation.get(), c.fraStartInput, &named(f, "fraStartVolt2")};
    for (forms::Control* x : folded) EXPECT_FALSE(x->Visible()) << x->Name().toStdString();

    c.Setup_Controls_KRXCHR(vb::False);
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*f.fraTempC), temp));
    EXPECT_EQ(f.fraTempC->Container(), &f.fraAllConfig.get());
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*f.fraChargingDelay), charging));
    EXPECT_EQ(f.fraChargingDelay->Container(), &f.fraStartConfig.get());
    EXPECT_DOUBLE_EQ(f.fraStartConfig->Height(), start_height);
    // In the full view fraPulse is the lowest frame that sets the height, where the compact view
    // used fraInputPos.
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Height(), bottom(*f.fraPulse) + 150);
    for (forms::Control* x : folded) {
        EXPECT_TRUE(x->Visible()) << x->Name().toStdString();
        // A control may have no widget. Where there is one, isHidden() is asked rather than
        // isVisible(), because isVisible() is also false when a parent is not on screen, while
        // isHidden() tells whether the widget itself was hidden.
        if (x->widget()) {
            EXPECT_FALSE(x->widget()->isHidden()) << x->Name().toStdString();
        }
    }
    EXPECT_FALSE(c.fraControlsInfo->Visible());
    // The return to the full view gives chkAcquiMode its container and position back but leaves it
    // invisible, unlike chkKeylessUseTime.
    EXPECT_FALSE(c.chkAcquiMode->Visible());
    EXPECT_EQ(c.chkAcquiMode->Container(), &f.fraGenConfig.get());
    EXPECT_DOUBLE_EQ(c.chkAcquiMode->Top(), bottom(*f.lblWireColorTitle) + 250);
    EXPECT_TRUE(c.chkKeylessUseTime->Visible());
    EXPECT_TRUE(f.chk2ndDelayEnable->Visible());
}

// Count is both the next free index and the number of rows, so it goes up only after the row is
// written. A row of two empty texts still counts as a row. The rows must fit in Items.
Description_Table table_of(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Description_Table t;
    for (const auto& [name, text] : rows) {
        t.Items[t.Count].Name = QString::fromLatin1(name);
        t.Items[t.Count].Description = QString::fromLatin1(text);
        ++t.Count;
    }
    return t;
}

// Text widths injected: a text is as wide as the number its first word spells.
float injected_width(const QString& text) { return text.isEmpty() ? 0 : text.section(' ', 0, 0).toFloat(); }

TEST_F(ScreensTest, HelpPanelRows) {
    Window();
    clsFormCtrl1& c = FormCtrl1();
    // With the injected measure the line counts depend only on the numbers in the texts, not on
    // the fonts of the machine that runs the test.
    c.Measure_Text = injected_width;
    frmConfig& f = frmConfig_();
    auto header = [&f](int i) -> forms::Control& { return named(f, QStringLiteral("lblControlsHeader%1").arg(i)); };
    auto info = [&f](int i) -> forms::Control& { return named(f, QStringLiteral("lblControlsInfo%1").arg(i)); };

    // A panel of 10000 gives a text column of 7950. The first description, 15900 wide, fills
    // exactly two lines; the second, one unit wider, needs a third. The last row is empty but
    // counted, to show that it stays visible with no height.
    c.Show_Controls_Info(table_of({{"100 one", "15900 two lines"}, {"100 one", "15901 three lines"}, {"", ""}}), 10000);
    EXPECT_DOUBLE_EQ(c.fraControlsInfo->Width(), 10000);
    for (int i = 0; i <= 5; ++i) EXPECT_DOUBLE_EQ(info(i).Width(), 7950) << i;
    // The header's own text needs one line only; it takes the height of its row, which the longer
    // description sets.
    EXPECT_DOUBLE_EQ(header(0).Height(), 425);       // 2 lines of 212.5
    EXPECT_DOUBLE_EQ(info(0).Height(), 425);
    EXPECT_DOUBLE_EQ(info(1).Height(), 637.5);       // 3 lines
    EXPECT_DOUBLE_EQ(header(1).Top(), bottom(info(0)) + 50);
    EXPECT_DOUBLE_EQ(info(1).Left(), right(header(1)) + 50);
    EXPECT_DOUBLE_EQ(info(2).Height(), 0);           // empty entry
    EXPECT_DOUBLE_EQ(header(2).Top(), bottom(info(1)) + 50);
    EXPECT_EQ(info(1).Caption(), "15901 three lines");
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(info(i).Visible()) << i;
    for (int i = 3; i <= 5; ++i) {
        EXPECT_FALSE(header(i).Visible()) << i;
        EXPECT_FALSE(info(i).Visible()) << i;
    }
    EXPECT_DOUBLE_EQ(c.fraControlsInfo->Height(), bottom(info(2)) + 100);

    // An empty table leaves the panel as it was.
    const double h = c.fraControlsInfo->Height();
    // The width passed differs from the current one on purpose: had the call resized the panel
    // before noticing the empty table, the width would now be 5000.
    c.Show_Controls_Info(Description_Table{}, 5000);
    EXPECT_DOUBLE_EQ(c.fraControlsInfo->Height(), h);
    EXPECT_DOUBLE_EQ(c.fraControlsInfo->Width(), 10000);
    // A table longer than the panel shows its first six rows; a narrow panel keeps a text column
    // of no width.
    Description_Table many;
    many.Count = 20;
    for (int i = 0; i < 20; ++i) many.Items[i].Name = QStringLiteral("10 n%1").arg(i);
    // The column was 2050 narrower than the panel at 10000; taking as much from 1500 would give a
    // negative width, so 0 is expected.
    c.Show_Controls_Info(many, 1500);
    EXPECT_EQ(header(5).Caption(), "10 n5");
    EXPECT_DOUBLE_EQ(info(0).Width(), 0);
    EXPECT_DOUBLE_EQ(c.fraControlsInfo->Height(), bottom(info(5)) + 100);
}

// The count is the text width divided by the label width, rounded up. With 7950, an exact multiple
// stays on its line count (15900 gives 2) and one unit more adds a line (15901 gives 3); an empty
// text gives 0.
TEST_F(ScreensTest, CaptionLineCount) {
    Window();
    clsFormCtrl1& c = FormCtrl1();
    c.Measure_Text = injected_width;
    forms::Control& label = *c.lblAsIGNREL;
    label.setWidth(7950);
    const struct {
        const char* text;
        int lines;
    } cases[] = {{"", 0}, {"1 x", 1}, {"7950 x", 1}, {"7951 x", 2}, {"15900 x", 2}, {"15901 x", 3}, {"23850 x", 3}};
    for (const auto& k : cases) EXPECT_EQ(c.Caption_Line_Count(label, QString::fromLatin1(k.text)), k.lines) << k.text;
    // Without an injected measure: the window's font, one line whatever the label's font.
    c.Measure_Text = nullptr;
    // The label is made exactly as wide as the measured text, the tightest fit that must still
    // count as one line; two more characters then need a second.
    label.setWidth(c.TW("Keyless Keyless"));
    EXPECT_EQ(c.Caption_Line_Count(label, "Keyless Keyless"), 1);
    EXPECT_EQ(c.Caption_Line_Count(label, "Keyless Keyless K"), 2);
}

TEST_F(ScreensTest, WindowFitToTheScreen) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // The room of the title bar and borders beyond the window's caption.
    const double title = forms::Screen::TitleRoomHeight();
    // The cases are a screen with room to spare, one too low, and one that the window and its
    // title room fill exactly. The exact fit must keep its height and show no bar.
    const struct {
        double screen, window, height;
        bool bar;
    } cases[] = {{12000, 11000, 11000, false}, {9000, 11000, 9000 - title, true}, {11000 + title, 11000, 11000, false}};
    for (const auto& k : cases) {
        // Hidden again before each case, or the bar shown by the second case would still be up
        // when the third expects none.
        f.fsbConfig->setVisible(false);
        f.staKrx->setVisible(false);
        f.staTitle->setVisible(false);
        f.setHeight(k.window);
        // The case is captured by value, so the stored function does not refer to a loop variable
        // that has gone.
        c.Screen_Height = [k] { return k.screen; };
        const double bar = c.Fit_Window_To_Screen();
        EXPECT_DOUBLE_EQ(f.Height(), k.height) << k.screen;
        // The returned bar height follows the window's height after the fit, and is expected even
        // in the cases where the bar stays hidden.
        EXPECT_DOUBLE_EQ(bar, f.ScaleHeight() - 702) << k.screen;
        EXPECT_EQ(f.fsbConfig->Visible(), k.bar) << k.screen;
        EXPECT_EQ(f.staKrx->Visible(), k.bar) << k.screen;
        EXPECT_EQ(f.staTitle->Visible(), k.bar) << k.screen;
    }
    c.Screen_Height = [] { return 9000.0; };
    f.setHeight(11000);
    // The bar is moved away first, so that finding it at ScaleTop proves the update placed it.
    f.fsbConfig->setTop(500);
    c.Update_Scrollbar_Show();
    EXPECT_DOUBLE_EQ(f.fsbConfig->Height(), f.ScaleHeight() - 702);
    EXPECT_DOUBLE_EQ(f.fsbConfig->Top(), f.ScaleTop());
    // The standard screen applies the fit.
    c.Show_Standard_Config();
    EXPECT_DOUBLE_EQ(f.Height(), 9000 - title);
}

// The module commands follow the link; the reading panel and the total time's reset "R.A.Z" too,
// but only while the live readings run (none run here: values nobody reads stay greyed).
TEST_F(ScreensTest, ModuleCommandsFollowTheLink) {
    frmConfig& f = Window();
    auto buttons = [&f] { return std::vector<forms::Control*>{&f.cmdDownload.get(), &f.cmdUpload.get()}; };
    for (vb::Boolean connected : {vb::True, vb::False}) {
        Program_State.Connected = connected;
        // The argument is true in both passes, so the link state alone makes the difference;
        // mnuSettings goes the opposite way to the others.
        modKestrelOn::Enable_Commands(vb::True);
        const bool on = connected != vb::False;
        EXPECT_EQ(f.mnuSettings->Enabled(), !on);
        EXPECT_EQ(f.mnuUpDownload->Enabled(), on);
        EXPECT_EQ(f.mnuTools->Enabled(), on);
        for (forms::Control* x : buttons()) EXPECT_EQ(x->Enabled(), on) << x->Name().toStdString();
        EXPECT_FALSE(f.fraAllReading->Enabled());
        EXPECT_FALSE(f.cmdReset->Enabled());
    }
    Program_State.Connected = vb::False;
}

TEST_F(ScreensTest, RoleAndOptionMasks) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    Program_State.Initialising = vb::True;  // no handler rule while the masks are set
    // Only the four lowest bits have a relay, so 255 reads back as 15.
    c.set_AsIGN_Config(255);
    EXPECT_EQ(c.AsIGN_Config(), 15);
    c.set_EquipmentRelay_Config(15);
    // Bit 4 belongs to no relay. Reading 0 after 15 had been set shows that the setter replaces
    // the whole mask instead of adding to it.
    c.set_EquipmentRelay_Config(16);
    EXPECT_EQ(c.EquipmentRelay_Config(), 0);
    // 129 is 128 + 1, bits 7 and 0, so the first and last of the eight boxes are checked and the
    // six between are not.
    c.set_Keyless_StopInputs_Configuration(129);
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(named(f, QStringLiteral("chkKlessStopInput%1").arg(i)).Value(), i == 0 || i == 7 ? 1 : 0) << i;
    EXPECT_EQ(c.Keyless_StopInputs_Configuration(), 129);
    EXPECT_EQ(named(f, "chkKlessStopInput7").Caption(), "INP7");
    c.set_KeylessOption_Input(2);
    EXPECT_EQ(c.chkKeylessOption0->Value(), 0);
    EXPECT_EQ(c.chkKeylessOption1->Value(), 1);
    EXPECT_EQ(c.KeylessOption_Input(), 2);
    c.set_DisableTimer_Mode(5);
    EXPECT_EQ(c.DisableTimer_Mode(), 1);
    c.set_DisableTimer_Mode(0);
    EXPECT_EQ(c.DisableTimer_Mode(), 0);
    // Mode 0 selects the button whose name ends in 1, so the number in the name is not the mode.
    c.set_PulseKlessIGN_ActiveMode(0);
    EXPECT_TRUE(c.optKlessIGNActiveMode1->selected());
    EXPECT_EQ(c.PulseKlessIGN_ActiveMode(), 0);
    c.set_KeylesOption_Caption(1, "Anti-theft");
    EXPECT_EQ(c.KeylesOption_Caption(1), "Anti-theft");
    EXPECT_EQ(c.chkKeylessOption1->Caption(), "Anti-theft");
    Program_State.Initialising = vb::False;
}

TEST_F(ScreensTest, RoleExclusionRule) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // The expected vectors below read in this order: active, accessory, start relay, as-IGN,
    // equipment.
    auto roles = [&f, &c](int n) {
        return std::vector<int>{f.chkRelActive(n).Value(), f.chkAsAccessory(n).Value(), f.chkStartRelay(n).Value(),
                                named(f, QStringLiteral("chkAsIGNREL%1").arg(n)).Value(),
                                named(f, QStringLiteral("chkEquipmentREL%1").arg(n)).Value()};
        (void)c;
    };
    // The as-IGN box is left out, so the tests set it themselves when they need it.
    auto set_all = [&f](int n) {
        f.chkRelActive(n).setValue(1);
        f.chkAsAccessory(n).setValue(1);
        f.chkStartRelay(n).setValue(1);
        named(f, QStringLiteral("chkEquipmentREL%1").arg(n)).setValue(1);
    };
    // The flag keeps the handlers' rules out while conflicting roles are set together; it goes off
    // again before the rule under test is called.
    Program_State.Initialising = vb::True;
    for (int n = 0; n <= 3; ++n) set_all(n);
    Program_State.Initialising = vb::False;
    // Relay index 1: its as-IGN box checked clears its four other roles only.
    named(f, "chkAsIGNREL1").setValue(1);
    c.Selecting_asIGN_Relay_Warning(1);
    EXPECT_EQ(roles(1), (std::vector<int>{0, 0, 0, 1, 0}));
    for (int n : {0, 2, 3}) EXPECT_EQ(roles(n), (std::vector<int>{1, 1, 1, 0, 1})) << n;
    // Cleared: nothing else changes.
    named(f, "chkAsIGNREL1").setValue(0);
    f.chkRelActive(1).setValue(1);
    c.Selecting_asIGN_Relay_Warning(1);
    EXPECT_EQ(roles(1), (std::vector<int>{1, 0, 0, 0, 0}));
    // The equipment role the same way.
    Program_State.Initialising = vb::True;
    // Relay 2 starts with all five roles checked, so the result shows the equipment role surviving
    // and the as-IGN role cleared with the rest.
    set_all(2);
    named(f, "chkAsIGNREL2").setValue(1);
    Program_State.Initialising = vb::False;
    c.Selecting_EquipmentRelay_Warning(2);
    EXPECT_EQ(roles(2), (std::vector<int>{0, 0, 0, 0, 1}));
    // The other direction, and indexes outside the four relays.
    c.UnSelecting_EquipmentRelay(2);
    EXPECT_EQ(roles(2), (std::vector<int>{0, 0, 0, 0, 0}));
    named(f, "chkAsIGNREL3").setValue(1);
    c.UnSelecting_asIGN_Relay(3);
    EXPECT_EQ(named(f, "chkAsIGNREL3").Value(), 0);
    // Relays run from 0 to 3. Nothing is compared after these two calls: the test asks only that
    // they return.
    c.Selecting_asIGN_Relay_Warning(7);
    c.UnSelecting_EquipmentRelay(-1);
}

TEST_F(ScreensTest, KeylessStopInputsOverTheRelayFrame) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    EXPECT_DOUBLE_EQ(c.fraKlessStopInput->Width(), 10000);
    EXPECT_DOUBLE_EQ(c.fraKlessStopInput->Height(), f.fraInpPolar->Height());
    EXPECT_DOUBLE_EQ(named(f, "chkKlessStopInput0").Left(), right(*c.lblKlessStopInput) + 300);
    EXPECT_DOUBLE_EQ(named(f, "chkKlessStopInput5").Left(), right(named(f, "chkKlessStopInput4")) + 300);
    // Made visible first, so that the check below sees the call hide it.
    f.fraGenConfig->setVisible(true);
    c.Show_Keyless_StopInputs(vb::True);
    EXPECT_TRUE(c.fraKlessStopInput->Visible());
    EXPECT_FALSE(f.fraGenConfig->Visible());
    EXPECT_DOUBLE_EQ(c.fraKlessStopInput->Left(), f.fraGenConfig->Left());
    EXPECT_DOUBLE_EQ(c.fraKlessStopInput->Top(), f.fraGenConfig->Top());
    c.Show_Keyless_StopInputs(vb::False);
    EXPECT_FALSE(c.fraKlessStopInput->Visible());
    EXPECT_TRUE(f.fraGenConfig->Visible());
    // The polarity frame: 10000 wide, its eight boxes 300 apart.
    EXPECT_DOUBLE_EQ(f.fraInpPolar->Width(), 10000);
    EXPECT_DOUBLE_EQ(f.chkInpPolar(0).Left(), right(*f.lblInpPolar) + 300);
    EXPECT_DOUBLE_EQ(f.chkInpPolar(7).Left(), right(f.chkInpPolar(6)) + 300);
    EXPECT_DOUBLE_EQ(f.fraInpPolar->Height(), bottom(*f.lblInpPolComment) + 100);
}

// After a screen change the fold buttons open their frames at the first click.
TEST_F(ScreensTest, FoldButtonsOpenAtTheFirstClickAfterAScreenChange) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    f.cmdShowKlessStopInput_Click();
    f.cmdShowBrakeFrame_Click();
    ASSERT_TRUE(c.fraKlessStopInput->Visible());
    ASSERT_EQ(f.Brake_Frame_Shown, vb::True);
    // Leaving the screen and coming back must fold both frames and forget that they were open.
    // With a stale shown state, the next click would close a frame already closed and the user
    // would have to click twice.
    c.Show_Valdrin_Config_Charger();
    c.Show_Standard_Config();
    EXPECT_FALSE(c.fraKlessStopInput->Visible());
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), bottom(f.cboExtOUT(0)) + 100);
    f.cmdShowKlessStopInput_Click();
    EXPECT_TRUE(c.fraKlessStopInput->Visible());
    f.cmdShowBrakeFrame_Click();
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), bottom(*c.fraBRAKEOutput) + 100);
}

// The two buttons hang from the outputs frame: download sits 150 below it, flush with its right
// edge, and upload 200 to the left of download. They must follow the frame down when the brake
// outputs open and back up when they close.
TEST_F(ScreensTest, BrakeFrameOnThenOffRestoresTheOutputsFrame) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    const Control_Rect outputs = modFormCtrl1::Get_Control_Rect(*f.fraAuxOutputs);
    const double download_top = f.cmdDownload->Top();
    c.Show_Brake_Output_Frame(vb::True);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Width(), right(f.cboOUT(3)) + 150);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), bottom(*c.fraBRAKEOutput) + 100);
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), bottom(*f.fraAuxOutputs) + 150);
    EXPECT_DOUBLE_EQ(right(*f.cmdDownload), right(*f.fraAuxOutputs));
    EXPECT_DOUBLE_EQ(right(*f.cmdUpload) + 200, f.cmdDownload->Left());
    EXPECT_DOUBLE_EQ(f.cmdUpload->Top(), f.cmdDownload->Top());
    c.Show_Brake_Output_Frame(vb::False);
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*f.fraAuxOutputs), outputs));
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), bottom(f.cboExtOUT(0)) + 100);
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), bottom(*f.fraAuxOutputs) + 150);
    (void)download_top;
}

TEST_F(ScreensTest, IdleLimitCaptionAndControlRects) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // The spaces around the number must not reach the caption.
    f.txtIdleSpeed->setText(" 900 ");
    c.VDN_Idle_Limit_Caption();
    EXPECT_EQ(named(f, "lblVDNIdleLimit").Caption(), "900");
    // The fractions .5 and .25 have exact binary forms, so the exact comparison can hold while any
    // rounding to whole units would fail it.
    const Control_Rect r{120.5f, 240, 3000, 1500.25f};
    modFormCtrl1::Set_Control_Rect(*f.fraPulse, r);
    EXPECT_TRUE(same_rect(modFormCtrl1::Get_Control_Rect(*f.fraPulse), r));
    // Bold and italic get opposite values, so swapping the two arguments would be noticed.
    c.Set_Object_Caption(*f.fraPulse, vb::True, vb::False, "Porte");
    EXPECT_TRUE(f.fraPulse->FontBold());
    EXPECT_FALSE(f.fraPulse->FontItalic());
    EXPECT_EQ(f.fraPulse->Caption(), "Porte");
}

}  // namespace
