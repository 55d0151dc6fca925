/*
 * Implements the basic VB control kinds on top of Qt widgets. A setter stores the VB value in the
 * control and then pushes it to the widget if there is one; apply_all() replays the stored state
 * on a fresh widget, so properties may be set before the widget exists. User input comes back
 * through Qt signals and overridden click hooks, which update the stored value before the VB event
 * is raised. Writes made by the program are kept apart from user input by setting_, syncing_ or
 * QSignalBlocker. Shapes and lines paint themselves from the control's fields, and Timer runs on a
 * QTimer without a widget.
 */
#include "platform/forms/controls.h"

#include "platform/collate.h"

#include "platform/forms/form.h"
#include "platform/runtime/vb.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace forms {

namespace {

// VB shows "&x" as an underlined x and "&&" as "&"; widgets that do not interpret "&" get the
// visible text.
QString visible_caption(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        // A single "&" is dropped and the character after it kept, while a pair gives one "&":
        // "&Save && Exit" becomes "Save & Exit". A lone "&" at the very end simply disappears.
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// VB text (CR LF or a lone CR) -> Qt text (LF).
QString to_qt_lines(const QString& s) {
    QString t = s;
    // The CR LF pairs have to go first. If lone CRs were replaced before them, each pair would
    // turn into two line breaks.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// Anything other than 1 and 2 means left. The setters of Label and TextBox let only 0 to 2
// through, so the default case stands for 0 there.
Qt::Alignment h_align(int a) {
    switch (a) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Raises the VB error and does not come back, so a setter that checks its argument first leaves
// the stored value and the widget as they were.
void invalid_value(const Control* c, const char* what) {
    vb::raise(kErrInvalidPropertyValue, QStringLiteral("Invalid property value (%1)").arg(QString::fromLatin1(what)),
              c->Name());
}

}  // namespace

// =============================================================================================
// Label
// =============================================================================================

Label::Label(const Init& i) : Control(i) {
    // Sizes are twips at 15 to the pixel, so 1215 by 255 is 81 by 17 pixels. Only fields are set
    // here, since the widget is created later by attach().
    width_ = 1215;
    height_ = 255;
    back_color_ = vbButtonFace;
    fore_color_ = vbButtonText;
}

QWidget* Label::create_widget(QWidget* parent) {
    auto* l = new QLabel(parent);
    // With Qt's default format detection a caption that happens to look like HTML would be
    // rendered as markup instead of being shown literally.
    l->setTextFormat(Qt::PlainText);
    return l;
}

void Label::apply_all() {
    Control::apply_all();
    update_label();
}

// Pushes all label state in one go, so the setters need not know which Qt properties depend on
// each other. Without a widget it does nothing, and apply_all() calls it again once there is one.
void Label::update_label() {
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l) return;
    l->setText(visible_caption(caption_));
    l->setAlignment(h_align(alignment_) | Qt::AlignTop);
    // A label of fixed size always wraps its text. One that sizes itself wraps only when
    // word_wrap_ asks for it, because setCaption() has already made it as wide as its longest
    // line.
    l->setWordWrap(!auto_size_ || word_wrap_);
    if (border_style_ == 1) {
        l->setFrameShape(appearance_ == 1 ? QFrame::Panel : QFrame::Box);
        l->setFrameShadow(appearance_ == 1 ? QFrame::Sunken : QFrame::Plain);
        l->setLineWidth(1);
    } else {
        l->setFrameShape(QFrame::NoFrame);
    }
    l->setAutoFillBackground(back_style_ == 1);
}

void Label::apply_colors() {
    Control::apply_colors();
    // The background is filled only for an opaque label. This comes after the base class has
    // applied the colours, so that back_style_ has the last word.
    if (auto* l = qobject_cast<QLabel*>(widget())) l->setAutoFillBackground(back_style_ == 1);
}

void Label::setCaption(const QString& s) {
    caption_ = s;
    if (auto_size_) {
        // Measures the caption as it will be shown, without its "&" marks, and takes the widest
        // line and the number of lines. With a font 16 pixels high, two lines give 32 pixels, or
        // 480 twips; a border adds 4 pixels, which makes 540. An empty caption still counts as one
        // line, so the label never collapses to no height.
        const QFontMetrics fm(font_);
        const QStringList lines = to_qt_lines(visible_caption(s)).split('\n');
        int w = 0;
        for (const QString& ln : lines) w = std::max(w, fm.horizontalAdvance(ln));
        const int border = border_style_ == 1 ? 4 : 0;
        width_ = px_to_twips(w + border);
        height_ = px_to_twips(fm.height() * static_cast<int>(lines.size()) + border);
        apply_geometry();
    }
    update_label();
}
void Label::setAlignment(int a) {
    if (a < 0 || a > 2) invalid_value(this, "Alignment");
    alignment_ = a;
    update_label();
}
void Label::setBorderStyle(int s) {
    if (s < 0 || s > 1) invalid_value(this, "BorderStyle");
    border_style_ = s;
    update_label();
}
void Label::setAppearance(int a) {
    appearance_ = a ? 1 : 0;
    update_label();
}
void Label::setBackStyle(int s) {
    back_style_ = s ? 1 : 0;
    update_label();
}
void Label::setAutoSize(bool b) {
    auto_size_ = b;
    // Sending the present caption through setCaption() again makes it fit at once. Turning the
    // property off leaves the label at the size it has reached.
    if (b) setCaption(caption_);
    update_label();
}
void Label::setWordWrap(bool b) {
    word_wrap_ = b;
    update_label();
}

void Label::copy_from(const Control& proto) {
    Control::copy_from(proto);
    // The cast is unchecked: proto must be a Label, as the contract of copy_from() demands (same
    // kind). The fields are copied directly and not through the setters, so no resizing or
    // repainting happens for each one.
    const auto& p = static_cast<const Label&>(proto);
    caption_ = p.caption_;
    alignment_ = p.alignment_;
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
    back_style_ = p.back_style_;
    auto_size_ = p.auto_size_;
    word_wrap_ = p.word_wrap_;
}

// =============================================================================================
// TextBox
// =============================================================================================

TextBox::TextBox(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 285;
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
}

QWidget* TextBox::create_widget(QWidget* parent) {
    QWidget* w;
    // Single-line and multi-line boxes are different Qt classes, so the choice is made when the
    // widget is created and setMultiLine() has to build a new one. In both branches the text is
    // put in before the signal is connected, so filling the widget raises no Change.
    if (multi_line_) {
        auto* e = new QPlainTextEdit(parent);
        e->setPlainText(to_qt_lines(text_));
        QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] { on_qt_text_changed(); });
        w = e;
        // The viewport gets the mouse: hook it too.
        hook_input(e->viewport());
    } else {
        auto* e = new QLineEdit(parent);
        e->setText(text_);
        e->setCursorPosition(0);
        QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString&) { on_qt_text_changed(); });
        w = e;
    }
    return w;
}

void TextBox::apply_all() {
    Control::apply_all();
    // Only one of the two casts succeeds, according to the class create_widget() chose. Several
    // setters simply call this whole method again, which is harmless because it only writes stored
    // values to the widget.
    QWidget* w = widget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setAlignment(h_align(alignment_) | Qt::AlignVCenter);
        e->setFrame(border_style_ == 1);
        e->setReadOnly(locked_);
        e->setEchoMode(password_char_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(locked_);
        p->setFrameShape(border_style_ == 1 ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    if (w) w->setContextMenuPolicy(context_menu_ ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void TextBox::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    // Text fields draw with the Text and Base palette roles, not with WindowText and Window, so
    // the colours are set here without going through the base class.
    QPalette pal = w->palette();
    set_enabled_color(pal, QPalette::Text, to_qcolor(fore_color_));
    set_back_color(pal, QPalette::Base, to_qcolor(back_color_));
    w->setPalette(pal);
}

QString TextBox::Text() const { return text_; }

void TextBox::on_qt_text_changed() {
    // Text that setText() is writing is ignored here, because that method raises Change itself.
    if (setting_) return;
    QString now;
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        now = e->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        now = p->toPlainText().replace("\n", "\r\n");
    // QPlainTextEdit also reports changes that leave the text alone, such as formatting. Comparing
    // with text_ keeps those from raising Change.
    if (now == text_) return;
    // Stored before the event, so that a handler reading Text() already sees what the user typed.
    text_ = now;
    Change.raise(Index());
}

void TextBox::setText(const QString& s) {
    QString v = s;
    if (!multi_line_) {
        // A single-line box keeps the text (line breaks included) as VB does; Qt shows them as
        // blanks.
    }
    // Assigning the text the box already has raises nothing and leaves the cursor where it is.
    // This also stops a Change handler that writes the same text back from calling itself without
    // end.
    if (v == text_) return;
    text_ = v;
    // While this flag is up, on_qt_text_changed() ignores the widget's signals. Without it the
    // multi-line box would report its own filling, and Change would be raised there as well as at
    // the end of this method.
    setting_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->setText(v);
        // Qt leaves the cursor after the last character, which would scroll a long text to its
        // end; position 0 shows its beginning.
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        p->setPlainText(to_qt_lines(v));
        p->moveCursor(QTextCursor::Start);
    }
    setting_ = false;
    Change.raise(Index());
}

int TextBox::SelStart() const {
    // QLineEdit gives -1 as the selection start when nothing is selected, so the cursor position
    // is used then. The result is thus never negative.
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) return p->textCursor().selectionStart();
    return 0;
}

void TextBox::setSelStart(int pos) {
    if (pos < 0) invalid_value(this, "SelStart");
    pos = std::min<int>(pos, static_cast<int>(text_.size()));
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        // Any selection is dropped first: setting the start leaves an empty selection at pos, and
        // setSelLength() can then extend it. Callers therefore set SelStart before SelLength.
        e->deselect();
        e->setCursorPosition(pos);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        QTextCursor c = p->textCursor();
        c.setPosition(pos);
        p->setTextCursor(c);
    }
}

int TextBox::SelLength() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget())) return static_cast<int>(e->selectedText().size());
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        const QTextCursor c = p->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    return 0;
}

void TextBox::setSelLength(int len) {
    if (len < 0) invalid_value(this, "SelLength");
    const int start = SelStart();
    len = std::min<int>(len, static_cast<int>(text_.size()) - start);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->setSelection(start, len);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        QTextCursor c = p->textCursor();
        c.setPosition(start);
        // Moving the cursor with KeepAnchor leaves the anchor at start, so the text between the
        // two positions becomes the selection.
        c.setPosition(start + len, QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

QString TextBox::SelText() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget())) return e->selectedText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) return p->textCursor().selectedText();
    return {};
}

void TextBox::setSelText(const QString& s) {
    // Both Qt calls replace the selected text, or insert at the cursor when nothing is selected.
    // setting_ stays down, so the widget's signal reaches on_qt_text_changed(), which updates
    // text_ and raises Change.
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->insert(s);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        p->insertPlainText(to_qt_lines(s));
    }
}

void TextBox::setAlignment(int a) {
    if (a < 0 || a > 2) invalid_value(this, "Alignment");
    alignment_ = a;
    apply_all();
}
void TextBox::setBorderStyle(int s) {
    if (s < 0 || s > 1) invalid_value(this, "BorderStyle");
    border_style_ = s;
    apply_all();
}
void TextBox::setAppearance(int a) {
    appearance_ = a ? 1 : 0;
    apply_all();
}
void TextBox::setLocked(bool b) {
    locked_ = b;
    apply_all();
}
void TextBox::setMaxLength(int n) {
    if (n < 0) invalid_value(this, "MaxLength");
    max_length_ = n;
}
void TextBox::setPasswordChar(const QString& c) {
    // Only the first character is kept; an empty string turns the masking off again in
    // apply_all().
    password_char_ = c.left(1);
    apply_all();
}
void TextBox::setContextMenuEnabled(bool b) {
    context_menu_ = b;
    apply_all();
}

void TextBox::setMultiLine(bool b) {
    // Asking for the mode the box already has must not rebuild the widget, since that would lose
    // the cursor and the selection.
    if (b == multi_line_) return;
    multi_line_ = b;
    QWidget* old = widget();
    if (!old) return;
    // Replace the widget by the other kind, in the same place of the same parent.
    QWidget* parent = old->parentWidget();
    widget_ = nullptr;
    old->hide();
    // The deletion is deferred to the event loop, so a handler that was called on behalf of the
    // old widget can still return through it. Hiding it keeps it from showing until then.
    old->deleteLater();
    // create_widget() reads multi_line_, already changed above, and fills the new widget from
    // text_, so the contents survive the switch.
    QWidget* w = create_widget(parent);
    widget_ = w;
    // attach() is not run again for the replacement, so the marks, input hooks, state and geometry
    // are set up here. A step left out would be lost on every switch of the mode.
    w->setProperty("kr_windowless", false);
    w->setProperty("kr_control", Name());
    w->setAttribute(Qt::WA_NoMousePropagation);
    hook_input(w);
    apply_all();
    apply_geometry();
}

void TextBox::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const TextBox&>(proto);
    text_ = p.text_;
    alignment_ = p.alignment_;
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
    max_length_ = p.max_length_;
    // Copied as a plain flag and not through setMultiLine(). create_widget() reads it, so it has
    // to be in place before the widget of the copy is created.
    multi_line_ = p.multi_line_;
    locked_ = p.locked_;
    context_menu_ = p.context_menu_;
    password_char_ = p.password_char_;
}

// =============================================================================================
// Frame
// =============================================================================================

namespace {
// Draws the border and caption of a Frame, asking the control for its properties at each paint, so
// a change of caption or border needs only an update(). It does not own the Frame, which has to
// outlive it.
class FrameWidget : public QWidget {
public:
    FrameWidget(Frame* f, QWidget* parent) : QWidget(parent), f_(f) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        // Without a border there is no caption either. A see-through frame draws nothing at all
        // but still exists as a widget over its area.
        if (f_->BorderStyle() == 0 || f_->SeeThrough()) return;
        QPainter p(this);
        const QFontMetrics fm(font());
        const QString cap = visible_caption(f_->Caption());
        // The top edge runs through the middle of the caption: with a font 16 pixels high it lies
        // at y = 8. Without a caption it moves up to 0.
        const int top = cap.isEmpty() ? 0 : fm.height() / 2;
        // A one-pixel pen makes drawRect() cover one pixel more than the rectangle's width and
        // height. Taking 1 off both keeps the right and bottom edges inside the widget.
        const QRect r(0, top, width() - 1, height() - top - 1);
        if (f_->Appearance() == 1) {
            p.setPen(palette().color(QPalette::Mid));
            // The 3-D look is an etched line made of two rectangles: a darker one, then a light
            // one shifted by one pixel right and down. Each is a pixel smaller than the flat
            // border, so together they fill the same area.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::Light));
            p.drawRect(r.adjusted(1, 1, 0, 0));
        } else {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawRect(r);
        }
        if (!cap.isEmpty()) {
            const int tw = fm.horizontalAdvance(cap);
            const QRect tr(8, 0, tw + 4, fm.height());
            // Wipes out the border line behind the caption. The patch starts at x = 8 and is 4
            // pixels wider than the text, which is drawn from x = 10 and so has 2 pixels free on
            // each side.
            p.fillRect(tr, palette().color(QPalette::Window));
            // A disabled frame greys its caption whatever its ForeColor.
            p.setPen(isEnabled() ? to_qcolor(f_->ForeColor()) : palette().color(QPalette::Disabled, QPalette::WindowText));
            p.drawText(tr.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, cap);
        }
    }

private:
    Frame* f_;
};
}  // namespace

Frame::Frame(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 1095;
}

QWidget* Frame::create_widget(QWidget* parent) { return new FrameWidget(this, parent); }

void Frame::apply_all() {
    Control::apply_all();
    if (widget()) {
        // Qt would otherwise paint the background before paintEvent() runs, and the early return
        // there could not make the frame see-through.
        widget()->setAutoFillBackground(!see_through_);
        widget()->update();
    }
}

void Frame::setSeeThrough(bool b) {
    see_through_ = b;
    if (widget()) {
        widget()->setAutoFillBackground(!b);
        widget()->update();
    }
}

void Frame::apply_colors() {
    // ForeColor colours only the caption (painted); the palette keeps the window text colour so
    // nothing reaches the frame's children.
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_back_color(pal, QPalette::Window, to_qcolor(back_color_));
    w->setPalette(pal);
    w->update();
}

void Frame::setCaption(const QString& s) {
    caption_ = s;
    // FrameWidget reads the caption when it paints, so asking for a repaint is enough.
    if (widget()) widget()->update();
}
void Frame::setBorderStyle(int s) {
    if (s < 0 || s > 1) invalid_value(this, "BorderStyle");
    border_style_ = s;
    if (widget()) widget()->update();
}
void Frame::setAppearance(int a) {
    appearance_ = a ? 1 : 0;
    if (widget()) widget()->update();
}

void Frame::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Frame&>(proto);
    caption_ = p.caption_;
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
}

// =============================================================================================
// PictureBox
// =============================================================================================

PictureBox::PictureBox(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 1215;
}

QWidget* PictureBox::create_widget(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setAutoFillBackground(true);
    return f;
}

void PictureBox::apply_all() {
    Control::apply_all();
    // The frame shape is set again on every pass, since the same method serves a new widget and a
    // changed border or appearance.
    if (auto* f = qobject_cast<QFrame*>(widget())) {
        if (border_style_ == 1) {
            f->setFrameShape(appearance_ == 1 ? QFrame::Panel : QFrame::Box);
            f->setFrameShadow(appearance_ == 1 ? QFrame::Sunken : QFrame::Plain);
        } else {
            f->setFrameShape(QFrame::NoFrame);
        }
    }
}

void PictureBox::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_back_color(pal, QPalette::Window, to_qcolor(back_color_));
    w->setPalette(pal);
}

void PictureBox::setBorderStyle(int s) {
    if (s < 0 || s > 1) invalid_value(this, "BorderStyle");
    border_style_ = s;
    apply_all();
}
void PictureBox::setAppearance(int a) {
    appearance_ = a ? 1 : 0;
    apply_all();
}
// The border counts on both sides: 2 x 30 = 60 twips for the 3-D look and 2 x 15 = 30 for the flat
// one. A default box 1215 wide with a 3-D border thus has a ScaleWidth of 1155.
double PictureBox::border_twips() const { return border_style_ == 1 ? 2 * (appearance_ == 1 ? 30 : 15) : 0; }
// A box narrower than its border gives 0, never a negative size.
double PictureBox::ScaleWidth() const { return std::max(0.0, width_ - border_twips()); }
double PictureBox::ScaleHeight() const { return std::max(0.0, height_ - border_twips()); }
void PictureBox::Cls() {
    if (widget()) widget()->update();
}
void PictureBox::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const PictureBox&>(proto);
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
}

// =============================================================================================
// CommandButton
// =============================================================================================

CommandButton::CommandButton(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 495;
}

QWidget* CommandButton::create_widget(QWidget* parent) {
    auto* b = new QPushButton(parent);
    // In a dialog, Qt makes push buttons default buttons by itself and lets them answer the Enter
    // key. Both flags are switched off so that this does not happen.
    b->setAutoDefault(false);
    b->setDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { Click.raise(Index()); });
    return b;
}

void CommandButton::apply_all() {
    Control::apply_all();
    if (auto* b = qobject_cast<QPushButton*>(widget())) b->setText(caption_);
    apply_colors();
}

void CommandButton::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_enabled_color(pal, QPalette::ButtonText, to_qcolor(fore_color_));
    w->setPalette(pal);
    // The back colour is used only by a button of style 1, and through a style sheet, because
    // native button styles may ignore the palette's background. Any other style clears the sheet,
    // which brings the native look back; a style sheet set on this widget elsewhere would be lost
    // here.
    if (style_ == 1)
        w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(to_qcolor(back_color_).name()));
    else
        w->setStyleSheet(QString());
}

void CommandButton::setCaption(const QString& s) {
    caption_ = s;
    if (auto* b = qobject_cast<QPushButton*>(widget())) b->setText(s);
}
void CommandButton::setValue(int v) {
    // Any value but 0 acts as a press and raises Click; 0 does nothing. No pressed state is
    // stored.
    if (v) press();
}
void CommandButton::press() { Click.raise(Index()); }
void CommandButton::setStyle(int s) {
    style_ = s ? 1 : 0;
    apply_colors();
}
void CommandButton::setBackColor(long c) {
    // Stored even for a button of style 0, where it is not shown; it appears once setStyle()
    // switches to 1.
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
    // Both check boxes and option buttons derive from QAbstractButton, so the text and the side of
    // the mark can be handled here for both. Right-to-left layout puts the mark to the right of
    // the caption.
    if (auto* b = qobject_cast<QAbstractButton*>(widget())) {
        b->setText(caption_);
        b->setLayoutDirection(alignment_ == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // Each derived kind shows its own value here. It does so with signals blocked, so applying
    // state raises no Click.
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
    if (a < 0 || a > 1) invalid_value(this, "Alignment");
    alignment_ = a;
    apply_all();
}
// The value is left out on purpose of the shared part: CheckBox copies it, while OptionButton
// starts cleared.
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
    static void toggle(CheckBox* c) { c->on_user_toggle(); }
};

namespace {
// Qt calls nextCheckState() on a click to change the mark. The override hands the decision to the
// control, so value_ stays the truth and the mark only follows it.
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
    // Keeps the widget's own state signals from firing, since the value is only being shown here,
    // not changed by the user.
    const QSignalBlocker block(b);
    if (value_ == 2) {
        b->setCheckState(Qt::PartiallyChecked);
    } else {
        // Showing the grey state makes Qt switch the box to three states. That is undone here, so
        // a box leaving value 2 has two states again.
        b->setTristate(false);
        b->setCheckState(value_ == 1 ? Qt::Checked : Qt::Unchecked);
    }
}

void CheckBox::on_user_toggle() {
    // Value 1 becomes 0; both 0 and the grey 2 become 1. A user can therefore leave the grey state
    // but never reach it by clicking.
    value_ = value_ == 1 ? 0 : 1;
    apply_value();
    Click.raise(Index());
}

void CheckBox::setValue(int v) {
    if (v < 0 || v > 2) invalid_value(this, "Value");
    // Click is raised only by a real change, so a handler that sets the same value again does not
    // start a loop.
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
    // A click on a button that is not selected goes through select(), which also clears the rest
    // of its group before raising Click.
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
    // Qt's own grouping works by parent widget and would change marks without telling value_. It
    // is switched off, and OptionButton::select() does the grouping.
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

void OptionButton::select(bool raise_click) {
    // The group is made of the option buttons of the form that share this one's Container(), with
    // nullptr standing for the form itself. Buttons in two different frames therefore do not
    // affect each other. The others are cleared without raising Click.
    for (Control* c : Parent().Controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (!o || o == this || o->Container() != Container() || !o->value_) continue;
        o->value_ = false;
        o->apply_value();
    }
    value_ = true;
    apply_value();
    // Raised last, when the whole group is consistent, so a handler that looks at the other
    // buttons finds only this one selected.
    if (raise_click) Click.raise(Index());
}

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

// =============================================================================================
// ListControl
// =============================================================================================

namespace {
// Sorted lists order their entries as the user's language does, without regard to case.
int collate(const QString& a, const QString& b) { return collate::Compare(a, b); }
}  // namespace

ListControl::ListControl(const Init& i) : Control(i) {
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
}

void ListControl::AddItem(const QString& item, int index) {
    // A position may be -1 (let the list choose) up to n (append); it is checked before anything
    // changes. An explicit position is taken as given, even in a sorted list.
    const int n = ListCount();
    if (index > n || index < -1) vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (AddItem)"), Name());
    int pos = index;
    if (pos < 0) {
        pos = n;
        if (sorted_) {
            // upper_bound places a new entry after those that compare equal, so equal entries keep
            // the order in which they were added. Adding "b" to "a", "b", "c" gives position 2.
            auto it = std::upper_bound(items_.begin(), items_.end(), item,
                                       [](const QString& a, const QString& b) { return collate(a, b) < 0; });
            pos = static_cast<int>(it - items_.begin());
        }
    }
    // items_ and item_data_ run in parallel, so every insertion, removal and sort has to touch
    // both. They are changed before the widget, because the code that updates it reads items_.
    items_.insert(items_.begin() + pos, item);
    item_data_.insert(item_data_.begin() + pos, 0);
    // The selection stays on the same entry, not on the same number: with entry 1 selected, an
    // insertion at 0 or 1 makes it 2. A value of -1 is below every position and stays.
    if (list_index_ >= pos) ++list_index_;
    new_index_ = pos;
    // While syncing_ is above zero, user_selected() takes reports from the widget as echoes of the
    // program's own changes. It is a counter and not a flag, so such sections can be nested.
    ++syncing_;
    qt_insert(pos, item);
    // Needed after the insertion because Qt may move its current row on its own; a QComboBox, for
    // instance, selects the first entry put into an empty list.
    apply_list_index();
    --syncing_;
}

void ListControl::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidCall, QStringLiteral("Invalid procedure call or argument (RemoveItem)"), Name());
    items_.erase(items_.begin() + index);
    item_data_.erase(item_data_.begin() + index);
    // Removing the selected entry leaves nothing selected, and removing one before it moves the
    // number down: with 3 selected, removing 1 gives 2. Neither raises Click.
    if (list_index_ == index)
        list_index_ = -1;
    else if (list_index_ > index)
        --list_index_;
    ++syncing_;
    qt_remove(index);
    apply_list_index();
    --syncing_;
}

void ListControl::Clear() {
    items_.clear();
    item_data_.clear();
    // The selection is dropped together with the entries, so list_index_ never points past the
    // end. No Click is raised.
    list_index_ = -1;
    new_index_ = -1;
    ++syncing_;
    qt_clear();
    apply_list_index();
    --syncing_;
}

QString ListControl::List(int index) const {
    if (index < -1) vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (List)"), Name());
    // Index -1 reads the current text, and an index past the end reads as empty; only values below
    // -1 raise an error. setList() and ItemData() are stricter and accept existing entries only.
    if (index == -1) return Text();
    if (index >= ListCount()) return QString();
    return items_[static_cast<size_t>(index)];
}

void ListControl::setList(int index, const QString& text) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (List)"), Name());
    items_[static_cast<size_t>(index)] = text;
    ++syncing_;
    qt_set(index, text);
    --syncing_;
}

long ListControl::ItemData(int index) const {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (ItemData)"), Name());
    return item_data_[static_cast<size_t>(index)];
}

void ListControl::setItemData(int index, long data) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (ItemData)"), Name());
    item_data_[static_cast<size_t>(index)] = data;
}

void ListControl::setListIndex(int index) {
    if (index < -1 || index >= ListCount()) invalid_value(this, "ListIndex");
    // Setting the same index again raises no Click but still writes it to the widget, in case what
    // the widget shows has drifted from list_index_.
    if (index == list_index_) {
        ++syncing_;
        apply_list_index();
        --syncing_;
        return;
    }
    list_index_ = index;
    ++syncing_;
    apply_list_index();
    --syncing_;
    // The new index is stored and shown before the event, so a handler reads the new entry. A
    // selection made by the program raises Click just as one by the user does.
    Click.raise(Index());
}

void ListControl::user_selected(int index) {
    if (syncing_) return;
    // Choosing the entry that is already selected is not a change and is dropped. So is a row the
    // control has no entry for.
    if (index < -1 || index >= ListCount() || index == list_index_) return;
    list_index_ = index;
    Click.raise(Index());
}

void ListControl::setSorted(bool b) {
    sorted_ = b;
    // Turning sorting off keeps the present order; only later additions are affected.
    if (!b) return;
    // Re-sort the present entries (stable, by the user's collation, without case).
    std::vector<size_t> order(items_.size());
    // The positions are sorted instead of the texts, so that the same order can be applied to the
    // item data and the selection. For "c", "a", "b" the order becomes 1, 2, 0, and a selected "c"
    // moves from index 0 to 2.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t c) { return collate(items_[a], items_[c]) < 0; });
    std::vector<QString> it;
    std::vector<long> data;
    int li = -1;
    for (size_t k = 0; k < order.size(); ++k) {
        it.push_back(items_[order[k]]);
        data.push_back(item_data_[order[k]]);
        if (static_cast<int>(order[k]) == list_index_) li = static_cast<int>(k);
    }
    items_ = std::move(it);
    item_data_ = std::move(data);
    list_index_ = li;
    rebuild_items();
}

// Fills the widget anew from items_ and shows the selection again, without raising an event.
void ListControl::rebuild_items() {
    ++syncing_;
    qt_clear();
    for (size_t i = 0; i < items_.size(); ++i) qt_insert(static_cast<int>(i), items_[i]);
    apply_list_index();
    --syncing_;
}

QString ListControl::Text() const {
    // Nothing selected reads as an empty text, not as an error.
    if (list_index_ < 0 || list_index_ >= ListCount()) return QString();
    return items_[static_cast<size_t>(list_index_)];
}

void ListControl::apply_all() {
    Control::apply_all();
    ++syncing_;
    apply_list_index();
    --syncing_;
}

void ListControl::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const ListControl&>(proto);
    // Only the setting is taken over here, not the entries, their data or the selection.
    sorted_ = p.sorted_;
}

// =============================================================================================
// ComboBox
// =============================================================================================

ComboBox::ComboBox(const Init& i) : ListControl(i) { width_ = 1215; }

QWidget* ComboBox::create_widget(QWidget* parent) {
    auto* cb = new QComboBox(parent);
    cb->setEditable(style_ == 0);
    // By default, Enter in the edit field makes Qt add the typed text to its list. That entry
    // would be unknown to items_, and the two would no longer match row for row.
    cb->setInsertPolicy(QComboBox::NoInsert);
    cb->setMaxVisibleItems(8);
    // activated: the user chose an entry (also the same one again: ignored unless it changes).
    QObject::connect(cb, &QComboBox::activated, cb, [this](int i) { user_selected(i); });
    hook_edit(cb);
    // Entries added before the widget existed are kept in items_ and are put in now, in the same
    // order, so that rows and indexes agree.
    for (size_t k = 0; k < items_.size(); ++k) cb->addItem(items_[k]);
    return cb;
}

void ComboBox::hook_edit(QComboBox* cb) {
    // Only an editable combo box has an edit field. The field is a widget of its own that receives
    // the keys and focus, so it needs its own input hooks.
    if (!cb->lineEdit()) return;
    hook_input(cb->lineEdit());
    // textEdited is sent for typing only, not when the program sets the text, so setText() can
    // raise its own Change without doubling it.
    QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, cb, [this](const QString&) { Change.raise(Index()); });
}

void ComboBox::qt_insert(int pos, const QString& text) {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        cb->insertItem(pos, text);
    }
}
void ComboBox::qt_remove(int pos) {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        cb->removeItem(pos);
    }
}
void ComboBox::qt_clear() {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        // Clearing a QComboBox also empties its edit field. What the user typed is not part of the
        // list, so it is saved and put back.
        const QString keep = cb->isEditable() ? cb->currentText() : QString();
        cb->clear();
        if (cb->isEditable()) cb->setEditText(keep);
    }
}
void ComboBox::qt_set(int pos, const QString& text) {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        cb->setItemText(pos, text);
    }
}
void ComboBox::apply_list_index() {
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        // Setting index -1 makes Qt empty the edit field. The typed text is put back in that case;
        // with a real index the field shows the chosen entry.
        const QString edit = cb->isEditable() ? cb->currentText() : QString();
        cb->setCurrentIndex(list_index_);
        if (cb->isEditable() && list_index_ < 0) cb->setEditText(edit);
    }
}

void ComboBox::setStyle(int s) {
    if (s != 0 && s != 1 && s != 2) invalid_value(this, "Style");
    style_ = s;
    if (auto* cb = qobject_cast<QComboBox*>(widget())) {
        const QSignalBlocker b(cb);
        const bool was_editable = cb->isEditable();
        cb->setEditable(s != 2);
        // Hook the edit field only when this call created it: hooking it twice would raise
        // every key and Change event twice.
        if (!was_editable) hook_edit(cb);
        apply_all();
    }
}

QString ComboBox::Text() const {
    if (style_ != 2) {
        // The edit field may hold text that is in no entry, so an editable box reads its widget.
        // Before the widget exists, the selected entry is used.
        if (auto* cb = qobject_cast<QComboBox*>(widget())) return cb->currentText();
    }
    return ListControl::Text();
}

void ComboBox::setText(const QString& s) {
    if (style_ == 2) {
        // A box without an edit field can take only a text it contains. The comparison is exact,
        // case included, and the first of several equal entries wins. Selecting it goes through
        // setListIndex(), so it raises Click and not Change.
        for (int i = 0; i < ListCount(); ++i) {
            if (items_[static_cast<size_t>(i)] == s) {
                setListIndex(i);
                return;
            }
        }
        vb::raise(kErrReadOnly, QStringLiteral("'Text' property is read-only"), Name());
    }
    auto* cb = qobject_cast<QComboBox*>(widget());
    if (!cb || cb->currentText() == s) return;
    {
        const QSignalBlocker b(cb);
        cb->setEditText(s);
    }
    Change.raise(Index());
}

double ComboBox::Height() const {
    // The height follows from the font and the widget style, so height_ is not consulted. Before
    // there is a widget, 315 twips are reported, which is 21 pixels.
    if (widget()) return px_to_twips(widget()->sizeHint().height());
    return 315;
}

void ComboBox::copy_from(const Control& proto) {
    ListControl::copy_from(proto);
    style_ = static_cast<const ComboBox&>(proto).style_;
}

// =============================================================================================
// ListBox
// =============================================================================================

namespace {
// VB's MultiSelect: 0 single, 1 simple (each click toggles), 2 extended (Shift and Ctrl).
QAbstractItemView::SelectionMode selection_mode(int multi_select) {
    return multi_select == 0   ? QAbstractItemView::SingleSelection
           : multi_select == 1 ? QAbstractItemView::MultiSelection
                               : QAbstractItemView::ExtendedSelection;
}
}  // namespace

// Receives the widget's selection signal. Here the widget is ahead of the control, so selected_ is
// refreshed from it before an event is raised.
struct ListBoxAccess {
    static void selection_changed(ListBox* l) {
        auto* lw = qobject_cast<QListWidget*>(l->widget());
        if (!lw || l->syncing_) return;
        for (int i = 0; i < lw->count() && i < l->ListCount(); ++i)
            l->selected_[static_cast<size_t>(i)] = lw->item(i)->isSelected();
        if (l->multi_select_ == 0) {
            const int row = lw->currentRow();
            // The current row can be unselected, for example after a Ctrl+click on it; that counts
            // as no selection, -1.
            const bool sel = row >= 0 && lw->item(row)->isSelected();
            l->user_selected(sel ? row : -1);
        } else {
            // Multi-selection lists raise Click on every selection change.
            l->list_index_ = lw->currentRow();
            l->Click.raise(l->Index());
        }
    }
};

ListBox::ListBox(const Init& i) : ListControl(i) {
    width_ = 1215;
    height_ = 1035;
}

QWidget* ListBox::create_widget(QWidget* parent) {
    auto* lw = new QListWidget(parent);
    // Lets Qt measure one entry and use its height for all, which speeds up long lists.
    lw->setUniformItemSizes(true);
    lw->setSelectionMode(selection_mode(multi_select_));
    for (size_t k = 0; k < items_.size(); ++k) lw->addItem(items_[k]);
    // Mouse events of a scrolling list go to its viewport and not to the list widget, so the
    // viewport needs the hooks.
    hook_input(lw->viewport());
    QObject::connect(lw, &QListWidget::itemSelectionChanged, lw, [this] { ListBoxAccess::selection_changed(this); });
    return lw;
}

void ListBox::qt_insert(int pos, const QString& text) {
    // selected_ is kept even while there is no widget, so Selected() and SelCount() work before
    // attach(). The position is capped because the vector may still be shorter than items_.
    selected_.insert(selected_.begin() + std::min<size_t>(static_cast<size_t>(pos), selected_.size()), false);
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        lw->insertItem(pos, text);
    }
}
void ListBox::qt_remove(int pos) {
    if (static_cast<size_t>(pos) < selected_.size()) selected_.erase(selected_.begin() + pos);
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        // takeItem() removes the entry from the list but does not free it; ownership passes to the
        // caller, hence the delete.
        delete lw->takeItem(pos);
    }
}
void ListBox::qt_clear() {
    selected_.clear();
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        lw->clear();
    }
}
void ListBox::qt_set(int pos, const QString& text) {
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        const QSignalBlocker b(lw);
        if (auto* it = lw->item(pos)) it->setText(text);
    }
}
void ListBox::apply_list_index() {
    // From here on selected_ has one entry for each item, which the indexing below relies on.
    if (selected_.size() != items_.size()) selected_.resize(items_.size(), false);
    // In single selection list_index_ is the truth and selected_ is worked out from it. In the
    // multiple modes it is the other way round: selected_ is kept and copied to the widget.
    if (multi_select_ == 0) std::fill(selected_.begin(), selected_.end(), false);
    if (multi_select_ == 0 && list_index_ >= 0) selected_[static_cast<size_t>(list_index_)] = true;
    auto* lw = qobject_cast<QListWidget*>(widget());
    if (!lw) return;
    const QSignalBlocker b(lw);
    if (multi_select_ == 0) {
        lw->clearSelection();
        if (list_index_ >= 0) {
            lw->setCurrentRow(list_index_, QItemSelectionModel::ClearAndSelect);
        } else {
            lw->setCurrentRow(-1, QItemSelectionModel::Clear);
        }
    } else {
        for (int i = 0; i < lw->count(); ++i) lw->item(i)->setSelected(selected_[static_cast<size_t>(i)]);
        // NoUpdate moves the current row without touching the selection just written; a plain
        // setCurrentRow() would change it.
        if (list_index_ >= 0) lw->setCurrentRow(list_index_, QItemSelectionModel::NoUpdate);
    }
    lw->viewport()->update();
}

void ListBox::setMultiSelect(int m) {
    if (m < 0 || m > 2) invalid_value(this, "MultiSelect");
    multi_select_ = m;
    if (auto* lw = qobject_cast<QListWidget*>(widget())) lw->setSelectionMode(selection_mode(m));
}

bool ListBox::Selected(int index) const {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (Selected)"), Name());
    if (static_cast<size_t>(index) >= selected_.size()) return false;
    return selected_[static_cast<size_t>(index)];
}

void ListBox::setSelected(int index, bool b) {
    if (index < 0 || index >= ListCount())
        vb::raise(kErrInvalidPropertyIndex, QStringLiteral("Invalid property array index (Selected)"), Name());
    if (multi_select_ == 0) {
        // Single selection: selecting an entry is setting ListIndex.
        if (b)
            setListIndex(index);
        else if (list_index_ == index)
            setListIndex(-1);
        return;
    }
    if (selected_.size() != items_.size()) selected_.resize(items_.size(), false);
    // Only a real change raises Click. After one, ListIndex names the entry that was touched, even
    // when it was just deselected.
    if (selected_[static_cast<size_t>(index)] == b) return;
    selected_[static_cast<size_t>(index)] = b;
    list_index_ = index;
    ++syncing_;
    apply_list_index();
    --syncing_;
    Click.raise(Index());
}

int ListBox::SelCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int ListBox::TopIndex() const {
    auto* lw = qobject_cast<QListWidget*>(widget());
    if (!lw) return 0;
    // Finds the entry under a point 2 pixels inside the top left corner of the visible area. An
    // empty list has none there and gives 0.
    const QModelIndex i = lw->indexAt(QPoint(2, 2));
    return i.isValid() ? i.row() : 0;
}

void ListBox::setTopIndex(int index) {
    if (auto* lw = qobject_cast<QListWidget*>(widget())) {
        // item() gives a null pointer for an index outside the list, so such a request is ignored
        // without an error.
        if (auto* it = lw->item(index)) lw->scrollToItem(it, QAbstractItemView::PositionAtTop);
    }
}

void ListBox::copy_from(const Control& proto) {
    ListControl::copy_from(proto);
    multi_select_ = static_cast<const ListBox&>(proto).multi_select_;
}

// =============================================================================================
// Shape
// =============================================================================================

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* s, QWidget* parent) : QWidget(parent), s_(s) {
        // Mouse input passes through to whatever lies beneath the shape.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int bw = std::max(1, s_->border_width_);
        // The pen is centred on the outline, so half its width is taken off each side to keep the
        // whole stroke inside the widget. A widget of 100 by 60 pixels with border 1 leaves 98.5
        // by 58.5.
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0 - 0.5, -bw / 2.0 - 0.5);
        const int k = s_->shape_;
        if (k == 1 || k == 3 || k == 5) {  // square, circle, rounded square: the largest centred square
            const double side = std::min(r.width(), r.height());
            // Takes the shorter side and centres it: 98.5 by 58.5 becomes a square of 58.5
            // starting at x = 20.5.
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        // The opaque background covers the whole widget, including the corners outside a circle or
        // a rounded shape, and has to be painted before the shape.
        if (s_->back_style_ == 1) p.fillRect(rect(), to_qcolor(s_->back_color_));
        p.setPen(s_->border_style_ == 0 ? QPen(Qt::NoPen) : QPen(to_qcolor(s_->border_color_), bw));
        p.setBrush(s_->fill_style_ == 0 ? QBrush(to_qcolor(s_->fill_color_)) : QBrush(Qt::NoBrush));
        // The corner radius grows with the shape: a shorter side of 58.5 gives 9.75.
        const double radius = std::min(r.width(), r.height()) / 6.0;
        switch (k) {
        case 2:
        case 3: p.drawEllipse(r); break;
        case 4:
        case 5: p.drawRoundedRect(r, radius, radius); break;
        default: p.drawRect(r); break;
        }
    }

private:
    Shape* s_;
};

Shape::Shape(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 1215;
}

QWidget* Shape::create_widget(QWidget* parent) { return new ShapeWidget(this, parent); }

void Shape::apply_colors() {
    // The painting code reads the colours from the control, so no palette is set and a repaint is
    // enough. The other setters of Shape call this method for the same reason.
    if (widget()) widget()->update();
}
void Shape::setShape(int s) {
    if (s < 0 || s > 5) invalid_value(this, "Shape");
    shape_ = s;
    apply_colors();
}
void Shape::setFillStyle(int s) {
    if (s < 0 || s > 7) invalid_value(this, "FillStyle");
    fill_style_ = s;
    apply_colors();
}
void Shape::setFillColor(long c) {
    fill_color_ = c;
    apply_colors();
}
void Shape::setBorderColor(long c) {
    border_color_ = c;
    apply_colors();
}
void Shape::setBorderWidth(int w) {
    if (w < 1) invalid_value(this, "BorderWidth");
    border_width_ = w;
    apply_colors();
}
void Shape::setBorderStyle(int s) {
    if (s < 0 || s > 6) invalid_value(this, "BorderStyle");
    border_style_ = s;
    apply_colors();
}
void Shape::setBackStyle(int s) {
    back_style_ = s ? 1 : 0;
    apply_colors();
}
void Shape::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Shape&>(proto);
    shape_ = p.shape_;
    fill_style_ = p.fill_style_;
    border_width_ = p.border_width_;
    border_style_ = p.border_style_;
    back_style_ = p.back_style_;
    fill_color_ = p.fill_color_;
    border_color_ = p.border_color_;
}

// =============================================================================================
// Line
// =============================================================================================

class LineWidget : public QWidget {
public:
    LineWidget(Line* l, QWidget* parent) : QWidget(parent), l_(l) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(to_qcolor(l_->border_color_), std::max(1, l_->border_width_)));
        // The end points are relative to the container, while painting is relative to this widget,
        // so its position is subtracted. A point at 150 twips is pixel 10; with the widget
        // starting at 9 it is drawn at 1.
        const QPoint o = pos();
        const QPoint a(twips_to_px(l_->x1_) - o.x(), twips_to_px(l_->y1_) - o.y());
        const QPoint b(twips_to_px(l_->x2_) - o.x(), twips_to_px(l_->y2_) - o.y());
        p.drawLine(a, b);
    }

private:
    Line* l_;
};

Line::Line(const Init& i) : Control(i) {}

QWidget* Line::create_widget(QWidget* parent) { return new LineWidget(this, parent); }

// Position and size are worked out from the end points, so the line may run in any direction: X1 =
// 900 and X2 = 300 give Left 300 and Width 600.
double Line::Left() const { return std::min(x1_, x2_); }
double Line::Top() const { return std::min(y1_, y2_); }
double Line::Width() const { return std::abs(x2_ - x1_); }
double Line::Height() const { return std::abs(y2_ - y1_); }

void Line::apply_geometry() {
    QWidget* w = widget();
    if (!w) return;
    // The margin leaves room for the pen and keeps a horizontal or vertical line from getting a
    // widget without area. From 300 to 1500 twips with border 1, the pixels 20 to 100 become 19 to
    // 101, a width of 83.
    const int pad = std::max(1, border_width_);
    const int x0 = twips_to_px(Left()) - pad, y0 = twips_to_px(Top()) - pad;
    const int x1 = twips_to_px(Left() + Width()) + pad, y1 = twips_to_px(Top() + Height()) + pad;
    w->setGeometry(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    // Swapping Y1 and Y2 turns the diagonal around but leaves the rectangle the same. Qt would
    // then not repaint for the geometry alone.
    w->update();
}

void Line::apply_colors() {
    if (widget()) widget()->update();
}
void Line::setX1(double v) {
    x1_ = v;
    apply_geometry();
}
void Line::setY1(double v) {
    y1_ = v;
    apply_geometry();
}
void Line::setX2(double v) {
    x2_ = v;
    apply_geometry();
}
void Line::setY2(double v) {
    y2_ = v;
    apply_geometry();
}
void Line::setBorderColor(long c) {
    border_color_ = c;
    apply_colors();
}
void Line::setBorderWidth(int w) {
    if (w < 1) invalid_value(this, "BorderWidth");
    border_width_ = w;
    // The margin depends on the border width, so the widget has to be resized and not just
    // repainted.
    apply_geometry();
}
void Line::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Line&>(proto);
    x1_ = p.x1_;
    y1_ = p.y1_;
    x2_ = p.x2_;
    y2_ = p.y2_;
    border_color_ = p.border_color_;
    border_width_ = p.border_width_;
}

// =============================================================================================
// Timer
// =============================================================================================

Timer::Timer(const Init& i) : Control(i) {
    Tick.set_owner(i.form);
    // The QTimer has no Qt parent, so the destructor has to free it.
    timer_ = new QTimer();
    timer_->setSingleShot(false);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { on_timeout(); });
}

Timer::~Timer() {
    if (timer_) {
        // Stopped first, because the timeout handler uses this object and must not run between now
        // and the deferred deletion.
        timer_->stop();
        timer_->deleteLater();
    }
}

void Timer::restart() {
    if (!timer_) return;
    // The one place that decides whether the timer runs: it must be enabled, have an interval
    // above 0 and still belong to its form. Starting a QTimer that is already running begins its
    // countdown anew.
    if (enabled_ && interval_ > 0 && !detached())
        timer_->start(interval_);
    else
        timer_->stop();
}

bool Timer::running() const { return timer_ && timer_->isActive(); }

void Timer::setInterval(int ms) {
    if (ms < 0) invalid_value(this, "Interval");
    // Always goes through restart(), so setting even the same interval starts the countdown from
    // the beginning. An interval of 0 stops the timer.
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool v) {
    // The value it has already changes nothing: a running countdown is not restarted.
    if (v == enabled_) return;
    enabled_ = v;
    restart();
}

void Timer::on_timeout() {
    // A handler that opens a modal box runs a nested event loop in which the timer can fire again.
    // Such ticks are dropped, not queued.
    if (in_handler_ || detached()) return;
    in_handler_ = true;
    // The destructor lowers the flag even when a handler leaves with an exception; otherwise the
    // timer would stay silent from then on.
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{in_handler_};
    Tick.raise(Index());
}

void Timer::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Timer&>(proto);
    interval_ = p.interval_;
    // Tick belongs to Timer and not to the base class, so its handler has to be copied here.
    // restart() follows once the interval and the handler are in place.
    Tick = p.Tick;
    restart();
}

void Timer::detach() {
    Control::detach();
    // Stops the ticks as soon as the control leaves its form, without waiting for the destructor.
    if (timer_) timer_->stop();
}

}  // namespace forms
