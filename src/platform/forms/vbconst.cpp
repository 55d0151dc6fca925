/*
 * Converts between Qt's units, colours and input codes and the numbers VB code expects. The
 * functions keep no state, and only to_qcolor() reads anything beyond its arguments, namely the
 * application palette. Keys, modifiers and buttons are translated separately, so a key code alone
 * doesn't tell whether Shift was down. Values without a counterpart give a default result instead
 * of an error.
 */
#include "platform/forms/vbconst.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

namespace forms {

int twips_to_px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
double px_to_twips(int px) { return static_cast<double>(px) * kTwipsPerPixel; }

long RGB(int r, int g, int b) {
    // Red sits in the lowest byte: RGB(255, 128, 0) gives 0x0080FF.
    return (static_cast<long>(b & 0xFF) << 16) | (static_cast<long>(g & 0xFF) << 8) | (r & 0xFF);
}

long QBColor(int n) {
    static const long table[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    if (n < 0 || n > 15) return 0;
    return table[n];
}

void set_enabled_color(QPalette& pal, QPalette::ColorRole role, const QColor& color) {
    pal.setColor(QPalette::Active, role, color);
    pal.setColor(QPalette::Inactive, role, color);
}

void set_back_color(QPalette& pal, QPalette::ColorRole role, const QColor& color) {
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) pal.setColor(group, role, color);
}

QColor to_qcolor(long c) {
    // The top bit marks a system colour, and the low byte alone picks the palette role; a byte not
    // listed gives the window colour.
    if (c & 0x80000000L) {
        // Read at each call, so the result follows a changed application palette while the stored
        // number stays the same.
        const QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);
        case 0x08: return pal.color(QPalette::Text);
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x0F: return pal.color(QPalette::Button);
        case 0x11: return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return pal.color(QPalette::ButtonText);
        case 0x18: return pal.color(QPalette::ToolTipBase);
        case 0x17: return pal.color(QPalette::ToolTipText);
        case 0x02: return pal.color(QPalette::Highlight);
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

int vb_key_code(int k, bool keypad) {
    // Qt uses the same key value for a keypad digit and a main digit, so the keypad flag has to be
    // tested first: Key_5 gives 96 + 5 = 101 with it and 48 + 5 = 53 without.
    if (keypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return vbKeyNumpad0 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        case Qt::Key_Enter: return vbKeyReturn;
        // Other keypad keys, such as the arrows with Num Lock off, use the common table below.
        default: break;
        }
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return vbKey0 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; VB code gets Tab and finds the Shift through vb_shift().
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Asterisk: return vbKeyMultiply;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_Semicolon: return 186;
    // Symbols typed with Shift report the key they sit on (US layout), as the system's key codes
    // do, so that every released character key raises KeyUp.
    case Qt::Key_ParenRight: return vbKey0;
    case Qt::Key_Exclam: return vbKey0 + 1;
    case Qt::Key_At: return vbKey0 + 2;
    case Qt::Key_NumberSign: return vbKey0 + 3;
    case Qt::Key_Dollar: return vbKey0 + 4;
    case Qt::Key_Percent: return vbKey0 + 5;
    case Qt::Key_AsciiCircum: return vbKey0 + 6;
    case Qt::Key_Ampersand: return vbKey0 + 7;
    case Qt::Key_ParenLeft: return vbKey0 + 9;
    // Same code as '+': if Shift is released first, the press arrives as '+' and the release as
    // '=', and both have to name one key.
    case Qt::Key_Equal: return 187;
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Question: return 191;
    case Qt::Key_Colon: return 186;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default:
        // Any other character key (accented letters, other layouts' symbols): an OEM code.
        if (k >= 0x20 && k < 0x01000000) return 223;
        // Qt's keys without a character start at 0x01000000; those not listed above give 0.
        return 0;
    }
}

// The masks add up: Shift with Alt gives 1 + 4 = 5.
int vb_shift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

// Takes one button or a set, since Qt's flags type accepts both; left and middle together give 1 +
// 4 = 5.
int vb_button(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= vbLeftButton;
    if (b & Qt::RightButton) r |= vbRightButton;
    if (b & Qt::MiddleButton) r |= vbMiddleButton;
    return r;
}

}  // namespace forms
