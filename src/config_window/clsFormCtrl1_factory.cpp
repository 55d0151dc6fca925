// The run-time control factory of the configuration window: Create_Form_Controls and its
// creation groups, in the fixed order in which a placement may read the controls placed before
// it. Each control is created hidden with the defaults of its kind (Form::Add_Form_Control) and
// shown here only where its page needs it from the start; the screens place the rest.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config_window/frmConfig.h"
#include "rf/display/frmRFShow.h"
#include "shell/clsTools.h"

using namespace forms;
using namespace formctrl1;

namespace {

// Create_OUT1_Frames_Step12 uses this text twice, as the plain caption and through
// Set_Object_Caption, so one constant keeps the two equal.
const QString Keyless_Conf_Caption = QStringLiteral("Keyless");

}  // namespace

// The numbers mark real dependencies. Create_Relay_Columns places a label beside chkRelActive(2),
// which exists only after Create_Relay_Rows, and Create_Partner_Captions puts labels into frames
// made by Create_Start_Frames. A group moved ahead of the one it relies on would use an element
// that is not loaded or a frame pointer that is not set.
void clsFormCtrl1::Create_Form_Controls() {
    Create_Info_Controls();                   // 1
    Create_Relay_Rows();                      // 2
    Create_Antivol_Delay_Controls();          // 3
    Create_Antivol_Advanced_Controls();
    Create_Relay_Columns();                   // 4
    Load_Input_Arrays();                      // 5
    Create_Idle_Input_Controls();             // 6
    Create_Door_And_Partner_Idle_Controls();  // 7
    Create_Hood_Controls();                   // 8
    // Follows Create_Hood_Controls, which creates and sizes the hood options but gives them no
    // position.
    Place_AntiStart_Controls();
    Create_Start_Frames();                    // 9
    Size_Start_Temperature_Fields();
    Load_Output_Arrays();                     // 10
    Create_Climate_Start_Frame();             // 11
    Create_OUT1_Frames_Step12();              // 12
    Create_TMR_Delay_Frame();
    Create_Partner_Captions();                // 13
    Create_Keyless_Stop_Controls();           // 14
    Create_Quick_Start_And_Menus();           // 15
    Create_Brake_Controls();                  // 16
    Create_OUT1_Option_Frames();
    Create_Help_Panel();                      // 17
}

// 1. Information panel captions of the partner screen, the keyless use-time box.
void clsFormCtrl1::Create_Info_Controls() {
    frmConfig& f = *form_;
    Frame& info = f.fraInfo;
    // The captions of this panel stay hidden: hidden is the creation default and nothing in this
    // method shows them. Only chkKeylessUseTime, which lives in another frame, is made visible at
    // the end.
    lblVDNSerialNumber = &make<Label>(f, "lblVDNSerialNumber", &info);
    Set_Object_Caption(*lblVDNSerialNumber, vb::True, vb::True, "Serial Number");
    // The width is taken from the caption just set, plus a margin of 200, so the caption must be
    // assigned first.
    lblVDNSerialNumber->setWidth(TW(lblVDNSerialNumber->Caption()) + 200);
    lblVDNIdleMode = &make<Label>(f, "lblVDNIdleMode", &info);
    Set_Object_Caption(*lblVDNIdleMode, vb::True, vb::True, "Idle Reduction Mode");
    lblVDNIdleMode->setWidth(TW(lblVDNIdleMode->Caption()));
    lblVDNKeylessMode = &make<Label>(f, "lblVDNKeylessMode", &info);
    Set_Object_Caption(*lblVDNKeylessMode, vb::True, vb::True, "Keyless Mode");
    // This label and the next copy the width of lblVDNIdleMode, whose caption is the longest of
    // the three, so that they form one column. Its width must be set before these lines.
    lblVDNKeylessMode->setWidth(lblVDNIdleMode->Width());
    lblVDNAntitheftStatus = &make<Label>(f, "lblVDNAntitheftStatus", &info);
    Set_Object_Caption(*lblVDNAntitheftStatus, vb::True, vb::True, "Anti-theft Mode");
    lblVDNAntitheftStatus->setWidth(lblVDNIdleMode->Width());
    shpVDNAntitheftStatus = &make_lamp(f, "shpVDNAntitheftStatus", &info);

    chkKeylessUseTime = &make<CheckBox>(f, "chkKeylessUseTime", &f.fraAutonomeDelay.get());
    chkKeylessUseTime->setCaption(QString::fromUtf8("Temps d'utilisation (Après délai)"));
    chkKeylessUseTime->setWidth(3520);
    // Its French caption ("Temps d'utilisation via compteur 'Après délai'") is wider than the
    // room the frame leaves beside the "V" button: one step smaller than the window's font.
    chkKeylessUseTime->setFontSize(7.5);
    chkKeylessUseTime->setVisible(true);
}

// 2. The relay arrays' elements 1 to 3, the relay numbers, the acquisition-mode box.
void clsFormCtrl1::Create_Relay_Rows() {
    frmConfig& f = *form_;
    // Element 0 of each array is already on the form; only 1 to 3 are loaded. Later groups index
    // these elements directly, so the loop must run before them.
    for (int n = 1; n <= 3; ++n) {
        f.lblRelayNo.Load(n);
        f.chkRelActive.Load(n);
        f.chkAsAccessory.Load(n);
        f.chkStartRelay.Load(n);
        f.shpRelState.Load(n);
        f.lblRelWireColor.Load(n);
    }
    f.lblRelayNo(0).setWidth(1200);
    for (int n = 0; n <= 3; ++n) {
        // The index counts from 0 and the caption from 1: element 0 reads "1" and element 3 reads
        // "4".
        f.lblRelayNo(n).setCaption(QString::number(n + 1));
        // Alignment follows the Visual Basic values used throughout the factory: 0 is left, 1 is
        // right and 2 is centred.
        f.lblRelayNo(n).setAlignment(0);
    }
    chkAcquiMode = &make<CheckBox>(f, "chkAcquiMode", &f.fraGenConfig.get());
    chkAcquiMode->setFontBold(true);
    chkAcquiMode->setFontItalic(true);
    Tools().Set_BoxSize(*chkAcquiMode, 2000, 400);
    chkAcquiMode->setVisible(true);
}

// 3. The anti-theft delay (hours and minutes) and its elapsed time.
void clsFormCtrl1::Create_Antivol_Delay_Controls() {
    frmConfig& f = *form_;
    Frame& antivol = f.fraAntivol;
    lblANTVElapsedTitle = &make<Label>(f, "lblANTVElapsedTitle", &antivol);
    lblANTVElapsedTitle->setWidth(1600);
    lblANTVElapsedTitle->setVisible(true);
    lblAntivolDelay = &make<Label>(f, "lblAntivolDelay", &antivol);
    lblAntivolDelay->setCaption("(HH:MM)");
    Tools().Set_BoxSize(*lblAntivolDelay, 1300, 220);
    lblAntivolDelay->setVisible(true);
    // The delay is entered in two separate boxes, hours here and minutes in txtAntivolDelayMinute,
    // with lblTwoPoints as the colon between them. Code that reads or writes the delay has to
    // handle both.
    txtAntivolDelayHour = &make<TextBox>(f, "txtAntivolDelayHour", &antivol);
    txtAntivolDelayHour->setWidth(350);
    txtAntivolDelayHour->setVisible(true);
    lblTwoPoints = &make<Label>(f, "lblTwoPoints", &antivol);
    lblTwoPoints->setCaption(":");
    Tools().Set_BoxSize(*lblTwoPoints, 96, 220);
    lblTwoPoints->setAlignment(2);
    lblTwoPoints->setVisible(true);
    txtAntivolDelayMinute = &make<TextBox>(f, "txtAntivolDelayMinute", &antivol);
    Tools().Set_BoxSize(*txtAntivolDelayMinute, 350, 252);
    txtAntivolDelayMinute->setVisible(true);
    lblAntivolDelayElapsed = &make<Label>(f, "lblAntivolDelayElapsed", &antivol);
    lblAntivolDelayElapsed->setCaption("00:00:00");
    lblAntivolDelayElapsed->setBorderStyle(1);
    lblAntivolDelayElapsed->setAppearance(0);
    lblAntivolDelayElapsed->setAlignment(2);
    // Copied from the form's other delay counter so that the two look alike. The colour is read
    // once, here; a later change to lblAutonomeDelayCount is not followed.
    lblAntivolDelayElapsed->setBackColor(f.lblAutonomeDelayCount->BackColor());
    // As high as the delay boxes beside it (252): 220 left the text on the box's bottom border.
    Tools().Set_BoxSize(*lblAntivolDelayElapsed, 1000, 252);
    lblAntivolDelayElapsed->setVisible(true);
    lblVDNAntitheftDelayUnit = &make<Label>(f, "lblVDNAntitheftDelayUnit", &antivol);
    // Same text as lblAntivolDelay, but this label is left hidden while the other is shown. A
    // screen that shows this one has to decide what happens to the other.
    lblVDNAntitheftDelayUnit->setCaption("(HH:MM)");
    lblVDNAntitheftDelayUnit->setWidth(1300);
}

// 4. Multiplex marker, input polarity comment, relay role columns and connector pins.
void clsFormCtrl1::Create_Relay_Columns() {
    frmConfig& f = *form_;
    Frame& relays = f.fraGenConfig;
    lblMultiplexRelays = &make<Label>(f, "lblMultiplexRelays", &relays);
    lblMultiplexRelays->setCaption("<-Multiplex->");
    lblMultiplexRelays->setEnabled(false);
    Tools().Set_BoxSize(*lblMultiplexRelays, 1000, 300);
    // Index 2 is the third relay row. Its box was loaded by Create_Relay_Rows, and the marker goes
    // 200 to the right of it.
    Tools().PlaceHorizontal(f.chkRelActive(2), *lblMultiplexRelays, 200);

    Tools().PlaceVertical(*f.lblInpPolar, *f.lblInpPolComment, 10);
    f.lblInpPolComment->setEnabled(false);

    lblAsIGNREL = &make<Label>(f, "lblAsIGNREL", &relays);
    Set_Object_Caption(*lblAsIGNREL, vb::True, vb::True, "Active");
    lblAsIGNREL->setWidth(1600);
    lblAsIGNREL->setVisible(true);
    for (int n = 0; n <= 3; ++n) {
        // These boxes are not elements of a form control array. Each is a control with a name of
        // its own, chkAsIGNREL0 to chkAsIGNREL3, and the member array gives access by relay index,
        // so index 2 belongs to the relay numbered 3.
        chkAsIGNREL[n] = &make<CheckBox>(f, QStringLiteral("chkAsIGNREL%1").arg(n), &relays);
        chkAsIGNREL[n]->setVisible(true);
    }
    lblEquipmentREL = &make<Label>(f, "lblEquipmentREL", &relays);
    Set_Object_Caption(*lblEquipmentREL, vb::True, vb::True, "Equipment");
    lblEquipmentREL->setWidth(1600);
    lblEquipmentREL->setVisible(true);
    for (int n = 0; n <= 3; ++n) {
        // Built like chkAsIGNREL above: one named control for each relay index, kept in a member
        // array that Init_Application has cleared to null.
        chkEquipmentREL[n] = &make<CheckBox>(f, QStringLiteral("chkEquipmentREL%1").arg(n), &relays);
        chkEquipmentREL[n]->setVisible(true);
    }
    lblVDNRelConnectionTitle = &make<Label>(f, "lblVDNRelConnectionTitle", &relays);
    // The CR LF splits the title into two lines, which is why the label is 440 high, twice the 220
    // used for one-line labels.
    Set_Object_Caption(*lblVDNRelConnectionTitle, vb::True, vb::True, QStringLiteral("Connector C1\r\nPin #"));
    Tools().Set_BoxSize(*lblVDNRelConnectionTitle, 1600, 440);
    lblVDNRelConnectionTitle->setVisible(true);
    // The order is that of the relays, not of the pins: relay 1 has pin 9, relay 2 pin 12, relay 3
    // pin 8 and relay 4 pin 4. Sorting the list would attach the wrong pin to a relay. The pin
    // labels are not shown here, unlike their title.
    const char* pins[4] = {"(9)", "(12)", "(8)", "(4)"};
    for (int n = 0; n <= 3; ++n) {
        lblVDNRelConnection[n] = &make<Label>(f, QStringLiteral("lblVDNRelConnection%1").arg(n), &relays);
        lblVDNRelConnection[n]->setCaption(QString::fromLatin1(pins[n]));
        lblVDNRelConnection[n]->setAlignment(2);
    }
}

// 5. Digital inputs 1 to 7, analog inputs 1 and 2, the input lamps.
void clsFormCtrl1::Load_Input_Arrays() {
    frmConfig& f = *form_;
    for (int n = 1; n <= 7; ++n) {
        f.chkInput.Load(n);
        f.chkInpInvert.Load(n);
        f.chkStopInput.Load(n);
        // Load returns the new element, so it can be set up at once. Of the four boxes loaded for
        // an input only this one is shown here; the caption carries the index, INP1 to INP7.
        CheckBox& polarity = f.chkInpPolar.Load(n);
        polarity.setCaption(QStringLiteral("INP%1").arg(n));
        polarity.setVisible(true);
    }
    for (int n = 1; n <= 2; ++n) {
        f.chkANInp.Load(n).setWidth(1200);
        f.chkAINPInvert.Load(n);
        f.chkStopANInput.Load(n);
        f.txtAINPLimit.Load(n);
        f.lblVAINP.Load(n);
    }
    // One lamp array serves both kinds of input. Elements 0 to 7 match the eight digital inputs,
    // and 8 to 10 match the three analog ones, chkANInp 0 to 2. The last three are therefore moved
    // into the analog frame; analog input 1 has lamp 9.
    for (int n = 1; n <= 10; ++n) {
        Shape& lamp = f.shpPicInput.Load(n);
        if (n >= 8) lamp.setContainer(&f.fraANInputs.get());
    }
}

// 6. Non-RPM input frame, partner input names and hints, stop hint, fast-idling button.
void clsFormCtrl1::Create_Idle_Input_Controls() {
    frmConfig& f = *form_;
    fraNonRPMInput = &make<Frame>(f, "fraNonRPMInputt", &f.fraAllConfig.get());
    fraNonRPMInput->setFontBold(true);
    fraNonRPMInput->setFontItalic(true);
    // The height is copied from fraDevice at this moment, so that the two frames match; a later
    // change to fraDevice does not carry over.
    Tools().Set_BoxSize(*fraNonRPMInput, 3200, static_cast<float>(f.fraDevice->Height()));
    fraNonRPMInput->setVisible(true);
    cboNonRPMInput = &make<ComboBox>(f, "cboNonRPMInput", fraNonRPMInput);
    cboNonRPMInput->setWidth(1200);
    Tools().PlaceObj(*cboNonRPMInput, 100, 300);
    cboNonRPMInput->setVisible(true);
    chkNonRPMMomSwitch = &make<CheckBox>(f, "chkNonRPMMomSwitch", fraNonRPMInput);
    chkNonRPMMomSwitch->setWidth(1200);
    // The row is built from left to right, each control starting from the edge of the one before,
    // so widths come before placements. The list runs from 100 to 1300, the box from 1400 to 2600
    // and the lamp from 2700 to 2920, inside the 3200 of the frame.
    Tools().PlaceHorizontal(*cboNonRPMInput, *chkNonRPMMomSwitch, 100);
    chkNonRPMMomSwitch->setVisible(true);
    shpNonRPMStat = &make_lamp(f, "shpNonRPMStat", fraNonRPMInput);
    Tools().Set_BoxSize(*shpNonRPMStat, 220, 220);
    Tools().PlaceHorizontal(*chkNonRPMMomSwitch, *shpNonRPMStat, 100);
    shpNonRPMStat->setVisible(true);

    Frame& inputs = f.fraInputPos;
    // Each of the six inputs gets a bold name and a greyed hint, kept under the same index in
    // lblInputName and lblInputHint. Both are 1200 wide and centred, so a hint lines up with its
    // name when they share a left edge. Neither is shown here.
    for (int n = 0; n <= 5; ++n) {
        Label& name = make<Label>(f, QStringLiteral("lblInputName%1").arg(n), &inputs);
        name.setFontBold(true);
        name.setHeight(396);
        name.setBorderStyle(0);
        name.setAppearance(1);
        name.setAlignment(2);
        name.setWidth(1200);
        lblInputName[n] = &name;
        Label& hint = make<Label>(f, QStringLiteral("lblInputHint%1").arg(n), &inputs);
        hint.setBorderStyle(0);
        hint.setAppearance(1);
        hint.setAlignment(2);
        hint.setWidth(1200);
        hint.setEnabled(false);
        lblInputHint[n] = &hint;
    }
    // Called after the loop, when all six name labels exist.
    Set_Input_Name_Captions();

    lblStopHint = &make<Label>(f, "lblStopHint", &inputs);
    lblStopHint->setWidth(550);
    cmdShowFIDInputs = &make<CommandButton>(f, "cmdShowFIDInputs", &inputs);
    Set_Object_Caption(*cmdShowFIDInputs, vb::True, vb::False, "V");
    cmdShowFIDInputs->setEnabled(false);
    // The width is set to the button's own height, which makes it square. The other "V" buttons of
    // the factory are sized in the same way.
    cmdShowFIDInputs->setWidth(cmdShowFIDInputs->Height());
    Create_FID_Input_Controls();
}

// 7. Door pulse boxes, partner idle limit, keyless switch lamp, stop conditions, engine pulses.
void clsFormCtrl1::Create_Door_And_Partner_Idle_Controls() {
    frmConfig& f = *form_;
    chkPulseInpStart = &make<CheckBox>(f, "chkPulseInpStart", &f.fraPulse.get());
    chkPulseInpStart->setCaption(QString::fromUtf8("Démarrage"));
    chkPulseInpStart->setWidth(1200);
    Tools().PlaceVertical(*f.cboPulse, *chkPulseInpStart, 10);
    chkPulseInpStart->setVisible(true);
    chkPulseInpStop = &make<CheckBox>(f, "chkPulseInpStop", &f.fraPulse.get());
    chkPulseInpStop->setCaption(QString::fromUtf8("Arrêt"));
    chkPulseInpStop->setWidth(1200);
    // The stop box is placed from the start box, which itself hangs under cboPulse, so the three
    // placements have to keep this order.
    Tools().PlaceHorizontal(*chkPulseInpStart, *chkPulseInpStop, 150);
    chkPulseInpStop->setVisible(true);

    lblVDNIdleLimit = &make<Label>(f, "lblVDNIdleLimit", &f.fraDevice.get());
    lblVDNIdleLimit->setCaption("850");
    // The label takes the left, top and width of txtIdleSpeed and so covers the same spot. It
    // stays hidden here; a screen that shows one of the two should hide the other. The border and
    // the button-face background give it the look of a field that cannot be edited.
    lblVDNIdleLimit->setLeft(f.txtIdleSpeed->Left());
    lblVDNIdleLimit->setTop(f.txtIdleSpeed->Top());
    lblVDNIdleLimit->setWidth(f.txtIdleSpeed->Width());
    lblVDNIdleLimit->setBorderStyle(1);
    lblVDNIdleLimit->setAppearance(0);
    lblVDNIdleLimit->setBackColor(vbButtonFace);
    lblVDNIdleLimit->setAlignment(2);

    shpKeylessSwitch = &make_lamp(f, "shpKeylessSwitch", &f.fraInputPos.get());

    fraVDNIdlingReset = &make<Frame>(f, "fraVDNIdlingReset", &f.fraAllConfig.get());
    Set_Object_Caption(*fraVDNIdlingReset, vb::True, vb::False, "Stop Engine Conditions");
    fraVDNIdlingReset->setWidth(10700);
    fraVDNIdlingReset->setVisible(true);

    lblEnginePulses = &make<Label>(f, "lblEnginePulses", &f.fraRPMReading.get());
    lblEnginePulses->setCaption("Impulsions");
    lblEnginePulses->setEnabled(false);
    lblEnginePulses->setBorderStyle(0);
    lblEnginePulses->setAlignment(1);
    Tools().Set_BoxSize(*lblEnginePulses, 1000, 204);
    // Placed from the right: the label ends 50 before lblIdlPulses. With its right alignment the
    // text stays next to the count, whatever its length.
    Tools().PlaceHorizontalFromRight(*f.lblIdlPulses, *lblEnginePulses, 50);
    lblEnginePulses->setVisible(true);
}

// 8. Hood (anti-start) options.
void clsFormCtrl1::Create_Hood_Controls() {
    frmConfig& f = *form_;
    Frame& anti_start = f.fraAntiStart;
    chkHoodInversion = &make<CheckBox>(f, "chkHoodInversion", &anti_start);
    chkHoodInversion->setCaption("Inversion");
    chkHoodInversion->setWidth(f.cboAntiStartPort->Width());
    chkHoodInversion->setVisible(true);
    chkAntiStartReset = &make<CheckBox>(f, "chkAntiStartReset", &anti_start);
    chkAntiStartReset->setCaption("Reset");
    // The reset box takes what the inversion box leaves, less 450 for gaps. In a frame 3000 wide
    // with an inversion box of 1200 it gets 1350. The width of chkHoodInversion must therefore be
    // set first.
    chkAntiStartReset->setWidth(anti_start.Width() - chkHoodInversion->Width() - 450);
    chkAntiStartReset->setVisible(true);
    shpHoodSignal = &make_lamp(f, "shpHoodSignal", &anti_start);
    shpHoodSignal->setVisible(true);
}

// 9. Start input frame, partner start frames, hot start box, the three start-condition
// sub-frames with the design-time controls moved into them, partner AC captions.
void clsFormCtrl1::Create_Start_Frames() {
    frmConfig& f = *form_;
    fraStartInput = &make<Frame>(f, "fraStartInput", &f.fraStartConfig.get());
    fraStartInput->setCaption(QString::fromUtf8("Entrée-Démarrage"));
    fraStartInput->setFontBold(true);
    fraStartInput->setFontItalic(true);
    // The frame takes the height of fraCompIGN and goes 100 to its right, so the two read as one
    // row.
    Tools().Set_BoxSize(*fraStartInput, 2050, static_cast<float>(f.fraCompIGN->Height()));
    Tools().PlaceHorizontal(*f.fraCompIGN, *fraStartInput, 100);
    fraStartInput->setVisible(true);
    cboStartInput = &make<ComboBox>(f, "cboStartInput", fraStartInput);
    cboStartInput->setWidth(1500);
    Tools().PlaceObj(*cboStartInput, 150, 250);
    cboStartInput->setVisible(true);
    chkWithStartOffInput = &make<CheckBox>(f, "chkWithStartOffInput", fraStartInput);
    chkWithStartOffInput->setCaption("Avec Bouton OFF");
    chkWithStartOffInput->setWidth(1600);
    chkWithStartOffInput->setValue(0);
    Tools().PlaceHorizontalCentering(*cboStartInput, *chkWithStartOffInput, 150);
    chkWithStartOffInput->setVisible(true);
    cboStartOffInput = &make<ComboBox>(f, "cboStartOffInput", fraStartInput);
    cboStartOffInput->setWidth(1500);
    Tools().PlaceHorizontal(*chkWithStartOffInput, *cboStartOffInput, 150);
    // PlaceHorizontal takes the check box as its reference; the top is then set again so that both
    // lists stand on one line. The two calls must keep this order.
    cboStartOffInput->setTop(cboStartInput->Top());
    // Matches the unchecked chkWithStartOffInput above: without the OFF button there is no input
    // to choose. Code that sets the box should keep this list in step.
    cboStartOffInput->setEnabled(false);
    cboStartOffInput->setVisible(true);

    fraVDNStartConfig = &make<Frame>(f, "fraVdrStartConfig", nullptr);
    Set_Object_Caption(*fraVDNStartConfig, vb::True, vb::False, "Start Engine Conditions");
    fraVDNStartConfig->setForeColor(Pure_Blue);
    // The sub-frames and their labels are marked visible, but fraVDNStartConfig itself is not
    // shown here. They appear only once a screen shows that outer frame.
    fraACStarting = &make<Frame>(f, "fraACStarting", fraVDNStartConfig);
    Set_Object_Caption(*fraACStarting, vb::True, vb::False, "Air Conditioner");
    Tools().Set_BoxSize(*fraACStarting, 3000, 1500);
    fraACStarting->setVisible(true);
    fraBATStarting = &make<Frame>(f, "fraBATStarting", fraVDNStartConfig);
    Set_Object_Caption(*fraBATStarting, vb::True, vb::False, "Battery");
    Tools().Set_BoxSize(*fraBATStarting, 3000, 1500);
    fraBATStarting->setVisible(true);
    lblVDNChargingTime = &make<Label>(f, "lblVDNChargingTime", fraBATStarting);
    lblVDNChargingTime->setCaption("Charging time (min.)");
    lblVDNChargingTime->setWidth(1600);
    lblVDNChargingTime->setVisible(true);
    // This label belongs to the form and gets the same width as lblVDNChargingTime. It must be set
    // before the voltage box is placed from its right edge further down.
    f.lblStartVoltage->setWidth(1600);
    lblVDNChargingStatus = &make<Label>(f, "lblVDNChargingStatus", fraBATStarting);
    Set_Object_Caption(*lblVDNChargingStatus, vb::True, vb::True, "Charging");
    lblVDNChargingStatus->setVisible(true);
    lblVDNCoolingStatus = &make<Label>(f, "lblVDNCoolingStatus", fraACStarting);
    Set_Object_Caption(*lblVDNCoolingStatus, vb::True, vb::True, "Cooling ON");
    lblVDNCoolingStatus->setWidth(1200);
    lblVDNCoolingStatus->setVisible(true);
    shpVDNCoolingStatus = &make_lamp(f, "shpVDNCoolingStatus", fraACStarting);
    shpVDNCoolingStatus->setVisible(true);

    // Added without the creation routine: the toolkit's own size and font.
    chkHotStartByText = &make_direct<CheckBox>(f, "VB.Checkbox", "chkHotStartByText", &f.fraStartConditions.get());
    chkHotStartByText->setFontBold(false);
    chkHotStartByText->setWidth(1600);
    Tools().PlaceVertical(*f.lblTintHyste, *chkHotStartByText, 100);
    // Hidden is stated outright because the defaults of the creation routine do not apply to a
    // control made with make_direct.
    chkHotStartByText->setVisible(false);

    chkVDNCoolingStart = &make<CheckBox>(f, "chkVDNCoolingStart", fraACStarting);
    Set_Object_Caption(*chkVDNCoolingStart, vb::True, vb::True, "Enable");
    chkVDNCoolingStart->setValue(0);
    chkVDNCoolingStart->setWidth(1200);
    chkVDNCoolingStart->setVisible(true);

    Frame& conditions = f.fraStartConditions;
    fraStartVolt1 = &make<Frame>(f, "fraStartVolt1", &conditions);
    Tools().Set_BoxSize(*fraStartVolt1, 3200, 600);
    Tools().PlaceObj(*fraStartVolt1, 150, 300);
    fraStartVolt1->setVisible(true);
    // The form's own voltage controls move into the new frame first and are placed afterwards,
    // since a position counts from the corner of the container. Placed before the move, they would
    // be measured against the old one.
    f.lblStartVoltage->setContainer(fraStartVolt1);
    f.txtStartVoltage->setContainer(fraStartVolt1);
    // Sized by a sample text rather than a fixed number: six characters, so a value such as 12.1
    // fits with room to spare. txtChargingDelay copies the result below.
    f.txtStartVoltage->setWidth(TW("0012.1"));
    Tools().PlaceObj(*f.lblStartVoltage, 150, 300);
    Tools().PlaceHorizontal(*f.lblStartVoltage, *f.txtStartVoltage, 100);
    f.txtChargingDelay->setWidth(f.txtStartVoltage->Width());

    fraStartVolt2 = &make<Frame>(f, "fraStartVolt2", &conditions);
    Tools().Set_BoxSize(*fraStartVolt2, 3200, 1200);
    // The first frame starts at 300 and is 600 high, so with the gap of 150 the second starts at
    // 1050 and ends at 2250.
    Tools().PlaceVertical(*fraStartVolt1, *fraStartVolt2, 150);
    fraStartVolt2->setVisible(true);
    f.lblBat2Channel->setContainer(fraStartVolt2);
    f.cboBAT2Channel->setContainer(fraStartVolt2);
    f.lblStartVoltage2->setContainer(fraStartVolt2);
    f.txtStartVoltage2->setContainer(fraStartVolt2);
    Tools().PlaceObj(*f.lblBat2Channel, 150, 300);
    Tools().PlaceHorizontal(*f.lblBat2Channel, *f.cboBAT2Channel, 150);
    // The two columns grow downwards separately, label under label and box under list, with the
    // same gap of 50.
    Tools().PlaceVertical(*f.lblBat2Channel, *f.lblStartVoltage2, 50);
    Tools().PlaceVertical(*f.cboBAT2Channel, *f.txtStartVoltage2, 50);

    fraStartTemp = &make<Frame>(f, "fraStartTemp", &conditions);
    Tools().Set_BoxSize(*fraStartTemp, 4500, 1700);
    fraStartTemp->setVisible(true);
    lblStartWithText = &make<Label>(f, "lblStartWithText", fraStartTemp);
    lblStartWithText->setVisible(true);
    lblColdStartCaption = &make<Label>(f, "lblColdStartCaption", fraStartTemp);
    lblColdStartCaption->setVisible(true);
    lblHotStartCaption = &make<Label>(f, "lblHotStartCaption", fraStartTemp);
    lblHotStartCaption->setVisible(true);
    txtColdStartText = &make<TextBox>(f, "txtColdStartText", fraStartTemp);
    txtColdStartText->setEnabled(true);
    txtColdStartText->setText("-200");
    txtColdStartText->setAlignment(1);
    txtColdStartText->setVisible(true);
    txtHotStartText = &make<TextBox>(f, "txtHotStartText", fraStartTemp);
    txtHotStartText->setText(vb::Str(-200).trimmed());
    txtHotStartText->setAlignment(1);
    txtHotStartText->setVisible(true);
    // The list type is spelled out because the pointers are of different control types, from which
    // the compiler could not deduce one for a plain braced list. All nine controls change
    // container here, before the placements below, so that their coordinates count from
    // fraStartTemp.
    for (Control* c : std::initializer_list<Control*>{
             &f.lblSTTemperatureMin.get(), &f.txtSTTemperatureMin.get(), &f.lblSTTemperatureMax.get(),
             &f.txtSTTemperatureMax.get(), &f.lblTintHyste.get(), &f.lblTSigne(0), &f.txtTminErr.get(),
             &f.lblTSigne(1), &f.txtTmaxErr.get()})
        c->setContainer(fraStartTemp);
    Tools().PlaceObj(*f.lblSTTemperatureMin, 150, 300);
    Tools().PlaceHorizontal(*f.lblSTTemperatureMin, *lblColdStartCaption, 10);
    Tools().PlaceHorizontal(*lblColdStartCaption, *lblHotStartCaption, 10);
    Tools().PlaceHorizontal(*f.lblSTTemperatureMin, *f.txtSTTemperatureMin, 10);
    Tools().PlaceHorizontal(*f.txtSTTemperatureMin, *f.lblSTTemperatureMax, 150);
    Tools().PlaceHorizontal(*f.lblSTTemperatureMax, *f.txtSTTemperatureMax, 10);
    Tools().PlaceVertical(*f.lblSTTemperatureMin, *f.lblTintHyste, 150);
    Tools().PlaceVertical(*f.txtSTTemperatureMin, *f.txtTminErr, 100);
    // The tolerance box sits under its temperature box, and the sign is then fitted to its left.
    // Placing from the right keeps the boxes in one column whatever the width of the sign.
    Tools().PlaceHorizontalFromRight(*f.txtTminErr, f.lblTSigne(0), 50);
    Tools().PlaceVertical(*f.txtSTTemperatureMax, *f.txtTmaxErr, 100);
    Tools().PlaceHorizontalFromRight(*f.txtTmaxErr, f.lblTSigne(1), 50);

    lblloBATDelay = &make<Label>(f, "lblloBATDelay", fraStartVolt1);
    lblloBATDelay->setCaption("Valid.(s)");
    lblloBATDelay->setWidth(TW(lblloBATDelay->Caption()));
    lblloBATDelay->setVisible(true);
    txtloBATDelay = &make<TextBox>(f, "txtloBATDelay", fraStartVolt1);
    txtloBATDelay->setText("10");
    txtloBATDelay->setAlignment(1);
    // Room for four digits, although the box starts with the two of "10".
    txtloBATDelay->setWidth(TW("0000"));
    txtloBATDelay->setVisible(true);
    lblStartTemp = &make<Label>(f, "lblStartTemp", fraStartTemp);
    lblStartTemp->setCaption(QString::fromUtf8("Température int. (°C)"));
    lblStartTemp->setWidth(TW(lblStartTemp->Caption()));
    lblStartTemp->setVisible(true);
    // The three row titles share the width of lblStartTemp, which TW has just derived from its
    // caption, so the fields beside them can start at one column. A longer caption there widens
    // all three.
    f.lblTintHyste->setWidth(lblStartTemp->Width());
    lblStartWithText->setWidth(lblStartTemp->Width());

    // Partner AC captions keep their runs of spaces, which line the boxes up.
    fraVDNACStartCondition = &make<Frame>(f, "fraVDNACStartCondition", fraACStarting);
    fraVDNACStartCondition->setVisible(true);
    lblVDNStartT = &make<Label>(f, "lblVDNStartT", fraVDNACStartCondition);
    lblVDNStartT->setCaption("if Inside Temp." + QString(13, ' ') + ">" + QString(2, ' '));
    lblVDNStartT->setVisible(true);
    lblVDNHystT = &make<Label>(f, "lblVDNHystT", fraACStarting);
    lblVDNHystT->setCaption("if Inside Temp." + QString(3, ' ') + "<" + QString(2, ' '));
    lblVDNHystT->setWidth(TW(lblVDNHystT->Caption()) - 300);
    lblVDNHystT->setVisible(true);
    lblVDNHotStartText = &make<Label>(f, "lblVDNHotStartText", fraVDNACStartCondition);
    lblVDNHotStartText->setCaption("and Outside Temp." + QString(4, ' ') + ">" + QString(3, ' '));
    lblVDNHotStartText->setWidth(lblVDNHystT->Width());
    lblVDNHotStartText->setWidth(TW(lblVDNHotStartText->Caption()) - 300);
    // Both start conditions end at the same column. The width is copied, so this line must stay
    // after the final width of lblVDNHotStartText.
    lblVDNStartT->setWidth(lblVDNHotStartText->Width());
    lblVDNHotStartText->setVisible(true);
    txtVDNStopTin = &make<TextBox>(f, "txtVDNStopTin", fraACStarting);
    txtVDNStopTin->setText("70");
    txtVDNStopTin->setAlignment(1);
    txtVDNStopTin->setVisible(true);
}

// 10. Output rows: lists and captions of OUT2 to OUT4, output lamps, extended outputs.
void clsFormCtrl1::Load_Output_Arrays() {
    frmConfig& f = *form_;
    for (int n = 1; n <= 3; ++n) {
        f.cboOUT.Load(n);
        f.lblAuxOut.Load(n);
    }
    // This loop starts at 0 to include the element already on the form; the loop above only loads
    // the missing ones.
    for (int n = 0; n <= 3; ++n) {
        f.cboOUT(n).setVisible(true);
        f.lblAuxOut(n).setVisible(true);
    }
    // The relay lamp array serves as the output lamps 0 to 3 (elements 4 to 7).
    for (int n = 4; n <= 7; ++n) f.shpRelState.Load(n).setContainer(&f.fraAuxOutputs.get());
    // The caption array runs on past the four outputs: elements 4 and 5 are as many as the two
    // extended output lists, cboExtOUT 0 and 1.
    for (int n = 4; n <= 5; ++n) f.lblAuxOut.Load(n).setVisible(true);
    f.cboExtOUT.Load(1).setVisible(true);
    Shape& lamp = f.shpAuxOutput2.Load(1);
    lamp.setVisible(true);
    lamp.setFillColor(Lamp_Off);
}

// 11. Climate start frame, partner output labels.
void clsFormCtrl1::Create_Climate_Start_Frame() {
    frmConfig& f = *form_;
    fraClimStart = &make<Frame>(f, "fraClimStart", nullptr);
    fraClimStart->setFontBold(true);
    fraClimStart->setFontItalic(true);
    // Shared set-up of the four small number boxes: right-aligned, 400 by 220. A null text leaves
    // the content alone; txtClimTCold gets no starting value in this method, and txtClimTHot gets
    // its own just after creation.
    auto box = [&](const char* name, const char* text) -> TextBox& {
        TextBox& t = make<TextBox>(f, name, fraClimStart);
        if (text) t.setText(QString::fromLatin1(text));
        t.setAlignment(1);
        Tools().Set_BoxSize(t, 400, 220);
        return t;
    };
    lblClimTCold = &make<Label>(f, "lblClimTCold", fraClimStart);
    txtClimTCold = &box("txtClimTCold", nullptr);
    lblClimTminPlus = &make<Label>(f, "lblClimTminPlus", fraClimStart);
    lblClimTminPlus->setCaption("(+)");
    Tools().Set_BoxSize(*lblClimTminPlus, 200, 220);
    txtClimTminPlus = &box("txtClimTminPlus", "2");
    lblClimTHot = &make<Label>(f, "lblClimTHot", fraClimStart);
    txtClimTHot = &box("txtClimTHot", nullptr);
    // Visual Basic's Str puts a space before a number that is not negative, so 30 becomes " 30";
    // trimming leaves "30". For the -200 of txtHotStartText there is no such space.
    txtClimTHot->setText(vb::Str(30).trimmed());
    lblClimTMaxMinus = &make<Label>(f, "lblClimTMaxMinus", fraClimStart);
    lblClimTMaxMinus->setCaption("(-)");
    Tools().Set_BoxSize(*lblClimTMaxMinus, 200, 220);
    txtClimTMaxMinus = &box("txtClimTMaxMinus", "2");
    chkClimUseText = &make<CheckBox>(f, "chkClimUseText", fraClimStart);
    Tools().Set_BoxSize(*chkClimUseText, 1200, 220);
    lblClimVreadDisablingTime = &make<Label>(f, "lblClimVreadDisablingTime", fraClimStart);
    lblClimVreadDisablingTime->setCaption(QString::fromUtf8("Délai dém sur voltage faible (min.)"));
    lblClimVreadDisablingTime->setWidth(TW(lblClimVreadDisablingTime->Caption()) - 400);
    txtClimVreadDisablingTime = &make<TextBox>(f, "txtClimVreadDisablingTime", fraClimStart);
    txtClimVreadDisablingTime->setText("5");
    txtClimVreadDisablingTime->setAlignment(1);
    txtClimVreadDisablingTime->setWidth(400);

    Frame& outputs = f.fraAuxOutputs;
    for (int n = 0; n <= 3; ++n) {
        Label& l = make<Label>(f, QStringLiteral("lblVDNOut%1").arg(n), &outputs);
        // Each label copies its box from the first output list, so all four lie alike until a
        // screen places them. The list must have its final size by now.
        Tools().Set_Equal_Two_Objects(f.cboOUT(0), l);
        l.setAlignment(2);
        l.setBorderStyle(1);
        lblVDNOut[n] = &l;
    }
    // Done after the loop, which would otherwise set the width back to that of the list.
    lblVDNOut[3]->setWidth(lblVDNOut[3]->Width() + 250);
    // The index is that of the output, counted from 0: "Radio-Computer" is OUT1 and "Hood Switch
    // 12V" is OUT4.
    const char* names[4] = {"Radio-Computer", "VALDRIN Heater", "Keyless LED", "Hood Switch 12V"};
    for (int n = 0; n <= 3; ++n) Set_Object_Caption(*lblVDNOut[n], vb::True, vb::True, names[n]);

    lblVDNTColdLim = &make<Label>(f, "lblVDNTColdLim", fraClimStart);
    lblVDNTColdLim->setCaption("Valdrin Heater activated\r\nif Outside Temp. (" + QString::fromUtf8("°") + "F)" +
                               QString(7, ' ') + "< ");
    Tools().Set_BoxSize(*lblVDNTColdLim, 2400, 440);
}

// 12. Option frames of OUT1: acceleration, pulse delay, keyless anti-theft.
void clsFormCtrl1::Create_OUT1_Frames_Step12() {
    frmConfig& f = *form_;
    fraFIDDelay = &make_option_frame(f, *this, "fraFIDDelay", QString::fromUtf8("Sortie d'accélération (OUT 1)"));
    // The other OUT1 frames fraSTPDelay, fraSTPULSE, fraPulseKlessIGN and fraRelayBoost are placed
    // at these same coordinates. They are alternatives for one area, so a screen that shows one
    // has to hide the rest.
    Tools().PlaceObj(*fraFIDDelay, 160, 200);
    lblFIDDelay = &make<Label>(f, "lblFIDDelay", fraFIDDelay);
    lblFIDDelay->setCaption(QString::fromUtf8("Délai d'activation/désactivation (s)"));
    lblFIDDelay->setWidth(2550);
    Tools().PlaceObj(*lblFIDDelay, 150, 300);
    lblFIDDelay->setVisible(true);
    txtFIDDelay = &make<TextBox>(f, "txtFIDDelay", fraFIDDelay);
    txtFIDDelay->setText("5");
    txtFIDDelay->setAlignment(1);
    txtFIDDelay->setWidth(588);
    // The label runs from 150 to 2700, so with a gap of 150 the box starts at 2850 and ends at
    // 3438.
    Tools().PlaceHorizontal(*lblFIDDelay, *txtFIDDelay, 150);
    txtFIDDelay->setVisible(true);

    // fraSTPULSE carries the same title. This frame asks for a delay, the other for an input, so
    // tell them apart by the member and not by the caption.
    fraSTPDelay = &make_option_frame(f, *this, "fraSTPDelay", QString::fromUtf8("Sortie d'impulsion (OUT 1)"));
    Tools().PlaceObj(*fraSTPDelay, 160, 200);
    lblSTPDelay = &make<Label>(f, "lblSTPDelay", fraSTPDelay);
    lblSTPDelay->setCaption(QString::fromUtf8("Délai de désactivation (s)"));
    lblSTPDelay->setWidth(2550);
    Tools().PlaceObj(*lblSTPDelay, 150, 300);
    lblSTPDelay->setVisible(true);
    txtSTPDelay = &make<TextBox>(f, "txtSTPDelay", fraSTPDelay);
    txtSTPDelay->setText("5");
    txtSTPDelay->setAlignment(1);
    txtSTPDelay->setWidth(588);
    Tools().PlaceHorizontal(*lblSTPDelay, *txtSTPDelay, 100);
    txtSTPDelay->setVisible(true);

    // The keyless anti-theft frame stays at its container's origin; its height follows the
    // keyless sub-frame.
    fraKeylessAntivol =
        &make_option_frame(f, *this, "fraKeylessAntivol", QString::fromUtf8("Sortie d'autonome-antivol (OUT 1)"));
    fraKeylessConf = &make<Frame>(f, "fraKeylessConf", fraKeylessAntivol);
    fraKeylessConf->setVisible(true);
    fraKeylessConf->setCaption(Keyless_Conf_Caption);
    Tools().PlaceObj(*fraKeylessConf, 150, 300);
    Set_Object_Caption(*fraKeylessConf, vb::True, vb::False, Keyless_Conf_Caption);
    chkKeylessBlinking = &make<CheckBox>(f, "chkKeylessBlinking", fraKeylessConf);
    chkKeylessBlinking->setVisible(true);
    chkKeylessBlinking->setCaption("Blinking");
    for (int n = 0; n <= 1; ++n) {
        CheckBox& c = make<CheckBox>(f, QStringLiteral("chkKeylessOption%1").arg(n), fraKeylessAntivol);
        c.setWidth(1600);
        c.setCaption("Keyless");
        c.setVisible(true);
        chkKeylessOption[n] = &c;
    }
    // Second names for the same two controls, not new ones: a change through chkKeylessOption0 is
    // seen through chkKeylessOption[0].
    chkKeylessOption0 = chkKeylessOption[0];
    chkKeylessOption1 = chkKeylessOption[1];
    chkKeylessBlinking->setWidth(3200);
    // Both boxes were created in the outer frame. The first moves into the keyless sub-frame here,
    // while the second stays outside, to the right of it.
    chkKeylessOption0->setContainer(fraKeylessConf);
    Tools().PlaceObj(*chkKeylessOption0, 150, 300);
    Tools().PlaceVertical(*chkKeylessOption0, *chkKeylessBlinking, 50);
    // The blinking box is passed twice because it is both the widest control of the sub-frame,
    // 3200 against 1600, and the lowest. It must have its width and its place before this call.
    Tools().Set_ObjectSize(*fraKeylessConf, *chkKeylessBlinking, *chkKeylessBlinking, 150, 150);
    Tools().PlaceHorizontal(*fraKeylessConf, *chkKeylessOption1, 1000);
    // Top, height and a margin of 150 below: a sub-frame 900 high that starts at 300 gives 1350.
    // The sub-frame has to be sized first.
    fraKeylessAntivol->setHeight(fraKeylessConf->Top() + fraKeylessConf->Height() + 150);
    // Levels the two option boxes. The first lies 300 down inside a sub-frame that itself starts
    // at 300, so in the outer frame both are at 600. This follows PlaceHorizontal, which would
    // otherwise decide the top.
    chkKeylessOption1->setTop(fraKeylessConf->Top() + 300);
    chkKeylessOption1->setFontBold(true);
}

// 13. Partner comparison sign, partner AC start and stop captions.
void clsFormCtrl1::Create_Partner_Captions() {
    frmConfig& f = *form_;
    lblGreaterSign = &make<Label>(f, "lblGreaterSign", &f.fraTempC.get());
    Set_Object_Caption(*lblGreaterSign, vb::True, vb::True, " > ");
    lblGreaterSign->setWidth(300);
    // "Start " goes into the inner condition frame and "Stop " directly into fraACStarting, each
    // beside the temperature captions of its own side. Both frames come from Create_Start_Frames.
    lblVDNStartCaption = &make<Label>(f, "lblVDNStartCaption", fraVDNACStartCondition);
    Set_Object_Caption(*lblVDNStartCaption, vb::True, vb::True, "Start ");
    lblVDNStartCaption->setWidth(450);
    lblVDNStartCaption->setVisible(true);
    lblVDNStopCaption = &make<Label>(f, "lblVDNStopCaption", fraACStarting);
    Set_Object_Caption(*lblVDNStopCaption, vb::True, vb::True, "Stop ");
    lblVDNStopCaption->setWidth(450);
    lblVDNStopCaption->setVisible(true);
}

// 14. Keyless stop-input button, frame and boxes.
void clsFormCtrl1::Create_Keyless_Stop_Controls() {
    frmConfig& f = *form_;
    cmdShowKlessStopInput = &make<CommandButton>(f, "cmdShowKlessStopInput", &f.fraAutonomeDelay.get());
    Set_Object_Caption(*cmdShowKlessStopInput, vb::True, vb::False, "V");
    // Disabled from the start, so a screen has to enable the button before the stop-input frame
    // can be opened with it.
    cmdShowKlessStopInput->setEnabled(false);
    cmdShowKlessStopInput->setWidth(cmdShowKlessStopInput->Height());
    fraKlessStopInput = &make<Frame>(f, "fraKlessStopInput", nullptr);
    Set_Object_Caption(*fraKlessStopInput, vb::True, vb::False, "Keyless Stop Inputs Selection");
    lblKlessStopInput = &make<Label>(f, "lblKlessStopInput", fraKlessStopInput);
    Set_Object_Caption(*lblKlessStopInput, vb::True, vb::True, "Keyless Stop");
    lblKlessStopInput->setVisible(true);
    // Counts from 0, unlike the loops of Load_Input_Arrays, because no element of this set exists
    // on the form beforehand. The captions INP0 to INP7 follow the index.
    for (int n = 0; n <= 7; ++n) {
        CheckBox& c = make<CheckBox>(f, QStringLiteral("chkKlessStopInput%1").arg(n), fraKlessStopInput);
        c.setCaption(QStringLiteral("INP%1").arg(n));
        c.setVisible(true);
        chkKlessStopInput[n] = &c;
    }
}

// 15. Quick start box, the US unit item, the compilation menu of the RF display.
void clsFormCtrl1::Create_Quick_Start_And_Menus() {
    frmConfig& f = *form_;
    chkQuickStart = &make_direct<CheckBox>(f, "VB.Checkbox", "chkQuickStart", &f.fraStartDuration.get());
    // Bold and italic are cleared by hand, since this box too is made without the creation
    // routine.
    chkQuickStart->setFontBold(false);
    chkQuickStart->setFontItalic(false);
    chkQuickStart->setCaption("Quick Starting");
    chkQuickStart->setWidth(1650);  // "Démarrage rapide" whole beside its box
    Tools().PlaceVertical(f.Label13(6), *chkQuickStart, 50);
    chkQuickStart->setVisible(true);

    MenuItem& us = f.mnuUnitSystem.exists(1) ? f.mnuUnitSystem(1) : f.mnuUnitSystem.Load(1);
    us.setCaption("US");
    us.setChecked(false);
    // These items belong to the RF display, a different window, so its pointer is tested and each
    // item is loaded only if that window does not have it yet.
    if (rf_show_) {
        for (int n = 1; n <= 2; ++n)
            if (!rf_show_->mnuCompilFrom.exists(n)) rf_show_->mnuCompilFrom.Load(n);
    }
}

// 16. Start pulse frame, brake output button and frames.
void clsFormCtrl1::Create_Brake_Controls() {
    frmConfig& f = *form_;
    fraSTPULSE = &make_option_frame(f, *this, "fraSTPULSE", QString::fromUtf8("Sortie d'impulsion (OUT 1)"));
    Tools().PlaceObj(*fraSTPULSE, 160, 200);
    cboSTPUSEInput = &make<ComboBox>(f, "cboSTPUSEInput", fraSTPULSE);
    cboSTPUSEInput->setWidth(1500);
    Tools().PlaceObj(*cboSTPUSEInput, 150, 300);
    cboSTPUSEInput->setVisible(true);

    Frame& outputs = f.fraAuxOutputs;
    cmdShowBrakeFrame = &make<CommandButton>(f, "cmdShowBrakeFrame", &outputs);
    Set_Object_Caption(*cmdShowBrakeFrame, vb::True, vb::False, "V");
    cmdShowBrakeFrame->setWidth(cmdShowBrakeFrame->Height());
    // Unlike cmdShowFIDInputs and cmdShowKlessStopInput, this button is enabled as soon as it
    // exists.
    cmdShowBrakeFrame->setEnabled(true);
    fraBRAKEOutput = &make<Frame>(f, "fraBRAKEOutput", &outputs);
    fraBRAKEOutput->setCaption("Sortie FREIN");
    fraBRAKEOutput->setVisible(false);
    fraBRAKEOutput->setFontBold(true);
    Tools().Set_BoxSize(*fraBRAKEOutput, static_cast<float>(outputs.Width()), 800);
    fraBRAKEOutput->setForeColor(Pure_Blue);
    cboBRAKEOutput = &make<ComboBox>(f, "cboBRAKEOutput", fraBRAKEOutput);
    cboBRAKEOutput->setFontBold(false);
    cboBRAKEOutput->setWidth(1500);
    Tools().PlaceObj(*cboBRAKEOutput, 150, 300);
    cboBRAKEOutput->setVisible(true);
    shpBRAKEOutput = &make_lamp(f, "shpBRAKEOutput", fraBRAKEOutput);
    Tools().PlaceHorizontal(*cboBRAKEOutput, *shpBRAKEOutput, 50);
    shpBRAKEOutput->setVisible(true);
    fraBRAKEApp = &make<Frame>(f, "fraBRAKEApp", fraBRAKEOutput);
    fraBRAKEApp->setCaption(QString::fromUtf8("Paramètres"));
    // Hidden separately from fraBRAKEOutput: showing the outer frame does not bring up the
    // parameters.
    fraBRAKEApp->setVisible(false);
    fraBRAKEApp->setFontBold(true);
    fraBRAKEOutput->setHeight(1200);
    // The inner frame is 900 high in an outer one of 1200. With its top at 200 it ends at 1100,
    // which leaves 100 below. The outer height must be set first, because this line reads it.
    fraBRAKEApp->setHeight(fraBRAKEOutput->Height() - 300);
    Tools().PlaceHorizontal(*shpBRAKEOutput, *fraBRAKEApp, 150);
    // Set after PlaceHorizontal, which took the small lamp as its reference; the taller frame
    // needs a top of its own.
    fraBRAKEApp->setTop(200);
    cboBRAKEInput = &make<ComboBox>(f, "cboBRAKEInput", fraBRAKEApp);
    cboBRAKEInput->setFontBold(false);
    cboBRAKEInput->setWidth(1500);
    Tools().PlaceObj(*cboBRAKEInput, 150, 300);
    cboBRAKEInput->setVisible(true);
}

// Pulse keyless IGN and boost relay option frames of OUT1.
void clsFormCtrl1::Create_OUT1_Option_Frames() {
    frmConfig& f = *form_;
    fraPulseKlessIGN = &make_option_frame(f, *this, "fraPulseKlessIGN",
                                          QString::fromUtf8("Sortie d'impulsion en activation/désactivation (OUT 1)"));
    Tools().PlaceObj(*fraPulseKlessIGN, 160, 200);
    optKlessIGNActiveMode0 = &make<OptionButton>(f, "optKlessIGNActiveMode0", fraPulseKlessIGN);
    optKlessIGNActiveMode0->setWidth(1600);
    optKlessIGNActiveMode0->setVisible(true);
    optKlessIGNActiveMode1 = &make<OptionButton>(f, "optKlessIGNActiveMode1", fraPulseKlessIGN);
    optKlessIGNActiveMode1->setWidth(1600);
    optKlessIGNActiveMode1->setVisible(true);
    // The two buttons share a frame and so form one group in which a single choice holds.
    // Activation is the starting choice, and the delay caption below is worded to match.
    optKlessIGNActiveMode0->setValue(vb::True);
    optKlessIGNActiveMode0->setCaption("Activation");
    optKlessIGNActiveMode1->setCaption(QString::fromUtf8("Désactivation"));
    lblPulseKlessIGNDelay = &make<Label>(f, "lblPulseKlessIGNDelay", fraPulseKlessIGN);
    lblPulseKlessIGNDelay->setVisible(true);
    lblPulseKlessIGNDelay->setCaption(QString::fromUtf8("Délai d'activation (s)"));
    lblPulseKlessIGNDelay->setWidth(1800);
    txtPulseKlessIGNDelay = &make<TextBox>(f, "txtPulseKlessIGNDelay", fraPulseKlessIGN);
    txtPulseKlessIGNDelay->setVisible(true);
    txtPulseKlessIGNDelay->setText("5");
    txtPulseKlessIGNDelay->setAlignment(1);
    txtPulseKlessIGNDelay->setWidth(588);
    Tools().PlaceObj(*optKlessIGNActiveMode0, 150, 300);
    Tools().PlaceHorizontal(*optKlessIGNActiveMode0, *optKlessIGNActiveMode1, 150);
    // All widths are set by now. The second option ends at 3500, so the gap of 1200 puts the label
    // at 4700; it ends at 6500 and the delay box starts at 6510.
    Tools().PlaceHorizontalCentering(*optKlessIGNActiveMode1, *lblPulseKlessIGNDelay, 1200);
    Tools().PlaceHorizontal(*lblPulseKlessIGNDelay, *txtPulseKlessIGNDelay, 10);

    fraRelayBoost = &make_option_frame(f, *this, "fraRelayBoost", QStringLiteral("Sortie de relais Boost (OUT 1)"));
    Tools().PlaceObj(*fraRelayBoost, 160, 200);
    lblRelayBoostDelay = &make<Label>(f, "lblRelayBoostDelay", fraRelayBoost);
    lblRelayBoostDelay->setVisible(true);
    lblRelayBoostDelay->setCaption(QString::fromUtf8("Délai d'activation (s)"));
    lblRelayBoostDelay->setWidth(1800);
    txtRelayBoostDelay = &make<TextBox>(f, "txtRelayBoostDelay", fraRelayBoost);
    txtRelayBoostDelay->setVisible(true);
    // Starts at 30 seconds, where the other delay boxes of the OUT1 frames start at 5.
    txtRelayBoostDelay->setText("30");
    txtRelayBoostDelay->setAlignment(1);
    txtRelayBoostDelay->setWidth(588);
    Tools().PlaceObj(*lblRelayBoostDelay, 150, 300);
    Tools().PlaceHorizontal(*lblRelayBoostDelay, *txtRelayBoostDelay, 10);
}

// 17. Help panel of the compact view, spacer frame.
void clsFormCtrl1::Create_Help_Panel() {
    frmConfig& f = *form_;
    // Init_Application searches for this frame by name to learn whether the window is already
    // built. Keep the name, and keep the frame in the last group, or that test no longer stands
    // for a complete run.
    fraControlsInfo = &make<Frame>(f, "fraControlsInfo", nullptr);
    fraControlsInfo->setCaption(QString());
    Tools().Set_BoxSize(*fraControlsInfo, static_cast<float>(f.fraAuxOutputs->Width()), 800);
    fraControlsInfo->Move(160, 200);
    fraControlsInfo->setForeColor(Pure_Blue);
    for (int i = 0; i <= 5; ++i) {
        Label& header = make<Label>(f, QStringLiteral("lblControlsHeader%1").arg(i), fraControlsInfo);
        Tools().Set_BoxSize(header, 1600, 250);
        // The first row fixes the position and each later one hangs 50 under the row before, so
        // row i starts at 200 + 300 * i. The third row starts at 800, the height given to the
        // frame above; a screen that fills more than two rows has to make the frame higher.
        if (i == 0)
            header.Move(200, 200);
        else
            Tools().PlaceVertical(*lblControlsHeader[i - 1], header, 50);
        header.setBorderStyle(0);
        header.setAlignment(0);
        header.setVisible(true);
        header.setCaption("header");
        // Stored before the next pass, which places its header under lblControlsHeader[i - 1].
        lblControlsHeader[i] = &header;
        Label& info = make<Label>(f, QStringLiteral("lblControlsInfo%1").arg(i), fraControlsInfo);
        Tools().Set_BoxSize(info, 1600, 250);
        // The info column starts 50 after the header: 200 + 1600 + 50 gives 1850 in each row.
        Tools().PlaceHorizontal(header, info, 50);
        info.setBorderStyle(0);
        info.setAlignment(0);
        info.setVisible(true);
        info.setCaption("Info");
        lblControlsInfo[i] = &info;
    }
    fraInvisibleBox = &make<Frame>(f, "fraInvisibleBox", nullptr);
    Tools().Set_BoxSize(*fraInvisibleBox, 2400, 240);
}
