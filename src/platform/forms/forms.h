#pragma once
// The forms layer: a VB-like toolkit over Qt Widgets. Every window of the program derives from
// forms::Form and places forms controls; no window places raw QWidgets by hand.
//
// Example: a window with a caption label, a text box, a check-box array, a button, a menu.
//
//     #include "platform/forms/forms.h"
//     using namespace forms;
//
//     class frmDemo : public Form {
//     public:
//         frmDemo() : Form("frmDemo") {}
//
//         FORM_CONTROL(Frame, fraMain);
//         FORM_CONTROL(Label, lblTitle);
//         FORM_CONTROL(TextBox, txtName);
//         FORM_CONTROL_ARRAY(CheckBox, chkOption);   // elements chkOption(0), chkOption(1)...
//         FORM_CONTROL(CommandButton, cmdClose);
//         FORM_CONTROL(MenuItem, mnuFile);
//         FORM_CONTROL(MenuItem, mnuQuit);
//
//     protected:
//         // The design: runs on every Load, before Form_Load. Sizes in twips.
//         void Form_Design() override {
//             setCaption("Demo");
//             Move(0, 0, 6000, 4000);                  // outer size, twips
//             mnuFile.create().setCaption("&File");
//             mnuQuit.create(mnuFile).setCaption("&Quit");
//             mnuQuit->Click = [this] { Unload(); };
//             fraMain.create().Move(120, 120, 5600, 2400);
//             fraMain->setCaption("Options");
//             lblTitle.create(fraMain).Move(120, 300, 2000, 220);   // inside the frame
//             txtName.create(fraMain).Move(2200, 300, 2000, 285);
//             txtName->Change = [this] { txtName_Change(); };
//             chkOption.create(0, fraMain).Move(120, 700, 2000, 220);
//             // Handlers taking Index serve the whole array (later elements copy them).
//             chkOption(0).Click = [this](int Index) { chkOption_Click(Index); };
//             cmdClose.create().Move(4600, 2700, 1200, 375);
//             cmdClose->setCaption("Close");
//             cmdClose->Click = [this] { Unload(); };
//         }
//         void Form_Load() override {
//             lblTitle->setCaption("Name");
//             for (int i = 1; i <= 3; ++i) {                 // a run-time array element:
//                 CheckBox& c = chkOption.Load(i);           // copy of element 0, hidden
//                 c.setTop(chkOption(i - 1).Top() + 300);    // exact twips, no drift
//                 c.setCaption(QString("Option %1").arg(i));
//                 c.setVisible(true);
//             }
//         }
//         void Form_QueryUnload(int& Cancel, int UnloadMode) override { ... }
//
//     private:
//         void txtName_Change() { ... }
//         void chkOption_Click(int Index) {
//             if (chkOption(Index).Value() == 1) MsgBox("Option " + QString::number(Index), vbInformation);
//         }
//     };
//
//     // The window's global instance (VB's default instance): created on first use, loaded
//     // hidden on the first reference to a control or property.
//     inline frmDemo& frmDemo_() { return forms::instance<frmDemo>(); }
//
//     frmDemo_().txtName->setText("abc");   // loads it hidden (Form_Load runs), raises Change
//     frmDemo_().Show(vbModeless, &frmConfig_());   // owned by the configuration window
//     frmDemo_().chkOption(2).setValue(1);  // raises chkOption_Click(2) at once
//
// Event binding, one scheme everywhere: each control event is a forms::Event member bound by
// assigning a callable, with or without the element Index as first argument (event.h). Form
// events are virtual Form_* methods. Handlers are plain methods: "pressing a button from code"
// is calling its handler.
//
// Tests replace MsgBox/InputBox/file dialogs with forms::ScriptedAnswerer (dialogs.h) and drive
// widgets offscreen with QTest through Control::widget().
//
// Decisions on points VB leaves open (see also each header):
//   - Form GotFocus: raised only on activation of a form none of whose controls can take the
//     focus (VB's rule), so never for a form full of enabled controls.
//   - Combo boxes are drop-down lists (style 2, not editable) unless setStyle(0); a user re-pick
//     of the entry already shown raises no Click (Click only when ListIndex changes).
//   - Right-button clicks never change a check box (neither toolkit does); they raise
//     MouseDown/MouseUp only.
//   - ProgressBar: Max <= Min or Value outside Min..Max raise error 380 and change nothing.
//   - Twips are exact: positions are kept as given; pixels = round(twips / 15) when applied.
//   - Outer window size = client + 120 twips wide, + 405 twips high, + 300 with a menu bar.
//   - A command button's BackColor is shown when Style is 1 (graphical), as VB; here Style can
//     be set at run time, so a window that wants a coloured "running" button sets Style 1.
//   - Scroll bars raise Change for the user's moves only (Scroll while dragging); a Value set
//     from code raises nothing, so it never re-lays a page.
//   - Aligned status bars and toolbars lie inside the client area: ScaleHeight includes them.
//   - Text boxes keep CR LF in Text(); menu items loaded into an array keep the Visible of the
//     array's lowest element (other loaded controls start hidden, as VB).
//   - A window that keeps a value beside a text box's text (the entry its Change check left,
//     which a KeyUp rule writes back) keeps it in a Box_Entries (box_entries.h): the value follows
//     every change of the text, also one the program made while the window's checks kept quiet,
//     so that the user's next key works on the text shown.
//   - File dialogs: OK makes the chosen folder current (as the system dialog) unless Flags has
//     cdlOFNNoChangeDir.
//   - Errors are vb::VbError with VB's numbers (340 missing element, 360 already loaded, 362
//     design-time control, 343 not an array, 380 invalid value, 438 no such property, 727 name
//     in use, 730 control not found, 32755 dialog cancelled).
#include "platform/forms/comctl.h"
#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/event.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/vbconst.h"
#include "platform/runtime/vb.h"  // errors of the forms layer are vb::VbError
