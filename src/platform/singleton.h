#pragma once
// Global instances created on first use and released in a fixed order at exit. Tag tells two
// instances of one class apart (e.g. the firmware window's second port set-up instance).
//
// release() empties the slot at once (the next get() makes a new instance); the old instance
// is destroyed only when none of its steps or handlers can be on the stack (platform/lifetime.h):
// a release from inside a wait that one of its own steps runs leaves that step a live object.
#include "platform/globals.h"
#include "platform/lifetime.h"

#include <memory>

template <class T, int Tag = 0>
class Singleton {
public:
    static T& get() {
        auto& p = slot();
        if (!p) {
            static GlobalReset reset_once([] { slot().reset(); });
            p = std::make_unique<T>();
        }
        return *p;
    }
    static void release() { lifetime::release(std::move(slot())); }
    static bool exists() { return static_cast<bool>(slot()); }

private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> p;
        return p;
    }
};
