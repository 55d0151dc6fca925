// The PAN address file "KRX_PANadr.cfg" and the restore of the saved master PAN settings.
#include "config/modRFSubs_address.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "platform/runtime/vb.h"
#include "platform/textfile.h"
#include "rf/engine/modRFProcess_files.h"
#include "rf/engine/modRFSubs.h"
#include "shell/modErrInfo.h"
#include "shell/modErrorLog.h"
#include "texts/clsLanguageProcess.h"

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

namespace {

// The field a set command of the RF block writes, in words: its value in `block`.
QString field_in_words(const RF_Block& block, const QString& mnemonic) {
    if (mnemonic == QLatin1String("RFEN")) return QString::number(block.RFEN);
    if (mnemonic == QLatin1String("RFLA")) return QString::number(block.RFLA);
    if (mnemonic == QLatin1String("RFNP")) return QString::number(block.RFNP);
    if (mnemonic == QLatin1String("RFPA")) return QString::number(block.RFPA);
    const RF_Address& a = block.RFAD;
    return QStringLiteral("%1 / %2 / %3 / %4").arg(a.Vehicle_Number).arg(a.Client_Number).arg(a.Network_Number).arg(a.IEEE_Address);
}

// The fields whose set commands the module did not take, each once and in the order sent, with
// their values in `block`.
QString fields_not_taken(const Transfer_Result& r, const RF_Block& block) {
    QStringList fields, values;
    for (const Step_Keeper::Set& s : r.sets) {
        const QString mnemonic = s.command.left(4);
        if (s.outcome == Step_Keeper::Outcome::Taken || fields.contains(mnemonic)) continue;
        fields << mnemonic;
        values << field_in_words(block, mnemonic);
    }
    return values.join(QStringLiteral(", "));
}

}  // namespace

void Restore_Master_PAN_Address() {
    if (Program_State.Connected == vb::False) return;
    // Nothing was ever saved for a master (the saved block is no master's): writing it would
    // wipe the radio's settings.
    if (Saved_Master_RF_Block.RFNP == 0) return;
    const Transferred<RF_Block> module = DULoad().Download_RF_Block();
    // A read that failed tells nothing of what the module holds: nothing is written on it.
    if (!module.result.Whole() || !RF_Address_Differs(module.value, Saved_Master_RF_Block)) return;
    const Transfer_Result written = DULoad().Upload_RF_Block(Saved_Master_RF_Block);
    if (written.All_Taken()) {
        Module_RF_Block = Saved_Master_RF_Block;
        Current_Config.RF = Module_RF_Block;
        modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître changée!"));
        return;
    }
    // Not taken: the record keeps what the module holds. Refused in step, the module kept its own
    // values of the refused fields: its block read back in step. Not confirmed (or not read
    // back), what it holds is not known: the record keeps the block read before the write.
    std::optional<RF_Block> held;
    if (written.Refused_In_Step() && Program_State.Closing == vb::False) {
        RF_Block back;
        if (DULoad().Read_Back([&] { back = DULoad().Download_RF_Block().value; }).read_whole) held = back;
    }
    Module_RF_Block = held.value_or(module.value);
    Current_Config.RF = Module_RF_Block;
    QStringList not_taken;
    for (const Step_Keeper::Set& s : written.sets)
        if (s.outcome != Step_Keeper::Outcome::Taken) not_taken << s.command;
    modErrorLog::Write_Scan_History_Log(QString::fromUtf8("Do_Wakeup_Scan - Erreur: Adresse PAN maître non rétablie: ") +
                                        not_taken.join(QLatin1Char(' ')));
    if (Program_State.Closing != vb::False) return;
    const int number = held ? Transfer_Result::Value_Refused_Message : Transfer_Result::Value_Not_Confirmed_Message;
    Message_Info m = written.Value_Message_Info(number, LanguageProcess().LanguageID == 1 ? 1 : 0,
                                                fields_not_taken(written, Saved_Master_RF_Block),
                                                fields_not_taken(written, Module_RF_Block));
    modErrInfo::Show_Message(255, m);
}

}  // namespace modRFSubs
