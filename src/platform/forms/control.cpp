/*
 * Keeps a form control's properties in plain fields and pushes them to a Qt widget once there is
 * one. Setters store the value first and touch the widget only if it exists, so properties can be
 * set before attach() creates it; attach() then replays the stored state through apply_all() and
 * apply_geometry(). Moving to another container replays it again, because Qt hides a reparented
 * widget. Values that are refused are reported through vb::raise.
 */
#include "platform/forms/control.h"

#include "platform/forms/input_hook.h"
#include "platform/runtime/vb.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace forms {

// No widget is created here. The font starts from the host's, and each event gets the host as its
// owner.
Control::Control(const Init& init)
    : form_(init.form),
      host_(init.host),
      name_(init.name),
      index_(init.index),
      type_name_(init.type_name),
      design_time_(init.design_time) {
    if (host_) font_ = host_->font_ref();
    for (auto* e : {&Click, &DblClick, &Change, &GotFocus, &LostFocus}) e->set_owner(host_);
    for (auto* e : {&MouseDown, &MouseUp, &MouseMove}) e->set_owner(host_);
    KeyDown.set_owner(host_);
    KeyPress.set_owner(host_);
    KeyUp.set_owner(host_);
}

Control::~Control() {
    detached_ = true;  // no event from the widget's own destruction (focus out...) reaches handlers
    if (widget_) {
        // Signals are blocked first so that the dying widget does not call back into this
        // half-destroyed object. Deleting the widget also removes it from its Qt parent, which
        // therefore won't delete it a second time.
        widget_->blockSignals(true);
        delete widget_.data();
    }
}

// Must leave by raising: the property getters that call it have no return statement. For a control
// named Text1 and the property Caption, the message ends in "(Text1.Caption)".
void Control::no_property(const char* property) const {
    vb::raise(kErrNoProperty, QStringLiteral("Object doesn't support this property or method (%1.%2)")
                                  .arg(name_, QString::fromLatin1(property)),
              name_);
}

// ---- Container ----

void Control::setContainer(Control* container) {
    if (container == container_) return;
    if (container) {
        // All checks run before container_ changes, so a refused container leaves the control
        // where it was. Null skips them and means the host's client area.
        if (!container->is_container() || &container->Parent() != form_ || container == this)
            vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Container)"), name_);
        // Walks up from the new container to prevent a cycle. If frame A holds frame B, putting A
        // into B visits B, then A, and raises.
        for (Control* p = container; p; p = p->Container())
            if (p == this) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Container)"), name_);
    }
    container_ = container;
    if (!widget_) return;
    QWidget* host = container ? container->child_host() : host_->client_area();
    QWidget* old_host = widget_->parentWidget();
    widget_->setParent(host);  // hides the widget: its own flags are re-applied below
    apply_all();
    // The stored position is unchanged, but its pixels may differ: the host's scale origin applies
    // only to controls without a container.
    apply_geometry();
    widget_->raise();
    // Both the new and the old parent are restacked, since each has a changed set of children.
    host_->restack(host);
    if (old_host && old_host != host) host_->restack(old_host);
}

// ---- Geometry ----

static void check_size(const Control* c, double v, const char* what) {
    // Zero is accepted. Callers check before storing, so a refused size leaves the old one in
    // place.
    if (v < 0)
        vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (%1)").arg(QString::fromLatin1(what)),
                  c->Name());
}

void Control::setLeft(double v) {
    left_ = v;
    apply_geometry();
}
void Control::setTop(double v) {
    top_ = v;
    apply_geometry();
}
void Control::setWidth(double v) {
    check_size(this, v, "Width");
    width_ = v;
    apply_geometry();
}
void Control::setHeight(double v) {
    check_size(this, v, "Height");
    height_ = v;
    apply_geometry();
}
void Control::Move(double left, double top) {
    setLeft(left);
    setTop(top);
}
// Goes through the single setters in turn, so left and top are already applied if a negative width
// raises.
void Control::Move(double left, double top, double width) {
    Move(left, top);
    setWidth(width);
}
void Control::Move(double left, double top, double width, double height) {
    Move(left, top, width);
    setHeight(height);
}

QRect Control::pixel_rect() const {
    double ox = 0, oy = 0;
    if (!container_ && host_) {
        ox = host_->ScaleLeft();
        oy = host_->ScaleTop();
    }
    // With ScaleLeft 100, a control at Left 300 directly on the form is placed from 200.
    const double l = Left() - ox, t = Top() - oy;
    const int x = twips_to_px(l), y = twips_to_px(t);
    // Converts the right and bottom edges rather than the width and height, so that neighbours
    // meet without a gap or overlap. A control at 100 with width 50 and one starting at 150 both
    // convert 150 for the shared edge.
    const int r = twips_to_px(l + Width()), b = twips_to_px(t + Height());
    return QRect(x, y, std::max(0, r - x), std::max(0, b - y));
}

void Control::apply_geometry() {
    if (widget_) widget_->setGeometry(pixel_rect());
}

// ---- Flags ----

void Control::setVisible(bool v) {
    visible_ = v;
    if (widget_) widget_->setVisible(v);
}

void Control::setEnabled(bool v) {
    enabled_ = v;
    if (widget_) widget_->setEnabled(v);
}

void Control::ZOrder(int position) {
    if (!widget_) return;
    // Zero brings the control to the front; any other value sends it to the back.
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
    if (widget_->parentWidget()) host_->restack(widget_->parentWidget());
}

void Control::SetFocus() {
    // Qt's isVisible() and isEnabled() also depend on the ancestors, so a control inside a hidden
    // or disabled container raises too.
    if (!widget_ || !host_->Visible() || !widget_->isVisible() || !widget_->isEnabled())
        vb::raise(kErrCantFocus, QStringLiteral("Invalid procedure call or argument (SetFocus %1)").arg(name_), name_);
    QWidget* win = widget_->window();
    // A widget gets keyboard focus only while its window is active.
    if (win && !win->isActiveWindow()) win->activateWindow();
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::has_focus() const { return widget_ && widget_->hasFocus(); }

void Control::setMouseTransparent(bool b) {
    mouse_transparent_ = b;
    if (widget_) widget_->setAttribute(Qt::WA_TransparentForMouseEvents, b);
}

void Control::Refresh() {
    // repaint() draws at once, whereas update() would wait for the event loop.
    if (widget_) widget_->repaint();
}

void Control::setToolTipText(const QString& t) {
    tooltip_ = t;
    if (widget_) widget_->setToolTip(t);
}

// ---- Fonts and colours ----

void Control::setFontName(const QString& family) {
    font_.setFamily(family);
    apply_font();
}
void Control::setFontSize(double points) {
    if (points <= 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (FontSize)"), name_);
    font_.setPointSizeF(points);
    apply_font();
}
void Control::setFontBold(bool b) {
    font_.setBold(b);
    apply_font();
}
void Control::setFontItalic(bool b) {
    font_.setItalic(b);
    apply_font();
}
void Control::setFontUnderline(bool b) {
    font_.setUnderline(b);
    apply_font();
}
void Control::setFont(const QFont& f) {
    font_ = f;
    apply_font();
}
void Control::apply_font() {
    if (widget_) widget_->setFont(font_);
}

void Control::setForeColor(long c) {
    fore_color_ = c;
    apply_colors();
}
void Control::setBackColor(long c) {
    back_color_ = c;
    apply_colors();
}
void Control::apply_colors() {
    if (!widget_) return;
    // Starts from the widget's current palette so that roles not set below keep their colours.
    QPalette pal = widget_->palette();
    const QColor fore = to_qcolor(fore_color_), back = to_qcolor(back_color_);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) set_enabled_color(pal, role, fore);
    for (auto role : {QPalette::Window, QPalette::Button}) set_back_color(pal, role, back);
    widget_->setPalette(pal);
}

// ---- Late-bound properties ----

QString Control::Caption() const { no_property("Caption"); }
void Control::setCaption(const QString&) { no_property("Caption"); }
QString Control::Text() const { no_property("Text"); }
void Control::setText(const QString&) { no_property("Text"); }
int Control::Value() const { no_property("Value"); }
void Control::setValue(int) { no_property("Value"); }
int Control::Alignment() const { no_property("Alignment"); }
void Control::setAlignment(int) { no_property("Alignment"); }
int Control::BorderStyle() const { no_property("BorderStyle"); }
void Control::setBorderStyle(int) { no_property("BorderStyle"); }
int Control::Appearance() const { no_property("Appearance"); }
void Control::setAppearance(int) { no_property("Appearance"); }
int Control::BackStyle() const { no_property("BackStyle"); }
void Control::setBackStyle(int) { no_property("BackStyle"); }

// ---- Copies of array elements ----

void Control::copy_from(const Control& p) {
    // Writes the fields directly and updates no widget, so the copy has to be made before attach()
    // for the values to show. Name, index, host and container stay the copy's own. A new stored
    // property must be added here as well.
    left_ = p.left_;
    top_ = p.top_;
    width_ = p.width_;
    height_ = p.height_;
    enabled_ = p.enabled_;
    // The copy starts hidden even if the source is visible, until setVisible(true).
    visible_ = false;
    font_ = p.font_;
    fore_color_ = p.fore_color_;
    back_color_ = p.back_color_;
    tooltip_ = p.tooltip_;
    tag_ = p.tag_;
    mouse_transparent_ = p.mouse_transparent_;
    Click = p.Click;
    DblClick = p.DblClick;
    Change = p.Change;
    GotFocus = p.GotFocus;
    LostFocus = p.LostFocus;
    MouseDown = p.MouseDown;
    MouseUp = p.MouseUp;
    MouseMove = p.MouseMove;
    KeyDown = p.KeyDown;
    KeyPress = p.KeyPress;
    KeyUp = p.KeyUp;
}

// ---- Widget ----

void Control::attach(QWidget* parent, Control* container) {
    // Set before the geometry is applied, because pixel_rect() reads container_ to choose the
    // origin.
    container_ = container;
    QWidget* w = create_widget(parent);
    widget_ = w;
    if (w) {
        w->setProperty("kr_windowless", windowless());
        w->setProperty("kr_control", name_);
        // Stops mouse events this widget ignores from passing on to its parent, where they would
        // count as the container's own.
        w->setAttribute(Qt::WA_NoMousePropagation);
        hook_input(w);
    }
    apply_all();
    apply_geometry();
}

void Control::apply_all() {
    if (!widget_) return;
    apply_font();
    apply_colors();
    widget_->setToolTip(tooltip_);
    if (mouse_transparent_) widget_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    widget_->setEnabled(enabled_);
    // Shown after font, colours and enabled state are in place, so it does not first appear with
    // the defaults.
    widget_->setVisible(visible_);
}

void Control::hook_input(QWidget* w) {
    auto* hook = new InputHook(this, w);
    w->installEventFilter(hook);
    // Without tracking, Qt sends move events only while a button is held down.
    w->setMouseTracking(true);
}

// Sets the same flag as the destructor but leaves the widget alive.
void Control::detach() { detached_ = true; }

}  // namespace forms

namespace forms {

// Lists events in the fixed order below and leaves out those with no bindings. Two on Click and
// one on KeyUp give ("Click", 2), ("KeyUp", 1).
std::vector<std::pair<QString, int>> Control::event_bind_counts() const {
    std::vector<std::pair<QString, int>> out;
    auto add = [&out](const char* name, int count) {
        if (count > 0) out.emplace_back(QString::fromLatin1(name), count);
    };
    add("Click", Click.bind_count());
    add("DblClick", DblClick.bind_count());
    add("Change", Change.bind_count());
    add("GotFocus", GotFocus.bind_count());
    add("LostFocus", LostFocus.bind_count());
    add("MouseDown", MouseDown.bind_count());
    add("MouseUp", MouseUp.bind_count());
    add("MouseMove", MouseMove.bind_count());
    add("KeyDown", KeyDown.bind_count());
    add("KeyPress", KeyPress.bind_count());
    add("KeyUp", KeyUp.bind_count());
    return out;
}

}  // namespace forms
