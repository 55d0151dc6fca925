// The RF panel's state: the controls, the colours of the activity buttons and the small helpers
// the panel's view shows the engine's state with. The panel's build, layouts and removal
// (rf_panel.cpp) sit above this file.
#include "config_window/rf_panel.h"

#include "link/modKestrelOn_status.h"
#include "platform/forms/controls.h"
#include "platform/globals.h"
#include "rf/engine/rf_display_port.h"
#include "texts/clsLanguageProcess.h"

namespace RFPanel {

namespace {

// Plain pointers with no ownership: nothing here deletes a control, and Remove_Form_Control nulls
// those that have gone.
Panel_Controls g_controls;
long g_normal_button_color = forms::vbButtonFace;

// Forgets the pointers without removing the controls from their form.
const GlobalReset reset_panel_controls([] {
    g_controls = Panel_Controls{};
    g_normal_button_color = forms::vbButtonFace;
});

}  // namespace

Panel_Controls& Controls() { return g_controls; }

long Normal_Button_Color() { return g_normal_button_color; }
void Set_Normal_Button_Color(long color) { g_normal_button_color = color; }
long Active_Button_Color() { return forms::RGB(0, 0, 255); }

void Set_Caption(forms::Control* c, const QString& text) {
    if (!c) return;
    // A text box shows its Text and has no caption of its own, so the type decides which property
    // is written; Caption_Of makes the same choice when reading.
    if (dynamic_cast<forms::TextBox*>(c)) c->setText(text);
    else c->setCaption(text);
}

QString Caption_Of(forms::Control* c) {
    if (!c) return {};
    if (dynamic_cast<forms::TextBox*>(c)) return c->Text();
    return c->Caption();
}

void Set_Panel_Repeater_Lamp(int element, int state) {
    if (element < 0 || element >= Max_Repeater_Lamps) return;
    // The cast gives null for a lamp not yet made as well as for another control type, so both are
    // passed over.
    if (auto* s = dynamic_cast<forms::Shape*>(g_controls.shpPANStatus[static_cast<size_t>(element)]))
        modKestrelOn::Set_Status_Lamp(*s, state);
}

void Set_Repeater_Lamp(int element, int state) {
    // No upper limit here: an element beyond the panel's lamps is ignored by the panel but still
    // passed to the RF display.
    if (element < 0) return;
    Set_Panel_Repeater_Lamp(element, state);
    RF_Display().Show_Repeater_State(element, state);
}

long Repeater_Lamp_Color(int element) {
    if (element < 0 || element >= Max_Repeater_Lamps) return -1;
    auto* s = dynamic_cast<forms::Shape*>(g_controls.shpPANStatus[static_cast<size_t>(element)]);
    // -1 cannot be mistaken for an RGB colour, which is not negative.
    return s ? s->FillColor() : -1;
}

QString RF_Caption(const char* name) {
    struct Pair {
        const char* key;
        const char* fr;
        const char* en;
    };
    static const Pair texts[] = {
        {"RFDoScan", "Activer temps ralenti", "Do IDLE scan"},
        {"RFStopScan", "Déactiver temps ralenti", "Stop IDLE scan"},
        {"RFDoWakeupScan", "Activer", "Do scan"},
        {"RFStopWakeupScan", "Déactiver", "Stop scan"},
        {"RFGetSignal", "Activer", "Activate"},
        {"RFStopGetSignal", "Désactiver", "Disable"},
    };
    // Language 1 is French; any other value gives English.
    const bool french = LanguageProcess().LanguageID == 1;
    for (const Pair& p : texts)
        if (qstrcmp(p.key, name) == 0) return QString::fromUtf8(french ? p.fr : p.en);
    // An unknown key gives an empty text, which would blank the button captioned with it.
    return {};
}

}  // namespace RFPanel
