#pragma once
// The one rule for a vehicle number, wherever it comes from: typed in the configuration
// window, sent to and read from a module, heard by the RF scan, read from the shared status
// list, or typed in the RF display's search box. A number names idle files ("<client><vehicle>
// .idl"), fills ";" separated lines and the blank-separated vehicle table, so the rule refuses
// anything that could leave the data folder or break a line.
//
// A vehicle number holds at most Vehicle_Number_Max_Length characters, each a letter or digit,
// "-", "_", a blank, or a character of the ANSI page from 160 up (accented letters); no two
// blanks in a row. Blanks around a number are not part of it (it is sent trimmed).
#include <QString>

namespace vehicle_text {

// The module's vehicle number field (message 41 names the limit).
constexpr int Vehicle_Number_Max_Length = 11;

bool Is_Vehicle_Number_Character(QChar c);

// A complete number (already trimmed): not empty, within the limit, every character accepted,
// no two blanks in a row and none at either end.
bool Is_Valid_Vehicle_Number(const QString& number);

// What is wrong with a number as it stands while it is typed (blanks at either end allowed,
// empty allowed): too long (message 41), or a character the rule refuses (message 76).
enum class Entry_Fault { None, Too_Long, Bad_Character };
Entry_Fault Check_Vehicle_Number_Entry(const QString& text);
// How many characters of `text` the rule refuses, a blank that follows a blank inside the
// number counted as one (blanks around it are not part of it).
int Refused_Characters(const QString& text);

}  // namespace vehicle_text
