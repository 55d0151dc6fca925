// The window <-> block conversions with their worked values, one table per block, and the
// option store, temperature boxes, version display and option frame numbering.
#include "collect_fixture.h"

#include "config/modKestrelOn_units.h"
#include "platform/forms/dialogs.h"

namespace {

// Works both ways: the block is shown and the boxes are compared with it, then some boxes are
// changed and the collected block is compared with them. Boxes left alone must give their shown
// values back.
TEST_F(CollectTest, GeneralBlockWorkedValues) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    General_Block g = modKestrelOn::Default_General_Block();
    // Minutes are split into an hour and a minute box: 125 = 2 * 60 + 5 fills box 1 with "02" and
    // box 0 with "05". AVDL splits the same way, 61 = 1 * 60 + 1.
    g.AUDL = 125;
    g.AVDL = 61;
    g.IPOL = 254;
    g.ANTI = 0;
    g.AV2M = 0;
    g.NSER = QStringLiteral("AB12");
    p.Show_General_Block(g);
    EXPECT_EQ(f.txtAutonomeDelay(0).Text(), "05");
    EXPECT_EQ(f.txtAutonomeDelay(1).Text(), "02");
    EXPECT_EQ(FormCtrl1().txtAntivolDelayMinute->Text(), "01");
    EXPECT_EQ(FormCtrl1().txtAntivolDelayHour->Text(), "01");
    EXPECT_EQ(f.chkInpPolar(0).Value(), 1);  // IPOL inverted: 254 ticks box 0 only
    for (int i = 1; i < 8; ++i) EXPECT_EQ(f.chkInpPolar(i).Value(), 0);
    // An ANTI without a bit selects entry 8, not an empty list.
    EXPECT_EQ(f.cboAntivolInput->ListIndex(), 8);
    EXPECT_EQ(FormCtrl1().txtAntvDelay2MSecs->Text(), "0");
    EXPECT_EQ(FormCtrl1().chkAntvDelay2MMode->Value(), 0);
    EXPECT_EQ(f.lblVehNSerie->Caption(), "AB12");

    for (int i = 0; i < 8; ++i) f.chkInpPolar(i).setValue(0);
    // A clear box stands for a set bit, so eight clear boxes read as 255, not 0.
    EXPECT_EQ(p.Inputs_Polarity_Config(), 255);
    // The new number takes the place of the shown "AB12". The outer spaces are dropped, the inner
    // one stays, and the collect also writes the result into the caption.
    f.txtnewNserie->setText(QStringLiteral("  XY 7  "));
    FormCtrl1().txtAntvDelay2MSecs->setText(QStringLiteral("90"));  // mode clear: AV2M 0
    const General_Block back = p.Collect_General_Block();
    EXPECT_EQ(back.NSER, "XY 7");
    EXPECT_EQ(f.lblVehNSerie->Caption(), "XY 7");
    EXPECT_EQ(back.AUDL, 125);
    EXPECT_EQ(back.AV2M, 0);
    EXPECT_EQ(back.IPOL, 255);
}

TEST_F(CollectTest, IdleBlockWorkedValues) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    std::array<Idle_Block, 4> relays = modKestrelOn::Default_Idle_Blocks();
    // 905 = 15 * 60 + 5, so box 1 shows "15" and box 0 shows "5". These two boxes take no leading
    // zero, unlike the delay boxes of the general block.
    relays[0].TIMS = 905;
    relays[0].IPUL = 6;
    relays[1].IPUL = 0;
    p.Show_All_Relays_Idle_Config(relays);
    EXPECT_EQ(f.txtDIPSW(1).Text(), "15");
    EXPECT_EQ(f.txtDIPSW(0).Text(), "5");
    EXPECT_EQ(f.cboPulse->ListIndex(), 1);  // lowest set bit of 6

    // Entry 8 of cboPulse: IPUL 0, MASK 255; relay 2 shown keeps its own record.
    f.cboDevice->setListIndex(1);
    p.Show_Idle_Block(1);
    EXPECT_EQ(f.cboPulse->ListIndex(), 8);
    Idle_Block b = p.Get_Selected_Relay_Idle_Record();
    EXPECT_EQ(b.IPUL, 0);
    // MASK is the complement of IPUL within a byte, 255 - IPUL, so no input at all gives 255.
    EXPECT_EQ(b.MASK, 255);

    // "ALL": the tab goes into every relay and relay 1's record is what shows.
    f.cboDevice->setListIndex(4);
    f.txtDutyIn->setText(QStringLiteral("7"));
    // The returned number is the list position collected for, here 4 for "ALL", and not the index
    // of a relay record.
    EXPECT_EQ(p.Collect_Idle_Block(), 4);
    for (const Idle_Block& r : p.Relay_Idle_Store) EXPECT_EQ(r.DUTI, 7);

    // Non-RPM list: entry 9 is the second analog input (512), entry 10 none.
    struct Case { int entry; int nrpi; int nrai; };
    // Entry n stands for bit n of one code, whose low byte goes to NRPI and high byte to NRAI.
    // Entry 9 is 512 = 2 * 256, giving NRPI 0 and NRAI 2; entry 3 is 8 and stays in NRPI.
    for (Case c : {Case{9, 0, 2}, Case{10, 0, 0}, Case{3, 8, 0}}) {
        FormCtrl1().cboNonRPMInput->setListIndex(c.entry);
        const Idle_Block r = p.Get_Selected_Relay_Idle_Record();
        EXPECT_EQ(r.NRPI, c.nrpi) << c.entry;
        EXPECT_EQ(r.NRAI, c.nrai) << c.entry;
    }
    // The way back from code to entry: 0 has no bit to look up and must land on entry 10, "none".
    p.set_Non_RPM_Input_Code(*FormCtrl1().cboNonRPMInput, 0);
    EXPECT_EQ(FormCtrl1().cboNonRPMInput->ListIndex(), 10);
    // This list has its "none" at entry 8 instead of 10; entry 8 reads as 0, and 0 must select
    // entry 8 again.
    f.cboIdleInput->setListIndex(8);
    EXPECT_EQ(p.Idle_Input_Selection(), 0);
    p.set_Idle_Input_Selection(0);
    EXPECT_EQ(f.cboIdleInput->ListIndex(), 8);

    // No calibration divisor: IDLE stays 0, the period is still read.
    Current_Config.Calibration.Speed_Divisor = 0;
    f.txtIdleSpeed->setText(QStringLiteral("800"));
    b = p.Get_Selected_Relay_Idle_Record();
    // IDLE is the pulse period divided by Speed_Divisor, so a zero divisor must be caught before
    // the division. Idle_Period comes from the typed speed alone and needs no divisor.
    EXPECT_EQ(b.IDLE, 0);
    EXPECT_GT(b.Idle_Period, 0);
}

TEST_F(CollectTest, StartBlockWorkedValues) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    Start_Block s = modKestrelOn::Default_Start_Block();
    // STLV is in millivolts and its box in volts with one decimal: 13200 shows as "13.2".
    s.STLV = 13200;
    // A zero output mask shows as entry 4, the one after the four outputs 0 to 3. STPO and STAP
    // share one list, and only when both are 0 does it show entry 10.
    s.STOM = 0;
    s.STPO = 0;
    s.STAP = 0;
    p.Show_Start_Block(s);
    EXPECT_EQ(f.txtStarterLimit->Text(), "13.2");
    EXPECT_EQ(f.cboStartOutput->ListIndex(), 4);
    EXPECT_EQ(f.cboStartPort2->ListIndex(), 10);

    // A text the field's own check refuses (a whole-number field): the collect's reading alone.
    f.txtStartRotation->Change = nullptr;
    f.txtStartRotation->setText(QStringLiteral("1,5"));
    f.chkStartPort2Inversion->setValue(1);
    Start_Block b = p.Collect_Start_Block();
    // The comma is taken as the decimal sign and the value is held in thousandths: 1.5 * 1000 =
    // 1500.
    EXPECT_DOUBLE_EQ(b.SROT, 1500);
    // The inversion box is ticked, but the port list still stands at entry 10, no port, and the
    // inversion is not stored.
    EXPECT_EQ(b.ST2V, 0);
    EXPECT_EQ(b.STOM, 0);
    struct Case { int entry; int stpo; int stap; };
    // Entries 0 to 7 give one bit of STPO, so entry 5 is 1 << 5 = 32. Entries 8 and 9 give STAP
    // the number entry - 7, that is 1 and 2. The field that is not used must be 0.
    for (Case c : {Case{8, 0, 1}, Case{9, 0, 2}, Case{10, 0, 0}, Case{5, 32, 0}}) {
        f.cboStartPort2->setListIndex(c.entry);
        b = p.Collect_Start_Block();
        EXPECT_EQ(b.STPO, c.stpo) << c.entry;
        EXPECT_EQ(b.STAP, c.stap) << c.entry;
    }
}

TEST_F(CollectTest, TemperatureBoxesInBothUnits) {
    Window();
    clsCollectProcess& p = CollectProcess();
    // Without sensor offsets the expected texts depend on the count alone.
    Current_Config.Calibration.TOSN = {0, 0};
    forms::TextBox& box = *FormCtrl1().txtHotStartText;
    struct Case { int unit; int count; const char* shown; int hyst; const char* hyst_shown; };
    // 1066 counts are 70 C, or 70 * 1.8 + 32 = 158 F. A hysteresis is a difference and takes no
    // 32: 6 counts of about 0.3222 degrees are 1.93 K, shown as "2", or 3.48 F, shown as "3".
    for (Case c : {Case{0, 1066, "70", 6, "2"}, Case{1, 1066, "158", 6, "3"}}) {
        Program_Settings.Unit_System = static_cast<uint8_t>(c.unit);
        p.Show_Temperature_Count(box, 0, static_cast<int16_t>(c.count));
        EXPECT_EQ(box.Text(), c.shown);
        p.Show_Hysteresis_Count(box, static_cast<vb::Byte>(c.hyst));
        EXPECT_EQ(box.Text(), c.hyst_shown);
    }
    Program_Settings.Unit_System = 0;
    box.setText(QStringLiteral("2"));
    // 2 / 0.3222 is about 6.2 and is cut to 6, so the rounded "2" shown for 6 counts reads back as
    // the same 6.
    EXPECT_EQ(p.Read_Hysteresis_Count(box), 6);
    box.setText(QStringLiteral("70"));
    EXPECT_EQ(p.Read_Temperature_Count(box, 0), modKestrelOn::Celsius_To_Count(70, 0));
}

TEST_F(CollectTest, HardwareVersionAndCaptionNumbering) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    // The number is split by its decimal digits, not by bytes: 2570 gives 2, 5 and 70.
    p.set_Hardware_Version_Input(2570);
    EXPECT_EQ(f.lblVersion(0).Caption(), "Hardware : 2.5.70");
    EXPECT_TRUE(f.mnuProgramming->Enabled());
    // A number this low shows as "000" and also disables the programming menu, which the version
    // before had enabled.
    p.set_Hardware_Version_Input(19);
    EXPECT_EQ(f.lblVersion(0).Caption(), "Hardware : 000");
    EXPECT_FALSE(f.mnuProgramming->Enabled());

    clscFormProcess& fp = cFormProcess();
    f.fraAlarm->setCaption(QStringLiteral("ALARME (OUT1)"));
    // The argument counts outputs from 0 and the caption from 1, so 3 becomes OUT4. The words of
    // the caption stay as they are.
    fp.Number_Alarm_Frame_Caption(3);
    EXPECT_EQ(f.fraAlarm->Caption(), "ALARME (OUT4)");
    // A second call must replace the digit that the first one wrote, which works only if the
    // caption keeps its form.
    fp.Number_Alarm_Frame_Caption(0);
    EXPECT_EQ(f.fraAlarm->Caption(), "ALARME (OUT1)");
    f.fraLEDOptions->setCaption(QStringLiteral("LED Options (OUT1)"));
    fp.Number_LED_Frame_Caption(2);
    EXPECT_EQ(f.fraLEDOptions->Caption(), "LED Options (OUT3)");
}

TEST_F(CollectTest, DoorLockOutWithoutOwnerStoresNothing) {
    frmConfig& f = Window();
    // Must exist before the save, as the message boxes are counted through it.
    forms::ScriptedAnswerer ans;
    f.fraTime->setVisible(true);
    f.txtdDelay->setText(QStringLiteral("9"));
    cFormProcess().Save_And_Quit_Door_LockOut();
    EXPECT_FALSE(f.fraTime->Visible());
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(ans.msgboxes.size(), 1u);
    EXPECT_EQ(ans.msgboxes[0].prompt, "Error in Door Lockout Aux. Ouput Index");
    for (const Pulse_Output_Block& po : CollectProcess().PO_Store) EXPECT_EQ(po.DLAY, 3);

    // With an owner whose list shows the door-unlock function, the frame is kept for it.
    quietly([&] { f.cboOUT(1).setListIndex(3); });
    cFormProcess().PO_Frame_Output = 1;
    // The box still holds the "9" typed before the refused save, so that value is now stored, for
    // output 1 alone. The message count staying at 1 shows that no second error came up.
    cFormProcess().Save_And_Quit_Door_LockOut();
    EXPECT_EQ(ans.msgboxes.size(), 1u);
    EXPECT_EQ(CollectProcess().PO_Store[1].DLAY, 9);
    EXPECT_EQ(CollectProcess().PO_Store[0].DLAY, 3);
}

TEST_F(CollectTest, OptionStoreMembers) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    clsFormCtrl1& c = FormCtrl1();
    // Out of range and another function: nothing read.
    EXPECT_EQ(p.PO_Data_Input(4), 0);
    // Both calls use the first index past the end: the main outputs are 0 to 3, the extended ones
    // 0 and 1.
    EXPECT_EQ(p.ExtBoostRelayDelay_Data_Input(2), 0);
    quietly([&] { f.cboOUT(0).setListIndex(5); });
    f.txtdDelay->setText(QStringLiteral("8"));
    // The return value is the function code the output's list shows, even when it is not the one
    // this method stores. The "8" in the box is therefore not taken over and DLAY stays 3.
    EXPECT_EQ(p.PO_Data_Input(0), 5);
    EXPECT_EQ(p.PO_Store[0].DLAY, 3);

    // Keyless: neither box ticked stores 1 and ticks the first box.
    quietly([&] { f.cboOUT(2).setListIndex(7); });
    c.set_KeylessOption_Input(0);
    EXPECT_EQ(p.KeylessOption_Data_Input(2), 7);
    EXPECT_EQ(p.Keyless_Option_Store[2], 1);
    EXPECT_EQ(c.chkKeylessOption0->Value(), 1);

    // Alarm: the level is held above the start voltage; decimal commas count in both boxes.
    quietly([&] { f.cboOUT(1).setListIndex(4); });
    struct Case { const char* start; const char* level; int mv; };
    // 12.0 V lies below the start voltage of 12.1 V and is raised to 12300 mV, while 12.5 V is
    // high enough and is kept as 12500 mV.
    for (Case k : {Case{"12.1", "12.0", 12300}, Case{"12.1", "12.5", 12500}, Case{"12,1", "12,5", 12500},
                   Case{"12,1", "12,0", 12300}}) {
        f.txtStartVoltage->setText(k.start);
        f.txtAlarmBatteryLevel->setText(k.level);
        EXPECT_EQ(p.Alarm_Data_Input(1), 4);
        EXPECT_EQ(p.Alarm_Store[1].ALVB, k.mv) << k.start << " " << k.level;
        // The alarm level is common to the outputs: reading it for output 1 writes it into every
        // entry of the store.
        for (const Alarm_Block& a : p.Alarm_Store) EXPECT_EQ(a.ALVB, k.mv);
    }
    // The loop left texts with commas, so both boxes are filled again. The raised level must also
    // appear in the box, so that the user sees what was stored.
    f.txtStartVoltage->setText("12.1");
    f.txtAlarmBatteryLevel->setText("12.0");
    p.Alarm_Data_Input(1);
    EXPECT_EQ(f.txtAlarmBatteryLevel->Text(), "12.3");

    // Stop-pulse delay in seconds with a comma, shown back in the user's format.
    quietly([&] { f.cboOUT(3).setListIndex(11); });
    c.txtSTPDelay->setText("1,5");
    p.STPDelay_Data_Input(3);
    EXPECT_EQ(p.STP_Delay_Store[3], 1500);
    vb::user_locale().decimal = ',';
    // Emptied first, so the text checked below can come only from the stored 1500 ms.
    c.txtSTPDelay->setText("");
    p.set_STPDelay_Data_Input(3, 11);
    EXPECT_EQ(c.txtSTPDelay->Text(), "1,5");
    // The locale is shared state; left at a comma, it would change how later numbers are shown.
    vb::user_locale().decimal = '.';

    // LED value without bits 0 to 2 leaves the buttons; heating mode 4 selects button 0.
    f.optLedActivity(1).setValue(vb::True);
    // 8 has only bit 3 set, so it names none of the buttons and the one selected just before must
    // stay.
    p.set_LED_Option_Store_Item(0, 8);
    p.set_LEDOptions_Data_Input(0, 2);
    EXPECT_TRUE(f.optLedActivity(1).selected());
    // A copy is changed and put back whole, which leaves the other climate fields of output 0 as
    // they were.
    Climate_Block cl = p.Climate_Store_Item(0);
    cl.CLHM = 4;
    p.set_Climate_Store_Item(0, cl);
    p.set_Climate_Data_Input(0, 6);
    EXPECT_TRUE(f.optHeatMode(0).selected());

    // Pulse keyless IGN: outputs 0 and 2, output 0 on activation.
    p.Pulse_IGN_Outputs = 5;
    // The mode bits divide the outputs 5 (0 and 2) into two masks: 5 & 1 = 1 goes to PKIO, the
    // remaining 4 to PKIM. Mind the order of the pair, PKIM first.
    p.Pulse_IGN_Active_Modes = 1;
    const auto [pkim, pkio] = p.Pulse_IGN_Store_Bitmaps();
    EXPECT_EQ(pkio, 1);
    EXPECT_EQ(pkim, 4);
    // Clears both members, so the values checked afterwards are rebuilt from the two masks alone:
    // 1 | 4 = 5 for the outputs and 1 for the modes.
    p.set_Pulse_IGN_Store_Bitmaps(0, 0);
    p.set_Pulse_IGN_Store_Bitmaps(pkim, pkio);
    EXPECT_EQ(p.Pulse_IGN_Outputs, 5);
    EXPECT_EQ(p.Pulse_IGN_Active_Modes, 1);

    // Defaults.
    p.Init_Option_Defaults();
    EXPECT_EQ(p.Alarm_Store[2].ALVB, 12300);
    EXPECT_EQ(p.Ext_Boost_Delay_Store[1], 30);
    EXPECT_EQ(p.STP_Delay_Store[0], 1000);
    EXPECT_EQ(p.Climate_Store[3].CLHM, 3);
    EXPECT_EQ(p.Relay_Idle_Store[2], modKestrelOn::Default_Idle_Block());
}

TEST_F(CollectTest, AuxiliaryBlockWorkedValues) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    Auxiliary_Block a = modKestrelOn::Default_Auxiliary_Block();
    // Two outputs with the timer, output 0 with the engine; output 1 in two masks.
    a = Auxiliary_Block{a};
    // 5 gives the timer to outputs 0 and 2, and TMMD 1 picks output 0 of them. The collect then
    // derives RTOM = 5 & 1 = 1 and ITOM = 5 & ~1 = 4.
    a.TMOM = 5;
    a.TMMD = 1;
    a.ALOM = 2;
    a.HEAT = 2;
    // The other masks must be 0, or a default function could claim an output and change the list
    // entries expected below. Output 3 is then in no mask and shows entry 22.
    a.R1OM = a.IGOM = a.LEOM = a.PUOM = a.KYOM = a.CLOM = a.ATOM = a.FDOM = 0;
    a.ASOM = a.SPOM = a.ICOM = a.SPSM = a.R1MO = a.IFOM = a.ARIO = a.A2OM = a.DSOM = a.FO21 = 0;
    a.PKIO = a.PKIM = 0;
    p.Show_Auxiliary_Block(a);
    EXPECT_EQ(f.cboOUT(0).ListIndex(), 12);
    EXPECT_EQ(f.cboOUT(2).ListIndex(), 12);
    EXPECT_EQ(f.cboOUT(1).ListIndex(), 8);  // the higher code wins
    EXPECT_EQ(f.cboOUT(3).ListIndex(), 22);
    EXPECT_EQ(p.Timer_Mode_Store[0], 1);
    const Auxiliary_Block b = p.Collect_Auxiliary_Block();
    EXPECT_EQ(b.TMMD, 1);
    EXPECT_EQ(b.RTOM, 1);
    EXPECT_EQ(b.ITOM, 4);
    // A list holds one function per output, so the alarm bit that lost to the heating code is gone
    // after the collect.
    EXPECT_EQ(b.ALOM, 0);
    EXPECT_EQ(b.HEAT, 2);
    // No fast-idle output: the fast-idle inputs are cleared.
    EXPECT_EQ(FormCtrl1().FID_Input_Configuration(), 0);

    // The timer frame open for OUT3 is saved for output index 2.
    FormCtrl1().fraTMRDelay->setCaption(QStringLiteral("Timer when deactivation (OUT3)"));
    FormCtrl1().fraTMRDelay->setVisible(true);
    FormCtrl1().txtTMRDelay->setText("17");
    const Auxiliary_Block c = p.Collect_Auxiliary_Block();
    EXPECT_EQ(c.TMDL[2], 17);
    // Output 0 has the timer too, but the open frame belongs only to the output its caption names.
    EXPECT_EQ(c.TMDL[0], 0);
    // A collect saves a frame that is open, so this one is closed before the next collect.
    FormCtrl1().fraTMRDelay->setVisible(false);

    // The keyless frame open for OUT5 is saved for extended output 0.
    f.cboExtOUT(0).setListIndex(3);
    FormCtrl1().fraKeylessAntivol->setCaption(QStringLiteral("Keyless (OUT5)"));
    FormCtrl1().fraKeylessAntivol->setVisible(true);
    FormCtrl1().chkKeylessBlinking->setValue(1);
    FormCtrl1().set_KeylessOption_Input(2);
    const Auxiliary_Block d = p.Collect_Auxiliary_Block();
    EXPECT_EQ(d.ELMD[0], 2);
    // OUT5 and OUT6 have their own blinking mask: OUT5 is bit 0 of EKLB, and KLBM, for OUT1 to
    // OUT4, stays 0.
    EXPECT_EQ(d.EKLB, 1);
    EXPECT_EQ(d.KLBM, 0);

    // Climate temperatures: external sensor when CLET is 1, internal otherwise.
    Current_Config.Calibration.TOSN = {0, 10};  // internal sensor offset of 10 * 0.3222 degrees
    Auxiliary_Block e = d;
    e.CLET = 1;
    e.CLHT = 1066;
    p.Show_Auxiliary_Block(e);
    EXPECT_EQ(FormCtrl1().txtClimTHot->Text(), "70");
    // Clearing the box changes the sensor, not the text: the same "70" must now be converted with
    // the internal sensor's offset.
    FormCtrl1().chkClimUseText->setValue(0);
    FormCtrl1().txtClimTHot->setText("70");
    EXPECT_EQ(p.Collect_Auxiliary_Block().CLHT, modKestrelOn::Celsius_To_Count(70, 1));
}

TEST_F(CollectTest, MultiplexBlockWorkedValues) {
    frmConfig& f = Window();
    clsCollectProcess& p = CollectProcess();
    quietly([&] { f.chkEnable->setValue(1); });
    f.chkStarterNOActive->setValue(1);
    const int16_t ohms = modKestrelOn::Multiplex_Step_To_Ohms(40);
    // One ohm off the value of step 40, so the collect has to turn the text into a step code and
    // write that step's own ohms back into the box.
    f.txtResistor->setText(QString::number(ohms + 1));
    const Multiplex_Block m = p.Collect_Multiplex_Block();
    // The two boxes are bits of MTPL, 1 for enable and 2 for the starter contact: both ticked give
    // 3, and the 2 shown below ticks only the second.
    EXPECT_EQ(m.MTPL, 3);
    const uint8_t code = modKestrelOn::Ohms_To_Multiplex_Step(static_cast<int16_t>(ohms + 1));
    EXPECT_EQ(m.RESI[0], code);
    EXPECT_EQ(m.RESI[1], code);
    EXPECT_EQ(f.lblNResp->Caption(), QString::number(code));
    EXPECT_EQ(f.txtResistor->Text(), QString::number(modKestrelOn::Multiplex_Step_To_Ohms(code)));
    p.Show_Multiplex_Block(Multiplex_Block{2, {code, code}});
    EXPECT_EQ(f.chkEnable->Value(), 0);
    EXPECT_EQ(f.chkStarterNOActive->Value(), 1);
}

TEST_F(CollectTest, CompareTests) {
    Window();
    const Config_Record stored = modKestrelOn::Default_Config_Record();
    Start_Block s = stored.Start;
    // A temperature count may differ by 1 and still be equal; the second increment makes the
    // difference 2 and must be reported as -1. STDU has no such margin.
    s.Start_Temperature.TSMA = static_cast<int16_t>(s.Start_Temperature.TSMA + 1);
    EXPECT_EQ(clsCollectProcess::Compare_Start_Block(s, stored), 0);
    s.Start_Temperature.TSMA = static_cast<int16_t>(s.Start_Temperature.TSMA + 1);
    EXPECT_EQ(clsCollectProcess::Compare_Start_Block(s, stored), -1);
    s = stored.Start;
    s.STDU = static_cast<int16_t>(s.STDU + 1);
    EXPECT_EQ(clsCollectProcess::Compare_Start_Block(s, stored), -1);

    General_Block g = stored.General;
    g.NSER = g.NSER + "a";
    Config_Record other = stored;
    // The two numbers differ only in the case of the last letter, which must count as a change.
    other.General.NSER = stored.General.NSER + "A";
    EXPECT_EQ(clsCollectProcess::Compare_General_Block(g, other), -1);

    // Every field the tabs edit counts, the ones once forgotten included.
    Idle_Block i = stored.Idle[2];
    // Flipping the lowest bit makes the field differ whatever the default holds.
    i.ORLN ^= 1;
    EXPECT_EQ(clsCollectProcess::Compare_Idle_Block(i, stored, 2), -1);
    i = stored.Idle[2];
    i.D2EN ^= 1;
    EXPECT_EQ(clsCollectProcess::Compare_Idle_Block(i, stored, 2), -1);
    i = stored.Idle[2];
    i.Temperature_Limit_C += 0.4f;
    // 0.4 degrees with an unchanged count is not taken as an edit.
    EXPECT_EQ(clsCollectProcess::Compare_Idle_Block(i, stored, 2), 0);
    Auxiliary_Block a = stored.Auxiliary;
    a.CLOM ^= 1;
    EXPECT_EQ(clsCollectProcess::Compare_Auxiliary_Block(a, stored), -1);
    a = stored.Auxiliary;
    a.CLEN[1].CLHM ^= 1;
    EXPECT_EQ(clsCollectProcess::Compare_Auxiliary_Block(a, stored), -1);
    a = stored.Auxiliary;
    // A different relay entry and field than before, so a compare that looks only at the first
    // CLEN elements would fail here.
    a.CLEN[3].CLKL ^= 1;
    EXPECT_EQ(clsCollectProcess::Compare_Auxiliary_Block(a, stored), -1);
    a = stored.Auxiliary;
    a.CLHT = static_cast<int16_t>(a.CLHT - 1);
    EXPECT_EQ(clsCollectProcess::Compare_Auxiliary_Block(a, stored), 0);
    Multiplex_Block m = stored.Multiplex;
    // The collect writes the same code into both elements, yet the compare must notice a change in
    // the second one alone.
    m.RESI[1] ^= 1;
    EXPECT_EQ(clsCollectProcess::Compare_Multiplex_Block(m, stored), -1);
    EXPECT_EQ(clsCollectProcess::Compare_Multiplex_Block(stored.Multiplex, stored), 0);
}

}  // namespace
