#pragma once
// The standard controls: Label, TextBox, Frame, CommandButton, CheckBox, OptionButton,
// ComboBox, ListBox, Shape, Line, PictureBox, Timer.
//
// Event rules kept here (VB's), relied on by the windows' logic:
//   - CheckBox::setValue raises Click synchronously only when the value changes (0, 1, 2 alike),
//     whatever Enabled/Visible are. A user click toggles 0 <-> 1 (never to 2) and raises Click.
//   - OptionButton::setValue(true) raises Click ALWAYS, also when it is already selected, and
//     only for that button; the other buttons of the same container are cleared without Click.
//     setValue(false) clears it without Click (VB allows none selected).
//   - TextBox::setText raises Change synchronously only when the text differs; the caret goes to
//     the start (VB), SelStart can move it.
//   - ComboBox/ListBox AddItem, RemoveItem, Clear raise nothing and leave ListIndex at -1 (Clear)
//     or unchanged; setListIndex raises Click when the index changes; a user choice of an entry
//     raises Click only when it changes the index (re-picking the shown entry raises nothing).
//   - MouseDown/MouseUp/MouseMove/DblClick/KeyDown/KeyPress/KeyUp/GotFocus/LostFocus come only
//     from user input (and SetFocus for the focus pair). MouseUp is raised after the control
//     processed the release: a CheckBox's MouseUp handler reads the already-toggled Value.
//     Key order in a text box: KeyDown -> KeyPress (character keys) -> Change -> KeyUp; KeyUp
//     never for Tab and never for auto-repeat.
//   - Pressing a button from code is calling its handler (or `press()`), not a Qt click.
#include "platform/forms/control.h"

#include <QStringList>
#include <vector>

class QComboBox;
class QTimer;

namespace forms {

// ---- Label ----------------------------------------------------------------------------------
// Windowless: always beneath the windowed controls of its container. "&" in the caption is
// shown as VB shows it (access-key underline; "&&" a literal "&"); Caption() returns the text as
// set. Word wrap inside Width, clipped at Height (as VB).
class Label : public Control {
public:
    explicit Label(const Init& i);
    QString kind() const override { return "Label"; }
    QString Caption() const override { return caption_; }
    void setCaption(const QString& s) override;
    int Alignment() const override { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int a) override;
    int BorderStyle() const override { return border_style_; }  // 0 none, 1 fixed single
    void setBorderStyle(int s) override;
    int Appearance() const override { return appearance_; }
    void setAppearance(int a) override;
    int BackStyle() const override { return back_style_; }  // 0 transparent, 1 opaque
    void setBackStyle(int s) override;
    bool AutoSize() const { return auto_size_; }
    void setAutoSize(bool b);
    bool WordWrap() const { return word_wrap_; }
    void setWordWrap(bool b);
    bool windowless() const override { return true; }
    bool click_from_release() const override { return true; }
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    void update_label();
    QString caption_;
    int alignment_ = 0, border_style_ = 0, appearance_ = 1, back_style_ = 1;
    bool auto_size_ = false, word_wrap_ = false;
};

// ---- TextBox --------------------------------------------------------------------------------
class TextBox : public Control {
public:
    explicit TextBox(const Init& i);
    QString kind() const override { return "TextBox"; }
    QString Text() const override;
    // Raises Change when the text differs; caret to the start.
    void setText(const QString& s) override;
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int len);
    QString SelText() const;
    void setSelText(const QString& s);  // replaces the selection (raises Change)
    int Alignment() const override { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int a) override;
    int BorderStyle() const override { return border_style_; }
    void setBorderStyle(int s) override;
    int Appearance() const override { return appearance_; }
    void setAppearance(int a) override;
    // Multi-line box (a plain-text edit); set it in Form_Design before other properties.
    bool MultiLine() const { return multi_line_; }
    void setMultiLine(bool b);
    bool Locked() const { return locked_; }
    void setLocked(bool b);
    int MaxLength() const { return max_length_; }
    void setMaxLength(int n);  // 0 = no limit
    QString PasswordChar() const { return password_char_; }
    void setPasswordChar(const QString& c);
    // Suppress the widget's own right-click menu.
    void setContextMenuEnabled(bool b);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    friend struct TextBoxAccess;
    void on_qt_text_changed();
    QString text_;
    int alignment_ = 0, border_style_ = 1, appearance_ = 1, max_length_ = 0;
    bool multi_line_ = false, locked_ = false, context_menu_ = true;
    QString password_char_;
    bool setting_ = false;
};

// ---- Frame ----------------------------------------------------------------------------------
// A container. BorderStyle 1 draws the etched border with the caption (ForeColor colours only
// the caption); 0 draws nothing (an invisible click-catching panel when laid over others).
class Frame : public Control {
public:
    explicit Frame(const Init& i);
    QString kind() const override { return "Frame"; }
    bool is_container() const override { return true; }
    bool click_from_release() const override { return true; }
    QWidget* child_host() const override { return widget(); }
    QString Caption() const override { return caption_; }
    void setCaption(const QString& s) override;
    int BorderStyle() const override { return border_style_; }
    void setBorderStyle(int s) override;
    int Appearance() const override { return appearance_; }
    void setAppearance(int a) override;
    // A see-through frame paints nothing (no border, caption or background): laid over other
    // controls, it shows them and, unless mouse-transparent, catches the clicks on them.
    bool SeeThrough() const { return see_through_; }
    void setSeeThrough(bool b);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    QString caption_;
    int border_style_ = 1, appearance_ = 1;
    bool see_through_ = false;
};

// ---- PictureBox -----------------------------------------------------------------------------
// A container (borderless or fixed single) with a background colour.
class PictureBox : public Control {
public:
    explicit PictureBox(const Init& i);
    QString kind() const override { return "PictureBox"; }
    bool is_container() const override { return true; }
    bool click_from_release() const override { return true; }
    QWidget* child_host() const override { return widget(); }
    int BorderStyle() const override { return border_style_; }
    void setBorderStyle(int s) override;
    int Appearance() const override { return appearance_; }
    void setAppearance(int a) override;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void Cls();
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    double border_twips() const;  // both borders together, 0 when borderless
    int border_style_ = 1, appearance_ = 1;
};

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

// ---- List controls --------------------------------------------------------------------------
// Shared by ComboBox and ListBox: the item list, ItemData, ListIndex (-1 = none).
class ListControl : public Control {
public:
    void AddItem(const QString& item, int index = -1);  // index -1: end (or sorted place)
    void RemoveItem(int index);                         // error 5 when out of range
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    QString List(int index) const;  // "" for an index past the end (VB), error 381 when < -1
    void setList(int index, const QString& text);
    long ItemData(int index) const;
    void setItemData(int index, long data);
    int ListIndex() const { return list_index_; }
    // Raises Click when the index changes; -1 clears the selection; out of range -> error 380.
    void setListIndex(int index);
    int NewIndex() const { return new_index_; }  // index of the last added item
    bool Sorted() const { return sorted_; }
    // Case-insensitive ordering, as VB's Sorted lists.
    void setSorted(bool b);
    QString Text() const override;  // the selected entry's text ("" when none)
    void copy_from(const Control& proto) override;

protected:
    explicit ListControl(const Init& i);
    void apply_all() override;
    // The Qt side of the list (called with signals blocked by the callers' syncing_ guard).
    virtual void qt_insert(int pos, const QString& text) = 0;
    virtual void qt_remove(int pos) = 0;
    virtual void qt_clear() = 0;
    virtual void qt_set(int pos, const QString& text) = 0;
    virtual void apply_list_index() = 0;
    void rebuild_items();
    // A user choice of entry `index` (from Qt); raises Click when it changes ListIndex.
    void user_selected(int index);
    std::vector<QString> items_;
    std::vector<long> item_data_;
    int list_index_ = -1;
    int new_index_ = -1;
    bool sorted_ = false;
    int syncing_ = 0;
};

class ComboBox : public ListControl {
public:
    explicit ComboBox(const Init& i);
    QString kind() const override { return "ComboBox"; }
    // 0 drop-down combo (editable), 2 drop-down list. Design lists and run-time combos are both
    // created as drop-down lists (style 2) here.
    int Style() const { return style_; }
    void setStyle(int s);
    QString Text() const override;
    // Style 0: sets the edit text (raises Change when it differs); style 2: selects the entry
    // with that text (error 383 when none).
    void setText(const QString& s) override;
    // The height is fixed by the font: reads return it, sets are ignored.
    double Height() const override;
    void setHeight(double) override {}
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void qt_insert(int pos, const QString& text) override;
    void qt_remove(int pos) override;
    void qt_clear() override;
    void qt_set(int pos, const QString& text) override;
    void apply_list_index() override;

private:
    // Hooks the edit field of an editable combo (user input, Change on typing).
    void hook_edit(QComboBox* cb);
    int style_ = 2;
};

class ListBox : public ListControl {
public:
    explicit ListBox(const Init& i);
    QString kind() const override { return "ListBox"; }
    // 0 single, 1 simple, 2 extended multiple selection.
    int MultiSelect() const { return multi_select_; }
    void setMultiSelect(int m);
    bool Selected(int index) const;
    void setSelected(int index, bool b);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void qt_insert(int pos, const QString& text) override;
    void qt_remove(int pos) override;
    void qt_clear() override;
    void qt_set(int pos, const QString& text) override;
    void apply_list_index() override;

private:
    friend struct ListBoxAccess;
    int multi_select_ = 0;
    std::vector<bool> selected_;
};

// ---- Shape ----------------------------------------------------------------------------------
// Painted, windowless, no events.
class Shape : public Control {
public:
    explicit Shape(const Init& i);
    QString kind() const override { return "Shape"; }
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int ShapeKind() const { return shape_; }
    void setShape(int s);
    int FillStyle() const { return fill_style_; }  // 0 solid, 1 transparent
    void setFillStyle(int s);
    long FillColor() const { return fill_color_; }
    void setFillColor(long c);
    long BorderColor() const { return border_color_; }
    void setBorderColor(long c);
    int BorderWidth() const { return border_width_; }
    void setBorderWidth(int w);
    int BorderStyle() const override { return border_style_; }  // 0 transparent, 1 solid
    void setBorderStyle(int s) override;
    int BackStyle() const override { return back_style_; }
    void setBackStyle(int s) override;
    bool windowless() const override { return true; }
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_colors() override;

private:
    friend class ShapeWidget;
    int shape_ = 0, fill_style_ = 1, border_width_ = 1, border_style_ = 1, back_style_ = 0;
    long fill_color_ = vbBlack, border_color_ = vbWindowText;
};

// ---- Line -----------------------------------------------------------------------------------
// X1, Y1, X2, Y2 in twips in the container; Left/Top/Width/Height are derived.
class Line : public Control {
public:
    explicit Line(const Init& i);
    QString kind() const override { return "Line"; }
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    long BorderColor() const { return border_color_; }
    void setBorderColor(long c);
    int BorderWidth() const { return border_width_; }
    void setBorderWidth(int w);
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void setLeft(double) override { no_property("Left"); }
    void setTop(double) override { no_property("Top"); }
    void setWidth(double) override { no_property("Width"); }
    void setHeight(double) override { no_property("Height"); }
    bool windowless() const override { return true; }
    void copy_from(const Control& proto) override;
    void apply_geometry() override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_colors() override;

private:
    friend class LineWidget;
    double x1_ = 0, y1_ = 0, x2_ = 1000, y2_ = 0;
    long border_color_ = vbWindowText;
    int border_width_ = 1;
};

// ---- Timer ----------------------------------------------------------------------------------
// Interval in ms (0 = stopped, as VB), Enabled (default true). Turning Enabled on or changing
// Interval restarts the full interval; setting Enabled to the value it has changes nothing. Ticks arrive only on event-loop turns (also inside waits
// and modal boxes) and never re-enter a running Tick handler.
class Timer : public Control {
public:
    explicit Timer(const Init& i);
    ~Timer() override;
    QString kind() const override { return "Timer"; }
    int Interval() const { return interval_; }
    void setInterval(int ms);  // negative -> error 380
    void setEnabled(bool v) override;
    bool running() const;
    // VB's Timer event.
    Event<> Tick;
    std::vector<std::pair<QString, int>> event_bind_counts() const override {
        auto out = Control::event_bind_counts();
        if (Tick.bind_count() > 0) out.emplace_back(QStringLiteral("Tick"), Tick.bind_count());
        return out;
    }
    void copy_from(const Control& proto) override;
    void detach() override;

protected:
    QWidget* create_widget(QWidget*) override { return nullptr; }

private:
    void restart();
    void on_timeout();
    QTimer* timer_ = nullptr;
    int interval_ = 0;
    bool in_handler_ = false;
};

}  // namespace forms
