// The run-time controls of the configuration window after the factory: array elements, names,
// creation defaults, the first places the factory gives, the option frames of OUT1.
#include "window_fixture.h"

#include "platform/forms/forms.h"

namespace {

forms::Control& named(frmConfig& f, const char* name, int index = -1) {
    forms::Control* c = f.find_control(QString::fromLatin1(name), index);
    if (!c) throw std::runtime_error(std::string("missing ") + name);
    return *c;
}

TEST_F(WindowTest, ArrayElementsLoadedByTheFactory) {
    frmConfig& f = Set_Up_Window();
    for (int n = 0; n <= 3; ++n) {
        EXPECT_EQ(f.lblRelayNo(n).Caption(), QString::number(n + 1));
        EXPECT_EQ(f.lblRelayNo(n).Alignment(), 0);
        EXPECT_EQ(f.chkRelActive(n).Container(), &f.fraGenConfig.get());
    }
    EXPECT_DOUBLE_EQ(f.lblRelayNo(0).Width(), 1200);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(f.chkInpPolar(n).Caption(), QStringLiteral("INP%1").arg(n));
        EXPECT_TRUE(f.chkInpPolar(n).Visible());
        // Loaded hidden; the standard idle page then shows every input column.
        EXPECT_TRUE(f.chkInput(n).Visible()) << n;
        EXPECT_TRUE(f.chkStopInput(n).Visible()) << n;
    }
    EXPECT_EQ(f.chkInpPolar.Count(), 8);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(f.shpPicInput(n).Container(), n >= 8 ? &f.fraANInputs.get() : &f.fraInputPos.get()) << n;
    EXPECT_DOUBLE_EQ(f.chkANInp(2).Width(), 1200);
    for (int n = 4; n <= 7; ++n) EXPECT_EQ(f.shpRelState(n).Container(), &f.fraAuxOutputs.get()) << n;
    for (int n = 0; n <= 5; ++n) EXPECT_TRUE(f.lblAuxOut(n).Visible()) << n;
    EXPECT_TRUE(f.cboExtOUT(1).Visible());
    EXPECT_EQ(f.shpAuxOutput2(1).FillColor(), forms::RGB(192, 192, 192));
    // Menu elements: the US unit unchecked, the second view mode, the hidden port tool.
    EXPECT_FALSE(f.mnuUnitSystem(1).Checked());
    EXPECT_EQ(f.mnuViewMode.Count(), 2);
    ASSERT_EQ(f.mnuFTDIPort.Count(), 2);
    EXPECT_FALSE(f.mnuFTDIPort(1).Visible());
    EXPECT_FALSE(f.mnuFTDIPort(1).Enabled());
    EXPECT_TRUE(frmRFShow_().mnuCompilFrom.exists(2));
}

TEST_F(WindowTest, RunTimeNamesAndCreationDefaults) {
    frmConfig& f = Set_Up_Window();
    clsFormCtrl1& c = FormCtrl1();
    // Numbered names from 0 without leading zeros; the two frames held under other names.
    for (int n = 0; n <= 7; ++n) EXPECT_NE(f.find_control(QStringLiteral("chkKlessStopInput%1").arg(n)), nullptr);
    for (int n = 0; n <= 5; ++n) EXPECT_NE(f.find_control(QStringLiteral("lblControlsHeader%1").arg(n)), nullptr);
    EXPECT_EQ(f.find_control("fraNonRPMInputt"), c.fraNonRPMInput);
    EXPECT_EQ(f.find_control("fraVdrStartConfig"), c.fraVDNStartConfig);
    EXPECT_EQ(f.find_control("fraNonRPMInput"), nullptr);
    // A check box with the creation defaults only: 800 x 220, neither bold nor italic.
    forms::Control& role = named(f, "chkAsIGNREL0");
    EXPECT_DOUBLE_EQ(role.Width(), 800);
    EXPECT_DOUBLE_EQ(role.Height(), 220);
    EXPECT_FALSE(role.FontBold());
    EXPECT_FALSE(role.FontItalic());
    // Added without the creation routine: the toolkit's height and the window's bold font.
    EXPECT_DOUBLE_EQ(c.chkQuickStart->Height(), 255);
    EXPECT_DOUBLE_EQ(c.chkHotStartByText->Height(), 255);
    EXPECT_TRUE(c.chkQuickStart->Visible());
    EXPECT_FALSE(c.chkHotStartByText->Visible());
    EXPECT_FALSE(c.chkQuickStart->FontBold());
    // Lamps 192 x 192 but the non-RPM lamp, 220 x 220.
    EXPECT_DOUBLE_EQ(c.shpNonRPMStat->Width(), 220);
    EXPECT_DOUBLE_EQ(c.shpNonRPMStat->Height(), 220);
    EXPECT_DOUBLE_EQ(c.shpHoodSignal->Width(), 192);
    EXPECT_EQ(c.shpBRAKEOutput->FillColor(), forms::RGB(192, 192, 192));
}

TEST_F(WindowTest, FirstPlacesOfTheGeneralIdleAndStartPages) {
    frmConfig& f = Set_Up_Window(20000, false);
    clsFormCtrl1& c = FormCtrl1();
    // The multiplex marker 200 right of the third relay's active box, disabled, hidden.
    EXPECT_DOUBLE_EQ(c.lblMultiplexRelays->Left(), 2400 + 255 + 200);
    EXPECT_DOUBLE_EQ(c.lblMultiplexRelays->Top(), 720);
    EXPECT_FALSE(c.lblMultiplexRelays->Enabled());
    EXPECT_FALSE(c.lblMultiplexRelays->Visible());
    // Square buttons from the creation height.
    EXPECT_DOUBLE_EQ(c.cmdShowKlessStopInput->Width(), 252);
    EXPECT_DOUBLE_EQ(c.cmdShowKlessStopInput->Height(), 252);
    EXPECT_DOUBLE_EQ(c.cmdShowFIDInputs->Width(), 252);
    // Help rows stacked 50 apart from 200, 200; each info 50 right of its header.
    for (int i = 0; i <= 5; ++i) {
        forms::Control& header = named(f, QStringLiteral("lblControlsHeader%1").arg(i).toLatin1().constData());
        forms::Control& info = named(f, QStringLiteral("lblControlsInfo%1").arg(i).toLatin1().constData());
        EXPECT_DOUBLE_EQ(header.Left(), 200);
        EXPECT_DOUBLE_EQ(header.Top(), 200 + i * 300);
        EXPECT_DOUBLE_EQ(info.Left(), 1850);
        EXPECT_DOUBLE_EQ(info.Top(), header.Top());
        EXPECT_EQ(header.Caption(), "header");
        EXPECT_EQ(info.Caption(), "Info");
    }
    EXPECT_EQ(c.fraControlsInfo->ForeColor(), forms::RGB(0, 0, 255));
    // Engine pulses caption ends 50 before the pulse reading.
    EXPECT_DOUBLE_EQ(c.lblEnginePulses->Left(), 1356 - 1000 - 50);
    EXPECT_DOUBLE_EQ(c.lblEnginePulses->Top(), 528);
    // Partner input names and hints.
    EXPECT_EQ(named(f, "lblInputName3").Caption(), "EMERGENCY SIGNAL");
    EXPECT_EQ(named(f, "lblInputHint1").Caption(), "INP5+");
    EXPECT_EQ(named(f, "lblInputHint5").Caption(), "");
    for (int n = 0; n <= 5; ++n)
        EXPECT_FALSE(named(f, QStringLiteral("lblInputHint%1").arg(n).toLatin1().constData()).Enabled());
    EXPECT_DOUBLE_EQ(named(f, "lblInputName0").Height(), 396);
    // Connector pins and the two-line title.
    EXPECT_EQ(named(f, "lblVDNRelConnection1").Caption(), "(12)");
    EXPECT_EQ(named(f, "lblVDNRelConnectionTitle").Caption(), "Connector C1\r\nPin #");
    // The partner idle limit over the idle speed box.
    forms::Control& limit = named(f, "lblVDNIdleLimit");
    EXPECT_DOUBLE_EQ(limit.Left(), 1656);
    EXPECT_DOUBLE_EQ(limit.Width(), 684);
    EXPECT_EQ(limit.Caption(), "850");
    // Start page: the voltage boxes moved into their sub-frames, still visible; one width
    // for the two delay boxes; the OFF input list disabled on the start list's top.
    EXPECT_EQ(f.txtStartVoltage->Container()->Name(), "fraStartVolt1");
    EXPECT_TRUE(f.txtStartVoltage->Visible());
    ASSERT_NE(f.txtStartVoltage->widget(), nullptr);
    EXPECT_FALSE(f.txtStartVoltage->widget()->isHidden());
    EXPECT_DOUBLE_EQ(f.txtStartVoltage->Width(), c.TW("0012.1"));
    EXPECT_DOUBLE_EQ(f.txtChargingDelay->Width(), f.txtStartVoltage->Width());
    EXPECT_DOUBLE_EQ(f.lblStartVoltage->Left(), 150);
    EXPECT_DOUBLE_EQ(f.txtStartVoltage->Left(), 150 + 1600 + 100);
    EXPECT_EQ(f.cboBAT2Channel->Container()->Name(), "fraStartVolt2");
    EXPECT_DOUBLE_EQ(f.txtStartVoltage2->Top(), f.cboBAT2Channel->Top() + f.cboBAT2Channel->Height() + 50);
    EXPECT_EQ(f.txtTmaxErr->Container()->Name(), "fraStartTemp");
    EXPECT_FALSE(f.txtTmaxErr->widget()->isHidden());
    EXPECT_DOUBLE_EQ(f.txtTmaxErr->Top(), f.txtSTTemperatureMax->Top() + f.txtSTTemperatureMax->Height() + 100);
    EXPECT_DOUBLE_EQ(f.lblTSigne(1).Top(), f.txtTmaxErr->Top());
    EXPECT_DOUBLE_EQ(f.lblTintHyste->Width(), 1600);
    EXPECT_DOUBLE_EQ(f.txtTminErr->Width(), c.TW("00-000"));
    EXPECT_EQ(c.txtColdStartText->Text(), "-200");
    EXPECT_EQ(c.txtHotStartText->Text(), "-200");
    EXPECT_FALSE(c.cboStartOffInput->Enabled());
    EXPECT_DOUBLE_EQ(c.cboStartOffInput->Top(), c.cboStartInput->Top());
    EXPECT_EQ(named(f, "lblVDNStartT").Caption(), "if Inside Temp.             >  ");
    EXPECT_EQ(named(f, "lblVDNHystT").Caption(), "if Inside Temp.   <  ");
    EXPECT_EQ(named(f, "lblVDNHotStartText").Caption(), "and Outside Temp.    >   ");
    EXPECT_DOUBLE_EQ(named(f, "lblVDNStartT").Width(), named(f, "lblVDNHotStartText").Width());
    // Hood row: anti-start frames all as high as the anti-start frame.
    EXPECT_DOUBLE_EQ(f.fraAntiStart->Height(), c.chkHoodInversion->Top() + c.chkHoodInversion->Height() + 50);
    EXPECT_DOUBLE_EQ(f.fraStarterNO->Height(), f.fraAntiStart->Height());
}

TEST_F(WindowTest, AuxiliaryPageAndOptionFramesOfOUT1) {
    frmConfig& f = Set_Up_Window(20000, false);
    clsFormCtrl1& c = FormCtrl1();
    // Partner output labels over the first output list, the fourth 250 wider.
    for (int n = 0; n <= 3; ++n) {
        forms::Control& l = named(f, QStringLiteral("lblVDNOut%1").arg(n).toLatin1().constData());
        EXPECT_DOUBLE_EQ(l.Left(), f.cboOUT(0).Left());
        EXPECT_DOUBLE_EQ(l.Top(), f.cboOUT(0).Top());
        EXPECT_DOUBLE_EQ(l.Width(), f.cboOUT(0).Width() + (n == 3 ? 250 : 0));
        EXPECT_FALSE(l.Visible());
    }
    EXPECT_EQ(named(f, "lblVDNOut1").Caption(), "VALDRIN Heater");
    EXPECT_EQ(c.txtClimTHot->Text(), "30");
    EXPECT_EQ(c.txtClimTminPlus->Text(), "2");
    EXPECT_DOUBLE_EQ(c.lblClimVreadDisablingTime->Width(), c.TW(c.lblClimVreadDisablingTime->Caption()) - 400);
    EXPECT_DOUBLE_EQ(c.fraBRAKEOutput->Height(), 1200);
    EXPECT_DOUBLE_EQ(c.fraBRAKEApp->Height(), 900);
    EXPECT_DOUBLE_EQ(c.fraBRAKEApp->Top(), 200);
    // The option frames: hidden, bold, blue, 160, 200 (the keyless frame left at the origin).
    for (forms::Frame* fr : {c.fraFIDDelay, c.fraSTPDelay, c.fraSTPULSE, c.fraPulseKlessIGN, c.fraRelayBoost}) {
        EXPECT_FALSE(fr->Visible()) << fr->Name().toStdString();
        EXPECT_TRUE(fr->FontBold());
        EXPECT_FALSE(fr->FontItalic());
        EXPECT_EQ(fr->ForeColor(), forms::RGB(0, 0, 255));
        EXPECT_DOUBLE_EQ(fr->Left(), 160);
        EXPECT_DOUBLE_EQ(fr->Top(), 200);
        EXPECT_DOUBLE_EQ(fr->Height(), 800);
    }
    EXPECT_EQ(c.fraSTPULSE->Caption(), c.fraSTPDelay->Caption());
    EXPECT_EQ(c.fraSTPDelay->Caption(), "Sortie d'impulsion (OUT 1)");
    // Keyless anti-theft: the sub-frame fitted to the blinking box, option 1 beside it.
    EXPECT_DOUBLE_EQ(c.fraKeylessAntivol->Left(), 0);
    EXPECT_DOUBLE_EQ(c.fraKeylessAntivol->Top(), 0);
    EXPECT_EQ(c.chkKeylessOption0->Container(), c.fraKeylessConf);
    EXPECT_DOUBLE_EQ(c.chkKeylessBlinking->Top(), 300 + 220 + 50);
    EXPECT_DOUBLE_EQ(c.fraKeylessConf->Width(), 150 + 3200 + 150);
    EXPECT_DOUBLE_EQ(c.fraKeylessConf->Height(), 570 + 220 + 150);
    EXPECT_DOUBLE_EQ(c.chkKeylessOption1->Left(), 150 + 3500 + 1000);
    EXPECT_DOUBLE_EQ(c.chkKeylessOption1->Top(), 600);
    EXPECT_TRUE(c.chkKeylessOption1->FontBold());
    EXPECT_DOUBLE_EQ(c.fraKeylessAntivol->Height(), 300 + 940 + 150);
    // Pulse keyless IGN: activation selected on a fresh window.
    EXPECT_EQ(c.PulseKlessIGN_ActiveMode(), 1);
    c.set_PulseKlessIGN_ActiveMode(0);
    EXPECT_TRUE(c.optKlessIGNActiveMode1->selected());
    EXPECT_EQ(c.PulseKlessIGN_ActiveMode(), 0);
    EXPECT_DOUBLE_EQ(c.txtRelayBoostDelay->Left(), 150 + 1800 + 10);
    EXPECT_EQ(c.txtRelayBoostDelay->Text(), "30");
    // The timer frame sized to its last box.
    EXPECT_DOUBLE_EQ(c.fraTMRDelay->Width(), c.txtTMRDelay->Left() + c.txtTMRDelay->Width() + 150);
    EXPECT_DOUBLE_EQ(c.fraTMRDelay->Height(), c.txtTMRDelay->Top() + c.txtTMRDelay->Height() + 150);
    EXPECT_DOUBLE_EQ(c.txtTMRDelay->Left(), 150 + 2550 + 150);
    EXPECT_EQ(c.DisableTimer_Mode(), 0);
    c.set_DisableTimer_Mode(1);
    EXPECT_EQ(c.DisableTimer_Mode(), 1);
}

}  // namespace
