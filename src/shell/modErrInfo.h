#pragma once
// Numbered French/English message boxes: every result, failure or question the program shows
// goes through Show_Message with a message number (0..156, or 255 for the caller's own text).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace forms {
class Form;
}

struct Message_Info {
    QString Prompt;
    int Buttons = 0;  // message-box style: button set + icon + default button
    QString Title;

    bool operator==(const Message_Info&) const = default;
};

struct Message_Status_Info {
    int Code = 0;    // message number waiting to be shown (0 = none)
    int Answer = 0;  // button returned by Show_Message
};

extern Message_Info Current_Message;
extern Message_Status_Info Message_Status;

namespace modErrInfo {

// Shows message `number` in the current language (clsLanguageProcess.LanguageID: 1 French,
// anything else English) centred on the configuration window's tab strip, and returns the
// button pressed (1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No). For 255 the caller's record is shown
// as it is. A number whose text is missing in the current language shows the other language's
// text; a number with no text at all shows "Message <number>" with an OK button.
// The window a message box is centred on instead of the configuration window's tab strip: the
// active window of the configuration window's own (firmware window, idle data window) while the
// configuration window is hidden behind it; nullptr otherwise.
forms::Form* Stand_In_Window();
int Show_Message(int number, Message_Info& caller = Current_Message);

// The record Show_Message would show for `number` in `language`, without showing it.
Message_Info Message_For(int number, int language, const Message_Info& caller = Current_Message);

// The record shown last (kept between calls).
const Message_Info& Shown_Message();

// Shows a standard modal message box with the record's prompt, style and title.
int Display_Message_Box(const Message_Info& message);

// Where a box of `box` pixels goes when the tab strip lies at `strip` (screen pixels) and the
// system would put the box at `system_pos`: centred on the strip and 30 pixels below its top,
// when the strip's top-left lies left of and above the system position; else the system
// position.
QPoint Message_Box_Position(const QRect& strip, const QSize& box, const QPoint& system_pos);

}  // namespace modErrInfo
