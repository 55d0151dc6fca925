// The run-time control factory's step 9 (clsFormCtrl1_factory.cpp holds the order of the
// steps): the start frames of the start page.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config_window/frmConfig.h"
#include "shell/clsTools.h"

using namespace forms;
using namespace formctrl1;

// 9. Start input frame, partner start frames, hot start box, the three start-condition
// sub-frames with the design-time controls moved into them, partner AC captions.
void clsFormCtrl1::Create_Start_Frames() {
    // Order matters: Create_Partner_Start_Frames must run before Create_Hot_Start_Box and
    // Create_Partner_AC_Captions, because both put controls into fraACStarting.
    // Create_Hot_Start_Box must also come before Create_Start_Condition_Frames, which moves the
    // label it places its check box under. A failed creation raises error 91 and the remaining
    // steps do not run.
    Create_Start_Input_Frame();
    Create_Partner_Start_Frames();
    Create_Hot_Start_Box();
    Create_Start_Condition_Frames();
    Create_Partner_AC_Captions();
}

// The start input frame beside the ignition frame: the start input and the OFF input option.
void clsFormCtrl1::Create_Start_Input_Frame() {
    frmConfig& f = *form_;
    fraStartInput = &make<Frame>(f, "fraStartInput", &f.fraStartConfig.get());
    // The caption has an accented letter and is decoded as UTF-8, so this source must stay saved
    // in that encoding.
    fraStartInput->setCaption(QString::fromUtf8("Entrée-Démarrage"));
    fraStartInput->setFontBold(true);
    fraStartInput->setFontItalic(true);
    // The height is read from fraCompIGN so that the two neighbouring frames match; that frame
    // needs its final height before this step.
    Tools().Set_BoxSize(*fraStartInput, 2050, static_cast<float>(f.fraCompIGN->Height()));
    Tools().PlaceHorizontal(*f.fraCompIGN, *fraStartInput, 100);
    // make hands controls over hidden, so each one meant to show needs its own setVisible(true).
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
    // The top comes from the first combo and not from the check box in between, so both combos sit
    // on one line whatever the check box's height.
    cboStartOffInput->setTop(cboStartInput->Top());
    // Starts disabled to agree with the unchecked box above; the two states have to be changed
    // together.
    cboStartOffInput->setEnabled(false);
    cboStartOffInput->setVisible(true);
}

// The partner start frames: air conditioner and battery.
void clsFormCtrl1::Create_Partner_Start_Frames() {
    frmConfig& f = *form_;
    // With a null container the frame sits directly on the window. It is not made visible here, so
    // the frames inside it stay out of sight until it is shown, although their own Visible is
    // already true.
    fraVDNStartConfig = &make<Frame>(f, "fraVdrStartConfig", nullptr);
    Set_Object_Caption(*fraVDNStartConfig, vb::True, vb::False, "Start Engine Conditions");
    fraVDNStartConfig->setForeColor(Pure_Blue);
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
    // This design-time label gets its width here, ahead of Create_Start_Condition_Frames, which
    // places txtStartVoltage to the right of it. A change here therefore shifts that text box too.
    f.lblStartVoltage->setWidth(1600);
    lblVDNChargingStatus = &make<Label>(f, "lblVDNChargingStatus", fraBATStarting);
    Set_Object_Caption(*lblVDNChargingStatus, vb::True, vb::True, "Charging");
    lblVDNChargingStatus->setVisible(true);
    lblVDNCoolingStatus = &make<Label>(f, "lblVDNCoolingStatus", fraACStarting);
    Set_Object_Caption(*lblVDNCoolingStatus, vb::True, vb::True, "Cooling ON");
    lblVDNCoolingStatus->setWidth(1200);
    lblVDNCoolingStatus->setVisible(true);
    // make_lamp has already set the circle and the grey fill, so only the hidden state left by
    // make has to be lifted.
    shpVDNCoolingStatus = &make_lamp(f, "shpVDNCoolingStatus", fraACStarting);
    shpVDNCoolingStatus->setVisible(true);
}

// The hot start box and the partner cooling start box.
void clsFormCtrl1::Create_Hot_Start_Box() {
    frmConfig& f = *form_;
    // Added without the creation routine: the toolkit's own size and font.
    chkHotStartByText = &make_direct<CheckBox>(f, "VB.Checkbox", "chkHotStartByText", &f.fraStartConditions.get());
    // make_direct skips the creation routine's defaults, so the weight is set explicitly.
    chkHotStartByText->setFontBold(false);
    chkHotStartByText->setWidth(1600);
    // Uses the position lblTintHyste has before it is moved into fraStartTemp. The check box stays
    // in fraStartConditions and does not follow the label afterwards.
    Tools().PlaceVertical(*f.lblTintHyste, *chkHotStartByText, 100);
    chkHotStartByText->setVisible(false);

    chkVDNCoolingStart = &make<CheckBox>(f, "chkVDNCoolingStart", fraACStarting);
    Set_Object_Caption(*chkVDNCoolingStart, vb::True, vb::True, "Enable");
    chkVDNCoolingStart->setValue(0);
    chkVDNCoolingStart->setWidth(1200);
    chkVDNCoolingStart->setVisible(true);
}

// The three start-condition sub-frames (first and second start voltage, start temperature)
// with the design-time controls moved into them.
void clsFormCtrl1::Create_Start_Condition_Frames() {
    frmConfig& f = *form_;
    Frame& conditions = f.fraStartConditions;
    fraStartVolt1 = &make<Frame>(f, "fraStartVolt1", &conditions);
    Tools().Set_BoxSize(*fraStartVolt1, 3200, 600);
    Tools().PlaceObj(*fraStartVolt1, 150, 300);
    fraStartVolt1->setVisible(true);
    // Left and Top count from the container, so controls change container first and are placed
    // afterwards; the other way round, the coordinates would refer to the old frame.
    f.lblStartVoltage->setContainer(fraStartVolt1);
    f.txtStartVoltage->setContainer(fraStartVolt1);
    // The width is measured from a sample text of six characters, so it follows the font instead
    // of being a fixed number.
    f.txtStartVoltage->setWidth(TW("0012.1"));
    Tools().PlaceObj(*f.lblStartVoltage, 150, 300);
    Tools().PlaceHorizontal(*f.lblStartVoltage, *f.txtStartVoltage, 100);
    f.txtChargingDelay->setWidth(f.txtStartVoltage->Width());

    fraStartVolt2 = &make<Frame>(f, "fraStartVolt2", &conditions);
    Tools().Set_BoxSize(*fraStartVolt2, 3200, 1200);
    Tools().PlaceVertical(*fraStartVolt1, *fraStartVolt2, 150);
    fraStartVolt2->setVisible(true);
    f.lblBat2Channel->setContainer(fraStartVolt2);
    f.cboBAT2Channel->setContainer(fraStartVolt2);
    f.lblStartVoltage2->setContainer(fraStartVolt2);
    f.txtStartVoltage2->setContainer(fraStartVolt2);
    // The label is the fixed point: the combo is placed from it, then the second row hangs under
    // the first, label under label and text box under combo. Moving the label moves all four,
    // provided this order is kept.
    Tools().PlaceObj(*f.lblBat2Channel, 150, 300);
    Tools().PlaceHorizontal(*f.lblBat2Channel, *f.cboBAT2Channel, 150);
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
    // Alignment 1 is right-justified in VB terms, as suits numbers.
    txtColdStartText->setAlignment(1);
    txtColdStartText->setVisible(true);
    txtHotStartText = &make<TextBox>(f, "txtHotStartText", fraStartTemp);
    // VB's Str keeps a leading place for the sign, so 200 would give a space and then 200. With
    // -200 the minus fills that place, and the result is "-200", the same text as in
    // txtColdStartText.
    txtHotStartText->setText(vb::Str(-200).trimmed());
    txtHotStartText->setAlignment(1);
    txtHotStartText->setVisible(true);
    // The list type is spelled out because labels and text boxes have different pointer types and
    // deduction would fail. All nine controls must be in fraStartTemp before the placements below.
    for (Control* c : std::initializer_list<Control*>{
             &f.lblSTTemperatureMin.get(), &f.txtSTTemperatureMin.get(), &f.lblSTTemperatureMax.get(),
             &f.txtSTTemperatureMax.get(), &f.lblTintHyste.get(), &f.lblTSigne(0), &f.txtTminErr.get(),
             &f.lblTSigne(1), &f.txtTmaxErr.get()})
        c->setContainer(fraStartTemp);
    Tools().PlaceObj(*f.lblSTTemperatureMin, 150, 300);
    Tools().PlaceHorizontal(*f.lblSTTemperatureMin, *lblColdStartCaption, 10);
    Tools().PlaceHorizontal(*lblColdStartCaption, *lblHotStartCaption, 10);
    // Measured from the same label and with the same gap of 10 as lblColdStartCaption, so the text
    // box and that caption start at the same spot.
    Tools().PlaceHorizontal(*f.lblSTTemperatureMin, *f.txtSTTemperatureMin, 10);
    Tools().PlaceHorizontal(*f.txtSTTemperatureMin, *f.lblSTTemperatureMax, 150);
    Tools().PlaceHorizontal(*f.lblSTTemperatureMax, *f.txtSTTemperatureMax, 10);
    Tools().PlaceVertical(*f.lblSTTemperatureMin, *f.lblTintHyste, 150);
    Tools().PlaceVertical(*f.txtSTTemperatureMin, *f.txtTminErr, 100);
    // The sign label is placed back from the error box, so the box must already have its position
    // under the minimum temperature.
    Tools().PlaceHorizontalFromRight(*f.txtTminErr, f.lblTSigne(0), 50);
    Tools().PlaceVertical(*f.txtSTTemperatureMax, *f.txtTmaxErr, 100);
    Tools().PlaceHorizontalFromRight(*f.txtTmaxErr, f.lblTSigne(1), 50);

    lblloBATDelay = &make<Label>(f, "lblloBATDelay", fraStartVolt1);
    lblloBATDelay->setCaption("Valid.(s)");
    // TW measures the caption just set, so the caption has to come first; a later change of text
    // needs a new width.
    lblloBATDelay->setWidth(TW(lblloBATDelay->Caption()));
    lblloBATDelay->setVisible(true);
    txtloBATDelay = &make<TextBox>(f, "txtloBATDelay", fraStartVolt1);
    txtloBATDelay->setText("10");
    txtloBATDelay->setAlignment(1);
    txtloBATDelay->setWidth(TW("0000"));
    txtloBATDelay->setVisible(true);
    lblStartTemp = &make<Label>(f, "lblStartTemp", fraStartTemp);
    lblStartTemp->setCaption(QString::fromUtf8("Température int. (°C)"));
    lblStartTemp->setWidth(TW(lblStartTemp->Caption()));
    lblStartTemp->setVisible(true);
    // The three labels share the width of this one measured caption. Widening lblTintHyste after
    // its placement disturbs nothing, since no control here is placed to its right.
    f.lblTintHyste->setWidth(lblStartTemp->Width());
    lblStartWithText->setWidth(lblStartTemp->Width());
}

// Partner AC captions keep their runs of spaces, which line the boxes up.
void clsFormCtrl1::Create_Partner_AC_Captions() {
    frmConfig& f = *form_;
    fraVDNACStartCondition = &make<Frame>(f, "fraVDNACStartCondition", fraACStarting);
    fraVDNACStartCondition->setVisible(true);
    lblVDNStartT = &make<Label>(f, "lblVDNStartT", fraVDNACStartCondition);
    // The runs of spaces are built by count so that they are easy to see and adjust: 15 characters
    // of text, 13 spaces, the sign and 2 spaces make 31.
    lblVDNStartT->setCaption("if Inside Temp." + QString(13, ' ') + ">" + QString(2, ' '));
    lblVDNStartT->setVisible(true);
    lblVDNHystT = &make<Label>(f, "lblVDNHystT", fraACStarting);
    lblVDNHystT->setCaption("if Inside Temp." + QString(3, ' ') + "<" + QString(2, ' '));
    // The label is deliberately 300 narrower than its measured text, so changing the caption or
    // its trailing spaces also moves its right edge.
    lblVDNHystT->setWidth(TW(lblVDNHystT->Caption()) - 300);
    lblVDNHystT->setVisible(true);
    lblVDNHotStartText = &make<Label>(f, "lblVDNHotStartText", fraVDNACStartCondition);
    lblVDNHotStartText->setCaption("and Outside Temp." + QString(4, ' ') + ">" + QString(3, ' '));
    lblVDNHotStartText->setWidth(lblVDNHystT->Width());
    lblVDNHotStartText->setWidth(TW(lblVDNHotStartText->Caption()) - 300);
    // Takes the width derived from the 25-character outside caption, not from its own 31
    // characters, so both labels in this frame end at the same width. It must follow the last
    // width set on lblVDNHotStartText.
    lblVDNStartT->setWidth(lblVDNHotStartText->Width());
    lblVDNHotStartText->setVisible(true);
    // Goes into fraACStarting beside lblVDNHystT, not into the inner condition frame, so hiding
    // that inner frame leaves both in view.
    txtVDNStopTin = &make<TextBox>(f, "txtVDNStopTin", fraACStarting);
    txtVDNStopTin->setText("70");
    txtVDNStopTin->setAlignment(1);
    txtVDNStopTin->setVisible(true);
}
