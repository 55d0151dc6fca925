#pragma once
// The configuration window's controls for the module's lamps and readings that the status poll
// reports (link/module_status_view_port.h): one table maps each lamp and each reading, element by
// element, to the control that shows it. The window's view (config_window_port.cpp) shows a
// status reply through it; the tests walk it over the window of each edition.
#include "link/module_status_view_port.h"

#include <vector>

namespace forms {
class Control;
class Form;
class Shape;
}  // namespace forms

namespace module_status_controls {

// A lamp's control: a Shape array whose elements first..last are the lamp's elements, or a single
// Shape (first and last No_Element).
struct Lamp_Row {
    Status_Lamp lamp;
    const char* shape;
    int first;
    int last;
};
// A reading's control: a Label array (elements first..last) or a single Label.
struct Reading_Row {
    Status_Reading reading;
    const char* label;
    int first;
    int last;
};

const std::vector<Lamp_Row>& Lamp_Rows();
const std::vector<Reading_Row>& Reading_Rows();

// The control that shows a lamp's element (a reading's) on `window`; nullptr when the table has no
// row for that element or the window has no such control now (it never loads the window).
forms::Shape* Lamp_Control(forms::Form& window, Status_Lamp lamp, int element);
forms::Control* Reading_Control(forms::Form& window, Status_Reading reading, int element);

}  // namespace module_status_controls
