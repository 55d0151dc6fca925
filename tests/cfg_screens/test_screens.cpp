// The standard and the partner charger screens: the numbers each screen computes, the menus of
// each, and the round trip partner -> standard that must give every shared control back.
#include "screens_fixture.h"

#include "editions/edition.h"
#include "platform/forms/forms.h"

namespace {

// Builds the partner charger screen and the standard screen on one window and compares places,
// sizes, containers, visibility, captions and menus with expected numbers. Tests take the form
// from Window() and further controls from FormCtrl1(), call a Show_ or Arrange_ method where
// needed, then read properties back. Most places are relations such as the bottom of one frame
// plus 150, so one wrong height can fail the checks of frames stacked under it.
// Program_State.Priority_Mode and the edition live outside the form and are set before the calls
// that are to run under them.
TEST_F(ScreensTest, ChargerScreenColumnAndWindowHeight) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    Program_State.Priority_Mode = vb::True;
    c.Show_Valdrin_Config_Charger();
    forms::Control& start = *c.fraVDNStartConfig;
    forms::Control& ac = *c.fraACStarting;
    forms::Control& bat = *c.fraBATStarting;

    EXPECT_DOUBLE_EQ(f.Height(), bottom(start) + 1512);
    // The reading frame spans the whole column: its top is level with the delay frame and its
    // bottom with the start row, so its height changes with any frame between them.
    EXPECT_DOUBLE_EQ(bottom(*f.fraAllReading), bottom(start));
    EXPECT_DOUBLE_EQ(f.fraAllReading->Top(), f.fraAutonomeDelay->Top());
    EXPECT_DOUBLE_EQ(f.fraAllReading->Left(), f.fraVersion->Left());
    // The partner start row: 150 + 6475 + 150 + 4075 = 10850 of 11000.
    EXPECT_DOUBLE_EQ(start.Width(), 11000);
    EXPECT_DOUBLE_EQ(ac.Width(), 6475);
    EXPECT_DOUBLE_EQ(bat.Width(), 4075);
    EXPECT_DOUBLE_EQ(ac.Left(), 150);
    EXPECT_DOUBLE_EQ(ac.Top(), 300);
    EXPECT_DOUBLE_EQ(bat.Left(), 150 + 6475 + 150);
    EXPECT_DOUBLE_EQ(right(bat), 10850);
    EXPECT_DOUBLE_EQ(bat.Height(), ac.Height());
    EXPECT_DOUBLE_EQ(start.Height(), bottom(bat) + 150);
    // The column under the information frame; the hidden relay-role frame keeps its band,
    // where the outputs frame now stands.
    EXPECT_DOUBLE_EQ(f.fraAutonomeDelay->Top(), bottom(*f.fraInfo) + 150);
    EXPECT_DOUBLE_EQ(f.fraGenConfig->Top(), bottom(*f.fraAutonomeDelay) + 150);
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Top(), bottom(*f.fraGenConfig) + 150);
    EXPECT_DOUBLE_EQ(start.Top(), bottom(*f.fraAllConfig) + 150);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Top(), bottom(*f.fraAutonomeDelay) + 150);
    // The outputs frame has the top and height of the hidden fraGenConfig. fraAllConfig is placed
    // 150 under that hidden frame, so it clears the outputs frame by the same 150.
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), f.fraGenConfig->Height());
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Width(), f.fraAllConfig->Width());
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Width(), 11000);
    // 10700 is the 11000 of fraAllConfig less 300. The standard screen keeps the same 300, there
    // as 10700 - 300 = 10400.
    EXPECT_DOUBLE_EQ(f.fraInputPos->Width(), 10700);
    EXPECT_DOUBLE_EQ(c.fraClimStart->Left(), right(named(f, "lblVDNOut1")) + 200);
    EXPECT_DOUBLE_EQ(c.fraClimStart->Top(), named(f, "lblVDNOut1").Top());
    // The delay and anti-theft frames share the width left beside the outputs frame.
    EXPECT_DOUBLE_EQ(f.fraAntivol->Width(), f.fraAutonomeDelay->Width());

    // Shown and hidden frames.
    EXPECT_FALSE(f.tabConfig->Visible());
    EXPECT_FALSE(f.tabConfig->Enabled());
    // A braced list in a range-based for needs one element type, hence the cast of each entry to
    // forms::Control*.
    for (forms::Control* x : {static_cast<forms::Control*>(&f.fraAutonomeDelay.get()), static_cast<forms::Control*>(&f.fraAllConfig.get()),
                              static_cast<forms::Control*>(&f.fraAuxOutputs.get()), static_cast<forms::Control*>(c.fraClimStart),
                              static_cast<forms::Control*>(c.fraVDNStartConfig)})
        EXPECT_TRUE(x->Visible()) << x->Name().toStdString();
    for (forms::Control* x : {static_cast<forms::Control*>(&f.fraAntivol.get()), static_cast<forms::Control*>(&f.fraGenConfig.get()),
                              static_cast<forms::Control*>(c.cmdShowKlessStopInput)})
        EXPECT_FALSE(x->Visible()) << x->Name().toStdString();

    // The stop temperature entered where the hidden error-limit box stands.
    EXPECT_FALSE(f.txtTmaxErr->Visible());
    // Both boxes must be in the same container first; otherwise the equal Left and Top below would
    // not mean the same place on the screen.
    EXPECT_EQ(c.txtVDNStopTin->Container(), c.fraACStarting);
    EXPECT_EQ(f.txtTmaxErr->Container(), c.fraACStarting);
    EXPECT_DOUBLE_EQ(c.txtVDNStopTin->Left(), f.txtTmaxErr->Left());
    EXPECT_DOUBLE_EQ(c.txtVDNStopTin->Top(), f.txtTmaxErr->Top());
    EXPECT_DOUBLE_EQ(c.txtVDNStopTin->Width(), f.txtTmaxErr->Width());
    EXPECT_DOUBLE_EQ(c.txtVDNStopTin->Height(), f.txtTmaxErr->Height());
    // These entries are taken out of their standard containers, fraStartVolt1 and
    // fraChargingDelay, for this screen. PartnerThenStandardGivesEverythingBack checks the way
    // back.
    EXPECT_EQ(f.txtStartVoltage->Container(), c.fraBATStarting);
    EXPECT_EQ(f.txtChargingDelay->Container(), c.fraBATStarting);
    EXPECT_EQ(f.txtSTTemperatureMax->Container()->Name(), "fraVDNACStartCondition");
    EXPECT_DOUBLE_EQ(c.txtHotStartText->Left(), f.txtSTTemperatureMax->Left());
    // The stop side stands beside the condition frame from the first build on, inside the
    // temperature frame, and a second build changes nothing.
    forms::Control& condition = named(f, "fraVDNACStartCondition");
    forms::Control& stop = named(f, "lblVDNStopCaption");
    EXPECT_DOUBLE_EQ(stop.Left(), right(condition) + 150);
    EXPECT_DOUBLE_EQ(stop.Top(), condition.Top() + 150);
    // An upper bound only: the stop box may end anywhere inside the temperature frame, but past
    // its right edge it would be cut off.
    EXPECT_LE(right(*c.txtVDNStopTin), ac.Width());
    EXPECT_DOUBLE_EQ(ac.Height(), bottom(condition) + 150);
    // Read before the second build. An arrangement that started from its own earlier result,
    // instead of from fixed references, would shift these two values on each call.
    const double stop_box_left = c.txtVDNStopTin->Left(), window_height = f.Height();
    c.Show_Valdrin_Config_Charger();
    EXPECT_DOUBLE_EQ(c.txtVDNStopTin->Left(), stop_box_left);
    EXPECT_DOUBLE_EQ(f.Height(), window_height);

    // The relay selector and the idle temperature frame gathered in "Stop Engine Conditions".
    forms::Control& reset = *c.fraVDNIdlingReset;
    EXPECT_TRUE(reset.Visible());
    // The two frames are moved into the reset frame, so their Left values below count from its
    // edge and no longer from fraAllConfig.
    EXPECT_EQ(f.fraDevice->Container(), &reset);
    EXPECT_EQ(f.fraTempC->Container(), &reset);
    EXPECT_DOUBLE_EQ(f.fraDevice->Left(), 150);
    EXPECT_DOUBLE_EQ(f.fraTempC->Left(), right(*f.fraDevice) + 150);
    // The temperature frame takes the width that the relay selector leaves: 150 + fraDevice + 150
    // + fraTempC + 150 adds up to the reset frame's width.
    EXPECT_DOUBLE_EQ(right(*f.fraTempC), reset.Width() - 150);
    EXPECT_DOUBLE_EQ(reset.Height(), bottom(*f.fraDevice) + 150);
    // Heights pass outwards from here: fraDevice sets the reset frame's height, that places
    // fraInputPos, whose bottom sets fraAllConfig's height, and this in turn places the start row
    // and sets the window height.
    EXPECT_DOUBLE_EQ(f.fraInputPos->Top(), bottom(reset) + 150);
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Height(), bottom(*f.fraInputPos) + 150);
    // The standard screen has this frame in italics, so the style must be switched on each change
    // of screen; the round trip test expects it back.
    EXPECT_FALSE(f.fraInputPos->FontItalic());
}

TEST_F(ScreensTest, PartnerInformationAndDelayFrames) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    c.Show_Valdrin_Config_Charger();
    // Just tall enough for the third row; the top row even.
    EXPECT_DOUBLE_EQ(f.fraInfo->Height(), bottom(*c.lblVDNAntitheftStatus) + 100);
    // The information frame is measured from its own third row, and the other three frames must
    // take over that height.
    for (forms::Frame* fr : {&f.fraSystemError.get(), &f.fraVersion.get(), &f.fraDownUpload.get()})
        EXPECT_DOUBLE_EQ(fr->Height(), f.fraInfo->Height()) << fr->Name().toStdString();
    EXPECT_TRUE(named(f, "lblVDNSerialNumber").Visible());
    EXPECT_FALSE(f.lblVehicleNumber->Visible());
    EXPECT_FALSE(f.lblInstallDate->Visible());
    EXPECT_FALSE(f.fraVoltage(1).Visible());
    EXPECT_DOUBLE_EQ(f.shpSysInfo(0).Left(), right(named(f, "lblVDNIdleMode")) + 10);
    // Delay: entry on the first row, the counter under its title, the frame round them.
    EXPECT_DOUBLE_EQ(f.lblAutonomeDelayCount->Top(), bottom(*f.lblAutoDelay) + 10);
    EXPECT_DOUBLE_EQ(f.lblAutonomeDelayCount->Left(), f.lblAutoDelay->Left());
    EXPECT_FALSE(f.txtAutoHysteresis->Visible());
    EXPECT_FALSE(c.chkKeylessUseTime->Visible());
    // Anti-theft: the same arrangement as the delay frame.
    EXPECT_EQ(f.fraAntivol->Caption(), "Anti-theft Delay");
    EXPECT_DOUBLE_EQ(c.lblANTVElapsedTitle->Left(), right(*c.txtAntivolDelayMinute) + 150);
    // The unit goes under the hour box here, which leaves the space right of the minute box to the
    // elapsed title and the counter beneath it.
    EXPECT_DOUBLE_EQ(named(f, "lblVDNAntitheftDelayUnit").Top(), bottom(*c.txtAntivolDelayHour) + 10);
    EXPECT_DOUBLE_EQ(c.lblAntivolDelayElapsed->Top(), bottom(*c.lblANTVElapsedTitle) + 10);
    EXPECT_FALSE(f.cboAntivolInput->Visible());
    EXPECT_FALSE(c.cmdAntivolAdvanced->Visible());
}

TEST_F(ScreensTest, MenusOfEachScreen) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // The six menus that the partner screen hides and the standard screen brings back. mnuConnect
    // and mnuSettings are not among them because they stay visible on the partner screen.
    auto top_menus = [&f] {
        return std::vector<forms::MenuItem*>{&f.mnuFile.get(), &f.mnuTools.get(), &f.mnuProgramming.get(),
                                             &f.mnuRFApplicaton.get(), &f.mnuLanguageSelect.get(), &f.mnuView.get()};
    };
    c.Show_Valdrin_Config_Charger();
    for (forms::MenuItem* m : top_menus()) EXPECT_FALSE(m->Visible()) << m->Name().toStdString();
    EXPECT_TRUE(f.mnuShowFullVersion->Visible());
    EXPECT_FALSE(f.mnuViewMode(1).Visible());
    EXPECT_TRUE(f.mnuConnect->Visible());
    EXPECT_TRUE(f.mnuSettings->Visible());
    for (int i = 0; i <= 5; ++i) {
        // Rows 2 and 5 are the ones the partner screen drops. For i = 2 the flag is false and all
        // three controls of the row must be hidden; for i = 3 it is true and all three must show.
        const bool row = i != 2 && i != 5;
        EXPECT_EQ(f.lblIdlTime(i).Visible(), row) << i;
        EXPECT_EQ(f.cmdResetIdl(i).Visible(), row) << i;
        EXPECT_EQ(f.lblIdleTotalTime(i).Visible(), row) << i;
    }
    // The partner screen removes the current rating from OUT1 and OUT6 but keeps it on OUT3. The
    // standard screen must write all six rated captions again.
    EXPECT_EQ(f.lblAuxOut(0).Caption(), "OUT1-");
    EXPECT_EQ(f.lblAuxOut(2).Caption(), "OUT3+ (500 mA)");
    EXPECT_EQ(f.lblAuxOut(5).Caption(), "OUT6-");

    c.Show_Standard_Config();
    for (forms::MenuItem* m : top_menus()) EXPECT_TRUE(m->Visible()) << m->Name().toStdString();
    EXPECT_FALSE(f.mnuViewMode(1).Visible());
    // Only the two rows hidden above need checking here, as the others were visible already.
    for (int i : {2, 5}) EXPECT_TRUE(f.lblIdlTime(i).Visible());
    const char* rated[6] = {"OUT1- (200 mA)", "OUT2- (200 mA)", "OUT3+ (500 mA)",
                            "OUT4+ (500 mA)", "OUT5- (200 mA)", "OUT6- (200 mA)"};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(f.lblAuxOut(i).Caption(), rated[i]) << i;

    // The editions without the RF display: their own rule.
    for (EditionKind kind : {EditionKind::Standard, EditionKind::Quick}) {
        // The edition has to be set before Show_Config_Menus, because the same argument gives
        // different menus in each edition.
        set_edition(kind);
        for (vb::Boolean v : {vb::True, vb::False}) {
            // Called directly, without building a screen. With the Standard edition and v true,
            // the file and language menus show while the view menu and the full version entry stay
            // hidden.
            c.Show_Config_Menus(v);
            const bool on = v != vb::False;
            EXPECT_EQ(f.mnuFile->Visible(), on);
            EXPECT_EQ(f.mnuLanguageSelect->Visible(), on);
            EXPECT_FALSE(f.mnuRFApplicaton->Visible());
            // The view menu depends on the edition alone: in the quick edition it shows for both
            // values of v, in the standard edition for neither.
            EXPECT_EQ(f.mnuView->Visible(), kind == EditionKind::Quick);
            EXPECT_EQ(f.mnuShowFullVersion->Visible(), !on);
            EXPECT_FALSE(f.mnuViewMode(1).Visible());
            EXPECT_EQ(f.lblIdlTime(5).Visible(), on);
        }
    }
    // The edition is not part of the form and would outlast this test, so it is put back for the
    // code that runs next.
    set_edition(EditionKind::RF);
}

// Partner screen, then standard screen: every shared control back in its standard container,
// shown, with the value it had; the relay frames back with their standard widths.
TEST_F(ScreensTest, PartnerThenStandardGivesEverythingBack) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // The five values all differ, so a text that ended up in the wrong box after the moves would
    // be noticed.
    f.txtStartVoltage->setText("11.8");
    f.txtSTTemperatureMax->setText("27");
    c.txtHotStartText->setText("31");
    f.txtChargingDelay->setText("45");
    f.txtTmaxErr->setText("3");
    // Caption and widths are read before the first partner build, since that build changes the
    // caption and widens fraAllConfig to 11000.
    const QString antivol_caption = f.fraAntivol->Caption();
    const double device_width = f.fraDevice->Width();
    const double all_config_width = f.fraAllConfig->Width();
    // Pairs a control with the name of the container it must be in on the standard screen.
    struct Shared {
        forms::Control* control;
        const char* standard_container;
    };
    const Shared shared[] = {{&f.lblStartVoltage.get(), "fraStartVolt1"}, {&f.txtStartVoltage.get(), "fraStartVolt1"},
                             {&f.txtChargingDelay.get(), "fraChargingDelay"}, {&f.shpSysInfo(2), "fraChargingDelay"},
                             {&f.txtSTTemperatureMax.get(), "fraStartTemp"}, {c.txtHotStartText, "fraStartTemp"},
                             {&f.txtTmaxErr.get(), "fraStartTemp"}, {&f.fraDevice.get(), "fraAllConfig"},
                             {&f.fraTempC.get(), "fraAllConfig"}, {c.shpHoodSignal, "fraAntiStart"}};
    // The second round starts from a screen that has already been converted and restored, so a
    // size that drifts or a container remembered wrongly shows up there.
    for (int round = 0; round < 2; ++round) {
        Program_State.Priority_Mode = vb::True;
        c.Show_Valdrin_Config_Charger();
        Program_State.Priority_Mode = vb::False;
        c.Show_Standard_Config();
        for (const Shared& s : shared) {
            // Stops the test on a null container, because the next line reads its name.
            ASSERT_NE(s.control->Container(), nullptr) << s.control->Name().toStdString();
            EXPECT_EQ(s.control->Container()->Name(), s.standard_container) << s.control->Name().toStdString();
            EXPECT_TRUE(s.control->Visible()) << s.control->Name().toStdString();
            if (s.control->widget()) {
                // Qt hides a widget when its parent is changed, until it is shown again, so
                // Visible() alone is not enough. isHidden() looks at the widget's own flag and is
                // not affected by a hidden page around it.
                EXPECT_FALSE(s.control->widget()->isHidden()) << s.control->Name().toStdString();
            }
        }
        EXPECT_EQ(f.txtStartVoltage->Text(), "11.8");
        EXPECT_EQ(f.txtSTTemperatureMax->Text(), "27");
        EXPECT_EQ(c.txtHotStartText->Text(), "31");
        EXPECT_EQ(f.txtChargingDelay->Text(), "45");
        EXPECT_EQ(f.txtTmaxErr->Text(), "3");
        EXPECT_FALSE(c.fraVDNIdlingReset->Visible());
        EXPECT_FALSE(c.fraVDNStartConfig->Visible());
        EXPECT_TRUE(f.fraInputPos->FontItalic());
        EXPECT_DOUBLE_EQ(f.fraDevice->Width(), device_width);
        EXPECT_DOUBLE_EQ(f.fraAllConfig->Width(), 10700);
        EXPECT_DOUBLE_EQ(all_config_width, 10700);
        EXPECT_EQ(f.fraAntivol->Caption(), antivol_caption);
        EXPECT_TRUE(f.tabConfig->Visible());
        EXPECT_TRUE(f.tabConfig->Enabled());
        EXPECT_EQ(f.tabConfig->SelectedIndex(), 1);
        // The standard widths of the relay page frames.
        EXPECT_DOUBLE_EQ(c.fraNonRPMInput->Width(), 10700 - f.fraDevice->Width() - 450);
        // The 450 is three gaps of 150: before, between and after two frames standing side by side
        // in 10700.
        EXPECT_DOUBLE_EQ(f.fraTempC->Width(), 10700 - f.fraPulse->Width() - 450);
        EXPECT_DOUBLE_EQ(f.fraInputPos->Width(), 10700 - 300);
        // Two frames of this width and one gap of 150 fill fraTempC's width. With a width of 6150
        // each would get 3000.
        EXPECT_DOUBLE_EQ(f.fraCombinInputs(1).Width(), (f.fraTempC->Width() - 150) / 2);
        EXPECT_DOUBLE_EQ(c.fraFIDInputs->Width(), f.fraInputPos->Width());
        EXPECT_DOUBLE_EQ(c.fraTMRDelay->Width(), f.fraAuxOutputs->Width());
    }
}

// The standard start page: the running time row and the temperature frame.
TEST_F(ScreensTest, StandardStartPageNumbers) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // Another tab width ends the test here instead of failing the fixed widths below one by one.
    ASSERT_DOUBLE_EQ(f.tabConfig->Width(), 11000);
    // Three frames share 8500 with two gaps of 150 between them. The sum is done in float, so the
    // comparisons below use the tolerance of single precision.
    const float third = (8500.0f - 300) / 3;  // 2733.33
    EXPECT_FLOAT_EQ(static_cast<float>(f.fraChargingDelay->Width()), third);
    EXPECT_FLOAT_EQ(static_cast<float>(f.fraMotorRotation->Width()), third);
    // The last frame takes the remainder of the 8200, not a third of its own, so rounding gathers
    // there and the row still ends at 8650.
    EXPECT_FLOAT_EQ(static_cast<float>(f.fraCompIGN->Width()), 8200 - 2 * third);
    EXPECT_FLOAT_EQ(static_cast<float>(right(*f.fraCompIGN)), 150 + 8500);
    // 150 + 8500 + 150: the row with a margin on either side.
    EXPECT_DOUBLE_EQ(f.fraStartConfig->Width(), 8800);
    EXPECT_DOUBLE_EQ(right(*f.fraStarterNO), 150 + 8500);
    EXPECT_DOUBLE_EQ(c.fraStartInput->Width(), 8500);
    EXPECT_DOUBLE_EQ(f.fraStartConfig->Height(), bottom(*c.fraStartInput) + 150);
    EXPECT_DOUBLE_EQ(f.fraNone->Height(), f.fraStartConfig->Height());
    EXPECT_DOUBLE_EQ(f.fraNone->Left(), f.fraStartConfig->Left());
    // The temperature frame ends level with the second battery frame.
    forms::Control& volt1 = named(f, "fraStartVolt1");
    forms::Control& volt2 = named(f, "fraStartVolt2");
    forms::Control& temp = named(f, "fraStartTemp");
    // The 50 is the gap between the two battery frames. With heights of 1000 and 800 the
    // temperature frame would be 1850 tall.
    EXPECT_DOUBLE_EQ(temp.Height(), volt1.Height() + volt2.Height() + 50);
    EXPECT_DOUBLE_EQ(bottom(temp), bottom(volt2));
    EXPECT_DOUBLE_EQ(volt1.Height(), bottom(*c.txtloBATDelay) + 100);
    EXPECT_DOUBLE_EQ(right(temp), f.fraStartConditions->Width() - 150);
    // The temperature grid: row titles on their rows, the two colours.
    EXPECT_DOUBLE_EQ(f.lblSTTemperatureMax->Top(), f.txtSTTemperatureMax->Top());
    EXPECT_DOUBLE_EQ(f.lblSTTemperatureMin->Top(), f.txtSTTemperatureMin->Top());
    EXPECT_DOUBLE_EQ(c.lblStartWithText->Top(), c.txtHotStartText->Top());
    EXPECT_DOUBLE_EQ(f.txtTminErr->Top(), f.txtSTTemperatureMax->Top());
    EXPECT_EQ(f.txtSTTemperatureMax->ForeColor(), forms::RGB(0, 0, 255));
    EXPECT_EQ(f.txtSTTemperatureMin->ForeColor(), forms::RGB(255, 0, 0));
    EXPECT_FALSE(f.lblTSigne(1).Visible());
    // The three anti-start row frames share one height: the hood inversion box's bottom + 50.
    const double row = bottom(*c.chkHoodInversion) + 50;
    EXPECT_DOUBLE_EQ(f.fraAntiStart->Height(), row);
    EXPECT_DOUBLE_EQ(f.fraStartOutput2->Height(), row);
    EXPECT_DOUBLE_EQ(f.fraStarterNO->Height(), row);
    EXPECT_DOUBLE_EQ(c.shpHoodSignal->Left(), right(*f.cboAntiStartPort) + 10);
}

// The standard general page's top row is exactly as wide as the polarity frame; the keyless
// stop-input button sits 50 from the delay frame's right and bottom edges.
TEST_F(ScreensTest, StandardInformationDelayAndAntitheftFrames) {
    frmConfig& f = Window();
    clsFormCtrl1& c = FormCtrl1();
    // The 300 is the two gaps of 150 between the three frames.
    EXPECT_DOUBLE_EQ(f.fraNSerie->Width() + f.fraAutonomeDelay->Width() + f.fraAntivol->Width() + 300,
                     f.fraInpPolar->Width());
    // One height goes along the row, from fraNSerie to the delay frame and from there to the
    // anti-theft frame.
    EXPECT_DOUBLE_EQ(f.fraAutonomeDelay->Height(), f.fraNSerie->Height());
    EXPECT_DOUBLE_EQ(f.fraAntivol->Height(), f.fraAutonomeDelay->Height());
    EXPECT_DOUBLE_EQ(right(*c.cmdShowKlessStopInput), f.fraAutonomeDelay->Width() - 50);
    EXPECT_DOUBLE_EQ(bottom(*c.cmdShowKlessStopInput), f.fraAutonomeDelay->Height() - 50);
    EXPECT_TRUE(c.cmdShowKlessStopInput->Enabled());
    EXPECT_EQ(c.chkAntvResetIdle->Caption(), "Reset Idle");
    EXPECT_DOUBLE_EQ(right(*c.cmdAntivolAdvanced), f.fraAntivol->Width() - 30);
    EXPECT_DOUBLE_EQ(c.cmdAntivolAdvanced->Top(), c.lblAntivolDelay->Top());
    // The box stands where the unit's row meets the counter's column, so moving either label means
    // moving the box too.
    EXPECT_DOUBLE_EQ(f.txtAutoHysteresis->Top(), f.lblAutonomeDelayUnit->Top());
    EXPECT_DOUBLE_EQ(f.txtAutoHysteresis->Left(), f.lblAutonomeDelayCount->Left());
    // Information frame: the stop signal 364 right of the vehicle number, the lamps beside it.
    EXPECT_DOUBLE_EQ(f.lblStopSignal->Left(), right(*f.lblVehNSerie) + 364);
    EXPECT_DOUBLE_EQ(f.lblStopSignal->Width(), 1500);
    EXPECT_DOUBLE_EQ(f.shpSysInfo(3).Top(), bottom(f.shpSysInfo(0)) + 150);
    // The reverse of the partner information frame, where the serial number shows and the second
    // voltage frame is hidden.
    EXPECT_FALSE(named(f, "lblVDNSerialNumber").Visible());
    EXPECT_TRUE(f.fraVoltage(1).Visible());
    // The autonomous-mode label follows the start-enable box when the frame is arranged.
    f.chkStartVehEnable->setValue(0);
    // Label and comment are opposites: with the box at 0 the label is disabled and the comment
    // shown, with 1 the other way round. The frame is arranged again after each change of value.
    c.Arrange_Info_Frame_Standard();
    EXPECT_FALSE(f.lblAutonomeMode->Enabled());
    EXPECT_TRUE(f.lblAutonomeComment->Visible());
    f.chkStartVehEnable->setValue(1);
    c.Arrange_Info_Frame_Standard();
    EXPECT_TRUE(f.lblAutonomeMode->Enabled());
    EXPECT_FALSE(f.lblAutonomeComment->Visible());
}

}  // namespace
