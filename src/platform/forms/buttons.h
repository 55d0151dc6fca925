#pragma once
// CommandButton, and the toggle controls CheckBox and OptionButton.
#include "platform/forms/control.h"

namespace forms {

// ---- CommandButton --------------------------------------------------------------------------
// Never a default/auto-default button: Enter has no role unless a handler gives it one.
class CommandButton : public Control {
public:
    explicit CommandButton(const Init& i);
    QString kind() const override { return "CommandButton"; }
    QString Caption() const override { return caption_; }
    void setCaption(const QString& s) override;
    // Value = True presses the button from code: raises Click.
    int Value() const override { return 0; }
    void setValue(int v) override;
    // Raises Click synchronously (VB's "press the button from code").
    void press();
    // 0 standard, 1 graphical (BackColor shown). Settable at any time here.
    int Style() const { return style_; }
    void setStyle(int s);
    // Default: Enter anywhere in its window presses it (unless another button has the focus,
    // which Enter then presses). Cancel: Escape anywhere in its window presses it.
    bool Default() const { return default_; }
    void setDefault(bool b) { default_ = b; }
    bool Cancel() const { return cancel_; }
    void setCancel(bool b) { cancel_ = b; }
    void setBackColor(long c) override;
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    QString caption_;
    int style_ = 0;
    bool default_ = false, cancel_ = false;
};

// ---- Toggle controls ------------------------------------------------------------------------
// Shared by CheckBox and OptionButton: a box or round button beside its caption.
class ToggleControl : public Control {
public:
    QString Caption() const override { return caption_; }
    void setCaption(const QString& s) override;
    int Alignment() const override { return alignment_; }  // 0 box left, 1 box right
    void setAlignment(int a) override;
    void copy_from(const Control& proto) override;

protected:
    explicit ToggleControl(const Init& i);
    void apply_all() override;
    void apply_colors() override;
    // Shows the value on the Qt button (its signals blocked).
    virtual void apply_value() = 0;
    QString caption_;
    int alignment_ = 0;
};

// ---- CheckBox -------------------------------------------------------------------------------
class CheckBox : public ToggleControl {
public:
    explicit CheckBox(const Init& i);
    QString kind() const override { return "CheckBox"; }
    int Value() const override { return value_; }  // 0 unchecked, 1 checked, 2 grayed
    // Raises Click only when the value changes; outside 0..2 -> error 380.
    void setValue(int v) override;
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;

private:
    friend struct CheckBoxAccess;
    void apply_value() override;
    void on_user_toggle();
    int value_ = 0;
};

// ---- OptionButton ---------------------------------------------------------------------------
// Exclusive with the other OptionButtons of the same container.
class OptionButton : public ToggleControl {
public:
    explicit OptionButton(const Init& i);
    QString kind() const override { return "OptionButton"; }
    int Value() const override { return value_ ? -1 : 0; }  // True -1 / False 0
    bool selected() const { return value_; }
    // Nonzero: select, clear the siblings silently, raise Click (always). Zero: clear silently.
    void setValue(int v) override;
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;

private:
    friend struct OptionButtonAccess;
    void select(bool raise_click);
    void apply_value() override;
    bool value_ = false;
};

}  // namespace forms
