#pragma once
// Form: the base class of every window (see forms.h for a worked example).
//
// Life cycle (VB's):
//   - The object exists first ("Initialize": Form_Initialize runs once per object, raised by
//     forms::instance<F>() or by the first Load of an object constructed directly).
//   - Load creates the window and its controls (Form_Design, then the Load event Form_Load).
//     It happens implicitly on the first reference to a control (through Ctl/CtlArray/ctl()) or
//     to a property of the form, and explicitly by Load() or Show(). A Load while loading is a
//     no-op, so a Form_Load that references its own controls, or a routine that loads the form
//     and is called again from its Form_Load, is safe. A form loaded implicitly stays hidden.
//   - Show(modal, owner) shows it (loading first), raises Resize then Activate. Hide() keeps it
//     loaded. Owned windows stay above their owner, may be shown while the owner is hidden, and
//     are not hidden or unloaded with it. An owned window that code has not placed is centred
//     on its owner the first time it shows after a Load (Centre_On).
//   - Unload(): QueryUnload(Cancel, UnloadMode) -> Unload(Cancel) -> the window and its controls
//     are destroyed (design values come back on the next Load; member variables of the class
//     stay). The title-bar close box takes the same path (UnloadMode 0). Unload of a form that
//     is not loaded or already unloading does nothing. Widgets are released only when control
//     returns to the event loop, so Unload from inside one of the form's own handlers is safe.
//   - Activate is raised when the activation moves to this form from another window of the
//     program (and on Show), never when the user comes back from another application or from a
//     message box or dialog. Deactivate is raised on the window losing it to another form.
//   - Form-level GotFocus: raised, as VB does, only when the form is activated and none of its
//     controls can take the focus (a form full of enabled controls never gets it).
//   - Resize is raised on the first Show after a Load, on a size change from code or the user,
//     and on a change of WindowState (minimise/restore included).
//   - Paint is raised from the event loop (once, coalesced) after a Show, a resize or a state
//     change: a Paint handler may place controls.
//
// Geometry: Left/Top/Width/Height are the OUTER window in twips (title bar, borders and menu bar
// included), with a fixed non-client allowance: borders 60 twips each side (Width = ScaleWidth +
// 120), title bar and bottom border 405 twips (the classic VB default form: 4800 x 3600 outer
// for a 4680 x 3195 client), a menu bar 300 twips (20 px) when the form has visible top-level
// menu items. ScaleWidth/ScaleHeight are the client area below the menu bar; while the window is
// maximised they are the area it really has (Width/Height keep the size it is restored to).
// Controls are placed in the client area, offset by ScaleLeft/ScaleTop.
#include "platform/forms/app_title.h"
#include "platform/forms/control.h"
#include "platform/forms/form_host.h"
#include "platform/lifetime.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QWidget;
class QMenuBar;

namespace forms {

class FormWindow;
class MenuItem;
namespace detail {
class HandlerScope;
}

// The program's default font: Liberation Sans Bold 8.25 (Arial metrics, the closest free match
// to the narrow sans serif the twips geometry was made for). Every control created starts with
// its form's font. Font sizes are converted at 96 dpi whatever the screen reports, so text
// widths and layouts are the same offscreen and on screen.
QFont default_font();

class Form : public FormHost {
public:
    explicit Form(const QString& name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }

    // ---- Life cycle ----
    void Load();  // no-op when loaded or loading
    // QueryUnload -> Unload -> destroy. Returns false when a handler cancelled it.
    bool Unload(int unload_mode = vbFormCode);
    // modal: vbModeless (0) or vbModal (1, returns when the form is hidden or unloaded).
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();
    bool is_loaded() const { return state_ == State::Loaded || state_ == State::Loading; }
    bool is_loading() const { return state_ == State::Loading; }
    bool is_unloading() const { return state_ == State::Unloading; }
    // Runs Form_Initialize once per object (done by forms::instance; safe to call again).
    void Initialize();
    // Destroys the window and its controls now without raising any event (a release of the
    // global instance); the object stays usable and may be loaded again.
    void release_window();
    // The owner given to the last Show (nullptr when none).
    Form* Owner() const { return owner_; }

    // ---- Window properties (each loads the form first) ----
    QString Caption();
    void setCaption(const QString& s);
    bool Visible() override;
    void setVisible(bool v);  // true = Show (modeless, keeping the owner), false = Hide
    bool Enabled();
    void setEnabled(bool v);  // blocks input to the whole window
    double Left();
    double Top();
    double Width();
    double Height();
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);   // raises Resize
    void setHeight(double v);  // raises Resize
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);
    // The one way code places a window relative to another (its owner, or the window that
    // opened it). Both keep the whole window, its frame counted, inside the available area of
    // the screen, and set Left/Top like a Move.
    // Place_On: the window's outer frame `left`, `top` twips from the top-left corner of
    // `reference`'s client area (under its menu bar); without a usable reference (none, not
    // loaded, or hidden and never placed) from the top-left corner of the available area.
    void Place_On(Form* reference, double left, double top);
    // Centre_On: the window's frame centred on `reference`'s frame; without a usable reference
    // centred on the available area of the screen.
    void Centre_On(Form* reference);
    double ScaleWidth();
    double ScaleHeight();
    void setScaleWidth(double v);   // sizes the window so that the client area is v wide
    void setScaleHeight(double v);
    double ScaleLeft() override;
    double ScaleTop() override;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    int WindowState();  // 0 normal, 1 minimised, 2 maximised
    void setWindowState(int s);
    // 0 none, 1 fixed single, 2 sizable (default), 3 fixed dialog, 4 fixed tool, 5 sizable tool.
    int BorderStyle();
    void setBorderStyle(int s);
    bool ControlBox();
    void setControlBox(bool b);  // false: no close box (the window closes through its buttons)
    bool MinButton();
    void setMinButton(bool b);
    bool MaxButton();
    void setMaxButton(bool b);
    bool KeyPreview();
    void setKeyPreview(bool b);  // form KeyDown/KeyUp/KeyPress see keys before the controls
    long ForeColor();
    long BackColor();
    void setForeColor(long c);
    void setBackColor(long c);
    QString ToolTipText();
    // Fonts: the form's font is what TextWidth/TextHeight measure with, and what controls
    // created later start with.
    QString FontName();
    double FontSize();
    bool FontBold();
    bool FontItalic();
    void setFontName(const QString& s);
    void setFontSize(double points);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    QFont Font();
    void setFont(const QFont& f);
    // Width/height in twips of `text` in the form's font, measured as VB does: the widest line,
    // and the line height times the number of lines.
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);
    void Refresh();  // repaints synchronously
    void ZOrder(int position = 0);
    void SetFocus();
    // Shows `menu` (a menu item with children, visible or not) at the pointer or at x, y (twips,
    // client coordinates); returns after the chosen item's Click has run.
    void PopupMenu(MenuItem& menu);
    void PopupMenu(MenuItem& menu, double x, double y);
    // The window handle as a number (nonzero once loaded).
    long long hWnd();
    // The active control of the form (nullptr when none).
    Control* ActiveControl();

    // ---- Controls ----
    // A control by name (and element index for arrays). Loads the form first. Errors: 730 when
    // no control has that name, 340 when the array element is missing, 343 when an index is
    // given for a control that is not an array (or none for an array), 13 when T mismatches.
    template <class T = Control>
    T& ctl(const QString& name, int index = -1) {
        Control& c = control_ref(name, index);
        if constexpr (std::is_same_v<T, Control>) {
            return c;
        } else {
            T* t = dynamic_cast<T*>(&c);
            if (!t) raise_type_mismatch(name);
            return *t;
        }
    }
    // Like ctl but without loading and without errors: nullptr when absent.
    Control* find_control(const QString& name, int index = -1) const;
    // Every control of the form (a snapshot; design and run-time, arrays included).
    std::vector<Control*> Controls() const override;
    // The element indexes of array `name`, ascending (empty when none).
    std::vector<int> array_indexes(const QString& name) const;
    bool is_array(const QString& name) const;

    // Design-time creation (called from Form_Design): a control of kind T, visible, with the
    // form's font, inside `container` (a Frame, a PictureBox, a parent MenuItem, or nullptr for
    // the form). index >= 0 makes it an element of control array `name`.
    template <class T>
    T& add(const QString& name, Control* container = nullptr, int index = -1) {
        return static_cast<T&>(create_control(QString(), name, container, index, true,
                                              [](const Control::Init& i) -> Control* {
                                                  return new T(i);
                                              }));
    }

    // Controls.Add: a control of the VB class `type_name` ("VB.Label", "VB.TextBox",
    // "VB.Frame", "VB.CommandButton", "VB.CheckBox"/"VB.Checkbox", "VB.OptionButton",
    // "VB.ComboBox"/"VB.Combobox", "VB.ListBox", "VB.Shape", "VB.Line", "VB.PictureBox",
    // "VB.Timer", "MSComctlLib.ProgCtrl.2", "MSComctlLib.StatusBar.2", "MSComctlLib.TabStrip.2",
    // "MSComctlLib.ListViewCtrl.2"; class names compared without case), hidden, with the form's
    // font, default size of the kind, in front of its container. Errors: 727 name in use, 711
    // unknown class, 5 bad container.
    Control& Controls_Add(const QString& type_name, const QString& name, Control* container = nullptr);
    // Controls.Remove: removes a control added at run time; 730 when there is none of that name.
    void Controls_Remove(const QString& name);

    // The run-time control factory of the configuration window: Controls_Add, then front of the
    // z-order, hidden, and defaults by the exact (case-sensitive) type name:
    //   "VB.Line", "MSComctlLib.ProgCtrl.2", "VB.Combobox": nothing more;
    //   "VB.Shape": 192 x 192, circle, solid fill;
    //   "VB.Label", "VB.Checkbox": height 220;  "VB.TextBox", "VB.CommandButton": 252;
    //   "VB.Frame": 1100; and for all but the first group and the shape: width 800, not bold,
    //   not italic (so "VB.ComboBox" gets width 800 and a plain font).
    // Any failure ends it quietly: nullptr when the add failed, else the control as far as it
    // was prepared.
    Control* Add_Form_Control(const QString& type_name, const QString& name, Control* container);

    // Loads element `index` of control array `name` at run time: a copy of the array's lowest
    // element (properties and event handlers), in that element's container, hidden (menu items:
    // inserted after the array's last item). 360 when it exists, 340/343 when `name` is no array.
    Control& Load(const QString& name, int index);
    // Unloads a run-time element (362 for a design-time element, 340 when missing).
    void Unload(const QString& name, int index);

    // ---- Qt side ----
    QWidget* window() override;        // the top-level widget (loads the form)
    QWidget* client_area() override;   // parent of the form's own controls (loads the form)
    QWidget* window_if_loaded() const override;
    // The form's menu bar (created on demand; shown while a top-level item is visible).
    QMenuBar* menu_bar() override;
    // Generation counter: changes whenever controls are created or destroyed (Ctl caches).
    unsigned generation() const { return generation_; }
    // Internal: the form's current font for new controls.
    const QFont& font_ref() const override { return font_; }
    // Internal: re-stacks windowless controls beneath windowed ones in `host`.
    void restack(QWidget* host) override;
    // Internal: aligned status bars changed.
    void layout_aligned_bars() override;
    // Internal: event raisers used by the window and the activation tracker.
    void raise_activate();
    void raise_deactivate();
    void window_close_requested();
    void window_resized_by_user(int outer_w_px, int outer_h_px);
    void window_moved_by_user(int x_px, int y_px);
    void window_state_changed();
    // Internal: once the window system has framed the shown window, brings a title bar that it
    // put above the screen's top back onto the screen.
    void keep_title_bar_on_screen();
    // Whether the window is smaller than its design (its screen is too small for it): its
    // client area then keeps its design size and scrolls.
    bool fitted_to_screen() const;
    void window_mouse(int type, int button, int shift, double x_px, double y_px);
    // Enter / Escape that no control took: presses the Default / Cancel button (true when one
    // was pressed).
    bool press_default_button(int qt_key);
    bool window_key(int type, int& key_code, int shift, int& key_ascii) override;

protected:
    // ---- Event procedures of the form (override the ones the window uses) ----
    // Create the design-time controls here (called on each Load before Form_Load).
    virtual void Form_Design() {}
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_GotFocus() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_MouseDown(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
    virtual void Form_MouseUp(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
    virtual void Form_MouseMove(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
    // With KeyPreview (or when the form itself has the focus).
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyUp(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }

private:
    enum class State { Unloaded, Loading, Loaded, Unloading };
    friend class FormWindow;
    Control& control_ref(const QString& name, int index);
    [[noreturn]] void raise_type_mismatch(const QString& name) const;
    Control& create_control(const QString& type_name, const QString& name, Control* container,
                            int index, bool design_time,
                            const std::function<Control*(const Control::Init&)>& make);
    void destroy_control(Control* c);
    void destroy_window();
    void ensure_loaded();
    void apply_window_geometry();
    void apply_window_flags();
    void apply_menu_bar();
    double menu_bar_twips() const;
    // The window's menu bar, created on first need (the window exists).
    QMenuBar* ensure_menu_bar();
    void show_window();
    void schedule_paint();
    // Where the window is, for placing another against it: its outer frame and the top-left of
    // its client area, in screen pixels (nullopt when it has no place yet).
    std::optional<QRect> frame_px() const;
    QPoint client_origin_px() const;
    // Moves the outer frame to `pos` (screen pixels), as a Move from code.
    void place_frame_px(QPoint pos);

    struct Impl;
    std::unique_ptr<Impl> d_;
    QString name_;
    State state_ = State::Unloaded;
    bool initialized_ = false;
    Form* owner_ = nullptr;
    unsigned generation_ = 1;
    QFont font_;
    // Kept window properties (twips and flags), the truth for reads.
    QString caption_;
    double left_ = -1, top_ = -1, width_ = 4800, height_ = 3600;
    double scale_left_ = 0, scale_top_ = 0;
    int window_state_ = vbNormal, border_style_ = 2;
    bool visible_ = false, enabled_ = true, control_box_ = true, min_button_ = true,
         max_button_ = true, key_preview_ = false;
    long fore_color_ = vbButtonText, back_color_ = vbButtonFace;
    bool placed_ = false;  // Left/Top set by code (else the window system places it)
};

// ---- The program's loaded forms (VB's Forms collection) ----------------------------------------
// A snapshot: safe to iterate while handlers unload windows.
std::vector<Form*> Forms();
// The program form that is active now (last activated), nullptr when none.
Form* active_form();

// ---- Global default instances ---------------------------------------------------------------
// The window's global instance: created on first use (Form_Initialize runs then), NOT loaded:
// the first reference to a control or property loads it (hidden).
template <class F, int Tag = 0>
F& instance();
template <class F, int Tag = 0>
bool instance_exists();
// The global instance while it is loaded, else nullptr (never creates or loads it).
template <class F, int Tag = 0>
F* loaded_instance();
// Releases the global instance: unloads it quietly if loaded (no QueryUnload or Unload event)
// and empties the slot, so that the next use creates a fresh one. The object itself is destroyed
// once none of its handlers runs and no wait is beneath (platform/lifetime.h).
template <class F, int Tag = 0>
void release_instance();

// ---- Implementation of the templates ---------------------------------------------------------
namespace detail {
void register_instance_reset(void (*fn)());
}

template <class F, int Tag>
std::unique_ptr<F>& instance_slot() {
    static std::unique_ptr<F> p;
    return p;
}

template <class F, int Tag>
F& instance() {
    auto& p = instance_slot<F, Tag>();
    if (!p) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            detail::register_instance_reset(+[] { instance_slot<F, Tag>().reset(); });
        }
        p = std::make_unique<F>();
        p->Initialize();
    }
    return *p;
}

template <class F, int Tag>
bool instance_exists() {
    return static_cast<bool>(instance_slot<F, Tag>());
}

template <class F, int Tag>
F* loaded_instance() {
    F* f = instance_slot<F, Tag>().get();
    return f && f->is_loaded() ? f : nullptr;
}

template <class F, int Tag>
void release_instance() {
    std::unique_ptr<F> p = std::move(instance_slot<F, Tag>());
    if (!p) return;
    // The window goes now; the object itself once none of its handlers can be running (a
    // handler of the form may be what released it, or may wait beneath the caller).
    p->release_window();
    lifetime::release(std::move(p));
}

}  // namespace forms
