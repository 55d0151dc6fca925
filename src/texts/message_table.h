#pragma once
// The fixed table of numbered messages: for each number 0..156 the message-box style value
// and the French and English title and prompt. A language column without a text is nullptr.
// 133 (another program scans into the simulation folder) and 134 (an upload cut off, with the
// blocks the module received and those it did not, "%1" and "%2"), 135 (a reading saved, but
// the module kept some idle counters), 136 (whether the idle counters were reset after the
// reading of "%1" cannot be known; "%2" the counters and how far the reading may be off), 137 (a
// logout that could not reach the server's shared folder), 138 (a download cut off by a module
// that did not answer, "%1" the block) and 139 (an upload cut off so, the module holding a
// partly written configuration: "%1" received, "%2" cut off during, "%3" not received), 140
// (set commands the module refused during an upload, "%1" the parameters), 141 (a reading
// saved while whether some idle counters were reset is not known, "%1" those counters), 142
// (an idle file shown with lines that cannot be read, "%1" the file, "%2" the line numbers) and
// 143 (an idle reading given up because the module's replies stayed out of step with the
// questions), 144 and 145 (a download not taken and an upload stopped because the module's
// replies stayed out of step: as 138 and 139) and 146 (an upload of a configuration that was not
// read from the module now connected, OK or Cancel) and 147 (module values that could not be
// read, in step or at all, and are not shown: "%1" the values), 148 (the live readings ended
// because the module's replies stayed out of step), 149 (a read or write the module answered out
// of step, "%1" what could not be done), 150 (counter resets the module did not confirm, "%1"
// the counters) and 151 and 152 (a value sent by itself, a calibration factor or the
// installation date, that the module refused or did not confirm: "%1" the value in words with
// what was sent, "%2" the value the window keeps), 153 (the RF vehicle
// linked through the module no longer answers, "%1" the vehicle), 154 and 155 (a download and
// an upload stopped because the user closed the link: as 138 and 139) and 156 (the access code
// of the configuration window typed wrong) were added to the original table, in its style.
#include <QString>

// Support telephone number quoted in message 90.
#define KR_SUPPORT_TELEPHONE "1-888-555-0142"

struct Message_Row {
    int Number;
    int Buttons;  // style value (button set + icon + default button); -1 when the row has no text
    const char* French_Title;
    const char* French_Prompt;
    const char* English_Title;
    const char* English_Prompt;
};

namespace message_table {

constexpr int Last_Number = 156;

// The vehicle linked over the radio no longer answers, the module on the line still does ("%1"
// the vehicle).
constexpr int Vehicle_No_Longer_Answers = 153;

// The access code typed on the password dialog's access code panel is not the right one.
constexpr int Wrong_Access_Code = 156;

// The row of `number`, or nullptr outside 0..Last_Number.
const Message_Row* row(int number);

// Fills title, prompt and style of `number` in `language` (1 French, anything else English).
// False when that language has no text for the number (or the number is not in the table).
bool text(int number, int language, QString& title, QString& prompt, int& buttons);

}  // namespace message_table
