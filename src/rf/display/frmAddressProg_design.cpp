// The RF address window's design-time form: its controls as rows (platform/forms/design_table.h)
// and their handlers.
#include "rf/display/frmAddressProg.h"

#include "config/modRFSubs_address.h"
#include "platform/forms/design_table.h"

namespace {

using namespace forms::design;

// clang-format off
const Design_Control Rows_Address_Window[] = {
    // name              index kind      container            #   text                                    left   top  width height flags look
    // The frame heading in bright blue (colour 9 of the palette).
    {"fraADRProgramming",  -1, Frame,    nullptr,             -1, "Programmation d'adresse",               120,   60, 6860, 3240, 0, 0, forms::QBColor(9)},
    {"fraPANDevice",       -1, Frame,    "fraADRProgramming", -1, "Spécifications",                        120,  240, 1900,  960, 0},
    {"chkMasterPAN",       -1, CheckBox, "fraPANDevice",      -1, "Maître",                                150,  300, 1650,  240, 0},
    {"chkRFAmplified",     -1, CheckBox, "fraPANDevice",      -1, "+ Amplificateur",                       150,  620, 1650,  240, 0},
    {"fraPANID",           -1, Frame,    "fraADRProgramming", -1, "PAN ID",                               2140,  240, 4600,  960, 0},
    {"lblPANID",           -1, Label,    "fraPANID",          -1, "Idendificateur du réseau personnel",    150,  280, 4200,  220, 0},
    {"txtPANID",           -1, TextBox,  "fraPANID",          -1, "0",                                     150,  560, 1100,  285, 0, CENTRE},
    {"lblPANIDMAx",        -1, Label,    "fraPANID",          -1, "(65535 Max.)",                         1350,  590, 1300,  220, 0},
    {"fraAddress",         -1, Frame,    "fraADRProgramming", -1, "Adresse",                               120, 1320, 6620, 1800, 0},
    // The address frame's rows: label, box, limit.
    {"fraManufactureAdr",  -1, Frame,    "fraAddress",        -1, "Fabricant",                             120,  240, 3700, 1440, 0},
    {"lblVehNumber",       -1, Label,    "fraManufactureAdr", -1, "Numéro du véhicule",                    150,  330, 1650,  220, 0},
    {"lblClientNumber",    -1, Label,    "fraManufactureAdr", -1, "Numéro du client",                      150,  730, 1650,  220, 0},
    {"lblNetworkNumber",   -1, Label,    "fraManufactureAdr", -1, "Numéro du réseau",                      150, 1130, 1650,  220, 0},
    {"txtVehNumber",       -1, TextBox,  "fraManufactureAdr", -1, "0",                                    1850,  300,  700,  285, 0, CENTRE},
    {"txtClientNumber",    -1, TextBox,  "fraManufactureAdr", -1, "0",                                    1850,  700,  700,  285, 0, CENTRE},
    {"txtNetworkNumber",   -1, TextBox,  "fraManufactureAdr", -1, "0",                                    1850, 1100,  700,  285, 0, CENTRE},
    {"lblVehNote",         -1, Label,    "fraManufactureAdr", -1, "(16383 Max.)",                         2620,  330, 1000,  220, 0},
    {"lblClientNote",      -1, Label,    "fraManufactureAdr", -1, "(4095 Max.)",                          2620,  730, 1000,  220, 0},
    {"lblNetworkNote",     -1, Label,    "fraManufactureAdr", -1, "(16383 Max.)",                         2620, 1130, 1000,  220, 0},
    {"fraIEEEAdr",         -1, Frame,    "fraAddress",        -1, "IEEE",                                 3940,  240, 2560, 1440, 0},
    {"lblIEEEAdr",          0, Label,    "fraIEEEAdr",        -1, "Adresse 1",                             150,  330,  900,  220, 0},
    {"txtIEEEAdr",          0, TextBox,  "fraIEEEAdr",        -1, "0",                                    1080,  300,  450,  285, 0, CENTRE},
    {"lblIEEENote",         0, Label,    "fraIEEEAdr",        -1, "(255 Max.)",                           1590,  330,  900,  220, 0},
    {"lblIEEEAdr",          1, Label,    "fraIEEEAdr",        -1, "Adresse 2",                             150,  730,  900,  220, 0},
    {"txtIEEEAdr",          1, TextBox,  "fraIEEEAdr",        -1, "0",                                    1080,  700,  450,  285, 0, CENTRE},
    {"lblIEEENote",         1, Label,    "fraIEEEAdr",        -1, "(255 Max.)",                           1590,  730,  900,  220, 0},
    {"lblIEEEAdr",          2, Label,    "fraIEEEAdr",        -1, "Adresse 3",                             150, 1130,  900,  220, 0},
    {"txtIEEEAdr",          2, TextBox,  "fraIEEEAdr",        -1, "0",                                    1080, 1100,  450,  285, 0, CENTRE},
    {"lblIEEENote",         2, Label,    "fraIEEEAdr",        -1, "(255 Max.)",                           1590, 1130,  900,  220, 0},
    {"cmdRead",            -1, Button,   nullptr,             -1, "Mise à jour",                           120, 3420, 1500,  375, 0},
    {"cmdWrite",           -1, Button,   nullptr,             -1, "Programmer",                           1740, 3420, 1500,  375, 0},
    {"cmdCancel",          -1, Button,   nullptr,             -1, "Quitter",                              5480, 3420, 1500,  375, 0},
};
// clang-format on
const Design_Group Group_Address_Window{"frmAddressProg", Rows_Address_Window, std::size(Rows_Address_Window), false};

}  // namespace

// Runs in three stages: the window's own properties, the controls from the table, then the
// handlers. The handlers come last because they are attached to controls that the table's rows
// describe. The rules behind them (whole-number check, maximum, reading and writing the module)
// are in the handler methods; only the wiring and each box's limit are set here.
void frmAddressProg::Form_Design() {
    setCaption(QStringLiteral("Application RF"));
    setBorderStyle(1);  // fixed single
    setMaxButton(false);  // no maximise button; the minimise button stays
    // Same units as the rows. The outer frame ends at 120 + 6860 = 6980 and cmdCancel at 5480 +
    // 1500 = 6980, which leaves a right margin of 120 equal to the left one. The buttons end at
    // 3420 + 375 = 3795, inside the height of 3960.
    setScaleWidth(7100);
    setScaleHeight(3960);
    // Each row names its container, and a container's row stands before the rows of what it holds;
    // new rows should keep that order. The number boxes get their design text "0" here, while no
    // Change handler is attached, so this text does not pass through Number_Box_Change and
    // Entry_Of has to take it from the box itself.
    Build_Group(*this, Group_Address_Window);

    cmdRead->Click = [this] { cmdRead_Click(); };
    cmdWrite->Click = [this] { cmdWrite_Click(); };
    cmdCancel->Click = [this] { cmdCancel_Click(); };
    // Pairs a single box with its limit so that one loop can wire the four of them. The pairs are
    // temporaries of the loop, so a handler must not keep a reference to one.
    struct Box {
        forms::Ctl<forms::TextBox>* box;
        // The limit labels in the table, such as "(4095 Max.)", are separate literal texts and do
        // not follow this value.
        long maximum;
    };
    // The PAN id is checked like the address boxes: the module takes 0 to 65535.
    for (const Box& b : {Box{&txtPANID, modRFSubs::Max_PAN_ID}, Box{&txtVehNumber, modRFSubs::Max_Vehicle_Number},
                         Box{&txtClientNumber, modRFSubs::Max_Client_Number},
                         Box{&txtNetworkNumber, modRFSubs::Max_Network_Number}}) {
        // Refers to the text box itself, not to the loop's pair, so the handlers that capture it
        // stay valid after the loop for as long as the control exists.
        forms::TextBox& t = b.box->get();
        t.Change = [this, &t] { Number_Box_Change(t); };
        // The limit is copied into the handler because the pair is gone when a key is released.
        // The key and shift arguments are ignored, so releasing an arrow key runs the clamp too.
        // The clamp works on the entry left by the last Change.
        t.KeyUp = [this, &t, max = b.maximum](int&, int) { Number_Box_KeyUp(t, max); };
    }
    // The indexes match the table's txtIEEEAdr rows 0 to 2, which hold the address bytes from the
    // least significant: 1, 2 and 3 stand for 1 + 2 * 256 + 3 * 65536 = 197121.
    for (int i = 0; i < 3; ++i) {
        forms::TextBox& t = txtIEEEAdr(i);
        // Handlers of a control array receive the element's index first; it is unused because each
        // handler is already bound to its own box.
        t.Change = [this, &t](int) { Number_Box_Change(t); };
        // Keeps each box within one byte: 300 typed here becomes 255 when the key is released,
        // with the caret after it.
        t.KeyUp = [this, &t](int, int&, int) { Number_Box_KeyUp(t, 255); };
    }
}
