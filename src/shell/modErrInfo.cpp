#include "shell/modErrInfo.h"

#include "shell/message_box_placement_port.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/globals.h"
#include "platform/runtime/vb.h"
#include "texts/clsLanguageProcess.h"
#include "texts/message_table.h"

#include <QGuiApplication>
#include <QScreen>

Message_Info Current_Message;
Message_Status_Info Message_Status;

namespace {

Message_Info& shown() {
    static Message_Info m;
    return m;
}

const GlobalReset reset_messages([] {
    Current_Message = {};
    Message_Status = {};
    shown() = {};
});

// Where the system puts a box: centred on the primary screen.
QPoint system_position(const QSize& box) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect area = screen->availableGeometry();
    return {area.x() + (area.width() - box.width()) / 2, area.y() + (area.height() - box.height()) / 2};
}

bool table_text(int number, int language, Message_Info& out) {
    QString title, prompt;
    int buttons = 0;
    if (!message_table::text(number, language, title, prompt, buttons)) return false;
    out = {prompt, buttons, title};
    return true;
}

}  // namespace

namespace modErrInfo {

Message_Info Message_For(int number, int language, const Message_Info& caller) {
    if (number == 255) return caller;
    const int lang = language == 1 ? 1 : 0;
    Message_Info m;
    if (table_text(number, lang, m)) return m;
    // A text missing in one language: the other language's text beats a stale box.
    if (table_text(number, lang == 1 ? 0 : 1, m)) return m;
    return {QString("Message %1").arg(number), 48, QString()};
}

const Message_Info& Shown_Message() { return shown(); }

QPoint Message_Box_Position(const QRect& strip, const QSize& box, const QPoint& system_pos) {
    if (!(strip.left() < system_pos.x() && strip.top() < system_pos.y())) return system_pos;
    const double x = strip.left() + strip.width() / 2.0 - box.width() / 2.0;
    return {static_cast<int>(vb::round_even(x)), strip.top() + 30};
}

forms::Form* Stand_In_Window() {
    return Message_Box_Placement().Active_Window_Stands_In() ? forms::active_form() : nullptr;
}

int Display_Message_Box(const Message_Info& message) {
    forms::BoxPlacement place;
    QRect strip;
    if (forms::Form* stand_in = Stand_In_Window()) {
        // The configuration window is hidden behind a window of its own that stands in for it
        // (the firmware window, the idle data window): the box is centred on that window.
        const QRect around = stand_in->window()->frameGeometry();
        place = [around](const QSize& box) {
            return QPoint(around.x() + (around.width() - box.width()) / 2, around.y() + (around.height() - box.height()) / 2);
        };
    } else if (Message_Box_Placement().Tab_Strip_Screen_Rect(strip)) {
        place = [strip](const QSize& box) {
            return Message_Box_Position(strip, box, system_position(box));
        };
    }
    return forms::MsgBox(message.Prompt, message.Buttons, message.Title, place);
}

int Show_Message(int number, Message_Info& caller) {
    // The language follows the interface, not the settings file.
    shown() = Message_For(number, LanguageProcess().LanguageID, caller);
    const Message_Info to_show = shown();  // a nested call may replace shown() meanwhile
    return Display_Message_Box(to_show);
}

}  // namespace modErrInfo
