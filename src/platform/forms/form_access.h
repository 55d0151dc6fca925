#pragma once
// Typed access to a window's controls (Ctl, CtlArray and the FORM_CONTROL macros) and VB's Screen.
#include "platform/forms/form_base.h"

#include <QString>
#include <vector>

namespace forms {

// ---- Typed members naming a control or a control array of a window ------------------------
// Declare them as members of the window class; every access loads the form (implicit Load) and
// finds the live control, so they stay valid across Unload/Load.
//
//     FORM_CONTROL(TextBox, txtName);          // Ctl<TextBox> txtName{this, "txtName"};
//     FORM_CONTROL_ARRAY(CheckBox, chkInput);  // CtlArray<CheckBox> chkInput{this, "chkInput"};
//
//     txtName->setText("x");  chkInput(2).setValue(1);  for (int i : chkInput.indexes()) ...
template <class T>
class Ctl {
public:
    Ctl(Form* form, const char* name) : form_(form), name_(QString::fromLatin1(name)) {}
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    operator T*() const { return &get(); }
    operator T&() const { return get(); }
    T& get() const {
        if (!cache_ || gen_ != form_->generation() || !form_->is_loaded()) {
            cache_ = &form_->ctl<T>(name_);
            gen_ = form_->generation();
        }
        return *cache_;
    }
    // Creates the control (in Form_Design).
    T& create(Control* container = nullptr) { return form_->add<T>(name_, container); }
    // Whether the control exists now (no Load, no error).
    bool exists() const { return form_->find_control(name_) != nullptr; }
    const QString& name() const { return name_; }

private:
    Form* form_;
    QString name_;
    mutable T* cache_ = nullptr;
    mutable unsigned gen_ = 0;
};

template <class T>
class CtlArray {
public:
    CtlArray(Form* form, const char* name) : form_(form), name_(QString::fromLatin1(name)) {}
    // Element `index` (loads the form; error 340 when missing).
    T& operator()(int index) const { return form_->ctl<T>(name_, index); }
    T& operator[](int index) const { return form_->ctl<T>(name_, index); }
    // Creates design-time element `index` (in Form_Design).
    T& create(int index, Control* container = nullptr) {
        return form_->add<T>(name_, container, index);
    }
    // Loads a run-time element (copy of the lowest element, hidden) / unloads it.
    T& Load(int index) { return static_cast<T&>(form_->Load(name_, index)); }
    void Unload(int index) { form_->Unload(name_, index); }
    // Whether element `index` exists now (no Load, no error).
    bool exists(int index) const { return form_->find_control(name_, index) != nullptr; }
    // Element `index` when it exists now, else nullptr (no Load, no error): one lookup where
    // exists() and the element take two (a grid of hundreds of cells redrawn often).
    T* find(int index) const { return dynamic_cast<T*>(form_->find_control(name_, index)); }
    // The element indexes, ascending (loads the form).
    std::vector<int> indexes() const {
        form_->Load();
        return form_->array_indexes(name_);
    }
    int Count() const { return static_cast<int>(indexes().size()); }
    // Binds one handler to an event of every element present (elements loaded later copy the
    // lowest element's handlers):  chkInput.bind(&CheckBox::Click, [this](int Index) { ... });
    template <class Member, class F>
    void bind(Member event, const F& handler) {
        for (int i : indexes()) (form_->ctl<T>(name_, i).*event) = handler;
    }
    int LBound() const;  // error 9 when empty
    int UBound() const;  // error 9 when empty
    const QString& name() const { return name_; }

private:
    Form* form_;
    QString name_;
};

#define FORM_CONTROL(Type, name) ::forms::Ctl<::forms::Type> name{this, #name}
#define FORM_CONTROL_ARRAY(Type, name) ::forms::CtlArray<::forms::Type> name{this, #name}

// ---- Screen ----------------------------------------------------------------------------------
// VB's Screen: the primary screen, task bar included, in twips.
struct Screen {
    static double Width();
    static double Height();
    // The height of the primary screen's available area (the screen less the desktop's panels).
    static double AvailableHeight();
    // What a window's title bar and borders take on the screen beyond the caption its Height
    // counts: a window as high as AvailableHeight() less this fits the area with its title bar.
    static double TitleRoomHeight();
    static int TwipsPerPixelX() { return kTwipsPerPixel; }
    static int TwipsPerPixelY() { return kTwipsPerPixel; }
};

template <class T>
int CtlArray<T>::LBound() const {
    auto v = indexes();
    if (v.empty()) form_->ctl(name_, 0);  // raises the missing-element error
    return v.front();
}

template <class T>
int CtlArray<T>::UBound() const {
    auto v = indexes();
    if (v.empty()) form_->ctl(name_, 0);
    return v.back();
}

}  // namespace forms
