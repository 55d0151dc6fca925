#pragma once
// The configuration blocks named in words for the transfer messages (a user reads "démarrage",
// not the short name "STA" that the progress caption shows).
#include <QString>

namespace texts {

// `short_name` is a block's progress short name ("CAL", "HS", "ID", "STA", "AUX", "PO", "AL",
// "CL", "MTP", "GEN", "RF"); "ID" alone stands for the idle blocks of all four relays. An
// unknown name comes back as it is.
QString Block_In_Words(const QString& short_name, bool french);
// The idle block of relay `relay` (1 to 4).
QString Relay_Idle_Block_In_Words(int relay, bool french);
// What became of the `of` set commands of one part of an upload. Every one is counted once:
// taken + refused + uncertain + unanswered + not_sent = of.
struct Part_Counts {
    int of = 0;
    int taken = 0;       // taken, confirmed in step
    int refused = 0;     // refused ("ERRO"), confirmed in step
    int uncertain = 0;   // answered, never confirmed in step
    int unanswered = 0;  // sent, and no reply came
    int not_sent = 0;
};
// A block of an upload with what became of its values: how many the module took, then each
// other outcome that any value had, so that the counts add up to the block's: "général (20 sur
// 21 reçues, 1 sans réponse)", "calibration (0 sur 8 reçues, 5 non confirmées, 3 non envoyées)".
QString Part_Outcome_In_Words(const QString& block_words, const Part_Counts& counts, bool french);
// The same with no value refused or unanswered.
QString Part_Outcome_In_Words(const QString& block_words, int taken, int uncertain, int not_sent, int of, bool french);

}  // namespace texts
