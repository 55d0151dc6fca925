/*
 * Builds the vehicle management window and forwards its grid, editor and menu events to
 * VehAdmin(), which does the work. The seven cost figures are reached by one field number, 0 to 6,
 * shared by Cost_Box and Design_Cost_Text. Activation opens the application, sets captions and
 * units and turns off the editor's context menu. Closing saves the prices, releases VehAdmin(),
 * gives the menu back and lets the paused scan go on, in that order; when the whole program is
 * closing, these steps are skipped.
 */
#include "idle_data/frmVehAdmin.h"

#include "config/program_records.h"
#include "idle_data/clsVehAdmin.h"
#include "idle_data/fleet_port.h"
#include "idle_data/vehadmin_texts.h"
#include "platform/runtime/vb.h"
#include "platform/globals.h"
#include "texts/clsLanguageProcess.h"

#include <algorithm>

using namespace forms;

frmVehAdmin& frmVehAdmin_() { return forms::instance<frmVehAdmin>(); }

frmVehAdmin::frmVehAdmin() : Form(QStringLiteral("frmVehAdmin")) {}

namespace {

// Design texts of the seven cost boxes (both emission boxes show "2.39" until data are shown).
const char* const Design_Costs[7] = {"1.3", "1.3", "2.08", "31.0", "50.0", "2.39", "2.39"};

// A label and its box, side by side on one row of a cost frame.
void cost_row(Label& label, TextBox& box, double box_left, double top, double box_width, const char* caption,
              const char* text) {
    label.setCaption(QString::fromUtf8(caption));
    // The label ends 30 twips before its box: with box_left 1416 it is 1266 wide and runs from 120
    // to 1386.
    label.Move(120, top + 30, box_left - 150, 225);
    box.Move(box_left, top, box_width, 285);
    box.setAlignment(1);
    box.setText(QString::fromLatin1(text));
}

// The wake-up scan that the RF display paused while this window is open goes on.
void resume_wakeup_scan() { Fleet().Resume_Wakeup_Scan(); }

}  // namespace

QString frmVehAdmin::Design_Cost_Text(int field) {
    // A field out of range takes the nearest text: -1 gives that of field 0, "1.3", and 9 that of
    // field 6, "2.39".
    return QString::fromLatin1(Design_Costs[std::clamp(field, 0, 6)]);
}

// The order must stay that of Design_Costs: two fuel prices, consumption, least and greatest wear,
// then gas and diesel emission. Any other number gives the diesel emission box.
TextBox& frmVehAdmin::Cost_Box(int field) {
    switch (field) {
    case 0: return txtFuelPrice(0);
    case 1: return txtFuelPrice(1);
    case 2: return *txtConsomm;
    case 3: return txtUsure(0);
    case 4: return txtUsure(1);
    case 5: return txtGazEmission(0);
    default: return txtGazEmission(1);
    }
}

void frmVehAdmin::Form_Design() {
    setCaption(QStringLiteral("Vehicle management"));
    // Laid out to its grid and cost frames (clsVehAdmin sizes it): a fixed window, which
    // maximising or resizing would only leave empty or cut.
    setBorderStyle(1);
    setMaxButton(false);
    setWidth(10095);
    setHeight(9615);

    // Returns the item it captions, so that each line below can create, caption and bind in one
    // statement.
    auto item = [](MenuItem& m, const char* caption) -> MenuItem& {
        m.setCaption(QString::fromUtf8(caption));
        return m;
    };
    item(mnuQuit.create(), "Quitter").Click = [this] { Unload(); };
    item(mnuUpdatList.create(), "Mise à jour").Click = [] { VehAdmin().Update_Fuel_Price_List_File(); };
    // Hidden, which keeps its three items off the menu bar; their handlers are bound all the same.
    item(mnuEdit.create(), "Edit").setVisible(false);
    item(mnuCopyCell.create(mnuEdit), "Copy").Click = [] { VehAdmin().Copy_Cell_Contenu(); };
    item(mnuPasteCell.create(mnuEdit), "Paste").Click = [] { VehAdmin().Paste_Cell_Contenu(); };
    item(mnuDeleteCell.create(mnuEdit), "Delete").Click = [] { VehAdmin().Delete_Cell_Contenu(); };

    // The grid and its cell editor (laid out by clsVehAdmin).
    fraVehList.create().setBorderStyle(0);
    Grid& grid = msgVehList.create(fraVehList);
    grid.setFrozenHeading(true);
    grid.Click = [] { VehAdmin().Process_Selected_Cell(); };
    grid.DblClick = [] { VehAdmin().Edit_Consumption_Cell(); };
    grid.MouseDown = [](int button, int, float x, float y) { VehAdmin().Enabling_Cell_Position(button, x, y); };
    grid.MouseMove = [](int, int, float x, float y) { VehAdmin().Show_Column_Title(x, y); };
    // The editor lies in the same frame as the grid, so both are placed in the same coordinates.
    // It starts hidden.
    TextBox& editor = txtInput.create(fraVehList);
    editor.Move(0, 0, 948, 252);
    editor.setBorderStyle(0);
    editor.setVisible(false);
    editor.KeyDown = [this](int& key, int shift) { txtInput_KeyDown(key, shift); };
    editor.KeyPress = [this](int& ascii) { txtInput_KeyPress(ascii); };

    // The cost figures.
    fraStatistics.create().Move(0, 0, 2724, 4596);
    auto cost_frame = [this](Ctl<Frame>& frame, double top, double height, const char* caption) {
        Frame& f = frame.create(fraStatistics);
        // 2430 wide rather than 2292: the longest captions ("Consomm.-carburant (gal/h)",
        // "Émission carburant (kgs/h)") need it; the frame holding them keeps its width.
        f.Move(204, top, 2430, height);
        f.setCaption(QString::fromUtf8(caption));
        f.setFontBold(true);
    };
    // The frames stack down the panel: this one ends at 228 + 948 = 1176, before the next at 1272,
    // and the last ends at 3192 + 1140 = 4332, inside the panel's 4596.
    cost_frame(fraFuelPrice, 228, 948, "Prix de fuel");
    cost_row(lblFuelPrice.create(0, fraFuelPrice), txtFuelPrice.create(0, fraFuelPrice), 1416, 180, 756,
             "Gaz ($/Unit)", Design_Costs[0]);
    cost_row(lblFuelPrice.create(1, fraFuelPrice), txtFuelPrice.create(1, fraFuelPrice), 1404, 576, 768,
             "Diesel ($/Unit)", Design_Costs[1]);
    cost_frame(fraConsomm, 1272, 696, "Comsommation  ( L/H )");
    txtConsomm.create(fraConsomm).Move(528, 276, 852, 285);
    txtConsomm->setAlignment(1);
    txtConsomm->setText(QString::fromLatin1(Design_Costs[2]));
    cost_frame(fraIdleUsure, 2088, 948, "Usure sur 1 heure ralenti");
    cost_row(lblUsure.create(0, fraIdleUsure), txtUsure.create(0, fraIdleUsure), 1320, 252, 852, "Min (kms)",
             Design_Costs[3]);
    cost_row(lblUsure.create(1, fraIdleUsure), txtUsure.create(1, fraIdleUsure), 1320, 552, 852, "Max (kms)",
             Design_Costs[4]);
    cost_frame(fraGasEmission, 3192, 1140, "Émission (kgs/h)");
    cost_row(lblEmisFuelType.create(0, fraGasEmission), txtGazEmission.create(0, fraGasEmission), 1200, 324, 972,
             "Gas", Design_Costs[5]);
    cost_row(lblEmisFuelType.create(1, fraGasEmission), txtGazEmission.create(1, fraGasEmission), 1200, 720, 972,
             "Diesel", Design_Costs[6]);
}

// Modeless, so the call returns while the window stays open.
void frmVehAdmin::Show_Vehicle_Management(forms::Form* owner) { Show(vbModeless, owner); }

// Runs at every activation, not just the first; the hook at the end does nothing when it is
// already in place.
void frmVehAdmin::Form_Activate() {
    clsVehAdmin& admin = VehAdmin();
    admin.Open_Application();
    const int language = LanguageProcess().LanguageID;
    vehadmin_texts::Update_Vehicle_Management_Captions(*this, language);
    vehadmin_texts::Update_Vehicle_Management_Unit_Captions(*this, language, Program_Settings.Unit_System);
    modAPIFunctions::Hook_Context_Menu(*txtInput);
}

void frmVehAdmin::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
    if (Program_State.Closing != vb::False) return;
    // Saving comes before the release, since it is VehAdmin() that holds the prices' save routine.
    VehAdmin().Save_Price_List_File();
    Release_VehAdmin();
    // Clears the hook flag too; if it stayed set, the next opening would return early from
    // Hook_Context_Menu and leave its editor's menu on.
    modAPIFunctions::Unhook_Context_Menu(*txtInput);
    resume_wakeup_scan();
}

void frmVehAdmin::Form_MouseDown(int Button, int Shift, float X, float Y) {
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    VehAdmin().Reset_Application();
}

void frmVehAdmin::txtInput_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    // Only Return is acted on here; other keys pass through unchanged.
    if (KeyCode == vbKeyReturn) VehAdmin().Cell_Editor_Enter();
}

void frmVehAdmin::txtInput_KeyPress(int& KeyAscii) {
    // ";" separates the fields of the file: it cannot be part of a consumption.
    if (KeyAscii == ';') KeyAscii = 0;
}

// ---- The cell editor's context menu --------------------------------------------------------------

namespace modAPIFunctions {

namespace {
// One flag for the whole program, not one per editor: while it is set, hooking another text box
// does nothing.
bool g_hooked = false;
// The reset only clears the flag; it does not turn an editor's menu back on.
const GlobalReset reset_hook([] { g_hooked = false; });
}  // namespace

void Hook_Context_Menu(forms::TextBox& editor) {
    if (g_hooked) return;
    g_hooked = true;
    editor.setContextMenuEnabled(false);
}

// Acts only after a hook, so a second call leaves the menu as it stands.
void Unhook_Context_Menu(forms::TextBox& editor) {
    if (!g_hooked) return;
    g_hooked = false;
    editor.setContextMenuEnabled(true);
}

bool Context_Menu_Hooked() { return g_hooked; }

}  // namespace modAPIFunctions
