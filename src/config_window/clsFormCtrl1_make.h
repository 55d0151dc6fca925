#pragma once
// Creation helpers of the configuration window's run-time controls (internal to clsFormCtrl1).
#include "config_window/frmConfig.h"
#include "platform/forms/forms.h"

#include <QString>

namespace formctrl1 {

inline const long Pure_Blue = forms::RGB(0, 0, 255);
inline const long Lamp_Off = forms::RGB(192, 192, 192);

// The class name the creation routine is given for each kind (its defaults depend on it).
template <class T> constexpr const char* type_name();
template <> constexpr const char* type_name<forms::Label>() { return "VB.Label"; }
template <> constexpr const char* type_name<forms::TextBox>() { return "VB.TextBox"; }
template <> constexpr const char* type_name<forms::Frame>() { return "VB.Frame"; }
template <> constexpr const char* type_name<forms::CommandButton>() { return "VB.CommandButton"; }
template <> constexpr const char* type_name<forms::CheckBox>() { return "VB.Checkbox"; }
template <> constexpr const char* type_name<forms::OptionButton>() { return "VB.OptionButton"; }
template <> constexpr const char* type_name<forms::ComboBox>() { return "VB.Combobox"; }
template <> constexpr const char* type_name<forms::Shape>() { return "VB.Shape"; }

// The creation routine: in front of its container, hidden, with the defaults of its kind. A
// creation that fails leaves nothing to set: VB error 91 (object variable not set) goes up to
// the window's initialisation.
template <class T>
T& make(frmConfig& form, const QString& name, forms::Control* container) {
    auto* c = dynamic_cast<T*>(form.Add_Form_Control(QString::fromLatin1(type_name<T>()), name, container));
    if (!c) vb::raise(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name), "clsFormCtrl1");
    return *c;
}
template <class T>
T& make(frmConfig& form, const char* name, forms::Control* container) {
    return make<T>(form, QString::fromLatin1(name), container);
}

// Added straight to the control collection: no z-order, no defaults.
template <class T>
T& make_direct(frmConfig& form, const char* type, const char* name, forms::Control* container) {
    auto* c = dynamic_cast<T*>(&form.Controls_Add(QString::fromLatin1(type), QString::fromLatin1(name), container));
    if (!c) vb::raise(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name), "clsFormCtrl1");
    return *c;
}

// A status lamp: circle, solid fill, light grey, transparent back.
inline forms::Shape& make_lamp(frmConfig& form, const char* name, forms::Control* container) {
    forms::Shape& s = make<forms::Shape>(form, name, container);
    s.setShape(3);
    s.setFillStyle(0);
    s.setFillColor(Lamp_Off);
    s.setBackStyle(0);
    return s;
}

// An option frame of the auxiliary outputs on the window: hidden, bold caption in blue, the
// width of fraAuxOutputs, 800 high.
template <class Owner>
forms::Frame& make_option_frame(frmConfig& form, Owner& owner, const char* name, const QString& caption) {
    forms::Frame& fr = make<forms::Frame>(form, name, nullptr);
    fr.setVisible(false);
    owner.Set_Object_Caption(fr, vb::True, vb::False, caption);
    fr.setWidth(form.fraAuxOutputs->Width());
    fr.setHeight(800);
    fr.setForeColor(Pure_Blue);
    return fr;
}

// The bottom edge of a control (its top plus its height).
inline float bottom(const forms::Control& c) { return static_cast<float>(c.Top() + c.Height()); }

}  // namespace formctrl1
