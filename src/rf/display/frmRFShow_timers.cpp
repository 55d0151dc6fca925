// The RF display's timers: the scan watchdog (a connection, or the scan started again), the
// visualisation clock and monitor, and the look at the system's serial devices every second
// (the USB adapter plugged in or pulled out).
#include "rf/display/frmRFShow.h"

#include "link/clsSetupComm.h"
#include "platform/serial/port_map.h"
#include "rf/display/frmRFShow_state.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "link/line_owner.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "link/line_hand_over.h"
#include "shell/modErrorLog.h"
#include "shell/modKestrelOn_commands.h"

#include <QFileInfo>

using namespace forms;
using namespace rfshow_state;

void frmRFShow::tmrMonitoring_Timer() {
    modKestrelOn::Log_To_Interface(QStringLiteral("Monitoring WKScan"));
    if (RF_Watchdog_Enabled == vb::False) {
        tmrMonitoring->setEnabled(false);
        return;
    }
    if (!connected()) {
        // A link the user closed stays closed: reopened here, the user's next connect command
        // would close it again.
        if (link_closed_by_user_) return;
        SetupComm().Auto_Connection();
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Ouverture de la communication USB"));
        // The screens take the line the connection brings.
        line_hand_over::Hand_Over();
        return;
    }
    link_closed_by_user_ = false;
    // The scan starts again only where the line is the RF activity's (a page showing its live
    // readings keeps it; the hand-over starts the scan once the page is left).
    (void)line_hand_over::Hand_Over(line_hand_over::Scan_Start::Now);
}

void frmRFShow::tmrSimulationClock_Timer() { modRFProcess::Visualisation_Clock_Tick(); }

void frmRFShow::tmrVehMonitor_Timer() { modRFProcess::Vehicle_Monitor_Tick(); }

// ---- Serial devices ----------------------------------------------------------------------------

QSet<QString> frmRFShow::Present_Serial_Devices() {
    QSet<QString> present;
    const QStringList ports = kserial::port_paths();
    for (int i = 0; i < ports.size(); ++i)
        if (!ports[i].isEmpty() && QFileInfo::exists(ports[i])) present.insert(QStringLiteral("COM") + QString::number(i + 1));
    // The adapter the link uses, pulled out, is gone even when a device plugged in since took
    // its name: the name's arrival is the new device's.
    if (Link_Device_Gone()) present.remove(SetupComm().Current_Port_Name().toUpper());
    return present;
}

void frmRFShow::Poll_Serial_Devices() {
    const QSet<QString> now = Present_Serial_Devices();
    if (!devices_seen_) {
        known_devices_ = now;
        devices_seen_ = true;
        return;
    }
    const QSet<QString> gone = known_devices_ - now;
    const QSet<QString> came = now - known_devices_;
    known_devices_ = now;
    // A removal is not handled while a reading's idle files are written: it stays known, so a
    // later look finds it gone again once they are (else the link would stay open on no device).
    if (files_updating() && connected()) known_devices_ += gone;
    else
        for (const QString& d : gone) SysInfo1_DeviceRemoveComplete(d);
    for (const QString& d : came) SysInfo1_DeviceArrival(d);
}

void frmRFShow::SysInfo1_DeviceArrival(const QString& device_name) {
    if (!rf_edition()) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival"));
        return;
    }
    const bool ok = vb::Trap([&] {
        if (!SetupComm().Is_Current_Port(device_name)) return;
        if (visualisation()) {
            modRFProcess::Stop_Visualisation_Timers();
            return;
        }
        // Connected already (the device only came back): the connect command would disconnect.
        if (connected()) return;
        modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival: Auto reconnection"));
        mnuRFShow_Click(1);
    });
    if (!ok) modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceArrival"));
}

void frmRFShow::SysInfo1_DeviceRemoveComplete(const QString& device_name) {
    if (!rf_edition()) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceRemoveComplete"));
        return;
    }
    if (files_updating() || !connected()) return;
    if (!SetupComm().Release_Port_If_Current(device_name)) return;
    vb::Trap([] { modErrorLog::Raise_USB_Cable_Error(1, QStringLiteral("SysInfo1_DeviceRemoveComplete")); },
             [] { modErrorLog::Write_Scan_History_Log(QStringLiteral("SysInfo1_DeviceRemoveComplete")); });
    if (RF_Watchdog_Enabled == vb::False) show_message(92);
}
