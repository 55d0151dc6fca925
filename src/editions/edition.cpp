/*
 * Keeps the current edition's kind and looks its record up on each call, so set_edition takes
 * effect at the next edition().
 */
#include "editions/edition.h"

// Rows follow the order of EditionKind, whose value is the index: Quick, 1, takes the second.
static const Edition kEditions[] = {
    {EditionKind::RF, true, false, "2.5.66", 2570, "KRXCStandardDefault.krx", "KESTRELON",
     "Kestrelon_II_RF"},
    {EditionKind::Quick, false, true, "2.7.66", 2810, "ChargerStandardDefault.krx", "KRQUICK",
     "KrQuick"},
    {EditionKind::Standard, false, false, "2.4.106", 24119, "KRXCStandardDefault.krx",
     "KESTRELON", "Kestrelon_II"},
};

static EditionKind g_kind = EditionKind::RF;

const Edition& edition_values(EditionKind kind) { return kEditions[static_cast<int>(kind)]; }
const Edition& edition() { return edition_values(g_kind); }
void set_edition(EditionKind kind) { g_kind = kind; }
