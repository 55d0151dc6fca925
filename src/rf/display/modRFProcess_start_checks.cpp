#include "rf/display/modRFProcess_start_checks.h"

#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "config/rf_globals.h"
#include "link/modCommunication.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmRFShow_lamps.h"
#include "rf/display/modRFProcess_visualisation.h"
#include "rf/engine/clsRFControlsSetup_panel.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFProcess_folder.h"
#include "rf/engine/rf_panel_view_port.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFileInfo>

namespace modRFProcess {

namespace {

void trace(const char* text) { modErrorLog::Write_Scan_History_Log(QString::fromUtf8(text)); }

// The repeater controls for a PAN count of 1 to 16; false for any other count.
bool Make_Repeater_Controls(int16_t pans) {
    if (pans == 1) {
        Repeater_Controls_Loaded = vb::True;
        Repeater_Count = 0;
        return true;
    }
    if (pans < 2 || pans > RFPanel::Max_PAN_Count) return false;
    int16_t n = pans;
    RF_Panel_Display().Show_Repeaters(n);
    RFShow_Lamps::Setup_Slave_PAN_Controls_on_RFShow_Form(n);
    Repeater_Controls_Loaded = vb::True;
    Repeater_Count = static_cast<int16_t>(pans - 1);
    return true;
}

void Publish_Scanning_Computer() {
    if (Network_Folder.Valid == vb::False) return;
    Network_Folder.Enabled = vb::False;
    if (!Write_Network_Folder_File(Network_Folder))
        trace("Check_RF_Network_At_Start - Erreur: KRX_bckfolder.dat non écrit");
    if (!QFileInfo(Network_Folder.Temp_Path).isDir()) return;
    // Another scanning program that publishes there keeps the folder: the user is told, and
    // this program scans without publishing over it.
    if (Claim_Network_Folder() == Folder_Claim::Taken) {
        trace("Check_RF_Network_At_Start - Erreur: dossier simulation utilisé par un autre programme");
        Message_Status.Answer = modErrInfo::Show_Message(Folder_In_Use_Message);
        return;
    }
    Publish_Client_File();
}

}  // namespace

int16_t Check_RF_Network_At_Start() {
    Use_Local_Folder_Paths();
    Network_Folder.Enabled = vb::False;

    trace("Lire l'addresse RF du PAN maître");
    frmAddressProg& window = frmAddressProg_();
    bool read = false;
    try {
        read = window.Read_Address();
    } catch (const vb::VbError& e) {
        modErrorLog::Write_Scan_History_Log(QStringLiteral("Check_RF_Network_At_Start - Erreur ") + QString::number(e.number) +
                                            QStringLiteral(": bloc RF non lu"));
    }
    window.Unload();
    if (!read) {
        // The block was not read (the read said why): nothing is known of the module, which is
        // not judged a master or not. The scan does not start.
        trace("Check_RF_Network_At_Start - Erreur: bloc RF non lu");
        Show_Network_Folder_Name();
        return Start_Check_Not_Read;
    }
    // The reply time-outs of the scan follow the master's PAN count.
    modCommunication::Update_PAN_Hops();

    trace("Vérifier les PANs répétiteurs");
    int16_t result = 0;
    if (Module_RF_Block.RFNP == 0) {
        result = 78;
    } else {
        if (!QFileInfo::exists(PAN_Address_File_Path())) {
            trace("Erreur: Fichier PAN adresse non trouvée!");
            return 125;
        }
        const std::optional<RF_Block> saved = Load_PAN_Address_File();
        if (saved) Saved_Master_RF_Block = *saved;
        // A file that cannot be read as sixteen lines of numbers is no saved master either.
        if (!saved || modRFSubs::RF_Address_Differs(Saved_Master_RF_Block, Module_RF_Block)) {
            trace("Erreur: Adresse PAN changée!");
            return 125;
        }

        trace("Créer des controles de PANs répétiteurs");
        if (!Make_Repeater_Controls(Module_RF_Block.RFAD.Vehicle_Number)) {
            trace("Erreur: Adresse PAN dépasse sa limite!");
            return 78;
        }

        trace("Créer le fichier-liste");
        Create_Vehicle_List_File();

        trace("Mise à jour du fichier de dossier de réseau");
        Publish_Scanning_Computer();
    }
    Show_Network_Folder_Name();
    return result;
}

void Leave_Visualisation_Mode() {
    if (Network_Folder.Enabled == vb::False) return;  // not viewing
    Network_Folder.Enabled = vb::False;
    Message_Status.Code = Check_RF_Network_At_Start();
    Set_Visualisation_Mode(false);
}

}  // namespace modRFProcess
