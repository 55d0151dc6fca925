/*
 * Turns the record a transfer leaves behind into counts, yes-or-no answers and messages for the
 * user. Counts and verdicts come from the outcomes in `sets`, while the refusal lists come from
 * `refused`, so both must be filled before these methods are asked. Wording runs through
 * Refusal_In_Words, which the refusal message and the value message share, so a parameter reads
 * the same in both. Language 1 selects French and any other value English for the words put into a
 * message.
 */
#include "link/transfer_result.h"

#include "shell/modErrInfo.h"
#include "texts/clsLanguageProcess.h"
#include "texts/block_words.h"
#include "texts/parameter_words.h"

#include <algorithm>

namespace cc = command_catalogue;

namespace {

// Whether a set command sent in `sent_in` counts for the part `part`: a relay's idle part
// ("ID3") by its own name, any other part by its outermost block ("AUX" with its outputs'
// sub-blocks).
bool in_part(const Step_Keeper::Set& s, const QString& part) {
    // A bare "ID" is not longer than the idle name, so it is matched by outermost block and takes
    // in every relay, while "ID3" must equal the command's part exactly. A command without an
    // outermost block counts only under a relay's part.
    const QString idle = cc::Block_Name(cc::Block::ID);
    const bool relay = part.size() > idle.size() && part.startsWith(idle);
    return relay ? s.part == part : (s.top && cc::Block_Name(*s.top) == part);
}

// The part is tested first, so `pick` sees only commands that belong to it; a part with no
// commands gives 0.
template <class Pick>
int count_in_part(const std::vector<Step_Keeper::Set>& sets, const QString& part, Pick pick) {
    int n = 0;
    for (const Step_Keeper::Set& s : sets) n += in_part(s, part) && pick(s) ? 1 : 0;
    return n;
}

}  // namespace

int Transfer_Result::Taken_In_Part(const QString& part) const {
    return count_in_part(sets, part, [](const Step_Keeper::Set& s) { return s.outcome == Step_Keeper::Outcome::Taken; });
}

int Transfer_Result::Refused_In_Part(const QString& part) const {
    return count_in_part(sets, part, [](const Step_Keeper::Set& s) { return s.outcome == Step_Keeper::Outcome::Refused; });
}

int Transfer_Result::Uncertain_In_Part(const QString& part) const {
    return count_in_part(sets, part, [](const Step_Keeper::Set& s) { return s.outcome == Step_Keeper::Outcome::Uncertain; });
}

int Transfer_Result::Unanswered_In_Part(const QString& part) const {
    return count_in_part(sets, part, [](const Step_Keeper::Set& s) { return s.outcome == Step_Keeper::Outcome::Unanswered; });
}

int Transfer_Result::Sent_In_Part(const QString& part) const {
    return count_in_part(sets, part, [](const Step_Keeper::Set&) { return true; });
}

QString Transfer_Result::Refusal_In_Words(const QString& block, const QString& command, bool french) {
    // This prefix, "TSE1" for "TSE1-300", stays in use with slot 0 only when the catalogue finds
    // no target for the command.
    QString mnemonic = command.left(4);
    int slot = 0;
    if (const std::optional<cc::Set_Target> target = cc::Set_Target_Of(command)) {
        mnemonic = cc::Row_Mnemonic(*target->row);
        slot = target->slot;
    }
    const QString words = texts::Parameter_In_Words(mnemonic, slot, french);
    if (!words.isEmpty()) return words;
    // Outside the catalogue and the words: the block in words and the command as sent.
    const QString idle = cc::Block_Name(cc::Block::ID);
    // toInt tells a relay's part from the rest: "ID3" leaves "3" and gives relay 3, while "ID"
    // leaves an empty text, which fails to parse and falls to the general block words.
    bool relay_known = false;
    const int relay = block.startsWith(idle) ? block.mid(idle.size()).toInt(&relay_known) : 0;
    const QString block_words =
        relay_known ? texts::Relay_Idle_Block_In_Words(relay, french) : texts::Block_In_Words(block, french);
    return block_words + QStringLiteral(" (") + command + QLatin1Char(')');
}

QStringList Transfer_Result::Refused_Commands() const {
    QStringList out;
    for (const Refusal& r : refused) out << r.command;
    return out;
}

QStringList Transfer_Result::Refused_Parameters(int language) const {
    QStringList names;
    for (const Refusal& r : refused) {
        const QString words = Refusal_In_Words(r.block, r.command, language == 1);
        // Duplicates are judged by the words, not the command, so two commands that read alike are
        // named once, at the place of the first.
        if (!names.contains(words)) names << words;
    }
    return names;
}

Message_Info Transfer_Result::Refused_Message_Info(int language) const {
    Message_Info m = modErrInfo::Message_For(Refused_Message, language);
    // With ten distinct refused parameters, eight are named and the other two only counted.
    m.Prompt = m.Prompt.arg(texts::Names_With_More(Refused_Parameters(language), Refused_Named, language == 1));
    return m;
}

namespace {

QString not_done_in_words(Transfer_Result::Not_Done what, bool french) {
    switch (what) {
    case Transfer_Result::Not_Done::Version:
        return french ? QString::fromUtf8("sa version n'a pas pu être lue; le module n'est pas connecté")
                      : QStringLiteral("its version could not be read; the module is not connected");
    case Transfer_Result::Not_Done::Install_Date:
        return french ? QString::fromUtf8("la date d'installation n'a pas pu être lue")
                      : QStringLiteral("the installation date could not be read");
    case Transfer_Result::Not_Done::Radio_Address:
        return french ? QString::fromUtf8("l'adresse radio du module n'a pas pu être lue")
                      : QStringLiteral("the module's radio address could not be read");
    case Transfer_Result::Not_Done::Limit:
        return french ? QString::fromUtf8("la limite VLIR envoyée (11000) n'est pas confirmée")
                      : QStringLiteral("the VLIR limit sent (11000) is not confirmed");
    case Transfer_Result::Not_Done::Firmware:
        return french ? QString::fromUtf8("la préparation au micrologiciel n'a pas pu être faite; rien n'est envoyé")
                      : QStringLiteral("the preparation for the firmware could not be made; nothing is sent");
    }
    // Reached only by a value outside the enumeration, as every enumerator returns above; the
    // message then gets an empty text.
    return {};
}

}  // namespace

Message_Info Transfer_Result::Out_Of_Step_Message_Info(Not_Done what, int language) {
    Message_Info m = modErrInfo::Message_For(Out_Of_Step_Message, language);
    m.Prompt = m.Prompt.arg(not_done_in_words(what, language == 1));
    return m;
}

int Transfer_Result::Show_Not_Read(Not_Done what, int silent_message) const {
    // Cut_Off and Disconnected also take the caller's message; only Out_Of_Step gets the wording
    // built from `what`.
    if (end != End::Out_Of_Step) return modErrInfo::Show_Message(silent_message);
    Message_Info m = Out_Of_Step_Message_Info(what, LanguageProcess().LanguageID);
    return modErrInfo::Show_Message(255, m);
}

bool Transfer_Result::All_Taken() const {
    // all_of is true for an empty list, so without the first test a transfer that sent no set
    // command would pass as taken.
    return !sets.empty() &&
           std::all_of(sets.begin(), sets.end(), [](const Step_Keeper::Set& s) { return s.outcome == Step_Keeper::Outcome::Taken; });
}

bool Transfer_Result::Refused_In_Step() const {
    // Taken commands beside the refused ones do no harm, but a single uncertain or unanswered one
    // makes this false. It is therefore not the opposite of All_Taken: both are false when an
    // outcome is unknown.
    return !refused.empty() && std::none_of(sets.begin(), sets.end(), [](const Step_Keeper::Set& s) {
        return s.outcome == Step_Keeper::Outcome::Uncertain || s.outcome == Step_Keeper::Outcome::Unanswered;
    });
}

Message_Info Transfer_Result::Value_Message_Info(int number, int language, const QString& sent, const QString& kept) const {
    QStringList names;
    for (const Step_Keeper::Set& s : sets) {
        // Refused, uncertain and unanswered commands are all named, so at least one must be
        // present for the text before the colon to have a name.
        if (s.outcome == Step_Keeper::Outcome::Taken) continue;
        const QString words = Refusal_In_Words(s.part, s.command, language == 1);
        if (!names.contains(words)) names << words;
    }
    Message_Info m = modErrInfo::Message_For(number, language);
    // Both texts go in through one arg call, which fills "%1" and "%2" in a single pass; with
    // chained calls, a "%2" inside `sent` would be replaced by `kept`.
    m.Prompt = m.Prompt.arg(names.join(QStringLiteral(", ")) + QStringLiteral(": ") + sent, kept);
    return m;
}
