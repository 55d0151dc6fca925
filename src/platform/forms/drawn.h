/*
 * Declares two controls whose appearance is held entirely in plain fields. Each creates its own
 * widget, which is a friend and reads those fields directly when painting. Shape takes its
 * position and size from Control, whereas Line computes them from its two endpoints, so it
 * overrides the geometry getters, the setters and the step that places the widget.
 */
#pragma once
// The painted, windowless controls: Shape and Line.
#include "platform/forms/control.h"

namespace forms {

// ---- Shape ----------------------------------------------------------------------------------
// Painted, windowless, no events.
class Shape : public Control {
public:
    explicit Shape(const Init& i);
    QString kind() const override { return "Shape"; }
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    int ShapeKind() const { return shape_; }
    void setShape(int s);
    int FillStyle() const { return fill_style_; }  // 0 solid, 1 transparent
    void setFillStyle(int s);
    long FillColor() const { return fill_color_; }
    void setFillColor(long c);
    long BorderColor() const { return border_color_; }
    void setBorderColor(long c);
    int BorderWidth() const { return border_width_; }
    void setBorderWidth(int w);
    int BorderStyle() const override { return border_style_; }  // 0 transparent, 1 solid
    void setBorderStyle(int s) override;
    int BackStyle() const override { return back_style_; }
    void setBackStyle(int s) override;
    bool windowless() const override { return true; }
    void copy_from(const Control& proto) override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_colors() override;

private:
    friend class ShapeWidget;
    // A new shape is a one-pixel outlined rectangle with neither fill nor background.
    int shape_ = 0, fill_style_ = 1, border_width_ = 1, border_style_ = 1, back_style_ = 0;
    long fill_color_ = vbBlack, border_color_ = vbWindowText;
};

// ---- Line -----------------------------------------------------------------------------------
// X1, Y1, X2, Y2 in twips in the container; Left/Top/Width/Height are derived.
class Line : public Control {
public:
    explicit Line(const Init& i);
    QString kind() const override { return "Line"; }
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    long BorderColor() const { return border_color_; }
    void setBorderColor(long c);
    int BorderWidth() const { return border_width_; }
    void setBorderWidth(int w);
    // The endpoints may be in any order: x1 = 1000 and x2 = 200 give Left 200 and Width 800.
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    // The box has no storage of its own, so these four store nothing; a line is moved or resized
    // through its endpoints.
    void setLeft(double) override { no_property("Left"); }
    void setTop(double) override { no_property("Top"); }
    void setWidth(double) override { no_property("Width"); }
    void setHeight(double) override { no_property("Height"); }
    bool windowless() const override { return true; }
    void copy_from(const Control& proto) override;
    // Every endpoint setter ends here, so changing all four coordinates places the widget four
    // times.
    void apply_geometry() override;

protected:
    QWidget* create_widget(QWidget* parent) override;
    void apply_colors() override;

private:
    friend class LineWidget;
    double x1_ = 0, y1_ = 0, x2_ = 1000, y2_ = 0;
    long border_color_ = vbWindowText;
    int border_width_ = 1;
};

}  // namespace forms
