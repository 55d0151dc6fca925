/*
 * Paints two simple controls, each as a Qt widget that reads its control's fields anew at every
 * paint. A setter therefore only stores its value and asks for a repaint, or for a new widget
 * rectangle where the extent of a line changes. Range checks come before the store. Until a widget
 * exists, setters just fill the fields, and the first paint picks them up.
 */
#include "platform/forms/drawn.h"

#include "platform/forms/control_support.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace forms {

using namespace detail;

// =============================================================================================
// Shape
// =============================================================================================

class ShapeWidget : public QWidget {
public:
    ShapeWidget(Shape* s, QWidget* parent) : QWidget(parent), s_(s) {
        // Mouse events pass through to whatever lies beneath, so the drawing can't block clicks on
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int bw = std::max(1, s_->border_width_);
        // A pen is centred on its path, so the rectangle shrinks by half the border to keep the
        // stroke inside the widget. With width 3, a 100 by 60 widget gives a path from 1.5, 1.5 to
        // 98, 58.
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0 - 0.5, -bw / 2.0 - 0.5);
        const int k = s_->shape_;
        if (k == 1 || k == 3 || k == 5) {  // square, circle, rounded square: the largest centred square
            // With border 1 in a 100 by 60 widget, r is 98.5 by 58.5, so the side is 58.5 and the
            // square starts at x 20.5, y 0.5.
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        // The background fills the whole widget, including the corners outside an ellipse or a
        // centred square, and must come before the outline.
        if (s_->back_style_ == 1) p.fillRect(rect(), to_qcolor(s_->back_color_));
        p.setPen(s_->border_style_ == 0 ? QPen(Qt::NoPen) : QPen(to_qcolor(s_->border_color_), bw));
        p.setBrush(s_->fill_style_ == 0 ? QBrush(to_qcolor(s_->fill_color_)) : QBrush(Qt::NoBrush));
        const double radius = std::min(r.width(), r.height()) / 6.0;
        switch (k) {
        case 2:
        case 3: p.drawEllipse(r); break;
        case 4:
        case 5: p.drawRoundedRect(r, radius, radius); break;
        default: p.drawRect(r); break;
        }
    }

private:
    Shape* s_;
};

Shape::Shape(const Init& i) : Control(i) {
    width_ = 1215;
    height_ = 1215;
}

QWidget* Shape::create_widget(QWidget* parent) { return new ShapeWidget(this, parent); }

void Shape::apply_colors() {
    // Also serves setters that change no colour: the paint takes everything from the fields, so a
    // repaint is enough.
    if (widget()) widget()->update();
}
void Shape::setShape(int s) {
    if (s < 0 || s > 5) invalid_value(this, "Shape");
    shape_ = s;
    apply_colors();
}
void Shape::setFillStyle(int s) {
    if (s < 0 || s > 7) invalid_value(this, "FillStyle");
    fill_style_ = s;
    apply_colors();
}
void Shape::setFillColor(long c) {
    fill_color_ = c;
    apply_colors();
}
void Shape::setBorderColor(long c) {
    border_color_ = c;
    apply_colors();
}
void Shape::setBorderWidth(int w) {
    if (w < 1) invalid_value(this, "BorderWidth");
    border_width_ = w;
    apply_colors();
}
void Shape::setBorderStyle(int s) {
    if (s < 0 || s > 6) invalid_value(this, "BorderStyle");
    border_style_ = s;
    apply_colors();
}
void Shape::setBackStyle(int s) {
    // Any non-zero value counts as 1; nothing is rejected here.
    back_style_ = s ? 1 : 0;
    apply_colors();
}
void Shape::copy_from(const Control& proto) {
    Control::copy_from(proto);
    // The cast is unchecked: proto must be a Shape. A field added to the class has to be copied
    // here too.
    const auto& p = static_cast<const Shape&>(proto);
    shape_ = p.shape_;
    fill_style_ = p.fill_style_;
    border_width_ = p.border_width_;
    border_style_ = p.border_style_;
    back_style_ = p.back_style_;
    fill_color_ = p.fill_color_;
    border_color_ = p.border_color_;
}

// =============================================================================================
// Line
// =============================================================================================

class LineWidget : public QWidget {
public:
    LineWidget(Line* l, QWidget* parent) : QWidget(parent), l_(l) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(to_qcolor(l_->border_color_), std::max(1, l_->border_width_)));
        // Endpoints are in container coordinates, while the painter starts at the widget's corner,
        // so the widget's position is subtracted. Using the real endpoints, not the box, keeps the
        // slant.
        const QPoint o = pos();
        const QPoint a(twips_to_px(l_->x1_) - o.x(), twips_to_px(l_->y1_) - o.y());
        const QPoint b(twips_to_px(l_->x2_) - o.x(), twips_to_px(l_->y2_) - o.y());
        p.drawLine(a, b);
    }

private:
    Line* l_;
};

Line::Line(const Init& i) : Control(i) {}

QWidget* Line::create_widget(QWidget* parent) { return new LineWidget(this, parent); }

double Line::Left() const { return std::min(x1_, x2_); }
double Line::Top() const { return std::min(y1_, y2_); }
double Line::Width() const { return std::abs(x2_ - x1_); }
double Line::Height() const { return std::abs(y2_ - y1_); }

void Line::apply_geometry() {
    QWidget* w = widget();
    if (!w) return;
    // The margin leaves room for the pen around the endpoints; without it a horizontal line would
    // have a box one pixel high and a thick stroke would be cut off.
    const int pad = std::max(1, border_width_);
    const int x0 = twips_to_px(Left()) - pad, y0 = twips_to_px(Top()) - pad;
    const int x1 = twips_to_px(Left() + Width()) + pad, y1 = twips_to_px(Top() + Height()) + pad;
    w->setGeometry(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    // A move can keep the size yet flip the slant: with x2 at 500, taking x1 from 0 to 1000 leaves
    // the width at 500. The explicit update makes sure the line is redrawn.
    w->update();
}

void Line::apply_colors() {
    if (widget()) widget()->update();
}
void Line::setX1(double v) {
    x1_ = v;
    apply_geometry();
}
void Line::setY1(double v) {
    y1_ = v;
    apply_geometry();
}
void Line::setX2(double v) {
    x2_ = v;
    apply_geometry();
}
void Line::setY2(double v) {
    y2_ = v;
    apply_geometry();
}
void Line::setBorderColor(long c) {
    border_color_ = c;
    apply_colors();
}
void Line::setBorderWidth(int w) {
    if (w < 1) invalid_value(this, "BorderWidth");
    border_width_ = w;
    // The margin depends on the border width, so the rectangle is recomputed, not just repainted.
    apply_geometry();
}
void Line::copy_from(const Control& proto) {
    Control::copy_from(proto);
    const auto& p = static_cast<const Line&>(proto);
    x1_ = p.x1_;
    y1_ = p.y1_;
    x2_ = p.x2_;
    y2_ = p.y2_;
    border_color_ = p.border_color_;
    border_width_ = p.border_width_;
}

}  // namespace forms
