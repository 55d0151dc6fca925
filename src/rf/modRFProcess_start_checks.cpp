/*
 * Decides whether scanning may start by comparing the RF block downloaded from the module with the
 * one saved in the PAN address file. Save_PAN_Address_File and Load_PAN_Address_File share one
 * layout of label and value lines, so their field order must stay the same.
 * Check_RF_Network_At_Start downloads first, then validates, and creates the vehicle list and
 * publishes to the network folder only after the checks have passed.
 */
#include "rf/modRFProcess_start_checks.h"

#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "link/modCommunication.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/modRFProcess_files.h"
#include "rf/modRFProcess_folder.h"
#include "rf/modRFProcess_visualisation.h"
#include "rf/rf_globals.h"
#include "shell/modErrorLog.h"

#include <QDir>
#include <QFileInfo>

RF_Block Saved_Master_RF_Block;

static const GlobalReset reset_saved_master([] { Saved_Master_RF_Block = RF_Block{}; });

namespace modRFProcess {

namespace {

void trace(const char* text) { modErrorLog::Write_Scan_History_Log(QString::fromUtf8(text)); }

// The order matches the values array in Save_PAN_Address_File and the indexes in
// Load_PAN_Address_File. Labels are not compared on loading, so changing their text does not
// invalidate a saved file, but reordering fields does.
const char* const kLabels[8] = {
    "État d'activation du chip RF",
    "Installation du Chip RF de puissance (1-Oui, 0-ordinaire chip)",
    "Configuration du PAN-Maître ",
    "Numéro du réseau PAN-ID",
    "Adresse - Numéro de véhicule",
    "Adresse - Numéro du client",
    "Adresse - Numéro du Réseau",
    "Adresse - Numéro du IEEE",
};

}  // namespace

QString PAN_Address_File_Path() { return Local_Temp_File(QStringLiteral("KRX_PANadr.cfg")); }

bool Save_PAN_Address_File(const RF_Block& b) {
    const long long values[8] = {b.RFEN, b.RFLA, b.RFNP, b.RFPA, b.RFAD.Vehicle_Number,
                                 b.RFAD.Client_Number, b.RFAD.Network_Number, b.RFAD.IEEE_Address};
    QStringList lines;
    // Str puts a space before a non-negative number and one more is added after it, so 5 is
    // written as " 5 ".
    for (int i = 0; i < 8; ++i) lines << QString::fromUtf8(kLabels[i]) << vb::Str(values[i]) + ' ';
    return textfile::write_lines(PAN_Address_File_Path(), lines);
}

std::optional<RF_Block> Load_PAN_Address_File() {
    const auto lines = textfile::read_lines(PAN_Address_File_Path());
    // Values sit on the odd indexes 2 * i + 1, from 1 for the first field to 15 for the last,
    // hence at least 16 lines. Further lines are ignored.
    if (!lines || lines->size() < 16) return std::nullopt;
    double v[8];
    for (int i = 0; i < 8; ++i) {
        const QString text = vb::Trim(lines->at(2 * i + 1));
        bool ok = false;
        v[i] = text.toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    // A number may parse and still not fit its field: 300 for RFEN exceeds a byte, the conversion
    // raises VbError, and the whole block is rejected instead of being partly filled.
    try {
        RF_Block b;
        b.RFEN = vb::CByte(v[0]);
        b.RFLA = vb::CByte(v[1]);
        b.RFNP = vb::CByte(v[2]);
        b.RFPA = vb::CLng(v[3]);
        b.RFAD.Vehicle_Number = vb::CInt(v[4]);
        b.RFAD.Client_Number = vb::CInt(v[5]);
        b.RFAD.Network_Number = vb::CInt(v[6]);
        b.RFAD.IEEE_Address = vb::CLng(v[7]);
        return b;
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

int16_t Check_RF_Network_At_Start() {
    Use_Local_Folder_Paths();
    Network_Folder.Enabled = vb::False;

    trace("Lire l'addresse RF du PAN maître");
    Module_RF_Block = DULoad().Download_RF_Block();
    // Stored before any check, so Current_Config.RF holds the module's block even when the start
    // is refused.
    Current_Config.RF = Module_RF_Block;
    modCommunication::Update_PAN_Hops();

    trace("Vérifier les PANs répétiteurs");
    int16_t result = 0;
    // A module that is no PAN master gets 78 but still reaches the folder name display at the end;
    // the failures below return at once.
    if (Module_RF_Block.RFNP == 0) {
        result = 78;
    } else {
        if (!QFileInfo::exists(PAN_Address_File_Path())) {
            trace("Erreur: Fichier PAN adresse non trouvée!");
            return 125;
        }
        const std::optional<RF_Block> saved = Load_PAN_Address_File();
        // Kept even when the comparison fails, so after a mismatch the saved block can still be
        // read from the global.
        if (saved) Saved_Master_RF_Block = *saved;
        if (!saved || !(Saved_Master_RF_Block == Module_RF_Block)) {
            trace("Erreur: Adresse PAN changée!");
            return 125;
        }

        trace("Créer des controles de PANs répétiteurs");
        // For a master, Vehicle_Number is used as the PAN count. The count of repeaters is one
        // less: 4 gives 3, 1 gives 0, and 17 is refused with 78.
        const int pans = Module_RF_Block.RFAD.Vehicle_Number;
        if (pans >= 1 && pans <= 16) {
            Repeater_Controls_Loaded = vb::True;
            Repeater_Count = static_cast<int16_t>(pans - 1);
        } else {
            trace("Erreur: Adresse PAN dépasse sa limite!");
            return 78;
        }

        trace("Créer le fichier-liste");
        Create_Vehicle_List_File();

        trace("Mise à jour du fichier de dossier de réseau");
        if (Network_Folder.Valid != vb::False) {
            // The results of the writes in this block are discarded on purpose of the return code:
            // a network folder that cannot be written does not stop the scan.
            Network_Folder.Enabled = vb::False;
            (void)Write_Network_Folder_File(Network_Folder);
            // When the Temp folder is out of reach, Network_Client_File keeps its previous value
            // and no copy is attempted.
            if (QFileInfo(Network_Folder.Temp_Path).isDir()) {
                Network_Client_File = QDir(Network_Folder.Temp_Path).filePath(QStringLiteral("KRX_CLIENT.CFG"));
                const auto bytes = textfile::read_bytes(Client_File_Path);
                if (bytes) (void)textfile::write_bytes(Network_Client_File, *bytes);
            }
        }
    }
    Show_Network_Folder_Name();
    return result;
}

}  // namespace modRFProcess
