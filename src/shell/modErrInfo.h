#pragma once
// Numbered French/English message boxes: every result, failure or question the program shows
// goes through Show_Message with a message number (0..132, or 255 for the caller's own text).
#include <QString>

struct Message_Info {
    QString Prompt;
    int Buttons = 0;  // message-box style: button set + icon + default button
    QString Title;
};

struct Message_Status_Info {
    int Code = 0;    // message number waiting to be shown (0 = none)
    int Answer = 0;  // button returned by Show_Message
};

extern Message_Info Current_Message;
extern Message_Status_Info Message_Status;

namespace modErrInfo {
// Shows message `number` in the current language and returns the button pressed
// (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No). For 255 the caller's record is shown.
int Show_Message(int number, Message_Info& caller = Current_Message);
}  // namespace modErrInfo
