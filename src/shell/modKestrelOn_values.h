#pragma once
// Value helpers of modKestrelOn: version numbers, installation date texts, year check, the
// file record of a new configuration and filling a list from a separated text.
#include "config/config_image.h"
#include "config/program_records.h"
#include "platform/runtime/vb.h"

#include <QString>

namespace modKestrelOn {

// Every "." removed, read leniently, rounded to an Integer; "" gives 0 (above 32767 -> 6).
int16_t Version_To_Number(const QString& version);
// Install_Date + " " + Install_Time written as "yyyy-mm-dd hh:mm:ss"; a text that is not a
// date (as the empty "0000-00-00") comes back as the two texts joined by a blank.
QString Format_Date_Time(const Install_Date_Time& date_time);
// True when the first four characters, read leniently, are greater than 2004.
vb::Boolean Is_Valid_Year(const QString& date_text);
// {"newkrx.tmp", 0, clsLanguageProcess::NewConfigString}: the caption in the current interface
// language.
Config_File_Info New_Config_File_Info();
// Clears the list and adds the pieces of the text between separators (case-sensitive), in
// order; an empty text leaves the list empty. The list offers Clear() and AddItem(QString).
template <class ListBox>
void Fill_List_From_Text(ListBox& list, const QString& text, const QString& separator) {
    list.Clear();
    if (text.isEmpty()) return;
    for (const QString& piece : text.split(separator, Qt::KeepEmptyParts)) list.AddItem(piece);
}

}  // namespace modKestrelOn
