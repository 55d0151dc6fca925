#pragma once
// Geometry checks of a shown window, as a user would look at it: texts that do not fit their
// control (labels, buttons, check boxes, option buttons, frame captions, status bar panels, the
// lines of text boxes, the chosen entry of a list box, grid cells and the rows and columns a
// grid is sized for) and controls that stick out of their frame or of the window. A control
// that lies wholly outside a frame is folded away with it (a frame shortened on purpose) and is
// not counted; one wholly outside the window is. Each problem is one readable line.
#include "platform/forms/forms.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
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

// A grid: the rows it is sized for (all of them when its height was made for them, else its
// fixed rows and one more) and its columns show without a scroll bar, and every text of the
// rows in view fits its cell.
inline void grid_problems(const QString& who, QTableView* tv, QStringList& out) {
    auto* model = tv->model();
    if (!model) return;
    const QFontMetrics fm(tv->font());
    QHeaderView* rows = tv->verticalHeader();
    QHeaderView* cols = tv->horizontalHeader();
    int all_rows = 0, shown_rows = 0;
    for (int r = 0; r < model->rowCount() && all_rows <= tv->height(); ++r)
        if (!tv->isRowHidden(r)) all_rows += rows->sectionSize(r);
    int all_cols = 0;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!tv->isColumnHidden(c)) all_cols += cols->sectionSize(c);
    const int frame = 2 * tv->frameWidth();
    const int heading = cols->isVisible() ? cols->height() : 0;
    const int vbar = all_rows + heading > tv->height() - frame ? tv->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    if (all_cols > tv->width() - frame - vbar)
        out << QStringLiteral("%1: columns need %2 px, the grid shows %3").arg(who).arg(all_cols).arg(tv->width() - frame - vbar);
    // Rows: the fixed row and one more at least; every row when the grid was sized for them.
    int wanted = 0;
    for (int r = 0, n = 0; r < model->rowCount() && n < 2; ++r)
        if (!tv->isRowHidden(r)) {
            wanted += rows->sectionSize(r);
            ++n;
        }
    if (all_rows <= tv->height()) wanted = all_rows;
    shown_rows = tv->viewport()->height();
    if (wanted > shown_rows)
        out << QStringLiteral("%1: rows need %2 px, the grid shows %3").arg(who).arg(wanted).arg(shown_rows);
    // Texts of the frozen heading and of the rows in view.
    const int margin = 2 * (tv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tv) + 1);
    if (cols->isVisible())
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString t = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (t.isEmpty() || tv->isColumnHidden(c)) continue;
            const QFontMetrics hm(cols->font());
            int lines = 1;
            const int need = widest_line(hm, t, &lines) + 2 * cols->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cols);
            if (need > cols->sectionSize(c))
                out << QStringLiteral("%1: heading %2 \"%3\" needs %4 px, has %5")
                           .arg(who).arg(c).arg(t).arg(need).arg(cols->sectionSize(c));
            if (lines * hm.height() > cols->height())
                out << QStringLiteral("%1: heading %2 \"%3\" needs %4 px in height, has %5")
                           .arg(who).arg(c).arg(t).arg(lines * hm.height()).arg(cols->height());
        }
    const int first = rows->visualIndexAt(0) < 0 ? 0 : rows->logicalIndexAt(0);
    for (int r = first, y = 0; r < model->rowCount() && y < tv->viewport()->height(); ++r) {
        if (tv->isRowHidden(r)) continue;
        y += rows->sectionSize(r);
        for (int c = 0; c < model->columnCount(); ++c) {
            if (tv->isColumnHidden(c)) continue;
            const QString t = model->data(model->index(r, c), Qt::DisplayRole).toString();
            if (t.isEmpty()) continue;
            QFont f = tv->font();
            const QVariant fv = model->data(model->index(r, c), Qt::FontRole);
            if (fv.isValid()) f = f.resolve(fv.value<QFont>());
            const int need = QFontMetrics(f).horizontalAdvance(t) + margin;
            if (need > cols->sectionSize(c))
                out << QStringLiteral("%1: cell (%2, %3) \"%4\" needs %5 px, has %6")
                           .arg(who).arg(r).arg(c).arg(t).arg(need).arg(cols->sectionSize(c));
        }
    }
    (void)fm;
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
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            // One line of text, whole in height; a text the user cannot edit whole in width.
            QStyleOptionFrame opt;
            opt.initFrom(le);
            opt.rect = le->rect();
            opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
            const QRect r = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le);
            report("text box line (height)", fm.height(), r.height());
            if ((le->isReadOnly() || !le->isEnabled()) && !le->text().isEmpty())
                report("text \"" + le->text() + "\"", fm.horizontalAdvance(le->text()) + 4, r.width());
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (!cb->currentText().isEmpty()) {
                QStyleOptionComboBox opt;
                opt.initFrom(cb);
                opt.editable = cb->isEditable();
                const QSize need = cb->style()->sizeFromContents(
                    QStyle::CT_ComboBox, &opt, QSize(fm.horizontalAdvance(cb->currentText()), fm.height()), cb);
                report("entry \"" + cb->currentText() + "\"", need.width(), cb->width());
            }
        } else if (auto* tv = qobject_cast<QTableView*>(w)) {
            grid_problems(who, tv, out);
        } else if (auto* sb = dynamic_cast<StatusBar*>(c)) {
            if (sb->Style() == 1 && !sb->SimpleText().isEmpty())
                report("text \"" + sb->SimpleText() + "\"", fm.horizontalAdvance(sb->SimpleText()) + 8, w->width());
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
            const bool folded_away = !parent->rect().intersects(g) && !parent->property("kr_control").toString().isEmpty();
            if (!parent->rect().contains(g) && !folded_away)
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
