// The numbers the page layouts pin: relay columns, the idle grid, the outputs columns, the
// climate start frame, the tab pages' places, the edition's tabs and menus, the scroll origin
// and the brake application frame.
#include "pages_fixture.h"

#include "config/rf_globals.h"

namespace {

// Right and lower edges are in the same coordinates as Left and Top, so two controls can be
// compared through them only when those coordinates share an origin.
double right(const forms::Control& c) { return c.Left() + c.Width(); }
double bottom(const forms::Control& c) { return c.Top() + c.Height(); }

// Build() without arguments gives the RF edition in French with the compact view off, so these are
// the positions of the full view. Columns start at 2300 and step by 1800, which puts relay 3 at
// 7700.
TEST_F(PagesTest, StandardRelayColumns) {
    frmConfig& f = Build();
    for (int i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(f.lblRelayNo(i).Left(), 2300 + 1800 * i);
        EXPECT_DOUBLE_EQ(f.lblRelayNo(i).Top(), 300);
        EXPECT_EQ(f.lblRelayNo(i).Alignment(), 0);
        EXPECT_DOUBLE_EQ(f.chkRelActive(i).Left(), 2300 + 1800 * i);
        EXPECT_DOUBLE_EQ(f.chkRelActive(i).Top(), bottom(f.lblRelayNo(i)) + 150);
        // Relay 0 has neither a start box nor an equipment box.
        EXPECT_EQ(f.chkStartRelay(i).Visible(), i > 0);
        EXPECT_EQ(f.find_control(QStringLiteral("chkEquipmentREL%1").arg(i))->Visible(), i > 0);
        // These boxes exist for every relay column but must be both hidden and disabled after the
        // layout; the two states are checked separately because one does not imply the other.
        forms::Control& as_ign = *f.find_control(QStringLiteral("chkAsIGNREL%1").arg(i));
        EXPECT_FALSE(as_ign.Visible());
        EXPECT_FALSE(as_ign.Enabled());
        // The wire colour label hangs from the state shape above it, so a change of the shape's
        // height moves the label too.
        EXPECT_DOUBLE_EQ(f.lblRelWireColor(i).Top(), bottom(f.shpRelState(i)) + 150);
    }
    EXPECT_DOUBLE_EQ(f.lblRelay->Left(), 150);
    EXPECT_DOUBLE_EQ(f.lblRelSelect->Top(), bottom(f.lblRelay) + 150);
    // fraGenConfig always has the width of fraInpPolar.
    EXPECT_DOUBLE_EQ(f.fraGenConfig->Width(), f.fraInpPolar->Width());
    // The frame's height comes from its last box plus a margin of 100, not from a fixed number, so
    // moving chkAcquiMode resizes it.
    EXPECT_DOUBLE_EQ(f.fraGenConfig->Height(), bottom(*FormCtrl1().chkAcquiMode) + 100);
}

TEST_F(PagesTest, MultiplexLabelFollowsTheEnableBoxAtLayoutTime) {
    frmConfig& f = Build();
    forms::Control& label = *f.find_control(QStringLiteral("lblMultiplexRelays"));
    // Ticked first, then cleared: the second pass proves that a new layout hides a label the first
    // one had shown.
    for (int enabled : {1, 0}) {
        // The box as a shown record sets it (a user's tick first asks for the start box).
        Program_State.Initialising = vb::True;
        f.chkEnable->setValue(enabled);
        Program_State.Initialising = vb::False;
        // The layout runs after the flag is cleared and reads the box again; the label's
        // visibility is checked only after this call.
        FormCtrl1().Setup_Relays_Frame_Control_Standard();
        EXPECT_EQ(label.Visible(), enabled == 1);
        // The place is checked in both passes, so it must be set even when the label ends up
        // hidden.
        EXPECT_DOUBLE_EQ(label.Left(), right(f.chkRelActive(2)) + 200);
    }
}

TEST_F(PagesTest, StandardIdleGrid) {
    frmConfig& f = Build();
    // These two widths are the inputs of the sums below. They are asserted, not expected, so that
    // a changed base stops the test here instead of failing each derived number.
    ASSERT_DOUBLE_EQ(f.fraAllConfig->Width(), 10700);
    ASSERT_DOUBLE_EQ(f.fraPulse->Width(), 5448);
    // Right column 10700 - 5448 - 450, each combination frame (4802 - 150) / 2.
    EXPECT_DOUBLE_EQ(f.fraTempC->Width(), 4802);
    EXPECT_DOUBLE_EQ(f.fraCombinInputs(0).Width(), 2326);
    EXPECT_DOUBLE_EQ(f.fraCombinInputs(1).Width(), 2326);
    EXPECT_DOUBLE_EQ(f.fraCombinInputs(1).Left(), right(f.fraCombinInputs(0)) + 150);
    // With no neighbour beside it the frame loses only two margins of 150: 10700 - 300 = 10400.
    EXPECT_DOUBLE_EQ(f.fraInputPos->Width(), 10400);
    // The 450 is three gaps of 150: left of fraDevice, between the two frames, and right of the
    // second one.
    EXPECT_DOUBLE_EQ(FormCtrl1().fraNonRPMInput->Width(), 10700 - f.fraDevice->Width() - 450);
    EXPECT_DOUBLE_EQ(f.fraDevice->Left(), 150);
    EXPECT_DOUBLE_EQ(f.fraDevice->Top(), 250);
    // fraTempC ends with fraPulse; the page ends 150 below both.
    EXPECT_DOUBLE_EQ(bottom(f.fraTempC), bottom(f.fraPulse));
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Height(), bottom(f.fraPulse) + 150);
    EXPECT_DOUBLE_EQ(f.fraANInputs->Width(), f.fraPulse->Width());
    // Input columns 1100 apart; the fast-idling button ends 300 right of input 7's box.
    for (int i = 0; i <= 7; ++i) EXPECT_DOUBLE_EQ(f.chkInput(i).Left(), 1500 + 1100 * i);
    EXPECT_DOUBLE_EQ(right(*FormCtrl1().cmdShowFIDInputs), right(f.chkInput(7)) + 300);
    // The analog rows take their top from the digital inputs' caption.
    EXPECT_DOUBLE_EQ(f.chkANInp(0).Top(), f.lblInpSelect->Top() + 20);
}

TEST_F(PagesTest, AvailableFrameWidth) {
    frmConfig& f = Build();
    // Without a neighbour the result is the container less 300; with one it is the container less
    // the neighbour less 450, so 11000 - 3200 - 450 = 7350. The last case, 300 wide, leaves
    // exactly 0.
    struct Case {
        double container, neighbour;
        bool with_neighbour;
        float expected;
    } cases[] = {{10700, 0, false, 10400}, {10700, 5448, true, 4802}, {11000, 3200, true, 7350}, {300, 0, false, 0}};
    for (const Case& c : cases) {
        // Only the widths are changed and no layout runs in between, so the result has to come
        // from the frames' current widths.
        f.fraAllConfig->setWidth(c.container);
        f.fraPulse->setWidth(c.neighbour);
        // A null neighbour selects the two-margin sum. The neighbour's width is then ignored,
        // which is why the cases without one can carry 0.
        EXPECT_FLOAT_EQ(FormCtrl1().Available_Frame_Width(*f.fraAllConfig, c.with_neighbour ? &f.fraPulse.get() : nullptr),
                        c.expected);
    }
}

TEST_F(PagesTest, IdleTemperatureFieldsPerView) {
    frmConfig& f = Build();
    // True is the compact arrangement: the second temperature label stands on the same row, 450 to
    // the right of the first field, and the second delay box is hidden.
    FormCtrl1().Setup_IdleTemp_Controls(vb::True);
    EXPECT_DOUBLE_EQ(f.lblIdleTempC(0).Left(), 150);
    EXPECT_DOUBLE_EQ(f.lblIdleTempC(1).Left(), right(f.txtColdTemp(0)) + 450);
    EXPECT_FALSE(f.chk2ndDelayEnable->Visible());
    // The same window is laid out again, so this call has to undo the compact arrangement: the
    // label goes back to the left margin under the first one, and the delay box is shown again.
    FormCtrl1().Setup_IdleTemp_Controls(vb::False);
    EXPECT_DOUBLE_EQ(f.lblIdleTempC(1).Left(), 150);
    EXPECT_DOUBLE_EQ(f.lblIdleTempC(1).Top(), bottom(f.lblIdleTempC(0)) + 100);
    EXPECT_DOUBLE_EQ(f.chk2ndDelayEnable->Top(), bottom(f.lblIdleTempC(1)) + 200);
    EXPECT_DOUBLE_EQ(f.txtDIPSW(3).Left(), right(f.chk2ndDelayEnable) + 150);
    EXPECT_TRUE(f.chk2ndDelayEnable->Visible());
}

TEST_F(PagesTest, StandardOutputsColumnsAndBrakeFrame) {
    frmConfig& f = Build();
    clsFormCtrl1& c = FormCtrl1();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(f.lblAuxOut(i).Left() - f.lblAuxOut(i - 1).Left(), 1800);
        EXPECT_DOUBLE_EQ(f.cboOUT(i).Left() - f.cboOUT(i - 1).Left(), 1800);
        // State shapes 0 to 3 belong to the relay columns, so the outputs use 4 to 7: for i = 1
        // this compares shapes 5 and 4.
        EXPECT_DOUBLE_EQ(f.shpRelState(i + 4).Left() - f.shpRelState(i + 3).Left(), 1800);
    }
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Width(), right(f.cboOUT(3)) + 150);
    EXPECT_DOUBLE_EQ(f.fraAuxOutputs->Height(), bottom(f.cboExtOUT(0)) + 100);
    // The button sits in the lower right corner of the outputs frame, 20 inside both edges, so it
    // must be placed after the frame has its final size.
    EXPECT_DOUBLE_EQ(right(*c.cmdShowBrakeFrame), f.fraAuxOutputs->Width() - 20);
    EXPECT_DOUBLE_EQ(bottom(*c.cmdShowBrakeFrame), f.fraAuxOutputs->Height() - 20);
    EXPECT_TRUE(c.fraBRAKEOutput->Visible());
    // The offset counts from the outputs frame's height alone, without its Top, unlike the places
    // derived with bottom() elsewhere.
    EXPECT_DOUBLE_EQ(c.fraBRAKEOutput->Top(), f.fraAuxOutputs->Height() + 100);
    EXPECT_DOUBLE_EQ(c.fraBRAKEOutput->Width(), f.fraAuxOutputs->Width() - 300);
    EXPECT_TRUE(f.cboOUT(2).Enabled());
    // The climate start frame on the window, as wide as the climate option frame.
    EXPECT_EQ(c.fraClimStart->Container(), nullptr);
    EXPECT_DOUBLE_EQ(c.fraClimStart->Width(), f.fraClimate->Width());
}

TEST_F(PagesTest, GeneralTabColumnAndButtons) {
    frmConfig& f = Build();
    Select_Tab(1);
    EXPECT_TRUE(f.fraInpPolar->Visible());
    EXPECT_FALSE(f.fraAppMode->Visible());
    // The left column is a chain: serial number, general configuration, input polarity, each 150
    // below the one before. A taller frame pushes down everything after it, the buttons included.
    EXPECT_DOUBLE_EQ(f.fraGenConfig->Left(), f.fraNSerie->Left());
    EXPECT_DOUBLE_EQ(f.fraGenConfig->Top(), bottom(f.fraNSerie) + 150);
    EXPECT_DOUBLE_EQ(f.fraInpPolar->Top(), bottom(f.fraGenConfig) + 150);
    EXPECT_DOUBLE_EQ(f.fraAutonomeDelay->Left(), right(f.fraNSerie) + 150);
    EXPECT_DOUBLE_EQ(f.fraAntivol->Left(), right(f.fraAutonomeDelay) + 150);
    // The widest frame centred on the tab strip.
    EXPECT_DOUBLE_EQ(f.fraInpPolar->Left(), f.tabConfig->Left() + (f.tabConfig->Width() - 10000) / 2);
    // The transfer buttons are placed from the right: download ends with the widest frame, and
    // upload ends 200 before download begins.
    EXPECT_DOUBLE_EQ(right(f.cmdDownload), right(f.fraInpPolar));
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), bottom(f.fraInpPolar) + 150);
    EXPECT_DOUBLE_EQ(right(f.cmdUpload), f.cmdDownload->Left() - 200);
    EXPECT_DOUBLE_EQ(f.cmdAppMode->Top(), bottom(f.fraInpPolar) + 150);
    // The application panel open: it takes the input polarity frame's place.
    App_Panel_Mode = vb::True;
    // Selecting the tab already shown still lays its page out again, and this is how the new panel
    // flag takes effect. TearDown clears the flag for the next test.
    Select_Tab(1);
    EXPECT_TRUE(f.fraAppMode->Visible());
    EXPECT_FALSE(f.fraInpPolar->Visible());
    EXPECT_DOUBLE_EQ(f.fraAppMode->Left(), f.fraInpPolar->Left());
    EXPECT_DOUBLE_EQ(f.fraAppMode->Top(), f.fraInpPolar->Top());
    EXPECT_DOUBLE_EQ(f.fraAppMode->Width(), f.fraInpPolar->Width());
    EXPECT_EQ(f.fraAppMode->ForeColor(), forms::RGB(0, 0, 255));
}

TEST_F(PagesTest, StartTabCoverAndButtons) {
    frmConfig& f = Build();
    Select_Tab(3);
    EXPECT_DOUBLE_EQ(f.fraStartConfig->Top(), bottom(f.chkStartVehEnable) + 50);
    // Each getter is called through a member pointer on both frames, so the cover must match the
    // start frame in place and in size; a gap would let clicks reach part of the frame.
    for (auto get : {&forms::Control::Left, &forms::Control::Top, &forms::Control::Width, &forms::Control::Height})
        EXPECT_DOUBLE_EQ((f.fraNone.get().*get)(), (f.fraStartConfig.get().*get)());
    EXPECT_TRUE(f.fraNone->Visible());
    // The cover catches clicks only while the start conditions are disabled.
    f.fraStartConfig->setEnabled(false);
    // The cover does not follow the frame's enabled state in this test until it is updated, so
    // each setEnabled is followed by this call.
    cFormProcess().Update_Start_Cover();
    EXPECT_FALSE(f.fraNone->MouseTransparent());
    f.fraStartConfig->setEnabled(true);
    cFormProcess().Update_Start_Cover();
    EXPECT_TRUE(f.fraNone->MouseTransparent());
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), bottom(f.fraStartConfig) + 150);
}

TEST_F(PagesTest, WirelessTabHidesTheTransferButtonsOtherTabsShowThem) {
    // The wireless page is tab 6, which only the RF edition has among the three.
    frmConfig& f = Build(EditionKind::RF);
    Select_Tab(6);
    EXPECT_EQ(cFormProcess().curTabConfig, 6);
    EXPECT_FALSE(f.cmdDownload->Visible());
    EXPECT_FALSE(f.cmdUpload->Visible());
    Select_Tab(5);
    EXPECT_TRUE(f.cmdDownload->Visible());
    EXPECT_TRUE(f.fraMultiplex->Visible());
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), bottom(f.fraMultiplex) + 150);
    // After the selection has been analysed, lastTabConfig holds the tab now shown, 5, and not the
    // one left, 6.
    EXPECT_EQ(cFormProcess().lastTabConfig, 5);
}

TEST_F(PagesTest, AuxiliaryTabOptionFramesShareOnePlace) {
    frmConfig& f = Build();
    // The page layout alone, without the re-analysis of the last output that follows it.
    cFormProcess().Output_Reanalysis_Bound = false;
    // The flag must be cleared before this call, since selecting the tab is what runs the
    // analysis.
    Select_Tab(4);
    EXPECT_TRUE(f.fraAuxOutputs->Visible());
    clsFormCtrl1& c = FormCtrl1();
    // The frames have different access forms, references wrapped by get() and plain pointers, so
    // the element type is spelled out to bring them to one base pointer.
    for (forms::Control* option : std::initializer_list<forms::Control*>{
             &f.fraTime.get(), &f.fraAlarm.get(), &f.fraLEDOptions.get(), &f.fraClimate.get(), c.fraFIDDelay,
             c.fraTMRDelay, c.fraPulseKlessIGN, c.fraRelayBoost}) {
        EXPECT_DOUBLE_EQ(option->Top(), bottom(f.fraAuxOutputs) + 200) << option->Name().toStdString();
        EXPECT_DOUBLE_EQ(option->Left(), f.fraAuxOutputs->Left());
    }
    // The option frames share a top but the buttons are placed under fraTime, whichever option is
    // shown.
    EXPECT_DOUBLE_EQ(f.cmdDownload->Top(), bottom(f.fraTime) + 150);
}

TEST_F(PagesTest, PartnerScreenLeavesTheFramesAlone) {
    frmConfig& f = Build();
    // Tab 2 is laid out in the normal mode first, so that its frame is the one the priority mode
    // must leave in place.
    Select_Tab(2);
    Program_State.Priority_Mode = vb::True;
    const double top = f.fraAllConfig->Top();
    f.tabConfig->setEnabled(false);
    // The strip's index changes to 1, but in priority mode the analysis must neither switch the
    // page nor enable the strip, and curTabConfig stays 2.
    Select_Tab(1);
    EXPECT_TRUE(f.fraAllConfig->Visible());
    EXPECT_FALSE(f.fraGenConfig->Visible());
    EXPECT_DOUBLE_EQ(f.fraAllConfig->Top(), top);
    EXPECT_FALSE(f.tabConfig->Enabled());
    EXPECT_EQ(cFormProcess().curTabConfig, 2);
}

TEST_F(PagesTest, EditionTabsAndMenus) {
    struct Case {
        EditionKind kind;
        int tabs;
        bool rf_menu, view_menu;
    } cases[] = {{EditionKind::RF, 6, true, false}, {EditionKind::Quick, 4, false, true},
                 {EditionKind::Standard, 5, false, false}};
    for (const Case& c : cases) {
        frmConfig& f = Build(c.kind);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(f.tabConfig->TabCount(), c.tabs);
        EXPECT_EQ(f.mnuRFApplicaton->Visible(), c.rf_menu);
        EXPECT_EQ(f.mnuBar3->Visible(), c.rf_menu);
        EXPECT_EQ(f.mnuView->Visible(), c.view_menu);
        EXPECT_FALSE(f.mnuFileFTP->Visible());
        QStringList keys;
        for (int i = 1; i <= f.tabConfig->TabCount(); ++i) keys << f.tabConfig->Tabs(i).Key();
        // The editions' tabs are a prefix of one fixed order: with 4 tabs the keys are GEN IDL STA
        // OUT. Adding a tab anywhere but at the end changes this rule.
        EXPECT_EQ(keys.join(u' ').toStdString(),
                  QStringList({"GEN", "IDL", "STA", "OUT", "MTPLX", "WLESS"}).mid(0, c.tabs).join(u' ').toStdString());
        // The fixture is reset by hand because a second window in one test would keep the first
        // one's RF panel. SetUp comes last so that the framework's own TearDown again has a
        // fixture to take down; f must not be used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(PagesTest, ScrollingMovesThePanelsFromTheOrigin) {
    frmConfig& f = Build();
    // The tops are recorded while the page is unscrolled; the scrolled places are measured from
    // them.
    cFormProcess().Update_STD_Scroll_Origin();
    // A copy, so the panels' later moves cannot change the values compared against.
    const clscFormProcess::STD_Frame_Tops origin = cFormProcess().Scroll_Origin();
    EXPECT_DOUBLE_EQ(origin.TabConfig, f.tabConfig->Top());
    forms::ScrollBar& bar = f.fsbConfig;
    bar.setMax(100);
    // At the maximum the panels stand higher by the whole span |window height - content bottom|.
    const double span = std::fabs(f.Height() - (f.fraAllReading->Top() + f.fraAllReading->Height() + 1500));
    bar.setValue(100);
    cFormProcess().Arrange_All_Controls();
    EXPECT_NEAR(f.tabConfig->Top(), origin.TabConfig - span, 0.01);
    EXPECT_NEAR(f.fraInfo->Top(), origin.Info - span, 0.01);
    EXPECT_NEAR(f.fraAllReading->Top(), origin.AllReading - span, 0.01);
    // Back at 0 every panel must return exactly to its recorded top, which holds only if places
    // are computed from the origin and not added up from move to move.
    bar.setValue(0);
    cFormProcess().Arrange_All_Controls();
    for (auto [now, then] : {std::pair{f.fraInfo->Top(), origin.Info}, std::pair{f.fraSystemError->Top(), origin.SystemError},
                             std::pair{f.fraVersion->Top(), origin.Version}, std::pair{f.tabConfig->Top(), origin.TabConfig},
                             std::pair{f.fraAllReading->Top(), origin.AllReading}})
        EXPECT_DOUBLE_EQ(now, then);
    // The page of the current tab follows the moved tab strip.
    EXPECT_DOUBLE_EQ(f.fraInpPolar->Left(), f.tabConfig->Left() + 500);
}

// The status bars stay at the window's bottom wherever the page is scrolled: the page moves under
// them, also while the reading panel's bottom lies below the window.
TEST_F(PagesTest, StatusBarsStayWhereverThePageIsScrolled) {
    frmConfig& f = Build();
    cFormProcess().Update_STD_Scroll_Origin();
    f.fsbConfig->setMax(100);
    f.fsbConfig->setValue(0);
    f.setHeight(f.fraAllReading->Top() + 2000);  // the reading panel's bottom now below the window
    cFormProcess().Arrange_All_Controls();
    EXPECT_TRUE(f.staKrx->Visible());
    EXPECT_TRUE(f.staTitle->Visible());
    // The same window made much taller: the bars must stay shown in this case too, after the
    // low-window case.
    f.setHeight(20000);
    cFormProcess().Arrange_All_Controls();
    EXPECT_TRUE(f.staKrx->Visible());
    EXPECT_TRUE(f.staTitle->Visible());
}

TEST_F(PagesTest, BrakeApplicationShownForEntryOneOnly) {
    Build();
    clsFormCtrl1& c = FormCtrl1();
    // Entry 0 must hide what entry 1 showed, 2 must leave it hidden, and the final 1 proves that
    // it can be shown again.
    for (int entry : {1, 0, 2, 1}) {
        cFormProcess().Brake_Application_Selection(entry);
        EXPECT_EQ(c.fraBRAKEApp->Visible(), entry == 1) << entry;
        EXPECT_EQ(c.cboBRAKEInput->Visible(), entry == 1) << entry;
    }
}

}  // namespace
