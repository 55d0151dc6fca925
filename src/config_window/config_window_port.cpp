// The configuration window's ports: what the lower folders ask of the window itself
// (config/config_window_port.h), the transfers' progress (link/transfer_progress_port.h), the
// status poll's view (link/module_status_view_port.h) and where message boxes go
// (shell/message_box_placement_port.h), done on frmConfig and its controllers.
#include "config/config_window_port.h"
#include "config/program_records.h"
#include "config_window/clsCollectProcess.h"
#include "config_window/clsFormCtrl1.h"
#include "config_window/config_window_ports.h"
#include "config_window/frmConfig.h"
#include "config_window/modFormCtrl1.h"
#include "config_window/module_status_controls.h"
#include "config_window/readings_view.h"
#include "link/modKestrelOn_status.h"
#include "link/module_status_view_port.h"
#include "link/port_setup_view_port.h"
#include "link/transfer_progress_port.h"
#include "platform/forms/comctl.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/runtime/vb.h"
#include "platform/singleton.h"
#include "config_window/rf_panel.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/message_box_placement_port.h"
#include "shell/modKestrelOn_commands.h"

namespace {

// The window a transfer reports to; nullptr once the program is closing (its exit may have run
// inside a reply wait of the transfer, which then goes on without a window: touching one would
// load it again).
frmConfig* transfer_window() {
    if (Program_State.Closing != vb::False) return nullptr;
    return &frmConfig_();
}

void set_panel(forms::StatusBar& bar, int panel, const QString& text) {
    if (panel <= bar.PanelCount()) bar.Panels(panel).setText(text);
}

class Config_Window_Services final : public Config_Window_Port {
public:
    // ---- The window ----
    void Show() override { frmConfig_().Show(); }

    void Hide_If_Loaded() override {
        if (frmConfig_().is_loaded()) frmConfig_().Hide();
    }

    // ---- Readings and captions ----
    std::optional<QString> Reading_Caption(Reading reading, int index) override {
        frmConfig& f = frmConfig_();
        switch (reading) {
            case Reading::Voltage: return f.lblVoltage(index).Caption();
            case Reading::Engine_Speed: return f.lblRPMReading->Caption();
            case Reading::Temperature: return f.lblTemperature(index).Caption();
            case Reading::Analog_Input:
                if (forms::Control* label = f.find_control(QStringLiteral("lblVAINP"), index)) return label->Caption();
                return std::nullopt;
            case Reading::Install_Date: return f.lblInstallDate->Caption();
            case Reading::Idle_Pulses: return f.lblIdlPulses->Caption();
        }
        return std::nullopt;
    }

    void Show_Installation_Date(const Install_Date_Time& date) override {
        frmConfig* w = transfer_window();
        if (!w) return;
        w->lblInstallDate->setCaption(date.Install_Date);
        w->lblInstallTime->setCaption(date.Install_Time);
    }

    QString Status_Panel_Text(int panel) override {
        forms::StatusBar& bar = frmConfig_().staKrx;
        return panel <= bar.PanelCount() ? bar.Panels(panel).Text() : QString();
    }

    // ---- The resistor value check box ----
    bool Resistor_Value_Shown() override {
        frmConfig* w = transfer_window();
        return w && w->chkShowResValue->Value() == 1;
    }

    void Set_Resistor_Value_Shown(bool shown) override { frmConfig_().chkShowResValue->setValue(shown ? 1 : 0); }

    // ---- Menus and commands ----
    void Enable_Module_Commands(bool enabled) override {
        modFormCtrl1::Enable_Module_Commands(vb::B(enabled));
        // The readings pause while the commands are disabled for one.
        readings_view::Show(enabled);
    }

    void Set_Create_Folder_Menu_Visible(bool visible) override {
        if (frmConfig_().is_loaded() && frmConfig_().mnuCreateFdr.exists())
            frmConfig_().mnuCreateFdr->setVisible(visible);
    }
};

class Transfer_Progress_Services final : public Transfer_Progress_Port {
public:
    void Begin(const QString& name, int steps) override {
        frmConfig* w = transfer_window();
        if (!w) return;
        frmConfig& f = *w;
        f.fraDownUpload->setCaption(QStringLiteral("Téléchargement: ") + name);
        // Value and minimum first: the bar refuses a maximum below its current value.
        f.prgLoadParam->setValue(0);
        f.prgLoadParam->setMin(0);
        f.prgLoadParam->setMax(steps);
        f.prgLoadParam->setVisible(true);
        // The progress frame takes the version frame's place while it is shown.
        f.fraVersion->setVisible(false);
        f.fraDownUpload->setVisible(true);
    }

    void Step() override {
        frmConfig* w = transfer_window();
        if (!w) return;
        frmConfig& f = *w;
        if (f.prgLoadParam->Value() < f.prgLoadParam->Max()) f.prgLoadParam->setValue(f.prgLoadParam->Value() + 1);
    }

    void End() override {
        frmConfig* w = transfer_window();
        if (!w) return;
        frmConfig& f = *w;
        f.prgLoadParam->setVisible(false);
        f.fraDownUpload->setVisible(false);
        // The version frame back in its place: a box that tells how the transfer ended (a
        // disconnection's, a failure's) shows over the whole window.
        f.fraVersion->setVisible(true);
    }
};

// The status poll's view: each lamp and reading shown on the control the window's table gives
// it (module_status_controls).
class Module_Status_View_Services final : public Module_Status_View_Port {
public:
    void Show_Module_Status(const Module_Status_View& view) override {
        frmConfig& w = frmConfig_();
        if (!w.is_loaded()) return;
        for (const Module_Status_View::Reading& r : view.readings)
            if (forms::Control* ctl = module_status_controls::Reading_Control(w, r.reading, r.element)) ctl->setCaption(r.text);
        for (const Module_Status_View::Lamp& l : view.lamps) {
            forms::Shape* shape = module_status_controls::Lamp_Control(w, l.lamp, l.element);
            if (!shape) continue;
            if (l.is_error)
                modKestrelOn::Set_Error_Lamp(*shape, l.value);
            else
                modKestrelOn::Set_Status_Lamp(*shape, l.value);
        }
        if (view.panel4) set_panel(w.staKrx, 4, *view.panel4);
        if (view.panel5) set_panel(w.staKrx, 5, *view.panel5);
        if (view.sys_error && w.lblSysError.exists()) w.lblSysError->setCaption(*view.sys_error);
    }

    void Show_Readings_Running(bool running) override {
        if (running) readings_view::Show();
        else readings_view::Readings_Ended();
    }
};

class Message_Box_Placement_Services final : public Message_Box_Placement_Port {
public:
    bool Tab_Strip_Screen_Rect(QRect& rect_px) override {
        // A hidden window is no box's owner: the box goes on the window the user has in front.
        return forms::instance_exists<frmConfig>() && frmConfig_().is_loaded() && frmConfig_().Visible() &&
               frmConfig_().Tab_Strip_Screen_Rect(rect_px);
    }

    bool Active_Window_Stands_In() override {
        forms::Form* active = forms::active_form();
        return forms::instance_exists<frmConfig>() && frmConfig_().is_loaded() && !frmConfig_().Visible() && active &&
               active != &frmConfig_() && active->Owner() == &frmConfig_() && active->window()->isVisible();
    }
};

}  // namespace

namespace config_window_ports {

Config_Window_Port& Window_Port() {
    static Config_Window_Services port;
    return port;
}

Transfer_Progress_Port& Progress_Port() {
    static Transfer_Progress_Services port;
    return port;
}

Module_Status_View_Port& Status_View_Port() {
    static Module_Status_View_Services port;
    return port;
}

Message_Box_Placement_Port& Placement_Port() {
    static Message_Box_Placement_Services port;
    return port;
}

void Register() {
    Register_Config_Window_Port(Window_Port());
    Register_Transfer_Progress_Port(Progress_Port());
    Register_Module_Status_View_Port(Status_View_Port());
    Register_Port_Setup_View_Port(Setup_View_Port());
    Register_RF_Panel_View_Port(RF_Panel_View());
    Register_Message_Box_Placement_Port(Placement_Port());
    RFPanel::Set_Host_Form([]() -> forms::Form& { return frmConfig_(); });
}

}  // namespace config_window_ports
