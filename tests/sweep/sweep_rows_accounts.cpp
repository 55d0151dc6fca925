// The password dialog's partner panel, reached from the configuration window's tools menu in
// every edition: the partner check, the password change and the installation date frame.
#include "sweep/sweep_rows.h"

#include "config_window/clsFormCtrl1.h"

#include <gtest/gtest.h>

namespace sweep {

namespace {

void type_password(const QString& box, int index, const QString& text) {
    type_into(control<forms::TextBox>("frmPassword", box, index), text);
}

}  // namespace

void account_window_rows(Table& t) {
    for (int i : {1, 2}) {
        t.add("frmPassword", "cmdOK", i).hidden("the server login panels open from the Internet menu, with a server named");
        t.add("frmPassword", "cmdCancel", i).hidden("the server login panels open from the Internet menu, with a server named");
    }
    for (const char* c : {"cmdOK", "cmdCancel"})
        t.add("frmPassword", c, 0).on(NO_RF).hidden("the access code panel opens from the RF display");
    t.add("frmConfig", "mnuPartnerAccess")
        .does("the partner panel of the password dialog with its mode choice")
        .shows("frmPassword")
        .holds([] {
            return control("frmPassword", "fraPWD", 3).Visible() && control("frmPassword", "fraVDNSelectMode").Visible();
        });
    t.add("frmPassword", "cmdChangePWD")
        .does("opens the change-password frame")
        .holds([] { return control("frmPassword", "fraChangePWD").Visible(); });
    t.add("frmPassword", "cmdVDNPWDOK")
        .does("a wrong current password: message 105")
        .first([](Program&) {
            type_password("txtVDNPassword", 0, "wrong");
            type_password("txtVDNPassword", 1, "abc");
            type_password("txtVDNPassword", 2, "abc");
        })
        .message(105);
    t.add("frmPassword", "cmdVDNPWDQuit")
        .does("leaves the change: the dialog is hidden")
        .hides_window("frmPassword");
    t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
    t.add("frmPassword", "cmdCancel", 3).does("cancel closes the dialog").hides_window("frmPassword");
    t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
    t.add("frmPassword", "cmdOK", 3)
        .does("a wrong partner password: message 106, the dialog stays")
        .first([](Program&) { type_password("txtPassword", 3, "nope"); })
        .message(106)
        .holds([] { return form_shown("frmPassword"); });
    t.add("frmPassword", "cmdOK", 3)
        .does("the partner password: the dialog closes on the standard screen (the RF edition's wireless tab runs its status loop inside)")
        .keeps_running()
        .first([](Program&) { type_password("txtPassword", 3, "quintel"); })
        .hides_window("frmPassword")
        .holds([] { return Program_State.Priority_Mode == vb::False && cfg().tabConfig->Visible(); });
    t.add("frmConfig", "mnuPartnerAccess").does("the partner panel again").shows("frmPassword");
    t.add("frmPassword", "cmdGetDate", 0)
        .does("in the installation date mode, reads the module's date")
        .first([](Program&) { click(control("frmPassword", "optMode", 2)); })
        .sends({"INDA?"})
        .holds([] { return !control("frmPassword", "lblInstallDate").Caption().isEmpty(); });
    t.add("frmPassword", "cmdGetDate", 1)
        .does("stores today's date in the module")
        .sends({"^INDA\\d"});
    t.add("frmPassword", "cmdGetDate", 2).does("quits the dialog").hides_window("frmPassword");

    // The server windows open from the Internet menu only when the settings name a server; the
    // sweep's set-up names none (the server tests drive them against a real FTP server).
    for (const char* c : {"cmdFTPConnect", "cmdFTPDisconnect", "cmdSetFolder", "cmdGetLocalFile", "mnuFTPQuit"})
        t.add("frmFTP", c).never_shown("no server named: the Internet menu is disabled");
    for (const char* c : {"cmdGet", "mnulFileAction", "mnuFolderAction"})
        t.add("frmFTP", c, Every).never_shown("no server named: the Internet menu is disabled");
    for (const char* c : {"cmdRun", "cmdQuit"})
        t.add("frmFTPFiles", c).never_shown("no server named: the Internet menu is disabled");
}

}  // namespace sweep
