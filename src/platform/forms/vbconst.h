#pragma once
// VB constants, colour numbers and key codes used by the forms layer and the windows.
#include <QColor>
#include <QPalette>

namespace forms {

// ---- Geometry ------------------------------------------------------------------------------
constexpr int kTwipsPerPixel = 15;    // 1440 twips per inch at 96 dpi
constexpr double kTwipsPerInch = 1440.0;
// Twips -> pixels (rounded to the nearest pixel, halves away from zero) and back.
int twips_to_px(double twips);
double px_to_twips(int px);

// ---- Colours -------------------------------------------------------------------------------
// Colours are VB colour numbers (long): 0x00BBGGRR, or a system colour 0x800000nn. A control
// returns the number exactly as it was set, so comparisons of colours work.
long RGB(int r, int g, int b);
long QBColor(int n);                // the 16-colour palette, 0..15 (9 = light blue)
QColor to_qcolor(long vb_color);    // system colours resolved through the application palette
// A text colour set by code is for the enabled look only (Active and Inactive groups): the
// Disabled group keeps the style's greyed text, so a disabled control still looks disabled. A
// background colour set by code holds in every group (a disabled white label stays white).
void set_enabled_color(QPalette& pal, QPalette::ColorRole role, const QColor& color);
void set_back_color(QPalette& pal, QPalette::ColorRole role, const QColor& color);
constexpr long vbBlack = 0x000000;
constexpr long vbWhite = 0xFFFFFF;
constexpr long vbRed = 0x0000FF;
constexpr long vbGreen = 0x00FF00;
constexpr long vbBlue = 0xFF0000;
constexpr long vbYellow = 0x00FFFF;
constexpr long vbCyan = 0xFFFF00;
constexpr long vbMagenta = 0xFF00FF;
constexpr long vbButtonFace = 0x8000000FL;
constexpr long vbButtonText = 0x80000012L;
constexpr long vbWindowBackground = 0x80000005L;
constexpr long vbWindowText = 0x80000008L;
constexpr long vbGrayText = 0x80000011L;
constexpr long vbHighlight = 0x8000000DL;
constexpr long vbHighlightText = 0x8000000EL;
constexpr long vbActiveTitleBar = 0x80000002L;
constexpr long vbInfoBackground = 0x80000018L;

// ---- Mouse and keys ------------------------------------------------------------------------
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18;
constexpr int vbKeyPause = 19;
constexpr int vbKeyCapital = 20;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKey0 = 48;   // ... vbKey9 = 57
constexpr int vbKeyA = 65;   // ... vbKeyZ = 90
constexpr int vbKeyNumpad0 = 96;
constexpr int vbKeyMultiply = 106;
constexpr int vbKeyAdd = 107;
constexpr int vbKeySubtract = 109;
constexpr int vbKeyDecimal = 110;
constexpr int vbKeyDivide = 111;
constexpr int vbKeyF1 = 112;  // ... vbKeyF12 = 123

// Qt key (and keypad flag) -> VB key code; 0 when the key has none.
int vb_key_code(int qt_key, bool keypad = false);
// Qt modifiers -> VB Shift argument (1 Shift, 2 Ctrl, 4 Alt).
int vb_shift(Qt::KeyboardModifiers m);
// Qt mouse button(s) -> VB Button argument (1 left, 2 right, 4 middle).
int vb_button(Qt::MouseButtons b);

// ---- Forms ---------------------------------------------------------------------------------
constexpr int vbModeless = 0;
constexpr int vbModal = 1;
// UnloadMode of QueryUnload.
constexpr int vbFormControlMenu = 0;  // the title-bar close box
constexpr int vbFormCode = 1;         // Unload from code
constexpr int vbAppWindows = 2;       // session ending
constexpr int vbAppTaskManager = 3;
constexpr int vbFormOwner = 5;
// WindowState.
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

// ---- Message boxes -------------------------------------------------------------------------
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;
// Return codes.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// ---- Run-time errors raised by the forms layer (vb::VbError numbers) ------------------------
constexpr long kErrInvalidCall = 5;              // invalid procedure call or argument
constexpr long kErrSubscript = 9;                // subscript out of range
constexpr long kErrElementMissing = 340;         // control array element doesn't exist
constexpr long kErrNotArray = 343;               // object not an array
constexpr long kErrAlreadyLoaded = 360;          // object already loaded
constexpr long kErrCantUnloadDesign = 362;       // can't unload controls created at design time
constexpr long kErrInvalidPropertyValue = 380;   // invalid property value
constexpr long kErrInvalidPropertyIndex = 381;   // invalid property array index
constexpr long kErrReadOnly = 383;               // property is read-only
constexpr long kErrNoProperty = 438;             // object doesn't support this property or method
constexpr long kErrCantFocus = 5;                // invalid procedure call (SetFocus on hidden/disabled)
constexpr long kErrInvalidClass = 711;           // invalid class string (Controls.Add)
constexpr long kErrNameInUse = 727;              // there is already a control with the name
constexpr long kErrControlNotFound = 730;        // control not found (Controls.Remove)
constexpr long kErrCancel = 32755;               // common dialog: Cancel was selected

}  // namespace forms
