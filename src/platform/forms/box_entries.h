#pragma once
// What a window keeps beside the text of its text boxes: per box, a value made from the box's
// text by the window's own check (the entry its last Change check left, which its KeyUp rule
// writes back). A kept value stands only while the box holds the very text it was kept for.
// After any other change of the text, whoever made it (the user, or the program while the
// window's check stays quiet: a record shown, an edit given up, a unit or language switch), the
// box's text as it now stands is what counts: the value is made again from it, so that the next
// key works on the text the box shows.
#include "platform/forms/label_text.h"

#include <functional>
#include <unordered_map>
#include <utility>

namespace forms {

template <class T>
class Box_Entries {
public:
    // `make`: the value for a text nobody checked (the window's view of a box's text as it is).
    explicit Box_Entries(std::function<T(const TextBox&)> make) : make_(std::move(make)) {}

    // The value kept for the box's present text. The reference stays valid while the box's
    // entry is kept (other boxes coming and going do not move it); a value written through it
    // belongs to the text the box holds at the time of this call.
    T& of(const TextBox& box) {
        auto [it, added] = kept_.try_emplace(&box);
        Kept& k = it->second;
        if (added || k.version != box.text_version()) {
            k.value = make_(box);
            k.version = box.text_version();
        }
        return k.value;
    }
    void clear() { kept_.clear(); }

private:
    struct Kept {
        quint64 version = 0;
        T value{};
    };
    std::function<T(const TextBox&)> make_;
    std::unordered_map<const TextBox*, Kept> kept_;
};

}  // namespace forms
