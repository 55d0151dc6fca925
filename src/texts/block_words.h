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
// A block of an upload with what became of its `of` values: how many the module took, and
// those whose outcome is not confirmed and those not sent, when any: "général (20 sur 21
// reçues)", "calibration (0 sur 8 reçues, 5 non confirmées, 3 non envoyées)".
QString Part_Outcome_In_Words(const QString& block_words, int taken, int uncertain, int not_sent, int of, bool french);

}  // namespace texts
