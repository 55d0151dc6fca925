#pragma once
// What keeps a shown message box from being read and answered: its frame outside the available
// area of its screen or too tall to leave room for a window manager's title bar, a button out of
// view, a prompt not held whole, cut on the right or at the bottom, or taller than its room
// without a way to scroll to its end.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QScrollBar>
#include <QStringList>

namespace boxfit {

// The room a window manager's title bar and borders take around a box (the offscreen platform
// draws only a thin frame, so the box itself must leave it): above and below, and on each side.
constexpr int Frame_Room = 48;
constexpr int Frame_Side = 8;

inline QString rect_text(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// `prompt` is the text the box should hold (line breaks as LF).
inline QStringList problems(QMessageBox& box, const QString& prompt) {
    QStringList out;
    const QRect avail = box.screen()->availableGeometry();
    const QRect frame = box.frameGeometry();
    if (!avail.contains(frame))
        out << QStringLiteral("frame %1 outside the available area %2").arg(rect_text(frame), rect_text(avail));
    if (box.height() + Frame_Room > avail.height() || box.width() + 2 * Frame_Side > avail.width())
        out << QStringLiteral("box %1x%2 leaves no room for a title bar and borders in %3")
                   .arg(box.width())
                   .arg(box.height())
                   .arg(rect_text(avail));
    const QRect inside(box.mapToGlobal(QPoint(0, 0)), box.size());
    for (QAbstractButton* b : box.buttons()) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!b->isVisible() || !avail.contains(r) || !inside.contains(r))
            out << QStringLiteral("button \"%1\" at %2 out of view").arg(b->text(), rect_text(r));
    }
    if (box.text() != prompt) out << QStringLiteral("the prompt is not held whole");
    // A prompt too big for the box is shown in a text view that scrolls; else in the box's label.
    if (auto* view = box.findChild<QTextEdit*>(); view && view->isVisible()) {
        const QRect r(view->mapToGlobal(QPoint(0, 0)), view->size());
        if (!inside.contains(r)) out << QStringLiteral("the prompt's view %1 sticks out of the box").arg(rect_text(r));
        if (view->toPlainText() != prompt) out << QStringLiteral("the prompt's view does not hold it whole");
        // A long text is laid out by parts while the event loop turns: its scroll range follows.
        const QSizeF page = view->document()->size();
        const auto reaches_end = [&] {
            return view->verticalScrollBar()->maximum() + view->viewport()->height() + 1 >= page.height();
        };
        for (QDeadlineTimer limit(5000); !reaches_end() && !limit.hasExpired();)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (page.width() > view->viewport()->width() + 1)
            out << QStringLiteral("the prompt is cut on the right (%1 of %2 px)").arg(view->viewport()->width()).arg(page.width());
        if (!reaches_end())
            out << QStringLiteral("the prompt's end cannot be scrolled to (%1 + %2 of %3, text width %4, viewport width %5)")
                       .arg(view->verticalScrollBar()->maximum())
                       .arg(view->viewport()->height())
                       .arg(page.height())
                       .arg(view->document()->textWidth())
                       .arg(view->viewport()->width());
        return out;
    }
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !label->isVisible()) return out << QStringLiteral("no prompt shown");
    if (label->width() < label->minimumSizeHint().width())
        out << QStringLiteral("the prompt is cut on the right (%1 of %2 px)").arg(label->width()).arg(label->minimumSizeHint().width());
    const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (label->height() < needed)
        out << QStringLiteral("the prompt is cut at the bottom (%1 of %2 px)").arg(label->height()).arg(needed);
    const QRect r(label->mapToGlobal(QPoint(0, 0)), label->size());
    if (!inside.contains(r)) out << QStringLiteral("the prompt %1 sticks out of the box").arg(rect_text(r));
    return out;
}

}  // namespace boxfit
