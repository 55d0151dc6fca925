// The PAN address file "KRX_PANadr.cfg" and the restore of the saved master PAN settings.
#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFSubs.h"
#include "shell/modErrorLog.h"

#include <QRegularExpression>

namespace modRFSubs {

namespace {

// The label line before each value line; always French.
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

// One whole number, blanks around it allowed.
std::optional<long long> whole_number(const QString& line) {
    static const QRegularExpression re(QStringLiteral("^\\s*(-?\\d{1,12})\\s*$"));
    const QRegularExpressionMatch m = re.match(line);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toLongLong();
}

}  // namespace

QString PAN_Address_File_Path() { return modRFProcess::Local_Temp_File(QStringLiteral("KRX_PANadr.cfg")); }

bool Save_PAN_Address_File(const RF_Block& b) {
    const long long values[8] = {b.RFEN, b.RFLA, b.RFNP, b.RFPA, b.RFAD.Vehicle_Number,
                                 b.RFAD.Client_Number, b.RFAD.Network_Number, b.RFAD.IEEE_Address};
    QStringList lines;
    // Str puts a blank (or the minus sign) before the number; a blank follows it.
    for (int i = 0; i < 8; ++i) lines << QString::fromUtf8(kLabels[i]) << vb::Str(values[i]) + QLatin1Char(' ');
    return textfile::write_lines(PAN_Address_File_Path(), lines);
}

std::optional<RF_Block> Load_PAN_Address_File() {
    // Sixteen short lines: a file far larger is no PAN address file.
    const auto lines = textfile::read_lines(PAN_Address_File_Path(), 64 * 1024);
    if (!lines || lines->size() < 16) return std::nullopt;
    long long v[8];
    for (int i = 0; i < 8; ++i) {
        const std::optional<long long> n = whole_number(lines->at(2 * i + 1));
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    const auto within = [](long long x, long long hi) { return x >= 0 && x <= hi; };
    if (!within(v[0], 255) || !within(v[1], 255) || !within(v[2], 255) || !within(v[3], Max_PAN_ID) ||
        !within(v[4], Max_Vehicle_Number) || !within(v[5], Max_Client_Number) ||
        !within(v[6], Max_Network_Number) || !within(v[7], Max_IEEE_Address))
        return std::nullopt;
    RF_Block b;
    b.RFEN = static_cast<uint8_t>(v[0]);
    b.RFLA = static_cast<uint8_t>(v[1]);
    b.RFNP = static_cast<uint8_t>(v[2]);
    b.RFPA = static_cast<int32_t>(v[3]);
    b.RFAD.Vehicle_Number = static_cast<int16_t>(v[4]);
    b.RFAD.Client_Number = static_cast<int16_t>(v[5]);
    b.RFAD.Network_Number = static_cast<int16_t>(v[6]);
    b.RFAD.IEEE_Address = static_cast<int32_t>(v[7]);
    return b;
}

void Restore_Master_PAN_Address() {
    if (Program_State.Connected == vb::False) return;
    // Nothing was ever saved for a master (the saved block is no master's): writing it would
    // wipe the radio's settings.
    if (Saved_Master_RF_Block.RFNP == 0) return;
    const Transferred<RF_Block> module = DULoad().Download_RF_Block();
    // A read that failed tells nothing of what the module holds: nothing is written on it.
    if (!module.result.Whole() || !RF_Address_Differs(module.value, Saved_Master_RF_Block)) return;
    Module_RF_Block = Saved_Master_RF_Block;
    DULoad().Upload_RF_Block(Module_RF_Block);
    Current_Config.RF = Module_RF_Block;
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître changée!"));
}

}  // namespace modRFSubs
