// The port set-up's view on the configuration window (link/port_setup_view_port.h): its COM
// port list mnuSetCom, the port settings menu, the module commands that need the link, the
// connect menu and the link panels 1 to 3 of staKrx. The set-up may speak while the window is
// unloaded or unloading: only the port list loads it, every other entry shows on the controls
// that exist.
#include "config_window/config_window_ports.h"
#include "config_window/frmConfig.h"
#include "config_window/readings_view.h"
#include "link/port_setup_controls.h"
#include "link/port_setup_view_port.h"
#include "platform/forms/forms.h"

#include <initializer_list>

namespace {

using port_setup_controls::Present;

// The window while its instance exists (never creates it).
frmConfig* window() { return forms::instance_exists<frmConfig>() ? &frmConfig_() : nullptr; }

forms::MenuItem* port_entry(int port) {
    frmConfig* w = window();
    return w ? w->mnuSetCom.find(port) : nullptr;
}

class Port_Setup_View_Services final : public Port_Setup_View_Port {
public:
    void Show_Port_List(int count) override {
        frmConfig& w = frmConfig_();
        w.Load();
        for (int i = 2; i <= count; ++i) {
            forms::MenuItem* entry = w.mnuSetCom.find(i);
            if (!entry) entry = &w.mnuSetCom.Load(i);
            port_setup_controls::Prepare_Port_Entry(*entry, i);
        }
    }
    void Show_Port_Usable(int port, bool usable) override {
        if (forms::MenuItem* entry = port_entry(port)) entry->setEnabled(usable);
    }
    void Show_Port_Ticked(int port, bool ticked) override {
        if (forms::MenuItem* entry = port_entry(port)) entry->setChecked(ticked);
    }
    std::optional<bool> Port_Ticked(int port) const override {
        const forms::MenuItem* entry = port_entry(port);
        if (!entry) return std::nullopt;
        return entry->Checked();
    }
    void Show_Link_Commands(bool connected) override {
        frmConfig* w = window();
        if (!w) return;
        if (forms::MenuItem* m = Present(w->mnuSettings)) m->setEnabled(!connected);
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 Present(w->mnuUpDownload), Present(w->mnuTools), Present(w->cmdDownload), Present(w->cmdUpload)})
            if (c) c->setEnabled(connected);
        // The reading panel follows the readings, which a link brought up has not started yet.
        if (w->is_loaded()) readings_view::Show();
    }
    void Show_Port_Status(const Port_Setup_Status& status) override {
        frmConfig* w = window();
        if (!w) return;
        forms::StatusBar* bar = Present(w->staKrx);
        port_setup_controls::Show_Link_Panel(bar, status.connected);
        port_setup_controls::Show_Port_Panels(bar, status);
    }
    void Show_Link_State(const Port_Setup_Status& status) override {
        frmConfig* w = window();
        if (!w) return;
        forms::StatusBar* bar = Present(w->staKrx);
        port_setup_controls::Show_Link_Panel(bar, status.connected);
        if (forms::MenuItem* m = Present(w->mnuConnect))
            m->setCaption(port_setup_controls::Connect_Caption(status.connected));
        // The idle times shown come from the module: nothing to show without it.
        if (!status.connected)
            if (forms::CheckBox* chk = Present(w->chkShowIdle)) chk->setValue(0);
        // "R.A.Z" follows the readings, which a link brought up has not started yet.
        if (w->is_loaded()) readings_view::Show();
        port_setup_controls::Show_Port_Panels(bar, status);
    }
};

}  // namespace

namespace config_window_ports {

Port_Setup_View_Port& Setup_View_Port() {
    static Port_Setup_View_Services port;
    return port;
}

}  // namespace config_window_ports
