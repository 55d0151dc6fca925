/*
 * Reads and writes a form's properties and measures its text. Apart from setVisible, which hands
 * over to Show or Hide, the accessors load the form first, directly or through another setter, so
 * merely reading a property can load it. Positions and sizes are kept in twips in the form's own
 * members; setters store the value there before the window is brought in line with it. Form_Resize
 * is raised here only in the Loaded state and inside a HandlerScope, so that what a handler
 * releases stays alive until it returns.
 */
#include "platform/forms/form_impl.h"

#include "platform/forms/menu.h"
#include "platform/runtime/vb.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QCursor>
#include <QStringList>

namespace forms {

// ---- Window properties ----

QString Form::Caption() {
    ensure_loaded();
    return caption_;
}
void Form::setCaption(const QString& s) {
    ensure_loaded();
    caption_ = s;
    if (d_->window) d_->window->setWindowTitle(s);
}
bool Form::Visible() {
    ensure_loaded();
    return visible_;
}
void Form::setVisible(bool v) {
    if (v)
        Show(vbModeless, owner_);
    else
        Hide();
}
bool Form::Enabled() {
    ensure_loaded();
    return enabled_;
}
void Form::setEnabled(bool v) {
    ensure_loaded();
    enabled_ = v;
    if (d_->window) d_->window->setEnabled(v);
}

// Until code sets a position, a window in view reports where it really is; after that the stored
// value counts. A negative stored value reads as 0.
double Form::Left() {
    ensure_loaded();
    if (!placed_ && d_->window && d_->window->isVisible()) return px_to_twips(d_->window->x());
    return std::max(0.0, left_);
}
double Form::Top() {
    ensure_loaded();
    if (!placed_ && d_->window && d_->window->isVisible()) return px_to_twips(d_->window->y());
    return std::max(0.0, top_);
}
double Form::Width() {
    ensure_loaded();
    return width_;
}
double Form::Height() {
    ensure_loaded();
    return height_;
}
void Form::setLeft(double v) {
    ensure_loaded();
    left_ = v;
    // Must come before placed_ is set: Top() asks the window for its real position only while
    // placed_ is false. A window shown at y = 100 px thus keeps 1500 twips when only Left is
    // assigned.
    if (top_ < 0) top_ = Top();
    placed_ = true;
    apply_window_geometry();
}
void Form::setTop(double v) {
    ensure_loaded();
    top_ = v;
    if (left_ < 0) left_ = Left();
    placed_ = true;
    apply_window_geometry();
}
void Form::setWidth(double v) {
    ensure_loaded();
    if (v < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Width)"), name_);
    // Assigning the present width ends here, so it raises no Form_Resize.
    if (v == width_) return;
    width_ = v;
    apply_window_geometry();
    if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    schedule_paint();
}
void Form::setHeight(double v) {
    ensure_loaded();
    if (v < 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (Height)"), name_);
    if (v == height_) return;
    height_ = v;
    apply_window_geometry();
    if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    schedule_paint();
}
void Form::Move(double left, double top) {
    setLeft(left);
    setTop(top);
}
// The size changes in two steps, so Form_Resize can run twice, the first time with the new width
// and still the old height.
void Form::Move(double left, double top, double width, double height) {
    Move(left, top);
    setWidth(width);
    setHeight(height);
}
// The client area: the design size in the normal state, the size the window really has while it
// is maximised (Width and Height keep the size it is restored to).
double Form::ScaleWidth() {
    ensure_loaded();
    if (const FormWindow* w = d_->window; w && window_state_ == vbMaximized && w->client->width() > 0)
        return px_to_twips(w->client->width());
    // The stored width counts the borders: 4800 twips leave 4680 for the client area, and a width
    // below 120 gives 0 rather than a negative number.
    return std::max(0.0, width_ - kBorderTwips);
}
double Form::ScaleHeight() {
    ensure_loaded();
    if (const FormWindow* w = d_->window; w && window_state_ == vbMaximized && w->client->height() > 0)
        return px_to_twips(w->client->height());
    // With a menu bar of 300 twips, a height of 3600 leaves 3600 - 405 - 300 = 2895.
    return std::max(0.0, height_ - kCaptionTwips - menu_bar_twips());
}
void Form::setScaleWidth(double v) { setWidth(v + kBorderTwips); }
void Form::setScaleHeight(double v) {
    // The form has to be loaded before the sum below is formed, as menu_bar_twips() is read before
    // setHeight gets to load it.
    ensure_loaded();
    setHeight(v + kCaptionTwips + menu_bar_twips());
}
double Form::ScaleLeft() {
    ensure_loaded();
    return scale_left_;
}
double Form::ScaleTop() {
    ensure_loaded();
    return scale_top_;
}
void Form::setScaleLeft(double v) {
    ensure_loaded();
    scale_left_ = v;
    // Only controls placed directly on the form are measured from its origin; those in a container
    // keep their place.
    for (auto& c : d_->controls)
        if (!c->Container()) c->apply_geometry();
}
void Form::setScaleTop(double v) {
    ensure_loaded();
    scale_top_ = v;
    for (auto& c : d_->controls)
        if (!c->Container()) c->apply_geometry();
}
int Form::WindowState() {
    ensure_loaded();
    return window_state_;
}
void Form::setWindowState(int s) {
    ensure_loaded();
    if (s < 0 || s > 2) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (WindowState)"), name_);
    FormWindow* w = d_->window;
    if (!w) return;
    // Clears just these two bits, so that other states of the window, such as full screen, survive
    // the change.
    Qt::WindowStates ws = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (s == vbMinimized) ws |= Qt::WindowMinimized;
    if (s == vbMaximized) ws |= Qt::WindowMaximized;
    w->setWindowState(ws);
    if (window_state_ != s) {
        // Some platforms (offscreen, hidden windows) report no state change: raise it here.
        window_state_ = s;
        // State and bars are settled before Form_Resize, so its handler sees the new layout.
        layout_aligned_bars();
        if (state_ == State::Loaded) { detail::HandlerScope hs_(this); Form_Resize(); }
    }
}
int Form::BorderStyle() {
    ensure_loaded();
    return border_style_;
}
void Form::setBorderStyle(int s) {
    ensure_loaded();
    if (s < 0 || s > 5) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (BorderStyle)"), name_);
    border_style_ = s;
    // Takes no argument, so the new value must already be in its member; the same goes for the
    // control box and the two buttons below.
    apply_window_flags();
}
bool Form::ControlBox() {
    ensure_loaded();
    return control_box_;
}
void Form::setControlBox(bool b) {
    ensure_loaded();
    control_box_ = b;
    apply_window_flags();
}
bool Form::MinButton() {
    ensure_loaded();
    return min_button_;
}
void Form::setMinButton(bool b) {
    ensure_loaded();
    min_button_ = b;
    apply_window_flags();
}
bool Form::MaxButton() {
    ensure_loaded();
    return max_button_;
}
void Form::setMaxButton(bool b) {
    ensure_loaded();
    max_button_ = b;
    apply_window_flags();
}
bool Form::KeyPreview() {
    ensure_loaded();
    return key_preview_;
}
void Form::setKeyPreview(bool b) {
    ensure_loaded();
    key_preview_ = b;
}
long Form::ForeColor() {
    ensure_loaded();
    return fore_color_;
}
long Form::BackColor() {
    ensure_loaded();
    return back_color_;
}
void Form::setForeColor(long c) {
    ensure_loaded();
    fore_color_ = c;
}
void Form::setBackColor(long c) {
    ensure_loaded();
    back_color_ = c;
    if (d_->window) {
        // The client area fills its own background from the Window colour of its palette, so the
        // colour is set there and not on the outer window.
        QPalette pal = d_->window->client->palette();
        pal.setColor(QPalette::Window, to_qcolor(c));
        d_->window->client->setPalette(pal);
    }
}
QString Form::ToolTipText() {
    ensure_loaded();
    return d_->window ? d_->window->toolTip() : QString();
}
QString Form::FontName() {
    ensure_loaded();
    return font_.family();
}
double Form::FontSize() {
    ensure_loaded();
    // Qt gives -1 here for a font whose size was set in pixels, which setFont lets in.
    return font_.pointSizeF();
}
bool Form::FontBold() {
    ensure_loaded();
    return font_.bold();
}
bool Form::FontItalic() {
    ensure_loaded();
    return font_.italic();
}
void Form::setFontName(const QString& s) {
    ensure_loaded();
    // Changes only the stored font, which TextWidth and TextHeight measure with; controls already
    // made aren't touched here.
    font_.setFamily(s);
}
void Form::setFontSize(double points) {
    ensure_loaded();
    if (points <= 0) vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (FontSize)"), name_);
    font_.setPointSizeF(points);
}
void Form::setFontBold(bool b) {
    ensure_loaded();
    font_.setBold(b);
}
void Form::setFontItalic(bool b) {
    ensure_loaded();
    font_.setItalic(b);
}
QFont Form::Font() {
    ensure_loaded();
    return font_;
}
void Form::setFont(const QFont& f) {
    ensure_loaded();
    font_ = f;
}

static QStringList vb_lines(const QString& text) {
    QString t = text;
    // Pairs go first: otherwise "a\r\nb" would count as three lines instead of two. Empty text
    // still gives one, empty, line.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t.split('\n');
}

double Form::TextWidth(const QString& text) {
    ensure_loaded();
    const QFontMetricsF fm(font_);
    double w = 0;
    // The widest line counts, each rounded to whole pixels: 40.6 px becomes 41, or 615 twips.
    for (const QString& ln : vb_lines(text)) w = std::max(w, static_cast<double>(qRound(fm.horizontalAdvance(ln))));
    return w * kTwipsPerPixel;
}

double Form::TextHeight(const QString& text) {
    ensure_loaded();
    const QFontMetrics fm(font_);
    // Three lines of 16 px make 48 px, or 720 twips; empty text is as high as one line.
    return static_cast<double>(fm.height()) * static_cast<double>(vb_lines(text).size()) * kTwipsPerPixel;
}

void Form::Refresh() {
    ensure_loaded();
    // Paints at once, without waiting for the event loop as update() would.
    if (d_->window) d_->window->repaint();
}

void Form::ZOrder(int position) {
    ensure_loaded();
    if (!d_->window) return;
    if (position == 0)
        d_->window->raise();
    else
        d_->window->lower();
}

void Form::SetFocus() {
    ensure_loaded();
    if (!visible_ || !enabled_) vb::raise(kErrCantFocus, QStringLiteral("Invalid procedure call or argument (SetFocus)"), name_);
    d_->window->activateWindow();
    raise_activate();
}

void Form::PopupMenu(MenuItem& menu) {
    ensure_loaded();
    // exec() runs an event loop of its own until the menu closes, and the scope lasts just as
    // long.
    const lifetime::Busy_Scope busy;
    menu.submenu()->exec(QCursor::pos());
}

void Form::PopupMenu(MenuItem& menu, double x, double y) {
    ensure_loaded();
    // The point is given in the form's own scale: with ScaleLeft at -150, x = 1350 lies 1500
    // twips, or 100 px, from the client area's left edge.
    const QPoint p = client_area()->mapToGlobal(QPoint(twips_to_px(x - scale_left_), twips_to_px(y - scale_top_)));
    const lifetime::Busy_Scope busy;
    menu.submenu()->exec(p);
}

long long Form::hWnd() {
    ensure_loaded();
    // winId() makes Qt create the native window if there is none yet.
    return d_->window ? static_cast<long long>(d_->window->winId()) : 0;
}

Control* Form::ActiveControl() {
    ensure_loaded();
    QWidget* f = QApplication::focusWidget();
    if (!f) return nullptr;
    // Controls without a widget are passed over, and focus outside this form's controls gives
    // nullptr.
    for (auto& c : d_->controls) {
        QWidget* w = c->widget();
        if (w && (w == f || w->isAncestorOf(f))) return c.get();
    }
    return nullptr;
}

}  // namespace forms
