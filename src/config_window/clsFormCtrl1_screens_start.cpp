// clsFormCtrl1: the start parameters in their two layouts. The standard start tab shows them in
// fraStartConfig; the partner charger screen shows a reduced set in fraVDNStartConfig (start by
// temperature, start by battery). The start voltage, start temperature, hot-start text and
// charging delay boxes serve both: each layout first takes them into its own frames, so they
// keep their values whichever screen was built last.
#include "config_window/clsFormCtrl1.h"
#include "config_window/clsFormCtrl1_make.h"

#include "config_window/frmConfig.h"
#include "shell/clsTools.h"

#include <algorithm>

using namespace forms;
using namespace formctrl1;

void clsFormCtrl1::Setup_StartConfig_Page_Control_Standard() { Arrange_StartConfig_Page_Standard(); }

void clsFormCtrl1::Setup_StartConfig_Page_Control_Valdrin() { Arrange_StartConfig_Page_Valdrin(); }

// ---- Standard start page ----------------------------------------------------------------------

void clsFormCtrl1::Arrange_StartConfig_Page_Standard() {
    frmConfig& f = *form_;
    // W: the tab strip less the reading panel; three equal frames on the running time row.
    const float W = static_cast<float>(f.tabConfig->Width()) - 2500;
    const float R = W - 300;
    const float T = R / 3;

    f.txtTmaxErr->setVisible(true);
    f.txtChargingDelay->setContainer(&f.fraChargingDelay.get());
    f.shpSysInfo(2).setContainer(&f.fraChargingDelay.get());
    shpHoodSignal->setContainer(&f.fraAntiStart.get());
    Tools().PlaceHorizontalCentering(*f.cboAntiStartPort, *shpHoodSignal, 10);

    Tools().PlaceObj(*f.fraStartOutput2, 150, 300);
    Tools().PlaceHorizontal(*f.fraStartOutput2, *f.fraAntiStart, 150);
    Tools().PlaceHorizontal(*f.fraAntiStart, *f.fraStarterNO, 150);

    Tools().PlaceVertical(*f.fraStartOutput2, *f.fraStartConditions, 50);
    Tools().PlaceVertical(*f.fraStartConditions, *f.fraStartDuration, 50);
    Tools().PlaceVertical(*f.fraStartDuration, *f.fraChargingDelay, 50);

    f.fraChargingDelay->setWidth(std::max(0.0f, T));
    f.fraMotorRotation->setWidth(std::max(0.0f, T));
    f.fraCompIGN->setWidth(std::max(0.0f, R - 2 * T));
    Tools().PlaceHorizontal(*f.fraChargingDelay, *f.fraMotorRotation, 150);
    Tools().PlaceHorizontal(*f.fraMotorRotation, *f.fraCompIGN, 150);

    fraStartInput->setWidth(std::max(0.0f, W));
    Tools().PlaceVertical(*f.fraChargingDelay, *fraStartInput, 50);

    f.fraStartConditions->setWidth(std::max(0.0f, W));
    f.fraStartDuration->setWidth(std::max(0.0f, W));
    f.fraStarterNO->setWidth(std::max(0.0, W - f.fraStartOutput2->Width() - f.fraAntiStart->Width() - 300));
    f.fraStartConfig->setWidth(std::max(0.0f, W + 300));

    f.txtChargingDelay->Move(150, 250);
    Tools().PlaceHorizontal(*f.txtChargingDelay, f.shpSysInfo(2), 150);

    Arrange_Start_Voltage_Frame();
    Arrange_Battery2_Frame();
    Arrange_Start_Temperature_Frame();

    f.fraStartConfig->setHeight(bottom(*fraStartInput) + 150);
    Tools().Set_Equal_Two_Objects(*f.fraStartConfig, *f.fraNone);
}

void clsFormCtrl1::Arrange_Start_Voltage_Frame() {
    frmConfig& f = *form_;
    f.lblStartVoltage->setContainer(fraStartVolt1);
    f.txtStartVoltage->setContainer(fraStartVolt1);
    // 1900 rather than 1400: the title and its unit ("Voltage de dém. (V)", "Battery voltage (V)
    // =") on one line. The frame grows with it; the temperature frame beside it takes the rest
    // of the row and still holds its columns.
    f.lblStartVoltage->setWidth(1900);
    f.lblStartVoltage->Move(100, 200);
    Tools().PlaceHorizontal(*f.lblStartVoltage, *f.txtStartVoltage, 10);
    Tools().PlaceHorizontal(*f.txtStartVoltage, *lblloBATDelay, 100);
    Tools().PlaceHorizontal(*lblloBATDelay, *txtloBATDelay, 10);
    Tools().Set_ObjectSize(*fraStartVolt1, *txtloBATDelay, *txtloBATDelay, 100, 100);
}

void clsFormCtrl1::Arrange_Battery2_Frame() {
    frmConfig& f = *form_;
    fraStartVolt2->setWidth(fraStartVolt1->Width());
    Tools().PlaceVertical(*fraStartVolt1, *fraStartVolt2, 50);
    f.lblBat2Channel->Move(100, 200);
    // 2150 rather than 1572: "Entrée pour Batterie 2" on one line (the frame is as wide as the
    // voltage frame above it, widened for its own title).
    f.lblBat2Channel->setWidth(2150);
    Tools().PlaceHorizontal(*f.lblBat2Channel, *f.cboBAT2Channel, 200);
    Tools().PlaceVertical(*f.lblBat2Channel, *f.lblStartVoltage2, 92);
    f.lblStartVoltage2->setWidth(f.cboBAT2Channel->Left() - f.lblStartVoltage2->Left() - 50);
    Tools().PlaceVertical(*f.cboBAT2Channel, *f.txtStartVoltage2, 10);
    fraStartVolt2->setHeight(bottom(*f.txtStartVoltage2) + 100);
    // The temperature frame ends level with the second battery frame.
    fraStartTemp->setHeight(fraStartVolt1->Height() + fraStartVolt2->Height() + 50);
}

void clsFormCtrl1::Arrange_Start_Temperature_Frame() {
    frmConfig& f = *form_;
    Tools().PlaceHorizontal(*fraStartVolt1, *fraStartTemp, 150);
    for (Control* c : std::initializer_list<Control*>{&f.lblSTTemperatureMax.get(), &f.txtSTTemperatureMax.get(),
                                                      &f.lblTSigne(1), &f.txtTmaxErr.get(), lblStartWithText,
                                                      txtHotStartText})
        c->setContainer(fraStartTemp);
    f.lblTSigne(0).setVisible(false);
    f.lblTSigne(1).setVisible(false);
    f.lblTintHyste->setVisible(false);
    f.txtSTTemperatureMax->setFontBold(true);
    f.txtSTTemperatureMin->setFontBold(true);

    // Column heads, row titles (the row title as wide as the column head: the partner frame
    // widens it).
    lblStartTemp->Move(100, 200);
    lblStartWithText->setWidth(lblStartTemp->Width());
    Tools().PlaceHorizontal(*lblStartTemp, *lblColdStartCaption, 200);
    Tools().PlaceHorizontal(*lblColdStartCaption, *lblHotStartCaption, 400);
    Tools().PlaceVerticalCenter(*lblStartTemp, *f.lblSTTemperatureMax, 10);
    Tools().PlaceVertical(*f.lblSTTemperatureMax, *f.lblSTTemperatureMin, 10);
    Tools().PlaceVertical(*f.lblSTTemperatureMin, *lblStartWithText, 10);

    // Cold column, hot column.
    Tools().PlaceVertical(*lblColdStartCaption, *f.txtTminErr, 10);
    Tools().PlaceVertical(*f.txtTminErr, *f.txtSTTemperatureMin, 10);
    Tools().PlaceVertical(*f.txtSTTemperatureMin, *txtColdStartText, 10);
    Tools().PlaceVertical(*lblHotStartCaption, *f.txtSTTemperatureMax, 10);
    Tools().PlaceVertical(*f.txtSTTemperatureMax, *f.txtTmaxErr, 10);
    Tools().PlaceVertical(*f.txtTmaxErr, *txtHotStartText, 10);

    // Each row title on its row.
    lblStartWithText->Move(lblStartTemp->Left(), txtHotStartText->Top());
    f.lblSTTemperatureMin->Move(f.lblSTTemperatureMax->Left(), f.txtSTTemperatureMin->Top());
    f.lblSTTemperatureMax->setTop(f.txtSTTemperatureMax->Top());

    f.txtSTTemperatureMax->setForeColor(RGB(0, 0, 255));
    f.txtSTTemperatureMin->setForeColor(RGB(255, 0, 0));
    txtColdStartText->setVisible(true);
    txtHotStartText->setVisible(true);
    fraStartTemp->setWidth(std::max(0.0, f.fraStartConditions->Width() - fraStartVolt1->Width() - 450));
}

// ---- Partner start frame ----------------------------------------------------------------------

void clsFormCtrl1::Arrange_StartConfig_Page_Valdrin() {
    frmConfig& f = *form_;
    constexpr float g = 82;
    for (Control* c : std::initializer_list<Control*>{&f.lblStartVoltage.get(), &f.txtStartVoltage.get(),
                                                      &f.txtChargingDelay.get(), &f.shpSysInfo(2)})
        c->setContainer(fraBATStarting);
    f.txtSTTemperatureMax->setContainer(fraVDNACStartCondition);
    f.txtTmaxErr->setContainer(fraACStarting);
    txtHotStartText->setContainer(fraVDNACStartCondition);

    lblStartWithText->setWidth(1800);
    lblVDNChargingTime->setWidth(1600);
    f.lblStartVoltage->setWidth(1600);

    // Battery frame.
    f.lblStartVoltage->Move(150, 600);
    Tools().PlaceHorizontal(*f.lblStartVoltage, *f.txtStartVoltage, 10);
    Tools().PlaceVertical(*f.lblStartVoltage, *lblVDNChargingTime, g);
    Tools().PlaceVertical(*f.txtStartVoltage, *f.txtChargingDelay, 50);
    Tools().PlaceHorizontal(*f.txtChargingDelay, *lblVDNChargingStatus, g);
    Tools().PlaceHorizontal(*lblVDNChargingStatus, f.shpSysInfo(2), g);

    // Temperature frame: the start condition.
    chkVDNCoolingStart->Move(150, 300);
    Tools().PlaceVertical(*chkVDNCoolingStart, *fraVDNACStartCondition, 10);
    lblVDNStartCaption->Move(150, 150);
    Tools().PlaceHorizontal(*lblVDNStartCaption, *lblVDNStartT, 150);
    Tools().PlaceHorizontal(*lblVDNStartT, *f.txtSTTemperatureMax, 10);

    Tools().PlaceVertical(*lblVDNStartT, *lblVDNHotStartText, g);
    Tools().PlaceHorizontal(*lblVDNHotStartText, *txtHotStartText, 10);
    txtHotStartText->setLeft(f.txtSTTemperatureMax->Left());
    // The condition frame is sized before the stop side is placed beside it: placed beside the
    // frame's earlier width, the stop captions would lie under the frame on the first build.
    Tools().Set_ObjectSize(*fraVDNACStartCondition, *txtHotStartText, *txtHotStartText, 150, 100);

    // The stop side; the stop temperature box takes the place of the hidden error-limit box.
    Tools().PlaceHorizontal(*fraVDNACStartCondition, *lblVDNStopCaption, 150);
    lblVDNStopCaption->setTop(fraVDNACStartCondition->Top() + 150);
    Tools().PlaceHorizontal(*lblVDNStopCaption, *lblVDNHystT, 150);
    Tools().PlaceHorizontal(*lblVDNHystT, *f.txtTmaxErr, 20);
    f.txtTmaxErr->setVisible(false);
    Tools().Set_Equal_Two_Objects(*f.txtTmaxErr, *txtVDNStopTin);

    fraACStarting->setHeight(bottom(*fraVDNACStartCondition) + 150);
    Tools().PlaceVertical(*lblVDNStopCaption, *lblVDNCoolingStatus, g);
    Tools().PlaceHorizontal(*lblVDNCoolingStatus, *shpVDNCoolingStatus, g);

    fraBATStarting->setHeight(fraACStarting->Height());
    fraACStarting->Move(150, 300);
    Tools().PlaceHorizontal(*fraACStarting, *fraBATStarting, 150);
    Tools().Set_ObjectSize(*fraVDNStartConfig, *fraBATStarting, *fraBATStarting, 150, 150);
    Activate_VDN_Cooling_Start_Inputs();
}
