#pragma once
// Where a single-line box shows its text, as a user sees it: the box painted to a picture, the
// rows of its inside (its border left out) that hold text ink found by their colour.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstdlib>
#include <optional>

namespace textink {

struct Rows {
    int inside_top = 0, inside_bottom = 0;  // the box's inside, border excluded (pixel rows)
    int ink_top = 0, ink_bottom = 0;        // first and last row holding text ink
    // Room left above and below the ink inside the box.
    int above() const { return ink_top - inside_top; }
    int below() const { return inside_bottom - ink_bottom; }
};

inline int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The ink rows of `w`, whose text has the colour `text` on `back`; `border` pixels of frame on
// each side are left out. Nothing when no text ink shows.
inline std::optional<Rows> ink_rows(QWidget* w, const QColor& text, const QColor& back, int border) {
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Rows r;
    r.inside_top = border;
    r.inside_bottom = img.height() - 1 - border;
    int top = -1, bottom = -1;
    for (int y = r.inside_top; y <= r.inside_bottom; ++y)
        for (int x = border + 1; x < img.width() - border - 1; ++x) {
            const QColor c = img.pixelColor(x, y);
            // Ink: at least a third of the way from the background's colour to the text's
            // (thin anti-aliased strokes count, faint edges do not).
            if (3 * distance(c, back) > distance(text, back) && distance(c, text) < distance(text, back)) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    if (top < 0) return std::nullopt;
    r.ink_top = top;
    r.ink_bottom = bottom;
    return r;
}

// The colours a label or a text box paints its text and its inside with, in its state.
inline QColor text_colour(QWidget* w) {
    const QPalette::ColorGroup g = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return w->palette().color(g, qobject_cast<QLabel*>(w) ? QPalette::WindowText : QPalette::Text);
}
inline QColor back_colour(QWidget* w) {
    const QPalette::ColorGroup g = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return w->palette().color(g, qobject_cast<QLabel*>(w) ? QPalette::Window : QPalette::Base);
}

}  // namespace textink
