/*
 * Builds, colours, places and removes the row of repeater lamps on the RF window, and places its
 * network folder box. Controls are looked up by name and element at each use and no pointer is
 * kept, so an element removed earlier is simply not found. Setup makes the elements for a PAN
 * count and Remove needs that same count. The placing routines read the status bars' panels, so
 * they must run again when those move.
 */
#include "rf/frmRFShow_lamps.h"

#include "link/modKestrelOn_status.h"
#include "platform/forms/forms.h"
#include "rf/frmRFShow.h"
#include "rf/rf_globals.h"
#include "shell/clsTools.h"
#include "shell/modErrorLog.h"

using namespace forms;

namespace RFShow_Lamps {

namespace {

const QString kStrip = QStringLiteral("picPanStatus");
const QString kLabel = QStringLiteral("lblPANStatus");
const QString kLamp = QStringLiteral("shpPanStatus");

Form& window() { return frmRFShow_(); }

Label* label(int i) { return dynamic_cast<Label*>(window().find_control(kLabel, i)); }
Shape* lamp(int i) { return dynamic_cast<Shape*>(window().find_control(kLamp, i)); }

// Null while the window is not loaded, which makes the placing routines do nothing then.
StatusBar* bar(int i) {
    Form& f = window();
    return f.is_loaded() ? dynamic_cast<StatusBar*>(f.find_control(QStringLiteral("staRFShow"), i)) : nullptr;
}

void grey_round_lamp(Shape& s) {
    s.setShape(3);      // circle
    s.setFillStyle(0);  // solid
    modKestrelOn::Set_Status_Lamp(s, 0);
}

void trace_bad_count(int16_t n) {
    modErrorLog::Write_Scan_History_Log(
        QString::fromUtf8("Setup_Slave_PAN_Controls_on_RFShow_Form- Erreur dans l'adresse du PAN-maître : ") + vb::Str(n));
}

}  // namespace

void Ensure_Controls() {
    Form& f = window();
    f.Load();
    Control* strip = f.find_control(kStrip);
    if (!strip) {
        PictureBox& p = f.add<PictureBox>(kStrip);
        p.setBorderStyle(0);
        p.Move(0, 0, 3600, 240);
        strip = &p;
    }
    if (!f.find_control(kLamp, 0)) {
        Shape& s = f.add<Shape>(kLamp, strip, 0);
        s.Move(40, 30, 180, 180);
        grey_round_lamp(s);
        s.setVisible(false);
    }
    if (!f.find_control(kLabel, 0)) {
        Label& l = f.add<Label>(kLabel, strip, 0);
        l.Move(270, 10, 500, 220);
        l.setBackStyle(0);
        l.setCaption(QStringLiteral("PAN1"));
        l.setVisible(false);
    }
}

void Setup_Slave_PAN_Controls_on_RFShow_Form(int16_t n) {
    // Refused before Ensure_Controls, so that a bad count does not load the window.
    if (n < 1 || n > Max_PAN_Count) {
        trace_bad_count(n);
        return;
    }
    Ensure_Controls();
    Form& f = window();
    if (n == 1) {
        label(0)->setVisible(false);
        lamp(0)->setVisible(false);
        trace_bad_count(n);
        return;
    }
    Tools().PlaceHorizontal(*lamp(0), *label(0), 50);
    // The count includes the master, so n PANs need elements 0 to n - 2. With n = 4 the loop makes
    // elements 1 and 2, PAN2 and PAN3, beside PAN1 at element 0; with n = 2 it does not run.
    for (int i = 1; i <= n - 2; ++i) {
        // Existing elements are reused and surplus ones left: going from 5 to 3 needs Remove with
        // 5 first, or elements 2 and 3 stay.
        Shape& s = lamp(i) ? *lamp(i) : static_cast<Shape&>(f.Load(kLamp, i));
        Label& l = label(i) ? *label(i) : static_cast<Label&>(f.Load(kLabel, i));
        Tools().PlaceHorizontal(*label(i - 1), s, 100);
        s.setTop(lamp(i - 1)->Top());
        Tools().PlaceHorizontal(s, l, 50);
        s.setVisible(true);
        l.setVisible(true);
        l.setCaption(QStringLiteral("PAN") + QString::number(i + 1));
        modKestrelOn::Set_Status_Lamp(s, 0);
    }
    lamp(0)->setVisible(true);
    label(0)->setCaption(QStringLiteral("PAN1"));
    label(0)->setVisible(true);
    modKestrelOn::Set_Status_Lamp(*lamp(0), 0);
}

void Remove_Slave_PAN_Controls(int16_t n) {
    if (n <= 0) return;
    Form& f = window();
    if (!f.is_loaded()) return;
    if (n == 1) {
        if (label(0)) label(0)->setVisible(false);
        if (lamp(0)) lamp(0)->setVisible(false);
        return;
    }
    for (int i = 1; i <= n - 2; ++i) {
        if (lamp(i)) f.Unload(kLamp, i);
        if (label(i)) f.Unload(kLabel, i);
    }
}

void Set_Repeater_Lamp(int element, int state) {
    // The instance is tested first because window() would create the form.
    if (!instance_exists<frmRFShow>() || !window().is_loaded()) return;
    if (Shape* s = lamp(element)) modKestrelOn::Set_Status_Lamp(*s, state);
}

void Place_Pans_Status_Frame() {
    StatusBar* heads = bar(0);
    StatusBar* values = bar(1);
    if (!heads || !values || heads->PanelCount() < 8) return;
    Ensure_Controls();
    Control* strip = window().find_control(kStrip);
    StatusBar::Panel& p6 = heads->Panels(6);
    StatusBar::Panel& p7 = heads->Panels(7);
    strip->setHeight(std::max(0.0, values->Height() - 50));
    // With panels 1000 wide set side by side from 0, panel 6 starts at 5000 and panel 7 at 6000:
    // 7000 less 4000 gives 3000, the width of three panels.
    strip->setWidth(std::max(0.0, (p7.Left() + p7.Width()) - (p6.Left() - p6.Width())));
    strip->setLeft(heads->Left() + heads->Panels(8).Left());
    strip->setTop(values->Top() + 20);
}

void Place_Network_Folder_Status_Frame() {
    if (Network_Folder.Valid == vb::False) return;
    const bool viewing = Network_Folder.Enabled != vb::False;
    StatusBar* b = bar(viewing ? 3 : 1);
    const int panel = viewing ? 6 : 11;
    Control* box = window().find_control(QStringLiteral("picNetFdrStat"));
    if (!b || !box || b->PanelCount() < panel) return;
    StatusBar::Panel& p = b->Panels(panel);
    // Keeps 50 free at the panel's right end: with the bar at 0, a panel at 9000 that is 2000 wide
    // and a box of 400, the box runs from 10550 to 10950.
    box->setLeft(b->Left() + p.Left() + p.Width() - box->Width() - 50);
    box->setTop(b->Top() + 40);
}

// Call it before placing the box: Place_Network_Folder_Status_Frame subtracts the box's width, so
// a later change of size would move its right edge.
void Size_Network_Folder_Box() {
    StatusBar* b = bar(3);
    Control* box = window().find_control(QStringLiteral("picNetFdrStat"));
    if (!b || !box) return;
    const double height = std::max(0.0, b->Height() - 70);
    box->setHeight(height);
    box->setWidth(b->PanelCount() >= 7 ? b->Panels(7).Width() : height);
}

}  // namespace RFShow_Lamps
