#pragma once
// What a window's own controls show of the port set-up (link/port_setup_view_port.h), for the
// windows that implement its view: each gives its own controls.
#include "link/port_setup_view_port.h"
#include "platform/forms/form_access.h"

namespace forms {
class MenuItem;
class StatusBar;
}  // namespace forms

namespace port_setup_controls {

// The control while it exists now, else nullptr (never loads its window): the set-up may speak
// while its window is unloaded or unloading.
template <class T>
T* Present(const forms::Ctl<T>& control) {
    return control.exists() ? &control.get() : nullptr;
}

// An entry of the COM port list made for port n: "COM n", unticked, disabled, shown.
void Prepare_Port_Entry(forms::MenuItem& entry, int port);
// Panel 1 of a status bar: the link state in words (a panel the bar lacks is left out; nullptr:
// no bar).
void Show_Link_Panel(forms::StatusBar* bar, bool connected);
// Panels 2 and 3: the port and its settings (the same).
void Show_Port_Panels(forms::StatusBar* bar, const Port_Setup_Status& status);
// The link state in words for the status bar ("Connecté" / "Déconnecté").
QString Link_State_Text(bool connected);
// The connect command's caption: it disconnects while connected.
QString Connect_Caption(bool connected);

// The view over a window's COM port list (a menu array whose entry 1 is made at design), its
// port settings menu, its connect menu and the first three panels of its status bar, for a
// window where nothing else follows the link (the firmware window). It holds the window's
// controls, so it lives no longer than the window.
class Menus_View final : public Port_Setup_View_Port {
public:
    Menus_View(forms::Form& window, forms::CtlArray<forms::MenuItem>& ports,
               const forms::Ctl<forms::MenuItem>& settings, const forms::Ctl<forms::MenuItem>& connect,
               const forms::Ctl<forms::StatusBar>& status)
        : window_(window), ports_(ports), settings_(settings), connect_(connect), status_(status) {}

    void Show_Port_List(int count) override;
    void Show_Port_Usable(int port, bool usable) override;
    void Show_Port_Ticked(int port, bool ticked) override;
    std::optional<bool> Port_Ticked(int port) const override;
    void Show_Link_Commands(bool connected) override;
    void Show_Port_Status(const Port_Setup_Status& status) override;
    void Show_Link_State(const Port_Setup_Status& status) override;

private:
    forms::Form& window_;
    forms::CtlArray<forms::MenuItem>& ports_;
    const forms::Ctl<forms::MenuItem>& settings_;
    const forms::Ctl<forms::MenuItem>& connect_;
    const forms::Ctl<forms::StatusBar>& status_;
};

}  // namespace port_setup_controls
