#pragma once
// What a window keeps beside the text of its text boxes: per box, a value made from the box's
// text by the window's own check (the entry its last Change check left, which its KeyUp rule
// writes back). A kept value stands for the very text it was kept for, and follows every other
// change of the text, whoever made it:
//   - read by the box's own Change handlers (while the box raises Change), it is the value kept
//     for the text before the change, which the check compares the new text with; what the
//     handlers leave in it is kept for the new text;
//   - read at any other time (a KeyUp rule, a timer), after a change no Change handler read it
//     for (the program filled the window, gave up an edit or switched the units while the
//     checks kept quiet), it is made again from the text the box shows, so that the next key
//     works on what the user sees.
// A change the checks did not see before the one being checked counts the same way: the value
// is made from the text before the change.
#include "platform/forms/label_text.h"

#include <functional>
#include <unordered_map>
#include <utility>

namespace forms {

template <class T>
class Box_Entries {
public:
    // `make`: the value of a text no check has seen (the window's view of a text as it is).
    explicit Box_Entries(std::function<T(const QString& text)> make) : make_(std::move(make)) {}

    // The value kept for the box's text (see above). The reference stays valid while the box's
    // value is kept (other boxes coming and going do not move it).
    T& of(const TextBox& box) {
        auto [it, added] = kept_.try_emplace(&box);
        Kept& k = it->second;
        const bool checking = box.raising_change();
        if (added || k.version != box.text_version()) {
            if (!checking)
                k.value = make_(box.Text());
            else if (added || k.version != box.previous_text_version())
                k.value = make_(box.previous_text());
        }
        k.version = box.text_version();
        return k.value;
    }
    void clear() { kept_.clear(); }

private:
    struct Kept {
        quint64 version = 0;
        T value{};
    };
    std::function<T(const QString&)> make_;
    std::unordered_map<const TextBox*, Kept> kept_;
};

}  // namespace forms
