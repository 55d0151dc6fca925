// The configuration window's messages for an upload the module did not take whole: the
// parameters it refused (message 140), and what it received and what it did not (134, 139, 145)
// of a whole-image upload or of a tab's. The window's commands and its rules (an output released
// by the start switch) tell their uploads' outcomes by them.
#include "config_window/frmConfig_commands.h"

#include "config/config_window_port.h"
#include "config/program_records.h"
#include "link/clsDULoad.h"
#include "link/command_catalogue.h"
#include "shell/modErrInfo.h"
#include "texts/block_words.h"
#include "texts/clsLanguageProcess.h"
#include "texts/message_lines.h"

#include <algorithm>
#include <optional>

namespace {

bool closing() { return Program_State.Closing != vb::False; }

bool french() { return LanguageProcess().LanguageID == 1; }

// Blocks in words for an upload message, "none" for no block.
QString block_list(const QStringList& blocks) {
    if (blocks.isEmpty()) return french() ? QStringLiteral("aucun") : QStringLiteral("none");
    return blocks.join(QStringLiteral(", "));
}

QString block_in_words(command_catalogue::Block b) {
    return texts::Block_In_Words(command_catalogue::Block_Name(b), french());
}

// One part of an upload in words with what became of its set commands: how many the module took
// of the part's, and each other outcome (refused, not confirmed, unanswered, not sent), so that
// the counts add up to the part's ("général (20 sur 21 reçues, 1 sans réponse)").
QString part_in_words(const Transfer_Result& r, const QString& words, const QString& part) {
    texts::Part_Counts c;
    c.of = clsDULoad::Part_Set_Commands(part, Config_Window().Resistor_Value_Shown());
    c.taken = r.Taken_In_Part(part);
    if (c.of <= 0 || c.taken == c.of) return words;
    c.refused = r.Refused_In_Part(part);
    c.uncertain = r.Uncertain_In_Part(part);
    c.unanswered = r.Unanswered_In_Part(part);
    c.not_sent = std::max(0, c.of - r.Sent_In_Part(part));
    return texts::Part_Outcome_In_Words(words, c, french());
}

// The progress name of the part an upload stopped in: a relay's idle part by its own name
// ("ID3"), any other by its block.
QString stopped_part(const Transfer_Result& r) {
    using B = command_catalogue::Block;
    return r.stopped_block == B::ID ? r.stopped_part : r.stopped_block ? command_catalogue::Block_Name(*r.stopped_block) : QString();
}

// The part an upload stopped in: its words, and with what became of its set commands.
struct Stopped_In {
    QString words;
    QString part;
    QString Outcome(const Transfer_Result& r) const { return part_in_words(r, words, part); }
};

// An upload that did not complete: what the module received and what it did not (message 134);
// stopped on the way, also the part it stopped in, which it holds in part (message 139 when the
// module stopped answering; 145 when its replies stayed out of step, which also says what is not
// confirmed: the part it stopped in among them when any of its outcomes is). Each a list of
// blocks in words; long lines are broken so that the box stays within the screen.
void show_upload_failure(const Transfer_Result& r, const QStringList& received, QStringList unconfirmed,
                         const std::optional<Stopped_In>& stopped, const QStringList& missing) {
    const bool lost = r.end == Transfer_Result::End::Out_Of_Step;
    const bool by_user = r.end == Transfer_Result::End::Disconnected;
    const int number = by_user   ? clsDULoad::Upload_Disconnected_Message
                       : !stopped ? 134
                       : lost     ? clsDULoad::Upload_Out_Of_Step_Message
                                  : clsDULoad::Upload_Cut_Off_Message;
    Message_Info m = modErrInfo::Message_For(number, french() ? 1 : 0);
    // Cut off, a part whose outcomes are not confirmed is not known received: it is listed with
    // the parts not received, its counts saying what is not confirmed. Stopped by the user's
    // disconnection, the same (before its first frame, it stopped in no part).
    if (by_user) {
        m.Prompt = m.Prompt.arg(block_list(received), stopped ? stopped->Outcome(r) : block_list({}),
                                block_list(unconfirmed + missing));
    } else if (!stopped) {
        m.Prompt = m.Prompt.arg(block_list(received), block_list(unconfirmed + missing));
    } else if (lost) {
        if (r.Uncertain_In_Part(stopped->part) > 0) unconfirmed.prepend(stopped->words);
        m.Prompt = m.Prompt.arg(block_list(received), block_list(unconfirmed), stopped->Outcome(r), block_list(missing));
    } else {
        m.Prompt = m.Prompt.arg(block_list(received), stopped->Outcome(r), block_list(unconfirmed + missing));
    }
    m.Prompt = texts::Lines_Within(m.Prompt);
    Message_Status.Answer = modErrInfo::Show_Message(255, m);
}

// The idle blocks' parts, relay by relay: their words and progress names (counted from 1).
std::vector<std::pair<QString, QString>> relay_parts() {
    std::vector<std::pair<QString, QString>> relays;
    const QString idle = command_catalogue::Block_Name(command_catalogue::Block::ID);
    for (int r = 1; r <= 4; ++r) relays.emplace_back(texts::Relay_Idle_Block_In_Words(r, french()), idle + QString::number(r));
    return relays;
}

// What a tab's upload sends, in the order it goes out: the idle tab one part per relay, the
// other tabs their block; each with its progress name.
std::vector<std::pair<QString, QString>> tab_upload_parts(int tab) {
    using B = command_catalogue::Block;
    if (tab == 2) return relay_parts();
    const B block = tab == 1 ? B::GEN : tab == 3 ? B::STA : tab == 4 ? B::AUX : B::MTP;
    return {{block_in_words(block), command_catalogue::Block_Name(block)}};
}

// The lists of an upload's message: what the module received, what is not confirmed, and what it
// did not receive, each part in words (with its counts when the module holds it in part).
struct Upload_Lists {
    QStringList received, unconfirmed, missing;
};

// Where one part of an upload goes in the lists, by what became of its set commands: received
// whole (`whole`: every command of it taken), not confirmed, received in part (the module took
// some; out of step, one whose outcomes were all sent counts so too), not received in part (sent,
// none taken) or not sent at all. The list it went to, and its text there.
std::pair<QStringList Upload_Lists::*, QString> list_part(const Transfer_Result& r, const QString& words, const QString& part,
                                                         bool whole) {
    const bool lost = r.end == Transfer_Result::End::Out_Of_Step;
    if (whole) return {&Upload_Lists::received, words};
    if (r.Uncertain_In_Part(part) > 0) return {&Upload_Lists::unconfirmed, part_in_words(r, words, part)};
    if (r.Sent_In_Part(part) > 0)
        return {r.Taken_In_Part(part) > 0 || lost ? &Upload_Lists::received : &Upload_Lists::missing, part_in_words(r, words, part)};
    return {&Upload_Lists::missing, words};
}

}  // namespace

namespace frmConfig_commands {

// Set commands the module refused during an upload (known in step): message 140 names them (the
// module keeps its own values). True when they were the upload's only failures (nothing else to
// report).
bool Report_Refusals(const Transfer_Result& r) {
    if (closing() || r.refused.empty()) return false;
    Message_Info m = r.Refused_Message_Info(LanguageProcess().LanguageID == 1 ? 1 : 0);
    Message_Status.Answer = modErrInfo::Show_Message(255, m);
    return !r.Stopped() && r.failures == static_cast<int>(r.refused.size());
}

// A whole-image upload that did not complete (unless the program is closing). Each block in the
// list it belongs to, but the part it stopped in; the idle blocks relay by relay (the four relays
// go out one after the other, each its own part), named as one block when all four stand alike
// in one list.
void Report_Upload_Failure(const Transfer_Result& r) {
    if (closing() || Report_Refusals(r)) return;
    using B = command_catalogue::Block;
    const std::optional<B> cut = r.Stopped() ? r.stopped_block : std::nullopt;
    const QString stop = cut ? stopped_part(r) : QString();
    Upload_Lists lists;
    for (const Transfer_Result::Block_Outcome& o : r.blocks) {
        const QString name = command_catalogue::Block_Name(o.Block);
        if (o.Block != B::ID) {
            if (cut && o.Block == *cut) continue;
            const auto [list, text] = list_part(r, block_in_words(o.Block), name, o.Received);
            (lists.*list) << text;
            continue;
        }
        std::vector<std::pair<QStringList Upload_Lists::*, QString>> relays;
        bool alike = true;
        for (const auto& [words, part] : relay_parts()) {
            if (part == stop) {
                alike = false;
                continue;
            }
            const int of = clsDULoad::Part_Set_Commands(part, Config_Window().Resistor_Value_Shown());
            relays.push_back(list_part(r, words, part, o.Received || (of > 0 && r.Taken_In_Part(part) == of)));
            alike = alike && relays.back().first == relays.front().first && relays.back().second == words;
        }
        if (alike) (lists.*relays.front().first) << block_in_words(B::ID);
        else
            for (const auto& [list, text] : relays) (lists.*list) << text;
    }
    std::optional<Stopped_In> stopped;
    if (cut) {
        const QString idle = command_catalogue::Block_Name(B::ID);
        stopped = Stopped_In{*cut == B::ID && stop.startsWith(idle) ? texts::Relay_Idle_Block_In_Words(stop.mid(idle.size()).toInt(), french())
                                                                     : block_in_words(*cut),
                             stop};
    }
    show_upload_failure(r, lists.received, lists.unconfirmed, stopped, lists.missing);
}

// A tab's upload that did not complete: stopped on the way, the message of a whole upload
// stopped so says what of the tab the module received; any other failure, the communication
// message.
void Report_Tab_Upload_Failure(const Transfer_Result& r, int tab) {
    if (closing()) return;
    if (!r.Stopped()) {
        ask(19);
        return;
    }
    // Each part other than the one it stopped in by what became of its set commands: those sent
    // before it, and after it those that went out before the stop showed (out of step, the
    // outcomes are confirmed only at the next quiet line); the others were not sent.
    const std::vector<std::pair<QString, QString>> parts = tab_upload_parts(tab);
    const QString stop = stopped_part(r);
    size_t at = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].second == stop) at = i;
    Upload_Lists lists;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i == at) continue;
        const auto& [words, part] = parts[i];
        const int of = clsDULoad::Part_Set_Commands(part, Config_Window().Resistor_Value_Shown());
        const auto [list, text] = list_part(r, words, part, of > 0 && r.Taken_In_Part(part) == of);
        (lists.*list) << text;
    }
    show_upload_failure(r, lists.received, lists.unconfirmed, Stopped_In{parts[at].first, parts[at].second}, lists.missing);
}

}  // namespace frmConfig_commands
