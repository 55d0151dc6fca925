/*
 * Builds a small search box, takes the vehicle number typed in it and hands it to the vehicle
 * page, which does the searching. Both buttons close the box; OK copies the text first, and only
 * an entry that passes the validity check reaches the page.
 */
#include "rf/display/frmInputBox.h"

#include "platform/forms/design_table.h"
#include "platform/runtime/vb.h"
#include "rf/display/clsRFShow.h"
#include "rf/display/rf_captions.h"
#include "shell/modErrInfo.h"
#include "shell/vehicle_text.h"

namespace {

using namespace forms::design;

// clang-format off
const Design_Control Rows_Search[] = {
    {"lblMessage", -1, Label,   nullptr, -1, "Entrer votre numéro de véhicule",  180,  150, 3840, 255, 0},
    {"txtInput",   -1, TextBox, nullptr, -1, nullptr,                            180,  480, 3840, 300, 0},
    {"cmdOK",      -1, Button,  nullptr, -1, "Rechercher",                      1020,  960, 1335, 375, 0},
    {"cmdCancel",  -1, Button,  nullptr, -1, "Annuler",                         2520,  960, 1335, 375, 0},
};
// clang-format on
const Design_Group Group_Search{"frmInputBox", Rows_Search, std::size(Rows_Search), false};

}  // namespace

frmInputBox::frmInputBox() : Form("frmInputBox") {}

void frmInputBox::Form_Design() {
    setCaption(QString::fromUtf8("Recherche du véhicule"));
    setBorderStyle(3);
    setControlBox(false);
    setScaleWidth(4200);
    setScaleHeight(1500);
    Build_Group(*this, Group_Search);
    cmdOK->setDefault(true);      // Enter searches
    cmdCancel->setCancel(true);   // Escape closes the box
    cmdOK->Click = [this] { cmdOK_Click(); };
    cmdCancel->Click = [this] { cmdCancel_Click(); };
}

void frmInputBox::Form_Load() {
    rf_captions::Caption_Vehicle_Search(*this);
    // Emptied on each load, so an earlier search's number does not reappear.
    txtInput->setText(QString());
}

void frmInputBox::cmdOK_Click() {
    QString number = vb::Trim(txtInput->Text());
    // The entry is already in a local string, so nothing below needs the closed box.
    Unload();
    // An entry that could not be a vehicle number is simply not on the page.
    if (!vehicle_text::Is_Valid_Vehicle_Number(number)) {
        // With both page counts at 0, a rejected entry ends without a message.
        if (RFShow().Shown_Page.Count > 0 || RFShow().Listed_Page.Count > 0)
            Message_Status.Answer = modErrInfo::Show_Message(87);
        return;
    }
    RFShow().Searching_Vehicle(number);
}

void frmInputBox::cmdCancel_Click() { Unload(); }
