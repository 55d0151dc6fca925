#pragma once
// Order of texts as the user's language sorts them ("élodie" before "zoe"), without regard to
// case. A C locale (no language) collates as English.
#include <QString>

namespace collate {

// Negative, zero or positive as a sorts before, with or after b.
int Compare(const QString& a, const QString& b);

}  // namespace collate
