#pragma once
// Releasing an object that may still have a step or a handler on the stack.
//
// The program runs on one thread, but a wait (kclock), a modal window or a message box runs the
// event loop: a close request, a click or a timer handled there can release an object - a global
// instance, a window - while a step of that same object waits further down the stack for a
// reply, and that step goes on with the object once its wait returns. A release therefore takes
// the object out of its global slot at once (the next use of the accessor makes a new one), but
// destroys it only when nothing can be beneath: no wait, no modal loop and no window handler
// running, and the event loop (if any) back at its outermost level. Deferred releases are
// destroyed in the order they were released.
#include <functional>
#include <memory>

namespace lifetime {

// Destroys now when nothing can be on the stack (no event loop running at all, no wait, no
// handler), else once control is back in the outermost event loop.
void release(std::function<void()> destroy);

template <class T>
void release(std::unique_ptr<T> object) {
    if (!object) return;
    T* raw = object.release();
    release([raw] { delete raw; });
}

// True when nothing can be on the stack beneath the caller but the outermost event loop.
bool quiet();

// Releases waiting for a quiet moment.
int pending();

// Destroys every deferred object now: at the program's end once its event loop has returned,
// and between tests.
void flush();

// Marks a stretch that runs the event loop (a wait, a modal loop) or a window's event handler:
// while one lives, releases are deferred.
class Busy_Scope {
public:
    Busy_Scope();
    ~Busy_Scope();
    Busy_Scope(const Busy_Scope&) = delete;
    Busy_Scope& operator=(const Busy_Scope&) = delete;
};

}  // namespace lifetime
