/*
 * Keeps a label's and a text box's properties in fields of their own and pushes them to a QLabel,
 * or to a QLineEdit or QPlainTextEdit, once that widget exists. Text reaches the box from the
 * program through setText or from the user through Qt's textChanged signal; both ways meet in
 * take_text, which stamps the new text, and then raise_change. The setting_ flag keeps the
 * program's own writes from coming back as user edits. InputHook compares the stamps at a key's
 * press and release to decide whether to put the caret back.
 */
#include "platform/forms/label_text.h"

#include "platform/forms/control_support.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

namespace forms {

using namespace detail;

namespace {
// One count for every text box of the program: a stamp names one text of one box, so that a
// value kept for a box that is gone never passes for one of a new box at the same address.
quint64 new_text_stamp() {
    // The first stamp handed out is 1, so 0 never names a text.
    static quint64 last = 0;
    return ++last;
}
}  // namespace

// =============================================================================================
// Label
// =============================================================================================

Label::Label(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 255;
    back_color_ = vbButtonFace;
    fore_color_ = vbButtonText;
}

QWidget* Label::create_widget(QWidget* parent) {
    auto* l = new QLabel(parent);
    // QLabel would otherwise guess the format and render a caption that looks like markup as rich
    // text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

void Label::apply_all() {
    Control::apply_all();
    update_label();
}

// Brings the QLabel in line with the fields; with no widget yet it does nothing, and apply_all
// calls it again later.
void Label::update_label() {
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l) return;
    l->setText(visible_caption(caption_));
    // Only an auto-sized label without WordWrap stays unwrapped; a label of fixed size wraps
    // whatever WordWrap says.
    l->setWordWrap(!auto_size_ || word_wrap_);
    if (border_style_ == 1) {
        l->setFrameShape(appearance_ == 1 ? QFrame::Panel : QFrame::Box);
        l->setFrameShadow(appearance_ == 1 ? QFrame::Sunken : QFrame::Plain);
        l->setLineWidth(1);
    } else {
        l->setFrameShape(QFrame::NoFrame);
    }
    l->setAutoFillBackground(back_style_ == 1);
    // Comes last because it reads back the text, the wrap mode and the frame width set above.
    update_alignment();
}

void Label::update_alignment() {
    auto* l = qobject_cast<QLabel*>(widget());
    if (!l) return;
    // A box (a bordered label) whose text shows on one line: the line is centred in the height
    // (QLabel's own indent beside a frame would push a top-aligned line onto the bottom border
    // of a low box). Text of several lines starts at the top.
    const QFontMetrics fm(l->font());
    const QString shown = to_qt_lines(l->text());
    const int indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) : 0;  // QLabel's own
    // A wrapping label counts as one line only if the text fits beside the indent: with 100 px of
    // contents and an indent of 6, a text 94 px wide is centred and one of 95 starts at the top.
    const bool one_line = border_style_ == 1 && !shown.contains(QLatin1Char('\n')) &&
                          (!l->wordWrap() || fm.horizontalAdvance(shown) <= l->contentsRect().width() - indent);
    const Qt::Alignment a = h_align(alignment_) | (one_line ? Qt::AlignVCenter : Qt::AlignTop);
    if (l->alignment() != a) l->setAlignment(a);
}

void Label::apply_geometry() {
    Control::apply_geometry();
    // A new width can change whether the text fits on one line, so this follows the base call that
    // applies the size.
    update_alignment();
}

void Label::apply_font() {
    Control::apply_font();
    update_alignment();
}

void Label::apply_colors() {
    Control::apply_colors();
    // Set again after the base class has applied its colours, so that BackStyle has the last word
    // on whether the background is filled.
    if (auto* l = qobject_cast<QLabel*>(widget())) l->setAutoFillBackground(back_style_ == 1);
}

// With AutoSize on, the same text is still measured again; setAutoSize relies on this when it
// passes the current caption back in.
void Label::setCaption(const QString& s) {
    // The same text again changes nothing (a clock label is set many times a second).
    if (s == caption_ && !auto_size_) return;
    caption_ = s;
    if (auto_size_) {
        const QFontMetrics fm(font_);
        // Splitting gives at least one entry even for an empty caption, so an auto-sized label
        // keeps the height of one line.
        const QStringList lines = to_qt_lines(visible_caption(s)).split('\n');
        int w = 0;
        for (const QString& ln : lines) w = std::max(w, fm.horizontalAdvance(ln));
        const int border = border_style_ == 1 ? 4 : 0;
        width_ = px_to_twips(w + border);
        height_ = px_to_twips(fm.height() * static_cast<int>(lines.size()) + border);
        apply_geometry();
    }
    // Must follow the resize: apply_geometry aligned the label by its old text, and this sets the
    // new text and aligns again.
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
    // Switching AutoSize on measures at once; switching it off leaves the last measured size in
    // place.
    if (b) setCaption(caption_);
    update_label();
}
void Label::setWordWrap(bool b) {
    word_wrap_ = b;
    update_label();
}

// The proto must be a Label, as the cast is unchecked. Fields are copied without the setters, so
// an existing widget shows them only after apply_all.
void Label::copy_from(const Control& proto) {
    Control::copy_from(proto);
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

TextBox::TextBox(const Init& i) : Control(i), text_version_(new_text_stamp()) {
    width_ = 1215;
    height_ = 285;
    back_color_ = vbWindowBackground;
    fore_color_ = vbWindowText;
}

// The text goes in before textChanged is connected, so filling a new widget raises no Change. The
// widget is also the connection's context object, which ends the connection when the widget is
// destroyed.
QWidget* TextBox::create_widget(QWidget* parent) {
    QWidget* w;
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
    QWidget* w = widget();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setAlignment(h_align(alignment_) | Qt::AlignVCenter);
        e->setFrame(border_style_ == 1);
        e->setReadOnly(locked_);
        // Only whether password_char_ is empty counts here; the mask character drawn is Qt's own.
        e->setEchoMode(password_char_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setReadOnly(locked_);
        p->setFrameShape(border_style_ == 1 ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    if (w) w->setContextMenuPolicy(context_menu_ ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

// Sets the palette itself instead of calling the base class, because edit widgets paint with the
// Text and Base roles.
void TextBox::apply_colors() {
    QWidget* w = widget();
    if (!w) return;
    QPalette pal = w->palette();
    set_enabled_color(pal, QPalette::Text, to_qcolor(fore_color_));
    set_back_color(pal, QPalette::Base, to_qcolor(back_color_));
    w->setPalette(pal);
}

QString TextBox::Text() const { return text_; }

// Takes over an edit made in the widget. Line breaks of a multi-line box are stored as CR LF, so
// "a\nb" in Qt becomes four characters in text_. A signal that leaves the text equal raises
// nothing.
void TextBox::on_qt_text_changed() {
    if (setting_) return;
    QString now;
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        now = e->text();
    else if (auto* p = qobject_cast<QPlainTextEdit*>(widget()))
        now = p->toPlainText().replace("\n", "\r\n");
    if (now == text_) return;
    take_text(now);
    raise_change();
}

// The old text and its stamp are saved as a pair before being overwritten, so the order of these
// lines matters.
void TextBox::take_text(const QString& v) {
    previous_text_ = text_;
    previous_version_ = text_version_;
    text_ = v;
    text_version_ = new_text_stamp();
}

// A count rather than a flag, since a Change handler may set the text and enter here again: it
// goes 1, 2, 1, 0.
void TextBox::raise_change() {
    // The handlers run under a handler scope: the box outlives them.
    ++raising_change_;
    Change.raise(Index());
    --raising_change_;
}

void TextBox::setText(const QString& s) {
    QString v = s;
    if (!multi_line_) {
        // A single-line box keeps the text (line breaks included) as VB does; Qt shows them as
        // blanks.
    }
    if (v == text_) return;
    take_text(v);
    setting_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->setText(v);
        e->setCursorPosition(0);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        p->setPlainText(to_qt_lines(v));
        p->moveCursor(QTextCursor::Start);
    }
    // Cleared before the handlers run, so that an edit they make through the widget is noticed.
    setting_ = false;
    raise_change();
}

// With a selection the cursor may stand at either end, so the selection's start is asked for
// instead.
int TextBox::SelStart() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget()))
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) return p->textCursor().selectionStart();
    return 0;
}

void TextBox::setSelStart(int pos) {
    if (pos < 0) invalid_value(this, "SelStart");
    pos = std::min<int>(pos, static_cast<int>(text_.size()));
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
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
    // Cut to what follows the start: with 10 characters and a start of 7, a length of 5 becomes 3.
    len = std::min<int>(len, static_cast<int>(text_.size()) - start);
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->setSelection(start, len);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        QTextCursor c = p->textCursor();
        c.setPosition(start);
        c.setPosition(start + len, QTextCursor::KeepAnchor);
        p->setTextCursor(c);
    }
}

QString TextBox::SelText() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget())) return e->selectedText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) return p->textCursor().selectedText();
    return {};
}

// Replaces the selection through the widget with setting_ left false, so on_qt_text_changed
// updates text_ and raises Change as for typing.
void TextBox::setSelText(const QString& s) {
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        e->insert(s);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        p->insertPlainText(to_qt_lines(s));
    }
}

TextBox::Caret TextBox::caret() const {
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        const int pos = e->cursorPosition();
        if (!e->hasSelectedText()) return {pos, pos};
        const int start = e->selectionStart(), end = e->selectionEnd();
        // The anchor is the end where the cursor is not: a selection from 2 to 5 with the cursor
        // at 2 gives anchor 5, position 2.
        return {pos == start ? end : start, pos};
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        const QTextCursor c = p->textCursor();
        return {c.anchor(), c.position()};
    }
    return {};
}

void TextBox::set_caret(const Caret& c) {
    if (auto* e = qobject_cast<QLineEdit*>(widget())) {
        const int n = static_cast<int>(e->text().size());
        const int anchor = std::clamp(c.anchor, 0, n), pos = std::clamp(c.position, 0, n);
        // A selection made backwards gives a negative length: anchor 5 and position 2 become
        // setSelection(5, -3).
        if (anchor == pos)
            e->setCursorPosition(pos);
        else
            e->setSelection(anchor, pos - anchor);  // the caret ends at pos
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget())) {
        QTextCursor cur = p->textCursor();
        // characterCount includes the final paragraph separator, so an empty document counts 1 and
        // its last valid position is 0.
        const int n = p->document()->characterCount() - 1;
        cur.setPosition(std::clamp(c.anchor, 0, n));
        cur.setPosition(std::clamp(c.position, 0, n), QTextCursor::KeepAnchor);
        p->setTextCursor(cur);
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
    password_char_ = c.left(1);
    apply_all();
}
void TextBox::setContextMenuEnabled(bool b) {
    context_menu_ = b;
    apply_all();
}

// Before the widget exists only the flag changes, and create_widget reads it later. Otherwise the
// new widget is filled from text_, and no Change is raised.
void TextBox::setMultiLine(bool b) {
    if (b == multi_line_) return;
    multi_line_ = b;
    QWidget* old = widget();
    if (!old) return;
    // Replace the widget by the other kind, in the same place of the same parent.
    QWidget* parent = old->parentWidget();
    // With no current widget the input hook ignores events, so hiding the old one raises none on
    // the control.
    widget_ = nullptr;
    old->hide();
    // Deletion waits for the event loop, as the call may come from a handler still running inside
    // the old widget's event.
    old->deleteLater();
    QWidget* w = create_widget(parent);
    widget_ = w;
    w->setProperty("kr_windowless", false);
    w->setProperty("kr_control", Name());
    w->setAttribute(Qt::WA_NoMousePropagation);
    hook_input(w);
    // Needs widget_ to point to the new widget already, since these calls work on the current one.
    apply_all();
    apply_geometry();
}

void TextBox::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const TextBox&>(proto);
    text_ = p.text_;
    // A fresh stamp, not the proto's, because each stamp belongs to one box.
    text_version_ = new_text_stamp();
    alignment_ = p.alignment_;
    border_style_ = p.border_style_;
    appearance_ = p.appearance_;
    max_length_ = p.max_length_;
    multi_line_ = p.multi_line_;
    locked_ = p.locked_;
    context_menu_ = p.context_menu_;
    password_char_ = p.password_char_;
}

}  // namespace forms
