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
};

// Design states.
constexpr unsigned H = 1;       // hidden
constexpr unsigned D = 2;       // disabled
constexpr unsigned HD = H | D;
constexpr unsigned CHK = 4;     // a checked menu item

struct Design_Control {
    const char* name;
    int index;               // element of a control array, -1 for a single control
    Kind kind;
    const char* container;   // nullptr: the window (menus: the menu bar)
    int container_index;
    const char* text;        // caption, or a text box's text; nullptr: none
    double left, top, width, height;
    unsigned flags;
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

}  // namespace forms::design
