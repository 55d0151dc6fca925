#include "rf/engine/clsRFControlsSetup_panel.h"

#include "link/modKestrelOn_status.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "rf/engine/clsRFControlsSetup.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/rf_display_port.h"
#include "config/rf_globals.h"
#include "shell/clsTools.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace RFPanel {

namespace {

// The controls themselves (Controls()), the button colour and the wake-up scan's flag are kept
// by clsRFControlsSetup_panel_controls.cpp, below the engine.
forms::Form& (*g_host)() = nullptr;  // wiring, set once at start-up: not reset with the globals
bool g_built = false;
std::array<float, 6> g_full_layout_sizes{};

const GlobalReset reset_panel([] {
    g_built = false;
    g_full_layout_sizes = {};
});

using forms::Control;

forms::Form& host() {
    if (!g_host) throw std::logic_error("the RF panel's host window was not given at start-up");
    return g_host();
}

// Adds one control through the configuration window's run-time factory. A failed add (a name
// already in use) leaves the variable as it was.
Control* add(Control*& var, const char* type_name, const QString& name, Control* container) {
    if (Control* c = host().Add_Form_Control(QString::fromLatin1(type_name), name, container)) var = c;
    return var;
}
Control* add(Control*& var, const char* type_name, const char* name, Control* container) {
    return add(var, type_name, QString::fromLatin1(name), container);
}

void size(Control* c, double w, double h) {
    if (!c) return;
    c->setWidth(w);
    c->setHeight(h);
}
void at(Control* c, double left, double top) {
    if (!c) return;
    c->setLeft(left);
    c->setTop(top);
}
void right_of(Control* a, Control* b, double gap) {
    if (a && b) Tools().PlaceHorizontal(*a, *b, static_cast<float>(gap));
}
void below(Control* a, Control* b, double gap) {
    if (a && b) Tools().PlaceVertical(*a, *b, static_cast<float>(gap));
}
double right_edge(Control* c) { return c ? c->Left() + c->Width() : 0; }
double bottom(Control* c) { return c ? c->Top() + c->Height() : 0; }

void caption(Control* c, const QString& text) {
    if (c) c->setCaption(text);
}
void caption(Control* c, const char* text) { caption(c, QString::fromUtf8(text)); }
// A frame heading: bold, not italic, then the caption.
void heading(Control* c, const char* text) {
    if (!c) return;
    c->setFontBold(true);
    c->setFontItalic(false);
    c->setCaption(QString::fromUtf8(text));
}
void show(Control* c) {
    if (c) c->setVisible(true);
}
// Labels of the counts: fixed single border, flat, centred, button face.
void count_label(Control* c) {
    if (!c) return;
    c->setVisible(true);
    c->setBorderStyle(1);
    c->setAppearance(0);
    c->setAlignment(2);
    c->setBackColor(forms::vbButtonFace);
}
// The two key titles: disabled, no border, flat, left-aligned, button face.
void key_label(Control* c) {
    if (!c) return;
    c->setVisible(true);
    c->setEnabled(false);
    c->setBorderStyle(0);
    c->setAppearance(0);
    c->setAlignment(0);
    c->setBackColor(forms::vbButtonFace);
}
// A bordered value label: fixed single border, flat.
void value_label(Control* c) {
    if (!c) return;
    c->setVisible(true);
    c->setBorderStyle(1);
    c->setAppearance(0);
}

void trace(const QString& text) { modErrorLog::Write_Scan_History_Log(text); }

// The rows of the scan times and the signal percentage, sized for their texts ("Durée de
// balayage", "00", "(MM:SS)", "00.0 %") in the window's font; the frames keep their sizes.
constexpr double Time_Box_Width = 330, Time_Box_Height = 252;
constexpr double Time_Title_Width = 1900, Time_Hint_Width = 750;
constexpr double Signal_Label_Width = 650;
// A bordered value label high enough for its digits wherever its edges fall on the pixels.
constexpr double Bordered_Value_Height = 240;

void Create_RF_Controls() {
    Panel_Controls& c = Controls();
    Control* none = nullptr;

    // 1-2: the panel and the vehicle lists' frame.
    add(c.fraRFAnalyze, "VB.Frame", "fraRFAnalyze", none);
    heading(c.fraRFAnalyze, "Analyse du réseau");
    add(c.fraListScan, "VB.Frame", "fraListScan", c.fraRFAnalyze);
    heading(c.fraListScan, "Liste des véhicules");
    at(c.fraListScan, 150, 250);
    show(c.fraListScan);

    // 3-5: the scan buttons and the reactivation box.
    add(c.chkReactivateScan, "VB.Checkbox", "chkReactivateScan", c.fraListScan);
    caption(c.chkReactivateScan, "Barrer");
    size(c.chkReactivateScan, 800, 220);
    if (c.chkReactivateScan) {
        c.chkReactivateScan->setVisible(true);
        c.chkReactivateScan->setEnabled(true);
        c.chkReactivateScan->setValue(0);
    }
    add(c.cmdWakeupScan, "VB.CommandButton", "cmdWakeupScan", c.fraListScan);
    if (c.cmdWakeupScan) Set_Normal_Button_Color(c.cmdWakeupScan->BackColor());
    size(c.cmdWakeupScan, 1000, 252);
    at(c.cmdWakeupScan, 150, 250);
    show(c.cmdWakeupScan);
    add(c.cmdStopCheckRF, "VB.CommandButton", "cmdStopCheckRF", c.fraListScan);
    size(c.cmdStopCheckRF, 600, 252);
    right_of(c.cmdWakeupScan, c.cmdStopCheckRF, 50);
    show(c.cmdStopCheckRF);
    right_of(c.cmdStopCheckRF, c.chkReactivateScan, 150);

    // 6-13: the two lists, their counts and key titles.
    add(c.lstVehicles, "VB.ListBox", "lstVehicles", c.fraListScan);
    size(c.lstVehicles, 1400, 1580);
    below(c.cmdWakeupScan, c.lstVehicles, 80);
    show(c.lstVehicles);
    add(c.lstSleepVehicles, "VB.ListBox", "lstSleepVehicles", c.fraListScan);
    size(c.lstSleepVehicles, 1400, 1580);
    right_of(c.lstVehicles, c.lstSleepVehicles, 50);
    show(c.lstSleepVehicles);
    if (c.fraListScan) c.fraListScan->setWidth(right_edge(c.lstSleepVehicles) + 250);
    struct Count {
        Control** var;
        const char* name;
        Control** under;
    };
    for (const Count& k : {Count{&c.lblListCount, "lblListCount", &c.lstVehicles},
                           Count{&c.lblListCount2, "lblListCount2", &c.lstSleepVehicles},
                           Count{&c.lblListCountTot, "lblListCountTot", &c.lblListCount},
                           Count{&c.lblListCount2Tot, "lblListCount2Tot", &c.lblListCount2}}) {
        add(*k.var, "VB.Label", k.name, c.fraListScan);
        caption(*k.var, "0");
        size(*k.var, 500, 220);
        below(*k.under, *k.var, 50);
        count_label(*k.var);
    }
    add(c.lblVehKey, "VB.Label", "lblVehKey", c.fraListScan);
    caption(c.lblVehKey, "[Clé]");
    size(c.lblVehKey, 600, 220);
    right_of(c.lblListCount, c.lblVehKey, 50);
    key_label(c.lblVehKey);
    add(c.lblVehKeyless, "VB.Label", "lblVehKeyless", c.fraListScan);
    caption(c.lblVehKeyless, "[Sans Clé]");
    size(c.lblVehKeyless, 800, 220);
    right_of(c.lblListCount2, c.lblVehKeyless, 50);
    key_label(c.lblVehKeyless);

    // 14-17: the remote vehicle link.
    add(c.fraRFStatus, "VB.Frame", "fraRFStatus", c.fraRFAnalyze);
    heading(c.fraRFStatus, "État de la connection");
    right_of(c.fraListScan, c.fraRFStatus, 150);
    show(c.fraRFStatus);
    add(c.cmdConnectRF, "VB.CommandButton", "cmdConnectRF", c.fraRFStatus);
    caption(c.cmdConnectRF, "Connecter");
    size(c.cmdConnectRF, 1500, 252);
    at(c.cmdConnectRF, 150, 250);
    if (c.cmdConnectRF) {
        c.cmdConnectRF->setVisible(true);
        c.cmdConnectRF->setEnabled(true);
    }
    add(c.lblRFConnectVeh, "VB.Label", "lblRFConnectVeh", c.fraRFStatus);
    caption(c.lblRFConnectVeh, "");
    size(c.lblRFConnectVeh, 1500, 220);
    below(c.cmdConnectRF, c.lblRFConnectVeh, 100);
    value_label(c.lblRFConnectVeh);
    add(c.lblRFConnected, "VB.Label", "lblRFConnected", c.fraRFStatus);
    caption(c.lblRFConnected, "");
    size(c.lblRFConnected, 1500, 220);
    below(c.lblRFConnectVeh, c.lblRFConnected, 100);
    value_label(c.lblRFConnected);
    if (c.fraRFStatus) {
        c.fraRFStatus->setWidth(right_edge(c.cmdConnectRF) + 200);
        c.fraRFStatus->setHeight(bottom(c.lblRFConnected) + 200);
    }

    // 18-21: the idle counters read over the air.
    add(c.fraRFIdleTimes1, "VB.Frame", "fraRFIdleTimes1", c.fraRFAnalyze);
    heading(c.fraRFIdleTimes1, "Temps ralenti");
    if (c.fraRFIdleTimes1) c.fraRFIdleTimes1->setLeft(150);
    show(c.fraRFIdleTimes1);
    add(c.cmdDoScan, "VB.CommandButton", "cmdDoScan", c.fraRFIdleTimes1);
    size(c.cmdDoScan, 2200, 252);
    at(c.cmdDoScan, 150, 250);
    show(c.cmdDoScan);
    for (int i = 0; i < 6; ++i) {
        Control*& name = c.lblRFIdleName[static_cast<size_t>(i)];
        add(name, "VB.Label", QStringLiteral("lblRFIdleName%1").arg(i), c.fraRFIdleTimes1);
        size(name, 1068, 220);
        if (name) {
            name->setVisible(true);
            name->setBorderStyle(0);
        }
        Control*& value = c.lblRFIdleTimes[static_cast<size_t>(i)];
        add(value, "VB.Label", QStringLiteral("lblRFIdleTimes%1").arg(i), c.fraRFIdleTimes1);
        size(value, 1068, 220);
        value_label(value);
        if (value) value->setAlignment(2);
    }
    below(c.cmdDoScan, c.lblRFIdleName[5], 150);
    below(c.lblRFIdleName[5], c.lblRFIdleTimes[5], 10);
    for (int i = 0; i < 5; ++i) {
        const size_t before = i == 0 ? 5 : static_cast<size_t>(i - 1);
        right_of(c.lblRFIdleName[before], c.lblRFIdleName[static_cast<size_t>(i)], 200);
        right_of(c.lblRFIdleTimes[before], c.lblRFIdleTimes[static_cast<size_t>(i)], 200);
    }
    if (c.fraRFIdleTimes1) c.fraRFIdleTimes1->setHeight(bottom(c.lblRFIdleTimes[4]) + 150);

    // 22-26, 29: the scan period and the key duration, as MM:SS.
    add(c.fraRFParams1, "VB.Frame", "fraRFParams1", c.fraRFAnalyze);
    heading(c.fraRFParams1, "Paramètres de balayage");
    below(c.fraRFStatus, c.fraRFParams1, 100);
    show(c.fraRFParams1);
    add(c.lblRFScanPeriod, "VB.Label", "lblRFScanPeriod", c.fraRFParams1);
    caption(c.lblRFScanPeriod, "Périod de balayage");
    size(c.lblRFScanPeriod, Time_Title_Width, 220);
    at(c.lblRFScanPeriod, 150, 250);
    if (c.lblRFScanPeriod) {
        c.lblRFScanPeriod->setVisible(true);
        c.lblRFScanPeriod->setAppearance(1);
    }
    add(c.txtRFScanPeriod[0], "VB.TextBox", "txtRFScanPeriod0", c.fraRFParams1);
    add(c.txtRFScanPeriod[1], "VB.TextBox", "txtRFScanPeriod1", c.fraRFParams1);
    add(c.lbl2Points[0], "VB.Label", "lbl2Points0", c.fraRFParams1);
    add(c.lbl2Points[1], "VB.Label", "lbl2Points1", c.fraRFParams1);
    add(c.txt0KeyDuration[0], "VB.TextBox", "txt0KeyDuration0", c.fraRFParams1);
    add(c.txt0KeyDuration[1], "VB.TextBox", "txt0KeyDuration1", c.fraRFParams1);
    add(c.lblTimeHint[0], "VB.Label", "lblTimeHint0", c.fraRFParams1);
    add(c.lblTimeHint[1], "VB.Label", "lblTimeHint1", c.fraRFParams1);
    c.txtRFScanPeriod0 = c.txtRFScanPeriod[0];
    c.txtRFScanPeriod1 = c.txtRFScanPeriod[1];
    c.txt0KeyDuration0 = c.txt0KeyDuration[0];
    c.txt0KeyDuration1 = c.txt0KeyDuration[1];
    const char* box_texts[4] = {"00", "01", "10", "00"};  // period s, period min, key s, key min
    Control* boxes[4] = {c.txtRFScanPeriod[0], c.txtRFScanPeriod[1], c.txt0KeyDuration[0], c.txt0KeyDuration[1]};
    for (int i = 0; i < 4; ++i) {
        Control* box = boxes[i];
        if (!box) continue;
        box->setText(QString::fromLatin1(box_texts[i]));
        // Wide and high enough to show two digits whole in the window's font.
        size(box, Time_Box_Width, Time_Box_Height);
        box->setVisible(true);
        box->setEnabled(true);
        box->setFontBold(false);
        box->setAlignment(2);
        box->setAppearance(0);
    }
    for (int row = 0; row < 2; ++row) {
        Control* points = c.lbl2Points[static_cast<size_t>(row)];
        Control* hint = c.lblTimeHint[static_cast<size_t>(row)];
        caption(points, ":");
        size(points, 100, 220);
        caption(hint, "(MM:SS)");
        size(hint, Time_Hint_Width, 220);
        for (Control* l : {points, hint}) {
            if (!l) continue;
            l->setVisible(true);
            l->setEnabled(false);
            l->setFontBold(false);
            l->setBorderStyle(0);
            l->setAppearance(1);
            l->setAlignment(2);
        }
    }
    auto place_row = [&](Control* title, Control* minutes, Control* points, Control* seconds, Control* hint) {
        right_of(title, minutes, 100);
        right_of(minutes, points, 5);
        right_of(points, seconds, 5);
        right_of(seconds, hint, 50);
    };
    place_row(c.lblRFScanPeriod, c.txtRFScanPeriod[1], c.lbl2Points[0], c.txtRFScanPeriod[0], c.lblTimeHint[0]);
    add(c.lbl0KeyDuration, "VB.Label", "lbl0KeyDuration", c.fraRFParams1);
    caption(c.lbl0KeyDuration, "Durée");
    size(c.lbl0KeyDuration, Time_Title_Width, 220);
    below(c.lblRFScanPeriod, c.lbl0KeyDuration, 120);
    if (c.lbl0KeyDuration) {
        c.lbl0KeyDuration->setVisible(true);
        c.lbl0KeyDuration->setBorderStyle(0);
        c.lbl0KeyDuration->setAppearance(1);
    }
    place_row(c.lbl0KeyDuration, c.txt0KeyDuration[1], c.lbl2Points[1], c.txt0KeyDuration[0], c.lblTimeHint[1]);
    if (c.fraRFParams1) c.fraRFParams1->setHeight(bottom(c.lblTimeHint[1]) + 200);

    // 27-28: the idle files' saving.
    add(c.cmdRFSaveFile, "VB.CommandButton", "cmdRFSaveFile", c.fraRFAnalyze);
    caption(c.cmdRFSaveFile, "Save");
    size(c.cmdRFSaveFile, 2400, 252);
    below(c.fraRFParams1, c.cmdRFSaveFile, 100);
    show(c.cmdRFSaveFile);
    add(c.cmdSpecificSave, "VB.CommandButton", "cmdSpecificSave", c.fraRFAnalyze);
    caption(c.cmdSpecificSave, "Selective Save");
    if (c.cmdSpecificSave) c.cmdSpecificSave->setHeight(252);
    right_of(c.cmdRFSaveFile, c.cmdSpecificSave, 150);
    show(c.cmdSpecificSave);

    add(c.lblElapsed, "VB.Label", "lblElapsed", c.fraRFParams1);
    caption(c.lblElapsed, "");
    size(c.lblElapsed, 480, 220);
    right_of(c.lblTimeHint[0], c.lblElapsed, 50);
    value_label(c.lblElapsed);
    if (c.lblElapsed) {
        c.lblElapsed->setEnabled(false);
        c.lblElapsed->setAlignment(2);
    }

    // 30-38: the diagnostics of the master PAN and its repeaters.
    add(c.fraRFDiagnostic, "VB.Frame", "fraRFDiagnostic", none);
    heading(c.fraRFDiagnostic, "Diagnostiques");
    if (c.fraRFDiagnostic) c.fraRFDiagnostic->setForeColor(forms::QBColor(9));
    add(c.fraPAN_PC, "VB.Frame", "fraPAN_PC", c.fraRFDiagnostic);
    heading(c.fraPAN_PC, "PAN-Ordinateur");
    size(c.fraPAN_PC, 5000, 600);
    at(c.fraPAN_PC, 150, 250);
    show(c.fraPAN_PC);
    add(c.lblPANNo, "VB.Label", "lblPANNo", c.fraPAN_PC);
    caption(c.lblPANNo, "ID");
    size(c.lblPANNo, 180, 220);
    at(c.lblPANNo, 150, 250);
    if (c.lblPANNo) {
        c.lblPANNo->setVisible(true);
        c.lblPANNo->setBorderStyle(0);
        c.lblPANNo->setAppearance(1);
    }
    add(c.lblNumPANs, "VB.Label", "lblNumPANs", c.fraPAN_PC);
    caption(c.lblNumPANs, "");
    size(c.lblNumPANs, 800, Bordered_Value_Height);
    right_of(c.lblPANNo, c.lblNumPANs, 300);
    value_label(c.lblNumPANs);
    add(c.chkRFPAN, "VB.Checkbox", "chkRFPAN", c.fraPAN_PC);
    caption(c.chkRFPAN, "PAN");
    size(c.chkRFPAN, 700, 220);
    right_of(c.lblNumPANs, c.chkRFPAN, 300);
    add(c.chkRFMasterPAN, "VB.Checkbox", "chkRFMasterPAN", c.fraPAN_PC);
    caption(c.chkRFMasterPAN, "PAN-Master");
    size(c.chkRFMasterPAN, 1200, 220);
    right_of(c.chkRFPAN, c.chkRFMasterPAN, 300);
    for (Control* k : {c.chkRFPAN, c.chkRFMasterPAN}) {
        if (!k) continue;
        k->setVisible(true);
        k->setEnabled(false);
        k->setAlignment(1);  // the box right of its caption
    }
    add(c.cmdDiagnostic, "VB.CommandButton", "cmdDiagnostic", c.fraRFDiagnostic);
    caption(c.cmdDiagnostic, "Vérifier");
    size(c.cmdDiagnostic, 1200, 252);
    right_of(c.fraPAN_PC, c.cmdDiagnostic, 300);
    if (c.cmdDiagnostic) c.cmdDiagnostic->setTop(c.cmdDiagnostic->Top() + 200);
    show(c.cmdDiagnostic);
    add(c.fraSlavePANs, "VB.Frame", "fraSlavePANs", c.fraRFDiagnostic);
    heading(c.fraSlavePANs, "PAN-Répétiteur");
    if (c.fraSlavePANs && c.fraPAN_PC) size(c.fraSlavePANs, 5000, c.fraPAN_PC->Height());
    below(c.fraPAN_PC, c.fraSlavePANs, 100);
    show(c.fraSlavePANs);
    Control*& first_label = c.lblSlavePAN[0];
    add(first_label, "VB.Label", "lblSlavePAN0", c.fraSlavePANs);
    caption(first_label, QStringLiteral("PAN ") + vb::Str(1));
    size(first_label, 600, 220);
    at(first_label, 150, 250);
    if (first_label) {
        first_label->setBorderStyle(0);
        first_label->setAppearance(1);
    }
    Control*& first_lamp = c.shpPANStatus[0];
    add(first_lamp, "VB.Shape", "shpPANStatus", c.fraSlavePANs);
    right_of(first_label, first_lamp, 60);
    if (auto* s = dynamic_cast<forms::Shape*>(first_lamp)) modKestrelOn::Set_Status_Lamp(*s, 0);

    // 39-40: the signal strength of one device.
    add(c.fraRFSignal, "VB.Frame", "fraRFSignal", c.fraRFAnalyze);
    heading(c.fraRFSignal, "Intensité");
    right_of(c.fraRFStatus, c.fraRFSignal, 150);
    show(c.fraRFSignal);
    add(c.cmdGetSignal, "VB.CommandButton", "cmdGetSignal", c.fraRFSignal);
    add(c.cboSignalDevice, "VB.Combobox", "cboSignalDevice", c.fraRFSignal);
    add(c.prgSignal, "MSComctlLib.ProgCtrl.2", "prgSignal", c.fraRFSignal);
    add(c.lblSignal, "VB.Label", "lblSignal", c.fraRFSignal);
    caption(c.cmdGetSignal, "Activer");
    size(c.cmdGetSignal, 1600, 252);
    at(c.cmdGetSignal, 150, 250);
    show(c.cmdGetSignal);
    if (c.cboSignalDevice && c.cmdGetSignal) {
        c.cboSignalDevice->setWidth(c.cmdGetSignal->Width());
        c.cboSignalDevice->setVisible(true);
        c.cboSignalDevice->setEnabled(true);
        c.cboSignalDevice->setFontBold(false);
        c.cboSignalDevice->setBackColor(forms::vbWindowBackground);
    }
    below(c.cmdGetSignal, c.cboSignalDevice, 100);
    if (auto* bar = dynamic_cast<forms::ProgressBar*>(c.prgSignal)) {
        // The bar gives up what the percentage needs, so the frame keeps its width.
        bar->setWidth(1600 - (Signal_Label_Width - 500));
        if (c.cmdGetSignal) bar->setHeight(c.cmdGetSignal->Height());
        bar->setScrolling(1);
        bar->setValue(0);
        bar->setMin(0);
        bar->setMax(255);
        bar->setVisible(true);
    }
    below(c.cboSignalDevice, c.prgSignal, 100);
    caption(c.lblSignal, "00.0 %");
    size(c.lblSignal, Signal_Label_Width, Bordered_Value_Height);
    right_of(c.prgSignal, c.lblSignal, 50);
    count_label(c.lblSignal);
    if (c.fraRFSignal) c.fraRFSignal->setWidth(right_edge(c.lblSignal) + 200);

    // Final sizes and places, which depend on controls added later.
    if (c.fraListScan && c.fraRFStatus) c.fraListScan->setHeight(bottom(c.cmdRFSaveFile) - c.fraRFStatus->Top());
    if (c.fraRFIdleTimes1) c.fraRFIdleTimes1->setTop(bottom(c.fraListScan) + 150);
    if (c.fraSlavePANs && c.fraPAN_PC) c.fraSlavePANs->setHeight(c.fraPAN_PC->Height());
    if (c.fraRFDiagnostic) c.fraRFDiagnostic->setHeight(bottom(c.fraSlavePANs) + 150);
    if (c.fraRFSignal && c.fraRFStatus) c.fraRFSignal->setHeight(c.fraRFStatus->Height());
    if (c.fraRFIdleTimes1) c.fraRFIdleTimes1->setWidth(right_edge(c.fraRFSignal) - 150);
    if (c.fraRFAnalyze) {
        c.fraRFAnalyze->setWidth(right_edge(c.fraRFSignal) + 150);
        c.fraRFAnalyze->setHeight(bottom(c.fraRFIdleTimes1) + 150);
    }
    if (c.fraRFDiagnostic && c.fraRFAnalyze) c.fraRFDiagnostic->setWidth(c.fraRFAnalyze->Width());
    if (c.fraRFParams1 && c.fraRFStatus) c.fraRFParams1->setWidth(right_edge(c.fraRFSignal) - c.fraRFStatus->Left());
    if (c.cmdSpecificSave && c.fraRFParams1 && c.cmdRFSaveFile)
        c.cmdSpecificSave->setWidth(c.fraRFParams1->Width() - c.cmdRFSaveFile->Width() - 150);
    auto kept = [](Control* x, bool height) { return x ? static_cast<float>(height ? x->Height() : x->Width()) : 0.f; };
    g_full_layout_sizes = {kept(c.fraRFAnalyze, false), kept(c.fraRFAnalyze, true), kept(c.fraListScan, false),
                           kept(c.fraListScan, true),   kept(c.lstVehicles, false), kept(c.lstVehicles, true)};
    if (c.fraRFAnalyze) c.fraRFAnalyze->setForeColor(forms::QBColor(9));
}

}  // namespace

void Set_Host_Form(forms::Form& (*host_form)()) { g_host = host_form; }

const std::array<float, 6>& Full_Layout_Sizes() { return g_full_layout_sizes; }

void Init_Application() {
    if (g_built) return;  // built once per run
    g_built = true;
    // Keeps the RF display window (its repeater lamps go with the panel's).
    RF_Display().Make_Display();
    Create_RF_Controls();
    // Texts the settings file put into the scan time boxes before the boxes existed.
    clsRFControlsSetup& rf = RFControlsSetup();
    Panel_Controls& c = Controls();
    if (!rf.txtRFScanPeriod0.isEmpty()) Set_Caption(c.txtRFScanPeriod0, rf.txtRFScanPeriod0);
    if (!rf.txtRFScanPeriod1.isEmpty()) Set_Caption(c.txtRFScanPeriod1, rf.txtRFScanPeriod1);
    if (!rf.txt0KeyDuration0.isEmpty()) Set_Caption(c.txt0KeyDuration0, rf.txt0KeyDuration0);
    if (!rf.txt0KeyDuration1.isEmpty()) Set_Caption(c.txt0KeyDuration1, rf.txt0KeyDuration1);
    RF_Files_Updating = vb::False;
    rf.Reset_RF_State();
}

// ---- Repeater PAN labels and lamps ------------------------------------------------------------

namespace {

void Add_Label_Control(uint8_t n) {
    if (n < 1 || n >= Max_Repeater_Lamps) return;
    Control*& l = Controls().lblSlavePAN[n];
    if (!add(l, "VB.Label", QStringLiteral("lblSlavePAN") + QString::number(n), Controls().fraSlavePANs)) return;
    l->setVisible(true);
    l->setCaption(QStringLiteral("PAN ") + vb::Str(n + 1));
    l->setFontBold(false);
    l->setBorderStyle(0);
    l->setAppearance(1);
    l->setWidth(600);
    l->setHeight(200);
}

void trace_bad_count(int16_t n) {
    trace(QString::fromUtf8("Setup_Slave_PAN_Controls - Erreur en l'adresse du PAN-maître :") + QString::number(n));
}

}  // namespace

void Add_Shape_Control(uint8_t& ShpNo) {
    if (ShpNo < 1 || ShpNo >= Max_Repeater_Lamps) return;
    Control*& s = Controls().shpPANStatus[ShpNo];
    if (!add(s, "VB.Shape", QStringLiteral("shpPANStatus") + QString::number(ShpNo), Controls().fraSlavePANs)) return;
    s->setVisible(true);
    if (auto* shape = dynamic_cast<forms::Shape*>(s)) {
        shape->setShape(3);
        shape->setFillStyle(0);
        modKestrelOn::Set_Status_Lamp(*shape, 0);
    }
    s->setWidth(200);
    s->setHeight(200);
}

void Setup_Slave_PAN_Controls(int16_t& PAnNo) {
    Panel_Controls& c = Controls();
    if (PAnNo == 1) {
        if (c.lblSlavePAN[0]) c.lblSlavePAN[0]->setVisible(false);
        if (c.shpPANStatus[0]) c.shpPANStatus[0]->setVisible(false);
        trace_bad_count(PAnNo);
        return;
    }
    if (PAnNo < 2 || PAnNo > Max_PAN_Count) {
        trace_bad_count(PAnNo);
        return;
    }
    for (uint8_t n = 1; n <= PAnNo - 2; ++n) {
        Add_Label_Control(n);
        Add_Shape_Control(n);
    }
    for (size_t n = 1; n <= static_cast<size_t>(PAnNo - 2); ++n) {
        right_of(c.lblSlavePAN[n - 1], c.lblSlavePAN[n], 500);
        right_of(c.lblSlavePAN[n], c.shpPANStatus[n], 60);
    }
    show(c.lblSlavePAN[0]);
    show(c.shpPANStatus[0]);
    const int16_t pans = Module_RF_Block.RFAD.Vehicle_Number;
    if (c.chkRFMasterPAN) c.chkRFMasterPAN->setValue(Module_RF_Block.RFNP != 0 ? 1 : 0);
    if (c.chkRFPAN) c.chkRFPAN->setValue(pans > 0 ? 1 : 0);
    caption(c.lblNumPANs, QString::number(pans));
}

void Remove_Slave_PAN_Controls(int16_t& nPans) {
    Panel_Controls& c = Controls();
    if (nPans <= 0) return;
    if (nPans == 1) {
        if (c.lblSlavePAN[0]) c.lblSlavePAN[0]->setVisible(false);
        if (c.shpPANStatus[0]) c.shpPANStatus[0]->setVisible(false);
        return;
    }
    for (int n = 1; n <= nPans - 2 && n < Max_Repeater_Lamps; ++n) {
        // Controls already gone are passed over.
        vb::Trap([&] { Remove_Form_Control(QStringLiteral("lblSlavePAN") + QString::number(n)); });
        vb::Trap([&] { Remove_Form_Control(QStringLiteral("shpPANStatus") + QString::number(n)); });
    }
}

void Reset_PAN_Status_Display() {
    Panel_Controls& c = Controls();
    if (c.chkRFMasterPAN) c.chkRFMasterPAN->setValue(0);
    if (c.chkRFPAN) c.chkRFPAN->setValue(0);
    caption(c.lblNumPANs, QString());
    const int16_t pans = Module_RF_Block.RFAD.Vehicle_Number;
    if (Module_RF_Block.RFNP != 0 && pans >= 2)
        for (int e = 0; e <= pans - 2 && e < Max_Repeater_Lamps; ++e) Set_Repeater_Lamp(e, 0);
}

// ---- Layouts and removal ------------------------------------------------------------------------

void RF_Simple_Form() {
    Panel_Controls& c = Controls();
    for (Control* x : {c.fraRFParams1, c.fraRFIdleTimes1, c.fraRFStatus, c.fraRFDiagnostic, c.fraRFSignal, c.cmdStopCheckRF})
        if (x) x->setVisible(false);
    size(c.lstVehicles, 2 * g_full_layout_sizes[4], 2 * g_full_layout_sizes[5]);
    if (c.fraListScan) {
        c.fraListScan->setWidth(right_edge(c.lstVehicles) + 300);
        c.fraListScan->setHeight(bottom(c.lstVehicles) + 300);
    }
    if (c.fraRFAnalyze) {
        c.fraRFAnalyze->setWidth(right_edge(c.fraListScan) + 300);
        c.fraRFAnalyze->setHeight(bottom(c.fraListScan) + 300);
    }
}

void RF_Full_Form() {
    Panel_Controls& c = Controls();
    for (Control* x : {c.fraRFParams1, c.fraRFIdleTimes1, c.fraRFStatus, c.fraRFDiagnostic, c.cmdStopCheckRF, c.fraRFSignal})
        if (x) x->setVisible(true);
    const auto& k = g_full_layout_sizes;
    size(c.fraRFAnalyze, k[0], k[1]);
    size(c.fraListScan, k[2], k[3]);
    size(c.lstVehicles, k[4], k[5]);
    at(c.fraListScan, 200, 300);
    at(c.cmdWakeupScan, 250, 300);
    below(c.cmdWakeupScan, c.lstVehicles, 80);
}

void Remove_Form_Control(const QString& name) {
    forms::Form& f = host();
    f.Controls_Remove(name);
    // The controls inside a removed frame go with it: no variable of the panel keeps pointing
    // at a control that is gone.
    const std::vector<Control*> live = f.Controls();
    auto forget = [&live](Control*& var) {
        if (var && std::find(live.begin(), live.end(), var) == live.end()) var = nullptr;
    };
    Panel_Controls& c = Controls();
    for (Control** var : {&c.fraRFAnalyze, &c.fraRFStatus, &c.fraRFParams1, &c.fraRFIdleTimes1, &c.fraListScan,
                          &c.fraRFDiagnostic, &c.fraPAN_PC, &c.fraSlavePANs, &c.fraRFSignal, &c.lblRFScanPeriod,
                          &c.lbl0KeyDuration, &c.lblPANNo, &c.lblVehKey, &c.lblVehKeyless, &c.cmdConnectRF,
                          &c.cmdStopCheckRF, &c.cmdDoScan, &c.cmdWakeupScan, &c.lstVehicles, &c.lstSleepVehicles,
                          &c.cmdDiagnostic, &c.cmdGetSignal, &c.cboSignalDevice, &c.cmdRFSaveFile, &c.cmdSpecificSave,
                          &c.txtRFScanPeriod0, &c.txtRFScanPeriod1, &c.txt0KeyDuration0, &c.txt0KeyDuration1,
                          &c.lblListCount, &c.lblListCount2, &c.lblListCountTot, &c.lblListCount2Tot,
                          &c.lblRFConnectVeh, &c.lblRFConnected, &c.lblElapsed, &c.lblSignal, &c.prgSignal,
                          &c.chkReactivateScan, &c.chkRFMasterPAN, &c.chkRFPAN, &c.lblNumPANs})
        forget(*var);
    for (auto* arr : {&c.lbl2Points, &c.lblTimeHint, &c.txtRFScanPeriod, &c.txt0KeyDuration})
        for (Control*& var : *arr) forget(var);
    for (Control*& var : c.lblRFIdleTimes) forget(var);
    for (Control*& var : c.lblRFIdleName) forget(var);
    for (Control*& var : c.lblSlavePAN) forget(var);
    for (Control*& var : c.shpPANStatus) forget(var);
}

void Remove_RF_Application_Controls() {
    auto remove = [](const QString& name) { vb::Trap([&] { Remove_Form_Control(name); }); };
    for (const char* n : {"fraRFAnalyze", "cmdStopCheckRF", "lstVehicles", "lstSleepVehicles", "lblListCount",
                          "lblListCount2", "lblListCountTot", "lblListCount2Tot", "lblVehKey", "lblVehKeyless",
                          "fraRFStatus", "cmdConnectRF", "lblRFConnectVeh", "lblRFConnected", "fraRFIdleTimes1",
                          "cmdDoScan"})
        remove(QString::fromLatin1(n));
    for (int k = 0; k <= 5; ++k) {
        remove(QStringLiteral("lblRFIdleName%1").arg(k));
        remove(QStringLiteral("lblRFIdleTimes%1").arg(k));
    }
    for (const char* n : {"fraRFParams1", "lblRFScanPeriod", "txtRFScanPeriod0", "txtRFScanPeriod1", "lbl2Points0",
                          "lbl2Points1", "txt0KeyDuration0", "txt0KeyDuration1", "lblTimeHint0", "lblTimeHint1"})
        remove(QString::fromLatin1(n));
    Panel_Controls& c = Controls();
    c.txtRFScanPeriod0 = c.txtRFScanPeriod1 = c.txt0KeyDuration0 = c.txt0KeyDuration1 = nullptr;
    for (const char* n : {"lbl0KeyDuration", "cmdRFSaveFile", "cmdSpecificSave", "lblElapsed", "fraRFDiagnostic",
                          "fraPAN_PC", "lblPANNo", "lblNumPANs", "chkRFPAN", "chkRFMasterPAN", "cmdDiagnostic",
                          "fraSlavePANs", "lblSlavePAN0", "shpPANStatus", "fraRFSignal", "cmdGetSignal",
                          "cboSignalDevice", "prgSignal", "lblSignal"})
        remove(QString::fromLatin1(n));
}

bool RF_Activity_Status() { return RFControlsSetup().RF_Activity_Status(); }
void Stop_Current_RF_Activity() { RFControlsSetup().Stop_Current_RF_Activity(); }
void Delete_RF_Idle_Temp_File() { RFControlsSetup().Delete_RF_Idle_Temp_File(); }
QString RF_Idle_Temp_File_Path() { return clsRFControlsSetup::RF_Idle_Temp_File_Path(); }
int16_t Activating_RF_Wakeup_Scan() { return RFControlsSetup().Activating_RF_Wakeup_Scan(); }
void Do_RF_Communication(bool on) { RFControlsSetup().Do_RF_Communication(on); }

}  // namespace RFPanel
