#pragma once
// A window's design-time controls as data: one table per group of controls (a frame with
// everything inside it, a panel, the menus), walked in the form's order by one builder. Places
// and sizes are twips inside the container.
#include <cstddef>

namespace forms {
class Form;
}

namespace forms::design {

enum Kind : unsigned char {
    Label,
    TextBox,
    Frame,
    Button,
    CheckBox,
    Option,
    Combo,
    Lamp,      // a status lamp: circle, solid fill, light grey until a status display colours it
    Progress,
    Menu,      // container: the parent menu item (nullptr: the menu bar); caption "-": separator
    Picture,   // a picture box (a container)
    List,      // a list box
    VScroll,   // a vertical scroll bar
    HScroll,   // a horizontal scroll bar
};

// Design states.
constexpr unsigned H = 1;       // hidden
constexpr unsigned D = 2;       // disabled
constexpr unsigned HD = H | D;
constexpr unsigned CHK = 4;     // a checked menu item

// A row's look beyond what its kind starts with (`look`: any of these; 0 keeps it all).
constexpr unsigned BORDER = 1;      // fixed single border (labels, picture boxes)
constexpr unsigned BORDERLESS = 2;  // no border
constexpr unsigned FLAT = 4;        // flat, not 3-D
constexpr unsigned RIGHT = 8;       // text to the right (a check box: its box right of its caption)
constexpr unsigned CENTRE = 16;     // text centred
constexpr unsigned BOLD = 32;       // bold font
constexpr unsigned PLAIN = 64;      // not bold
constexpr unsigned WRAP = 128;      // a label's text wraps at its width
constexpr unsigned SORTED = 256;    // a list box keeps its entries in order
// A row's colour that it leaves as its kind has it.
constexpr long No_Color = -1;

struct Design_Control {
    const char* name;
    int index;               // element of a control array, -1 for a single control
    Kind kind;
    const char* container;   // nullptr: the window (menus: the menu bar)
    int container_index;
    const char* text;        // caption, or a text box's text; nullptr: none
    double left, top, width, height;
    unsigned flags;
    unsigned look = 0;
    long fore_color = No_Color;
    long back_color = No_Color;  // a lamp: its fill colour instead of light grey
};

struct Design_Group {
    const char* name;
    const Design_Control* rows;
    std::size_t count;
    // The labels, text boxes and lists of the group use the plain font; every other control
    // keeps the window's font (bold or not).
    bool plain_texts;
};

// Creates the controls of `group` on `form` in the rows' order (containers before what they
// hold). A container that is missing is a fault of the tables: VB error 5.
void Build_Group(forms::Form& form, const Design_Group& group);

// The same rows as controls added at run time (a panel that a window gets at start-up and may
// remove again): each one made by the window's run-time factory (Form::Add_Form_Control, with
// the defaults of its kind: not bold), then given its row as Build_Group does, visible unless
// the row hides it. A name already in use passes its row over, as the factory does; menus are
// not made this way (VB error 5).
void Add_Group(forms::Form& form, const Design_Group& group);

}  // namespace forms::design
