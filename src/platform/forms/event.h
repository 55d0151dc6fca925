#pragma once
// One event of a control: a single handler slot, as in VB (one event procedure per event).
//
// Binding: assign a callable. It may take the control-array Index as its first argument or
// not take it at all:
//
//     cmdOK->Click = [this] { cmdOK_Click(); };
//     chkInput(0).Click = [this](int Index) { chkInput_Click(Index); };
//     txtA->KeyUp = [this](int& KeyCode, int Shift) { ... };
//     txtB(2).KeyUp = [this](int Index, int& KeyCode, int Shift) { ... };
//
// Index is -1 for a control that is not an element of a control array. Elements loaded at run
// time copy the handlers of the array's lowest element; CtlArray::bind binds every element
// present at once (design-time arrays with several elements):
//
//     chkInput.bind(&CheckBox::Click, [this](int Index) { chkInput_Click(Index); });
// Events are raised synchronously on the GUI thread; a handler may unload its own control or
// window, also from inside a wait that runs the event loop: the controls and widgets of a form
// are released only once no handler of that form is running (see detail::HandlerScope).
#include "platform/lifetime.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace forms {

class FormHost;

namespace detail {
// Marks a handler of `host` (a form) as running (nullptr: no form). While any handler of a form runs,
// the controls and widgets that its unloading or control removal releases are kept alive, and
// while any handler at all runs, released objects wait (platform/lifetime.h).
class HandlerScope {
public:
    explicit HandlerScope(FormHost* host);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    FormHost* host_;
    lifetime::Busy_Scope busy_;
};
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(int, Args...)>;

    Event() = default;
    // Copies the handler only (a control-array element loaded from its first element): the
    // owning form and the count of bindings stay this event's own.
    Event(const Event& o) : fn_(o.fn_) {}
    Event& operator=(const Event& o) {
        fn_ = o.fn_;
        return *this;
    }
    // The form whose handler this event runs (set by the control that holds the event).
    void set_owner(FormHost* host) { owner_ = host; }

    // Binds a handler taking (int Index, Args...) or (Args...). Replaces any previous one.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Event>>>
    Event& operator=(F&& f) {
        if constexpr (std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
            fn_ = nullptr;
        } else if constexpr (std::is_invocable_v<F&, int, Args...>) {
            fn_ = Handler(std::forward<F>(f));
            ++binds_;
        } else {
            static_assert(std::is_invocable_v<F&, Args...>,
                          "handler must take (int Index, args...) or (args...)");
            fn_ = [g = std::decay_t<F>(std::forward<F>(f))](int, Args... a) mutable {
                g(std::forward<Args>(a)...);
            };
            ++binds_;
        }
        return *this;
    }

    void clear() { fn_ = nullptr; }
    bool bound() const { return static_cast<bool>(fn_); }
    // How many handlers were bound to this event (a second one replaced the first: one of the
    // two bindings was dead).
    int bind_count() const { return binds_; }
    explicit operator bool() const { return bound(); }

    // Calls the handler (if any) with the element index. The handler is copied first, so a
    // handler that rebinds or destroys its own event stays safe.
    void raise(int index, Args... args) const {
        if (!fn_) return;
        Handler h = fn_;
        detail::HandlerScope scope(owner_);
        h(index, std::forward<Args>(args)...);
    }

private:
    Handler fn_;
    FormHost* owner_ = nullptr;
    int binds_ = 0;
};

}  // namespace forms
