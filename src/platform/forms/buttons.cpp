/*
 * Backs the three VB-style buttons with Qt widgets. Each control keeps its own state (caption,
 * style, value) in fields and pushes it to the widget if there is one, so properties can be set
 * before the widget exists and apply_all shows them later. Clicks travel the other way: the Qt
 * widget hands them to the control, which raises Click with its Index(). For the toggles the
 * control's value_ is the master copy: the widgets override Qt's own state change, and apply_value
 * paints the result back with signals blocked.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/control_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace forms {

using namespace detail;

// =============================================================================================
// CommandButton
// =============================================================================================

CommandButton::CommandButton(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 495;
}

QWidget* CommandButton::create_widget(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    // The button itself is the connection's context object, so the connection ends with the
    // widget.
    QObject::connect(b, &QPushButton::clicked, b, [this] { Click.raise(Index()); });
    return b;
}

void CommandButton::apply_all() {
    Control::apply_all();
    if (auto* b = qobject_cast<QPushButton*>(widget())) b->setText(caption_);
    apply_colors();
}

// The text colour goes through the palette, but the back colour needs a style sheet and is shown
// for style 1 alone. Going back to style 0 clears the sheet, which gives the button its native
// look again.
void CommandButton::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_enabled_color(pal, QPalette::ButtonText, to_qcolor(fore_color_));
    w->setPalette(pal);
    if (style_ == 1)
        w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(to_qcolor(back_color_).name()));
    else
        w->setStyleSheet(QString());
}

void CommandButton::setCaption(const QString& s) {
    caption_ = s;
    if (auto* b = qobject_cast<QPushButton*>(widget())) b->setText(s);
}
// Nothing is stored: any nonzero value, VB's True (-1) included, is one press, and zero does
// nothing.
void CommandButton::setValue(int v) {
    if (v) press();
}
void CommandButton::press() { Click.raise(Index()); }
void CommandButton::setStyle(int s) {
    style_ = s ? 1 : 0;
    apply_colors();
}
void CommandButton::setBackColor(long c) {
    back_color_ = c;
    apply_colors();
}
void CommandButton::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const CommandButton&>(proto);
    caption_ = p.caption_;
    style_ = p.style_;
    default_ = p.default_;
    cancel_ = p.cancel_;
}

// =============================================================================================
// ToggleControl
// =============================================================================================

ToggleControl::ToggleControl(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 255;
}

void ToggleControl::apply_all() {
    Control::apply_all();
    if (auto* b = qobject_cast<QAbstractButton*>(widget())) {
        b->setText(caption_);
        b->setLayoutDirection(alignment_ == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    }
    apply_value();
}

void ToggleControl::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_enabled_color(pal, QPalette::WindowText, to_qcolor(fore_color_));
    set_back_color(pal, QPalette::Window, to_qcolor(back_color_));
    w->setPalette(pal);
}

void ToggleControl::setCaption(const QString& s) {
    caption_ = s;
    if (auto* b = qobject_cast<QAbstractButton*>(widget())) b->setText(s);
}
void ToggleControl::setAlignment(int a) {
    // The check stands before the assignment so that a rejected value does not reach alignment_.
    if (a < 0 || a > 1) invalid_value(this, "Alignment");
    alignment_ = a;
    apply_all();
}
void ToggleControl::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ToggleControl&>(proto);
    caption_ = p.caption_;
    alignment_ = p.alignment_;
}

// =============================================================================================
// CheckBox
// =============================================================================================

struct CheckBoxAccess {
    // CheckWidget lives in an unnamed namespace, so the header cannot name it as a friend. This
    // named struct is the friend instead and passes the click on.
    static void toggle(CheckBox* c) { c->on_user_toggle(); }
};

namespace {
// Qt calls nextCheckState on a click. The base version is not called, so Qt does not move the
// check mark itself and cannot drift from the control's value_.
class CheckWidget : public QCheckBox {
public:
    CheckWidget(CheckBox* c, QWidget* parent) : QCheckBox(parent), c_(c) {}

protected:
    // A user click: VB toggles 0 <-> 1 (a grey box becomes checked) and raises Click.
    void nextCheckState() override { CheckBoxAccess::toggle(c_); }

private:
    CheckBox* c_;
};
}  // namespace

CheckBox::CheckBox(const Init& i) : ToggleControl(i) {}

QWidget* CheckBox::create_widget(QWidget* parent) { return new CheckWidget(this, parent); }

void CheckBox::apply_value() {
    auto* b = qobject_cast<QCheckBox*>(widget());
    if (!b) return;
    const QSignalBlocker block(b);
    if (value_ == 2) {
        b->setCheckState(Qt::PartiallyChecked);
    } else {
        // Setting PartiallyChecked turns Qt's tristate mode on by itself, so leaving the grey
        // state has to turn it off again.
        b->setTristate(false);
        b->setCheckState(value_ == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void CheckBox::on_user_toggle() {
    // The value and the widget are updated before Click is raised, so a handler reads the new
    // state.
    value_ = value_ == 1 ? 0 : 1;
    apply_value();
    Click.raise(Index());
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) invalid_value(this, "Value");
    // Besides keeping Click quiet when nothing changes, this ends the recursion when a Click
    // handler writes the same value back.
    if (v == value_) return;
    value_ = v;
    apply_value();
    Click.raise(Index());
}

void CheckBox::copy_from(const Control& proto) {
    ToggleControl::copy_from(proto);
    value_ = static_cast<const CheckBox&>(proto).value_;
}

// =============================================================================================
// OptionButton
// =============================================================================================

struct OptionButtonAccess {
    static void user_click(OptionButton* o) {
        if (!o->value_)
            o->select(true);
        else
            o->apply_value();  // clicking the selected button changes nothing and raises nothing
    }
};

namespace {
class OptionWidget : public QRadioButton {
public:
    // With auto-exclusion on, Qt would uncheck sibling buttons by widget parent and leave their
    // value_ behind. Grouping is done by select() instead.
    OptionWidget(OptionButton* o, QWidget* parent) : QRadioButton(parent), o_(o) { setAutoExclusive(false); }

protected:
    void nextCheckState() override { OptionButtonAccess::user_click(o_); }

private:
    OptionButton* o_;
};
}  // namespace

OptionButton::OptionButton(const Init& i) : ToggleControl(i) {}

QWidget* OptionButton::create_widget(QWidget* parent) { return new OptionWidget(this, parent); }

void OptionButton::apply_value() {
    auto* b = qobject_cast<QRadioButton*>(widget());
    if (!b) return;
    const QSignalBlocker block(b);
    b->setChecked(value_);
}

// Clears the selected siblings first, then sets this one and raises Click last, so handlers find
// the group already settled. With A selected and C chosen out of A, B and C, A is cleared without
// an event, B is skipped, and C raises the one Click.
void OptionButton::select(bool raise_click) {
    for (Control* c : host().Controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (!o || o == this || o->Container() != Container() || !o->value_) continue;
        o->value_ = false;
        o->apply_value();
    }
    value_ = true;
    apply_value();
    if (raise_click) Click.raise(Index());
}

// Selecting from code raises Click even if the button is already selected, unlike a user click on
// it. Zero can leave the whole group with nothing selected.
void OptionButton::setValue(int v) {
    if (v) {
        select(true);
    } else if (value_) {
        value_ = false;
        apply_value();
    }
}

void OptionButton::copy_from(const Control& proto) {
    ToggleControl::copy_from(proto);
    value_ = false;  // a loaded element starts cleared (only one of a group can be selected)
}

}  // namespace forms
