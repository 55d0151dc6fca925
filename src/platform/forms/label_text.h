#pragma once
// Label and TextBox: the text controls.
#include "platform/forms/control.h"
#include "platform/forms/input_hook.h"

#include <QStringList>

namespace forms {

// ---- Label ----------------------------------------------------------------------------------
// Windowless: always beneath the windowed controls of its container. "&" in the caption is
// shown as VB shows it (access-key underline; "&&" a literal "&"); Caption() returns the text as
// set. Word wrap inside Width, clipped at Height (as VB). Text starts at the top, except in a
// bordered label (a box) whose text shows on one line: there the line is centred in the
// height, as in a text box, so that it sits on neither border.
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
    void apply_geometry() override;
    void apply_font() override;

private:
    void update_label();
    void update_alignment();
    QString caption_;
    int alignment_ = 0, border_style_ = 0, appearance_ = 1, back_style_ = 1;
    bool auto_size_ = false, word_wrap_ = false;
};

// ---- TextBox --------------------------------------------------------------------------------
class TextBox : public Control, public EditedText {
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

    // The caret and the selection as the user left them (see EditedText).
    using Caret = EditedText::Caret;
    Caret caret() const override;
    void set_caret(const Caret& c) override;  // changes no text, raises nothing
    // Changes with every change of the text (the user's and the program's); no two boxes share
    // one (see Box_Entries).
    quint64 text_version() const override { return text_version_; }
    // The text before its last change, and its version.
    const QString& previous_text() const { return previous_text_; }
    quint64 previous_text_version() const { return previous_version_; }
    // True while the box raises its Change event (its handlers see the change being made).
    bool raising_change() const { return raising_change_ > 0; }

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_all() override;
    void apply_colors() override;

private:
    friend struct TextBoxAccess;
    void on_qt_text_changed();
    void take_text(const QString& v);
    void raise_change();
    QString text_, previous_text_;
    int alignment_ = 0, border_style_ = 1, appearance_ = 1, max_length_ = 0;
    bool multi_line_ = false, locked_ = false, context_menu_ = true;
    QString password_char_;
    bool setting_ = false;
    quint64 text_version_, previous_version_ = 0;
    int raising_change_ = 0;
};

}  // namespace forms
