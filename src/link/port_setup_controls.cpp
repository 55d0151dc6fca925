/*
 * Writes the port set-up's state into menu entries and status bar panels. The free functions pick
 * texts from the language object and fill one control; Menus_View finds its controls and hands
 * them on, skipping absent ones. Ticking or enabling a port without an entry does nothing, so
 * Show_Port_List comes first.
 */
#include "link/port_setup_controls.h"

#include "platform/forms/forms.h"
#include "texts/clsLanguageProcess.h"

namespace port_setup_controls {

namespace {

void set_panel(forms::StatusBar& bar, int index, const QString& text) {
    // A bar with too few panels is left alone: with two, the text for panel 3 is dropped.
    if (index <= bar.PanelCount()) bar.Panels(index).setText(text);
}

}  // namespace

void Prepare_Port_Entry(forms::MenuItem& entry, int port) {
    entry.setCaption(COM_Port_Caption(port));
    // An entry loaded earlier loses its tick and is disabled too, so both states must be set again
    // afterwards.
    entry.setChecked(false);
    entry.setEnabled(false);
    entry.setVisible(true);
}

void Show_Link_Panel(forms::StatusBar* bar, bool connected) {
    if (bar) set_panel(*bar, 1, Link_State_Text(connected));
}

void Show_Port_Panels(forms::StatusBar* bar, const Port_Setup_Status& status) {
    if (!bar) return;
    set_panel(*bar, 2, COM_Port_Caption(status.port));
    set_panel(*bar, 3, status.settings);
}

QString Link_State_Text(bool connected) {
    const clsLanguageProcess& t = LanguageProcess();
    return connected ? t.ConnectString : t.DisconnectString;
}

QString Connect_Caption(bool connected) {
    const clsLanguageProcess& t = LanguageProcess();
    // The reverse of Link_State_Text: a connected link gets the disconnect caption.
    return connected ? t.DisconnectCaption : t.ConnectCaption;
}

}  // namespace port_setup_controls

namespace port_setup_controls {

void Menus_View::Show_Port_List(int count) {
    window_.Load();
    // Entry 1 is left untouched: a count of 3 prepares entries 2 and 3, a count of 1 none.
    for (int i = 2; i <= count; ++i) {
        forms::MenuItem* entry = ports_.find(i);
        if (!entry) entry = &ports_.Load(i);
        Prepare_Port_Entry(*entry, i);
    }
}

void Menus_View::Show_Port_Usable(int port, bool usable) {
    if (forms::MenuItem* entry = ports_.find(port)) entry->setEnabled(usable);
}

void Menus_View::Show_Port_Ticked(int port, bool ticked) {
    if (forms::MenuItem* entry = ports_.find(port)) entry->setChecked(ticked);
}

std::optional<bool> Menus_View::Port_Ticked(int port) const {
    const forms::MenuItem* entry = ports_.find(port);
    // Unset means no entry, as distinct from false for an unticked one.
    if (!entry) return std::nullopt;
    return entry->Checked();
}

void Menus_View::Show_Link_Commands(bool connected) {
    if (forms::MenuItem* m = Present(settings_)) m->setEnabled(!connected);
}

void Menus_View::Show_Port_Status(const Port_Setup_Status& status) {
    forms::StatusBar* bar = Present(status_);
    Show_Link_Panel(bar, status.connected);
    Show_Port_Panels(bar, status);
}

void Menus_View::Show_Link_State(const Port_Setup_Status& status) {
    forms::StatusBar* bar = Present(status_);
    Show_Link_Panel(bar, status.connected);
    if (forms::MenuItem* m = Present(connect_)) m->setCaption(Connect_Caption(status.connected));
    Show_Port_Panels(bar, status);
}

}  // namespace port_setup_controls
