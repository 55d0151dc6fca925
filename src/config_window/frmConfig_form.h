#pragma once
// The configuration window's design-time form as data: one table per group of controls (a page
// frame with everything inside it, a panel, the menus), walked in the form's order by one
// builder. Places and sizes are twips inside the container; the set-up and page layouts move
// most of them at start-up, so the design sizes are what those layouts start from.
#include <cstddef>
#include <iterator>

namespace forms {
class Form;
}

namespace config_form {

enum Kind : unsigned char {
    Label,
    TextBox,
    Frame,
    Button,
    CheckBox,
    Option,
    Combo,
    Lamp,      // a status lamp: circle, solid fill, light grey until the status display colours it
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
    // The labels, text boxes and lists of the configuration pages use the plain font; every
    // other control keeps the window's bold font.
    bool plain_texts;
};

// Creates the controls of `group` on `form` in the rows' order (containers before what they
// hold). A container that is missing is a fault of the tables: VB error 5.
void Build_Group(forms::Form& form, const Design_Group& group);

// The groups in the form's order.
extern const Design_Group Group_cmdAppMode, Group_fraAppMode, Group_fraVersion, Group_fraStartConfig,
    Group_fraAllConfig, Group_fraAntivol, Group_fraAllReading, Group_fraMultiplex, Group_fraInpPolar,
    Group_fraAuxOutputs, Group_fraGenConfig, Group_fraClimate, Group_chkStartVehEnable, Group_fraInfo,
    Group_fraAlarm, Group_fraLEDOptions, Group_fraAutonomeDelay, Group_fraDownUpload,
    Group_fraSystemError, Group_fraNSerie, Group_cmdUpload, Group_cmdDownload, Group_fraNone,
    Group_fraTime, Group_Menus;

}  // namespace config_form
