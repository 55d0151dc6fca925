#pragma once
// What a control needs of the window that holds it: the control side declares it, Form
// implements it, so the control kinds never reach into Form itself.
//
// The host also keeps the count of its handlers running now (detail::HandlerScope, event.h):
// what the window releases meanwhile (unloaded controls, its old widgets) waits until none runs.
#include <QPointer>
#include <vector>

class QFont;
class QMenuBar;
class QObject;
class QWidget;

namespace forms {

class Control;
namespace detail {
class HandlerScope;
}

class FormHost {
public:
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // The font a control created now starts with.
    virtual const QFont& font_ref() const = 0;
    // The top-level widget, and the parent of the controls placed on the form itself (both load
    // the form); the top-level widget when loaded, else nullptr.
    virtual QWidget* window() = 0;
    virtual QWidget* client_area() = 0;
    virtual QWidget* window_if_loaded() const = 0;
    // The form's menu bar (created on demand).
    virtual QMenuBar* menu_bar() = 0;
    // Origin of the client area's coordinates, twips (loads the form).
    virtual double ScaleLeft() = 0;
    virtual double ScaleTop() = 0;
    // Whether the window is shown (loads the form).
    virtual bool Visible() = 0;
    // Every control of the form (a snapshot).
    virtual std::vector<Control*> Controls() const = 0;
    // Re-stacks windowless controls beneath windowed ones in `host`.
    virtual void restack(QWidget* host) = 0;
    // Aligned bars or the menu bar changed: lays out the client area again.
    virtual void layout_aligned_bars() = 0;
    // A key a control received, offered to the form first (KeyPreview): type 0 down, 1 up,
    // 2 press. True when the form's handler took it.
    virtual bool window_key(int type, int& key_code, int shift, int& key_ascii) = 0;

protected:
    FormHost();
    virtual ~FormHost();
    // Releases a graveyard of controls/widgets once no handler of the host runs.
    void bury(QObject* graveyard);
    // The host is going away: handler scopes still open on it leave it alone from now on, and
    // what waited for them is released.
    void retire();

private:
    friend class detail::HandlerScope;
    int handler_depth_ = 0;
    std::vector<QPointer<QObject>> buried_;
};

}  // namespace forms
