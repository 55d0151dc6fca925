#pragma once
// Where a single-line box shows its text, as a user sees it: the box painted to a picture, the
// rows of its inside (its border left out) that hold text ink found by their colour.
#include "platform/forms/forms.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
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

// Whether a label shows its text on more than one line: a line break in it, or words that its
// width wraps. A text too wide for the label that has nowhere to break (a time, a number) stays
// on one line, cut or not, and is a single line for the user.
inline bool shows_several_lines(const QLabel* l) {
    const QString text = l->text();
    if (text.contains(QLatin1Char('\n'))) return true;
    if (!l->wordWrap()) return false;
    const QFontMetrics fm(l->font());
    const int indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) : 0;  // QLabel's own
    const int one_line = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 16), Qt::TextWordWrap, text).height();
    const QRect room(0, 0, std::max(1, l->contentsRect().width() - indent), 1 << 16);
    return fm.boundingRect(room, Qt::TextWordWrap, text).height() > one_line;
}

// The boxes of one line of a shown window (a bordered label whose text shows on one line, a
// text box) that do not show their text in the middle of their height: one line each, naming the
// box and the room above and below its text.
inline QStringList off_centre_lines(forms::Form& f) {
    QStringList out;
    for (forms::Control* c : f.Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(f.window()) || w->width() == 0 || w->height() == 0) continue;
        int border = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->frameWidth() == 0 || l->text().trimmed().isEmpty() || shows_several_lines(l)) continue;
            border = l->frameWidth();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text().trimmed().isEmpty() || e->echoMode() != QLineEdit::Normal) continue;
            QStyleOptionFrame opt;
            opt.initFrom(e);
            border = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        } else {
            continue;
        }
        const auto rows = ink_rows(w, text_colour(w), back_colour(w), border);
        if (rows && std::abs(rows->below() - rows->above()) > 2)
            out << QStringLiteral("%1 shows its line %2 px from its top and %3 px from its bottom")
                       .arg(c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name())
                       .arg(rows->above())
                       .arg(rows->below());
    }
    return out;
}

}  // namespace textink
