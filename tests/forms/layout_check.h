#pragma once
// Geometry checks of a shown window, as a user would look at it: texts that do not fit their
// control (labels, buttons, check boxes, option buttons, frame captions, status bar panels) and
// controls that stick out of their frame or of the window. Each problem is one readable line.
#include "platform/forms/forms.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <string>

namespace layoutcheck {

// A button's text as shown: a single "&" marks the access key and takes no room.
inline QString shown_text(QString t) {
    t.replace(QLatin1String("&&"), QString(QChar(1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(1), QLatin1Char('&'));
    return t;
}

inline int widest_line(const QFontMetrics& fm, const QString& text, int* lines = nullptr) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = t.split(QLatin1Char('\n'));
    int w = 0;
    for (const QString& p : parts) w = std::max(w, fm.horizontalAdvance(p));
    if (lines) *lines = static_cast<int>(parts.size());
    return w;
}

inline QStringList problems(forms::Form& form) {
    using namespace forms;
    QStringList out;
    QWidget* top = form.window();
    for (Control* c : form.Controls()) {
        QWidget* w = c->widget();
        if (!w || !w->isVisibleTo(top) || w->width() == 0) continue;
        const QString who = c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
        const QFontMetrics fm(w->font());
        auto report = [&](const QString& what, int need, int have) {
            if (need > have) out << QStringLiteral("%1: %2 needs %3 px, has %4").arg(who, what).arg(need).arg(have);
        };
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const int frame = 2 * l->frameWidth();
            if (l->text().isEmpty()) {
            } else if (l->wordWrap()) {
                const QRect r = fm.boundingRect(QRect(0, 0, l->width() - frame, 10000), Qt::TextWordWrap, l->text());
                report("text \"" + l->text() + "\" (height)", r.height(), l->height() - frame);
                report("text \"" + l->text() + "\" (longest word)", r.width(), l->width() - frame);
            } else {
                int lines = 1;
                report("text \"" + l->text() + "\"", widest_line(fm, l->text(), &lines), l->width() - frame);
                report("text \"" + l->text() + "\" (height)", lines * fm.height(), l->height() - frame);
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString t = shown_text(b->text());
            if (!t.isEmpty()) {
                int room = b->width() - 8;  // the button's margins
                if (dynamic_cast<ToggleControl*>(c))
                    room = b->width() - b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) -
                           b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
                report("caption \"" + t + "\"", widest_line(fm, t), room);
            }
        } else if (auto* fr = dynamic_cast<Frame*>(c)) {
            const QString t = shown_text(fr->Caption());
            if (!t.isEmpty() && fr->BorderStyle() != 0) report("caption \"" + t + "\"", fm.horizontalAdvance(t) + 14, w->width());
        } else if (auto* sb = dynamic_cast<StatusBar*>(c)) {
            if (sb->Style() == 0)
                for (int i = 1; i <= sb->PanelCount(); ++i) {
                    auto& p = sb->Panels(i);
                    if (!p.Visible() || p.Text().isEmpty()) continue;
                    const int left = twips_to_px(p.Left()), right = twips_to_px(p.Left() + p.Width());
                    report(QStringLiteral("panel %1 \"%2\"").arg(i).arg(p.Text()), fm.horizontalAdvance(p.Text()) + 8,
                           std::min(right, w->width()) - left);
                }
        }
        // Inside its frame, or inside the window (a line's widget is wider than its pen).
        if (QWidget* parent = w->parentWidget(); parent && !dynamic_cast<Line*>(c)) {
            const QRect g = w->geometry();
            if (!parent->rect().contains(g))
                out << QStringLiteral("%1: (%2,%3 %4x%5) sticks out of %6 (%7x%8)")
                           .arg(who)
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height())
                           .arg(parent->property("kr_control").toString().isEmpty()
                                    ? QStringLiteral("the window")
                                    : parent->property("kr_control").toString())
                           .arg(parent->width())
                           .arg(parent->height());
        }
    }
    return out;
}

// The problems as one text, a line each ("" when there are none), for readable test failures.
inline std::string report(forms::Form& form) { return problems(form).join(QLatin1Char('\n')).toStdString(); }

}  // namespace layoutcheck
