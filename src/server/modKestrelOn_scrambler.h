#pragma once
// The text scrambler of the two password files: each character becomes a group of six digits,
// three random digits then its Windows-1252 code with leading zeros, the groups in the reverse
// order of the characters. It hides a password from a casual reader of the file; it is no
// cipher (reading a line back needs nothing but the line).
#include <QString>
#include <cstdint>
#include <optional>

namespace modKestrelOn {

// The scrambled line of `text` (6 digits per character); `key` only drives the random digits.
QString Scramble_Text(const QString& text, const QString& key);
// The clear text of a scrambled line. A line of four characters or fewer, or one holding
// anything but digits or a code above 255 in a code group (a damaged file), reads back empty.
QString Unscramble_Text(const QString& line);
// The sum of the key's character codes (a wide integer: long user names cannot overflow it).
int64_t Key_Code_Sum(const QString& key);

// The keyed line of `text` for an installation that sets a key of its own: the same layout
// (digits only, six a character, the groups in reverse order, the code group at digits 4 to 6),
// but each code is shifted by a stream drawn from the secret key, and the first three digits of
// a group hold one random digit and a two-digit check made with the key. Without the key the
// line reads back as nothing sensible; with it the reader tells a keyed line from a plain one.
QString Scramble_Text_Keyed(const QString& text, const QString& secret);
// The clear text of a keyed line, or nullopt when the line was not made with this key (a plain
// line, a line of another key, a damaged line).
std::optional<QString> Unscramble_Text_Keyed(const QString& line, const QString& secret);

// The random digits come from a generator of the toolkit's kind (a 24-bit linear congruential
// sequence that restarts from the same point at every program start); tests may restart it.
void Restart_Random_Sequence();

}  // namespace modKestrelOn
