/*
 * Shows a terminal window that lists the commands and replies of one communication path and lets
 * the user type a command onto it. Loading the form raises an open flag and registers a callback
 * with modCommunication; each call of it becomes a table row through Add_Row. Sending runs the
 * other way, from the text box to modCommunication. Form_Design gives the controls their sizes,
 * and Form_Control_Setup, run on load, gives them their positions.
 */
#include "link/frmCommInterface.h"

#include "config/program_records.h"
#include "link/modCommunication.h"
#include "platform/runtime/vb.h"

using namespace forms;

namespace {

// c2 to the right of c1 with a gap, tops aligned.
void place_right(Control& c1, Control& c2, double gap) {
    c2.setLeft(c1.Left() + c1.Width() + gap);
    c2.setTop(c1.Top());
}
// c2 below c1 with a gap, lefts aligned.
void place_below(Control& c1, Control& c2, double gap) {
    c2.setTop(c1.Top() + c1.Height() + gap);
    c2.setLeft(c1.Left());
}

}  // namespace

frmCommInterface::frmCommInterface() : Form("frmCommInterface") {}

void frmCommInterface::Form_Design() {
    setCaption("Interface");
    setBorderStyle(1);
    setMaxButton(false);
    fraCommInterface.create();
    lblCommand.create(fraCommInterface).Move(0, 0, 1000, 220);
    lblCommand->setCaption("Commande");
    txtCommand.create(fraCommInterface).Move(0, 0, 3000, 285);
    cmdSend.create(fraCommInterface).Move(0, 0, 1000, 315);
    cmdSend->setCaption("Send");
    cmdSend->Click = [this] { cmdSend_Click(); };
    lvCommStatus.create(fraCommInterface).Move(0, 0, 6200, 3600);
    lvCommStatus->setView(3);
    lvCommStatus->setGridLines(true);
    lvCommStatus->setFullRowSelect(true);
    cmdShow.create(fraCommInterface).Move(0, 0, 1000, 315);
    cmdShow->setCaption("Défiler");
    cmdClear.create(fraCommInterface).Move(0, 0, 1000, 315);
    cmdClear->setCaption("Effaccer");
    cmdClear->Click = [this] { cmdClear_Click(); };
}

void frmCommInterface::Form_Load() {
    Comm_Interface_Window_Open = vb::True;
    // The traffic of the manual-interface path is listed here while the window is loaded.
    modCommunication::Set_Comm_Row_Target([](const QString& text, const QString& direction, const QString& stamp) {
        frmCommInterface_().Add_Row(text, direction, stamp);
    });
    Form_Control_Setup();
}

void frmCommInterface::Form_Unload(int&) { Comm_Interface_Window_Open = vb::False; }

// Each control is placed from the one before it, so the order of the calls matters. Across: the
// label ends at 1200, the text box starts at 1400, the Send button at 4600 and ends at 5600. The
// list ends further right, at 6400, so it sets the frame width to 6600 and the window width to
// 7200.
void frmCommInterface::Form_Control_Setup() {
    // Old columns go first, so running the set-up again does not add a second set.
    lvCommStatus->ClearColumns();
    const QStringList titles = QString("Data;Status;Time stamp").split(';');
    const QStringList widths = QString("4000;600;1300").split(';');
    // Titles and widths are paired by position, so both lists need the same number of entries.
    for (int i = 0; i < titles.size(); ++i) lvCommStatus->AddColumn(titles[i], widths[i].toDouble());

    fraCommInterface->setLeft(200);
    fraCommInterface->setTop(150);
    lblCommand->setLeft(200);
    lblCommand->setTop(150);
    place_right(*lblCommand, *txtCommand, 200);
    place_right(*txtCommand, *cmdSend, 200);
    place_below(*lblCommand, *lvCommStatus, 300);
    place_below(*lvCommStatus, *cmdShow, 150);
    place_right(*cmdShow, *cmdClear, 200);
    // The frame ends 200 past its right-most control and 150 below its lowest one; the window
    // ends 400 past the frame and 900 below it.
    const double right = std::max(cmdSend->Left() + cmdSend->Width(), lvCommStatus->Left() + lvCommStatus->Width());
    fraCommInterface->setWidth(right + 200);
    fraCommInterface->setHeight(cmdShow->Top() + cmdShow->Height() + 150);
    setWidth(fraCommInterface->Left() + fraCommInterface->Width() + 400);
    setHeight(fraCommInterface->Top() + fraCommInterface->Height() + 900);
}

void frmCommInterface::Add_Row(const QString& text, const QString& direction, const QString& stamp) {
    auto& item = lvCommStatus->AddItem(text);
    item.setSubItems(1, direction);
    item.setSubItems(2, stamp);
    // Scrolls to the last row, so the newest traffic stays in view.
    lvCommStatus->EnsureVisible(lvCommStatus->ItemCount());
}

void frmCommInterface::cmdSend_Click() {
    // Without a connection the click is ignored and no message appears.
    if (Program_State.Connected == vb::False) return;
    modCommunication::Send_Interface_Command(vb::Trim(txtCommand->Text()));
}

void frmCommInterface::cmdClear_Click() { lvCommStatus->ClearItems(); }
