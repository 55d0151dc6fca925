/*
 * Keeps one lamp and label pair per repeater in a strip of the RF display window. No control
 * pointers are stored: each call finds its controls again by name and index, so the window's own
 * control set is the only state. Setup first makes sure that the strip and element 0 exist, then
 * loads the higher elements from it. Removal unloads those and at most hides element 0, and
 * colouring passes over a lamp that is not there.
 */
#include "rf/display/frmRFShow_lamps.h"

#include "link/modKestrelOn_status.h"
#include "platform/forms/forms.h"
#include "rf/display/frmRFShow.h"
#include "shell/clsTools.h"
#include "shell/modErrorLog.h"

using namespace forms;

namespace RFShow_Lamps {

namespace {

const QString kStrip = QStringLiteral("picPanStatus");
const QString kLabel = QStringLiteral("lblPANStatus");
const QString kLamp = QStringLiteral("shpPanStatus");

Form& window() { return frmRFShow_(); }

// Null when the element does not exist or is of another control type, so callers test the result
// unless Ensure_Controls has run.
Label* label(int i) { return dynamic_cast<Label*>(window().find_control(kLabel, i)); }
Shape* lamp(int i) { return dynamic_cast<Shape*>(window().find_control(kLamp, i)); }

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
    // Lamp and label are looked up separately, so a pair with one half present gets only the
    // other.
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
    // Element 0 serves the first repeater, so n = 4 makes elements 1 and 2, captioned PAN2 and
    // PAN3, and n = 2 skips the loop. Existing elements are reused, and those above n - 2 are left
    // alone.
    for (int i = 1; i <= n - 2; ++i) {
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
    // The bounds match the setup loop, so n must be the count the lamps were made for: a smaller
    // one leaves the last elements loaded.
    for (int i = 1; i <= n - 2; ++i) {
        if (lamp(i)) f.Unload(kLamp, i);
        if (label(i)) f.Unload(kLabel, i);
    }
}

void Set_Repeater_Lamp(int element, int state) {
    // The instance is tested before window() is called, so a state change without a loaded window
    // does nothing.
    if (!instance_exists<frmRFShow>() || !window().is_loaded()) return;
    if (Shape* s = lamp(element)) modKestrelOn::Set_Status_Lamp(*s, state);
}

long Repeater_Lamp_Color(int element) {
    if (!instance_exists<frmRFShow>() || !window().is_loaded()) return -1;
    Shape* s = lamp(element);
    return s ? s->FillColor() : -1;
}

}  // namespace RFShow_Lamps
