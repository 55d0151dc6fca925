#pragma once
// Base of every control of the forms layer.
//
// Truth and application: each control keeps its own values (Left/Top/Width/Height in twips,
// Visible, Enabled, fonts, colours) and applies them to its Qt widget; reads return the kept
// values, never values read back from Qt. So:
//   - geometry is exact twips arithmetic (chained placements never drift; pixels are computed
//     only when applied: px = round(twips / 15));
//   - Visible() and Enabled() are the control's OWN flags: a control inside a hidden or disabled
//     frame still reads Visible()/Enabled() true;
//   - a property a kind does not have raises VB error 438 (the late-bound access of VB), so
//     generic helpers taking a Control& behave like VB's.
// Coordinates are relative to the client area of the container (a Frame, a PictureBox, or the
// form when Container() is nullptr).
#include "platform/forms/event.h"
#include "platform/forms/form_host.h"
#include "platform/forms/vbconst.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>
#include <QVariant>
#include <QWidget>


namespace forms {

class Form;

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // ---- Identity ----
    const QString& Name() const { return name_; }
    int Index() const { return index_; }  // -1 when not an element of a control array
    bool is_array_element() const { return index_ >= 0; }
    // The exact class name the control was created with ("VB.Label", "MSComctlLib.ProgCtrl.2"...).
    const QString& TypeName() const { return type_name_; }
    // Kind name ("Label", "TextBox", ...).
    virtual QString kind() const = 0;
    Form& Parent() const { return *form_; }
    // What the control needs of its form (the same object as Parent()).
    FormHost& host() const { return *host_; }
    // True for controls created by Form_Design (they cannot be unloaded as array elements).
    bool design_time() const { return design_time_; }

    // ---- Container ----
    Control* Container() const { return container_; }  // nullptr: the form itself
    // Moves the control into another container (a Frame, a PictureBox, or nullptr for the
    // form). Its own Visible/Enabled flags and its twips rectangle (now relative to the new
    // container) are kept; it goes to the front of its new container.
    void setContainer(Control* container);
    // Whether this kind holds other controls (Frame, PictureBox).
    virtual bool is_container() const { return false; }

    // ---- Geometry (twips) ----
    virtual double Left() const { return left_; }
    virtual double Top() const { return top_; }
    virtual double Width() const { return width_; }
    virtual double Height() const { return height_; }
    virtual void setLeft(double v);
    virtual void setTop(double v);
    virtual void setWidth(double v);   // negative -> error 380
    virtual void setHeight(double v);  // negative -> error 380
    void Move(double left, double top);
    void Move(double left, double top, double width);
    void Move(double left, double top, double width, double height);

    // ---- Own flags ----
    virtual bool Visible() const { return visible_; }
    virtual void setVisible(bool v);
    virtual bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool v);

    // ---- Common services ----
    // 0: to the front of its container, 1: to the back. Labels, shapes and lines (windowless
    // in VB) always stay beneath the windowed controls of their container.
    virtual void ZOrder(int position = 0);
    // Gives the control the input focus; error 5 when it or its window is hidden or disabled.
    virtual void SetFocus();
    virtual void Refresh();
    QString ToolTipText() const { return tooltip_; }
    virtual void setToolTipText(const QString& t);
    QVariant Tag() const { return tag_; }
    void setTag(const QVariant& v) { tag_ = v; }
    // Whether the control has the keyboard focus now.
    bool has_focus() const;
    // Lets mouse input pass through the control to what lies beneath (a click-catching frame
    // laid over other controls takes clicks only while this is false).
    void setMouseTransparent(bool b);
    bool MouseTransparent() const { return mouse_transparent_; }

    // ---- Font (each control owns its own font; container changes don't reach it) ----
    QString FontName() const { return font_.family(); }
    double FontSize() const { return font_.pointSizeF(); }
    bool FontBold() const { return font_.bold(); }
    bool FontItalic() const { return font_.italic(); }
    bool FontUnderline() const { return font_.underline(); }
    void setFontName(const QString& family);
    void setFontSize(double points);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    void setFontUnderline(bool b);
    const QFont& Font() const { return font_; }
    void setFont(const QFont& f);

    // ---- Colours (VB colour numbers, returned exactly as set) ----
    long ForeColor() const { return fore_color_; }
    long BackColor() const { return back_color_; }
    virtual void setForeColor(long c);
    virtual void setBackColor(long c);

    // ---- Kind-specific properties reachable late-bound (error 438 where the kind lacks them) --
    virtual QString Caption() const;
    virtual void setCaption(const QString& s);
    virtual QString Text() const;
    virtual void setText(const QString& s);      // TextBox: raises Change when it differs
    virtual int Value() const;                   // CheckBox 0/1/2, OptionButton -1/0, ...
    virtual void setValue(int v);                // raises Click as VB does
    virtual int Alignment() const;
    virtual void setAlignment(int a);
    virtual int BorderStyle() const;
    virtual void setBorderStyle(int s);
    virtual int Appearance() const;              // 0 flat, 1 3-D
    virtual void setAppearance(int a);
    virtual int BackStyle() const;               // 0 transparent, 1 opaque
    virtual void setBackStyle(int s);

    // ---- Events (bind by assignment; see event.h) ----
    Event<> Click;
    Event<> DblClick;
    Event<> Change;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<int, int, float, float> MouseDown;  // Button, Shift, X, Y (twips, control-relative)
    Event<int, int, float, float> MouseUp;    // raised after the control processed the release
    Event<int, int, float, float> MouseMove;
    Event<int&, int> KeyDown;                 // KeyCode (VB code), Shift
    Event<int&> KeyPress;                     // KeyAscii; set to 0 to drop the character
    Event<int&, int> KeyUp;                   // KeyCode, Shift; never for Tab, never auto-repeat

    // How many handlers were bound to each event of the control ("Click", 1), for the events
    // bound at least once (a count above 1: one binding replaced another).
    virtual std::vector<std::pair<QString, int>> event_bind_counts() const;

    // ---- Qt side ----
    QWidget* widget() const { return widget_.data(); }
    // The widget that holds the children of a container control (nullptr for other kinds).
    virtual QWidget* child_host() const { return nullptr; }

    // ---- Internal (used by Form and the control kinds) ----
    struct Init {
        Form* form;
        FormHost* host;  // the same object as `form`
        QString name;
        int index;
        QString type_name;
        bool design_time;
    };
    // Copies the design properties and event handlers of `proto` (same kind): used when an
    // element of a control array is loaded. The copy is left hidden.
    virtual void copy_from(const Control& proto);
    // Creates the widget inside `parent` (called once by Form after construction).
    void attach(QWidget* parent, Control* container);
    // Re-applies geometry to the widget.
    virtual void apply_geometry();
    // Hooks called by the widget for user input (raise VB events with VB arguments).
    void user_mouse_down(int button, int shift, double x_px, double y_px);
    void user_mouse_up(int button, int shift, double x_px, double y_px);
    void user_mouse_move(int button, int shift, double x_px, double y_px);
    void user_dbl_click();
    void user_focus_in();
    void user_focus_out();
    // The twips rectangle converted to pixels inside the container.
    QRect pixel_rect() const;
    // Called when the control is removed from its form (timers stop, popups close).
    virtual void detach();
    bool detached() const { return detached_; }
    // Windowless kinds (Label, Shape, Line) are kept beneath windowed siblings.
    virtual bool windowless() const { return false; }
    // Kinds whose Click comes from a left press and release over them (Label, Frame, PictureBox).
    virtual bool click_from_release() const { return false; }
    // Where the form lays the control out as an aligned bar across its client area: 0 not
    // aligned, 1 top, any other value the bottom (status bars and toolbars; the form stacks them
    // in creation order).
    virtual int Bar_Align() const { return 0; }
    // Kinds whose GotFocus follows the user's click only (TabStrip): a focus the program moves
    // to them (a focused button greyed) raises nothing, and the click raises it even while the
    // window is not yet active again (a modal box the press opened has just closed).
    virtual bool got_focus_from_click() const { return false; }
    // Raises Click for a user action (kinds with their own Qt click signal use it too).
    void user_click() { Click.raise(index_); }

protected:
    explicit Control(const Init& init);
    // Creates the kind's widget; nullptr for kinds without one (Timer, Menu, CommonDialog).
    virtual QWidget* create_widget(QWidget* parent) = 0;
    // Applies kind-specific state to a fresh widget (after attach or container change).
    virtual void apply_all();
    virtual void apply_font();
    virtual void apply_colors();
    [[noreturn]] void no_property(const char* property) const;
    // Installs the standard user-input hooks (mouse, keys, focus) on `w` and its children.
    void hook_input(QWidget* w);
    double left_ = 0, top_ = 0, width_ = 1215, height_ = 495;
    bool visible_ = true;
    bool enabled_ = true;
    QFont font_;
    long fore_color_ = vbButtonText;
    long back_color_ = vbButtonFace;
    QString tooltip_;
    QVariant tag_;
    QPointer<QWidget> widget_;
    bool mouse_transparent_ = false;

private:
    friend class Form;
    Form* form_;
    FormHost* host_;
    QString name_;
    int index_;
    QString type_name_;
    bool design_time_;
    Control* container_ = nullptr;
    bool detached_ = false;
};

}  // namespace forms
